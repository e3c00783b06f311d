/*
 * Draws the application's button pictures as vector drawings in a 32-unit square and hands them
 * out as icons. render() scales a fresh painter from that square to the requested pixel size, and
 * draw() picks one glyph's drawing, which it builds from small shape helpers and a shared set of
 * colours. GlyphEngine plugs this into QIcon, so every size a button asks for is drawn anew rather
 * than scaled from a bitmap. Disabled pictures are recoloured by greyed(). Selected pictures are
 * passed to the style's own treatment.
 */
#include "common/Glyphs.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Ink is the outline colour and paper the light fill. The remaining colours are shared by related
// glyphs in draw(), some by more than one group.
const QColor ink(0x2c, 0x3e, 0x50);
const QColor paper(0xfb, 0xfb, 0xf8);
const QColor projectBlue(0x2e, 0x6d, 0xa4);
const QColor settingGreen(0x3a, 0x8f, 0x5c);
const QColor plotOrange(0xd9, 0x82, 0x2b);
const QColor raisePurple(0x7b, 0x5a, 0xa6);
const QColor helpTeal(0x2a, 0x8c, 0x8c);
const QColor exitRed(0xc0, 0x39, 0x2b);
const QColor reportIndigo(0x4a, 0x5f, 0xa8);
const QColor adminSlate(0x5d, 0x6d, 0x7e);

// Round caps and joins keep stroke ends and corners smooth at small sizes. Widths are in square
// units, so the default 1.6 becomes 0.8 px at 16 px.
QPen outline(qreal w = 1.6) { return QPen(ink, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A sheet of paper with a folded corner, in the 32-unit square.
void sheet(QPainter& p, const QRectF& r)
{
    // The fold is 30% of the sheet's width, so the 18-wide sheet of New folds 5.4 units. The
    // outline runs along the top to the fold, down its diagonal and around the rest. The second,
    // unfilled path adds the fold's two inner edges over the fill.
    const qreal fold = r.width() * 0.3;
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(outline());
    p.setBrush(paper);
    p.drawPath(path);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(Qt::NoBrush);
    p.drawPath(corner);
}

void textLines(QPainter& p, const QRectF& r, int lines)
{
    // Lines are spaced evenly, with step = height / (lines + 1). New's rectangle is 12 high and
    // gets 3 lines, so step is 3 and the lines sit at y 13, 16 and 19. Lightened ink makes them
    // read as content, not outline.
    p.setPen(QPen(ink.lighter(170), 1.4, Qt::SolidLine, Qt::RoundCap));
    const qreal step = r.height() / (lines + 1);
    for (int i = 1; i <= lines; ++i)
        p.drawLine(QPointF(r.left(), r.top() + step * i), QPointF(r.right(), r.top() + step * i));
}

// A round badge with a sign in it, bottom right.
void badge(QPainter& p, const QColor& c, QPointF centre, qreal radius)
{
    // Only the disc is drawn here, and the caller draws the sign at the same centre. The white rim
    // sets the disc off from the shape it overlaps.
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(c);
    p.drawEllipse(centre, radius, radius);
}

void plus(QPainter& p, QPointF c, qreal r)
{
    // r is half the length of each bar.
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
}

void cross(QPainter& p, QPointF c, qreal r, const QColor& colour = Qt::white)
{
    // The white default suits a sign on a badge, and r is half the width of the cross.
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r));
    p.drawLine(QPointF(c.x() - r, c.y() + r), QPointF(c.x() + r, c.y() - r));
}

void arrowUp(QPainter& p, QPointF base, qreal length, const QColor& colour)
{
    // The tip is length units above base, and the head is two 4-unit strokes at 45 degrees back
    // from the tip.
    p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF tip(base.x(), base.y() - length);
    p.drawLine(base, tip);
    p.drawLine(tip, QPointF(tip.x() - 4, tip.y() + 4));
    p.drawLine(tip, QPointF(tip.x() + 4, tip.y() + 4));
}

