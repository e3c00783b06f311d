// The regression summary and the residuals of an optimal wage analysis without a window: the
// summary table and its reading, their place in the result CSV, the employees paid far from the
// model, and the residual chart.

#include "OptimalFixture.h"
#include "optimal/OptimalResiduals.h"
#include "optimal/OptimalResult.h"

#include "common/SharedRoutines.h"
#include "platform/Cp932.h"
#include "support/Application.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace optimalfixture;
using analysis::SummaryStatus;

// Twelve employees, 項目Ⅰ on age, service and grade; age and service move together (r = 0.998).
// The figures are checked against an independent computation in the regression tests.
struct WageFixture {
    // The analysis whose employee list is filled from the fit below; its count has to match work.n
    // for the residual functions to use it.
    optimal::OptimalAnalysis analysis;
    // Each row of x starts with a 1.0 for the intercept, so a row has k + 1 entries and
    // coefficients come back intercept first.
    analysis::RegressionWorkArea work;

    // Fits the regression once, then builds one employee per row whose optimal wage is the fitted
    // value. Everything is computed here, so each test gets a fresh, independent copy.
    WageFixture()
    {
        // Columns are age, years of service, grade and the 項目Ⅰ amount in yen.
        static const int rows[12][4] = {
            {22, 0, 1, 198000},  {25, 3, 1, 214000},  {28, 5, 2, 236500},  {31, 9, 2, 251000},
            {34, 12, 3, 280000}, {37, 14, 3, 288000}, {40, 18, 4, 322000}, {43, 20, 4, 331500},
            {46, 25, 5, 365000}, {50, 27, 5, 372000}, {55, 33, 6, 410000}, {58, 35, 6, 409000},
        };
        // Target first, then one name per attribute in x's column order. The readings show the
        // target as 項目Ⅰ, without the full-width spaces kept here.
        work.names = {QStringLiteral("項　目　Ⅰ"), QStringLiteral("年齢"), QStringLiteral("勤続"),
                      QStringLiteral("資格等級")};
        for (int r = 0; r < 12; ++r) {
            // The leading 1.0 is the intercept's column; the other three follow the columns of
            // rows.
            work.x.push_back({1.0, double(rows[r][0]), double(rows[r][1]), double(rows[r][2])});
            work.y.push_back(rows[r][3]);
        }
        // n and k must agree with x and y: 12 rows and 3 attributes, not counting the intercept.
        work.n = 12;
        work.k = 3;
        // A failed fit is recorded as a test failure, but construction continues, so later checks
        // fail against an empty summary instead of the run stopping here.
        EXPECT_TRUE(analysis::regressionSummary(12, 3, work.x, work.y, optimal::kTolerance, work.summary));
        // Copies the estimates in coefficient order, so predict() below sees intercept, age,
        // service, grade.
        for (const auto& c : work.summary.coefficients)
            work.coefficients.push_back(c.estimate);
        // Employee codes run from 101 to 112. The fitted wage is converted to qint64, which
        // truncates toward zero. Mark 1 + r % 3 cycles 1, 2, 3.
        for (int r = 0; r < 12; ++r) {
            const QString code = QString::number(101 + r);
            analysis.employees.push_back({code, QStringLiteral("E") + code, QStringLiteral("社員") + code, QString(),
                                          rows[r][3], qint64(analysis::predict(work.x[size_t(r)], work.coefficients)),
                                          1 + r % 3});
        }
    }
};

// Turns a row's cell texts into std::string so EXPECT_EQ can compare them with plain literals and
// print both sides on failure.
std::vector<std::string> texts(const optimal::SummaryRow& row)
{
    std::vector<std::string> out;
    for (const auto& cell : row)
        out.push_back(cell.text.toStdString());
    return out;
}

