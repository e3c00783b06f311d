// The wage plot without its screen: the employee selection, the point values, the plot rows written
// in one transaction, the chart settings and the plot window's loading of them.

#include "PlotFixture.h"
#include "analysis/PlotData.h"
#include "analysis/WagePlot.h"
#include "support/CancelAtProgress.h"

#include <gtest/gtest.h>

namespace {

using analysis::WagePlotOptions;

// Converts to std::string so that gtest prints a failing value as text.
std::string s(const QString& q) { return q.toStdString(); }

// Returns the first column of the first row. It returns −1 when the query does not open or gives
// no row, which keeps a failure apart from a COUNT(*) of 0.
qint64 scalar(data::Connection& c, const QString& sql)
{
    data::Query q(c);
    q.setSql(sql);
    if (!q.open() || q.eof())
        return -1;
    const qint64 v = q.intValue(0);
    q.close();
    return v;
}

TEST(WagePlotWhere, BuildsTheSelectionFromTheOptions)
{
    struct Case {
        const char* name;
        WagePlotOptions o;
        const char* where;
    };
    WagePlotOptions all = plotfixture::everyone();
    WagePlotOptions some = all;
    some.workForm = 1;
    some.sex = 0;
    some.grades = {true, false, true, false, false, false, false, false, false};
    some.plotMarks = {false, true, false, false, false, false, false, false, true};
    WagePlotOptions table = some;
    table.wageTable = 3;
    table.sex = 1;
    WagePlotOptions nothing = all;
    nothing.grades.assign(9, false);
    // Traced from the cases: grade flags at indexes 0 and 2 become TCO IN(1,3), and mark flags at
    // 1 and 8 become MCO IN(2,9). Work form index 1 becomes SM1 = 2, and sex index 0 adds SEIBETSU
    // = 0. A wage table of 3 adds SKCO = 3 and moves the grade list to TOUKYU. With no grade set,
    // the list becomes IN(99999).
    const Case cases[] = {
        {"everyone", all,
         " WHERE NENDO = 2020     AND KCO = 1 and TCO  IN(1,2,3,4,5,6,7,8,9) AND MCO  IN(1,2,3,4,5,6,7,8,9)"
         " ORDER BY SCO"},
        {"work form, grades, marks, men", some,
         " WHERE NENDO = 2020     AND KCO = 1 AND SM1 = 2 and TCO  IN(1,3) AND MCO  IN(2,9) AND SEIBETSU = 0"
         " ORDER BY SCO"},
        {"wage table grades, women", table,
         " WHERE NENDO = 2020     AND KCO = 1 AND SM1 = 2 AND SKCO = 3 and TOUKYU  IN(1,3) AND MCO  IN(2,9)"
         " AND SEIBETSU = 1 ORDER BY SCO"},
        {"no grade matches nobody", nothing,
         " WHERE NENDO = 2020     AND KCO = 1 and TCO  IN(99999) AND MCO  IN(1,2,3,4,5,6,7,8,9) ORDER BY SCO"},
    };
    // The spacing is compared too, so the whole string must match character for character.
    for (const Case& c : cases)
        EXPECT_EQ(s(analysis::wagePlotWhere(c.o, QStringLiteral("1"), QStringLiteral("2020"))), c.where) << c.name;
}

TEST(WagePlotOptions, StoredIndexesOutsideTheirRanges)
{
    struct Case {
        const char* fx;
        const char* fy;
        qint64 markr, mibun, sex;
        int x, y, mark, workForm, sexIndex;
    };
    // Unreadable FX or FY text, and numbers outside items 0 to 5, give 0, while "2.0" reads as 2.
    // MARKR outside its range gives 0, MIBUN outside it gives 4, and SEX outside it gives 2.
    // In-range values such as MIBUN 2 and SEX 0 pass through unchanged.
    const Case cases[] = {
        {"3", "5", 1, 2, 0, 3, 5, 1, 2, 0},
        {"", "abc", 2, 4, 1, 0, 0, 2, 4, 1},
        {"6", "-1", 4, 7, 3, 0, 0, 0, 4, 2},   // MIBUN 7 selects すべて
        {"2.0", "1", -1, -2, -1, 2, 1, 0, 4, 2},
    };
    for (const Case& c : cases) {
        data::ChartSettingsRow r;
        r.FX = QString::fromUtf8(c.fx);
        r.FY = QString::fromUtf8(c.fy);
        r.MARKR = c.markr;
        r.MIBUN = c.mibun;
        r.SEX = c.sex;
        // FCHK "101" sets marks 1 and 3, and flags beyond the text's length come out false up to
        // nine.
        r.FCHK = QStringLiteral("101");
        const WagePlotOptions o = analysis::wagePlotOptionsFrom(r);
        SCOPED_TRACE(c.fx);
        EXPECT_EQ(o.xItem, c.x);
        EXPECT_EQ(o.yItem, c.y);
        EXPECT_EQ(o.markLabel, c.mark);
        EXPECT_EQ(o.workForm, c.workForm);
        EXPECT_EQ(o.sex, c.sexIndex);
        EXPECT_EQ(o.plotMarks, (std::vector<bool>{true, false, true, false, false, false, false, false, false}));
    }
}

TEST(WagePlotValues, EachItemOfOneEmployee)
{
    data::EmployeeRow e;
    e.SCO = QStringLiteral("101");
    e.NENREI = 30;
    e.KINZOKU = 5;
    e.NENSU = 10;
    e.GOUHOU = 12;
    e.TRITSU = 97.5;
    e.TENSU = 310;
    e.KKYU1 = 253000;
    e.KKYU2 = 20000;
    e.BaseTotal = 273000;
    e.ScheduledPay = 283000;
    e.SYOUYO = 500000;
    e.SYOUYO2 = 600000;
    e.AnnualIncome = 283000 * 12 + 1100000;
    e.HKIGOU = QStringLiteral("A");    // this year's evaluation symbol
    e.HYOUKA = QStringLiteral("上級");   // the role evaluation, which no screen of the program assigns
    e.ZONEX = 3;
    // X items 0 to 5 take NENREI, KINZOKU, NENSU, GOUHOU, TRITSU and TENSU, in that order and
    // unchanged.
    const double xs[] = {30, 5, 10, 12, 97.5, 310};
    // Y items are yen divided by 10,000: KKYU1 253,000 → 25.3, KKYU2 → 2, BaseTotal → 27.3 and
    // ScheduledPay → 28.3. The two bonuses, 500,000 + 600,000, give 110, and AnnualIncome
    // 4,496,000 gives 449.6.
    const double ys[] = {25.3, 2, 27.3, 28.3, 110, 449.6};
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(analysis::wagePlotX(e, i), xs[i]) << "x item " << i;
        EXPECT_DOUBLE_EQ(analysis::wagePlotY(e, i), ys[i]) << "y item " << i;
    }
    // Label 0 is SCO, 1 is HKIGOU and 2 is ZONEX. Label 3 comes out empty although HYOUKA is set.
    const char* labels[] = {"101", "A", "3", ""};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s(analysis::wagePlotMarkLabel(e, i)), labels[i]) << "mark label " << i;
}

