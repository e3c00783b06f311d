/*
 * Draws the analysis charts with QPainter from a ChartModel. The constructor computes the layout,
 * each mark's glyph size and each point's pixel position once. paint then dispatches on the chart
 * number to draw the frame and axes, the point labels and legend, the fitted curves, polylines or
 * tentative design curves, and finally the marks. The same painter serves the screen,
 * renderChart's off-screen image, the clipboard copy and the PNG, SVG and PDF pictures; the
 * pictures shift it left by the panel width and down under a title band. pointAt and markRect
 * reuse the cached positions, so hit tests match what was drawn.
 */
#include "analysis/ChartPainter.h"

#include "analysis/Regression.h"
#include "data/Common.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPageSize>
#include <QPdfWriter>
#include <QPen>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <memory>
#include <cmath>

namespace analysis {

namespace {

// Ticks, grid lines and numbers stop after this many steps: a pitch so fine draws a solid block
// anyway, and the loop must end on any scale.
constexpr int maxAxisSteps = 2000;
// A fitted curve is walked in at most this many segments, whatever its x range.
constexpr int maxCurveSegments = 20000;

// The colour of the overall curve (series 0), which has no mark of its own to take a colour from.
const QColor overallCurveColor(0, 128, 0);

// The canvas text size follows the first mark's size, or 12 when that size is 0.
int canvasPointSize(const MarkSet& marks)
{
    return marks[0].markSize == 0 ? 12 : marks[0].markSize;
}

// The axis values v = min + k · pitch, k = 1, 2, ..., while v <= max (or v < max when `below`).
template <class F>
void forEachStep(qint64 min, qint64 max, int pitch, bool below, F f)
{
    // A pitch of zero or less would never advance, so it visits nothing. Example: min 0, max 100,
    // pitch 25 visits 25, 50, 75 and 100, or only 25, 50 and 75 with `below`; the minimum itself
    // is never visited.
    if (pitch <= 0)
        return;
    int steps = 0;
    // Counted in 128 bits: the step past the last value may leave the 64-bit range.
    for (__int128 v = __int128(min) + pitch; below ? v < max : v <= max; v += pitch) {
        if (++steps > maxAxisSteps)
            break;
        f(qint64(v));
    }
}

double curveValue(const XYSeries& s, double x, double factor, bool cubic)
{
    // Callers pass factor 1.0 and scale the result themselves.
    return cubic ? evalCubic(s, x, factor) : evalQuadratic(s, x, factor);
}

} // namespace

QPen qtPen(const QColor& color, int style, int width)
{
    // Styles 1–5 select dash, dot, dash-dot, dash-dot-dot or no line, and any other value draws
    // solid; a width below 1 is raised to 1.
    QPen pen(color);
    pen.setWidth(std::max(1, width));
    switch (style) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    case 5: pen.setStyle(Qt::NoPen); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}

QFont canvasFont(int pointSize)
{
    QFont f(QStringLiteral("IPAPGothic"));
    f.setStyleHint(QFont::SansSerif);
    // The size is given in points and turned into pixels at 96 per inch, with a minimum of 1 px:
    // 12 pt gives 16 px and 9 pt gives 12 px.
    f.setPixelSize(std::max(1, int(std::lround(pointSize * 96.0 / 72.0))));
    return f;
}

ChartPainter::ChartPainter(const ChartModel& model, QSize window, int panelWidth) : m_(model), window_(window)
{
    // The line height and the room for eleven wide characters come from the canvas font, so the
    // layout grows with the first mark's size.
    const QFontMetrics fm(canvasFont(canvasPointSize(m_.employeeMarks)));
    const QString a = QStringLiteral("あ");
    CanvasTextSize text;
    text.lineHeight = fm.height();
    text.legendWidth = fm.horizontalAdvance(a.repeated(11));
    layout_ = chartLayout(window.width(), window.height(), panelWidth, text, m_.scale);

    // markSizes_ stays empty for a mark with no symbol; paintMarks, markRect and pointAt rely on
    // that empty size to skip such points.
    for (size_t i = 0; i < markSizes_.size(); ++i) {
        const data::CompanyMark& mk = m_.employeeMarks[i];
        if (mk.mark.isEmpty())
            continue;
        const QFontMetrics mfm(canvasFont(mk.markSize));
        markSizes_[i] = QSize(mfm.horizontalAdvance(mk.mark), mfm.height());
    }
    // positions_ is indexed like m_.points, and every later lookup by point index depends on the
    // two having the same length.
    positions_.reserve(m_.points.size());
    for (const PlotPoint& pt : m_.points)
        positions_.emplace_back(pixelX(layout_, m_.scale, pt.x), pixelY(layout_, m_.scale, pt.y));
}

void ChartPainter::textOut(QPainter& p, int x, int y, const QString& text) const
{
    // Every text position of the chart is the top-left corner of the text's box, not its baseline.
    p.drawText(QPoint(x, y + p.fontMetrics().ascent()), text);
}

void ChartPainter::paint(QPainter& p) const
{
    // labelsWritten_ is reset on every paint, so it is 0 after a chart that writes no labels and
    // otherwise holds the count just written.
    labelsWritten_ = 0;
    switch (m_.chartNo) {
    case chart::WagePlot:
        paintFrameAndAxes(p);
        paintLabelsAndLegend(p);
        break;
    case chart::RaiseCurve:
        paintFrameAndAxes(p);
        paintLabelsAndLegend(p);
        paintFittedCurves(p, m_.employees, m_.employeeMarks);
        break;
    case chart::CostOfLiving:
    case chart::ModelWage:
        paintFrameAndAxes(p);
        paintLabelsAndLegend(p);
        paintPolylines(p, m_.chartNo == chart::CostOfLiving);
        break;
    case chart::RaiseDesign:
        paintFrameAndAxes(p);
        // The design chart writes its labels and legend, and draws its marks, only when CGRAPH is
        // 1; otherwise it shows just the frame and the tentative curves.
        if (m_.settings.CGRAPH == 1)
            paintLabelsAndLegend(p);
        paintTentativeCurves(p);
        break;
    case chart::OptimalWage:
        paintFrameAndAxes(p);
        paintLabelsAndLegend(p);
        paintFittedCurves(p, m_.comparison, m_.comparisonMarks);
        break;
    default:
        // For an unknown chart number nothing is drawn, not even marks.
        return;
    }
    if (m_.chartNo != chart::RaiseDesign || m_.settings.CGRAPH == 1)
        paintMarks(p);
}

void ChartPainter::paintFrameAndAxes(QPainter& p) const
{
    const ChartLayout& l = layout_;
    const ChartScale& s = m_.scale;
    const ChartPens& pens = m_.pens;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // The model's pens by index: 0 for the axes, 1 for the ticks and break marks, 2 for the grid,
    // 3 for the mean lines.
    auto usePen = [&](int i) { p.setPen(qtPen(pens[size_t(i)].color, pens[size_t(i)].style, pens[size_t(i)].width)); };

    usePen(0);
    p.drawLine(l.axisX, l.plotTop, l.axisX, l.axisY);
    p.drawLine(l.axisX, l.axisY, l.legendLeft, l.axisY);

    // y axis: break mark, top tick, ticks, grid, mean line.
    usePen(1);
    if (s.yMin != 0)
        p.drawLine(l.axisX - 5, l.axisY - 30, l.axisX + 5, l.axisY - 30);
    // plotTop + 20 is the top of the data area, where yMax falls.
    p.drawLine(l.axisX - 5, l.plotTop + 20, l.axisX + 5, l.plotTop + 20);
    forEachStep(s.yMin, s.yMax, s.yPitch, false, [&](qint64 v) {
        const int y = pixelY(l, s, v);
        p.drawLine(l.axisX - 5, y, l.axisX + 5, y);
    });
    usePen(2);
    forEachStep(s.yMin, s.yMax, s.yPitch, false, [&](qint64 v) {
        const int y = pixelY(l, s, v);
        p.drawLine(l.axisX, y, l.legendLeft, y);
    });
    usePen(3);
    {
        // The mean lines come from series 0, the overall employee series.
        const int y = pixelY(l, s, m_.employees[0].meanY);
        p.drawLine(l.axisX, y, l.legendLeft, y);
    }

    // x axis: break mark or end tick, ticks, grid, mean line.
    usePen(1);
    if (s.xMin != 0)
        p.drawLine(l.axisX + 30, l.axisY - 5, l.axisX + 30, l.axisY + 5);
    else
        p.drawLine(l.legendLeft - 20, l.axisY - 5, l.legendLeft - 20, l.axisY + 5);
    forEachStep(s.xMin, s.xMax, s.xPitch, false, [&](qint64 v) {
        const int x = pixelX(l, s, v);
        p.drawLine(x, l.axisY - 5, x, l.axisY + 5);
    });
    usePen(2);
    forEachStep(s.xMin, s.xMax, s.xPitch, false, [&](qint64 v) {
        const int x = pixelX(l, s, v);
        p.drawLine(x, l.plotTop, x, l.axisY);
    });
    usePen(3);
    {
        const int x = pixelX(l, s, m_.employees[0].meanX);
        p.drawLine(x, l.plotTop, x, l.axisY);
    }

    // Numbers.
    p.setFont(canvasFont(12));
    p.setPen(pens[1].color);
    // A single "0" at the corner stands for whichever axis starts at zero.
    if (s.xMin == 0 || s.yMin == 0)
        textOut(p, l.axisX - 10, l.axisY + 5, QStringLiteral("0"));
    if (s.yMin != 0)
        textOut(p, l.axisX - 40, l.axisY - 37, QString::number(s.yMin));
    textOut(p, l.axisX - 40, l.plotTop + 13, QString::number(s.yMax));
    // Only steps strictly below the maximum get numbers here, because the maximum is written at
    // the axis end just above.
    forEachStep(s.yMin, s.yMax, s.yPitch, true,
                [&](qint64 v) { textOut(p, l.axisX - 40, pixelY(l, s, v) - 7, QString::number(v)); });
    if (s.xMin != 0)
        textOut(p, l.axisX + 25, l.axisY + 5, QString::number(s.xMin));
    textOut(p, l.legendLeft - 25, l.axisY + 5, QString::number(s.xMax));
    forEachStep(s.xMin, s.xMax, s.xPitch, true,
                [&](qint64 v) { textOut(p, pixelX(l, s, v) - 5, l.axisY + 5, QString::number(v)); });

    // Names and units.
    p.setFont(canvasFont(11));
    p.setPen(Qt::black);
    textOut(p, l.legendLeft - 10, l.axisY + 20, s.xUnit);
    textOut(p, l.axisX - 10, l.plotTop - 20, s.yUnit);
    textOut(p, l.axisX + 40, l.axisY + 20, s.xName);
    // The y name is written downwards, one character per row and at most four characters: the
    // first at axisY - 80, the fourth at axisY - 11.
    static constexpr int nameRows[] = {80, 57, 34, 11};
    for (int i = 0; i < 4 && i < s.yName.size(); ++i)
        textOut(p, l.axisX - 70, l.axisY - nameRows[i], s.yName.mid(i, 1));
    p.restore();
}

std::vector<int> ChartPainter::labelsToWrite() const
{
    // A point is labelled only if it has a label text and its mark has a symbol.
    std::vector<int> labelled;
    for (size_t i = 0; i < m_.points.size(); ++i) {
        const PlotPoint& pt = m_.points[i];
        if (!pt.markLabel.isEmpty() && !m_.employeeMarks[size_t(pt.markIndex)].mark.isEmpty())
            labelled.push_back(int(i));
    }
    // Up to labelsDrawnInFull labels are all written; past that they are thinned to one per 16 px
    // cell.
    if (int(labelled.size()) <= labelsDrawnInFull)
        return labelled;

    // Thinning: walk from the top (last drawn) down and keep the first label of every cell.
    constexpr int cell = 16;
    // Example: an 800 × 600 window gives 51 columns and 38 rows. A label whose top-left corner is
    // at (100, 50) takes key 3 · 51 + 6 = 159, and every label visited after it in that cell is
    // dropped.
    const int cols = std::max(1, window_.width() / cell + 1);
    const int rows = std::max(1, window_.height() / cell + 1);
    std::vector<bool> taken(size_t(cols) * size_t(rows), false);
    std::vector<int> kept;
    for (auto it = labelled.rbegin(); it != labelled.rend(); ++it) {
        const QPoint at = positions_[size_t(*it)] + QPoint(-4, -23);
        // Corners outside the window are skipped, which also keeps the key inside `taken`.
        if (at.x() < 0 || at.y() < 0 || at.x() >= window_.width() || at.y() >= window_.height())
            continue;
        const size_t key = size_t(at.y() / cell) * size_t(cols) + size_t(at.x() / cell);
        if (taken[key])
            continue;
        taken[key] = true;
        kept.push_back(*it);
    }
    // Restored to point order, so the labels kept are drawn in the same order as the points.
    std::reverse(kept.begin(), kept.end());
    return kept;
}

void ChartPainter::paintLabelsAndLegend(QPainter& p) const
{
    const ChartLayout& l = layout_;
    p.save();
    // Point labels, each above its point in its mark's colour and size.
    const std::vector<int> labels = labelsToWrite();
    // Font and pen change only when the mark changes, so a run of points with the same mark shares
    // one setting.
    int currentMark = -1;
    for (int i : labels) {
        const PlotPoint& pt = m_.points[size_t(i)];
        if (pt.markIndex != currentMark) {
            const data::CompanyMark& mk = m_.employeeMarks[size_t(pt.markIndex)];
            p.setFont(canvasFont(mk.markSize));
            p.setPen(mk.markColor);
            currentMark = pt.markIndex;
        }
        const QPoint at = positions_[size_t(i)];
        textOut(p, at.x() - 4, at.y() - 23, pt.markLabel);
    }
    labelsWritten_ = int(labels.size());

    // Legend of the employee groups that hold points.
    const int firstSize = m_.employeeMarks[0].markSize;
    p.setFont(canvasFont(firstSize));
    p.setPen(Qt::black);
    const QString title = QStringLiteral("凡例");
    textOut(p, l.legendLeft + 20, l.plotTop - 20, title);
    int h = p.fontMetrics().height() + 2;
    // Group g uses mark g - 1 because series 0 is the overall series; groups with no points take
    // no legend row.
    for (int g = 1; g <= 9; ++g) {
        if (m_.employees[size_t(g)].n == 0)
            continue;
        const data::CompanyMark& mk = m_.employeeMarks[size_t(g - 1)];
        p.setFont(canvasFont(mk.markSize));
        p.setPen(mk.markColor);
        textOut(p, l.legendLeft + 20, l.plotTop + h - 10, mk.mark + QLatin1Char(' ') + mk.legend);
        h += p.fontMetrics().height() + 2;
    }
    p.restore();
}

QImage markSymbolImage(const data::CompanyMark& mark, qreal ratio)
{
    // With no symbol the image is a transparent 1 × 1.
    QSize size(1, 1);
    if (!mark.mark.isEmpty()) {
        const QFontMetrics fm(canvasFont(mark.markSize));
        size = QSize(fm.horizontalAdvance(mark.mark), fm.height()).expandedTo(size);
    }
    // Rendered at the device's pixels per point, so that a mark is as sharp as the text beside it.
    QImage img(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)),
               QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::transparent);
    if (!mark.mark.isEmpty()) {
        QPainter ip(&img);
        ip.setFont(canvasFont(mark.markSize));
        ip.setPen(mark.markColor);
        ip.drawText(QPoint(0, ip.fontMetrics().ascent()), mark.mark);
    }
    return img;
}

