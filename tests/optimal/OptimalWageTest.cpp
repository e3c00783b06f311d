// The optimal wage analysis without its screen: the sample company against an independent
// computation, the FIT columns (all or nothing), the plot rows, the refusals, and the settings.

#include "OptimalFixture.h"
#include "analysis/Regression.h"
#include "master/EmployeeEntry.h"
#include "optimal/OptimalWage.h"
#include "support/CancelAtProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using namespace optimalfixture;
using optimal::RunStatus;

// Sample company 1 of 2020, everyone: 項目Ⅰ on age, service and grade. The reference solves the
// normal equations in exact integer arithmetic from the employee view read here with plain SQL.
TEST(OptimalSample, MatchesAnIndependentComputation)
{
    TestHome home(false);
    // The sample company's year data serves both the SQL reference and the analysis.
    openSampleCompany(home);
    data::DataModule& dm = home.dm();

    // kkyu1 is the 項目Ⅰ amount and mco the mark group; age and service are whole years.
    struct Employee {
        std::int64_t sco, age, service, grade, kkyu1, mco;
    };
    std::vector<Employee> expected;
    {
        // Same year, company and 1..9 ranges as the analysis, ordered by SCO. The analysis's
        // employee list is compared by position below, so it must come in this order too.
        data::Query q(dm.yearDb);
        q.setSql(QStringLiteral("SELECT SCO, SEIHI, NYUHI, TOUKYU, KKYU1, MCO FROM VSYAIN WHERE NENDO = 2020 AND KCO = 1"
                                " AND TCO BETWEEN 1 AND 9 AND MCO BETWEEN 1 AND 9 ORDER BY SCO"));
        ASSERT_TRUE(q.open());
        for (; !q.eof(); q.next())
            expected.push_back({q.intValue(0), yearsTo20200615(q.intValue(1)), yearsTo20200615(q.intValue(2)),
                                q.intValue(3), q.intValue(4), q.intValue(5)});
        q.close();
    }
    // Guards against an empty or tiny selection that would make the comparison meaningless.
    ASSERT_GT(expected.size(), 20u);
    std::vector<std::vector<std::int64_t>> x;
    std::vector<std::int64_t> y;
    for (const Employee& e : expected) {
        x.push_back({1, e.age, e.service, e.grade});
        y.push_back(e.kkyu1);
    }
    // Exact integer normal equations give the reference coefficients, intercept first.
    const std::vector<long double> b = exact::leastSquares(x, y);
    ASSERT_EQ(b.size(), 4u);
    // Reference statistics use long double throughout, so the analysis is checked against more
    // than double precision.
    long double mean = 0;
    for (auto v : y)
        mean += v;
    mean /= y.size();
    long double sst = 0, sse = 0;
    std::vector<long double> fitted;
    for (size_t r = 0; r < x.size(); ++r) {
        const long double f = b[0] + b[1] * x[r][1] + b[2] * x[r][2] + b[3] * x[r][3];
        fitted.push_back(f);
        sst += (y[r] - mean) * (y[r] - mean);
        sse += (y[r] - f) * (y[r] - f);
    }
    const long double n = x.size();
    const double r2 = double(1 - sse / sst);
    // Adjusted R2 with 3 attributes: 1 − (SSE/SST)(n − 1)/(n − 4).
    const double adjusted = double(1 - (sse / sst) * (n - 1) / (n - 3 - 1));
    // fabs keeps sqrt defined should R2 come out negative.
    const double r = std::sqrt(std::fabs(r2));
    // Both R2 and R must pass a level. Worked: R2 0.85 with R 0.92 gives 非常に良い; R2 0.6 with R 0.77
    // gives やや良い.
    const QString judgement = r2 >= 0.8 && r >= 0.9   ? QStringLiteral("分析精度の判定 →　非常に良い")
                              : r2 >= 0.5 && r >= 0.7 ? QStringLiteral("分析精度の判定 →　やや良い")
                                                      : QStringLiteral("分析精度の判定 →　良くない");

    analysis::RegressionWorkArea work;
    // A stale judgement shows that the run replaces it.
    work.statistics.judgement = QStringLiteral("前回の判定");
    optimal::OptimalAnalysis analysis;
    // Target 0 is 項目Ⅰ; attributes 0, 1 and 4 are age, service and grade, matching the names
    // checked below.
    const optimal::RunResult run = optimal::runOptimalAnalysis(dm, options(0, {0, 1, 4}), analysis, work);
    ASSERT_EQ(run.status, RunStatus::Done) << s(run.message);

    ASSERT_EQ(work.coefficients.size(), 4u);
    for (size_t j = 0; j < 4; ++j)
        EXPECT_LE(std::fabs((work.coefficients[j] - b[j]) / b[j]), 1e-12L) << "b" << j;
    EXPECT_NEAR(work.statistics.R2, r2, 1e-12);
    EXPECT_NEAR(work.statistics.R, r, 1e-12);
    EXPECT_NEAR(work.statistics.adjustedR2, adjusted, 1e-12);
    EXPECT_EQ(work.statistics.judgement, judgement);
    EXPECT_EQ(work.names, (analysis::RegressionNames{QStringLiteral("項　目　Ⅰ"), QStringLiteral("年齢"),
                                               QStringLiteral("勤続"), QStringLiteral("資格等級")}));
    EXPECT_EQ(work.n, int(expected.size()));
    EXPECT_EQ(work.k, 3);
    EXPECT_TRUE(analysis.statisticsComplete);
    EXPECT_EQ(analysis.target, 0);
    // The summary is that of the same fit.
    EXPECT_EQ(work.summary.status, analysis::SummaryStatus::Complete);
    ASSERT_EQ(work.summary.coefficients.size(), 4u);
    for (size_t j = 0; j < 4; ++j)
        EXPECT_EQ(work.summary.coefficients[j].estimate, work.coefficients[j]) << "b" << j;
    EXPECT_NEAR(work.summary.R2, r2, 1e-12);
    // The SSE tolerance is relative, since the sum of squares is large in yen.
    EXPECT_NEAR(work.summary.SSE, double(sse), 1e-9 * double(sse));

    // Every analysed employee carries its optimal wage, rounded halves to even.
    std::map<std::int64_t, QStringList> fit;
    for (const QStringList& row : rows(dm.yearDb, QStringLiteral("SELECT SCO, FITNO, FITNAME, FITKIN, FITJITSU FROM MSYAIN2"
                                                               " WHERE KCO = 1 AND NENDO = 2020")))
        fit[row[0].toLongLong()] = row;
    ASSERT_EQ(analysis.employees.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r) {
        // operator[] inserts an empty list for an SCO the table lacks, so the size check fails
        // visibly instead of crashing.
        const QStringList& row = fit[expected[r].sco];
        ASSERT_EQ(row.size(), 5) << expected[r].sco;
        EXPECT_EQ(s(row[1]), "1");
        EXPECT_EQ(s(row[2]), "項目Ⅰ");
        // roundEven rounds halves to even, matching how the run stores its optimal wage.
        EXPECT_EQ(row[3].toLongLong(), roundEven(fitted[r])) << "SCO " << expected[r].sco;
        EXPECT_EQ(row[4].toLongLong(), expected[r].kkyu1);
        EXPECT_EQ(analysis.employees[r].optimal, roundEven(fitted[r]));
        EXPECT_EQ(analysis.employees[r].mark, expected[r].mco);
    }
    home.expectNoUnexpected();
}

