// The employee import of N employees against the bare insert floor. Work: the CSV file's bytes read
// as a table (encoding, separator, quoting), every row checked by the register's checks into
// records, and the records stored in one transaction (MSYAIN1 and MSYAIN2). Floor: the same rows
// inserted into the same two tables through the sqlite3 C API in one transaction, each value bound
// from the record the import made, nothing else. Both start from an empty company. The ratios are
// printed last as RATIO lines; sizes from the command line (bench_import 10000 100000), 100,000 by
// default.

#include "RatioReporter.h"
#include "SyntheticCompany.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "master/EmployeeEntry.h"
#include "master/EmployeeImport.h"
#include "platform/TableFile.h"

#include <QDateTime>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

// The import's own companies, one per size, separate from any other benchmark's.
std::map<int, std::unique_ptr<bench::SyntheticCompany>>& companies()
{
    static std::map<int, std::unique_ptr<bench::SyntheticCompany>> m;
    return m;
}

// An empty company 1 of 2020 (its evaluations only) for each size.
bench::SyntheticCompany& company(int n)
{
    auto& c = companies()[n];
    if (!c)
        c = std::make_unique<bench::SyntheticCompany>(0, 777u + unsigned(n));
    return *c;
}

// A file as a payroll system writes it: UTF-8 with BOM, CRLF, amounts with separators in quotes.
QByteArray csvOf(int n)
{
    // The BOM bytes come first, then the header row that automaticMapping is given below.
    QByteArray out("\xEF\xBB\xBF");
    out += QStringLiteral("社員コード,社員番号,氏名,性別,生年月日,入社年月日,役職,資格等級,評価本年,マーク,基本給1,"
                          "基本給2,昇給後基本給1,手当1,手当2,賞与上期,賞与下期,退職金支給率,学歴\r\n")
               .toUtf8();
    const QByteArray names[] = {QStringLiteral("佐藤　太郎").toUtf8(), QStringLiteral("鈴木　花子").toUtf8(),
                                QStringLiteral("髙橋　一郎").toUtf8(), QStringLiteral("田中　美咲").toUtf8()};
    const QByteArray position = QStringLiteral("主任").toUtf8();
    const QByteArray school = QStringLiteral("大学").toUtf8();
    const QByteArray sexes[] = {QStringLiteral("男").toUtf8(), QStringLiteral("女").toUtf8()};
    for (int i = 1; i <= n; ++i) {
        // Rows vary with i: name by i % 4, sex by i % 2, birth year 1960 + i % 40, a position on
        // every seventh row, and grade 1 + i % 9. Base pay is 180000 + (37 i mod 250000), e.g. i =
        // 10 gives 180370, written in quotes through QLocale::c().
        const int base = 180000 + (i * 37) % 250000;
        out += QByteArray::number(i) + ",E" + QByteArray::number(i) + ',' + names[i % 4] + ',' + sexes[i % 2] + ','
            + QByteArray::number(1960 + i % 40) + '/' + QByteArray::number(1 + i % 12) + '/' + QByteArray::number(1 + i % 28)
            + ',' + QByteArray::number(1990 + i % 30) + "/4/1," + (i % 7 == 0 ? position : QByteArray()) + ','
            + QByteArray::number(1 + i % 9) + ',' + QByteArray::number(1 + i % 5) + ',' + QByteArray::number(1 + i % 9)
            + ",\"" + QLocale::c().toString(base).toUtf8() + "\"," + QByteArray::number(20000 + i % 5000) + ",\""
            + QLocale::c().toString(base + 3000).toUtf8() + "\"," + QByteArray::number(10000) + ",0,"
            + QByteArray::number(base * 2) + ',' + QByteArray::number(base * 2) + ",1.25," + school + "\r\n";
    }
    return out;
}

void emptyCompany(sqlite3* db)
{
    // Only the two employee tables are emptied and the evaluation and wage rows stay, so every
    // iteration imports into the same state.
    sqlite3_exec(db, "DELETE FROM MSYAIN1; DELETE FROM MSYAIN2;", nullptr, nullptr, nullptr);
}

void importWork(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto& co = company(n);
    data::DataModule dm(co.programDir());
    bench::openCompany(dm, co);
    const QByteArray bytes = csvOf(n);
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying runs untimed on the layer's own connection, so the timing covers reading,
        // planning and storing only.
        emptyCompany(dm.yearDb.handle());
        state.ResumeTiming();
        platform::TextTable table;
        QString error;
        if (!platform::readCsvTable(bytes, table, &error)) {
            state.SkipWithError("read failed");
            break;
        }
        master::ImportPlan plan = master::planEmployeeImport(dm, table, master::automaticMapping(table.header));
        // All n rows must be planned as new. Any refused row or a different count stops the
        // benchmark with an error.
        if (!plan.acceptable() || plan.newCount != n) {
            state.SkipWithError("rows refused");
            break;
        }
        if (!master::storeEmployeeImport(dm, plan, false, QDateTime::currentDateTime())) {
            state.SkipWithError("store failed");
            break;
        }
    }
}