const QImage& ChartPainter::markImage(int markIndex, qreal ratio) const
{
    // Cached per mark and rebuilt when the ratio differs from the cached one. The screen and the
    // vector pictures can therefore each get their own resolution, at the cost of a rebuild on
    // every switch.
    QImage& img = markImages_[size_t(markIndex)];
    if (img.isNull() || img.devicePixelRatio() != ratio)
        img = markSymbolImage(m_.employeeMarks[size_t(markIndex)], ratio);
    return img;
}

void ChartPainter::paintMarks(QPainter& p) const
{
    // A ratio set with setMarkResolution wins; otherwise the device's own ratio is used, or 1.0
    // without a device.
    const qreal ratio = markRatio_ > 0 ? markRatio_ : p.device() ? p.device()->devicePixelRatio() : 1.0;
    for (size_t i = 0; i < m_.points.size(); ++i) {
        const int mark = m_.points[i].markIndex;
        if (markSizes_[size_t(mark)].isEmpty())
            continue;
        // Each mark's top-left corner is 7 px up and left of its point, the same offset that
        // markRect and pointAt use.
        p.drawImage(positions_[i] - QPoint(7, 7), markImage(mark, ratio));
    }
}

QRect ChartPainter::markRect(int index) const
{
    if (index < 0 || size_t(index) >= m_.points.size())
        return {};
    const QSize size = markSizes_[size_t(m_.points[size_t(index)].markIndex)];
    if (size.isEmpty())
        return {};
    return QRect(positions_[size_t(index)] - QPoint(7, 7), size);
}

