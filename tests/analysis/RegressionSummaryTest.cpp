// The summary of the optimal wage regression: standard errors, t and p values, intervals, F, VIF,
// standardised coefficients and residuals, against certified reference values and against an
// independent computation; and what it gives where the data leave figures undefined.

#include "analysis/Regression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace {

using analysis::RegressionSummary;
using analysis::SummaryStatus;
using analysis::RegressionRows;
using analysis::RegressionValues;

constexpr double kTolerance = 1e-10;   // what the optimal wage analysis passes

// |actual / expected − 1| ≤ relative, or |actual| ≤ relative where 0 is expected.
::testing::AssertionResult near(double actual, double expected, double relative)
{
    const double error = expected == 0 ? std::fabs(actual) : std::fabs(actual / expected - 1);
    if (error <= relative)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << std::to_string(actual) << " (" << actual << "), expected "
                                         << expected << ", relative error " << error;
}

struct Problem {
    RegressionRows x;
    RegressionValues y;
    int n() const { return int(x.size()); }
    int k() const { return x.empty() ? 0 : int(x.front().size()) - 1; }
};

// ---- Certified reference data ----------------------------------------------------------------
//
// The linear least-squares sets of the NIST Statistical Reference Datasets (public domain),
// with their certified values (computed there in 500-digit arithmetic). Columns as in the
// published files: y first.

// Longley: employment against six macroeconomic series, 16 years; the classic ill-conditioned
// case (VIFs up to 1,789).
Problem longley()
{
    static const double rows[16][7] = {
        {60323, 83.0, 234289, 2356, 1590, 107608, 1947},  {61122, 88.5, 259426, 2325, 1456, 108632, 1948},
        {60171, 88.2, 258054, 3682, 1616, 109773, 1949},  {61187, 89.5, 284599, 3351, 1650, 110929, 1950},
        {63221, 96.2, 328975, 2099, 3099, 112075, 1951},  {63639, 98.1, 346999, 1932, 3594, 113270, 1952},
        {64989, 99.0, 365385, 1870, 3547, 115094, 1953},  {63761, 100.0, 363112, 3578, 3350, 116219, 1954},
        {66019, 101.2, 397469, 2904, 3048, 117388, 1955}, {67857, 104.6, 419180, 2822, 2857, 118734, 1956},
        {68169, 108.4, 442769, 2936, 2798, 120445, 1957}, {66513, 110.8, 444546, 4681, 2637, 121950, 1958},
        {68655, 112.6, 482704, 3813, 2552, 123366, 1959}, {69564, 114.2, 502601, 3931, 2514, 125368, 1960},
        {69331, 115.7, 518173, 4806, 2572, 127852, 1961}, {70551, 116.9, 554894, 4007, 2827, 130081, 1962},
    };
    Problem p;
    for (const auto& r : rows) {
        p.y.push_back(r[0]);
        p.x.push_back({1.0, r[1], r[2], r[3], r[4], r[5], r[6]});
    }
    return p;
}

// Norris: a calibration line, 36 points with one decimal.
Problem norris()
{
    static const double rows[36][2] = {
        {0.1, 0.2},     {338.8, 337.4}, {118.1, 118.2}, {888.0, 884.6}, {9.2, 10.1},    {228.1, 226.5},
        {668.5, 666.3}, {998.5, 996.3}, {449.1, 448.6}, {778.9, 777.0}, {559.2, 558.2}, {0.3, 0.4},
        {0.1, 0.6},     {778.1, 775.5}, {668.8, 666.9}, {339.3, 338.0}, {448.9, 447.5}, {10.8, 11.6},
        {557.7, 556.0}, {228.3, 228.1}, {998.0, 995.8}, {888.8, 887.6}, {119.6, 120.2}, {0.3, 0.3},
        {0.6, 0.3},     {557.6, 556.8}, {339.3, 339.1}, {888.0, 887.2}, {998.5, 999.0}, {778.9, 779.0},
        {10.2, 11.1},   {117.6, 118.3}, {228.9, 229.2}, {668.4, 669.1}, {449.2, 448.9}, {0.2, 0.5},
    };
    Problem p;
    for (const auto& r : rows) {
        p.y.push_back(r[0]);
        p.x.push_back({1.0, r[1]});
    }
    return p;
}

