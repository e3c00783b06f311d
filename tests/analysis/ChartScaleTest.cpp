// Axis ranges from the plotted series, the spin bounds that follow them, and the axis entry check.

#include "analysis/ChartScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>

namespace {

using analysis::ChartScale;
using analysis::XYSeries;

// Builds an XYSeries carrying only a point count and the x and y extremes, which are the only
// fields these axis-range cases set.
XYSeries range(int n, double minX, double maxX, double minY, double maxY)
{
    XYSeries s;
    s.n = n;
    s.minX = minX;
    s.maxX = maxX;
    s.minY = minY;
    s.maxY = maxY;
    return s;
}

// One axis-range case: the chart number, the employees' series, the comparison series, the pitches
// given to the scale, and the four axis ends expected back.
struct RangeCase {
    std::string name;
    int chartNo;
    XYSeries employees;
    XYSeries comparison;
    int xPitch, yPitch;
    qint64 xMin, xMax, yMin, yMax;
};

// Lets gtest print a failing case by its name alone, not as a byte dump of the whole struct.
void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class AxisRanges : public testing::TestWithParam<RangeCase> {};

// Each case sets only the pitches, runs setAxisRanges, and checks the four axis ends and both
// spans.
TEST_P(AxisRanges, FollowTheSeries)
{
    const RangeCase& c = GetParam();
    ChartScale s;
    s.xPitch = c.xPitch;
    s.yPitch = c.yPitch;
    analysis::setAxisRanges(s, c.chartNo, c.employees, c.comparison);
    EXPECT_EQ(s.xMin, c.xMin);
    EXPECT_EQ(s.xMax, c.xMax);
    EXPECT_EQ(s.yMin, c.yMin);
    EXPECT_EQ(s.yMax, c.yMax);
    // The range is held inside 64 bits as well.
    auto range = [](qint64 lo, qint64 hi) { return qint64(std::clamp<__int128>(__int128(hi) - lo, LLONG_MIN, LLONG_MAX)); };
    // The expected span is hi − lo, worked out in 128 bits and clamped to the qint64 limits;
    // LLONG_MIN … LLONG_MAX gives LLONG_MAX.
    EXPECT_EQ(s.xRange, range(c.xMin, c.xMax));
    EXPECT_EQ(s.yRange, range(c.yMin, c.yMax));
}

// A default series with no points; EmptySeries expects it to give the axes 0 … 0 and 0 … 50.
const XYSeries none;
// Reaches past the employees' range on both axes (x 15 … 70 against 23.5 … 61), so a case shows
// whether a chart widens to the comparison series.
const XYSeries wide = range(2, 15, 70, 5, 60);

INSTANTIATE_TEST_SUITE_P(
    Cases, AxisRanges,
    testing::Values(
        RangeCase{"AgesToPitchFive", 1010, range(9, 23.5, 61, 21, 40), none, 5, 5, 20, 65, 20, 40},
        RangeCase{"ExactMultiplesStay", 1010, range(3, 20, 60, 20, 40), none, 5, 5, 20, 60, 20, 40},
        RangeCase{"AllYZeroGivesFifty", 1010, range(4, 20, 60, 0, 0), none, 5, 5, 20, 60, 0, 50},
        RangeCase{"EmptySeries", 1010, none, none, 5, 5, 0, 0, 0, 50},
        RangeCase{"ZeroPitchGivesZero", 1010, range(4, 20, 60, 21, 40), none, 0, 0, 0, 0, 0, 50},
        RangeCase{"NegativeTruncatesTowardsZero", 1010, range(2, -7, 3, -3, 4), none, 5, 5, -5, 5, 0, 5},
        RangeCase{"CostOfLivingWidens", 1030, range(9, 23.5, 61, 21, 40), wide, 5, 5, 15, 70, 5, 60},
        RangeCase{"ModelWageWidens", 1040, range(9, 23.5, 61, 21, 40), wide, 5, 5, 15, 70, 5, 60},
        RangeCase{"RaiseDesignWidens", 1050, range(9, 23.5, 61, 21, 40), wide, 5, 5, 15, 70, 5, 60},
        RangeCase{"RaiseCurveDoesNotWiden", 1020, range(9, 23.5, 61, 21, 40), wide, 5, 5, 20, 65, 20, 40},
        RangeCase{"OptimalWageDoesNotWiden", 1070, range(9, 23.5, 61, 21, 40), wide, 5, 5, 20, 65, 20, 40},
        RangeCase{"EmptyComparisonIgnored", 1030, range(9, 23.5, 61, 21, 40), range(0, 0, 0, 0, 0), 5, 5, 20, 65,
                  20, 40},
        // Amounts beyond 32 bits (whole yen in 64 bits, in 万円) keep their axis.
        RangeCase{"BeyondThirtyTwoBits", 1010, range(2, 1, 3e9, -4099999997.0, 1e12), none, 5, 5, 0, 3000000000LL,
                  -4099999995LL, 1000000000000LL},
        RangeCase{"BeyondSixtyFourBitsHeldAtTheEnds", 1010, range(2, -1e30, 1e30, 1, 1e30), none, 5, 5, LLONG_MIN,
                  LLONG_MAX, 0, LLONG_MAX}),
    [](const testing::TestParamInfo<RangeCase>& i) { return i.param.name; });

// The four low bounds are expected to stay 0, each min high bound to equal its axis maximum, and
// each max high bound to be Trunc(1.5 · maximum), held at LLONG_MAX; a negative maximum sets every
// bound to 0.
TEST(SpinBounds, FollowTheAxisMaximaBeyondSixteenBits)
{
    struct Case {
        qint64 xMax, yMax;
        qint64 xMinHigh, xMaxHigh, yMinHigh, yMaxHigh;
    };
    const Case cases[] = {
        {60, 40, 60, 90, 40, 60},
        {65, 45, 65, 97, 45, 67},             // Trunc(1.5 · 65) = 97
        {30000, 25000, 30000, 45000, 25000, 37500},   // above 21845 the 16-bit bounds broke
        {-10, 0, 0, 0, 0, 0},                  // a negative maximum leaves nothing to spin
        {INT_MAX, 3000000001LL, INT_MAX, 3221225470LL, 3000000001LL, 4500000001LL},   // beyond 32 bits
        {LLONG_MAX, LLONG_MAX, LLONG_MAX, LLONG_MAX, LLONG_MAX, LLONG_MAX},
    };
    // With xMax INT_MAX, 1.5 · 2147483647 = 3221225470.5, truncated to 3221225470, which is past
    // the 32-bit range.
    for (const Case& c : cases) {
        ChartScale s;
        s.xMax = c.xMax;
        s.yMax = c.yMax;
        const analysis::SpinBounds b = analysis::spinBoundsFor(s);
        SCOPED_TRACE(c.xMax);
        EXPECT_EQ(b.xMinLow, 0);
        EXPECT_EQ(b.xMaxLow, 0);
        EXPECT_EQ(b.yMinLow, 0);
        EXPECT_EQ(b.yMaxLow, 0);
        EXPECT_EQ(b.xMinHigh, c.xMinHigh);
        EXPECT_EQ(b.xMaxHigh, c.xMaxHigh);
        EXPECT_EQ(b.yMinHigh, c.yMinHigh);
        EXPECT_EQ(b.yMaxHigh, c.yMaxHigh);
    }
}

// Text that trims to a whole number in the range is accepted as that number. A number outside the
// range gets the range message and shows "0". Anything that is not a whole number, including the
// empty string and "7.5", gets the number message and shows the current value, 60.
TEST(AxisEntry, AcceptsOrRefusesWithTheMessage)
{
    struct Case {
        const char* typed;
        bool accepted;
        int value;
        const char* message;
        const char* shown;
    };
    // The x maximum is 60, so its spin button runs 0 ... 90.
    const Case cases[] = {
        {"75", true, 75, "", "75"},
        {" 75 ", true, 75, "", "75"},
        {"0", true, 0, "", "0"},
        {"90", true, 90, "", "90"},
        {"150", false, 60, "入力範囲外です。0 ～ 90の値を入力して下さい。", "0"},
        {"-1", false, 60, "入力範囲外です。0 ～ 90の値を入力して下さい。", "0"},
        {"abc", false, 60, "数値を入力してください。", "60"},
        {"", false, 60, "数値を入力してください。", "60"},
        {"7.5", false, 60, "数値を入力してください。", "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const analysis::AxisEntryCheck r = analysis::checkAxisEntry(QString::fromUtf8(c.typed), 60, 0, 90);
        EXPECT_EQ(r.accepted, c.accepted);
        // The value is checked only on acceptance, since a refused entry leaves it unspecified
        // here.
        if (r.accepted) {
            EXPECT_EQ(r.value, c.value);
        }
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_EQ(r.shownText, QString::fromUtf8(c.shown));
    }
}

// Only full-width spaces are dropped; the ordinary spaces in the second name are kept.
TEST(AxisName, DropsFullWidthSpaces)
{
    EXPECT_EQ(analysis::axisName(QStringLiteral("年　　齢")), QStringLiteral("年齢"));
    EXPECT_EQ(analysis::axisName(QStringLiteral("達 成 率")), QStringLiteral("達 成 率"));
}

} // namespace
