#pragma once
// The residuals of an optimal wage analysis without a window: every employee's fitted value and
// residual with its plot mark, the employees the model says are paid far from their peers (an
// internally standardised residual beyond ±2), their list as text, and the residual chart (residual
// against fitted value, marks by group) drawn with QPainter on any paint device.

#include "analysis/PlotSeries.h"
#include "optimal/OptimalWage.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class QPainter;

namespace optimal {

// An employee's place against the model.
struct EmployeeResidual {
    QString SCO;
    QString SCOT;
    QString SNA;
    qint64 mark{0};          // MCO, the plot mark
    qint64 actual{0};        // the target amount, yen
    qint64 optimal{0};       // FITKIN: the prediction rounded to whole yen
    double fitted{0};        // ŷ unrounded, yen
    double residual{0};      // y − ŷ, yen
    double standardised{0};  // residual / (s·√(1 − leverage)); 0 when the summary gives none
};

// Beyond this standardised residual, either way, an employee is listed.
inline constexpr double kOutlierLimit = 2.0;

struct ResidualAnalysis {
    std::vector<EmployeeResidual> employees;   // every analysed employee, in SCO order
    std::vector<int> above;   // indexes of the employees above +2, the largest first (then SCO order)
    std::vector<int> below;   // indexes of those below −2, the most negative first (then SCO order)
    bool standardised{false}; // the summary is Complete, so standardised residuals exist
    double residualSD{0};     // s, yen
};

// From the analysis just run and its work area (rows in the same order). Empty when the work area
// holds no summary of a fit or does not match the analysis.
ResidualAnalysis residualAnalysis(const OptimalAnalysis& analysis, const analysis::RegressionWorkArea& work);

// The outlier list: the headings (区分, No, 社員ｺｰﾄﾞ, 社員名, the target's name, 最適賃金, 残　差,
// 標準化残差) and one row per listed employee, those above the model first. Amounts "#,##0",
// the standardised residual "0.00".
QStringList outlierHeadings(const QString& targetName);
QStringList outlierRow(const EmployeeResidual& e);
// Indexes into employees in list order: above, then below.
std::vector<int> outlierOrder(const ResidualAnalysis& r);

// One axis of the residual chart: a range from `from` to `to` in whole steps.
struct ResidualAxis {
    double from{0};
    double to{1};
    double step{1};
};
// The range that covers lo … hi in about `ticks` steps of 1, 2 or 5 × 10ⁿ, its ends on whole steps;
// lo = hi widens to one step either side; values that are no finite numbers give 0 … 1.
ResidualAxis niceAxis(double lo, double hi, int ticks);

// What the residual chart shows, in 万円.
struct ResidualChartModel {
    std::vector<double> x;             // fitted values
    std::vector<double> y;             // residuals
    std::vector<int> markIndex;        // 0..8 per point (analysis::markIndexOf of its mark)
    std::vector<bool> listed;          // ringed: the employees of the outlier list
    analysis::MarkSet marks;           // the company's marks (symbol, colour, size, legend)
    std::array<int, 9> groupCount{};   // points per mark 1..9 (the legend shows those with points)
    double band{0};                    // 2·s: the dashed lines at ±band (0 draws none)
    QString xTitle;
    QString yTitle;
};
ResidualChartModel residualChartModel(const ResidualAnalysis& r, const analysis::MarkSet& marks,
                                      const QString& targetName);

// One drawing of the residual chart at a size: the axes from the points (y symmetric around 0,
// taking in the band), the zero line, the band, every point's mark, rings around the listed ones,
// the titles and the legend. Marks are drawn as the plot window draws them: the symbol's text box
// with its top-left corner at the point − (7, 7).
class ResidualChartPainter {
public:
    ResidualChartPainter(const ResidualChartModel& model, QSize size);

    void paint(QPainter& p) const;
    // The topmost (last drawn) point whose mark covers pixel; -1 for none.
    int pointAt(QPoint pixel) const;

    const ResidualAxis& xAxis() const { return x_; }
    const ResidualAxis& yAxis() const { return y_; }
    QRect plotRect() const { return plot_; }
    QPoint pixelOf(double x, double y) const;
    const std::vector<QPoint>& positions() const { return positions_; }

private:
    const ResidualChartModel& m_;
    QSize size_;
    ResidualAxis x_;
    ResidualAxis y_;
    QRect plot_;
    std::vector<QPoint> positions_;
    std::array<QImage, 9> symbols_;
};

}  // namespace optimal