// Wampler1: y = 1 + x + x² + x³ + x⁴ + x⁵ at x = 0..20, an exact fit through powers whose VIFs
// reach 261,000. Certified: every coefficient 1, every standard deviation 0, residual SD 0, R² 1.
Problem wampler1()
{
    Problem p;
    for (int v = 0; v <= 20; ++v) {
        const double a = v;
        p.x.push_back({1.0, a, a * a, a * a * a, a * a * a * a, a * a * a * a * a});
        p.y.push_back(1 + a + a * a + a * a * a + a * a * a * a + a * a * a * a * a);
    }
    return p;
}

struct Certified {
    std::string name;
    Problem (*data)();
    std::vector<double> estimates;
    std::vector<double> standardErrors;
    double residualSD;
    double R2;
    double F;
};

void PrintTo(const Certified& c, std::ostream* os)
{
    *os << c.name;
}

class CertifiedSummary : public testing::TestWithParam<Certified> {};

// At least ten significant digits of every certified figure.
TEST_P(CertifiedSummary, MatchesTheCertifiedValuesTo10Digits)
{
    const Certified& c = GetParam();
    const Problem p = c.data();
    RegressionSummary s;
    ASSERT_TRUE(analysis::regressionSummary(p.n(), p.k(), p.x, p.y, kTolerance, s));
    EXPECT_EQ(s.status, SummaryStatus::Complete);
    ASSERT_EQ(s.coefficients.size(), c.estimates.size());
    for (std::size_t j = 0; j < c.estimates.size(); ++j) {
        EXPECT_TRUE(near(s.coefficients[j].estimate, c.estimates[j], 1e-10)) << "b" << j;
        EXPECT_TRUE(near(s.coefficients[j].standardError, c.standardErrors[j], 1e-10)) << "SE b" << j;
    }
    EXPECT_TRUE(near(s.residualSD, c.residualSD, 1e-10));
    EXPECT_TRUE(near(s.R2, c.R2, 1e-10));
    EXPECT_TRUE(near(s.F, c.F, 1e-10));
    EXPECT_EQ(s.residualDf, p.n() - p.k() - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Nist, CertifiedSummary,
    testing::Values(
        Certified{"Longley", longley,
                  {-3482258.63459582, 15.0618722713733, -0.358191792925910E-01, -2.02022980381683,
                   -1.03322686717359, -0.511041056535807E-01, 1829.15146461355},
                  {890420.383607373, 84.9149257747669, 0.334910077722432E-01, 0.488399681651699,
                   0.214274163161675, 0.226073200069370, 455.478499142212},
                  304.854073561965, 0.995479004577296, 330.285339234588},
        Certified{"Norris", norris,
                  {-0.262323073774029, 1.00211681802045},
                  {0.232818234301152, 0.429796848199937E-03},
                  0.884796396144373, 0.999993745883712, 5436385.54079785}),
    [](const testing::TestParamInfo<Certified>& info) { return info.param.name; });

// Certified as an exact fit: the summary says so instead of dividing by a residual of zero.
TEST(RegressionSummary, Wampler1IsAPerfectFit)
{
    const Problem p = wampler1();
    RegressionSummary s;
    ASSERT_TRUE(analysis::regressionSummary(p.n(), p.k(), p.x, p.y, kTolerance, s));
    EXPECT_EQ(s.status, SummaryStatus::PerfectFit);
    for (const auto& c : s.coefficients) {
        EXPECT_TRUE(near(c.estimate, 1, 1e-10));
        EXPECT_EQ(c.standardError, 0);
        EXPECT_EQ(c.lower, c.estimate);
        EXPECT_EQ(c.upper, c.estimate);
        EXPECT_EQ(c.t, 0);
        EXPECT_EQ(c.p, 0);
    }
    EXPECT_EQ(s.R2, 1);
    EXPECT_EQ(s.F, 0);
    EXPECT_EQ(s.Fp, 0);
    // Certified 0; what is left is rounding, far below the spread of y (about 10⁶).
    EXPECT_LT(s.residualSD, 1e-9);
}

// ---- A small wage fixture against an independent computation ---------------------------------
//
// Twelve employees: age, service and grade against 項目Ⅰ in yen; age and service move together as
// they do in most companies. The expected values were computed once, outside the program, in
// Python: the estimates, standard errors, SSE, SST, F, VIF (Sjj·(S⁻¹)jj), standardised
// coefficients and leverages in exact rational arithmetic (fractions.Fraction, the normal
// equations inverted by Gauss-Jordan), their square roots in 40-digit decimals; the two-sided p
// values and the 0.975 quantile of Student's t with 8 degrees of freedom from the closed form of
// its distribution function for even degrees of freedom, in 50-digit decimals (bisection for the
// quantile); the p value of F from scipy.stats.f.sf (Debian python3-scipy 1.10.1), whose
// stats.t.sf agreed with the closed form to 1e-15 (its stats.t.ppf only to 1e-10, see below).

Problem wageFixture()
{
    static const int rows[12][4] = {
        {22, 0, 1, 198000},  {25, 3, 1, 214000},  {28, 5, 2, 236500},  {31, 9, 2, 251000},
        {34, 12, 3, 280000}, {37, 14, 3, 288000}, {40, 18, 4, 322000}, {43, 20, 4, 331500},
        {46, 25, 5, 365000}, {50, 27, 5, 372000}, {55, 33, 6, 410000}, {58, 35, 6, 409000},
    };
    Problem p;
    for (const auto& r : rows) {
        p.x.push_back({1.0, double(r[0]), double(r[1]), double(r[2])});
        p.y.push_back(r[3]);
    }
    return p;
}

TEST(RegressionSummary, WageFixtureMatchesAnIndependentComputation)
{
    const Problem p = wageFixture();
    RegressionSummary s;
    ASSERT_TRUE(analysis::regressionSummary(p.n(), p.k(), p.x, p.y, kTolerance, s));
    ASSERT_EQ(s.status, SummaryStatus::Complete);
    ASSERT_EQ(s.coefficients.size(), 4u);

    const struct {
        double estimate, se, t, p, lower, upper, vif, standardised;
    } expected[] = {
        {193310.4978162486907, 38587.81535782945766, 5.009625344779360286, 0.001040249128973883762,
         104326.8360391897648, 282294.1595933076166, 0, 0},
        {-556.1154917886998281, 1682.497719542569921, -0.3305297150357470094, 0.7494898558532537826,
         -4435.962190238082042, 3323.731206660682386, 341.6246220430426276, -0.08864560548610131809},
        {3656.034465722021304, 1959.305964806855334, 1.865984451327093392, 0.09901613543110154947,
         -862.1331909181344501, 8174.202122362177058, 456.2941345032706864, 0.5783657717897676277},
        {21029.26819628070591, 4490.224713355292944, 4.683344273112495059, 0.001575040248388639023,
         10674.79144005436994, 31383.74495250704189, 56.66429517203217328, 0.5115439456952464237},
    };
    // The intervals use the quantile 2.306004135204166683 (the quantile enters them linearly).
    const double quantile = 2.306004135204166683;
    EXPECT_TRUE(near(s.tQuantile, quantile, 1e-12));
    for (std::size_t j = 0; j < 4; ++j) {
        const auto& e = expected[j];
        const auto& c = s.coefficients[j];
        EXPECT_TRUE(near(c.estimate, e.estimate, 1e-12)) << "b" << j;
        EXPECT_TRUE(near(c.standardError, e.se, 1e-12)) << "SE " << j;
        EXPECT_TRUE(near(c.t, e.t, 1e-12)) << "t " << j;
        EXPECT_TRUE(near(c.p, e.p, 1e-10)) << "p " << j;
        EXPECT_TRUE(near(c.lower, e.estimate - quantile * e.se, 1e-12)) << "lower " << j;
        EXPECT_TRUE(near(c.upper, e.estimate + quantile * e.se, 1e-12)) << "upper " << j;
        EXPECT_TRUE(near(c.vif, e.vif, 1e-10)) << "VIF " << j;
        EXPECT_TRUE(near(c.standardised, e.standardised, 1e-12)) << "standardised " << j;
    }
    // Two intervals written out in 40-digit decimals, to catch a wrong quantile. (scipy's t.ppf gives
    // 2.3060041350333704, 7e-11 too small: its intervals would end 3e-7 short.)
    EXPECT_TRUE(near(s.coefficients[1].lower, -4435.962190525446353, 1e-12));
    EXPECT_TRUE(near(s.coefficients[3].upper, 31383.74495327395545, 1e-12));

    EXPECT_TRUE(near(s.residualSD, 3528.965011093863615, 1e-12));
    EXPECT_TRUE(near(s.R2, 0.9983156426891299683, 1e-14));
    EXPECT_TRUE(near(s.R, std::sqrt(0.9983156426891299683), 1e-14));
    EXPECT_TRUE(near(s.adjustedR2, 0.9976840086975537063, 1e-14));
    EXPECT_TRUE(near(s.F, 1580.528685921102522, 1e-12));
    EXPECT_TRUE(near(s.Fp, 1.9794506719967588e-11, 1e-10));
    EXPECT_EQ(s.residualDf, 8);

    // Age and service: correlated 0.998 here.
    ASSERT_EQ(s.correlations.size(), 9u);
    EXPECT_TRUE(near(s.correlations[0 * 3 + 1], 0.9984644891330432307, 1e-13));
    EXPECT_TRUE(near(s.correlations[1 * 3 + 0], 0.9984644891330432307, 1e-13));
    EXPECT_EQ(s.correlations[2 * 3 + 2], 1);
}

TEST(RegressionSummary, WageFixtureResidualsAndLeverages)
{
    const Problem p = wageFixture();
    RegressionSummary s;
    ASSERT_TRUE(analysis::regressionSummary(p.n(), p.k(), p.x, p.y, kTolerance, s));
    const auto rows = analysis::regressionResiduals(p.n(), p.x, p.y, s);
    ASSERT_EQ(rows.size(), 12u);
    const struct {
        int row;
        double fitted, residual, leverage, standardised;
    } expected[] = {
        {0, 202105.2251931780004, -4105.225193178000435, 0.2862591648386395526, -1.376953773789520784},
        {3, 251033.7641548585996, -33.76415485859963242, 0.3314756625363135116, -0.01170172586974195535},
        {7, 326635.2937688978479, 4864.706231102152131, 0.1864587656370427462, 1.528338247945444179},
        {8, 364276.3878184225608, 723.6121815774391810, 0.5724985672219916602, 0.3136098751576773201},
        {11, 415192.6147704590818, -6192.614770459081836, 0.4650698602794411178, -2.399264774150586421},
    };
    for (const auto& e : expected) {
        const auto& r = rows[size_t(e.row)];
        EXPECT_TRUE(near(r.fitted, e.fitted, 1e-13)) << "row " << e.row;
        EXPECT_TRUE(near(r.residual, e.residual, 1e-9)) << "row " << e.row;
        EXPECT_TRUE(near(r.leverage, e.leverage, 1e-12)) << "row " << e.row;
        EXPECT_TRUE(near(r.standardised, e.standardised, 1e-9)) << "row " << e.row;
    }
    // The leverages are the diagonal of the hat matrix: they add up to the k + 1 unknowns.
    const double trace = std::accumulate(rows.begin(), rows.end(), 0.0,
                                         [](double sum, const auto& r) { return sum + r.leverage; });
    EXPECT_NEAR(trace, 4, 1e-12);
}

// ---- The summary's fit is the fit ------------------------------------------------------------

// Deterministic whole-number wage data with nine attributes, as the benchmark has them.
Problem nineAttributes(int n)
{
    std::uint64_t state = 20240401;
    auto between = [&state](std::int64_t lo, std::int64_t hi) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + std::int64_t((state >> 33) % std::uint64_t(hi - lo + 1));
    };
    Problem p;
    for (int r = 0; r < n; ++r) {
        const std::int64_t age = between(18, 65);
        const std::int64_t service = between(0, age - 18);
        const std::int64_t grade = std::min<std::int64_t>(9, 1 + (age - 18) / 6 + between(0, 1));
        const std::int64_t points = between(1, 60);
        const std::int64_t rate = between(50, 150);
        const std::int64_t evaluation = between(1, 5);
        const std::int64_t experience = service + between(0, 10);
        const std::int64_t inGrade = between(0, std::min<std::int64_t>(service, 10));
        const std::int64_t job = 150 + 80 * grade + between(0, 40);
        p.x.push_back({1.0, double(age), double(service), double(experience), double(inGrade), double(grade),
                       double(points), double(rate), double(job), double(evaluation)});
        p.y.push_back(double(150000 + 3000 * age + 2500 * service + 9000 * grade + 300 * points
                             + 4000 * evaluation + between(-20000, 20000)));
    }
    return p;
}

