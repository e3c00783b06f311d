// The raise curve analysis without its screen: the settings it stores and reads back, the
// selection of the optimal wage as x item, and the curves the plot window fits and draws for a
// sample company (per group and overall, with the companions at the given levels).

#include "../analysis/ExactLeastSquares.h"
#include "../analysis/PlotFixture.h"
#include "../analysis/UiFixture.h"
#include "analysis/ChartPainter.h"
#include "analysis/ChartScale.h"
#include "analysis/PlotData.h"
#include "analysis/Regression.h"
#include "analysis/PlotWindow.h"
#include "curves/RaiseCurve.h"
#include "data/DbAccess.h"
#include "install/InstallData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Converted so that gtest prints readable text on failure.
std::string s(const QString& q) { return q.toStdString(); }

// Options selecting every employee through plotfixture::everyone(), with every other option at its
// default.
curves::RaiseCurveOptions everyone()
{
    curves::RaiseCurveOptions o;
    o.selection = plotfixture::everyone();
    return o;
}

// Values stored outside the screen's choices fall back. FX 9 or abc gives x item 0, and MARKR 2 or
// -1 gives mark 0. FKINJI 2 or -1 gives degree 0, and only CGRAPH 1 turns perGroup on. MIBUN 5 or
// -1 gives work form 4, and SEX 3 or -1 gives sex 2.
TEST(RaiseCurveSettings, StoredValuesOutsideWhatTheScreenWrites)
{
    struct Case {
        const char* fx;
        qint64 markr, fkinji, cgraph, mibun, sex;
        int x, mark, degree;
        bool perGroup;
        int workForm, sexIndex;
    };
    const Case cases[] = {
        {"5", 1, 1, 1, 3, 0, 5, 1, 1, true, 3, 0},
        {"5", 3, 0, 0, 4, 2, 5, 3, 0, false, 4, 2},
        {"9", 2, 2, 2, 5, 3, 0, 0, 0, false, 4, 2},   // zone label never offered; work form above 4
        {"abc", -1, -1, -1, -1, -1, 0, 0, 0, false, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fx);
        data::ChartSettingsRow r;
        r.FX = QString::fromUtf8(c.fx);
        r.MARKR = c.markr;
        r.FKINJI = c.fkinji;
        r.CGRAPH = c.cgraph;
        r.MIBUN = c.mibun;
        r.SEX = c.sex;
        const curves::RaiseCurveOptions o = curves::raiseCurveOptionsFrom(r);
        EXPECT_EQ(o.selection.xItem, c.x);
        EXPECT_EQ(o.selection.markLabel, c.mark);
        EXPECT_EQ(o.degree, c.degree);
        EXPECT_EQ(o.perGroup, c.perGroup);
        EXPECT_EQ(o.selection.workForm, c.workForm);
        EXPECT_EQ(o.selection.sex, c.sexIndex);
    }
}

// The chart row of company 1, year 2020, is chart 1020. The degree goes to FKINJI, per group to
// CGRAPH 1, and the four levels in order to SJYUN1 to SJYUN4. Reading the row back gives the same
// fit and levels.
TEST(RaiseCurveSettings, ChartRowCarriesFitAndLevels)
{
    curves::RaiseCurveOptions o = everyone();
    o.selection.xItem = curves::optimalWageItem;
    o.selection.yItem = 5;
    o.degree = 1;
    o.perGroup = true;
    o.levels = {10, -10, 2.5, 0};
    const data::ChartSettingsRow r = curves::raiseCurveChartRow(o, QStringLiteral("1"), QStringLiteral("2020"));
    // The chart code joins the company code and the year: 1 and 2020 give 1020.
    EXPECT_EQ(s(r.CHCO), "1020");
    EXPECT_EQ(r.FKINJI, 1);
    EXPECT_EQ(r.CGRAPH, 1);
    EXPECT_EQ(r.SJYUN1, 10);
    EXPECT_EQ(r.SJYUN2, -10);
    EXPECT_EQ(r.SJYUN3, 2.5);
    EXPECT_EQ(r.SJYUN4, 0);
    EXPECT_EQ(s(r.XNAME), "最適賃金");
    EXPECT_EQ(s(r.XUNIT), "万円");
    EXPECT_EQ(r.XPITCH, 50);   // the optimal wage takes the pitch of the y item (annual income)
    EXPECT_EQ(r.YPITCH, 50);
    const curves::RaiseCurveOptions back = curves::raiseCurveOptionsFrom(r);
    EXPECT_EQ(back.levels, o.levels);
    EXPECT_EQ(back.degree, 1);
    EXPECT_TRUE(back.perGroup);
}

