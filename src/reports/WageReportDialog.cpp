/*
 * Runs the wage information report from a range dialog. The print button checks the chosen ranges,
 * loads the shared tables and prints the personal wage report under a progress dialog, then shows
 * the preview only when printing succeeded.
 */
#include "reports/WageReportDialog.h"

#include "common/ProgressDialog.h"
#include "reports/PersonalReport.h"

#include <QPushButton>

namespace reports {

WageReportDialog::WageReportDialog(data::DataModule& dm, PrintPreviewDialog* preview, QWidget* parent) : RangeDialog(dm, preview, parent)
{
    // The object name is the same as that of the TQK5010 dialog.
    setObjectName(QStringLiteral("TQK5010"));
    setWindowTitle(QStringLiteral("社員賃金情報レポート"));
    connect(btnPrint, &QPushButton::clicked, this, &WageReportDialog::btnPrintClick);
    FormCreate();
}

void WageReportDialog::FormCreate() { FillLists(); }

void WageReportDialog::btnPrintClick()
{
    const auto range = checkedSelection();
    if (!range)
        return;
    loadSharedTables();
    ReportWriter writer;
    bool printed = false;
    {
        app::ProgressDialog progress(this, windowTitle());
        printed = printPersonalReport(dm_, writer, PersonalReportKind::Wage, *range, progress);
    }
    if (printed)
        showPreview();
}

} // namespace reports