TEST(RegressionSummary, GivesTheCoefficientsOfTheFitBitForBit)
{
    for (const Problem& p : {longley(), norris(), wageFixture(), nineAttributes(5000)}) {
        RegressionValues b;
        ASSERT_TRUE(analysis::regressionFit(p.n(), p.k(), p.x, p.y, kTolerance, b));
        RegressionSummary s;
        ASSERT_TRUE(analysis::regressionSummary(p.n(), p.k(), p.x, p.y, kTolerance, s));
        ASSERT_EQ(s.coefficients.size(), b.size());
        for (std::size_t j = 0; j < b.size(); ++j)
            EXPECT_EQ(s.coefficients[j].estimate, b[j]) << "n " << p.n() << ", b" << j;
    }
}

// One attribute alone has nothing to be collinear with: VIF 1; its standardised coefficient is
// the correlation with y, R = |β|.
TEST(RegressionSummary, OneAttributeHasVifOneAndBetaR)
{
    const Problem p = norris();
    RegressionSummary s;
    ASSERT_TRUE(analysis::regressionSummary(p.n(), p.k(), p.x, p.y, kTolerance, s));
    EXPECT_DOUBLE_EQ(s.coefficients[1].vif, 1);
    EXPECT_TRUE(near(s.coefficients[1].standardised, s.R, 1e-14));
    // With one attribute F is t².
    EXPECT_TRUE(near(s.F, s.coefficients[1].t * s.coefficients[1].t, 1e-12));
    EXPECT_TRUE(near(s.Fp, s.coefficients[1].p, 1e-9));
}

