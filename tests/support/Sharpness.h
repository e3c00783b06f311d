#pragma once
// Measures for a picture drawn for a screen of two device pixels per point (a screen scale of 2),
// held against the same picture at one pixel per point: was it drawn at the screen's pixels or
// enlarged from a picture of one pixel per point, and is it laid out as at 1.

#include <QImage>
#include <QPainter>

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

// Fine detail of a picture at scale 2: the grey steps between neighbouring device pixels of one
// point (inside the 2 x 2 blocks) against those between neighbouring points (across the blocks).
// Text and curves drawn at the device pixels step as often inside the blocks as across them (about
// 1); a picture enlarged from one pixel per point steps only across them when its pixels were
// repeated (0) and about half as much inside when they were interpolated (0.5).
inline double fineDetail(const QImage& picture)
{
    const QImage g = greyOnWhite(picture);
    double inside = 0, across = 0;
    for (int y = 0; y < g.height(); ++y) {
        const uchar* row = g.constScanLine(y);
        const uchar* below = y + 1 < g.height() ? g.constScanLine(y + 1) : nullptr;
        for (int x = 0; x < g.width(); ++x) {
            if (x + 1 < g.width()) {
                const double d = row[x + 1] - row[x];
                (x % 2 == 0 ? inside : across) += d * d;
            }
            if (below) {
                const double d = below[x] - row[x];
                (y % 2 == 0 ? inside : across) += d * d;
            }
        }
    }
    return across > 0 ? inside / across : 0;
}

// How far apart (mean grey difference, 0 ... 255) the picture at scale 2, brought down to one pixel
// per point, and the picture at 1 are: a few units where both are laid out alike, tens where
// anything moved.
inline double layoutDifference(const QImage& two, const QImage& one)
{
    const QImage a = greyOnWhite(two).scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = greyOnWhite(one);
    if (a.size() != b.size() || a.isNull())
        return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(int(p[x]) - int(q[x]));
    }
    return sum / (double(a.width()) * a.height());
}
