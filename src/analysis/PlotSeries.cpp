/*
 * Accumulates plot points into arrays of ten XYSeries, index 0 for all points and 1..9 one per
 * group, and fits a curve to each. EmployeeSeriesBuilder drives the order: its constructor resets
 * the series, add() turns each row into a PlotPoint and feeds addPoint, and finish() computes the
 * means and runs the fit before handing the points over.
 */
#include "analysis/PlotSeries.h"

#include "analysis/Regression.h"
#include "data/Common.h"
#include "data/Records.h"

#include <algorithm>

namespace analysis {

QString overallSeriesName()
{
    return QStringLiteral("全体");
}

void resetSeries(SeriesArray& series)
{
    for (XYSeries& s : series) {
        // Names are left as they are; addPoint names a group only while its count is 0.
        s.n = 0;
        s.xs.clear();
        s.ys.clear();
        s.sumX = s.minX = s.maxX = s.meanX = 0;
        s.sumY = s.minY = s.maxY = s.meanY = 0;
        s.sumW = s.meanW = 0;
    }
}

namespace {

void addTo(XYSeries& s, double w, double y, double x)
{
    // The first point seeds the bounds, so a series never reports a 0 it never held: points at x 5
    // and 7 give minX 5, not 0.
    if (s.n == 0) {
        s.minX = s.maxX = x;
        s.minY = s.maxY = y;
    }
    s.sumX += x;
    s.sumY += y;
    s.sumW += w;
    s.minX = std::min(s.minX, x);
    s.maxX = std::max(s.maxX, x);
    s.minY = std::min(s.minY, y);
    s.maxY = std::max(s.maxY, y);
    s.xs.push_back(x);
    s.ys.push_back(y);
    ++s.n;
}

} // namespace

void addPoint(SeriesArray& series, const QString& name, double w, double y, double x, int group)
{
    // A point at (0, 0), or with a group outside 1..9, is dropped from every series, the overall
    // one included.
    if ((x == 0 && y == 0) || group < 1 || group > 9)
        return;
    addTo(series[0], w, y, x);
    XYSeries& g = series[size_t(group)];
    if (g.n == 0)
        g.name = name;
    addTo(g, w, y, x);
}

void finishSeries(SeriesArray& series)
{
    series[0].name = overallSeriesName();
    for (XYSeries& s : series) {
        // SafeDiv covers empty series, where n is 0.
        s.meanX = data::SafeDiv(s.sumX, s.n);
        s.meanY = data::SafeDiv(s.sumY, s.n);
        s.meanW = data::SafeDiv(s.sumW, s.n);
    }
}

void fitSeries(SeriesArray& series, bool cubic)
{
    for (XYSeries& s : series) {
        if (cubic)
            fitCubic(s);
        else
            fitQuadratic(s);
    }
}

int markIndexOf(qint64 mkco)
{
    const qint64 i = mkco - 1;
    // MKCO 1..9 map to indexes 0..8; anything else, such as 0 or 12, falls back to index 0.
    return i < 0 || i > 8 ? 0 : int(i);
}

EmployeeSeriesBuilder::EmployeeSeriesBuilder(const MarkSet& marks, SeriesArray& series, size_t expectedRows)
    : marks_(marks), series_(series)
{
    resetSeries(series_);
    points_.reserve(expectedRows);
}

void EmployeeSeriesBuilder::add(const data::PlotRow& r)
{
    PlotPoint p;
    p.sco = int(data::parseIntText(r.SCO).value_or(0));
    p.sna = r.SNA;
    p.markLabel = r.MARKL;
    p.x = r.X;
    p.y = r.Y;
    p.w = double(r.F5);
    // Clamped to -1..99 before the int cast; addPoint still rejects anything outside 1..9, so MKCO
    // 12 is drawn with the symbol at index 0 but joins no series.
    p.mkco = int(std::clamp<qint64>(r.MKCO, -1, 99));
    p.markIndex = markIndexOf(r.MKCO);
    addPoint(series_, marks_[size_t(p.markIndex)].mark, p.w, p.y, p.x, p.mkco);
    points_.push_back(std::move(p));
}

std::vector<PlotPoint> EmployeeSeriesBuilder::finish(bool cubic)
{
    finishSeries(series_);
    fitSeries(series_, cubic);
    // The points are moved out, so finish ends the builder's use.
    return std::move(points_);
}

std::vector<PlotPoint> buildEmployeeSeries(const std::vector<data::PlotRow>& rows, const MarkSet& marks,
                                           bool cubic, SeriesArray& series)
{
    EmployeeSeriesBuilder builder(marks, series, rows.size());
    for (const data::PlotRow& r : rows)
        builder.add(r);
    return builder.finish(cubic);
}

} // namespace analysis
