/*
 * Runs the group report screen. Each button first takes the checked selection and stops when there
 * is none. It then loads the shared tables and passes the work to printGroupReport or
 * exportGroupReportCsv under a progress dialog.
 */
#include "reports/GroupReportDialog.h"

#include "common/ProgressDialog.h"
#include "data/DataModule.h"
#include "reports/ReportJobs.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace reports {

GroupReportDialog::GroupReportDialog(data::DataModule& dm, PrintPreviewDialog* preview, QWidget* parent)
    : RangeDialog(dm, preview, parent)
    , kind_(dm.state.GroupReportKind == 1 ? GroupReportKind::Raise : GroupReportKind::Wage)
{
    setObjectName(QStringLiteral("TQK0090"));
    cdCsv = makeButton("cdCsv", QStringLiteral("CSV出力"));
    // The CSV button goes just before the close button.
    buttonRow()->insertWidget(buttonRow()->indexOf(btnClose), cdCsv);
    connect(btnPrint, &QPushButton::clicked, this, &GroupReportDialog::btnPrintClick);
    connect(cdCsv, &QPushButton::clicked, this, &GroupReportDialog::cdCsvClick);
    FormCreate();
}

void GroupReportDialog::FormCreate()
{
    setWindowTitle(groupReportTitle(kind_));
    FillLists();
}

void GroupReportDialog::btnPrintClick()
{
    const auto range = checkedSelection();
    if (!range)
        return;
    loadSharedTables();
    ReportWriter writer;
    bool printed = false;
    {
        // The progress dialog lives only in this block, so it is gone before the preview opens;
        // the preview appears only when printing returned true.
        app::ProgressDialog progress(this, windowTitle());
        printed = printGroupReport(dm_, writer, kind_, *range, progress);
    }
    if (printed)
        showPreview();
}

void GroupReportDialog::cdCsvClick()
{
    const auto range = checkedSelection();
    if (!range)
        return;
    loadSharedTables();
    app::ProgressDialog progress(this, windowTitle());
    exportGroupReportCsv(dm_, kind_, *range, progress);
}

} // namespace reports