// Expected layout: one heading row, one row per coefficient with the intercept first, a blank row,
// then seven overall figures, 13 rows in all.
TEST(OptimalSummaryTable, EveryCellOfTheWageFixture)
{
    const WageFixture f;
    // The intercept row is labelled 切片 by the table itself; names[0] (the target) labels no
    // coefficient row.
    const optimal::SummaryTable t = optimal::buildSummaryTable(f.work.summary, f.work.names);
    using Row = std::vector<std::string>;
    // Worked check of the intercept row: t = 193,310.4978 / 38,587.8154 = 5.0096, shown as 5.010.
    // The interval half-width is 282,294.1596 − 193,310.4978 = 88,983.6618, which is 2.306
    // standard errors, the two-sided 95% t value for 8 degrees of freedom (12 − 3 − 1). The
    // adjusted R2 is 1 − 0.0016844 × 11 / 8 = 0.9976840.
    const std::vector<Row> expected = {
        {"項目", "推定値", "標準誤差", "t値", "p値", "95%信頼区間 下限", "95%信頼区間 上限", "VIF", "標準化係数"},
        {"切片", "193,310.4978", "38,587.8154", "5.010", "0.0010", "104,326.8360", "282,294.1596", "", ""},
        {"年齢", "-556.1155", "1,682.4977", "-0.331", "0.7495", "-4,435.9622", "3,323.7312", "341.62", "-0.0886"},
        {"勤続", "3,656.0345", "1,959.3060", "1.866", "0.0990", "-862.1332", "8,174.2021", "456.29", "0.5784"},
        {"資格等級", "21,029.2682", "4,490.2247", "4.683", "0.0016", "10,674.7914", "31,383.7450", "56.66", "0.5115"},
        {"", "", "", "", "", "", "", "", ""},
        {"社員数", "12", "", "", "", "", "", "", ""},
        {"残差の自由度", "8", "", "", "", "", "", "", ""},
        {"残差標準偏差", "3,528.9650", "", "", "", "", "", "", ""},
        {"重相関R", "0.9991575", "", "", "", "", "", "", ""},
        {"決定係数R2", "0.9983156", "", "", "", "", "", "", ""},
        {"自由度調整済みR2", "0.9976840", "", "", "", "", "", "", ""},
        {"F値", "1,580.529", "", "", "<0.0001", "", "", "", ""},
    };
    // Checked first so that the row indexing in the loop cannot run past the table.
    ASSERT_EQ(t.rows.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(texts(t.rows[r]), expected[r]) << "row " << r;

    // The figures keep their unrounded values for a spreadsheet; labels have none.
    const auto& age = t.rows[2];
    // A label cell has no numeric value, so a spreadsheet export writes it as text.
    EXPECT_FALSE(age[0].value);
    EXPECT_EQ(*age[1].value, f.work.summary.coefficients[1].estimate);
    EXPECT_EQ(*age[4].value, f.work.summary.coefficients[1].p);
    EXPECT_EQ(*age[7].value, f.work.summary.coefficients[1].vif);
    // The F row's p cell reads "<0.0001", but its value keeps the exact Fp.
    EXPECT_EQ(*t.rows[12][4].value, f.work.summary.Fp);
    // The intercept has no VIF, so that cell is empty and carries no value.
    EXPECT_FALSE(t.rows[1][7].value);
}

// The readings come in this order: the overall F line, one line per coefficient, one line per
// strongly correlated pair of attributes, then the line on the largest standardised coefficient.
TEST(OptimalSummaryTable, TheReadingOfTheWageFixture)
{
    const WageFixture f;
    // Worked choices: 勤続 has p 0.0990, between 5% and 10%, so it reads "10%水準でのみ有意". 年齢 has p
    // 0.7495 and is not significant. 勤続 has the largest absolute standardised coefficient, 0.5784,
    // ahead of 0.5115 and 0.0886.
    const QStringList r = optimal::summaryReadings(f.work.summary, f.work.names);
    const QStringList expected = {
        QStringLiteral("F値 1,580.529（p値 <0.0001）：1%水準で有意です。選んだ説明変数全体で、社員ごとの項目Ⅰの違いを"
                       "説明できています。決定係数R2は 0.998で、項目Ⅰのばらつきの 99.8% を説明しています。"),
        QStringLiteral("切片：p値 0.0010。切片は説明変数がすべて0のときの項目Ⅰにあたる値で、ふつうは読む必要はありません。"),
        QStringLiteral("年齢：p値 0.7495。有意ではありません。この会社のデータからは、年齢が（他の説明変数とは別に）"
                       "項目Ⅰに影響しているとは言えません。"),
        QStringLiteral("勤続：p値 0.0990。10%水準でのみ有意です。勤続が項目Ⅰに影響している可能性はありますが、"
                       "確かとは言えません。"),
        QStringLiteral("資格等級：p値 0.0016。1%水準で有意です。他の説明変数が同じなら、資格等級が1増えるごとに項目Ⅰは"
                       "約21,029円高くなります。偶然でこの関係が現れることはまず考えられません。"),
        QStringLiteral("年齢（VIF 341.6）と勤続（VIF 456.3）：相関係数 0.998でほとんど一緒に動いており、この会社の"
                       "データでは年齢と勤続の影響を見分けられません。二つの係数とp値は当てにならないため、どちらか一方を"
                       "外して分析し直すことをおすすめします。"),
        QStringLiteral("資格等級（VIF 56.7）と勤続（VIF 456.3）：相関係数 0.991でほとんど一緒に動いており、この会社の"
                       "データでは資格等級と勤続の影響を見分けられません。二つの係数とp値は当てにならないため、どちらか"
                       "一方を外して分析し直すことをおすすめします。"),
        QStringLiteral("標準化係数（単位をそろえた係数）の絶対値が最も大きいのは勤続で、選んだ説明変数の中では項目Ⅰの"
                       "違いに最も大きく効いています。"),
    };
    // QStringList equality compares count and order, so an extra or reordered reading fails.
    EXPECT_EQ(r, expected);
}

// Two attributes that do not move together: no collinearity to report, and a slope below the
// model's line reads as "低くなります".
TEST(OptimalSummaryTable, ReadingWithoutCollinearity)
{
    // Age runs from 20 to 56 in steps of 4, and the evaluation scores are scattered, so the two
    // attributes do not move together.
    analysis::RegressionRows x;
    analysis::RegressionValues y;
    const int evaluation[] = {1, 3, 5, 2, 4, 1, 5, 3, 2, 4};
    for (int r = 0; r < 10; ++r) {
        x.push_back({1.0, double(20 + 4 * r), double(evaluation[r])});
        // The noise ((r * 7919) % 11 − 5) × 800 stays between −4,000 and +4,000. It is
        // deterministic, so the fit never turns exact. The true age slope of −1,500 gives the
        // "低くなります" reading.
        y.push_back(300000 - 1500 * (20 + 4 * r) + 9000 * evaluation[r] + ((r * 7919) % 11 - 5) * 800);
    }
    analysis::RegressionSummary summary;
    // ASSERT stops the test here, because the readings below need a filled summary.
    ASSERT_TRUE(analysis::regressionSummary(10, 2, x, y, optimal::kTolerance, summary));
    const QStringList r = optimal::summaryReadings(summary, {QStringLiteral("年間賞与"), QStringLiteral("年齢"),
                                                       QStringLiteral("人事評価")});
    // With no collinear pair, the single sentence about VIF replaces the pair readings.
    EXPECT_TRUE(r.contains(QStringLiteral("VIFはすべて10以下で、説明変数どうしの重なり（多重共線性）は問題になりません。")))
        << s(r.join(QLatin1Char('\n')));
    // value(0) gives an empty string when no line matches, so a missing reading fails the contains
    // check instead of indexing out of range.
    EXPECT_TRUE(r.filter(QStringLiteral("年齢が1増えるごとに年間賞与は約1,")).value(0).contains(QStringLiteral("円低くなります")))
        << s(r.join(QLatin1Char('\n')));
}

// Each status shows what it defines and "－" (no value) for the rest; no text of a non-number.
TEST(OptimalSummaryTable, UndefinedFiguresByStatus)
{
    const analysis::RegressionNames names = {QStringLiteral("項　目　Ⅰ"), QStringLiteral("年齢"), QStringLiteral("勤続")};
    // Five employees whose age and service are not proportional, so only the target decides the
    // status.
    const analysis::RegressionRows five = {{1, 25, 2}, {1, 40, 15}, {1, 52, 20}, {1, 33, 4}, {1, 47, 22}};
    analysis::RegressionValues exact;
    // The target follows the rule exactly, with no noise, so the residuals are zero.
    for (const auto& row : five)
        exact.push_back(150000 + 4000 * row[1] + 3000 * row[2]);
    // Each case pairs data with the status it must produce, six cells as the comment inside lists
    // them, and a phrase the first reading must contain.
    const struct {
        const char* name;
        analysis::RegressionRows x;
        analysis::RegressionValues y;
        SummaryStatus status;
        // 標準誤差, t値 of 年齢; 残差標準偏差, 決定係数R2, 自由度調整済みR2, F値
        std::vector<std::string> shown;
        const char* reading;
    } cases[] = {
        {"as many rows as unknowns", {{1, 25, 2}, {1, 40, 15}, {1, 52, 20}}, {210000, 305000, 348000},
         SummaryStatus::NoResidualDegrees, {"－", "－", "－", "1.0000000", "－", "－"}, "説明変数の数＋１と同じ"},
        {"everyone paid the same", five, analysis::RegressionValues(5, 280000), SummaryStatus::ConstantTarget,
         {"－", "－", "0.0000", "－", "－", "－"}, "すべて同じ額"},
        {"paid exactly by the rule", five, exact, SummaryStatus::PerfectFit,
         {"0.0000", "－", "0.0000", "1.0000000", "1.0000000", "－"}, "残差がありません"},
    };
    for (const auto& c : cases) {
        analysis::RegressionSummary summary;
        // k is 2 (age and service); n comes from the case's own row count.
        ASSERT_TRUE(analysis::regressionSummary(int(c.x.size()), 2, c.x, c.y, optimal::kTolerance, summary)) << c.name;
        ASSERT_EQ(summary.status, c.status) << c.name;
        const optimal::SummaryTable t = optimal::buildSummaryTable(summary, names);
        // 12 rows: the heading, 3 coefficient rows, the blank row and 7 overall figures.
        ASSERT_EQ(t.rows.size(), 12u) << c.name;
        // Row 2 is 年齢 and columns 2 and 3 are its standard error and t. Rows 7, 9, 10 and 11 are
        // the residual SD, R2, adjusted R2 and F, below 社員数 (5), the degrees of freedom (6) and R
        // (8).
        const std::vector<std::string> shown = {t.rows[2][2].text.toStdString(), t.rows[2][3].text.toStdString(),
                                                t.rows[7][1].text.toStdString(),  t.rows[9][1].text.toStdString(),
                                                t.rows[10][1].text.toStdString(), t.rows[11][1].text.toStdString()};
        EXPECT_EQ(shown, c.shown) << c.name;
        for (const auto& row : t.rows)
            for (const auto& cell : row) {
                // No cell may print a non-finite double, whatever the status.
                EXPECT_FALSE(cell.text.contains(QStringLiteral("nan"), Qt::CaseInsensitive)
                             || cell.text.contains(QStringLiteral("inf"), Qt::CaseInsensitive))
                    << c.name << ": " << s(cell.text);
                // A "－" cell must carry no value, and any value present must be finite, so a
                // spreadsheet export never writes NaN.
                if (cell.text == QStringLiteral("－")) {
                    EXPECT_FALSE(cell.value) << c.name;
                }
                if (cell.value) {
                    EXPECT_TRUE(std::isfinite(*cell.value)) << c.name;
                }
            }
        EXPECT_TRUE(t.readings.value(0).contains(QString::fromUtf8(c.reading))) << c.name << ": " << s(t.readings.value(0));
    }
    // Without a fit: the headings and a reading that says so.
    const optimal::SummaryTable none = optimal::buildSummaryTable(analysis::RegressionSummary{}, names);
    EXPECT_EQ(none.rows.size(), 1u);
    EXPECT_EQ(none.readings, QStringList{QStringLiteral("回帰分析の結果がないため、統計量はありません。")});
}

// The result CSV: the table exactly as before, then the summary and its reading.
TEST(OptimalResultCsv, CarriesTheSummaryAfterTheTable)
{
    const WageFixture f;
    // The result table carries the summary table beside its employee rows.
    optimal::ResultTable t = optimal::buildResultTable(f.analysis, f.work);
    ASSERT_EQ(t.summary.rows.size(), 13u);
    const QString all = optimal::resultCsv(t);
    // A copy with the summary cleared gives the table-only CSV; the full CSV must begin with
    // exactly that text.
    optimal::ResultTable tableOnly = t;
    tableOnly.summary = {};
    const QString table = optimal::resultCsv(tableOnly);
    ASSERT_TRUE(all.startsWith(table));
    // The CRLF count is pinned for this twelve-employee fixture, so a change in the table part is
    // caught here.
    EXPECT_EQ(table.count(QStringLiteral("\r\n")), 12 + 3 + 9);

    // The text after the table is split on CRLF. Because the file ends with CRLF, the split leaves
    // one empty string at the end.
    const QStringList rest = all.mid(table.size()).split(QStringLiteral("\r\n"));
    // A blank line and the 回帰統計 heading, 13 summary rows, a blank line and the 読み方 heading, one
    // line per reading, and the empty remainder.
    ASSERT_EQ(rest.size(), 2 + 13 + 2 + t.summary.readings.size() + 1);   // the last line ends the file
    // Every field is quoted, so even a blank line is written as two quote marks.
    EXPECT_EQ(rest[0], QStringLiteral("\"\""));
    EXPECT_EQ(rest[1], QStringLiteral("\"回帰統計\""));
    EXPECT_EQ(rest[2], QStringLiteral("\"項目\",\"推定値\",\"標準誤差\",\"t値\",\"p値\",\"95%信頼区間 下限\","
                                      "\"95%信頼区間 上限\",\"VIF\",\"標準化係数\""));
    // Index 4 is the age row, after the heading (2) and the intercept (3). The quoting keeps the
    // thousands separators from splitting fields.
    EXPECT_EQ(rest[4], QStringLiteral("\"年齢\",\"-556.1155\",\"1,682.4977\",\"-0.331\",\"0.7495\",\"-4,435.9622\","
                                      "\"3,323.7312\",\"341.62\",\"-0.0886\""));
    // 2 + 13: the first line after the summary rows.
    EXPECT_EQ(rest[15], QStringLiteral("\"\""));
    EXPECT_EQ(rest[16], QStringLiteral("\"読み方\""));
    EXPECT_EQ(rest[17], QLatin1Char('"') + t.summary.readings[0] + QLatin1Char('"'));
    EXPECT_TRUE(rest.last().isEmpty());

    // Written in CP932 like the rest (every character of the summary has a code there).
    TestHome home;
    // The CSV subdirectory is created first, so the write has a folder to go into.
    ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("CSV")));
    QString error;
    // The error text is printed only when the write fails.
    ASSERT_TRUE(optimal::writeResultCsv(home.path(), t, &error)) << s(error);
    QFile written(optimal::resultCsvPath(home.path()));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Decoding the file as CP932 must give back the exact string, so every character of the
    // readings survives the encoding.
    EXPECT_EQ(platform::decodeCp932(written.readAll()), all);
}

