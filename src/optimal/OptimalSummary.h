#pragma once
// The regression summary of an optimal wage analysis as the result screen, its CSV file and the
// spreadsheet export show it: a table of texts with the unrounded figures beside them, and a
// plain-language reading of the F test, each p value and each VIF above 10. Plain computation.

#include "analysis/Regression.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace optimal {

// One cell: what is shown, and for a figure its unrounded value (what a spreadsheet cell should
// hold). Labels, empty cells and figures the data leave undefined (shown "－") have no value.
struct SummaryCell {
    QString text;
    std::optional<double> value;
};
using SummaryRow = std::vector<SummaryCell>;

inline constexpr int kSummaryColumns = 9;

struct SummaryTable {
    std::vector<SummaryRow> rows;   // kSummaryColumns cells each; row 0 the headings
    QStringList readings;           // the plain-language reading, one sentence each
};

// The summary of the fit whose names (target first, as in the work area) are given:
//   row 0        項目, 推定値, 標準誤差, t値, p値, 95%信頼区間 下限, 95%信頼区間 上限, VIF, 標準化係数
//   1 … k + 1    切片, then each attribute by name (the intercept has no VIF and no 標準化係数)
//   k + 2        empty
//   k + 3 …      社員数, 残差の自由度, 残差標準偏差, 重相関R, 決定係数R2, 自由度調整済みR2 (value in
//                column 1), F値 (value in column 1, its p value in the p値 column)
// Figures are rounded for display: estimates, standard errors, intervals and the residual SD to 4
// decimals with thousands separators, t and F to 3, p to 4 (below 0.0001 "<0.0001"), VIF to 2,
// standardised coefficients to 4, R and R² to 7. What the summary's status leaves undefined
// reads "－". A summary without a fit gives the headings only.
SummaryTable buildSummaryTable(const analysis::RegressionSummary& summary, const analysis::RegressionNames& names);

// The reading of the summary, in the order: what the status rules out (when it is not Complete),
// the F test with R², each coefficient's p value (the intercept first), each attribute with a VIF
// above 10 (named with the attribute it moves with when their correlation is at least 0.9, each
// such pair once), and the attribute with the largest standardised coefficient.
QStringList summaryReadings(const analysis::RegressionSummary& summary, const analysis::RegressionNames& names);

}  // namespace optimal
