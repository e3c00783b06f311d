/*
 * Runs the employee reports of the open company. Each run reads the view VSYAIN, filtered by
 * employeeWhere from the selection, the current year and the company code, and turns each row into
 * a GroupEmployee. printStreamedReport drives a ReportWriter row by row through four callbacks.
 * printGroupReport supplies those callbacks around a GroupReportPrinter that exists only from the
 * first row to the end. exportGroupReportCsv makes the same read but builds CSV text and writes it
 * once after the read. The shared AppState carries today's date and PreviewFile: a print run
 * clears PreviewFile at its start and sets it only after the writer's job has ended.
 */
#include "reports/ReportJobs.h"

#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "platform/BusyCursor.h"
#include "platform/Cp932.h"
#include "platform/Dialogs.h"
#include "platform/Progress.h"

#include <memory>

#include <QDir>

namespace reports {

namespace {

void inform(const QString& text) { platform::dialogs().information(text, platform::appTitle()); }
void warn(const QString& text) { platform::dialogs().warning(text, platform::appTitle()); }

// The age reference as yyyymmdd: today when ages count to today.
int referenceDate(const data::AppState& st)
{
    // A non-zero AgeByToday takes today's yyyymmdd from the state; otherwise the stored
    // AgeReferenceDate is used as is.
    if (st.AgeByToday != 0)
        return st.todayYmd();
    return st.AgeReferenceDate;
}

} // namespace

bool readSelectedEmployees(data::DataModule& dm, const SelectionRange& r, std::vector<data::EmployeeRow>& rows)
{
    // Cleared first, so a failed read leaves rows empty rather than holding an earlier selection.
    rows.clear();
    const data::AppState& st = dm.state;
    data::RowSet<data::EmployeeRow> set;
    if (!data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM VSYAIN"),
                       employeeWhere(r, st.CurrentYear, st.CurrentCompanyCode), set))
        return false;
    // The result replaces rows only when the read succeeded.
    rows = std::move(set.items);
    return true;
}

GroupEmployee groupEmployee(data::EmployeeRow row)
{
    GroupEmployee g;
    g.row = std::move(row);
    // e refers into g.row, so the row is moved in before the reference is taken and the lambda
    // below reads the stored copy.
    const data::EmployeeRow& e = g.row;
    // Both figures come from AgeFromDate, applied to SEIHI and NYUHI respectively after a cast to
    // int.
    g.age = app::AgeFromDate(int(e.SEIHI));
    g.service = app::AgeFromDate(int(e.NYUHI));
    // The callback is given a current amount and returns the newWage of BandRaise for the row's
    // NEWBANDID and NEWYHYOUKA.
    g.nextBase = nextYearBase(e, true, [&e](qint64 current) {
        return app::BandRaise(int(e.NEWBANDID), int(e.NEWYHYOUKA), current).newWage;
    });
    return g;
}

std::vector<GroupEmployee> groupEmployees(const std::vector<data::EmployeeRow>& rows)
{
    std::vector<GroupEmployee> out;
    // Reserved to the input size, since each row yields exactly one GroupEmployee.
    out.reserve(rows.size());
    for (const data::EmployeeRow& e : rows)
        out.push_back(groupEmployee(e));
    return out;
}

GroupReportHeader groupReportHeader(const data::AppState& st, const SelectionRange& r)
{
    GroupReportHeader h;
    h.yearLabel = app::YearLabel(st.EraDisplay, st.CurrentYear);
    h.companyName = st.CurrentCompanyName;
    // An invalid TodayDate in the state falls back to the system date.
    h.today = st.TodayDate.isValid() ? st.TodayDate : QDate::currentDate();
    h.referenceDate = referenceDate(st);
    h.range = rangeDescription(r);
    return h;
}

// ProgramDir is joined without adding a separator, so a ProgramDir of /opt/app/ yields
// /opt/app/Report/.
QString reportFolder(const data::AppState& st) { return st.ProgramDir + QStringLiteral("Report/"); }

QString csvFolder(const data::AppState& st) { return st.ProgramDir + QStringLiteral("CSV/"); }

QString groupReportCsvPath(const data::AppState& st, GroupReportKind kind)
{
    // For example, a ProgramDir of /opt/app/ and a title T give /opt/app/CSV/T.CSV.
    return csvFolder(st) + groupReportTitle(kind) + QStringLiteral(".CSV");
}

bool printStreamedReport(data::DataModule& dm, ReportWriter& w, const SelectionRange& r, platform::Progress& progress,
                         const std::function<void()>& prepare, const std::function<void()>& start,
                         const std::function<void(data::EmployeeRow&&)>& add, const std::function<void()>& finish)
{
    data::AppState& st = dm.state;
    // Cleared before anything else, so any failure below leaves no preview from an earlier run.
    st.PreviewFile.clear();
    // Today is refreshed before prepare(), so a header built there sees the current date.
    st.refreshToday();
    prepare();
    const QString document = w.imageFileName();
    progress.setLabel(QStringLiteral("帳票を作成しています。"));
    bool started = false;
    bool stopped = false;
    // done counts the rows handed to add. The progress total stays 0 while reading, because the
    // count is only known at the end.
    qint64 done = 0;
    data::OperationStatus status;
    const bool read = data::SelectEach<data::EmployeeRow>(
        dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM VSYAIN"), employeeWhere(r, st.CurrentYear, st.CurrentCompanyCode),
        status, [&](data::EmployeeRow&& row) {
            // A false step means a cancel; the callback returns false to end the read.
            if (!progress.step(done, 0)) {
                stopped = true;
                return false;
            }
            if (!started) {
                // The job starts with the first row, so that nothing is made for an empty selection.
                if (!w.startJob()) {
                    stopped = true;
                    return false;
                }
                started = true;
                // 100 is a percentage of the layout's body size (renderPage uses bodySize *
                // fontSize / 100), set anew for each job.
                w.setFontSize(100);
                start();
            }
            add(std::move(row));
            ++done;
            return true;
        });
    // A failed read or a cancel abandons the job; abortJob deletes the reserved document file, so
    // no partial PDF remains.
    if (!read || stopped) {
        w.abortJob();
        return false;
    }
    // No row arrived, so startJob never ran; abortJob still removes the file reserved by prepare.
    if (!started) {
        w.abortJob();
        inform(QStringLiteral("印刷対象データは有りません。"));
        return false;
    }
    finish();
    if (!progress.step(done, done)) {
        w.abortJob();
        return false;
    }
    // endJob warns by itself when the PDF cannot be completed, so nothing more is said here.
    if (!w.endJob())
        return false;
    // document was captured before the job started; it becomes PreviewFile only after endJob
    // succeeded.
    st.PreviewFile = document;
    return true;
}