// ---- Residuals -----------------------------------------------------------------------------

TEST(OptimalResiduals, TheEmployeesFarFromTheModel)
{
    // The outlier fixture has 30 employees, three of them far from the model.
    const OutlierAnalysis f;
    const optimal::ResidualAnalysis r = optimal::residualAnalysis(f.analysis, f.work);
    ASSERT_EQ(r.employees.size(), 30u);
    EXPECT_TRUE(r.standardised);
    // residualSD is taken from the summary as is, not recomputed.
    EXPECT_EQ(r.residualSD, f.work.summary.residualSD);
    // The shared residual routine is the reference: each employee's fitted and standardised values
    // must match it exactly, in row order.
    const auto rows = analysis::regressionResiduals(30, f.work.x, f.work.y, f.work.summary);
    for (size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(r.employees[i].standardised, rows[i].standardised);
        EXPECT_EQ(r.employees[i].fitted, rows[i].fitted);
        EXPECT_EQ(r.employees[i].mark, f.analysis.employees[i].mark);
    }
    // Above the model the largest first, then below.
    EXPECT_EQ(r.above, (std::vector<int>{4, 17}));
    EXPECT_EQ(r.below, (std::vector<int>{23}));
    EXPECT_EQ(optimal::outlierOrder(r), (std::vector<int>{4, 17, 23}));
    EXPECT_NEAR(r.employees[4].standardised, 3.117, 1e-3);
    EXPECT_NEAR(r.employees[23].standardised, -2.951, 1e-3);

    const optimal::EmployeeResidual& low = r.employees[23];
    // Columns of an outlier row: direction, code, E-code, name, actual, optimal, actual minus
    // optimal, and the standardised residual to two decimals.
    const QStringList row = optimal::outlierRow(low);
    // The row must line up with the headings built for the same target name.
    ASSERT_EQ(row.size(), optimal::outlierHeadings(QStringLiteral("項目Ⅰ")).size());
    EXPECT_EQ(row[0], QStringLiteral("モデルより低い"));
    EXPECT_EQ(row[1], QStringLiteral("124"));
    EXPECT_EQ(row[2], QStringLiteral("E124"));
    EXPECT_EQ(row[3], QStringLiteral("社員124"));
    EXPECT_EQ(row[4], QStringLiteral("272,500"));
    EXPECT_EQ(row[5], app::formatNumber(QStringLiteral("#,##0"), double(low.optimal)));
    // The difference is actual minus optimal, so it is negative for an employee below the model.
    EXPECT_EQ(row[6], app::formatNumber(QStringLiteral("#,##0"), double(272500 - low.optimal)));
    EXPECT_EQ(row[7], QStringLiteral("-2.95"));
    EXPECT_EQ(optimal::outlierRow(r.employees[4])[0], QStringLiteral("モデルより高い"));
}