// With a normal x item, the filter carries work form 0 as SM1 = 1, the first two grades as TCO
// IN(1,2) and sex 1 as SEIBETSU = 1. With the optimal wage it drops those filters and keeps only
// employees whose FITNO is not 0. In both cases the rows are ordered by KCO and NEWDAY1.
TEST(RaiseCurveRows, SelectionAndOrder)
{
    curves::RaiseCurveOptions o = everyone();
    o.selection.workForm = 0;
    o.selection.sex = 1;
    o.selection.grades = {true, true, false, false, false, false, false, false, false};
    EXPECT_EQ(s(curves::raiseCurveWhere(o, QStringLiteral("1"), QStringLiteral("2020"))),
              " WHERE NENDO = 2020   AND KCO   = 1 AND SM1 = 1 and TCO  IN(1,2) AND MCO  IN(1,2,3,4,5,6,7,8,9)"
              " AND SEIBETSU = 1 ORDER BY KCO,NEWDAY1");
    o.selection.xItem = curves::optimalWageItem;
    EXPECT_EQ(s(curves::raiseCurveWhere(o, QStringLiteral("1"), QStringLiteral("2020"))),
              " WHERE NENDO = 2020   AND KCO   = 1   AND FITNO <>  0 ORDER BY KCO,NEWDAY1");
}

// With no optimal wage on any employee, the build succeeds with no rows. Once two employees carry
// one, both are written to DCHART in hiring order. The y item then becomes the one the first
// employee's optimal wage was computed for.
TEST(RaiseCurveRows, OptimalWageAsXItem)
{
    TestHome home;
    plotfixture::makeCompany(home);
    data::DataModule& dm = home.dm();
    curves::RaiseCurveOptions o = everyone();
    o.selection.xItem = curves::optimalWageItem;
    o.selection.yItem = 0;

    // Nobody carries an optimal wage yet: nothing is written.
    const curves::RaiseCurveRows none = curves::buildRaiseCurveRows(dm, o);
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.employees, 0);
    // No employee means no fit number, and that is still not a failure.
    EXPECT_FALSE(none.firstFitNo.has_value());

    data::Query q(dm.yearDb);
    for (const char* sql : {"UPDATE MSYAIN2 SET FITNO = 3, FITKIN = 330000, FITJITSU = 340000 WHERE SCO = 104",
                            "UPDATE MSYAIN2 SET FITNO = 5, FITKIN = 300000, FITJITSU = 290000 WHERE SCO = 102",
                            "UPDATE MSYAIN1 SET NEWDAY1 = '20100401' WHERE SCO = 104",
                            "UPDATE MSYAIN1 SET NEWDAY1 = '20150401' WHERE SCO = 102"}) {
        q.setSql(QString::fromUtf8(sql));
        // Each update has to report at least one affected row, so a fixture employee missing under
        // its code stops the test here.
        ASSERT_GE(q.exec(), 1) << sql;
    }
    const curves::RaiseCurveRows rows = curves::buildRaiseCurveRows(dm, o);
    ASSERT_TRUE(rows.ok);
    EXPECT_EQ(rows.employees, 2);
    // Employee 104 comes first because its earlier NEWDAY1 of 20100401 sorts it ahead of 102 under
    // ORDER BY KCO,NEWDAY1, and its FITNO is 3.
    EXPECT_EQ(rows.firstFitNo, 3);
    EXPECT_EQ(rows.yItem, 2);   // the item the first employee's optimal wage was computed for: base pay

    data::RowSet<data::PlotRow> set;
    ASSERT_TRUE(data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM DCHART"),
                              QStringLiteral(" order by NO"), set));
    ASSERT_EQ(set.items.size(), 2u);
    const data::PlotRow& first = set.items[0];
    EXPECT_EQ(s(first.SCO), "104");
    // X is the optimal wage in units of 10,000 yen: FITKIN 330,000 gives 33.0.
    EXPECT_DOUBLE_EQ(first.X, 33.0);
    EXPECT_DOUBLE_EQ(first.Y, 42.0);   // base pay 400,000 + 20,000
    // F5 is FITJITSU minus FITKIN: 340,000 − 330,000 = 10,000 for 104, and 290,000 − 300,000 =
    // −10,000 for 102.
    EXPECT_EQ(first.F5, 10000);
    EXPECT_EQ(set.items[1].F5, -10000);
}

// A sample company of a new installation, opened as the company dialog would.
class SampleCompany : public ::testing::Test {
protected:
    // The installed sample company gives more than 20 employees to fit, and ages are fixed to
    // 2020-04-01 so that the curves do not move with today's date.
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(home.openInstalledSample());
        // Ages count to the company's reference date (the plot window's loading switches to it).
        data::AppState& st = home.dm().state;
        st.AgeByToday = 0;
        st.AgeReferenceDate = 20200401;
    }

    // Writes the rows and settings of o and loads chart 1020 as the plot window does.
    analysis::PlotData analyse(const curves::RaiseCurveOptions& o)
    {
        // The rows and the settings are written first, and loadPlotData then reads both back for
        // the raise curve chart.
        const curves::RaiseCurveRows rows = curves::buildRaiseCurveRows(home.dm(), o);
        EXPECT_TRUE(rows.ok);
        EXPECT_GT(rows.employees, 20);
        EXPECT_TRUE(curves::saveRaiseCurveSettings(home.dm(), o));
        return analysis::loadPlotData(home.dm(), analysis::chart::RaiseCurve);
    }

    TestHome home{false};
};