// The records the import stores, made once outside the measurement.
std::vector<data::EmployeeRow> recordsOf(int n)
{
    auto& co = company(n);
    data::DataModule dm(co.programDir());
    bench::openCompany(dm, co);
    platform::TextTable table;
    // Parsed and planned exactly as importWork does, then each record is prepared as a new
    // employee, so the floor binds the values the import stores.
    platform::readCsvTable(csvOf(n), table, nullptr);
    master::ImportPlan plan = master::planEmployeeImport(dm, table, master::automaticMapping(table.header));
    for (auto& r : plan.records)
        master::prepareNewEmployee(r, QDateTime::currentDateTime());
    return std::move(plan.records);
}

// Binds every group-0 column in table order from position 1, matching the placeholders insertSql
// writes; both skip the other groups. String fields bind as text for Text columns and as integers
// otherwise, and toLongLong gives 0 when the text is not a number. qint64 and double members bind
// directly.
void bindColumns(sqlite3_stmt* st, const data::TableDef<data::EmployeeRow>& t, const data::EmployeeRow& r)
{
    int pos = 1;
    for (const auto& c : t.columns) {
        if (c.group != 0)
            continue;
        if (auto m = std::get_if<QString data::EmployeeRow::*>(&c.field)) {
            const QString& v = r.*(*m);
            if (c.type == data::ColType::Text) {
                const QByteArray u = v.toUtf8();
                // SQLITE_TRANSIENT because u is a local copy that ends with this block.
                sqlite3_bind_text(st, pos, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(st, pos, v.toLongLong());
            }
        } else if (auto m = std::get_if<qint64 data::EmployeeRow::*>(&c.field)) {
            sqlite3_bind_int64(st, pos, r.*(*m));
        } else {
            sqlite3_bind_double(st, pos, r.*(std::get<double data::EmployeeRow::*>(c.field)));
        }
        ++pos;
    }
}

// One ? per group-0 column; with three such columns in table T the text is Insert into T
// Values(?,?,?).
QByteArray insertSql(const data::TableDef<data::EmployeeRow>& t)
{
    QByteArray sql = "Insert into " + t.name.toUtf8() + " Values(";
    int n = 0;
    for (const auto& c : t.columns)
        if (c.group == 0)
            sql += n++ ? ",?" : "?";
    return sql + ')';
}

void importFloor(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto& co = company(n);
    // The records are built before any timing, and the table definitions are fetched once.
    const std::vector<data::EmployeeRow> records = recordsOf(n);
    sqlite3* db = nullptr;
    sqlite3_open(co.yearDatabase().toUtf8().constData(), &db);
    const auto& t1 = data::EmployeeRow::msyain1();
    const auto& t2 = data::EmployeeRow::msyain2();
    for (auto _ : state) {
        state.PauseTiming();
        emptyCompany(db);
        state.ResumeTiming();
        // One transaction per iteration holds every insert into both tables.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* s1 = nullptr;
        sqlite3_stmt* s2 = nullptr;
        sqlite3_prepare_v2(db, insertSql(t1).constData(), -1, &s1, nullptr);
        sqlite3_prepare_v2(db, insertSql(t2).constData(), -1, &s2, nullptr);
        for (const data::EmployeeRow& r : records) {
            bindColumns(s1, t1, r);
            bindColumns(s2, t2, r);
            // A failed step marks the run as an error, and the loop still continues to the commit.
            if (sqlite3_step(s1) != SQLITE_DONE || sqlite3_step(s2) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            sqlite3_reset(s1);
            sqlite3_reset(s2);
        }
        sqlite3_finalize(s1);
        sqlite3_finalize(s2);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    // Any positive argument not starting with '-' becomes a size. atoi stops at the first
    // non-digit, so "100k" counts as 100.
    for (int i = 1; i < argc; ++i)
        if (const int n = std::atoi(argv[i]); n > 0 && argv[i][0] != '-')
            sizes.push_back(n);
    if (sizes.empty())
        sizes = {100000};
    // Registration comes before Initialize, which then parses the library's flags.
    for (int n : sizes) {
        // Floor and work alternate so that both see the same machine; each figure the median of 3.
        const std::pair<const char*, void (*)(benchmark::State&)> runs[] = {{"ImportEmployees/Floor", importFloor},
                                                                             {"ImportEmployees/Work", importWork}};
        // Each repetition runs one iteration, three times. Only aggregates are reported, which is
        // where the _median names come from.
        for (const auto& [name, fn] : runs)
            benchmark::RegisterBenchmark(name, fn)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
                ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::map<std::string, double> median;
    // A name such as ImportEmployees/Work/100000/iterations:1/repeats:3_median is cut at _median,
    // and dividing by 1e6 turns the ns values into ms.
    for (const auto& [name, ns] : reporter.results)
        if (const auto at = name.find("_median"); at != std::string::npos)
            median[name.substr(0, at)] = ns / 1e6;
    std::printf("\n");
    for (int n : sizes) {
        // The key must match the library's naming for Arg, Iterations and Repetitions exactly;
        // otherwise the find fails.
        const std::string tail = "/" + std::to_string(n) + "/iterations:1/repeats:3";
        const auto work = median.find("ImportEmployees/Work" + tail);
        const auto floor = median.find("ImportEmployees/Floor" + tail);
        // A size whose floor or work has no median, or whose floor is zero, prints no RATIO line.
        if (work == median.end() || floor == median.end() || floor->second <= 0)
            continue;
        std::printf("RATIO ImportEmployees %d %.2f %.2f %.2f\n", n, work->second, floor->second, work->second / floor->second);
    }
    companies().clear();
    return 0;
}