// The small company, grades 1..3 (employee 104 of grade 4 is outside), 項目Ⅰ on age.
class OptimalRun : public testing::Test {
protected:
    // Every MSYAIN2 row starts with stale FIT values, so each test can tell written, cleared and
    // kept columns apart.
    void SetUp() override
    {
        plotfixture::makeCompany(home);
        // An earlier analysis left its results everywhere.
        ASSERT_TRUE(dm().yearDb.executeRaw(
            QStringLiteral("UPDATE MSYAIN2 SET FITNO = 3, FITNAME = '基本給', FITKIN = 999, FITJITSU = 5")));
        // Target 項目Ⅰ on age only, for grades 1 to 3, which leaves employee 104 (grade 4) out.
        o = options(0, {0});
        o.common.grades = {true, true, true, false, false, false, false, false, false};
        // These stand for an earlier analysis; the cancel and failure tests expect them to
        // survive.
        work.coefficients = {1, 2};
        work.statistics.judgement = QStringLiteral("前回の判定");
    }
    data::DataModule& dm() { return home.dm(); }

    // Employees 101, 102, 103, 105: ages 30, 40, 25, 35 against 253,000, 320,000, 210,000, 280,000.
    static std::vector<long double> exactCoefficients()
    {
        // Worked: mean age is 32.5 and mean pay 265,750. Sxy = 892,500 and Sxx = 125 give a slope
        // of 7,140 and an intercept of 33,700, so employee 101 at 30 gets 247,900.
        return exact::leastSquares({{1, 30}, {1, 40}, {1, 25}, {1, 35}}, {253000, 320000, 210000, 280000});
    }