QString prepareReportWriter(ReportWriter& w, const data::AppState& st, const QString& layoutName,
                            const QString& docName)
{
    const QString folder = reportFolder(st);
    w.setFormName(layoutPath(folder, layoutName));
    // With char overflow on, a text line wider than its field is narrowed horizontally to fit.
    w.setCharOverflow(true);
    // The requested name is wk plus the layout name with .rdf. For a layout A this is
    // Report/wkA.rdf, but the writer reserves a uniquely named PDF beside it, and that reserved
    // path is what gets returned.
    w.setImageFileName(folder + QStringLiteral("wk") + layoutName + QStringLiteral(".rdf"));
    w.setDocName(docName);
    return w.imageFileName();
}

bool printGroupReport(data::DataModule& dm, ReportWriter& w, GroupReportKind kind, const SelectionRange& r,
                      platform::Progress& progress)
{
    // header is filled by prepare and read by start; both lambdas capture by reference.
    GroupReportHeader header;
    const auto prepare = [&]() {
        header = groupReportHeader(dm.state, r);
        prepareReportWriter(w, dm.state, groupReportLayoutName(kind), groupReportTitle(kind));
    };
    // The printer exists only from the first row until finish(); add and finish dereference it,
    // and printStreamedReport calls them only after start has run.
    std::unique_ptr<GroupReportPrinter> printer;
    const auto start = [&]() { printer = std::make_unique<GroupReportPrinter>(w, kind, header); };
    const auto add = [&](data::EmployeeRow&& row) { printer->add(groupEmployee(std::move(row))); };
    const auto finish = [&]() {
        printer->finish();
        printer.reset();
    };
    return printStreamedReport(dm, w, r, progress, prepare, start, add, finish);
}

bool printGroupReport(data::DataModule& dm, ReportWriter& w, GroupReportKind kind, const SelectionRange& r)
{
    // platform::noProgress() serves callers with no progress display.
    return printGroupReport(dm, w, kind, r, platform::noProgress());
}

CsvOutcome exportGroupReportCsv(data::DataModule& dm, GroupReportKind kind, const SelectionRange& r,
                                platform::Progress& progress)
{
    data::AppState& st = dm.state;
    const QString title = groupReportTitle(kind);
    // Declining returns before the database is read or today is refreshed.
    if (!platform::dialogs().question(title + QStringLiteral("を") + QDir::toNativeSeparators(st.ProgramDir)
                                          + QStringLiteral("CSVへ出力します。\r\nよろしいですか？"),
                                      platform::appTitle()))
        return CsvOutcome::Declined;
    st.refreshToday();
    progress.setLabel(QStringLiteral("CSVファイルを作成しています。"));
    // The lines are made as the rows are read; only the text is kept.
    QString text = groupReportCsvHeader(kind);
    qint64 done = 0;
    bool cancelled = false;
    data::OperationStatus status;
    if (!data::SelectEach<data::EmployeeRow>(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM VSYAIN"),
                                         employeeWhere(r, st.CurrentYear, st.CurrentCompanyCode), status,
                                         [&](data::EmployeeRow&& row) {
                                             if (!progress.step(done, 0)) {
                                                 cancelled = true;
                                                 return false;
                                             }
                                             text += groupReportCsvLine(kind, groupEmployee(std::move(row)));
                                             ++done;
                                             return true;
                                         }))
        return CsvOutcome::Failed;
    // A cancel during reading or at the final step returns before any file is written, so an
    // existing file is left unchanged.
    if (cancelled || !progress.step(done, done))
        return CsvOutcome::Cancelled;
    // An empty selection can only be reported after the read, when the count is known.
    if (done == 0) {
        inform(QStringLiteral("対象データは有りません。"));
        return CsvOutcome::NoData;
    }
    // The busy cursor covers only the write and ends before any message box appears.
    platform::BusyCursor busy;
    QString error;
    // On failure, writeCp932File puts its reason in error, which the warning below appends.
    const bool ok = platform::writeCp932File(groupReportCsvPath(st, kind), text, &error);
    busy.end();
    if (!ok) {
        warn(QStringLiteral("CSVファイルの出力でエラーが発生しました。\n") + error);
        return CsvOutcome::Failed;
    }
    inform(QStringLiteral("CSVデレクトリに") + title + QStringLiteral("が出力されました。"));
    return CsvOutcome::Written;
}

CsvOutcome exportGroupReportCsv(data::DataModule& dm, GroupReportKind kind, const SelectionRange& r)
{
    return exportGroupReportCsv(dm, kind, r, platform::noProgress());
}

} // namespace reports
