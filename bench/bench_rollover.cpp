// The annual update of a company of N employees (2020 into 2021) against the bare engine. "Work" is
// the program's update; "Floor" runs the same reads, updates and inserts through the sqlite3 C API
// in one transaction over the same attached files (the same slices of employees, the same copy of
// the template, the same rename), in the same run, reading and binding native values only. Figure
// annual_update; sizes from the command line (see Figures.h).

#include "Figures.h"
#include "RolloverPlan.h"
#include "SyntheticCompany.h"
#include "data/DataModule.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstring>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// The year the update creates; it is bound wherever a copied row's year is replaced, and reset()
// removes its registration again.
constexpr int kNext = 2021;
// Employees read per SELECT in carryEmployees; a slice shorter than this ends the loop, so 4,500
// employees take slices of 2000, 2000 and 500, and exactly 4,000 take a fourth, empty slice.
constexpr int kSlice = 2000;

// Any failure prints SQLite's message (or "?" when it gives none) with the SQL and aborts, so a
// broken floor run never yields a time.
void exec(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "bench_rollover: %s: %s\n", err ? err : "?", sql.c_str());
        std::abort();
    }
}

// The synthetic company with what an update needs besides its employees.
struct Company {
    // The extra rows are added once per size, since company() builds each Company only once.
    explicit Company(int n) : synthetic(n) { bench::addRolloverRows(synthetic); }
    QString dir() const { return synthetic.programDir(); }
    QString nextYear() const { return dir() + QStringLiteral("DATA/2021/DATA.MDB"); }

    // Undoes the last update: no database of 2021, no registration for it.
    void reset() const
    {
        // Removing the folder deletes both the renamed 2021 database and any leftover ".new" file;
        // the DELETE drops the 2021 registration rows in the control database.
        QDir(dir() + QStringLiteral("DATA/2021")).removeRecursively();
        sqlite3* db = nullptr;
        sqlite3_open(synthetic.controlDatabase().toUtf8().constData(), &db);
        exec(db, "DELETE FROM MKIGYOU1 WHERE NENDO = 2021");
        sqlite3_close(db);
    }

    bench::SyntheticCompany synthetic;
};

// One Company per size, kept in a function-local static and shared by the work and floor
// benchmarks of that size; main clears it before returning.
std::map<int, std::unique_ptr<Company>>& companies()
{
    static std::map<int, std::unique_ptr<Company>> m;
    return m;
}

// operator[] inserts an empty pointer on first use of a size, and the company is built only then.
Company& company(int n)
{
    auto& c = companies()[n];
    if (!c)
        c = std::make_unique<Company>(n);
    return *c;
}

void rolloverWork(benchmark::State& state)
{
    // The program's update, handed to bench::runUpdates with this company's folder and its reset.
    Company& co = company(int(state.range(0)));
    bench::runUpdates(state, co.dir(), [&co] { co.reset(); });
}

// ---------------------------------------------------------------- floor

std::vector<std::string> columnsOf(sqlite3* db, const std::string& schema, const std::string& table)
{
    // Column names in declared order (column 1 of table_info); inserts here use positional VALUES,
    // so this order must match the target table's.
    std::vector<std::string> names;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("PRAGMA " + schema + ".table_info(" + table + ")").c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return names;
}

std::string placeholders(size_t n)
{
    // For n = 3 this gives "?,?,?"; for n = 0 an empty string.
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += i ? ",?" : "?";
    return s;
}

// Copies rows of a table from Y0 to Y1 with the new year; every value passed on as read.
void copyTable(sqlite3* db, const std::string& table, const std::string& where, bool keepYear = false)
{
    // year stays -1 when the table has no NENDO column, so no index matches it and every value is
    // copied as read.
    const auto cols = columnsOf(db, "Y0", table);
    int year = -1;
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i] == "NENDO")
            year = int(i);
    sqlite3_stmt* sel = nullptr;
    sqlite3_stmt* ins = nullptr;
    // where is appended as is and must begin with a space, as w1 in rolloverFloor does.
    sqlite3_prepare_v2(db, ("SELECT * FROM Y0." + table + where).c_str(), -1, &sel, nullptr);
    // Values are bound by position, so Y1's table must have Y0's columns in the same order.
    sqlite3_prepare_v2(db, ("Insert into Y1." + table + " Values(" + placeholders(cols.size()) + ")").c_str(), -1, &ins, nullptr);
    while (sqlite3_step(sel) == SQLITE_ROW) {
        for (int i = 0; i < int(cols.size()); ++i) {
            if (i == year && !keepYear)
                sqlite3_bind_int(ins, i + 1, kNext);
            else
                sqlite3_bind_value(ins, i + 1, sqlite3_column_value(sel, i));
        }
        // A failed insert, such as a constraint violation, aborts the run.
        if (sqlite3_step(ins) != SQLITE_DONE)
            std::abort();
        // Reset lets the statement run again; every parameter is bound anew for the next row.
        sqlite3_reset(ins);
    }
    sqlite3_finalize(sel);
    sqlite3_finalize(ins);
}