// Two ways to get no outlier list: the analysis and the work area disagree in size, or there are
// no residual degrees of freedom.
TEST(OptimalResiduals, NoListWithoutStandardisedResiduals)
{
    WageFixture f;
    // A work area that does not belong to the analysis gives nothing.
    f.analysis.employees.pop_back();
    EXPECT_TRUE(optimal::residualAnalysis(f.analysis, f.work).employees.empty());
    // As many employees as unknowns: residuals exist (all 0), standardised ones do not.
    WageFixture g;
    // Keeping 4 rows with k = 3 gives 4 unknowns, so the fit goes through every point.
    g.work.x.resize(4);
    g.work.y.resize(4);
    g.work.n = 4;
    g.analysis.employees.resize(4);
    // The summary must be refitted on the 4 rows; the one from 12 rows would not match x and y.
    ASSERT_TRUE(analysis::regressionSummary(4, 3, g.work.x, g.work.y, optimal::kTolerance, g.work.summary));
    const optimal::ResidualAnalysis r = optimal::residualAnalysis(g.analysis, g.work);
    EXPECT_EQ(r.employees.size(), 4u);
    EXPECT_FALSE(r.standardised);
    EXPECT_TRUE(r.above.empty() && r.below.empty());
    // Without standardised residuals the chart has no band, even with an empty mark set.
    EXPECT_EQ(optimal::residualChartModel(r, {}, QStringLiteral("項目Ⅰ")).band, 0);
}