class WagePlotRows : public testing::Test {
protected:
    void SetUp() override { plotfixture::makeCompany(home); }
    TestHome home;
};

TEST_F(WagePlotRows, OneRowPerSelectedEmployee)
{
    WagePlotOptions o = plotfixture::everyone();
    o.workForm = 0;   // work form 1: employee 103 is left out
    const analysis::PlotRowsResult r = analysis::buildWagePlotRows(home.dm(), o);
    ASSERT_TRUE(r.ok);
    // Four of the five employees pass the work form filter, and employees equals the number of
    // rows written.
    EXPECT_EQ(r.employees, 4);

    data::RowSet<data::PlotRow> rows;
    ASSERT_TRUE(data::SelectRows(home.dm().yearDb, home.dm().yearQuery, false, QStringLiteral("SELECT * FROM DCHART"),
                              QStringLiteral(" order by NO"), rows));
    ASSERT_EQ(rows.items.size(), 4u);
    const struct {
        const char* sco;
        double x, y;
        qint64 mkco;
    } expected[] = {{"101", 30, 25.3, 1}, {"102", 40, 32, 2}, {"104", 50, 40, 3}, {"105", 35, 28, 2}};
    for (size_t i = 0; i < 4; ++i) {
        const data::PlotRow& d = rows.items[i];
        SCOPED_TRACE(expected[i].sco);
        EXPECT_EQ(s(d.SCO), expected[i].sco);
        EXPECT_EQ(d.SNA, QStringLiteral("社員") + d.SCO);
        EXPECT_EQ(d.MARKL, d.SCO);
        EXPECT_DOUBLE_EQ(d.X, expected[i].x);
        EXPECT_DOUBLE_EQ(d.Y, expected[i].y);
        EXPECT_EQ(d.MKCO, expected[i].mkco);
        EXPECT_EQ(d.NO, qint64(i) + 1);
        EXPECT_EQ(d.F5, 0);
    }
    home.expectNoUnexpected();
}

