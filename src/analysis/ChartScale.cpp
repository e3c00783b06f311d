/*
 * Turns series extremes into whole-number axis ends that are multiples of the pitch, and checks
 * what is typed into the axis fields. Products and differences are worked out in 128 bits and held
 * at the 64-bit ends, so even a NaN or infinite quotient gives an end value rather than an
 * overflow.
 */
#include "analysis/ChartScale.h"

#include "common/SharedRoutines.h"
#include "data/Common.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace analysis {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Trunc towards zero, held inside 64 bits (NaN counts as 0).
qint64 truncTo64(double v)
{
    if (std::isnan(v))
        return 0;
    // 2^63 is the first double beyond the range; every double below it converts exactly.
    if (v >= 9223372036854775808.0)
        return kMax;
    // -2^63 itself is in range and converts exactly; anything below it is held at the minimum.
    if (v < -9223372036854775808.0)
        return kMin;
    return qint64(std::trunc(v));
}

qint64 saturated(__int128 v)
{
    return qint64(std::clamp<__int128>(v, kMin, kMax));
}

qint64 lowerBound(double v, int pitch)
{
    // Cuts the quotient towards zero: 123 at pitch 10 gives 12.3, then 12, then 120.
    return saturated(__int128(truncTo64(data::SafeDiv(v, pitch))) * pitch);
}

qint64 upperBound(double v, int pitch)
{
    // Adding 0.9999 rounds a fractional quotient up but leaves a whole one: 123 gives 13.2999, so
    // 130; 120 gives 12.9999, so 120.
    return saturated(__int128(truncTo64(data::SafeDiv(v, pitch) + 0.9999)) * pitch);
}

} // namespace

void ChartScale::updateRanges()
{
    // The difference is taken in 128 bits so that, for example, a maximum at the 64-bit top minus
    // a negative minimum cannot wrap.
    xRange = saturated(__int128(xMax) - xMin);
    yRange = saturated(__int128(yMax) - yMin);
}

QString axisName(const QString& stored)
{
    QString s = stored;
    return s.remove(QChar(0x3000));
}

void setAxisRanges(ChartScale& scale, int chartNo, const XYSeries& employees, const XYSeries& comparison)
{
    double minX = employees.minX, maxX = employees.maxX;
    double minY = employees.minY, maxY = employees.maxY;
    const bool widens = chartNo == chart::CostOfLiving || chartNo == chart::ModelWage || chartNo == chart::RaiseDesign;
    // Comparison extremes are taken only when that series holds points, so an empty one leaves the
    // employees' range alone.
    if (widens && comparison.n > 0) {
        minX = std::min(minX, comparison.minX);
        maxX = std::max(maxX, comparison.maxX);
        minY = std::min(minY, comparison.minY);
        maxY = std::max(maxY, comparison.maxY);
    }
    scale.xMin = lowerBound(minX, scale.xPitch);
    scale.xMax = upperBound(maxX, scale.xPitch);
    scale.yMin = lowerBound(minY, scale.yPitch);
    scale.yMax = upperBound(maxY, scale.yPitch);
    // A y maximum that comes out as 0 becomes 50, so the y axis still has a height.
    if (scale.yMax == 0)
        scale.yMax = 50;
    scale.updateRanges();
}

SpinBounds spinBoundsFor(const ChartScale& scale)
{
    // Trunc(1.5 · v) = v + v / 2 for v ≥ 0, exact where the product in floating point would not be.
    auto oneAndHalf = [](qint64 v) { return saturated(__int128(v) + v / 2); };
    SpinBounds b;
    b.xMinHigh = std::max<qint64>(0, scale.xMax);
    b.xMaxHigh = std::max<qint64>(0, oneAndHalf(scale.xMax));
    b.yMinHigh = std::max<qint64>(0, scale.yMax);
    b.yMaxHigh = std::max<qint64>(0, oneAndHalf(scale.yMax));
    return b;
}

AxisEntryCheck checkAxisEntry(const QString& text, qint64 current, qint64 low, qint64 high)
{
    AxisEntryCheck c;
    const auto v = app::parseWholeNumber(text);
    if (!v) {
        c.message = QStringLiteral("数値を入力してください。");
        // A text that is no whole number puts the field back to the axis value it had.
        c.shownText = QString::number(current);
        return c;
    }
    if (*v < low || *v > high) {
        c.message = QStringLiteral("入力範囲外です。") + QString::number(low) + QStringLiteral(" ～ ")
            + QString::number(high) + QStringLiteral("の値を入力して下さい。");
        c.shownText = QString::number(low);
        return c;
    }
    c.accepted = true;
    c.value = *v;
    c.shownText = QString::number(c.value);
    return c;
}

} // namespace analysis
