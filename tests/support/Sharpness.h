#pragma once
// Measures for a picture drawn for a screen of two device pixels per point (a screen scale of 2),
// held against the same picture at one pixel per point: was it drawn at the screen's pixels or
// enlarged from a picture of one pixel per point, and is it laid out as at 1.

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// The picture over white, in grey, at its pixels (its device pixel ratio set aside).
inline QImage greyOnWhite(const QImage& picture)
{
    QImage out(picture.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    QImage in = picture;
    in.setDevicePixelRatio(1);
    QPainter(&out).drawImage(0, 0, in);
    return out.convertToFormat(QImage::Format_Grayscale8);
}

// Calls step(d, inside) for every pair of horizontal and vertical neighbours of a grey picture: d
// the grey step between them, inside whether both lie in one 2 x 2 block of pixels (one point of a
// picture at scale 2).
template <class Step>
void forEachStep(const QImage& grey, Step step)
{
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        const uchar* below = y + 1 < grey.height() ? grey.constScanLine(y + 1) : nullptr;
        for (int x = 0; x < grey.width(); ++x) {
            if (x + 1 < grey.width())
                step(double(row[x + 1]) - row[x], x % 2 == 0);
            if (below)
                step(double(below[x]) - row[x], y % 2 == 0);
        }
    }
}

// The typical grey step across an edge of a picture: the steps between neighbouring pixels weighted
// by their own size (sum of d² over sum of |d|). An edge drawn at the pixels steps in one or two
// pixels; enlarged smoothly to twice the pixels it takes twice as many, each half as high.
inline double steepness(const QImage& picture)
{
    double squares = 0, sizes = 0;
    forEachStep(greyOnWhite(picture), [&](double d, bool) {
        squares += d * d;
        sizes += std::abs(d);
    });
    return sizes > 0 ? squares / sizes : 0;
}

// How much crisper the picture at scale 2 is than the picture at 1 enlarged smoothly to its pixels:
// about 1 when it is such an enlargement, 2 and more when drawn at the device pixels.
inline double sharpnessGain(const QImage& two, const QImage& one)
{
    const double base = steepness(greyOnWhite(one).scaled(two.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return base > 0 ? steepness(two) / base : 0;
}

// The grey steps inside the 2 x 2 blocks of device pixels that make one point, against those
// between the blocks. Text and curves drawn at the device pixels step inside the blocks too (0.5 and
// more); a picture enlarged by repeating each pixel steps only between them (0).
inline double fineDetail(const QImage& picture)
{
    double inside = 0, across = 0;
    forEachStep(greyOnWhite(picture), [&](double d, bool in) { (in ? inside : across) += d * d; });
    return across > 0 ? inside / across : 0;
}

// Drawn at the device pixels of a screen of scale 2, neither enlarged smoothly nor by repeating
// pixels from the picture at 1.
inline bool drawnAtTwo(const QImage& two, const QImage& one, double* gain = nullptr, double* detail = nullptr)
{
    const double g = sharpnessGain(two, one), d = fineDetail(two);
    if (gain)
        *gain = g;
    if (detail)
        *detail = d;
    return g > 1.5 && d > 0.3;
}

// The box, in points (pixels / ratio), around the pixels of a picture darker than halfway between
// its lightest and darkest grey.
inline QRectF inkBox(const QImage& picture, qreal ratio)
{
    const QImage g = greyOnWhite(picture);
    int lightest = 0, darkest = 255;
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x) {
            lightest = std::max<int>(lightest, g.constScanLine(y)[x]);
            darkest = std::min<int>(darkest, g.constScanLine(y)[x]);
        }
    const int half = (lightest + darkest) / 2;
    int left = g.width(), top = g.height(), right = -1, bottom = -1;
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            if (g.constScanLine(y)[x] < half) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return QRectF(left / ratio, top / ratio, (right + 1 - left) / ratio, (bottom + 1 - top) / ratio);
}

// The ink of the picture at scale 2 lies where that of the picture at 1 lies, every side of its box
// within tolerance points (less than the one point a misplaced drawing is off by; text rasterised at
// either size may differ by half a point).
inline ::testing::AssertionResult inkInPlace(const QImage& two, const QImage& one, qreal tolerance = 0.75)
{
    const QRectF a = inkBox(two, 2), b = inkBox(one, 1);
    const bool ok = b.isValid() && std::abs(a.left() - b.left()) <= tolerance && std::abs(a.top() - b.top()) <= tolerance
                    && std::abs(a.right() - b.right()) <= tolerance && std::abs(a.bottom() - b.bottom()) <= tolerance;
    ::testing::AssertionResult r = ok ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
    return r << "ink at 2: (" << a.left() << ", " << a.top() << ") - (" << a.right() << ", " << a.bottom()
             << "); at 1: (" << b.left() << ", " << b.top() << ") - (" << b.right() << ", " << b.bottom() << ")";
}
