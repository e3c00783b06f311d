#pragma once
// The report runs over the open company: reading the selected employees, printing the group report
// through a report writer into a document for the preview, and writing its CSV file. The screens
// only gather the selection and show the preview; messages go through the dialogs service.

#include "reports/GroupReport.h"
#include "reports/ReportWriter.h"

#include <QString>
#include <functional>
#include <vector>

namespace data {
class DataModule;
struct AppState;
}
namespace platform {
class Progress;
}

namespace reports {

// The selected employees of the open company and fiscal year (view VSYAIN), by mark and code.
// False after the database's message when the read failed.
bool readSelectedEmployees(data::DataModule& dm, const SelectionRange& r, std::vector<data::EmployeeRow>& rows);

// Ages, length of service and the next-year base items (with the band raise of a matrix-linked
// item, from the loaded band and matrix tables) of a row, and of rows.
GroupEmployee groupEmployee(data::EmployeeRow row);
std::vector<GroupEmployee> groupEmployees(const std::vector<data::EmployeeRow>& rows);

// The page header of the open company: year label, company name, today, age reference, ranges.
GroupReportHeader groupReportHeader(const data::AppState& st, const SelectionRange& r);

// The folder of the layouts and documents, and of the CSV files, under the program folder.
QString reportFolder(const data::AppState& st);
QString csvFolder(const data::AppState& st);
// ProgramDir + "CSV/" + report name + ".CSV".
QString groupReportCsvPath(const data::AppState& st, GroupReportKind kind);

// The run of every printed employee report, which prints the employees as they are read so that
// memory does not grow with their number: clears PreviewFile and refreshes today; prepare() names
// the writer's layout and document; at the first row the job starts and start() makes the report's
// printer; add(row) prints each row; finish() prints the last page; then the job ends. No row:
// "印刷対象データは有りません。". progress counts the employees (their total is not known before
// the end); a cancel abandons the job without a message and leaves no document. True with
// PreviewFile set to the document when one was written.
bool printStreamedReport(data::DataModule& dm, ReportWriter& w, const SelectionRange& r, platform::Progress& progress,
                         const std::function<void()>& prepare, const std::function<void()>& start,
                         const std::function<void(data::EmployeeRow&&)>& add, const std::function<void()>& finish);
// Points w at the layout of that name in the report folder, reserves its document (wk + name) and
// names it; the document file the preview will open.
QString prepareReportWriter(ReportWriter& w, const data::AppState& st, const QString& layoutName,
                            const QString& docName);

// Prints the report of the kind through w (a fresh writer) as printStreamedReport says. True with
// PreviewFile set to the document when one was written; false without a message when progress was
// cancelled.
bool printGroupReport(data::DataModule& dm, ReportWriter& w, GroupReportKind kind, const SelectionRange& r,
                      platform::Progress& progress);
bool printGroupReport(data::DataModule& dm, ReportWriter& w, GroupReportKind kind, const SelectionRange& r);

enum class CsvOutcome { Written, Declined, NoData, Failed, Cancelled };

// The CSV export: asks first, reads the employees ("対象データは有りません。" when none) and writes
// the file whole (CP932, through a temporary file); tells the user the file was written, or why
// it could not be (a missing or read-only CSV folder, a character CP932 cannot hold). progress
// counts the employees read; a cancel writes nothing (a file already there stays as it was).
CsvOutcome exportGroupReportCsv(data::DataModule& dm, GroupReportKind kind, const SelectionRange& r,
                                platform::Progress& progress);
CsvOutcome exportGroupReportCsv(data::DataModule& dm, GroupReportKind kind, const SelectionRange& r);

} // namespace reports