// The wage plot reads only some columns of the employee view: every item and label it offers must
// come out as it does from the whole record. Every pay item and label source is given a value of
// its own, so that a column left out of the read shows.
TEST_F(WagePlotRows, EveryItemIsAsTheWholeRecordGivesIt)
{
    data::DataModule& dm = home.dm();
    // Every employee gets its own value in each pay item and label source, derived from SCO. A
    // column read from the wrong employee, or not read at all, then gives a mismatch.
    ASSERT_TRUE(dm.yearDb.executeRaw(QStringLiteral(
        "UPDATE MSYAIN2 SET KKYU3 = 3000 + SCO, TEATE2 = 200 + SCO, TEATE3 = 300, TEATE4 = 400, TEATE5 = 500, "
        "HCO = 2, ZONEX = SCO % 4, TENSU = SCO * 3, GOUHOU = SCO - 90")));
    ASSERT_TRUE(dm.yearDb.executeRaw(QStringLiteral(
        "UPDATE MSYAIN1 SET NENSU = SCO - 100, TRITSU = SCO / 2.0, SYOUYO = SCO * 1000, NYUHI = 20000401 + SCO")));
    // The evaluation row gives the first employee the symbol A, which is checked before any plot
    // is built.
    ASSERT_TRUE(dm.yearDb.executeRaw(QStringLiteral("INSERT INTO MHYOUKA VALUES(1, 2020, 0, 2, 'A', 5)")));
    const WagePlotOptions all = plotfixture::everyone();
    data::RowSet<data::EmployeeRow> whole;
    // The reference rows come from the whole view under the same WHERE and ORDER BY SCO, so index
    // i lines up with row NO i + 1.
    ASSERT_TRUE(data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM VSYAIN"),
                              analysis::wagePlotWhere(all, QStringLiteral("1"), QStringLiteral("2020")), whole));
    ASSERT_EQ(whole.items.size(), 5u);
    ASSERT_EQ(whole.items[0].HKIGOU, QStringLiteral("A"));
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) {
            WagePlotOptions o = all;
            o.xItem = x;
            o.yItem = y;
            // Cycling (x + y) % 3 covers labels 0 to 2 across the 36 item pairs.
            o.markLabel = (x + y) % 3;
            SCOPED_TRACE(testing::Message() << "x " << x << " y " << y << " label " << o.markLabel);
            // Each build replaces DCHART, so the rows read next belong only to this pair of items.
            ASSERT_EQ(analysis::buildWagePlotRows(dm, o).employees, 5);
            data::RowSet<data::PlotRow> rows;
            ASSERT_TRUE(data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM DCHART"),
                                      QStringLiteral(" order by NO"), rows));
            ASSERT_EQ(rows.items.size(), 5u);
            for (size_t i = 0; i < 5; ++i) {
                const data::EmployeeRow& e = whole.items[i];
                EXPECT_EQ(rows.items[i].SCO, e.SCO);
                EXPECT_EQ(rows.items[i].SNA, e.SNA);
                EXPECT_EQ(rows.items[i].MKCO, e.MCO);
                EXPECT_DOUBLE_EQ(rows.items[i].X, analysis::wagePlotX(e, x)) << e.SCO.toStdString();
                EXPECT_DOUBLE_EQ(rows.items[i].Y, analysis::wagePlotY(e, y)) << e.SCO.toStdString();
                EXPECT_EQ(rows.items[i].MARKL, analysis::wagePlotMarkLabel(e, o.markLabel)) << e.SCO.toStdString();
            }
        }
    home.expectNoUnexpected();
}