int ChartPainter::pointAt(QPoint pixel) const
{
    // Marks that are not drawn cannot be clicked: no chart, or a design chart without its points.
    if (m_.chartNo == chart::None || (m_.chartNo == chart::RaiseDesign && m_.settings.CGRAPH != 1))
        return -1;
    // Walks from the last point, which is drawn on top, so a click on overlapping marks picks the
    // visible one; empty sizes never match.
    for (size_t i = m_.points.size(); i-- > 0;) {
        const QSize size = markSizes_[size_t(m_.points[i].markIndex)];
        const QPoint d = pixel - (positions_[i] - QPoint(7, 7));
        if (d.x() >= 0 && d.y() >= 0 && d.x() < size.width() && d.y() < size.height())
            return int(i);
    }
    return -1;
}

void ChartPainter::paintFittedCurves(QPainter& p, const SeriesArray& series, const MarkSet& marks) const
{
    const ChartLayout& l = layout_;
    const ChartScale& s = m_.scale;
    const bool cubic = m_.settings.FKINJI != 0;
    const double baseStep = curveStep(l, s);
    // Factor 1 is the fitted curve itself. Each nonzero SJYUN percentage adds a scaled copy drawn
    // dotted at 1 px; for example, 5 gives a factor of 1.05.
    std::vector<double> factors{1.0};
    for (double pct : {m_.settings.SJYUN1, m_.settings.SJYUN2, m_.settings.SJYUN3, m_.settings.SJYUN4})
        if (pct != 0)
            factors.push_back(1 + pct / 100);

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // With CGRAPH 0 only the overall series 0 is drawn; otherwise groups 1–9 are drawn and the
    // overall curve is not.
    const int first = m_.settings.CGRAPH != 0 ? 1 : 0;
    const int last = m_.settings.CGRAPH != 0 ? 9 : 0;
    for (int i = first; i <= last; ++i) {
        const XYSeries& ser = series[size_t(i)];
        if (ser.n == 0)
            continue;
        // The step widens so that no series needs more than maxCurveSegments segments: an x span
        // of 1e6 gets a step of at least 50.
        const double step = std::max(baseStep, (ser.maxX - ser.minX) / maxCurveSegments);
        for (double factor : factors) {
            QPen pen = i == 0 ? qtPen(overallCurveColor, 0, 2)
                              : qtPen(marks[size_t(i - 1)].lineColor, marks[size_t(i - 1)].lineStyle,
                                      marks[size_t(i - 1)].lineWidth);
            if (factor != 1.0) {
                pen.setWidth(1);
                pen.setStyle(Qt::DotLine);
            }
            p.setPen(pen);
            QPoint at;
            double r = ser.minX;
            // The count ends the walk also where r + step no longer changes r (x beyond 1e16).
            for (int segments = 0;; ++segments) {
                // The final sample is moved to maxX, so every curve ends exactly at its series'
                // last x.
                const bool last = r >= ser.maxX || segments >= maxCurveSegments;
                if (last)
                    r = ser.maxX;
                const double y = factor * curveValue(ser, r, 1.0, cubic);
                const QPoint to(pixelX(l, s, r), pixelY(l, s, y));
                // A segment is drawn only to a sample inside the y range, and never from the first
                // sample, whose `at` has no start yet.
                if (r > ser.minX && y >= s.yMin && y <= s.yMax)
                    p.drawLine(at, to);
                at = to;
                if (last)
                    break;
                r += step;
            }
        }
    }
    p.restore();
}