// ---- Where figures are undefined ---------------------------------------------------------------

bool allFinite(const RegressionSummary& s)
{
    auto finite = [](double v) { return std::isfinite(v); };
    for (const auto& c : s.coefficients)
        for (double v : {c.estimate, c.standardError, c.t, c.p, c.lower, c.upper, c.vif, c.standardised})
            if (!finite(v))
                return false;
    for (double v : {s.residualSD, s.R, s.R2, s.adjustedR2, s.F, s.Fp, s.SST, s.SSE, s.tQuantile})
        if (!finite(v))
            return false;
    return true;
}

struct DegenerateCase {
    std::string name;
    Problem problem;
    bool fitted;
    SummaryStatus status;
};

void PrintTo(const DegenerateCase& c, std::ostream* os)
{
    *os << c.name;
}

class DegenerateSummary : public testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateSummary, SaysWhatIsUndefinedAndNeverGivesNaN)
{
    const DegenerateCase& c = GetParam();
    const Problem& p = c.problem;
    RegressionSummary s;
    s.F = 99;   // stale figures are cleared
    EXPECT_EQ(analysis::regressionSummary(p.n(), p.k(), p.x, p.y, kTolerance, s), c.fitted);
    EXPECT_EQ(s.status, c.status);
    EXPECT_TRUE(allFinite(s));
    EXPECT_EQ(s.F, 0);
    EXPECT_EQ(s.Fp, 0);
    for (const auto& coefficient : s.coefficients) {
        EXPECT_EQ(coefficient.t, 0);
        EXPECT_EQ(coefficient.p, 0);
    }
    const auto residuals = analysis::regressionResiduals(p.n(), p.x, p.y, s);
    EXPECT_EQ(residuals.size(), c.fitted ? size_t(p.n()) : 0u);
    for (const auto& r : residuals) {
        EXPECT_TRUE(std::isfinite(r.fitted) && std::isfinite(r.residual) && std::isfinite(r.leverage));
        EXPECT_EQ(r.standardised, 0);
    }
    if (!c.fitted) {
        EXPECT_TRUE(s.coefficients.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DegenerateSummary,
    testing::Values(
        DegenerateCase{"FewerRowsThanUnknowns", {{{1, 30, 5}, {1, 40, 12}}, {250000, 300000}}, false,
                       SummaryStatus::NotFitted},
        DegenerateCase{"ConstantAttribute", {{{1, 30, 5}, {1, 40, 5}, {1, 50, 5}, {1, 35, 5}}, {1, 2, 4, 3}},
                       false, SummaryStatus::NotFitted},
        DegenerateCase{"IdenticalAttributes",
                       {{{1, 30, 30}, {1, 40, 40}, {1, 50, 50}, {1, 35, 35}}, {1, 2, 4, 3}}, false,
                       SummaryStatus::NotFitted},
        // As many employees as unknowns: the plane passes through every one.
        DegenerateCase{"AsManyRowsAsUnknowns",
                       {{{1, 25, 2}, {1, 40, 15}, {1, 52, 20}}, {210000, 305000, 348000}}, true,
                       SummaryStatus::NoResidualDegrees},
        DegenerateCase{"EveryonePaidTheSame",
                       {{{1, 25, 2}, {1, 40, 15}, {1, 52, 20}, {1, 33, 4}, {1, 47, 22}}, RegressionValues(5, 280000)},
                       true, SummaryStatus::ConstantTarget},
        DegenerateCase{"PaidExactlyByTheRule",
                       {{{1, 25, 2}, {1, 40, 15}, {1, 52, 20}, {1, 33, 4}, {1, 47, 22}},
                        {150000 + 4000 * 25 + 3000 * 2, 150000 + 4000 * 40 + 3000 * 15, 150000 + 4000 * 52 + 3000 * 20,
                         150000 + 4000 * 33 + 3000 * 4, 150000 + 4000 * 47 + 3000 * 22}},
                       true, SummaryStatus::PerfectFit}),
    [](const testing::TestParamInfo<DegenerateCase>& info) { return info.param.name; });

TEST(RegressionSummary, DegenerateCasesKeepWhatIsDefined)
{
    // As many rows as unknowns: estimates, R² = 1, VIF and standardised coefficients, nothing else.
    {
        const Problem p{{{1, 25, 2}, {1, 40, 15}, {1, 52, 20}}, {210000, 305000, 348000}};
        RegressionSummary s;
        ASSERT_TRUE(analysis::regressionSummary(3, 2, p.x, p.y, kTolerance, s));
        EXPECT_TRUE(near(s.R2, 1, 1e-12));
        EXPECT_EQ(s.residualSD, 0);
        EXPECT_EQ(s.adjustedR2, 0);
        EXPECT_EQ(s.coefficients[1].standardError, 0);
        EXPECT_GT(s.coefficients[1].vif, 1);
        EXPECT_NE(s.coefficients[1].standardised, 0);
    }
    // Everyone paid the same: the intercept is the pay, the slopes 0, no R² and no β.
    {
        const Problem p{{{1, 25, 2}, {1, 40, 15}, {1, 52, 20}, {1, 33, 4}, {1, 47, 22}}, RegressionValues(5, 280000)};
        RegressionSummary s;
        ASSERT_TRUE(analysis::regressionSummary(5, 2, p.x, p.y, kTolerance, s));
        EXPECT_NEAR(s.coefficients[0].estimate, 280000, 1e-6);
        EXPECT_NEAR(s.coefficients[1].estimate, 0, 1e-9);
        EXPECT_EQ(s.R2, 0);
        EXPECT_EQ(s.coefficients[1].standardised, 0);
        EXPECT_GT(s.coefficients[2].vif, 1);
    }
}

}  // namespace