// Placeholder maker for rolloverUpdateSql: it ignores the index and gives "?" for every parameter.
std::string questionMark(int) { return "?"; }

// The employees: each row of the view written back to Y0 with age and service recomputed, then
// inserted into Y1 with the rules of the update applied (bench/RolloverPlan.h).
void carryEmployees(sqlite3* db, const std::string& where)
{
    using A = bench::RolloverAction;
    const std::vector<std::string> t1 = columnsOf(db, "Y0", "MSYAIN1");
    const std::vector<std::string> t2 = columnsOf(db, "Y0", "MSYAIN2");
    sqlite3_stmt *up1 = nullptr, *up2 = nullptr, *in1 = nullptr, *in2 = nullptr, *sel = nullptr;
    sqlite3_prepare_v2(db, bench::rolloverUpdateSql("Y0.MSYAIN1", t1, questionMark).c_str(), -1, &up1, nullptr);
    sqlite3_prepare_v2(db, bench::rolloverUpdateSql("Y0.MSYAIN2", t2, questionMark).c_str(), -1, &up2, nullptr);
    sqlite3_prepare_v2(db, ("Insert into Y1.MSYAIN1 Values(" + placeholders(t1.size()) + ")").c_str(), -1, &in1, nullptr);
    sqlite3_prepare_v2(db, ("Insert into Y1.MSYAIN2 Values(" + placeholders(t2.size()) + ")").c_str(), -1, &in2, nullptr);
    bench::RolloverPlan plan;
    bool planned = false;
    sqlite3_int64 last = 0;
    bool firstSlice = true;
    // Keyset paging: each slice after the first asks for SCO above the last one read, in SCO
    // order, so the SELECT text changes and is prepared again each time.
    for (;;) {
        const std::string sql = "SELECT * FROM Y0.VSYAIN " + where + (firstSlice ? "" : " AND SCO > " + std::to_string(last))
            + " ORDER BY SCO LIMIT " + std::to_string(kSlice);
        sqlite3_prepare_v2(db, sql.c_str(), -1, &sel, nullptr);
        // The plan maps the view's columns by name; they are the same in every slice, so it is
        // made once from the first prepared SELECT.
        if (!planned) {
            std::map<std::string, int> at;
            for (int i = 0; i < sqlite3_column_count(sel); ++i)
                at[sqlite3_column_name(sel, i)] = i;
            plan = bench::planRollover(t1, t2, at);
            planned = true;
        }
        int rows = 0;
        while (sqlite3_step(sel) == SQLITE_ROW) {
            ++rows;
            auto i64 = [&](int column) { return sqlite3_column_int64(sel, column); };
            last = i64(plan.sco);
            // 2021-04-01 as a yyyymmdd integer, the date age and service are counted to.
            const int reference = 20210401;
            const sqlite3_int64 age = bench::yearsBetween(int(i64(plan.seihi)), reference);
            const sqlite3_int64 service = bench::yearsBetween(int(i64(plan.nyuhi)), reference);
            // A nonzero NTOUKYU value makes TakeIfSaved read savedColumn instead of column.
            const bool saved = i64(plan.ntoukyu) != 0;
            sqlite3_int64 sumBefore = 0, sumAfter = 0;
            // Raise is the sum of the eight after-columns minus the eight before-columns: before
            // 250,000 and after 258,000 bind 8,000.
            for (int k = 0; k < 8; ++k) {
                sumBefore += i64(plan.before[k]);
                sumAfter += i64(plan.after[k]);
            }
            auto bind = [&](sqlite3_stmt* stmt, int k, const A& a) {
                switch (a.kind) {
                case A::Take: sqlite3_bind_value(stmt, k, sqlite3_column_value(sel, a.column)); break;
                case A::TakeIfSaved:
                    sqlite3_bind_value(stmt, k, sqlite3_column_value(sel, saved ? a.savedColumn : a.column));
                    break;
                case A::Age: sqlite3_bind_int64(stmt, k, age); break;
                case A::Service: sqlite3_bind_int64(stmt, k, service); break;
                case A::Year: sqlite3_bind_int(stmt, k, kNext); break;
                case A::Zero: sqlite3_bind_int(stmt, k, 0); break;
                case A::RealZero: sqlite3_bind_double(stmt, k, 0.0); break;
                case A::Raise: sqlite3_bind_int64(stmt, k, sumAfter - sumBefore); break;
                }
            };
            // Write-back to year Y.
            for (auto [stmt, actions] : {std::pair{up1, &plan.write1}, std::pair{up2, &plan.write2}}) {
                int k = 1;
                for (const A& a : *actions)
                    bind(stmt, k++, a);
                sqlite3_bind_int64(stmt, k++, i64(plan.kco));
                sqlite3_bind_int64(stmt, k++, i64(plan.sco));
                sqlite3_bind_int64(stmt, k++, i64(plan.nendo));
                if (sqlite3_step(stmt) != SQLITE_DONE)
                    std::abort();
                sqlite3_reset(stmt);
            }
            // The row of the next year.
            for (auto [stmt, actions] : {std::pair{in1, &plan.next1}, std::pair{in2, &plan.next2}}) {
                int k = 1;
                for (const A& a : *actions)
                    bind(stmt, k++, a);
                if (sqlite3_step(stmt) != SQLITE_DONE)
                    std::abort();
                sqlite3_reset(stmt);
            }
        }
        sqlite3_finalize(sel);
        firstSlice = false;
        // Fewer rows than kSlice means the view has no more employees.
        if (rows < kSlice)
            break;
    }
    for (sqlite3_stmt* s : {up1, up2, in1, in2})
        sqlite3_finalize(s);
}