// For the quadratic (degree 0) and cubic (degree 1) fits, each group's curve and the overall curve
// in group 0 have to match an exact least squares fit over the same plotted points, to a relative
// 1e-6.
TEST_F(SampleCompany, CurvesPerGroupAndOverallMatchExactLeastSquares)
{
    for (int degree : {0, 1}) {
        SCOPED_TRACE(degree == 0 ? "quadratic" : "cubic");
        curves::RaiseCurveOptions o = everyone();
        o.selection.xItem = 0;
        o.selection.yItem = 2;
        o.degree = degree;
        o.perGroup = true;
        o.levels = {10, -10, 0, 0};
        const analysis::PlotData plot = analyse(o);
        EXPECT_EQ(plot.chart.settings.FKINJI, degree);
        EXPECT_EQ(plot.chart.settings.CGRAPH, 1);
        EXPECT_EQ(plot.chart.settings.SJYUN1, 10);
        EXPECT_EQ(plot.chart.settings.SJYUN2, -10);

        // The reference: exact least squares over the plot rows of each group (yen, whole numbers).
        std::array<std::vector<std::vector<std::int64_t>>, 10> rows;
        std::array<std::vector<std::int64_t>, 10> ys;
        for (const analysis::PlotPoint& p : plot.chart.points) {
            // Ages are rounded to whole numbers, and y is scaled by 10,000 back to whole yen, so
            // 42.0 becomes 420,000 and the reference works in exact integers.
            const auto x = std::int64_t(std::llround(p.x));
            std::vector<std::int64_t> row{1, x, x * x};
            if (degree == 1)
                row.push_back(x * x * x);
            // Each point goes into the overall set and into the set of its own group.
            for (int g : {0, p.mkco}) {
                rows[size_t(g)].push_back(row);
                ys[size_t(g)].push_back(std::llround(p.y * 10000));
            }
        }
        int groupsFitted = 0;
        for (size_t g = 0; g < 10; ++g) {
            const analysis::XYSeries& series = plot.chart.employees[g];
            // Each series has to be fitted over exactly the points routed to its group.
            ASSERT_EQ(size_t(series.n), rows[g].size()) << g;
            const std::vector<long double> b = exact::leastSquares(rows[g], ys[g]);
            if (b.empty())
                continue;   // too few distinct ages for this degree
            ++groupsFitted;
            // The fitted coefficients are in units of 10,000 yen, so they are scaled by 10,000
            // before they are compared with the reference in yen; the tolerance is relative, with
            // a floor of 1.
            const double fitted[4] = {series.a0, series.a1, series.a2, series.a3};
            for (size_t i = 0; i < b.size(); ++i)
                EXPECT_NEAR(fitted[i] * 10000, double(b[i]), 1e-6 * std::max(1.0L, std::fabs(b[i]))) << g << " a" << i;
        }
        // At least four sets, the overall one included, must have enough distinct ages to be
        // fitted.
        EXPECT_GE(groupsFitted, 4);
    }
}

// With levels of +10 and −10, green companions appear around 1.1 and 0.9 times the overall curve.
// The bare chart with both levels at 0 shows no green there. The curve itself, at factor 1.0, is
// checked only on the chart with levels.
TEST_F(SampleCompany, OverallCurveWithCompanionsAtTheLevels)
{
    curves::RaiseCurveOptions o = everyone();
    o.selection.xItem = 0;
    o.selection.yItem = 2;
    o.perGroup = false;
    o.levels = {10, -10, 0, 0};
    analysis::PlotData plot = analyse(o);
    plot.chart.points.clear();   // only the curves: no mark can be mistaken for a line
    analysis::PlotData bare = plot;
    // The same chart without its first two levels, so any green found near the companions' places
    // must come from the levels.
    bare.chart.settings.SJYUN1 = bare.chart.settings.SJYUN2 = 0;

    const QSize window(1200, 760);
    const int panel = analysis::PlotWindow::panelWidth;
    const QImage withLevels = analysis::renderChart(plot.chart, window, panel);
    const QImage without = analysis::renderChart(bare.chart, window, panel);
    const analysis::ChartPainter painter(plot.chart, window, panel);
    const analysis::XYSeries& all = plot.chart.employees[0];
    const QColor green(0, 128, 0);
    // Two sample x values, at one third and two thirds of the overall series' span.
    for (double x : {all.minX + (all.maxX - all.minX) / 3, all.minX + 2 * (all.maxX - all.minX) / 3}) {
        const double y = analysis::evalQuadratic(all, x, 1.0);
        const int px = analysis::pixelX(painter.layout(), plot.chart.scale, x);
        for (double factor : {1.1, 0.9, 1.0}) {
            SCOPED_TRACE(testing::Message() << "x " << x << " factor " << factor);
            // A 7 by 7 pixel box centred on where factor times the curve value is drawn.
            const QRect around(px - 3, analysis::pixelY(painter.layout(), plot.chart.scale, factor * y) - 3, 7, 7);
            EXPECT_GT(countTinted(withLevels, around, green), 0);
            // The curve at factor 1.0 is drawn in both images, so only the companions are checked
            // for absence.
            if (factor != 1.0) {
                EXPECT_EQ(countTinted(without, around, green), 0);
            }
        }
    }
}

} // namespace
