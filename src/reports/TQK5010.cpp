/*
 * Runs the wage information report from a range dialog. The print button checks the chosen ranges,
 * loads the shared tables and prints the personal wage report into a writer under a progress
 * dialog, then opens the preview only when printing succeeded.
 */
#include "reports/TQK5010.h"

#include "common/ProgressDialog.h"
#include "reports/PersonalReport.h"

#include <QPushButton>

namespace reports {

TQK5010::TQK5010(data::TFDM& dm, TfrmPrintPreview* preview, QWidget* parent) : RangeDialog(dm, preview, parent)
{
    setObjectName(QStringLiteral("TQK5010"));
    setWindowTitle(QStringLiteral("社員賃金情報レポート"));
    connect(btnPrint, &QPushButton::clicked, this, &TQK5010::btnPrintClick);
    FormCreate();
}

void TQK5010::FormCreate() { FillLists(); }

void TQK5010::btnPrintClick()
{
    const auto range = checkedSelection();
    if (!range)
        return;
    loadSharedTables();
    ReportWriter writer;
    bool printed = false;
    {
        // Scoped so the progress dialog is destroyed before the preview opens.
        app::ProgressDialog progress(this, windowTitle());
        printed = printPersonalReport(dm_, writer, PersonalReportKind::Wage, *range, progress);
    }
    if (printed)
        showPreview();
}

} // namespace reports