void ChartPainter::paintPolylines(QPainter& p, bool extendToRight) const
{
    const ChartLayout& l = layout_;
    const ChartScale& s = m_.scale;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The polyline legend starts 200 px below plotTop.
    int e = 200;
    for (int j = 1; j <= 9; ++j) {
        const XYSeries& ser = m_.comparison[size_t(j)];
        if (ser.n == 0)
            continue;
        const data::CompanyMark& mk = m_.comparisonMarks[size_t(j - 1)];
        const QPen pen = qtPen(mk.lineColor, mk.lineStyle, mk.lineWidth);
        p.setPen(pen);
        QPolygon line;
        for (int k = 0; k < ser.n; ++k)
            line << QPoint(pixelX(l, s, ser.xs[size_t(k)]), pixelY(l, s, ser.ys[size_t(k)]));
        // Cost-of-living lines continue flat from the last point to xMax, at the last point's
        // height.
        if (extendToRight && ser.n >= 2 && s.xMax > ser.xs[size_t(ser.n - 1)])
            line << QPoint(pixelX(l, s, s.xMax), line.back().y());
        p.drawPolyline(line);
        // Only series with at least two points get a legend row, each row the font's height plus 2
        // below the last.
        if (ser.n >= 2) {
            p.setFont(canvasFont(mk.markSize));
            p.setPen(mk.markColor);
            textOut(p, l.legendLeft + 50, l.plotTop - 10 + e, mk.legend);
            p.setPen(pen);
            p.drawLine(l.legendLeft + 20, l.plotTop - 5 + e, l.legendLeft + 48, l.plotTop - 5 + e);
            p.setFont(canvasFont(mk.markSize));
            e += p.fontMetrics().height() + 2;
        }
    }
    p.restore();
}

