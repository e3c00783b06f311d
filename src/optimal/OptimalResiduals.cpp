/*
 * Turns a regression's residuals for the analysed employees into an outlier table and a residual
 * scatter chart. residualAnalysis pairs each employee with its fitted value, residual and
 * standardised residual, and collects the indexes beyond kOutlierLimit. outlierOrder,
 * outlierHeadings and outlierRow lay those indexes out as table rows. residualChartModel scales
 * amounts by 10000 and flags the listed points. ResidualChartPainter fixes its axes and pixel
 * positions in the constructor; paint draws from those positions and pointAt hit-tests against the
 * same ones.
 */
#include "optimal/OptimalResiduals.h"

#include "analysis/ChartPainter.h"
#include "common/SharedRoutines.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace optimal {

ResidualAnalysis residualAnalysis(const OptimalAnalysis& a, const analysis::RegressionWorkArea& w)
{
    ResidualAnalysis out;
    const std::vector<analysis::RowResidual> rows = analysis::regressionResiduals(w.n, w.x, w.y, w.summary);
    // Residual rows must match employees one to one by index. An empty or mismatched result gives
    // an empty analysis with no employees.
    if (rows.empty() || rows.size() != a.employees.size())
        return out;
    // Only a Complete summary marks the residuals as standardised, and only then does the chart
    // draw its band.
    out.standardised = w.summary.status == analysis::SummaryStatus::Complete;
    out.residualSD = w.summary.residualSD;
    out.employees.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const AnalysedEmployee& e = a.employees[i];
        out.employees.push_back({e.SCO, e.SCOT, e.SNA, e.mark, e.actual, e.optimal, rows[i].fitted,
                                 rows[i].residual, rows[i].standardised});
        // The test is strict, so a standardised residual exactly at the limit is not listed. The
        // chart's listed flag uses the same test.
        if (rows[i].standardised > kOutlierLimit)
            out.above.push_back(int(i));
        else if (rows[i].standardised < -kOutlierLimit)
            out.below.push_back(int(i));
    }
    auto z = [&out](int i) { return out.employees[size_t(i)].standardised; };
    // Above is ordered from the largest z and below from the most negative. The stable sort keeps
    // employee order among ties.
    std::stable_sort(out.above.begin(), out.above.end(), [&z](int l, int r) { return z(l) > z(r); });
    std::stable_sort(out.below.begin(), out.below.end(), [&z](int l, int r) { return z(l) < z(r); });
    return out;
}

QStringList outlierHeadings(const QString& targetName)
{
    return {QStringLiteral("区分"),     QStringLiteral("No"),     QStringLiteral("社員ｺｰﾄﾞ"),
            QStringLiteral("社員名"),   targetName,              QStringLiteral("最適賃金"),
            QStringLiteral("残　差"),   QStringLiteral("標準化残差")};
}

QStringList outlierRow(const EmployeeResidual& e)
{
    const QString amount = QStringLiteral("#,##0");
    // The residual column is actual minus optimal, which need not equal the regression residual in
    // the last column.
    return {e.standardised > 0 ? QStringLiteral("モデルより高い") : QStringLiteral("モデルより低い"),
            e.SCO,
            e.SCOT,
            e.SNA,
            app::formatNumber(amount, double(e.actual)),
            app::formatNumber(amount, double(e.optimal)),
            app::formatNumber(amount, double(e.actual - e.optimal)),
            app::formatNumber(QStringLiteral("0.00"), e.standardised)};
}

std::vector<int> outlierOrder(const ResidualAnalysis& r)
{
    // Employees above the model come first, then those below, each group in its sorted order.
    std::vector<int> order = r.above;
    order.insert(order.end(), r.below.begin(), r.below.end());
    return order;
}