TEST(OptimalResiduals, NiceAxes)
{
    // Each case pins the expected axis: both ends are multiples of the step, from ≤ lo and to ≥
    // hi. Worked: 19.8..41.5 with step 5 gives 15..45. Equal ends such as 25..25 or 0..0 are still
    // widened to a span that is not zero.
    const struct {
        double lo, hi;
        int ticks;
        double from, to, step;
    } cases[] = {
        {19.8, 41.5, 8, 15, 45, 5},      {-0.83, 0.83, 8, -1, 1, 0.5}, {0, 100, 5, 0, 100, 20},
        {-12.5, 12.5, 8, -15, 15, 5},    {25, 25, 8, 20, 30, 5},       {0, 0, 8, -0.2, 0.2, 0.2},
        {123456, 123999, 4, 123400, 124000, 200},
    };
    for (const auto& c : cases) {
        const optimal::ResidualAxis a = optimal::niceAxis(c.lo, c.hi, c.ticks);
        EXPECT_NEAR(a.from, c.from, 1e-9) << c.lo << " … " << c.hi;
        EXPECT_NEAR(a.to, c.to, 1e-9) << c.lo << " … " << c.hi;
        EXPECT_NEAR(a.step, c.step, 1e-12) << c.lo << " … " << c.hi;
    }
    // A NaN bound falls back to the axis 0..1 instead of propagating.
    const optimal::ResidualAxis bad = optimal::niceAxis(std::nan(""), 1, 8);
    EXPECT_EQ(bad.from, 0);
    EXPECT_EQ(bad.to, 1);
}