QImage renderChart(const ChartModel& model, QSize window, int panelWidth)
{
    // Guarded to at least 1 × 1, on a white background.
    QImage img(window.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    ChartPainter(model, window, panelWidth).paint(p);
    return img;
}

namespace {

constexpr int pictureTitleHeight = 32;

// Title band and chart: the chart is drawn in window coordinates shifted left by the panel.
void paintPicture(QPainter& p, const ChartModel& model, QSize window, int panelWidth, const QString& title,
                  qreal markRatio)
{
    // The picture is the window's width minus the panel, and its height plus the title band.
    const QSize size = chartPictureSize(window, panelWidth);
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    p.setPen(Qt::black);
    p.setFont(canvasFont(14));
    p.drawText(QRect(0, 0, size.width(), pictureTitleHeight), Qt::AlignCenter, title);
    p.save();
    // Shifting by the panel width puts the chart's window coordinates at the picture's left edge,
    // and the clip keeps anything left of the chart out.
    p.translate(-panelWidth, pictureTitleHeight);
    p.setClipRect(QRect(panelWidth, 0, size.width(), window.height()));
    ChartPainter painter(model, window, panelWidth);
    if (markRatio > 0)
        painter.setMarkResolution(markRatio);
    painter.paint(p);
    p.restore();
}

} // namespace

std::optional<ChartPictureFormat> chartPictureFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png")
        return ChartPictureFormat::Png;
    if (suffix == u"svg")
        return ChartPictureFormat::Svg;
    if (suffix == u"pdf")
        return ChartPictureFormat::Pdf;
    return std::nullopt;
}