ResidualAxis niceAxis(double lo, double hi, int ticks)
{
    // Non-finite bounds, or a span that overflows, give a value-initialised axis.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(hi - lo))
        return {};
    if (hi < lo)
        std::swap(lo, hi);
    ticks = std::max(1, ticks);
    double span = hi - lo;
    // A zero span uses |lo|, or 1 when lo is 0, so the step never becomes zero.
    if (!(span > 0))
        span = lo != 0 ? std::fabs(lo) : 1.0;
    const double raw = span / ticks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / magnitude;
    // Example: lo 0, hi 37, ticks 8 gives raw 4.625, magnitude 1, f 4.625, so step 5 and an axis
    // of 0 to 40.
    const double step = (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * magnitude;
    ResidualAxis a{std::floor(lo / step) * step, std::ceil(hi / step) * step, step};
    // Example: lo = hi = 5 gives span 5 and raw 0.625. f is 6.25, so the step is 10 × 0.1 = 1. The
    // axis from 5 to 5 is then widened to 4 to 6.
    if (a.to - a.from < step / 2) {
        a.from -= step;
        a.to += step;
    }
    return a;
}

ResidualChartModel residualChartModel(const ResidualAnalysis& r, const analysis::MarkSet& marks, const QString& targetName)
{
    ResidualChartModel m;
    m.marks = marks;
    m.x.reserve(r.employees.size());
    m.y.reserve(r.employees.size());
    for (const EmployeeResidual& e : r.employees) {
        // Amounts are plotted in units of 10000, matching the axis titles.
        m.x.push_back(e.fitted / 10000);
        m.y.push_back(e.residual / 10000);
        m.markIndex.push_back(analysis::markIndexOf(e.mark));
        m.listed.push_back(std::fabs(e.standardised) > kOutlierLimit);
        // Only marks 1 to 9 are counted for the legend. Points with other marks are still plotted.
        if (e.mark >= 1 && e.mark <= 9)
            ++m.groupCount[size_t(e.mark - 1)];
    }
    // The band is two residual standard deviations in chart units. A zero value hides the band
    // lines and both of their legend entries.
    m.band = r.standardised ? 2 * r.residualSD / 10000 : 0;
    m.xTitle = QStringLiteral("回帰式による") + targetName + QStringLiteral("（万円）");
    m.yTitle = QStringLiteral("残差 = 実際の額 − 回帰式（万円）");
    return m;
}

namespace {

constexpr int kLeft = 72;
constexpr int kTop = 36;
constexpr int kBottom = 52;
constexpr int kLegendWidth = 190;

// A tick value with as many decimals as its step needs.
QString tickText(double v, double step)
{
    // Example: step 0.5 gives one decimal and step 0.01 gives two. The 1e-9 keeps a step of 0.1 at
    // one decimal even when log10 rounds slightly off.
    const int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step) - 1e-9));
    QString picture = QStringLiteral("#,##0");
    if (decimals > 0)
        picture += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    // Values within step/1000 of zero print as 0, so accumulated error such as 0.1 × 3 − 0.3 never
    // shows as a tiny negative.
    return app::formatNumber(picture, std::fabs(v) < step / 1000 ? 0.0 : v);
}

// The steps of an axis, at most 100 (an axis of niceAxis has about the ticks asked for).
int tickCount(const ResidualAxis& a)
{
    // Rounding absorbs floating error in the division. A non-finite quotient draws only the first
    // tick, and the clamp caps the paint loops at 101 ticks.
    const double steps = std::round((a.to - a.from) / a.step);
    return std::isfinite(steps) ? int(std::clamp(steps, 0.0, 100.0)) : 0;
}

} // namespace

ResidualChartPainter::ResidualChartPainter(const ResidualChartModel& model, QSize size) : m_(model), size_(size)
{
    // extent starts at the band so the band lines always fit. The y axis is symmetric about zero
    // with a 5% margin.
    double xLo = 0, xHi = 0, extent = model.band;
    if (!model.x.empty()) {
        const auto [xMin, xMax] = std::minmax_element(model.x.begin(), model.x.end());
        xLo = *xMin;
        xHi = *xMax;
    }
    for (double v : model.y)
        extent = std::max(extent, std::fabs(v));
    x_ = niceAxis(xLo, xHi, 8);
    y_ = niceAxis(-extent * 1.05, extent * 1.05, 8);
    // The right side keeps room for the legend. Both plot sizes are at least 10 px on a small
    // canvas.
    plot_ = QRect(kLeft, kTop, std::max(10, size.width() - kLeft - kLegendWidth),
                  std::max(10, size.height() - kTop - kBottom));
    for (std::size_t i = 0; i < symbols_.size(); ++i)
        symbols_[i] = analysis::markSymbolImage(model.marks[i]);
    positions_.reserve(model.x.size());
    for (std::size_t i = 0; i < model.x.size(); ++i)
        positions_.push_back(pixelOf(model.x[i], i < model.y.size() ? model.y[i] : 0.0));
}

QPoint ResidualChartPainter::pixelOf(double x, double y) const
{
    const double px = plot_.left() + (x - x_.from) / (x_.to - x_.from) * plot_.width();
    // The y axis is inverted because pixel y grows downward, so larger residuals appear higher.
    const double py = plot_.bottom() - (y - y_.from) / (y_.to - y_.from) * plot_.height();
    return {int(std::lround(px)), int(std::lround(py))};
}

