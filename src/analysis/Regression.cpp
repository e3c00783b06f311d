#include "analysis/Regression.h"

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace analysis {

namespace {

using Real = long double;

// The program's guarded division (a divisor below 1e-12 gives 0), kept in extended precision.
Real safeDiv(Real v, Real d)
{
    return std::fabs(d) < 1e-12L ? 0.0L : v / d;
}

// Points a fit may read: n, but never more than the arrays hold.
int pointCount(const XYSeries& s)
{
    if (s.n <= 0)
        return 0;
    return static_cast<int>(std::min({static_cast<std::size_t>(s.n), s.xs.size(), s.ys.size()}));
}

// A series starting at x = 0 is drawn from 0 there: the constant term rises linearly to a0 / 2.
Real constantTerm(const XYSeries& s, double x)
{
    if (s.minX == 0 && s.maxX != 0)
        return Real(s.a0) * x / s.maxX / 2;
    return s.a0;
}

// Nearest whole number, halves to the even neighbour, whatever the FPU rounding mode is.
Real roundHalfEven(Real v)
{
    const Real down = std::floor(v);
    const Real diff = v - down;
    if (diff < 0.5L)
        return down;
    if (diff > 0.5L)
        return down + 1;
    return std::fmod(down, 2.0L) == 0 ? down : down + 1;
}

// Σ a[r] in long double, four sums at a time so that the additions overlap.
Real blockSum(const double* a, int rows)
{
    Real s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    int r = 0;
    for (; r + 4 <= rows; r += 4) {
        s0 += a[r];
        s1 += a[r + 1];
        s2 += a[r + 2];
        s3 += a[r + 3];
    }
    for (; r < rows; ++r)
        s0 += a[r];
    return (s0 + s1) + (s2 + s3);
}

// Σ a[r]·b[r] in long double (the product of two doubles of up to 32 significant bits each is
// exact there), four sums at a time.
Real blockDot(const double* a, const double* b, int rows)
{
    Real s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    int r = 0;
    for (; r + 4 <= rows; r += 4) {
        s0 += Real(a[r]) * b[r];
        s1 += Real(a[r + 1]) * b[r + 1];
        s2 += Real(a[r + 2]) * b[r + 2];
        s3 += Real(a[r + 3]) * b[r + 3];
    }
    for (; r < rows; ++r)
        s0 += Real(a[r]) * b[r];
    return (s0 + s1) + (s2 + s3);
}

}  // namespace

// The quotients below solve the three normal equations exactly: the second is divided by Sx, the
// third by Sxx, the first divided by n is subtracted from both, and a1 is eliminated.
void fitQuadratic(XYSeries& s)
{
    const int count = pointCount(s);
    Real sx = 0, sy = 0, sxx = 0, sx3 = 0, sx4 = 0, sxy = 0, sxxy = 0;
    for (int i = 0; i < count; ++i) {
        const Real x = s.xs[i];
        const Real y = s.ys[i];
        const Real xx = x * x;
        sx += x;
        sy += y;
        sxx += xx;
        sx3 += xx * x;
        sx4 += xx * xx;
        sxy += x * y;
        sxxy += xx * y;
    }
    const Real n = count;

    const Real p = safeDiv(safeDiv(sxy, sx) - safeDiv(sy, n), safeDiv(sxx, sx) - safeDiv(sx, n));
    const Real q = safeDiv(safeDiv(sxxy, sxx) - safeDiv(sy, n), safeDiv(sx3, sxx) - safeDiv(sx, n));
    const Real u = safeDiv(safeDiv(sx3, sx) - safeDiv(sxx, n), safeDiv(sxx, sx) - safeDiv(sx, n));
    const Real v = safeDiv(safeDiv(sx4, sxx) - safeDiv(sxx, n), safeDiv(sx3, sxx) - safeDiv(sx, n));

    const Real a2 = safeDiv(p - q, u - v);
    const Real a1 = p - u * a2;
    const Real a0 = count == 0 ? 0.0L : safeDiv(sy - sx * a1 - a2 * sxx, n);

    s.a0 = static_cast<double>(a0);
    s.a1 = static_cast<double>(a1);
    s.a2 = static_cast<double>(a2);
}

void fitCubic(XYSeries& s)
{
    const int count = pointCount(s);
    Real sx = 0, sy = 0, sxx = 0, sx3 = 0, sx4 = 0, sx5 = 0, sx6 = 0, sxy = 0, sxxy = 0, sx3y = 0;
    for (int i = 0; i < count; ++i) {
        const Real x = s.xs[i];
        const Real y = s.ys[i];
        const Real xx = x * x;
        const Real x3 = xx * x;
        sx += x;
        sy += y;
        sxx += xx;
        sx3 += x3;
        sx4 += x3 * x;
        sx5 += x3 * xx;
        sx6 += x3 * x3;
        sxy += x * y;
        sxxy += xx * y;
        sx3y += x3 * y;
    }
    const Real n = count;

    const Real d1 = n * sxx - sx * sx;
    const Real d2 = n * sx3 - sx * sxx;
    const Real d3 = n * sx4 - sx * sx3;

    const Real m = safeDiv(n * sxy - sx * sy, d1);
    const Real t = safeDiv(n * sx3 - sx * sxx, d1);
    const Real v = safeDiv(n * sx4 - sx * sx3, d1);
    const Real j = safeDiv(n * sxxy - sy * sxx, d2);
    const Real l = safeDiv(n * sx4 - sxx * sxx, d2);
    const Real p = safeDiv(n * sx5 - sxx * sx3, d2);
    const Real sc = safeDiv(n * sx3y - sy * sx3, d3);
    const Real w = safeDiv(n * sx5 - sxx * sx3, d3);
    const Real yc = safeDiv(n * sx6 - sx3 * sx3, d3);

    const Real b = safeDiv(j - m, l - t);
    const Real z = safeDiv(p - v, l - t);
    const Real a = safeDiv(sc - m, w - t);
    const Real c = safeDiv(yc - v, w - t);

    const Real a3 = safeDiv(a - b, c - z);
    const Real a2 = b - z * a3;
    const Real a1 = m - t * a2 - v * a3;
    const Real a0 = count == 0 ? 0.0L : (sy - a1 * sx - a2 * sxx - a3 * sx3) / n;

    s.a0 = static_cast<double>(a0);
    s.a1 = static_cast<double>(a1);
    s.a2 = static_cast<double>(a2);
    s.a3 = static_cast<double>(a3);
}

double evalQuadratic(const XYSeries& s, double x, double factor)
{
    const Real xl = x;
    return static_cast<double>(factor * (constantTerm(s, x) + s.a1 * xl + s.a2 * xl * xl));
}

double evalCubic(const XYSeries& s, double x, double factor)
{
    const Real xl = x;
    return static_cast<double>(
        factor * (constantTerm(s, x) + s.a1 * xl + s.a2 * xl * xl + s.a3 * xl * xl * xl));
}

// ---- Multiple regression ----------------------------------------------------------------------
//
// The normal equations of raw columns such as birth years (≈1980) and yen amounts (≈500,000) are
// badly conditioned: their entries carry the huge offsets, and what matters is in the last digits.
// So the fit centres every column on its mean (a first pass), builds the cross products of the
// centred values (a second pass), scales each attribute to about unit length, solves that system
// for the slopes, and finally recovers the intercept from the means. The summary takes the inverse
// of the same system from the same elimination, and the residuals from a third pass.

namespace {

// Rows of the fit a block at a time, held column by column less a centre, so that the sums over a
// block run in registers; the block totals go into long double sums. Columns 0..k-1 are the
// attributes x1..xk, column k is y.
class RowBlocks {
public:
    static constexpr int rows = 128;

    RowBlocks(int k, const RegressionRows& x, const RegressionValues& y)
        : k_(k), x_(x), y_(y), data_(static_cast<std::size_t>(rows) * (k + 1))
    {
    }

    // Rows first .. first + count - 1 less offset (k + 1 values). False when a row has fewer than
    // k + 1 values or does not start with 1.0.
    bool gather(int first, int count, const std::vector<double>& offset)
    {
        const auto rowLength = static_cast<std::size_t>(k_ + 1);
        for (int r = 0; r < count; ++r) {
            const std::vector<double>& row = x_[first + r];
            if (row.size() < rowLength || row[0] != 1.0)
                return false;
            for (int j = 0; j < k_; ++j)
                data_[j * rows + r] = row[j + 1] - offset[j];
            data_[k_ * rows + r] = y_[first + r] - offset[k_];
        }
        return true;
    }

    const double* column(int j) const { return &data_[static_cast<std::size_t>(j) * rows]; }

private:
    int k_;
    const RegressionRows& x_;
    const RegressionValues& y_;
    std::vector<double> data_;
};

// A fit solved in centred and scaled form.
struct CentredFit {
    int k{0};
    std::vector<double> centre;   // k + 1: where each column was centred (attributes, then y)
    std::vector<Real> mean;       // k + 1
    std::vector<Real> sumD;       // k + 1: Σ of the values less their centres
    std::vector<Real> centred;    // (k + 1)²: Σ (xᵢ − x̄ᵢ)(xⱼ − x̄ⱼ), y as column k, full
    std::vector<Real> scale;      // k: the power of two each attribute was divided by
    std::vector<Real> slope;      // k: b1..bk
    std::vector<Real> inverse;    // k × k: the inverse of the scaled system, when asked for

    Real S(int i, int j) const { return centred[static_cast<std::size_t>(i) * (k + 1) + j]; }
};

// The fit of regressionFit (which see for the failures), with the inverse of the scaled system
// when withInverse is set. Extra columns of the elimination do not change the arithmetic of the
// right-hand side, so the slopes are the same either way.
bool solveCentred(int n, int k, const RegressionRows& x, const RegressionValues& y, double tolerance, bool withInverse,
                  CentredFit& f)
{
    if (k < 0 || n < k + 1 || x.size() < static_cast<std::size_t>(n)
        || y.size() < static_cast<std::size_t>(n))
        return false;

    const int cols = k + 1;
    RowBlocks blocks(k, x, y);

    // First pass: Σx and Σx², for the centres and for each column's own size.
    std::vector<double> centre(cols, 0.0);
    std::vector<Real> sum(cols, 0.0L);
    std::vector<Real> squares(cols, 0.0L);
    for (int first = 0; first < n; first += RowBlocks::rows) {
        const int rows = std::min(RowBlocks::rows, n - first);
        if (!blocks.gather(first, rows, centre))
            return false;
        for (int j = 0; j < cols; ++j) {
            const double* column = blocks.column(j);
            sum[j] += blockSum(column, rows);
            squares[j] += blockDot(column, column, rows);
        }
    }

    // Each column is centred near its mean: on the whole number nearest to it when that lies
    // within the column's spread, else on the mean itself. The program's data are whole numbers
    // (yen, years, codes), whose centred values, products and sums (up to 2⁶⁴) are then exact;
    // for other values the subtraction is exact or rounds no more than the value itself was
    // rounded, and a constant column becomes exactly zero. What the centre's distance from the
    // mean leaves in the sums is taken out with Σdᵢ·dⱼ − Σdᵢ·Σdⱼ / n.
    for (int j = 0; j < cols; ++j) {
        const Real average = sum[j] / n;
        const Real variance = squares[j] / n - average * average;
        const Real whole = std::round(average);
        const bool wholeFits = (whole - average) * (whole - average) <= variance;
        centre[j] = static_cast<double>(wholeFits ? whole : average);
    }

    // Second pass: Σdᵢ·dⱼ (upper triangle) and Σdⱼ of the centred values d.
    std::vector<Real> cross(static_cast<std::size_t>(cols) * cols, 0.0L);
    std::vector<Real> sumD(cols, 0.0L);
    for (int first = 0; first < n; first += RowBlocks::rows) {
        const int rows = std::min(RowBlocks::rows, n - first);
        blocks.gather(first, rows, centre);
        for (int i = 0; i < cols; ++i) {
            const double* di = blocks.column(i);
            sumD[i] += blockSum(di, rows);
            for (int j = i; j < cols; ++j)
                cross[i * cols + j] += blockDot(di, blocks.column(j), rows);
        }
    }

    f.k = k;
    f.centre = centre;
    f.sumD = sumD;
    f.centred.assign(static_cast<std::size_t>(cols) * cols, 0.0L);
    for (int i = 0; i < cols; ++i) {
        for (int j = i; j < cols; ++j) {
            const Real v = cross[i * cols + j] - sumD[i] * sumD[j] / n;
            f.centred[i * cols + j] = v;
            f.centred[j * cols + i] = v;
        }
    }
    f.mean.resize(cols);
    for (int j = 0; j < cols; ++j)
        f.mean[j] = centre[j] + sumD[j] / n;

    // Each attribute is scaled to about unit length by a power of two: exact, so the system keeps
    // every digit of the sums, and its diagonal entries all start in [1, 4).
    const Real tol = tolerance;
    f.scale.resize(k);
    for (int j = 0; j < k; ++j) {
        // A spread below tolerance × the column's own size is a constant.
        const Real spread = f.S(j, j);
        if (!(spread > tol * tol * squares[j]))
            return false;
        f.scale[j] = std::ldexp(1.0L, std::ilogb(std::sqrt(spread)));
    }
    // [A | b | I]: the scaled system, its right-hand side and, when asked, the identity.
    const int width = k + 1 + (withInverse ? k : 0);
    std::vector<std::vector<Real>> a(k, std::vector<Real>(width, 0.0L));
    std::vector<Real> startDiagonal(k);
    for (int i = 0; i < k; ++i) {
        for (int j = 0; j < k; ++j)
            a[i][j] = f.S(i, j) / (f.scale[i] * f.scale[j]);
        a[i][k] = f.S(i, k) / f.scale[i];
        if (withInverse)
            a[i][k + 1 + i] = 1.0L;
        startDiagonal[i] = a[i][i];
    }

    // Gauss-Jordan with partial pivoting; the first of equal maxima wins. The pivot of column i is
    // measured against that column's starting diagonal, so the test does not depend on units.
    for (int i = 0; i < k; ++i) {
        int p = i;
        for (int j = i + 1; j < k; ++j) {
            if (std::fabs(a[j][i]) > std::fabs(a[p][i]))
                p = j;
        }
        const Real pivot = std::fabs(a[p][i]);
        if (!(pivot >= tol * startDiagonal[i] && pivot > 0))
            return false;
        if (p != i)
            std::swap(a[i], a[p]);
        const Real inverse = 1.0L / a[i][i];
        for (int c = i + 1; c < width; ++c)
            a[i][c] *= inverse;
        for (int q = 0; q < k; ++q) {
            if (q == i)
                continue;
            const Real factor = a[q][i];
            for (int c = i + 1; c < width; ++c)
                a[q][c] -= factor * a[i][c];
        }
    }

    f.slope.resize(k);
    for (int j = 0; j < k; ++j)
        f.slope[j] = a[j][k] / f.scale[j];
    if (withInverse) {
        f.inverse.resize(static_cast<std::size_t>(k) * k);
        for (int i = 0; i < k; ++i)
            for (int j = 0; j < k; ++j)
                f.inverse[static_cast<std::size_t>(i) * k + j] = a[i][k + 1 + j];
    }
    return true;
}

// [b0, b1..bk] in double, the intercept recovered from the means.
RegressionValues coefficientsOf(const CentredFit& f)
{
    RegressionValues result(f.k + 1);
    Real intercept = f.mean[f.k];
    for (int j = 0; j < f.k; ++j) {
        result[j + 1] = static_cast<double>(f.slope[j]);
        intercept -= f.slope[j] * f.mean[j];
    }
    result[0] = static_cast<double>(intercept);
    return result;
}

// Errors of the distribution functions come back as NaN (then treated as undefined), not as
// exceptions; the arguments are checked before anyway.
namespace bmp = boost::math::policies;
using QuietPolicy = bmp::policy<bmp::domain_error<bmp::errno_on_error>, bmp::pole_error<bmp::errno_on_error>,
                                bmp::overflow_error<bmp::errno_on_error>,
                                bmp::evaluation_error<bmp::errno_on_error>>;

double finiteOrZero(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

}  // namespace

bool regressionFit(int n, int k, const RegressionRows& x, const RegressionValues& y, double tolerance,
                   RegressionValues& coefficients)
{
    CentredFit f;
    if (!solveCentred(n, k, x, y, tolerance, false, f))
        return false;
    coefficients = coefficientsOf(f);
    return true;
}

bool regressionSummary(int n, int k, const RegressionRows& x, const RegressionValues& y, double tolerance,
                       RegressionSummary& s)
{
    s = RegressionSummary{};
    CentredFit f;
    if (!solveCentred(n, k, x, y, tolerance, true, f))
        return false;

    const RegressionValues b = coefficientsOf(f);
    const auto kk = static_cast<std::size_t>(k);
    s.n = n;
    s.k = k;
    s.residualDf = n - k - 1;
    s.coefficients.resize(kk + 1);
    for (std::size_t j = 0; j <= kk; ++j)
        s.coefficients[j].estimate = b[j];

    // Third pass: e = (y − cy) − e0 − Σ bj·(xj − cj), the centred values as the fit saw them, e0
    // the fit's value at the centres. No cancellation between the intercept and large attribute
    // values, whatever their magnitude.
    Real e0 = f.sumD[k] / n;
    for (int j = 0; j < k; ++j)
        e0 -= f.slope[j] * (f.sumD[j] / n);
    RowBlocks blocks(k, x, y);
    Real sse = 0;
    std::array<Real, RowBlocks::rows> e{};
    for (int first = 0; first < n; first += RowBlocks::rows) {
        const int rows = std::min(RowBlocks::rows, n - first);
        blocks.gather(first, rows, f.centre);
        const double* dy = blocks.column(k);
        for (int r = 0; r < rows; ++r)
            e[r] = dy[r] - e0;
        for (int j = 0; j < k; ++j) {
            const double* dj = blocks.column(j);
            const Real bj = f.slope[j];
            for (int r = 0; r < rows; ++r)
                e[r] -= bj * dj[r];
        }
        for (int r = 0; r < rows; ++r)
            sse += e[r] * e[r];
    }
    const Real sst = f.S(k, k);
    s.SST = static_cast<double>(sst);
    s.SSE = static_cast<double>(sse);

    // What needs no residual: the means, the centred inverse, the correlations, the VIF.
    s.means.resize(kk);
    s.inverse.resize(kk * kk);
    s.correlations.resize(kk * kk);
    for (int i = 0; i < k; ++i) {
        s.means[i] = static_cast<double>(f.mean[i]);
        for (int j = 0; j < k; ++j) {
            const std::size_t ij = static_cast<std::size_t>(i) * kk + j;
            s.inverse[ij] = static_cast<double>(f.inverse[ij] / (f.scale[i] * f.scale[j]));
            s.correlations[ij] = static_cast<double>(f.S(i, j) / std::sqrt(f.S(i, i) * f.S(j, j)));
        }
        // VIF = Sjj·(S⁻¹)jj, the same product in the scaled system.
        const Real diagonal = f.S(i, i) / (f.scale[i] * f.scale[i]);
        s.coefficients[i + 1].vif =
            static_cast<double>(f.inverse[static_cast<std::size_t>(i) * kk + i] * diagonal);
    }

    const int df = s.residualDf;
    if (df > 0)
        s.residualSD = static_cast<double>(std::sqrt(sse / df));
    if (!(sst >= tolerance)) {
        s.status = SummaryStatus::ConstantTarget;
        return true;
    }
    const Real r2 = std::clamp(1 - sse / sst, 0.0L, 1.0L);
    s.R2 = static_cast<double>(r2);
    s.R = static_cast<double>(std::sqrt(r2));
    for (int j = 0; j < k; ++j)
        s.coefficients[j + 1].standardised = static_cast<double>(f.slope[j] * std::sqrt(f.S(j, j) / sst));
    if (df == 0) {
        s.status = SummaryStatus::NoResidualDegrees;
        return true;
    }

    const Real variance = sse / df;
    s.adjustedR2 = static_cast<double>(1 - variance / (sst / (n - 1)));
    const boost::math::students_t_distribution<double, QuietPolicy> studentT(df);
    s.tQuantile = finiteOrZero(boost::math::quantile(studentT, 0.975));

    // Var(bj) = s²·(S⁻¹)jj; Var(b0) = s²·(1/n + x̄ᵀS⁻¹x̄), both through the scaled inverse.
    Real interceptFactor = 1.0L / n;
    for (int i = 0; i < k; ++i) {
        for (int j = 0; j < k; ++j)
            interceptFactor += (f.mean[i] / f.scale[i]) * f.inverse[static_cast<std::size_t>(i) * kk + j]
                * (f.mean[j] / f.scale[j]);
    }
    const bool perfect = sse <= 1e-24L * sst;
    for (std::size_t j = 0; j <= kk; ++j) {
        CoefficientSummary& c = s.coefficients[j];
        const Real factor = j == 0 ? interceptFactor
                                   : f.inverse[(j - 1) * kk + (j - 1)] / (f.scale[j - 1] * f.scale[j - 1]);
        const double se = perfect ? 0.0 : static_cast<double>(std::sqrt(variance * std::max(factor, 0.0L)));
        c.standardError = se;
        c.lower = c.estimate - s.tQuantile * se;
        c.upper = c.estimate + s.tQuantile * se;
        if (!perfect && se > 0) {
            c.t = c.estimate / se;
            c.p = finiteOrZero(2 * boost::math::cdf(boost::math::complement(studentT, std::fabs(c.t))));
        }
    }
    if (perfect) {
        s.status = SummaryStatus::PerfectFit;
        return true;
    }
    if (k > 0) {
        s.F = static_cast<double>(((sst - sse) / k) / variance);
        const boost::math::fisher_f_distribution<double, QuietPolicy> fisher(k, df);
        s.Fp = finiteOrZero(boost::math::cdf(boost::math::complement(fisher, s.F)));
    }
    s.status = SummaryStatus::Complete;
    return true;
}

std::vector<RowResidual> regressionResiduals(int n, const RegressionRows& x, const RegressionValues& y,
                                             const RegressionSummary& s)
{
    const int k = s.k;
    const auto kk = static_cast<std::size_t>(k);
    if (s.status == SummaryStatus::NotFitted || n != s.n || n <= 0
        || x.size() < static_cast<std::size_t>(n) || y.size() < static_cast<std::size_t>(n)
        || s.coefficients.size() != kk + 1 || s.means.size() != kk || s.inverse.size() != kk * kk)
        return {};
    const bool standardise = s.status == SummaryStatus::Complete && s.residualSD > 0;
    std::vector<RowResidual> out(static_cast<std::size_t>(n));
    std::vector<double> d(kk);
    for (int r = 0; r < n; ++r) {
        const std::vector<double>& row = x[r];
        if (row.size() < kk + 1)
            return {};
        RowResidual& o = out[r];
        Real fitted = s.coefficients[0].estimate;
        for (std::size_t j = 1; j <= kk; ++j)
            fitted += Real(row[j]) * s.coefficients[j].estimate;
        o.fitted = static_cast<double>(fitted);
        o.residual = static_cast<double>(y[r] - fitted);
        for (std::size_t j = 0; j < kk; ++j)
            d[j] = row[j + 1] - s.means[j];
        double q = 0;
        for (std::size_t i = 0; i < kk; ++i) {
            const double* c = &s.inverse[i * kk];
            double ci = 0;
            for (std::size_t j = 0; j < kk; ++j)
                ci += c[j] * d[j];
            q += d[i] * ci;
        }
        o.leverage = 1.0 / n + q;
        if (standardise && o.leverage < 1 - 1e-12)
            o.standardised = o.residual / (s.residualSD * std::sqrt(1 - o.leverage));
    }
    return out;
}

QString accuracyJudgement(double r2, double r)
{
    if (r2 >= 0.8 && r >= 0.9)
        return QStringLiteral("分析精度の判定 →　非常に良い");
    if (r2 >= 0.5 && r >= 0.7)
        return QStringLiteral("分析精度の判定 →　やや良い");
    return QStringLiteral("分析精度の判定 →　良くない");
}

bool regressionStatistics(int n, int k, double tolerance, FitStatistics& stats, const RegressionValues& coef,
                          const RegressionValues& y, const RegressionRows& x)
{
    stats.R = 0;
    stats.R2 = 0;
    stats.adjustedR2 = 0;
    stats.SST = 0;
    stats.SSE = 0;

    if (n <= 0 || k < 0 || coef.size() < static_cast<std::size_t>(k + 1)
        || y.size() < static_cast<std::size_t>(n) || x.size() < static_cast<std::size_t>(n))
        return false;
    const auto rowLength = static_cast<std::size_t>(k + 1);
    Real sumY = 0;
    for (int r = 0; r < n; ++r) {
        if (x[r].size() < rowLength)
            return false;
        sumY += y[r];
    }
    const Real meanY = sumY / n;

    Real sst = 0;
    Real sse = 0;
    for (int r = 0; r < n; ++r) {
        const double* row = x[r].data();
        Real fitted = coef[0];
        for (int j = 1; j <= k; ++j)
            fitted += Real(row[j]) * coef[j];
        const Real deviation = y[r] - meanY;
        const Real residual = y[r] - fitted;
        sst += deviation * deviation;
        sse += residual * residual;
    }
    stats.SST = static_cast<double>(sst);
    stats.SSE = static_cast<double>(sse);

    if (!(sst >= tolerance))
        return false;

    const Real r2 = 1 - sse / sst;
    stats.R2 = static_cast<double>(r2);
    stats.R = static_cast<double>(std::sqrt(std::fabs(r2)));

    if (n - k < 2)
        return false;

    stats.adjustedR2 = static_cast<double>(1 - (sse / sst) * (n - 1) / (n - k - 1));
    stats.judgement = accuracyJudgement(stats.R2, stats.R);
    return true;
}

double predict(const std::vector<double>& xrow, const RegressionValues& coef)
{
    if (coef.empty())
        return 0;
    const std::size_t terms = std::min(coef.size(), xrow.size());
    Real fitted = coef[0];
    for (std::size_t j = 1; j < terms; ++j)
        fitted += Real(xrow[j]) * coef[j];
    return static_cast<double>(roundHalfEven(fitted));
}

RegressionWorkArea& regressionWorkArea()
{
    static RegressionWorkArea area;
    return area;
}

}  // namespace analysis