void rolloverFloor(benchmark::State& state)
{
    Company& co = company(int(state.range(0)));
    const QString control = co.synthetic.controlDatabase();
    const QString templ = co.dir() + QStringLiteral("DATA/DATA.MDB");
    for (auto _ : state) {
        // Only the reset is untimed; everything from mkdir to the rename is timed.
        state.PauseTiming();
        co.reset();
        state.ResumeTiming();
        QDir().mkdir(co.dir() + QStringLiteral("DATA/2021"));
        // The new year is written under a ".new" name and renamed only after COMMIT and close.
        const QString pending = co.nextYear() + QStringLiteral(".new");
        QFile::copy(templ, pending);
        sqlite3* db = nullptr;
        sqlite3_open(control.toUtf8().constData(), &db);
        // The control database is main; the 2020 database and the pending copy are attached as Y0
        // and Y1, with their paths put straight into the SQL literal.
        exec(db, "ATTACH DATABASE '" + co.synthetic.yearDatabase().toStdString() + "' AS Y0");
        exec(db, "ATTACH DATABASE '" + pending.toStdString() + "' AS Y1");
        // IMMEDIATE takes the write lock at once; all three files change in this one transaction.
        exec(db, "BEGIN IMMEDIATE");
        // The 2020 rows of company 1, the same filter the table copies and the employees use.
        const std::string w1 = " WHERE NENDO = 2020   AND KCO   = 1";
        {
            sqlite3_stmt* sel = nullptr;
            sqlite3_stmt* ins = nullptr;
            // The registration: each 2020 row of MKIGYOU1 is copied into main with parameter 2 set
            // to 2021 and parameter 5 to 20210401; 13 columns are assumed, and the insert's result
            // is not checked.
            sqlite3_prepare_v2(db, ("SELECT * FROM main.MKIGYOU1" + w1).c_str(), -1, &sel, nullptr);
            sqlite3_prepare_v2(db, "Insert into main.MKIGYOU1 Values(?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &ins, nullptr);
            while (sqlite3_step(sel) == SQLITE_ROW) {
                for (int i = 0; i < 13; ++i)
                    sqlite3_bind_value(ins, i + 1, sqlite3_column_value(sel, i));
                sqlite3_bind_int(ins, 2, kNext);
                sqlite3_bind_int(ins, 5, 20210401);
                sqlite3_step(ins);
                sqlite3_reset(ins);
            }
            sqlite3_finalize(sel);
            sqlite3_finalize(ins);
        }
        for (const char* t : {"MKIGYOU2", "MGRAPH", "MHYOUKA", "MMARK"})
            copyTable(db, t, w1);
        // Y1's MSEIKEI is emptied, then filled with every row of Y0's, keeping their year.
        exec(db, "DELETE from Y1.MSEIKEI  ");
        copyTable(db, "MSEIKEI", " ", true);
        for (const char* t : {"MCHART", "DSPDRAW", "MCHINGIN", "DSCALE", "DKSEN2", "DKSEN3"})
            copyTable(db, t, w1);
        // Employees come between the two groups of table copies, in the same transaction.
        carryEmployees(db, w1);
        for (const char* t : {"YHYOUKA", "BANDM", "MATRIXID", "MATRIXCELL", "SALARYNAME", "DCHINGIN2"})
            copyTable(db, t, w1);
        exec(db, "COMMIT");
        // Both attachments are dropped only after COMMIT.
        exec(db, "DETACH DATABASE Y1; DETACH DATABASE Y0");
        sqlite3_close(db);
        QFile::rename(pending, co.nextYear());
    }
    // A last reset leaves no 2021 data behind for the next benchmark.
    co.reset();
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Options o = bench::initialize(&argc, argv);
    // Each run starts from the company as it was: one update per repetition, its reset not timed.
    bench::addFigure("annual_update", rolloverFloor, rolloverWork, o, {},
                     [](benchmark::internal::Benchmark* b) { b->Iterations(1)->UseRealTime(); });
    // Runs every registered figure and keeps its status for the return.
    const int status = bench::run();
    // Destroys each Company, and its synthetic company with it, while main is still running.
    companies().clear();
    return status;
}