void folder(QPainter& p, const QColor& c)
{
    // Fixed coordinates are used here. The back panel, with its tab, is drawn lighter first, and
    // the slanted front panel in the full colour is drawn over it, which makes the folder look
    // open.
    QPainterPath back;
    back.moveTo(3, 9);
    back.lineTo(12, 9);
    back.lineTo(14, 12);
    back.lineTo(28, 12);
    back.lineTo(28, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    p.setPen(outline());
    p.setBrush(c.lighter(150));
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(3, 26);
    front.lineTo(7, 15);
    front.lineTo(30, 15);
    front.lineTo(27, 26);
    front.closeSubpath();
    p.setBrush(c);
    p.drawPath(front);
}

void person(QPainter& p, QPointF headCentre, qreal scale, const QColor& c)
{
    p.setPen(outline(1.4));
    p.setBrush(c);
    p.drawEllipse(headCentre, 4.2 * scale, 4.2 * scale);
    QPainterPath body;
    // The body is a closed cubic arch that starts 5.5 × scale below the head's centre and is 16 ×
    // scale wide and 9 × scale tall. The gap under the head shows the outline between them.
    const qreal top = headCentre.y() + 5.5 * scale;
    body.moveTo(headCentre.x() - 8 * scale, top + 9 * scale);
    body.cubicTo(headCentre.x() - 8 * scale, top, headCentre.x() + 8 * scale, top, headCentre.x() + 8 * scale,
                 top + 9 * scale);
    body.closeSubpath();
    p.drawPath(body);
}

void axes(QPainter& p)
{
    // The vertical axis runs from y 4 to 27 and the horizontal one to x 29, meeting at (5, 27).
    // Chart glyphs plot above and right of that corner.
    p.setPen(outline(1.6));
    p.drawLine(QPointF(5, 4), QPointF(5, 27));
    p.drawLine(QPointF(5, 27), QPointF(29, 27));
}

void dots(QPainter& p, const QColor& c, std::initializer_list<QPointF> points)
{
    // A thin ink rim keeps light-coloured dots visible on the transparent background.
    p.setPen(QPen(ink, 0.8));
    p.setBrush(c);
    for (const QPointF& pt : points)
        p.drawEllipse(pt, 2.0, 2.0);
}

void curve(QPainter& p, const QColor& c, QPointF a, QPointF c1, QPointF c2, QPointF b, qreal width = 2.2,
           Qt::PenStyle style = Qt::SolidLine)
{
    QPainterPath path;
    path.moveTo(a);
    path.cubicTo(c1, c2, b);
    // With no brush the open path is only stroked. A brush would fill it as if it were closed.
    p.setPen(QPen(c, width, style, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void pencil(QPainter& p, QPointF tip, const QColor& c)
{
    // The pencil is drawn in a local frame with its tip at the origin, and the -45 degree turn
    // sends the body up and to the right. In Change, the tip at (14, 27) puts the far end near
    // (25, 16). save()/restore() keep the turn out of later drawing.
    p.save();
    p.translate(tip);
    p.rotate(-45);
    p.setPen(outline(1.2));
    p.setBrush(c);
    p.drawRect(QRectF(3, -2.5, 13, 5));
    QPainterPath point;
    point.moveTo(0, 0);
    point.lineTo(3, -2.5);
    point.lineTo(3, 2.5);
    point.closeSubpath();
    p.setBrush(paper);
    p.drawPath(point);
    p.restore();
}

void yen(QPainter& p, const QRectF& r, const QColor& c)
{
    QFont f = p.font();
    // The pixel size equals the rectangle's height, so the sign fills the box. The font stays set
    // on the painter, which render() creates anew for each picture.
    f.setPixelSize(int(r.height()));
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("¥"));
}

void draw(QPainter& p, Glyph g)
{
    // Every coordinate is in the 32-unit square that render() scales. Each case sets its own pen
    // and brush before drawing, since earlier cases leave theirs behind.
    switch (g) {
    case Glyph::New:
        sheet(p, QRectF(6, 3, 18, 24));
        textLines(p, QRectF(9, 10, 10, 12), 3);
        badge(p, projectBlue, QPointF(23, 23), 6.5);
        plus(p, QPointF(23, 23), 3.2);
        break;
    case Glyph::Open:
        folder(p, projectBlue);
        break;
    case Glyph::Close:
        folder(p, projectBlue.lighter(120));
        badge(p, adminSlate, QPointF(24, 23), 6.5);
        cross(p, QPointF(24, 23), 2.6);
        break;
    case Glyph::Change:
        sheet(p, QRectF(5, 3, 18, 24));
        textLines(p, QRectF(8, 10, 10, 12), 3);
        pencil(p, QPointF(14, 27), projectBlue);
        break;
    case Glyph::Delete: {
        p.setPen(outline());
        p.setBrush(paper);
        p.drawRect(QRectF(9, 10, 14, 18));
        p.drawLine(QPointF(6, 9), QPointF(26, 9));
        p.drawRect(QRectF(13, 5, 6, 4));
        p.setPen(QPen(exitRed, 1.6, Qt::SolidLine, Qt::RoundCap));
        for (qreal x : {13.0, 16.0, 19.0})
            p.drawLine(QPointF(x, 13), QPointF(x, 25));
        break;
    }
    case Glyph::Basic: {
        // A gear.
        p.setPen(outline(1.4));
        p.setBrush(settingGreen);
        QPainterPath gear;
        const QPointF c(16, 16);
        // There are eight teeth, each a 5 × 6 rectangle turned in 45-degree steps about the centre
        // and reaching 13 units out. The 9.5-radius body drawn afterwards covers their inner ends,
        // and the paper hub goes on top.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(c);
            p.rotate(i * 45);
            p.drawRect(QRectF(-2.5, -13, 5, 6));
            p.restore();
        }
        p.drawEllipse(c, 9.5, 9.5);
        p.setBrush(paper);
        p.drawEllipse(c, 3.8, 3.8);
        break;
    }
    case Glyph::WorkForm: {
        // A briefcase.
        p.setPen(outline());
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(11, 5, 10, 6), 2, 2);
        p.setBrush(settingGreen);
        p.drawRoundedRect(QRectF(4, 9, 24, 17), 2.5, 2.5);
        p.drawLine(QPointF(4, 16), QPointF(28, 16));
        p.setBrush(paper);
        p.drawRect(QRectF(14, 14, 4, 4));
        break;
    }
    case Glyph::Evaluation: {
        // A star.
        QPainterPath star;
        const QPointF c(16, 16.5);
        // Points alternate between radius 12.5 and 5.2, 36 degrees apart, starting straight up at
        // -90 degrees. i = 0 gives (16, 4), and i = 1 gives about (19.1, 12.3).
        for (int i = 0; i < 10; ++i) {
            const qreal r = (i % 2 == 0) ? 12.5 : 5.2;
            const qreal a = (-90 + i * 36) * M_PI / 180.0;
            const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            if (i == 0)
                star.moveTo(pt);
            else
                star.lineTo(pt);
        }
        star.closeSubpath();
        p.setPen(outline(1.4));
        p.setBrush(settingGreen.lighter(115));
        p.drawPath(star);
        break;
    }
    case Glyph::Employee:
        // The smaller, lighter figure is drawn first, so the larger one in front overlaps it.
        person(p, QPointF(11, 9), 0.85, settingGreen.lighter(140));
        person(p, QPointF(19, 10), 1.0, settingGreen);
        break;
    case Glyph::Plot:
        axes(p);
        dots(p, plotOrange, {{9, 22}, {12, 19}, {14, 21}, {17, 15}, {19, 17}, {22, 11}, {25, 12}, {26, 7}});
        break;
    case Glyph::Regression:
        axes(p);
        dots(p, plotOrange.lighter(130), {{9, 21}, {12, 22}, {15, 16}, {18, 17}, {21, 11}, {25, 10}});
        curve(p, plotOrange.darker(130), QPointF(7, 24), QPointF(14, 20), QPointF(20, 12), QPointF(28, 6));
        break;
    case Glyph::LivingCost: {
        axes(p);
        // A small house beside the curve.
        p.setPen(outline(1.2));
        p.setBrush(plotOrange.lighter(150));
        QPainterPath house;
        house.moveTo(9, 13);
        house.lineTo(14, 8);
        house.lineTo(19, 13);
        house.lineTo(19, 20);
        house.lineTo(9, 20);
        house.closeSubpath();
        p.drawPath(house);
        curve(p, plotOrange.darker(120), QPointF(8, 25), QPointF(16, 24), QPointF(22, 16), QPointF(29, 6));
        break;
    }
    case Glyph::ModelWage:
        axes(p);
        curve(p, plotOrange.darker(120), QPointF(7, 24), QPointF(14, 22), QPointF(20, 12), QPointF(28, 5));
        // A dashed indigo curve lies under the solid one, giving two lines to compare.
        curve(p, reportIndigo, QPointF(7, 25), QPointF(15, 25), QPointF(21, 18), QPointF(28, 12), 2.0, Qt::DashLine);
        break;
    case Glyph::CurveDesign:
        axes(p);
        curve(p, plotOrange, QPointF(7, 24), QPointF(12, 23), QPointF(16, 16), QPointF(22, 10));
        // The pencil's tip is at the curve's end, as if it were drawing the curve.
        pencil(p, QPointF(22, 10), plotOrange.darker(120));
        break;
    case Glyph::Optimal: {
        // A target.
        const QPointF c(16, 16);
        // Four rings from the outside in alternate paper and orange, ending in a dark centre dot.
        p.setPen(outline(1.4));
        p.setBrush(paper);
        p.drawEllipse(c, 12.5, 12.5);
        p.setBrush(plotOrange);
        p.drawEllipse(c, 8.5, 8.5);
        p.setBrush(paper);
        p.drawEllipse(c, 4.5, 4.5);
        p.setBrush(plotOrange.darker(130));
        p.drawEllipse(c, 1.8, 1.8);
        break;
    }
    case Glyph::Raise:
        yen(p, QRectF(3, 6, 18, 22), raisePurple);
        arrowUp(p, QPointF(25, 27), 20, raisePurple.darker(120));
        break;
    case Glyph::YearUpdate: {
        // A calendar page with an arrow to the next year.
        p.setPen(outline());
        p.setBrush(paper);
        p.drawRoundedRect(QRectF(4, 6, 20, 20), 2, 2);
        p.setBrush(raisePurple);
        p.drawRect(QRectF(4, 6, 20, 5));
        p.setPen(QPen(ink.lighter(170), 1.2));
        // The date dots form a 3 × 4 grid, at x 8 to 20 and y 15 to 23.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawPoint(QPointF(8 + c * 4, 15 + r * 4));
        p.setPen(QPen(raisePurple.darker(120), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(19, 22), QPointF(29, 22));
        p.drawLine(QPointF(29, 22), QPointF(25, 18));
        p.drawLine(QPointF(29, 22), QPointF(25, 26));
        break;
    }
    case Glyph::Help: {
        const QPointF c(16, 16);
        p.setPen(outline(1.4));
        p.setBrush(helpTeal);
        p.drawEllipse(c, 12.5, 12.5);
        QFont f = p.font();
        f.setPixelSize(19);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(4, 4, 24, 25), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Glyph::Exit: {
        // A power sign.
        p.setPen(QPen(exitRed, 3.0, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree. The arc starts at 120 degrees and spans 300,
        // ending at 60, which leaves a 60-degree gap at the top for the vertical stroke.
        p.drawArc(QRectF(5, 6, 22, 22), 120 * 16, 300 * 16);
        p.drawLine(QPointF(16, 3.5), QPointF(16, 15));
        break;
    }
    case Glyph::ListBefore:
    case Glyph::ListAfter: {
        sheet(p, QRectF(5, 3, 20, 26));
        p.setPen(QPen(reportIndigo, 1.6, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 4; ++i) {
            const qreal y = 10 + i * 4.5;
            p.drawLine(QPointF(8, y), QPointF(10, y));
            // ListAfter shortens the text lines to x 17, leaving room for its badge. Its arrow
            // runs from y 27 up to 19, inside the badge's 16.5 to 29.5.
            p.drawLine(QPointF(12, y), QPointF(g == Glyph::ListAfter ? 17 : 21, y));
        }
        if (g == Glyph::ListAfter) {
            badge(p, raisePurple, QPointF(24, 23), 6.5);
            arrowUp(p, QPointF(24, 27), 8, Qt::white);
        }
        break;
    }
    case Glyph::PersonalReport:
        sheet(p, QRectF(5, 3, 22, 26));
        person(p, QPointF(12, 11), 0.65, reportIndigo);
        textLines(p, QRectF(8, 19, 15, 8), 2);
        p.setPen(QPen(ink.lighter(170), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 10), QPointF(23, 10));
        p.drawLine(QPointF(18, 14), QPointF(23, 14));
        break;
    case Glyph::WageReport:
        sheet(p, QRectF(5, 3, 22, 26));
        yen(p, QRectF(8, 8, 16, 18), reportIndigo);
        break;
    case Glyph::Compact: {
        // A database drum pressed between two arrows.
        p.setPen(outline(1.4));
        p.setBrush(adminSlate.lighter(160));
        // The drum is built as a body rectangle and a bottom ellipse. A pen-less rectangle then
        // hides the inner upper arc of the bottom ellipse and the body's side lines. The sides are
        // redrawn and the top ellipse is laid over the body.
        p.drawRect(QRectF(7, 9, 18, 14));
        p.drawEllipse(QRectF(7, 19, 18, 6));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(7.7, 12, 16.6, 10));
        p.setPen(outline(1.4));
        p.drawLine(QPointF(7, 12), QPointF(7, 22));
        p.drawLine(QPointF(25, 12), QPointF(25, 22));
        p.setBrush(adminSlate.lighter(130));
        p.drawEllipse(QRectF(7, 9, 18, 6));
        p.setPen(QPen(adminSlate.darker(140), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(16, 1.5), QPointF(16, 7));
        p.drawLine(QPointF(13, 4.5), QPointF(16, 7));
        p.drawLine(QPointF(19, 4.5), QPointF(16, 7));
        p.drawLine(QPointF(16, 30.5), QPointF(16, 26.5));
        p.drawLine(QPointF(13, 29), QPointF(16, 26.5));
        p.drawLine(QPointF(19, 29), QPointF(16, 26.5));
        break;
    }
    }
}

QPixmap render(Glyph g, int size)
{
    // A transparent fill keeps the area around the drawing from covering the button. Scaling by
    // size / 32 gives 1.5 px per unit at 48 px.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 32.0, size / 32.0);
    draw(p, g);
    return pm;
}

// The picture of a disabled button: the glyph in light grey, faint. The style's own greying keeps
// the dark outline and the colours' contrast, and a disabled button then looks much like an enabled one.
QPixmap greyed(const QPixmap& pm)
{
    // Converting to ARGB32 lets each pixel be read and written directly as a non-premultiplied
    // QRgb. A pixel of grey 60 becomes 158, and full alpha 255 becomes 102.
    QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x];
            // Dark strokes become mid grey and light fills near white; a third as opaque as before.
            const int grey = 128 + qGray(c) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(c) * 2 / 5);
        }
    }
    QPixmap out = QPixmap::fromImage(img);
    // The source's device pixel ratio is carried over, so the greyed picture is drawn at the same
    // logical size.
    out.setDevicePixelRatio(pm.devicePixelRatio());
    return out;
}

// Draws the glyph anew at whatever size in device pixels a button asks for, so that it is as sharp
// on a screen of two device pixels per point as on one, and at 30 points as at 32. A disabled
// button shows the glyph greyed and faint (greyed above).
class GlyphEngine final : public QIconEngine {
public:
    explicit GlyphEngine(Glyph g) : glyph_(g) {}

    QIconEngine* clone() const override { return new GlyphEngine(glyph_); }
    // QIcon uses this key to identify the kind of engine.
    QString key() const override { return QStringLiteral("KaruneoGlyph"); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // The glyph is square, so a 40 × 24 request is answered with 24 × 24.
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    // These sizes are only advertised. pixmap() draws whatever size is asked for.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(16, 16), QSize(32, 32), QSize(64, 64)}; }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        // A zero or negative side gives an empty picture.
        if (side <= 0)
            return {};
        QPixmap pm = render(glyph_, side);
        if (mode == QIcon::Disabled)
            return greyed(pm);
        // Normal and Active pictures are returned as drawn, as are all pictures when the
        // application has no widget style to ask. Any other mode goes through the style with the
        // application's palette.
        if (mode == QIcon::Normal || mode == QIcon::Active || !qobject_cast<QApplication*>(QCoreApplication::instance()))
            return pm;
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, pm, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        // The picture is requested in device pixels, so a 24 × 24 rectangle on a painter with
        // ratio 2 gets a 48-pixel picture. Marking it with the ratio draws it at 24 logical units,
        // centred: a 40 × 24 rectangle at ratio 1 places it 8 units in from the left.
        QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        pm.setDevicePixelRatio(ratio);
        const QSize logical = (QSizeF(pm.size()) / ratio).toSize();
        painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - logical.width()) / 2,
                                                           (rect.height() - logical.height()) / 2),
                                  logical),
                            pm);
    }

private:
    Glyph glyph_;
};

} // namespace

QIcon glyphIcon(Glyph g)
{
    // QIcon owns the engine it is given.
    return QIcon(new GlyphEngine(g));
}

} // namespace app