    TestHome home;
    optimal::OptimalOptions o;
    analysis::RegressionWorkArea work;
    optimal::OptimalAnalysis analysis;
};

TEST_F(OptimalRun, WritesTheSelectionAndClearsTheRest)
{
    const optimal::RunResult run = optimal::runOptimalAnalysis(dm(), o, analysis, work);
    ASSERT_EQ(run.status, RunStatus::Done) << s(run.message);
    const std::vector<long double> b = exactCoefficients();
    const std::map<int, int> age = {{101, 30}, {102, 40}, {103, 25}, {105, 35}};
    const std::map<int, qint64> pay = {{101, 253000}, {102, 320000}, {103, 210000}, {105, 280000}};
    const auto fit = rows(dm().yearDb, QStringLiteral("SELECT SCO, FITNO, FITNAME, FITKIN, FITJITSU FROM MSYAIN2 ORDER BY SCO"));
    // All five rows, including the employee outside the selection.
    ASSERT_EQ(fit.size(), 5u);
    for (const QStringList& row : fit) {
        const int sco = row[0].toInt();
        SCOPED_TRACE(sco);
        // FITNO and FITKIN are cleared to 0, while FITNAME and FITJITSU keep the SetUp values.
        if (sco == 104) {
            // Outside the selection: no optimal wage; name and actual amount keep their old values.
            EXPECT_EQ(row, (QStringList{QStringLiteral("104"), QStringLiteral("0"), QStringLiteral("基本給"),
                                        QStringLiteral("0"), QStringLiteral("5")}));
            continue;
        }
        EXPECT_EQ(s(row[1]), "1");
        EXPECT_EQ(s(row[2]), "項目Ⅰ");
        EXPECT_EQ(row[3].toLongLong(), roundEven(b[0] + b[1] * age.at(sco)));
        EXPECT_EQ(row[4].toLongLong(), pay.at(sco));
    }
    EXPECT_FALSE(analysis.linked);
    EXPECT_EQ(analysis.employees.size(), 4u);
    EXPECT_TRUE(work.statistics.judgement.startsWith(QStringLiteral("分析精度の判定")));

    // The plot rows: optimal against actual in 万円, the residual in yen, marks and labels.
    o.common.markLabel = 0;
    // No analysis object is passed, so the plot rows come from what the run wrote to the database.
    const analysis::PlotRowsResult plot = optimal::buildOptimalPlotRows(dm(), o);
    EXPECT_TRUE(plot.ok);
    EXPECT_EQ(plot.employees, 4);
    data::RowSet<data::PlotRow> chart;
    ASSERT_TRUE(data::SelectRows(dm().yearDb, dm().yearQuery, false, QStringLiteral("SELECT * FROM DCHART"),
                              QStringLiteral(" order by NO"), chart));
    ASSERT_EQ(chart.items.size(), 4u);
    const int scos[] = {101, 102, 103, 105};
    const int marks[] = {1, 2, 1, 2};
    for (int i = 0; i < 4; ++i) {
        const data::PlotRow& r = chart.items[size_t(i)];
        const qint64 optimal = roundEven(b[0] + b[1] * age.at(scos[i]));
        EXPECT_EQ(r.SCO.toInt(), scos[i]);
        EXPECT_EQ(r.MARKL, r.SCO);
        EXPECT_EQ(r.MKCO, marks[i]);
        EXPECT_EQ(r.NO, i + 1);
        // Worked for 101: X = 247,900 / 10,000 = 24.79 and Y = 25.3, while F5 holds 253,000 −
        // 247,900 = 5,100 yen.
        EXPECT_DOUBLE_EQ(r.X, double(optimal) / 10000);
        EXPECT_DOUBLE_EQ(r.Y, double(pay.at(scos[i])) / 10000);
        EXPECT_EQ(r.F5, pay.at(scos[i]) - optimal);
    }
    home.expectNoUnexpected();
}