void ResidualChartPainter::paint(QPainter& p) const
{
    p.save();
    p.fillRect(QRect(QPoint(0, 0), size_), Qt::white);
    const QFont font = analysis::canvasFont(9);
    p.setFont(font);
    const QFontMetrics fm(font);

    // Grid, ticks and their numbers.
    const QPen gridPen(QColor(220, 220, 220), 1);
    const QPen textPen(Qt::black);
    // i runs to count inclusive, so both ends of the axis get a tick.
    for (int i = 0, count = tickCount(x_); i <= count; ++i) {
        const double v = x_.from + i * x_.step;
        const int px = pixelOf(v, 0).x();
        p.setPen(gridPen);
        p.drawLine(px, plot_.top(), px, plot_.bottom());
        p.setPen(textPen);
        const QString t = tickText(v, x_.step);
        p.drawText(QPoint(px - fm.horizontalAdvance(t) / 2, plot_.bottom() + 4 + fm.ascent()), t);
    }
    for (int i = 0, count = tickCount(y_); i <= count; ++i) {
        const double v = y_.from + i * y_.step;
        const int py = pixelOf(0, v).y();
        p.setPen(gridPen);
        p.drawLine(plot_.left(), py, plot_.right(), py);
        p.setPen(textPen);
        const QString t = tickText(v, y_.step);
        p.drawText(QPoint(plot_.left() - 6 - fm.horizontalAdvance(t), py - fm.height() / 2 + fm.ascent()), t);
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(plot_);

    // The model's line (residual 0) and the band of two residual standard deviations.
    const int zero = pixelOf(0, 0).y();
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(plot_.left(), zero, plot_.right(), zero);
    const QColor bandColor(200, 0, 0);
    if (m_.band > 0) {
        p.setPen(QPen(bandColor, 1, Qt::DashLine));
        for (double v : {m_.band, -m_.band})
            p.drawLine(plot_.left(), pixelOf(0, v).y(), plot_.right(), pixelOf(0, v).y());
    }

    // Marks, then rings around the listed employees.
    p.setClipRect(plot_.adjusted(-8, -8, 8, 8));
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        const QImage& symbol = symbols_[size_t(m_.markIndex[i])];
        // Images are placed 7 px up and left of the point. Rings use each image's real centre.
        p.drawImage(positions_[i] - QPoint(7, 7), symbol);
    }
    p.setPen(QPen(bandColor, 2));
    p.setBrush(Qt::NoBrush);
    // Rings are drawn in a second pass so each one lies above every mark.
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        if (i < m_.listed.size() && m_.listed[i]) {
            const QImage& symbol = symbols_[size_t(m_.markIndex[i])];
            const QPoint centre = positions_[i] - QPoint(7, 7) + QPoint(symbol.width() / 2, symbol.height() / 2);
            p.drawEllipse(centre, 9, 9);
        }
    }
    p.setClipping(false);

    // Titles.
    p.setPen(textPen);
    p.drawText(QPoint(plot_.left() + (plot_.width() - fm.horizontalAdvance(m_.xTitle)) / 2,
                      plot_.bottom() + 8 + fm.height() + fm.ascent()),
               m_.xTitle);
    p.drawText(QPoint(plot_.left(), kTop - 10 - fm.descent()), m_.yTitle);

    // Legend: the groups with points, the band and the rings.
    int ly = plot_.top();
    const int lx = plot_.right() + 16;
    // Group g uses symbols_[g] and marks[g], the same index that counted mark g + 1.
    for (std::size_t g = 0; g < m_.groupCount.size(); ++g) {
        if (m_.groupCount[g] == 0)
            continue;
        const data::CompanyMark& mk = m_.marks[g];
        p.drawImage(QPoint(lx, ly), symbols_[g]);
        p.setPen(mk.markColor);
        p.drawText(QPoint(lx + std::max(symbols_[g].width(), 14) + 4, ly + fm.ascent()),
                   mk.legend + QStringLiteral("（") + QString::number(m_.groupCount[g]) + QStringLiteral("人）"));
        ly += std::max(symbols_[g].height(), fm.height()) + 4;
    }
    ly += 8;
    if (m_.band > 0) {
        p.setPen(QPen(bandColor, 1, Qt::DashLine));
        p.drawLine(lx, ly + fm.height() / 2, lx + 24, ly + fm.height() / 2);
        p.setPen(textPen);
        p.drawText(QPoint(lx + 30, ly + fm.ascent()), QStringLiteral("±2×残差標準偏差"));
        ly += fm.height() + 6;
        p.setPen(QPen(bandColor, 2));
        p.drawEllipse(QPoint(lx + 12, ly + fm.height() / 2), 7, 7);
        p.setPen(textPen);
        p.drawText(QPoint(lx + 30, ly + fm.ascent()), QStringLiteral("標準化残差が±2超"));
    }
    p.restore();
}

int ResidualChartPainter::pointAt(QPoint pixel) const
{
    // The search runs from last to first, so on overlapping points the one painted on top is
    // found.
    for (std::size_t i = positions_.size(); i-- > 0;) {
        const QImage& symbol = symbols_[size_t(m_.markIndex[i])];
        // Points whose mark has empty text cannot be picked.
        if (m_.marks[size_t(m_.markIndex[i])].mark.isEmpty())
            continue;
        if (QRect(positions_[i] - QPoint(7, 7), symbol.size()).contains(pixel))
            return int(i);
    }
    return -1;
}

}  // namespace optimal
