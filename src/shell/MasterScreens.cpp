/*
 * Opens the company set-up and employee register screens modally over a parent window, and builds
 * the same screens for the screenshot run, prepared and filled but not shown. Every function works
 * on the current data module through dm(). The run functions construct the screen, call Prepare
 * (the import dialog has none), then exec. The screenshot makers return nullptr unless
 * companyOpen() holds, and hand the new screen to the caller as a child of parent.
 */
#include "shell/MasterScreens.h"

#include "data/DataModule.h"
#include "master/EmployeeImport.h"
#include "master/EmployeeListModel.h"
#include "master/EmployeeImportDialog.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "master/WorkFormsDialog.h"
#include "master/EmployeeRegisterDialog.h"
#include "master/BasicSettingsDialog.h"
#include "raise/EvaluationConversionDialog.h"

#include <QTabWidget>
#include <QTemporaryDir>

namespace master {

namespace {

data::DataModule& dm() { return data::DataModule::current(); }

// hasCurrent is tested first, so dm() is never reached without a current data module.
bool companyOpen() { return data::DataModule::hasCurrent() && dm().state.CompanyOpen != 0; }

} // namespace

void runBasicSettingsDialog(QWidget* parent)
{
    // A basic settings form that is already a direct child of parent under the object name TQK0070
    // is reused, so it keeps its state between openings; otherwise a new one is made.
    auto* screen = parent ? parent->findChild<BasicSettingsDialog*>(QStringLiteral("TQK0070"), Qt::FindDirectChildrenOnly) : nullptr;
    if (!screen)
        screen = new BasicSettingsDialog(dm(), parent);
    screen->Prepare();
    screen->exec();
    // Without a parent nothing owns the form, so it is destroyed here. With a parent it stays as a
    // child, ready to be found on the next call.
    if (!parent)
        delete screen;
}

void runWorkFormsDialog(QWidget* parent)
{
    WorkFormsDialog screen(dm(), parent);
    screen.Prepare();
    screen.exec();
}

void runEvaluationConversionDialog(QWidget* parent)
{
    salary::EvaluationConversionDialog screen(dm(), parent);
    screen.Prepare();
    screen.exec();
}

void runEmployeeRegisterDialog(QWidget* parent)
{
    EmployeeRegisterDialog screen(dm(), parent);
    screen.Prepare();
    screen.exec();
}

void runEmployeeImport(QWidget* parent)
{
    EmployeeImportDialog screen(dm(), parent);
    screen.exec();
}

void runEmployeeExport(QWidget* parent)
{
    Q_UNUSED(parent);
    const QString path = platform::dialogs().saveFileName(
        QStringLiteral("社員データの書出"), dm().state.ProgramDir + QStringLiteral("CSV/社員データ.xlsx"),
        QStringLiteral("Excelファイル (*.xlsx);;CSVファイル UTF-8 (*.csv)"));
    // An empty path means the save dialog was cancelled: nothing is written and no message
    // appears.
    if (path.isEmpty())
        return;
    QString error;
    bool written = false;
    {
        // The busy cursor lives only in this block, so it is gone again before either message box
        // opens.
        platform::BusyCursor busy;
        // The file name picks the format: an ending of ".csv" in any letter case writes CSV, and
        // any other name, including one without an extension, writes xlsx.
        written = path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? exportEmployeesCsv(dm(), path, false, &error)
                                                                            : exportEmployeesXlsx(dm(), path, &error);
    }
    if (written)
        platform::dialogs().information(QStringLiteral("社員データを書き出しました。"), platform::appTitle());
    else
        platform::dialogs().error(error, platform::appTitle());
}

QWidget* makeEmployeeImportDialogForScreenshot(QWidget* parent)
{
    if (!companyOpen())
        return nullptr;
    // The temporary folder and its CSV are removed when this function returns, so loadFile has to
    // read the file during this call.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("社員データ.csv"));
    if (!dir.isValid() || !exportEmployeesCsv(dm(), path, true, nullptr))
        return nullptr;
    auto* screen = new EmployeeImportDialog(dm(), parent);
    screen->loadFile(path);
    return screen;
}

QWidget* makeBasicSettingsDialogForScreenshot(QWidget* parent, int tab)
{
    if (!companyOpen())
        return nullptr;
    auto* screen = new BasicSettingsDialog(dm(), parent);
    screen->Prepare();
    screen->PageControl->setCurrentIndex(tab);
    return screen;
}

QWidget* makeWorkFormsDialogForScreenshot(QWidget* parent)
{
    if (!companyOpen())
        return nullptr;
    auto* screen = new WorkFormsDialog(dm(), parent);
    screen->Prepare();
    screen->chooseId(1);
    return screen;
}

QWidget* makeEvaluationConversionDialogForScreenshot(QWidget* parent)
{
    if (!companyOpen())
        return nullptr;
    auto* screen = new salary::EvaluationConversionDialog(dm(), parent);
    screen->Prepare();
    return screen;
}

QWidget* makeEmployeeRegisterDialogForScreenshot(QWidget* parent, int tab)
{
    if (!companyOpen())
        return nullptr;
    auto* screen = new EmployeeRegisterDialog(dm(), parent);
    screen->Prepare();
    // The first employee with a photo, so that the picture shows as well.
    const EmployeeListModel* list = screen->listModel();
    // Picks the first row with a photo path; when no employee has one, no row is clicked and only
    // the tab is set.
    for (int i = 0; i < list->count(); ++i)
        if (!list->employee(i).SPATH.isEmpty()) {
            screen->gridClick(i);
            break;
        }
    screen->PageControl->setCurrentIndex(tab);
    return screen;
}

} // namespace master