QSize chartPictureSize(QSize window, int panelWidth)
{
    return QSize(std::max(1, window.width() - panelWidth), std::max(1, window.height()) + pictureTitleHeight);
}

bool saveChartPicture(const ChartModel& model, QSize window, int panelWidth, const QString& title, const QString& path,
                      ChartPictureFormat format, int dpi, QString* error)
{
    const QSize size = chartPictureSize(window, panelWidth);
    const QString shown = QDir::toNativeSeparators(path);
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("「%1」に図を保存できません。").arg(shown) + (why.isEmpty() ? QString() : QStringLiteral("\n") + why);
        return false;
    };
    switch (format) {
    case ChartPictureFormat::Png: {
        // The DPI is clamped to 24–1200 and scales against 96: 192 dpi gives scale 2, so a 700 ×
        // 532 picture becomes 1400 × 1064 pixels drawn with the same coordinates.
        const int d = std::clamp(dpi, 24, 1200);
        const qreal scale = d / 96.0;
        QImage img((QSizeF(size) * scale).toSize(), QImage::Format_RGB32);
        img.setDevicePixelRatio(scale);
        // Dots per metre are dpi / 0.0254, for example 7559 at 192 dpi.
        img.setDotsPerMeterX(qRound(d / 0.0254));
        img.setDotsPerMeterY(qRound(d / 0.0254));
        {
            // The painter as the screen's: the same drawing, at more pixels.
            QPainter p(&img);
            paintPicture(p, model, window, panelWidth, title, 0);
        }
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // save leaves an existing file as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !img.save(&file, "PNG") || !file.commit())
            return fail(file.errorString());
        return true;
    }
    case ChartPictureFormat::Svg:
    case ChartPictureFormat::Pdf: {
        // Vector pictures: the marks' symbols at four pixels per point, all else as lines and text.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return fail(file.errorString());
        std::unique_ptr<QPaintDevice> device;
        if (format == ChartPictureFormat::Svg) {
            auto svg = std::make_unique<QSvgGenerator>();
            svg->setOutputDevice(&file);
            svg->setSize(size);
            svg->setViewBox(QRect(QPoint(0, 0), size));
            svg->setResolution(96);
            svg->setTitle(title);
            device = std::move(svg);
        } else {
            auto pdf = std::make_unique<QPdfWriter>(&file);
            pdf->setResolution(96);
            // The page is sized in points at 72 per 96 px, so a 700 px width becomes 525 pt.
            pdf->setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point, QString(), QPageSize::ExactMatch));
            pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf->setTitle(title);
            pdf->setCreator(QStringLiteral("karuneo"));
            device = std::move(pdf);
        }
        QPainter p;
        if (!p.begin(device.get()))
            return fail(QString());
        paintPicture(p, model, window, panelWidth, title, 4.0);
        p.end();
        device.reset();   // the generators finish their output when they go
        if (!file.commit())
            return fail(file.errorString());
        return true;
    }
    }
    // Reached only for a format value outside the enumeration.
    return fail(QString());
}