// The register read employee 101 before the analysis ran and saves it afterwards: the save writes
// what the screen edits (in both employee tables) and leaves the analysis's results as written.
TEST_F(OptimalRun, ARegisterSaveAfterTheAnalysisKeepsItsResults)
{
    const QString where = QStringLiteral(" WHERE NENDO = 2020 AND KCO = 1 AND SCO = 101");
    data::EmployeeRow held;
    // A snapshot taken before the run still holds SetUp's FITKIN of 999.
    ASSERT_TRUE(data::SelectRow(dm().yearDb, dm().yearQuery, false, QStringLiteral("SELECT * FROM VSYAIN"), where, held));
    ASSERT_TRUE(held.ok);
    ASSERT_EQ(held.FITKIN, 999);

    ASSERT_EQ(optimal::runOptimalAnalysis(dm(), o, analysis, work).status, RunStatus::Done);
    const QString fitSql = QStringLiteral("SELECT FITNO, FITNAME, FITKIN, FITJITSU FROM MSYAIN2") + where;
    const std::vector<QStringList> analysed = rows(dm().yearDb, fitSql);
    ASSERT_EQ(analysed.size(), 1u);
    ASSERT_EQ(s(analysed[0][0]), "1");

    // Only the name and 項目Ⅰ are edited on the stale row before saving.
    held.SNA = QStringLiteral("改姓後");
    held.KKYU1 = 260000;
    ASSERT_TRUE(master::changeEmployee(dm(), held)) << s(held.message);
    // The FIT columns equal what the run wrote, not the held 999.
    EXPECT_EQ(rows(dm().yearDb, fitSql), analysed);
    EXPECT_EQ(rows(dm().yearDb, QStringLiteral("SELECT SNA, UPDCNT FROM MSYAIN1") + where),
              (std::vector<QStringList>{{QStringLiteral("改姓後"), QStringLiteral("1")}}));
    EXPECT_EQ(rows(dm().yearDb, QStringLiteral("SELECT KKYU1 FROM MSYAIN2") + where),
              (std::vector<QStringList>{{QStringLiteral("260000")}}));
    home.expectNoUnexpected();
}

