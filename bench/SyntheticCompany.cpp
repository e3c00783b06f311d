/*
 * Builds the synthetic company's databases with raw sqlite3 calls and holds helpers the benchmarks
 * share. The constructor creates the control, template and 2020 year databases through
 * data::createDatabaseFile. It then fills the year database in one transaction: five evaluation
 * rows, a 60-step wage table, and one MSYAIN1 and one MSYAIN2 row per employee from a seeded
 * generator, so equal seed and size give equal data. addRolloverRows, sharedCompany and
 * openCompany work on a company already made; readAllFloor is the bare-engine read the floors use.
 * Any failure while building aborts the process.
 */
#include "SyntheticCompany.h"

#include "data/DataModule.h"
#include "data/Schema.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>
#include <sqlite3.h>

namespace bench {

namespace {

// Each setup statement must succeed, or the engine's message is printed and the process aborts.
// sqlite3_free accepts a null err.
void exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "synthetic company: %s\n", err ? err : "?");
        sqlite3_free(err);
        std::abort();
    }
}

} // namespace

SyntheticCompany::SyntheticCompany(int employees, unsigned seed) : n_(employees)
{
    // dir_ is constructed before this body runs, so programDir() already names the temporary
    // directory that DATA/2020 is made under.
    const QString data = programDir() + QStringLiteral("DATA/");
    QDir().mkpath(data + QStringLiteral("2020"));
    QString err;
    // The calls short-circuit in order: control database, then DATA/DATA.MDB, then the year
    // database. The first failure leaves err set and aborts.
    if (!data::createDatabaseFile(data + QStringLiteral("SEIGYO.MDB"), data::DatabaseKind::Control, &err)
        || !data::createDatabaseFile(data + QStringLiteral("DATA.MDB"), data::DatabaseKind::FiscalYear, &err)
        || !data::createDatabaseFile(yearDatabase(), data::DatabaseKind::FiscalYear, &err)) {
        std::fprintf(stderr, "synthetic company: %s\n", err.toUtf8().constData());
        std::abort();
    }
    sqlite3* db = nullptr;
    sqlite3_open(yearDatabase().toUtf8().constData(), &db);
    // One transaction around every insert, so the rows are committed together.
    exec(db, "BEGIN");
    exec(db, "INSERT INTO MHYOUKA VALUES(1,2020,0,1,'S',6),(1,2020,0,2,'A',5),(1,2020,0,3,'B',4),"
             "(1,2020,0,4,'C',3),(1,2020,0,5,'D',2)");
    // Wage table: 60 steps, each with nine (amount, 0) pairs. Grade g at step s pays 150000 +
    // 30000 g + 1500 s, e.g. grade 3 at step 10 gives 255000. The employees' base pay below uses
    // the same formula.
    for (int step = 1; step <= 60; ++step) {
        std::string sql = "INSERT INTO DCHINGIN2 VALUES(1,2020,1," + std::to_string(step);
        for (int g = 1; g <= 9; ++g)
            sql += "," + std::to_string(150000 + g * 30000 + step * 1500) + ",0";
        sql += ")";
        exec(db, sql.c_str());
    }
    std::mt19937 rng(seed);
    // Inclusive range by modulo, e.g. uni(0, 1) takes rng() % 2.
    auto uni = [&](int lo, int hi) { return lo + int(rng() % unsigned(hi - lo + 1)); };
    sqlite3_stmt* s1 = nullptr;
    sqlite3_stmt* s2 = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO MSYAIN1 VALUES(1,0,?1,2020,?2,?3,?4,?5,'',?6,?7,0,0,?8,0,?9,95.0,0,0,0,0,0,"
                           "?10,0,?11,'',0,0,0,0,0,0,0,'2020-04-01 09:00:00',0)",
                       -1, &s1, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO MSYAIN2 VALUES(1,?1,2020,?2,?3,?4,1,'','大学','経済','','',20150401,0,0,?5,"
                           "?6,0,?7,?8,0,?9,?10,0,0,?11,?12,?13,0,?14,?15,0,0,?16,0,?17,0,0,0,0,0,?5,'A',?5,'B',?5,'B',"
                           "?18,?19,'',0,'',0,0,0,0,?20,?21,0)",
                       -1, &s2, nullptr);
    static const char* family[] = {"佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村", "小林", "加藤"};
    static const char* given[] = {"太郎", "花子", "一郎", "美咲", "健太", "陽子", "翔", "さくら", "大輔", "由美"};
    for (int i = 1; i <= employees; ++i) {
        const int age = uni(18, 65);
        // yyyymmdd with the day capped at 28 so that every month is valid; e.g. age 30, month 7,
        // day 15 gives 19900715.
        const int birth = (2020 - age) * 10000 + uni(1, 12) * 100 + uni(1, 28);
        // The hire age lies between 18 and the lesser of age and 45. Every hire date falls on 0401
        // of its year.
        const int hireAge = uni(18, std::min(age, 45));
        const int hire = (2020 - age + hireAge) * 10000 + 401;
        // One grade per six years past 18, plus a random 0 or 1, capped at 9. For example, age 40
        // gives 1 + 3 + (0 or 1), so grade 4 or 5.
        const int grade = std::min(9, 1 + (age - 18) / 6 + uni(0, 1));
        const int step = uni(1, 60);
        const int base = 150000 + grade * 30000 + step * 1500;
        const int job = uni(0, 30) * 1000;
        const int allowance = uni(0, 40) * 500;
        const int bonus1 = base * 2, bonus2 = base * 2 + uni(0, 50) * 1000;
        // The raise adds base / 50 by integer division, e.g. 255000 becomes 260100; job pay is
        // unchanged.
        const int baseAfter = base + base / 50, jobAfter = job;
        const std::string name = std::string(family[uni(0, 9)]) + "　" + given[uni(0, 9)];
        // Employee numbers run E100001, E100002 and so on.
        const std::string scot = "E" + std::to_string(100000 + i);
        sqlite3_bind_int(s1, 1, i);
        // SQLITE_TRANSIENT makes the engine copy the text, since name and scot are rebuilt on the
        // next pass.
        sqlite3_bind_text(s1, 2, scot.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s1, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(s1, 4, birth);
        sqlite3_bind_int(s1, 5, hire);
        sqlite3_bind_int(s1, 6, uni(0, 1));           // SKCO: some on the wage table
        sqlite3_bind_int(s1, 7, grade);
        sqlite3_bind_int(s1, 8, uni(0, 20));
        sqlite3_bind_int(s1, 9, uni(0, 1) * 1);
        sqlite3_bind_int(s1, 10, bonus1);
        sqlite3_bind_int(s1, 11, uni(1, 9));
        // ?5 appears several times in the MSYAIN2 statement, so this one binding fills each of
        // those columns.
        sqlite3_bind_int(s2, 1, i);
        sqlite3_bind_int(s2, 2, uni(0, 1));
        sqlite3_bind_int(s2, 3, grade);
        sqlite3_bind_int(s2, 4, step);
        sqlite3_bind_int(s2, 5, uni(1, 5));
        sqlite3_bind_int(s2, 6, baseAfter - base);
        sqlite3_bind_int(s2, 7, base);
        sqlite3_bind_int(s2, 8, job);
        sqlite3_bind_int(s2, 9, allowance);
        sqlite3_bind_int(s2, 10, 12000);
        sqlite3_bind_int(s2, 11, baseAfter);
        sqlite3_bind_int(s2, 12, jobAfter);
        sqlite3_bind_int(s2, 13, allowance);
        sqlite3_bind_int(s2, 14, bonus2);
        // Yearly pay is twelve months of raised base, job pay, allowance and the 12000 bound as
        // ?10.
        sqlite3_bind_int(s2, 15, (baseAfter + jobAfter + allowance + 12000) * 12);
        sqlite3_bind_int(s2, 16, step + 4);
        sqlite3_bind_int(s2, 17, 0);
        sqlite3_bind_int(s2, 18, base + job + allowance + 12000);
        sqlite3_bind_int(s2, 19, baseAfter + jobAfter + allowance + 12000);
        sqlite3_bind_int(s2, 20, 0);
        sqlite3_bind_int(s2, 21, 0);
        // Both inserts must finish. The resets then let the same prepared statements take the next
        // employee's bindings.
        if (sqlite3_step(s1) != SQLITE_DONE || sqlite3_step(s2) != SQLITE_DONE) {
            std::fprintf(stderr, "synthetic company: %s\n", sqlite3_errmsg(db));
            std::abort();
        }
        sqlite3_reset(s1);
        sqlite3_reset(s2);
    }
    sqlite3_finalize(s1);
    sqlite3_finalize(s2);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

void addRolloverRows(const SyntheticCompany& co)
{
    sqlite3* db = nullptr;
    sqlite3_open(co.controlDatabase().toUtf8().constData(), &db);
    exec(db, "INSERT INTO MKIGYOU1 VALUES(1,2020,'ベンチ工業','',20200401,0,20090401,1,8,20,160,1013,0)");
    sqlite3_close(db);
    sqlite3_open(co.yearDatabase().toUtf8().constData(), &db);
    exec(db, "INSERT INTO MKIGYOU2 VALUES (1, 2020, 'ベンチ工業', 20200401, 0, '', '基本給', '', '', '手当', '', '', '', '', "
             "0, 0, '第１等級', '第２等級', '第３等級', '第４等級', '第５等級', '第６等級', '第７等級', '第８等級', "
             "'第９等級', 3, 1, 0, 3, 0, 0)");
    exec(db, "INSERT INTO SALARYNAME (KCO, NENDO, SALARYID, SALARYNAME) VALUES (1, 2020, 1, '正社員')");
    exec(db, "INSERT INTO MSEIKEI VALUES (1, 2020, 1, 1, 20, 180, 1.0, 1.0, 1.0, 1.0, '統計', '全国', '2020', '')");
    sqlite3_close(db);
}

// Keeps one company per size for the whole process. setUp runs only when the company is first
// made, so a later call with another setUp for a cached size does not run it.
SyntheticCompany& sharedCompany(int employees, const std::function<void(sqlite3*)>& setUp)
{
    static std::map<int, std::unique_ptr<SyntheticCompany>> made;
    // operator[] inserts an empty pointer for a new size, which the test below then fills.
    auto& c = made[employees];
    if (!c) {
        c = std::make_unique<SyntheticCompany>(employees);
        if (setUp) {
            sqlite3* db = nullptr;
            sqlite3_open(c->yearDatabase().toUtf8().constData(), &db);
            setUp(db);
            sqlite3_close(db);
        }
    }
    return *c;
}

void openCompany(data::DataModule& dm, const SyntheticCompany& co)
{
    openCompany(dm, co.programDir());
}

void openCompany(data::DataModule& dm, const QString& programDir)
{
    dm.state.AgeReferenceDate = 20200401;
    dm.state.CompanyOpen = 1;
    dm.state.CurrentCompanyCode = 1;
    dm.state.CurrentYear = 2020;
    dm.state.CurrentCompany.KCO = QStringLiteral("1");
    dm.state.CurrentCompany.NENDO = QStringLiteral("2020");
    dm.OpenDatabase(dm.controlDb, programDir + QStringLiteral("DATA/SEIGYO.MDB"));
    dm.OpenDatabase(dm.yearDb, programDir + QStringLiteral("DATA/2020/DATA.MDB"));
}

int readAllFloor(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return -1;
    const int cols = sqlite3_column_count(st);
    int rows = 0;
    sqlite3_int64 integers = 0;
    double reals = 0;
    size_t textBytes = 0;
    // Each value is read in its stored type and folded into a sum or a byte count. DoNotOptimize
    // then keeps the results live, so the reads cannot be dropped.
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int i = 0; i < cols; ++i) {
            // NULL and blob values fall to default and are not read.
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: integers += sqlite3_column_int64(st, i); break;
            case SQLITE_FLOAT: reals += sqlite3_column_double(st, i); break;
            case SQLITE_TEXT:
                // The text as the engine holds it (UTF-8), not converted.
                benchmark::DoNotOptimize(sqlite3_column_text(st, i));
                textBytes += size_t(sqlite3_column_bytes(st, i));
                break;
            default: break;
            }
        }
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(integers);
    benchmark::DoNotOptimize(reals);
    benchmark::DoNotOptimize(textBytes);
    return rows;
}

} // namespace bench