QImage chartCopyImage(const ChartModel& model, QSize window, int panelWidth)
{
    const QImage canvas = renderChart(model, window, panelWidth);
    // Takes the canvas from just right of the panel to 12 px short of the right edge and 39 px
    // short of the bottom, then stretches it to the window minus 4 px each way without keeping the
    // aspect.
    const QRect from(QPoint(panelWidth + 2, 2), QPoint(window.width() - 12, window.height() - 39));
    const QSize to(std::max(1, window.width() - 4), std::max(1, window.height() - 4));
    // When that region is empty, an image of the target size is returned without drawing into it.
    if (from.isEmpty())
        return QImage(to, QImage::Format_RGB32);
    return canvas.copy(from).scaled(to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

void ChartPainter::paintTentativeCurves(QPainter& p) const
{
    // The design chart draws no curves when the model has no tentative data.
    if (!m_.tentative)
        return;
    const ChartLayout& l = layout_;
    const ChartScale& s = m_.scale;
    p.save();
    p.setFont(canvasFont(canvasPointSize(m_.employeeMarks)));
    int written = 0;
    // Slots 1–5 each draw a "＋" at every point, the tag (n) beside the last point, and a legend
    // row 15 px below the previous one, starting 95 px below plotTop.
    for (int n = 1; n <= 5; ++n) {
        const XYSeries& series = m_.comparison[size_t(n)];
        if (series.n == 0)
            continue;
        const TentativeSlot& slot = m_.tentative->slots[size_t(n)];
        p.setPen(slot.color);
        std::vector<QPoint> pixels;
        for (int i = 0; i < series.n; ++i)
            pixels.emplace_back(pixelX(l, s, series.xs[size_t(i)]), pixelY(l, s, series.ys[size_t(i)]));
        for (const QPoint& at : pixels)
            textOut(p, at.x() - 5, at.y() - 5, QStringLiteral("＋"));
        const QString tag = QStringLiteral("(") + QString::number(n) + QStringLiteral(")");
        textOut(p, pixels.back().x() + 5, pixels.back().y() - 10, tag);
        textOut(p, l.legendLeft + 20, l.plotTop + 15 * written + 95, tag + QLatin1Char(' ') + slot.HANREI);
        ++written;

        p.setPen(qtPen(slot.color, slot.style, slot.width == 0 ? 1 : slot.width));
        // A series starting at x 0 begins its line at the bottom of the data area rather than at
        // its first point.
        QPoint from(pixels.front().x(), series.minX == 0 ? l.dataBottom : pixels.front().y());
        for (int i = 0; i < series.n; ++i) {
            // A point at (0, 0) is skipped, so the line runs from the previous point to the next.
            if (series.xs[size_t(i)] == 0 && series.ys[size_t(i)] == 0)
                continue;
            p.drawLine(from, pixels[size_t(i)]);
            from = pixels[size_t(i)];
        }
    }

    p.setPen(qtPen(Qt::black, 0, 1));
    p.setBrush(Qt::NoBrush);
    const std::vector<TentativePoint>& clicked = m_.tentative->points;
    // Clicked points are drawn at their stored pixels as circles of radius 5, joined in click
    // order.
    for (size_t i = 0; i < clicked.size(); ++i) {
        const QPoint at(clicked[i].pixelX, clicked[i].pixelY);
        p.drawEllipse(at, 5, 5);
        if (i > 0)
            p.drawLine(QPoint(clicked[i - 1].pixelX, clicked[i - 1].pixelY), at);
    }
    p.restore();
}

} // namespace analysis
