#pragma once
// The screens of the company set-up and the employee register, as the main window opens them and
// as the screenshot run shows them. All work on the open company of the current data module.

class QWidget;

namespace master {

// Each shows its screen modally over parent and returns when it is closed. The basic settings form
// is made once per parent and prepared again on each opening (so it keeps the tab last shown); the
// others are made for the one use.
void runBasicSettingsDialog(QWidget* parent);
void runWorkFormsDialog(QWidget* parent);
void runEvaluationConversionDialog(QWidget* parent);
void runEmployeeRegisterDialog(QWidget* parent);
// The employee import dialog (EmployeeImportDialog).
void runEmployeeImport(QWidget* parent);
// Asks for a file (.csv in UTF-8 with BOM, or .xlsx) and writes the employee list into it.
void runEmployeeExport(QWidget* parent);

// For the screenshot run: the screen made as a child window of parent, prepared and filled from the
// open company, not yet shown; nullptr when no company is open. It goes with parent.
// tab: 0 日付処理, 1 マーク設定, 2 グラフ設定.
QWidget* makeBasicSettingsDialogForScreenshot(QWidget* parent, int tab = 0);
// Work form 1 chosen.
QWidget* makeWorkFormsDialogForScreenshot(QWidget* parent);
QWidget* makeEvaluationConversionDialogForScreenshot(QWidget* parent);
// The import of the company's own employee list (exported to a temporary file), checked.
QWidget* makeEmployeeImportDialogForScreenshot(QWidget* parent);
// The first employee shown; tab: 0 基本情報, 1 賃金情報, 2 賃金情報２.
QWidget* makeEmployeeRegisterDialogForScreenshot(QWidget* parent, int tab = 0);

} // namespace master
