#pragma once
// A report printed from the command line, without a window (for consultants who print the same
// reports for many companies, and for runs at scale):
//
//     karuneo --home DIR --report KIND --year Y --company K --pdf FILE [--marks M | --marks M-N]
//
// KIND is group-wage, group-raise, personal or wage; the employees are all of company K in fiscal
// year Y, or those of plot mark M (or marks M to N). The report is written as it is in the program
// (the same layouts, the same pages) and the document is put at FILE.

#include <QString>
#include <QStringList>
#include <optional>

namespace data {
class DataModule;
}

namespace app {

enum class ReportRunKind { GroupWage, GroupRaise, Personal, Wage };

struct ReportRunRequest {
    ReportRunKind kind = ReportRunKind::GroupWage;
    int year = 0;
    int company = 0;
    int markStart = -1;   // -1 / 999: every mark
    int markEnd = 999;
    QString pdf;
};

// The kind of its command-line name; nothing for another name.
std::optional<ReportRunKind> reportRunKind(const QString& name);
// The names the command line accepts, in the order of the enum.
QStringList reportRunKindNames();
// "3" or "2-5" as a mark range; false for anything else (marks are 1..9, start <= end).
bool parseMarkRange(const QString& text, int& start, int& end);

// Opens the company (the control database of dm must be open), prints the report and moves the
// document to request.pdf (replacing a file there). False when anything failed; *problems then
// holds the messages the window would have shown (or why the file could not be put in place).
bool runReport(data::DataModule& dm, const ReportRunRequest& request, QStringList* problems);

} // namespace app