// 中止 while the employees are read (total unknown) or while the FIT columns are written (total 4):
// every FIT column, the earlier analysis and its work area stay as they were; nothing is shown.
TEST_F(OptimalRun, ACancelInEitherPhaseChangesNothing)
{
    // Snapshot of both employee tables, compared after each cancelled run.
    const auto before = employeeTables(dm());
    analysis.target = 4;
    // A pretend earlier result: actual 10 and optimal 11 for one employee.
    analysis.employees = {{QStringLiteral("1"), {}, {}, {}, 10, 11}};
    const struct {
        const char* phase;
        qint64 at, total;
    } cases[] = {{"read, first", 0, 0}, {"read, third", 2, 0}, {"write, first", 0, 4}, {"write, last", 3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        CancelAtProgress progress(c.at, c.total);
        const optimal::RunResult run = optimal::runOptimalAnalysis(dm(), o, analysis, work, progress);
        EXPECT_EQ(run.status, RunStatus::Cancelled);
        // The recorded last total and step show that the cancel came in the intended phase and at
        // the intended step.
        EXPECT_EQ(progress.lastTotal, c.total);
        EXPECT_EQ(progress.lastDone, c.at);
        EXPECT_EQ(employeeTables(dm()), before);
        EXPECT_EQ(analysis.target, 4);
        ASSERT_EQ(analysis.employees.size(), 1u);
        EXPECT_EQ(work.coefficients, (analysis::RegressionValues{1, 2}));
        // No transaction is left open after a cancel.
        EXPECT_EQ(dm().yearDb.transactionDepth(), 0);
    }
    home.expectNoUnexpected();
    // -1 never cancels, so the same run completes and counts every step.
    CancelAtProgress never(-1);
    EXPECT_EQ(optimal::runOptimalAnalysis(dm(), o, analysis, work, never).status, RunStatus::Done);
    EXPECT_EQ(never.steps, 8);   // four read, four written
    EXPECT_NE(employeeTables(dm()), before);
}

// One employee's update fails half-way through the write: every FIT column, the earlier analysis
// in memory and its work area stay as they were; the one error is the data layer's.
TEST_F(OptimalRun, AFailingWriteChangesNothing)
{
    // The update fails only when 103 gets a non-zero FITNO, that is when its result is written, so
    // the failure comes part-way through the write.
    ASSERT_TRUE(createFailingTrigger(dm().yearDb, QStringLiteral("fail_fit"), QStringLiteral("BEFORE UPDATE"), QStringLiteral("MSYAIN2"),
                                     QStringLiteral("NEW.SCO = 103 AND NEW.FITNO <> 0"), QStringLiteral("FIT locked")));
    const auto before = employeeTables(dm());
    analysis.target = 4;
    analysis.employees = {{QStringLiteral("1"), {}, {}, {}, 10, 11}};
    const optimal::RunResult run = optimal::runOptimalAnalysis(dm(), o, analysis, work);
    EXPECT_EQ(run.status, RunStatus::DatabaseError);
    EXPECT_EQ(employeeTables(dm()), before);
    EXPECT_EQ(analysis.target, 4);
    ASSERT_EQ(analysis.employees.size(), 1u);
    EXPECT_EQ(analysis.employees[0].optimal, 11);
    EXPECT_EQ(work.coefficients, (analysis::RegressionValues{1, 2}));
    // The judgement is emptied even though the rest of the earlier state survives.
    EXPECT_TRUE(work.statistics.judgement.isEmpty());
    // Exactly one dialog, carrying the trigger's message.
    ASSERT_EQ(home.dialogs.texts().size(), 1);
    EXPECT_TRUE(home.dialogs.texts()[0].contains(QStringLiteral("FIT locked")));
    EXPECT_EQ(dm().yearDb.transactionDepth(), 0);
}

// Input the analysis refuses: a clear message, nothing written but the settings, and no judgement
// of an earlier run left behind.
TEST(OptimalRefusals, BadInputChangesNothing)
{
    struct Case {
        const char* name;
        // An empty string means no setup statement.
        const char* setup;    // SQL run first, or empty
        int target;
        std::vector<int> attributes;
        std::vector<bool> grades;
        const char* message;
    };
    // Grades 1..3 select employees 101, 102, 103 and 105.
    const std::vector<bool> grades123 = {true, true, true, false, false, false, false, false, false};
    const std::vector<bool> none(9, false);
    const std::vector<bool> grade1 = {true, false, false, false, false, false, false, false, false};
    const Case cases[] = {
        {"no employee", "", 0, {0}, none, "対象データデータがありません。"},
        {"no attribute", "", 0, {}, grades123, "説明変数を指定して下さい。"},
        {"target zero for everyone", "UPDATE MSYAIN2 SET KKYU2 = 0 WHERE SCO <> 104", 1, {0}, grades123,
         "対象データの目的変数（項目Ⅱ）がすべてゼロのため分析できません。"},
        {"constant attribute", "", 0, {0, 2}, grades123, "解析に失敗しました。\r\n経験は対象データの全員が同じ値です"},
        {"constant zero attribute, zero targets", "UPDATE MSYAIN2 SET KKYU1 = 0 WHERE SCO = 102", 0, {0, 4},
         grades123,
         "解析に失敗しました。\r\n1個の目的変数がゼロのデータが存在します\r\n4個の説明変数がゼロのデータが存在します"
         "\r\n資格等級は対象データの全員が同じ値です"},
        {"fewer employees than unknowns", "", 0, {0}, grade1,
         "解析に失敗しました。\r\n対象データ（1件）が説明変数の数＋１（2）より少ないため解けません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own home, so one case's setup cannot affect another.
        TestHome caseHome;
        plotfixture::makeCompany(caseHome);
        data::DataModule& d = caseHome.dm();
        // Tests for a non-empty setup string.
        if (*c.setup) {
            ASSERT_TRUE(d.yearDb.executeRaw(QString::fromUtf8(c.setup)));
        }
        optimal::OptimalOptions bad = options(c.target, c.attributes);
        bad.common.grades = c.grades;
        const auto before = employeeTables(d);
        analysis::RegressionWorkArea caseWork;
        caseWork.statistics.judgement = QStringLiteral("前回の判定");
        optimal::OptimalAnalysis caseAnalysis;
        const optimal::RunResult run = optimal::runOptimalAnalysis(d, bad, caseAnalysis, caseWork);
        EXPECT_EQ(run.status, RunStatus::Refused);
        EXPECT_EQ(s(run.message), c.message);
        EXPECT_EQ(employeeTables(d), before);
        // The stale judgement is cleared even though the run is refused.
        EXPECT_TRUE(caseWork.statistics.judgement.isEmpty());
        EXPECT_TRUE(caseAnalysis.employees.empty());
        // The settings were saved all the same.
        EXPECT_EQ(scalar(d.yearDb, QStringLiteral("SELECT count(*) FROM MCHART WHERE CHCO = 1070 AND KNO = 1 AND FY = ")
                                     + QString::number(c.target)),
                  1);
        caseHome.expectNoUnexpected();
        // A refusal shows no dialog; its text travels only in run.message.
        EXPECT_TRUE(caseHome.dialogs.texts().isEmpty());
    }
}

// Three employees and two attributes: the fit goes through every point, the statistics are
// incomplete (no degree of freedom left) and the run leaves no judgement.
TEST_F(OptimalRun, IncompleteStatisticsLeaveNoJudgement)
{
    // Grades 1 and 2 select 101, 103 and 105.
    o.common.grades = {true, true, false, false, false, false, false, false, false};   // 101, 103, 105
    // Scores become 3, 6 and 9 (707, 721 and 735 modulo 11), which are not in line with the ages
    // 30, 25 and 35.
    ASSERT_TRUE(dm().yearDb.executeRaw(QStringLiteral("UPDATE MSYAIN2 SET TENSU = SCO * 7 % 11")));
    // Attributes 0 and 7, age and TENSU: three unknowns for three employees.
    o.attributes = std::vector<bool>(9, false);
    o.attributes[0] = o.attributes[7] = true;
    const optimal::RunResult run = optimal::runOptimalAnalysis(dm(), o, analysis, work);
    ASSERT_EQ(run.status, RunStatus::Done) << s(run.message);
    EXPECT_EQ(analysis.employees.size(), 3u);
    EXPECT_FALSE(analysis.statisticsComplete);
    EXPECT_NEAR(work.statistics.R2, 1, 1e-9);
    // With no residual degree of freedom, the adjusted R2 is reported as 0.
    EXPECT_EQ(work.statistics.adjustedR2, 0);
    EXPECT_TRUE(work.statistics.judgement.isEmpty());
    // An exact fit sets each optimal wage to the actual amount.
    for (const optimal::AnalysedEmployee& e : analysis.employees)
        EXPECT_EQ(e.optimal, e.actual) << s(e.SCO);
}

TEST(OptimalValues, TargetsAttributesAndLinks)
{
    data::EmployeeRow e;
    e.KKYU1 = 253000;
    e.KKYU2 = 20000;
    e.BaseTotal = 273000;
    e.ScheduledPay = 283000;
    e.SYOUYO = 500000;
    e.SYOUYO2 = 600000;
    e.AnnualIncome = 283000 * 12 + 1100000;
    // Target 4 expects 1,100,000, which equals SYOUYO plus SYOUYO2 here; target 5 is AnnualIncome.
    const qint64 amounts[] = {253000, 20000, 273000, 283000, 1100000, 283000 * 12 + 1100000};
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(optimal::targetAmount(e, t), amounts[t]) << t;

    struct Link {
        qint64 jiseki, mlink;
        bool item1, item2;
    };
    // A value of 1 in JISEKI or MLINK links 項目Ⅰ and 2 links 項目Ⅱ, while 3 links neither. Targets
    // 2..5 never count as linked.
    for (const Link& l : {Link{0, 0, false, false}, Link{1, 0, true, false}, Link{2, 0, false, true},
                          Link{0, 1, true, false}, Link{0, 2, false, true}, Link{3, 3, false, false}}) {
        e.JISEKI = l.jiseki;
        e.MLINK = l.mlink;
        EXPECT_EQ(optimal::countsAsLinked(e, 0), l.item1) << l.jiseki << "/" << l.mlink;
        EXPECT_EQ(optimal::countsAsLinked(e, 1), l.item2) << l.jiseki << "/" << l.mlink;
        for (int t = 2; t < 6; ++t)
            EXPECT_FALSE(optimal::countsAsLinked(e, t));
    }
}

TEST(OptimalValues, AttributesOfAnEmployee)
{
    TestHome home;
    plotfixture::makeCompany(home);   // ages count to 2020-06-15
    data::EmployeeRow e;
    e.NENREI = 30;
    e.KINZOKU = 5;
    e.NENSU = 8;
    e.THI = 20170701;   // two full years in grade on 2020-06-15
    e.TOUKYU = 3;
    e.GOUHOU = 12;
    e.TRITSU = 97.5;
    e.TENSU = 310;
    e.HCO = 4;
    // Attribute order: NENREI, KINZOKU, NENSU, years in grade from THI, TOUKYU, GOUHOU, TRITSU,
    // TENSU, HCO.
    const double expected[] = {30, 5, 8, 2, 3, 12, 97.5, 310, 4};
    for (int a = 0; a < 9; ++a)
        EXPECT_DOUBLE_EQ(optimal::attributeValue(e, a), expected[a]) << a;
    // Without a grade date, years in grade is 0.
    e.THI = 0;
    EXPECT_EQ(optimal::attributeValue(e, 3), 0);
    EXPECT_EQ(optimal::nameOf(optimal::attributeCaptions()[6]), QStringLiteral("職務達成率"));
}

TEST(OptimalSettings, SavedAndLoadedThroughTheChartRow)
{
    TestHome home;
    plotfixture::makeCompany(home);
    data::DataModule& dm = home.dm();
    struct Case {
        int target;
        const char* yname;
        int pitch;
    };
    // The pitch grows with the target's scale: 5, 10 and 50.
    for (const Case& c : {Case{0, "項　目　Ⅰ", 5}, Case{4, "年間賞与", 10}, Case{5, "年　収", 50}}) {
        // Attributes 1, 6 and 8 are set, so FX holds one digit per attribute: 010000101.
        optimal::OptimalOptions o = options(c.target, {1, 6, 8});
        o.common.title = QStringLiteral("最適賃金の分析");
        o.common.explanation = QStringLiteral("解説\n二行目");
        o.common.markLabel = 3;
        o.common.workForm = 2;
        o.common.sex = 1;
        o.common.plotMarks = {true, false, true, false, false, false, false, false, true};
        o.common.grades = {false, true, true, false, false, false, false, false, false};
        o.graph = true;
        o.upper = 12.5;
        o.lower = -10;
        ASSERT_TRUE(optimal::saveOptimalSettings(dm, o));
        data::ChartSettingsRow row;
        ASSERT_TRUE(analysis::loadChartSettings(dm, 1070, row));
        EXPECT_EQ(s(row.FX), "010000101");
        EXPECT_EQ(s(row.FY), std::to_string(c.target));
        EXPECT_EQ(s(row.YNAME), c.yname);
        EXPECT_EQ(s(row.XNAME), "最適賃金");
        EXPECT_EQ(s(row.XUNIT), "万円");
        EXPECT_EQ(s(row.YUNIT), "万円");
        EXPECT_EQ(row.XPITCH, c.pitch);
        EXPECT_EQ(row.YPITCH, c.pitch);
        EXPECT_EQ(row.CGRAPH, 1);
        const optimal::OptimalOptions back = optimal::optimalOptionsFrom(row);
        EXPECT_EQ(back.target, c.target);
        EXPECT_EQ(back.attributes, o.attributes);
        EXPECT_EQ(back.common.title, o.common.title);
        EXPECT_EQ(back.common.explanation, o.common.explanation);
        EXPECT_EQ(back.common.markLabel, 3);
        EXPECT_EQ(back.common.workForm, 2);
        EXPECT_EQ(back.common.sex, 1);
        EXPECT_EQ(back.common.plotMarks, o.common.plotMarks);
        EXPECT_EQ(back.common.grades, o.common.grades);
        EXPECT_TRUE(back.graph);
        EXPECT_EQ(back.upper, 12.5);
        EXPECT_EQ(back.lower, -10);
    }
    // Three saves leave one row, so each save replaces the last.
    EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT count(*) FROM MCHART WHERE CHCO = 1070")), 1);

    // A row the screen never wrote: a target outside 0..5 reads as item I.
    data::ChartSettingsRow odd;
    // An FY outside 0..5, or one that is not a number, falls back to target 0.
    odd.FY = QStringLiteral("9");
    EXPECT_EQ(optimal::optimalOptionsFrom(odd).target, 0);
    odd.FY = QStringLiteral("x");
    EXPECT_EQ(optimal::optimalOptionsFrom(odd).target, 0);

    const optimal::OptimalOptions o = options(0, {0});
    // The exact text, spacing included, is pinned with company 1 and year 2020.
    EXPECT_EQ(s(optimal::optimalWhere(o, QStringLiteral("1"), QStringLiteral("2020"))),
              " WHERE NENDO = 2020   AND KCO   = 1 and TCO  IN(1,2,3,4,5,6,7,8,9) AND MCO  IN(1,2,3,4,5,6,7,8,9)"
              " ORDER BY SCO");
}

} // namespace
