/*
 * Turns the window size, panel width and canvas font size into the chart's pixel rectangle, and
 * maps axis values to pixels within it. Room for the break marks is kept only when an axis minimum
 * is nonzero, so a caller must take the layout from the same scale it draws with.
 */
#include "analysis/ChartLayout.h"

#include "data/Common.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace analysis {

namespace {

// NaN maps to 0, and other values are clamped to the int range before truncation, so infinite or
// huge values cannot overflow the conversion.
int toPixel(double v)
{
    if (std::isnan(v))
        return 0;
    return int(std::trunc(std::clamp(v, double(INT_MIN), double(INT_MAX))));
}

} // namespace

ChartLayout chartLayout(int windowWidth, int windowHeight, int panelWidth, CanvasTextSize text, const ChartScale& scale)
{
    ChartLayout l;
    l.outerLeft = panelWidth;
    l.outerTop = 0;
    l.outerRight = windowWidth - 9;
    l.outerBottom = windowHeight - 36;
    l.axisX = 2 * panelWidth;
    l.plotTop = l.outerTop + 2 * text.lineHeight;
    l.axisY = l.outerBottom - 3 * text.lineHeight;
    l.legendLeft = l.outerRight - text.legendWidth;
    // Example: window width 800, panel 100 and legendWidth 132 give outerRight 791, legendLeft 659
    // and axisX 200. With xMin 20, dataLeft is 230 and dataWidth 409; from zero they are 200 and
    // 439. Either way the data ends at 639, 20 px short of legendLeft.
    if (scale.xMin != 0) {
        l.dataLeft = l.axisX + 30;
        l.dataWidth = l.legendLeft - l.axisX - 50;
    } else {
        l.dataLeft = l.axisX;
        l.dataWidth = l.legendLeft - l.axisX - 20;
    }
    // In both cases dataBottom - dataHeight is plotTop + 20, the top tick where yMax lands.
    if (scale.yMin != 0) {
        l.dataBottom = l.axisY - 30;
        l.dataHeight = (l.axisY - 30) - l.plotTop - 20;
    } else {
        l.dataBottom = l.axisY;
        l.dataHeight = l.axisY - l.plotTop - 20;
    }
    return l;
}

int pixelX(const ChartLayout& layout, const ChartScale& scale, double v)
{
    if (scale.xRange == 0)
        return layout.dataLeft;
    // Only the scaled offset is truncated before dataLeft is added, while pixelY truncates the
    // whole sum.
    return toPixel(layout.dataLeft + std::trunc((v - scale.xMin) / scale.xRange * layout.dataWidth));
}

int pixelY(const ChartLayout& layout, const ChartScale& scale, double v)
{
    if (scale.yRange == 0)
        return 0;
    return toPixel(layout.dataBottom - (v - scale.yMin) / scale.yRange * layout.dataHeight);
}

double curveStep(const ChartLayout& layout, const ChartScale& scale)
{
    // Example: x from 0 to 100 on a 460 px axis gives 23 segments, a step of about 4.35; a range
    // of 2 would give 0.087, which is raised to 0.2.
    return std::max(0.2, data::SafeDiv(double(scale.xMax) - scale.xMin, (layout.legendLeft - layout.axisX) / 20.0));
}

} // namespace analysis
