#pragma once
// A synthetic company of N employees for the benchmarks: a fresh program folder in a temporary
// directory with its control database, template and one fiscal-year database holding company 1 of
// 2020 with N employees (plausible ages, grades, pay), an evaluation table and a wage table.

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

struct sqlite3;

namespace data {
class DataModule;
}

namespace bench {

class SyntheticCompany {
public:
    explicit SyntheticCompany(int employees, unsigned seed = 12345);
    QString programDir() const { return dir_.path() + QStringLiteral("/"); }
    QString yearDatabase() const { return programDir() + QStringLiteral("DATA/2020/DATA.MDB"); }
    QString controlDatabase() const { return programDir() + QStringLiteral("DATA/SEIGYO.MDB"); }
    int employees() const { return n_; }

private:
    QTemporaryDir dir_;
    int n_;
};

// What an annual update of the company needs besides its employees: its registry row (control
// database) and its settings rows (year database).
void addRolloverRows(const SyntheticCompany& co);

// The company of n employees, made once in a run and kept to its end; setUp, when given, runs on its
// year database once, right after the company is made.
SyntheticCompany& sharedCompany(int employees, const std::function<void(sqlite3*)>& setUp = {});

// Opens company 1 of 2020 in dm as a user who chose it in the company dialog: both databases open,
// ages counted at 2020-04-01.
void openCompany(data::DataModule& dm, const SyntheticCompany& co);
// The same for the synthetic company in programDir (a child process of a benchmark).
void openCompany(data::DataModule& dm, const QString& programDir);

// The floor of a read: every value of every row of sql read through the bare sqlite3 API in its
// native type (integers, doubles, the engine's UTF-8 text), nothing converted or kept. The number of
// rows read, -1 when the statement does not compile.
int readAllFloor(sqlite3* db, const char* sql);

} // namespace bench
