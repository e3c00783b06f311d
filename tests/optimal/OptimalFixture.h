#pragma once
// Helpers of the optimal wage tests: the small company of the plot tests (five employees, today
// 2020-06-15, ages to today), or the installation's sample company; options for a run; and plain
// reads of the database that do not go through the code under test.

#include "analysis/ExactLeastSquares.h"
#include "analysis/PlotFixture.h"
#include "install/InstallData.h"
#include "optimal/OptimalWage.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

// Failures show texts, not their bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace optimalfixture {

inline std::string s(const QString& q) { return q.toStdString(); }

// Every employee of the small company (every mark, grade, work form, sex), the target and the
// attributes given.
inline optimal::OptimalOptions options(int target, std::vector<int> attributes)
{
    optimal::OptimalOptions o;
    o.common = plotfixture::everyone();
    o.target = target;
    for (int a : attributes)
        o.attributes[size_t(a)] = true;
    return o;
}

// All values of the rows of a statement as text, row by row.
inline std::vector<QStringList> rows(data::Connection& c, const QString& sql)
{
    std::vector<QStringList> out;
    data::Query q(c);
    q.setSql(sql);
    if (!q.open())
        return out;
    for (; !q.eof(); q.next()) {
        QStringList r;
        for (int i = 0; i < q.columnCount(); ++i)
            r << q.textValue(i);
        out.push_back(r);
    }
    q.close();
    return out;
}

inline qint64 scalar(data::Connection& c, const QString& sql)
{
    data::Query q(c);
    q.setSql(sql);
    if (!q.open() || q.eof())
        return -1;
    const qint64 v = q.intValue(0);
    q.close();
    return v;
}

// Both employee tables in full, for "nothing changed" checks.
inline std::vector<QStringList> employeeTables(data::DataModule& dm)
{
    std::vector<QStringList> all = rows(dm.yearDb, QStringLiteral("SELECT * FROM MSYAIN1 ORDER BY KCO, NENDO, SCO"));
    const std::vector<QStringList> second = rows(dm.yearDb, QStringLiteral("SELECT * FROM MSYAIN2 ORDER BY KCO, NENDO, SCO"));
    all.insert(all.end(), second.begin(), second.end());
    return all;
}

// The installation's program folder, with sample company 1 of 2020 opened as the company dialog
// opens it (ages to today, 2020-06-15).
inline void openSampleCompany(TestHome& home)
{
    ASSERT_TRUE(home.openInstalledSample());
}

// Whole years from a yyyymmdd date to 2020-06-15, counted here without the program's routines.
inline std::int64_t yearsTo20200615(std::int64_t date)
{
    if (date == 0)
        return 0;
    const std::int64_t y = date / 10000, md = date % 10000;
    return 2020 - y - (615 < md ? 1 : 0);
}

// Nearest whole number, halves to even, of an exact prediction.
inline std::int64_t roundEven(long double v)
{
    const long double down = std::floor(v);
    const long double diff = v - down;
    std::int64_t r = std::int64_t(down);
    if (diff > 0.5L || (diff == 0.5L && (r % 2) != 0))
        ++r;
    return r;
}

// An analysis as the optimal wage analysis leaves it: thirty employees, 項目Ⅰ on age, service and
// grade, paid by a rule with a little noise, rows 4 and 17 paid far above it and row 23 far below
// (standardised residuals 3.12, 2.73 and −2.95). Plot marks 1..3 in turn.
struct OutlierAnalysis {
    optimal::OptimalAnalysis analysis;
    analysis::RegressionWorkArea work;

    OutlierAnalysis()
    {
        static const int rows[30][4] = {
            {22, 0, 1, 222500},  {29, 4, 2, 262500},  {36, 13, 3, 309200}, {43, 17, 4, 345900}, {50, 26, 5, 417600},
            {57, 35, 6, 439300}, {27, 2, 1, 243000},  {34, 11, 3, 297700}, {41, 15, 4, 334400}, {48, 24, 5, 381100},
            {55, 33, 6, 427800}, {25, 0, 1, 231500},  {32, 9, 2, 281500},  {39, 13, 3, 318200}, {46, 22, 5, 372900},
            {53, 31, 6, 419600}, {23, 0, 1, 227300},  {30, 7, 2, 292000},  {37, 11, 3, 306700}, {44, 20, 4, 353400},
            {51, 29, 5, 400100}, {58, 33, 7, 444800}, {28, 5, 2, 258500},  {35, 9, 3, 272500},  {42, 18, 4, 345200},
            {49, 27, 5, 391900}, {56, 31, 6, 428600}, {26, 3, 1, 242300},  {33, 7, 2, 279000},  {40, 16, 4, 333700},
        };
        work.names = {QStringLiteral("項　目　Ⅰ"), QStringLiteral("年齢"), QStringLiteral("勤続"),
                      QStringLiteral("資格等級")};
        for (const auto& r : rows) {
            work.x.push_back({1.0, double(r[0]), double(r[1]), double(r[2])});
            work.y.push_back(r[3]);
        }
        work.n = 30;
        work.k = 3;
        EXPECT_TRUE(analysis::regressionSummary(30, 3, work.x, work.y, optimal::kTolerance, work.summary));
        for (const auto& c : work.summary.coefficients)
            work.coefficients.push_back(c.estimate);
        for (int r = 0; r < 30; ++r)
            analysis.employees.push_back({QString::number(101 + r), QStringLiteral("E%1").arg(101 + r),
                                          QStringLiteral("社員%1").arg(101 + r), QString(), rows[r][3],
                                          qint64(analysis::predict(work.x[size_t(r)], work.coefficients)), 1 + r % 3});
    }
};

} // namespace optimalfixture