TEST(OptimalResiduals, TheChartDrawsAndFindsEveryPoint)
{
    // Drawing text needs the application object for fonts.
    ensureApplication();   // fonts
    const OutlierAnalysis f;
    const optimal::ResidualAnalysis r = optimal::residualAnalysis(f.analysis, f.work);
    // Nine mark slots, all the same blue ●, so any blue pixel near a point shows that point's
    // mark.
    analysis::MarkSet marks;
    for (int i = 0; i < 9; ++i) {
        marks[size_t(i)].mark = QStringLiteral("●");
        marks[size_t(i)].markColor = QColor(0, 0, 255);
        marks[size_t(i)].legend = QStringLiteral("グループ") + QString::number(i + 1);
    }
    const optimal::ResidualChartModel m = optimal::residualChartModel(r, marks, QStringLiteral("項目Ⅰ"));
    ASSERT_EQ(m.x.size(), 30u);
    // The band is two residual SDs divided by 10000, the same scaling as 万円.
    EXPECT_DOUBLE_EQ(m.band, 2 * f.work.summary.residualSD / 10000);
    // The fixture's marks split the 30 employees into three groups of ten.
    EXPECT_EQ(m.groupCount[0], 10);
    EXPECT_EQ(m.groupCount[1], 10);
    EXPECT_EQ(m.groupCount[2], 10);
    // Exactly the three outliers are flagged as listed.
    EXPECT_TRUE(m.listed[4] && m.listed[17] && m.listed[23]);
    EXPECT_EQ(std::count(m.listed.begin(), m.listed.end(), true), 3);

    const QSize size(800, 500);
    // The painter fixes its axes, plot rectangle and point positions for this size when it is
    // constructed, before anything is painted.
    const optimal::ResidualChartPainter painter(m, size);
    // The axes hold every point and the band, the residual axis centred on 0.
    EXPECT_LE(painter.yAxis().from, -m.band);
    EXPECT_EQ(painter.yAxis().from, -painter.yAxis().to);
    for (size_t i = 0; i < m.x.size(); ++i) {
        EXPECT_TRUE(m.x[i] >= painter.xAxis().from && m.x[i] <= painter.xAxis().to);
        EXPECT_TRUE(std::fabs(m.y[i]) <= painter.yAxis().to);
        EXPECT_TRUE(painter.plotRect().contains(painter.positions()[i])) << i;
    }
    // A click on a point's mark finds it; far from every point finds none.
    for (size_t i = 0; i < m.x.size(); ++i) {
        // A click 4 pixels up and left of a point must hit something. Points can overlap, so only
        // the hit's x distance is bounded, not its identity.
        const int hit = painter.pointAt(painter.positions()[i] - QPoint(4, 4));
        ASSERT_GE(hit, 0) << i;
        EXPECT_LE(std::abs(painter.positions()[size_t(hit)].x() - painter.positions()[i].x()), 16) << i;
    }
    // The corner lies outside the plot, so no point is found there.
    EXPECT_EQ(painter.pointAt(QPoint(2, 2)), -1);

    QImage image(size, QImage::Format_ARGB32);
    // The black fill means white at (5, 5) can only come from the painter drawing its ground.
    image.fill(Qt::black);
    {
        QPainter p(&image);
        painter.paint(p);
    }
    // White ground, the marks in their colour, the ring of the listed employee in red.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    // Scans the (2r+1)-square around a centre, skipping pixels outside the image, for any pixel
    // that passes the test.
    auto colourNear = [&image](QPoint centre, int radius, auto test) {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const QPoint q = centre + QPoint(dx, dy);
                if (image.rect().contains(q) && test(image.pixelColor(q)))
                    return true;
            }
        return false;
    };
    const QPoint listed = painter.positions()[23];
    // Employee 23 is an outlier, so a reddish pixel must appear within 14 pixels of it.
    EXPECT_TRUE(colourNear(listed, 14, [](QColor c) { return c.red() > 150 && c.green() < 80 && c.blue() < 80; }));
    // Employee 0 is not an outlier and should show its blue mark.
    EXPECT_TRUE(colourNear(painter.positions()[0], 10, [](QColor c) { return c.blue() > 150 && c.red() < 80; }));
}

}  // namespace
