#pragma once

// Least-squares fits of the analyses:
//  - quadratic and cubic curves through the points of a plot series, and their evaluation;
//  - the multiple linear regression of one wage item on k employee attributes (optimal wage), its
//    statistics with the accuracy judgement, and the prediction of one employee's value.
// Everything here is plain computation: no widgets, no database.

#include "analysis/Series.h"

#include <QString>

#include <vector>

namespace analysis {

// ---- Curves through a series ------------------------------------------------------------------

// Fits y = a0 + a1·x + a2·x² through the first n points and writes a0, a1, a2 (a3 is not touched).
// Never fails: a quotient whose divisor vanishes (|d| < 1e-12) counts as 0, so a degenerate series
// gets a simpler curve (one point: a level line at its y; all x = 0: the mean of y; empty: zeros).
void fitQuadratic(XYSeries& series);

// Fits y = a0 + a1·x + a2·x² + a3·x³ through the first n points; same rules as fitQuadratic.
void fitCubic(XYSeries& series);

// The fitted curve at x, times factor (10000 gives yen from 万円). A series that starts at x = 0
// (minX = 0, maxX ≠ 0) is drawn from 0: its constant term becomes a0·x / maxX / 2.
double evalQuadratic(const XYSeries& series, double x, double factor);
double evalCubic(const XYSeries& series, double x, double factor);

// ---- Multiple regression ----------------------------------------------------------------------

// Row r of the explanatory values: [1.0, x1, ..., xk]; the leading 1.0 carries the intercept.
using RegressionRows = std::vector<std::vector<double>>;
// Dependent values (one per row), or the coefficients b0 (intercept), b1 ... bk.
using RegressionValues = std::vector<double>;
// Name 0 is the dependent item, names 1..k the explanatory attributes, as the result shows them.
using RegressionNames = std::vector<QString>;

// Statistics of a fit over n rows with k attributes; ŷ = b0 + Σ bj·xj unrounded.
struct FitStatistics {
    double R{0};           // sqrt(|R2|), multiple correlation
    double R2{0};          // 1 - SSE/SST
    double adjustedR2{0};  // 1 - (SSE/SST)·(n-1)/(n-k-1)
    double SST{0};         // Σ (y - ȳ)²
    double SSE{0};         // Σ (y - ŷ)²
    QString judgement;     // "分析精度の判定 →　..." from R2 and R; see regressionStatistics
};

// Fits y = b0 + b1·x1 + ... + bk·xk by least squares over the first n rows and writes
// coefficients = [b0, b1, ..., bk]. Returns false, leaving coefficients as they were, when
//  - n < k + 1 (fewer rows than unknowns), k < 0, a row has fewer than k + 1 values, y fewer
//    than n, or the first value of a row is not 1.0;
//  - an attribute is constant: its root-mean-square deviation from its mean is not above
//    tolerance × its root mean square (it cannot be told apart from the intercept);
//  - an attribute is (almost) a linear combination of the others: the normal equations are
//    built from the columns centred on their means and scaled to about unit length, and a pivot
//    of their Gauss-Jordan elimination (partial pivoting) below tolerance × the diagonal entry its
//    column started from fails. For a pivot on the diagonal that ratio is the share of xj's
//    centred sum of squares that the attributes eliminated before it leave unexplained.
// The rule is relative, so it holds at any magnitude (birth years, yen amounts, 100,000 rows),
// where an absolute tolerance on the raw normal matrix would drown in rounding. Centring and
// scaling also keep the coefficients accurate to about 12 significant digits on large, nearly
// collinear columns. Sums run in long double. The optimal wage analysis passes 1e-10.
bool regressionFit(int n, int k, const RegressionRows& x, const RegressionValues& y, double tolerance,
                   RegressionValues& coefficients);

// Computes stats for coefficients coef ([b0..bk]) over the first n rows of x and y.
// Clears R, R2, adjustedR2, SST and SSE first, then:
//  - SST below tolerance (y almost constant): returns false with SST and SSE set, R = R2 = 0;
//  - n - k < 2: returns false with R, R2, SST and SSE set and adjustedR2 = 0;
//  - otherwise sets everything, including the judgement, and returns true.
// On a false result the judgement keeps its previous value: a caller starting a new analysis
// clears it first, so that no judgement of an earlier run is shown. n ≤ 0 or inputs shorter than
// n and k say return false with everything cleared.
bool regressionStatistics(int n, int k, double tolerance, FitStatistics& stats, const RegressionValues& coef,
                          const RegressionValues& y, const RegressionRows& x);

// The judgement text for R² and R: "非常に良い" from R² ≥ 0.8 and R ≥ 0.9, "やや良い" from
// R² ≥ 0.5 and R ≥ 0.7, else "良くない".
QString accuracyJudgement(double r2, double r);

// b0 + Σ bj·xj for one row laid out as in RegressionRows ([1.0, x1..xk]; its first value is not read),
// rounded to a whole number with halves to the even neighbour (253500.5 → 253500).
// k is coef.size() - 1; a shorter row uses the attributes it has.
double predict(const std::vector<double>& xrow, const RegressionValues& coef);

// ---- Regression summary ----------------------------------------------------------------------

// What the data allow to be said beyond the coefficients. The first that applies, in this order:
enum class SummaryStatus {
    NotFitted,          // the fit failed (regressionFit's reasons): everything is 0 or empty
    ConstantTarget,     // SST below the tolerance (y almost constant): estimates, residualSD, SST,
                        // SSE and VIF only
    NoResidualDegrees,  // n = k + 1: the fit passes through every row; estimates, R, R², SST, VIF
                        // and standardised coefficients only
    PerfectFit,         // SSE ≤ 1e-24·SST (the residuals are rounding noise): standard errors 0,
                        // intervals [b, b]; t, p, F and its p are unbounded or undefined, left 0
    Complete,           // every figure set
};

// One coefficient of the fit. Figures that the status leaves undefined are 0.
struct CoefficientSummary {
    double estimate{0};       // b_j, as regressionFit gives it
    double standardError{0};  // s·√c_jj, c = (XᵀX)⁻¹ of the rows [1, x1..xk]
    double t{0};              // b_j / standardError
    double p{0};              // 2·P(T > |t|), T Student's t with n − k − 1 degrees of freedom
    double lower{0};          // b_j − t₀.₉₇₅(n − k − 1)·standardError
    double upper{0};          // b_j + t₀.₉₇₅(n − k − 1)·standardError
    double vif{0};            // 1 / (1 − R_j²), R_j² of x_j on the other attributes; 0 for b_0
    double standardised{0};   // b_j·√(S_jj / S_yy) (S the centred sums of squares); 0 for b_0
};

// The summary of a fit of n rows and k attributes. Figures the status leaves undefined are 0.
struct RegressionSummary {
    SummaryStatus status{SummaryStatus::NotFitted};
    int n{0};
    int k{0};
    int residualDf{0};        // n − k − 1
    std::vector<CoefficientSummary> coefficients;   // k + 1: the intercept b_0, then b_1..b_k
    double residualSD{0};     // s = √(SSE / (n − k − 1))
    double R{0};              // √R²
    double R2{0};             // 1 − SSE / SST
    double adjustedR2{0};     // 1 − (SSE / (n − k − 1)) / (SST / (n − 1))
    double F{0};              // ((SST − SSE) / k) / (SSE / (n − k − 1)); needs k ≥ 1
    double Fp{0};             // P(F(k, n − k − 1) > F)
    double SST{0};            // Σ (y − ȳ)²
    double SSE{0};            // Σ (y − ŷ)², ŷ from the unrounded long double coefficients
    double tQuantile{0};      // t₀.₉₇₅(n − k − 1), the factor of the 95 % intervals
    // For the rows' leverages and the plain-language reading, k values or k × k row by row:
    std::vector<double> means;          // x̄_1..x̄_k
    std::vector<double> inverse;        // (X̃ᵀX̃)⁻¹, X̃ the attribute columns centred on their means
    std::vector<double> correlations;   // r_ij = S_ij / √(S_ii·S_jj) between the attributes
};

// Fits y on x exactly as regressionFit does (the same coefficients, bit for bit, and the same
// reasons to fail) and summarises the fit. The standard errors come from the inverse of the same
// centred and scaled system, built in long double by the Gauss-Jordan elimination that solves it,
// so they are as accurate as the coefficients (about 12 significant digits where the attributes
// are nearly collinear); SSE comes from a third pass over the rows, with the residuals of the
// centred values in long double. Distribution functions: Boost.Math. Returns false with
// status NotFitted when the fit fails; otherwise true, whatever the status.
bool regressionSummary(int n, int k, const RegressionRows& x, const RegressionValues& y, double tolerance,
                       RegressionSummary& summary);

// One row's part in a fit.
struct RowResidual {
    double fitted{0};         // ŷ = b0 + Σ bj·xj, unrounded
    double residual{0};       // y − ŷ
    double leverage{0};       // h = 1/n + (x − x̄)ᵀ(X̃ᵀX̃)⁻¹(x − x̄)
    double standardised{0};   // residual / (s·√(1 − h)); 0 unless the status is Complete, and 0
                              // for a row the fit must pass through (h ≥ 1 − 1e-12)
};

// The first n rows' fitted values, residuals, leverages and internally standardised residuals for
// the summary of their fit. Empty when the summary is NotFitted or the inputs are shorter than n
// and its k say.
std::vector<RowResidual> regressionResiduals(int n, const RegressionRows& x, const RegressionValues& y,
                                             const RegressionSummary& summary);

// The work area of the last optimal wage analysis. The analysis screen fills it, the result
// table and the analysis evaluation read it afterwards. One instance for the program, used from
// the user-interface thread only.
struct RegressionWorkArea {
    int n{0};             // rows
    int k{0};             // attributes
    RegressionRows x;              // n rows [1.0, x1..xk]
    RegressionValues y;              // n dependent values
    RegressionValues coefficients;   // b0..bk after a successful fit
    RegressionNames names;       // dependent item, then the k attributes
    FitStatistics statistics;
    RegressionSummary summary;   // of the same fit
};

RegressionWorkArea& regressionWorkArea();

}  // namespace analysis
