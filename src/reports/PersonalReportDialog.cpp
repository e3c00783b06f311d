/*
 * A range dialog for the personal information report. On 印刷 it checks the chosen ranges and loads
 * the shared tables. It then writes the report under a progress window and opens the preview only
 * when a document was written.
 */
#include "reports/PersonalReportDialog.h"

#include "common/ProgressDialog.h"
#include "common/SharedRoutines.h"
#include "reports/PersonalReport.h"

#include <QPushButton>

namespace reports {

PersonalReportDialog::PersonalReportDialog(data::DataModule& dm, PrintPreviewDialog* preview, QWidget* parent) : RangeDialog(dm, preview, parent)
{
    setObjectName(QStringLiteral("TQK5000"));
    setWindowTitle(QStringLiteral("社員個人情報レポート"));
    connect(btnPrint, &QPushButton::clicked, this, &PersonalReportDialog::btnPrintClick);
    FormCreate();
}

void PersonalReportDialog::FormCreate()
{
    FillLists();
    app::LoadWageForms();   // the work form names of the blocks
}

void PersonalReportDialog::btnPrintClick()
{
    const auto range = checkedSelection();
    if (!range)
        return;
    loadSharedTables();
    ReportWriter writer;
    bool printed = false;
    {
        app::ProgressDialog progress(this, windowTitle());
        printed = printPersonalReport(dm_, writer, PersonalReportKind::Personal, *range, progress);
    }
    if (printed)
        showPreview();
}

} // namespace reports
