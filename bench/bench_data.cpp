// Table access layer against the bare engine: reading every employee-view row (view_read), and
// writing N plot rows (DCHART) in one transaction (dchart_write). Each figure's floor is the same SQL
// through the sqlite3 C API with the same transaction, reading or binding native values only; the
// work is the layer with the records the program holds.

#include "Figures.h"
#include "LayerWork.h"
#include "SyntheticCompany.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"

#include <benchmark/benchmark.h>
#include <map>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace {

// One company per size, made on first use and kept, so a size's floor and work read the same data.
// main clears the map after run, which removes the temporary folders before it returns.
std::map<int, std::unique_ptr<bench::SyntheticCompany>>& companies()
{
    static std::map<int, std::unique_ptr<bench::SyntheticCompany>> m;
    return m;
}

bench::SyntheticCompany& company(int n)
{
    auto& c = companies()[n];
    if (!c)
        c = std::make_unique<bench::SyntheticCompany>(n);
    return *c;
}

void readWork(benchmark::State& state)
{
    auto& co = company(int(state.range(0)));
    data::DataModule dm(co.programDir());
    // Ages are counted at 20200401, and only the year database is opened.
    dm.state.AgeReferenceDate = 20200401;
    dm.OpenDatabase(dm.yearDb, co.yearDatabase());
    for (auto _ : state) {
        // A row count other than the company's size marks the run as an error, but the loop goes
        // on.
        if (bench::readEmployeeView(dm) != co.employees())
            state.SkipWithError("wrong row count");
    }
}

void readFloor(benchmark::State& state)
{
    auto& co = company(int(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open(co.yearDatabase().toUtf8().constData(), &db);
    // The same statement text the layer runs, joined and converted to UTF-8 once, outside the
    // timed loop.
    const QByteArray sql = (bench::kViewSelect + bench::kViewWhere).toUtf8();
    for (auto _ : state) {
        if (bench::readAllFloor(db, sql.constData()) != co.employees())
            state.SkipWithError("wrong row count");
    }
    sqlite3_close(db);
}

void writeWork(benchmark::State& state)
{
    auto& co = company(int(state.range(0)));
    data::DataModule dm(co.programDir());
    dm.OpenDatabase(dm.yearDb, co.yearDatabase());
    const int n = co.employees();
    for (auto _ : state) {
        // Each iteration deletes the rows written by the previous one and writes n again, so the
        // table holds n rows between iterations.
        if (!bench::writeChartRows(dm, n))
            state.SkipWithError("insert failed");
    }
}

void writeFloor(benchmark::State& state)
{
    auto& co = company(int(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open(co.yearDatabase().toUtf8().constData(), &db);
    const int n = co.employees();
    using V = bench::ChartRowValues;
    // The name's byte length is computed once and passed explicitly with each bind.
    const int nameBytes = int(std::strlen(V::name));
    for (auto _ : state) {
        // Same shape as writeChartRows: one transaction holds the delete and every insert of the
        // iteration.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "DELETE from DCHART  ", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "Insert into DCHART Values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
        char label[24];
        // The values follow ChartRowValues as writeChartRows does: positions 1 and 12 are i, the
        // label is i as text, and F1, X, Y and MKCO are derived from i. Positions 4, 6 to 9, 14
        // and 15 are empty or zero.
        for (int i = 1; i <= n; ++i) {
            const int length = std::snprintf(label, sizeof label, "%d", i);
            sqlite3_bind_int64(st, 1, i);
            sqlite3_bind_text(st, 2, V::name, nameBytes, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, label, length, SQLITE_STATIC);
            sqlite3_bind_text(st, 4, "", 0, SQLITE_STATIC);
            sqlite3_bind_int64(st, 5, V::f1(i));
            for (int k = 6; k <= 9; ++k)
                sqlite3_bind_int64(st, k, 0);
            sqlite3_bind_double(st, 10, V::x(i));
            sqlite3_bind_double(st, 11, V::y(i));
            sqlite3_bind_int64(st, 12, i);
            sqlite3_bind_int64(st, 13, V::mkco(i));
            sqlite3_bind_int64(st, 14, 0);
            sqlite3_bind_int64(st, 15, 0);
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Options o = bench::initialize(&argc, argv);
    // Each figure registers its floor and then its work, for every size on the command line.
    bench::addFigure("view_read", readFloor, readWork, o);
    bench::addFigure("dchart_write", writeFloor, writeWork, o);
    const int status = bench::run();
    companies().clear();
    return status;
}