TEST_F(WagePlotRows, NobodyMatchingLeavesThePreviousRows)
{
    // Fills DCHART with five rows first, so what the empty selection leaves behind can be counted.
    ASSERT_EQ(analysis::buildWagePlotRows(home.dm(), plotfixture::everyone()).employees, 5);
    WagePlotOptions women = plotfixture::everyone();
    women.sex = 1;
    women.plotMarks = {false, false, true, false, false, false, false, false, false};   // only mark 3: a man
    const analysis::PlotRowsResult r = analysis::buildWagePlotRows(home.dm(), women);
    // An empty selection is not an error: ok with no employees, and the five earlier rows are not
    // cleared.
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.employees, 0);
    EXPECT_EQ(scalar(home.dm().yearDb, QStringLiteral("SELECT COUNT(*) FROM DCHART")), 5);
}

TEST_F(WagePlotRows, AFailingRowWritesNone)
{
    data::DataModule& dm = home.dm();
    ASSERT_EQ(analysis::buildWagePlotRows(dm, plotfixture::everyone()).employees, 5);
    // The trigger aborts only the third insert, after two rows of the new build are written.
    ASSERT_TRUE(dm.yearDb.executeRaw(QStringLiteral(
        "CREATE TRIGGER boom BEFORE INSERT ON DCHART WHEN NEW.NO = 3 BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    WagePlotOptions o = plotfixture::everyone();
    // The first build's rows hold Y 25.3 for employee 101, and with Y item 2 a new row would not.
    // That count therefore tells old rows from new.
    o.yItem = 2;
    const analysis::PlotRowsResult r = analysis::buildWagePlotRows(dm, o);
    EXPECT_FALSE(r.ok);
    // The database error is reported once, carrying the trigger's text.
    ASSERT_EQ(home.dialogs.log.size(), 1u);
    EXPECT_TRUE(home.dialogs.log[0].text.contains(QStringLiteral("disk full")));
    // The old rows, item I, are all still there.
    EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT COUNT(*) FROM DCHART")), 5);
    EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT COUNT(*) FROM DCHART WHERE Y = 25.3")), 1);
    // Depth 0 shows the failed build left no transaction open.
    EXPECT_EQ(dm.yearDb.transactionDepth(), 0);
}

// 中止 at the first, a middle and the last employee: the earlier rows stay, nothing is shown; a
// progress never cancelled sees every employee.
TEST_F(WagePlotRows, ACancelAnywhereLeavesThePreviousRows)
{
    data::DataModule& dm = home.dm();
    ASSERT_EQ(analysis::buildWagePlotRows(dm, plotfixture::everyone()).employees, 5);
    WagePlotOptions o = plotfixture::everyone();
    o.yItem = 2;
    // Progress reports at + 1 steps, one for each employee reached before the cancel. Even at 4,
    // the last employee, the earlier rows are not replaced.
    for (const qint64 at : {0, 2, 4}) {
        SCOPED_TRACE(at);
        CancelAtProgress progress(at);
        const analysis::PlotRowsResult r = analysis::buildWagePlotRows(dm, o, progress);
        EXPECT_TRUE(r.cancelled);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(progress.steps, at + 1);
        EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT COUNT(*) FROM DCHART")), 5);
        EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT COUNT(*) FROM DCHART WHERE Y = 25.3")), 1);
        EXPECT_EQ(dm.yearDb.transactionDepth(), 0);
    }
    // A value of −1 never cancels: all five steps are seen, and the new rows replace the old,
    // leaving no Y of 25.3.
    CancelAtProgress never(-1);
    const analysis::PlotRowsResult r = analysis::buildWagePlotRows(dm, o, never);
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.employees, 5);
    EXPECT_EQ(never.steps, 5);
    EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT COUNT(*) FROM DCHART WHERE Y = 25.3")), 0);
    home.expectNoUnexpected();
}

TEST_F(WagePlotRows, SettingsRoundTrip)
{
    data::DataModule& dm = home.dm();
    data::ChartSettingsRow fresh;
    // Loading chart 1010 when none is stored creates its row, with all nine FCHK flags off.
    ASSERT_TRUE(analysis::loadChartSettings(dm, 1010, fresh));
    EXPECT_EQ(s(fresh.FCHK), "000000000");
    EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT COUNT(*) FROM MCHART WHERE CHCO = 1010")), 1);

    WagePlotOptions o = plotfixture::everyone();
    o.xItem = 4;
    o.yItem = 5;
    o.markLabel = 1;
    o.workForm = 2;
    o.sex = 0;
    o.grades[8] = false;
    o.title = QStringLiteral("達成率と年収");
    o.explanation = QStringLiteral("説明");
    // Saving derives the axis names, units and pitches from items 4 and 5. Grade 9 switched off
    // leaves the last TOUKYU flag at 0.
    ASSERT_TRUE(analysis::saveWagePlotSettings(dm, o));
    data::ChartSettingsRow row;
    ASSERT_TRUE(analysis::loadChartSettings(dm, 1010, row));
    EXPECT_EQ(s(row.FX), "4");
    EXPECT_EQ(s(row.FY), "5");
    EXPECT_EQ(row.MARKR, 1);
    EXPECT_EQ(row.MIBUN, 2);
    EXPECT_EQ(row.SEX, 0);
    EXPECT_EQ(s(row.FCHK), "111111111");
    EXPECT_EQ(s(row.TOUKYU), "111111110");
    EXPECT_EQ(row.TITLE, o.title);
    EXPECT_EQ(row.KAISETSU, o.explanation);
    EXPECT_EQ(row.XNAME, QStringLiteral("達 成 率"));
    EXPECT_EQ(row.YNAME, QStringLiteral("年　収"));
    EXPECT_EQ(row.XUNIT, QStringLiteral("％"));
    EXPECT_EQ(row.YUNIT, QStringLiteral("万円"));
    EXPECT_EQ(row.XPITCH, 10);
    EXPECT_EQ(row.YPITCH, 50);
    EXPECT_EQ(row.CGRAPH, 1);
    EXPECT_EQ(row.FKINJI, 0);
    // There is still one row: saving updates the stored settings rather than adding another.
    EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT COUNT(*) FROM MCHART WHERE CHCO = 1010")), 1);
    home.expectNoUnexpected();
}

TEST_F(WagePlotRows, PlotWindowLoadsTheRowsIntoSeriesAndScale)
{
    data::DataModule& dm = home.dm();
    const WagePlotOptions o = plotfixture::everyone();
    ASSERT_EQ(analysis::buildWagePlotRows(dm, o).employees, 5);
    ASSERT_TRUE(analysis::saveWagePlotSettings(dm, o));
    // Set to 0 first, so that the load's writing of 1 shows.
    dm.state.AgeByToday = 0;

    const analysis::PlotData d = analysis::loadPlotData(dm, 1010);
    EXPECT_EQ(dm.state.AgeByToday, 1);   // FNK of a company without basic settings is 9
    const analysis::ChartModel& c = d.chart;
    ASSERT_EQ(c.points.size(), 5u);
    EXPECT_EQ(c.points[3].sco, 104);
    // Group 0 holds every point, and groups 1 to 3 count the employees of each mark code.
    EXPECT_EQ(c.employees[0].n, 5);
    EXPECT_EQ(c.employees[1].n, 2);
    EXPECT_EQ(c.employees[2].n, 2);
    EXPECT_EQ(c.employees[3].n, 1);
    EXPECT_EQ(c.employees[1].name, QStringLiteral("■"));
    EXPECT_DOUBLE_EQ(c.employees[0].meanY, (25.3 + 32 + 21 + 40 + 28) / 5);
    // The scale comes from the points. Their y values, 21 to 40 in the mean above, give a y axis
    // of 20 to 40.
    EXPECT_EQ(c.scale.xMin, 25);
    EXPECT_EQ(c.scale.xMax, 50);
    EXPECT_EQ(c.scale.yMin, 20);
    EXPECT_EQ(c.scale.yMax, 40);
    EXPECT_EQ(c.scale.xName, QStringLiteral("年齢"));
    EXPECT_EQ(c.scale.yName, QStringLiteral("項目Ⅰ"));
    EXPECT_EQ(c.scale.xUnit, QStringLiteral("歳"));
    EXPECT_EQ(c.scale.yUnit, QStringLiteral("万円"));
    EXPECT_EQ(c.pens[0].color, QColor(0, 0, 255));
    EXPECT_EQ(c.pens[1].color, QColor(255, 0, 0));
    EXPECT_EQ(c.employeeMarks[0].markColor, plotfixture::markColors[0]);
    // No DSPDRAW rows were seeded, so every comparison series is empty.
    for (const auto& t : c.comparison)
        EXPECT_EQ(t.n, 0);
    home.expectNoUnexpected();
}

} // namespace
