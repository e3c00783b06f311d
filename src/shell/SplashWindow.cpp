/*
 * Draws the start-up picture into a pixmap and paints it over the fixed-size frameless window. The
 * pixmap is built by the static picture(), which needs no window, and paintEvent keeps it cached
 * until the window's device pixel ratio changes.
 */
#include "shell/SplashWindow.h"

#include "platform/Dialogs.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>

namespace app {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TQK0001Lite"));
    // Must match the 364 used in picture(); otherwise the drawing is stretched to a different
    // size.
    setFixedSize(364, 364);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The top left of a window centred in the available area: with 1920 x 1040 available, (959,
    // 519) − (181, 181) gives (778, 338).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    // Drawn for the screen the window is on, one picture pixel per device pixel.
    if (picture_.isNull() || picture_.devicePixelRatio() != devicePixelRatio())
        picture_ = picture(devicePixelRatio());
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), picture_);
}

QPixmap SplashWindow::picture(qreal ratio)
{
    const int size = 364;
    // Device pixels are the points times the ratio, rounded: at 1.5 the pixmap is 546 x 546.
    QPixmap pm(qRound(size * ratio), qRound(size * ratio));
    // With the ratio set, all drawing below stays in 364-point coordinates.
    pm.setDevicePixelRatio(ratio);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // A quiet sky: pale blue-green, lighter towards the top left.
    QLinearGradient sky(0, 0, size, size);
    sky.setColorAt(0.0, QColor(0xf4, 0xf8, 0xf7));
    sky.setColorAt(0.55, QColor(0xd7, 0xe9, 0xe6));
    sky.setColorAt(1.0, QColor(0xa9, 0xcc, 0xcb));
    p.fillRect(pm.rect(), sky);
    QRadialGradient glow(QPointF(90, 80), 200);
    glow.setColorAt(0.0, QColor(255, 255, 255, 150));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(pm.rect(), glow);

    // A faint grid and a rising curve with a few points: what the program draws.
    p.setPen(QPen(QColor(0x5a, 0x8c, 0x8a, 50), 1));
    // Vertical lines at x = 40, 76, … 328 (nine lines); the horizontal ones run from y = 200 to
    // 330 every 26 (six lines).
    for (int x = 40; x < size; x += 36)
        p.drawLine(x, 200, x, 330);
    for (int y = 200; y <= 330; y += 26)
        p.drawLine(30, y, size - 30, y);
    QPainterPath curve;
    curve.moveTo(36, 318);
    curve.cubicTo(120, 310, 200, 262, 330, 206);
    p.setPen(QPen(QColor(0x2f, 0x6f, 0x73), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curve);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(QColor(0xe0, 0x8a, 0x3c));
    for (const QPointF& pt : {QPointF(70, 322), QPointF(104, 300), QPointF(138, 306), QPointF(172, 284),
                              QPointF(206, 268), QPointF(238, 262), QPointF(270, 238), QPointF(302, 230)})
        p.drawEllipse(pt, 5.5, 5.5);

    // The name.
    QFont title = p.font();
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0x1f, 0x3f, 0x4a));
    p.drawText(QRect(0, 70, size, 60), Qt::AlignCenter, platform::appTitle());
    QFont sub = p.font();
    sub.setPixelSize(15);
    sub.setBold(false);
    p.setFont(sub);
    p.setPen(QColor(0x3c, 0x62, 0x6a));
    p.drawText(QRect(0, 128, size, 30), Qt::AlignCenter, QStringLiteral("賃金分析・賃金設計"));

    // A thin frame, since the window has no border of its own.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x5a, 0x8c, 0x8a), 2));
    // The 2-pixel pen is centred on a rectangle inset by 1, so the frame covers the outer two
    // pixels and is not clipped.
    p.drawRect(QRectF(1, 1, size - 2, size - 2));
    return pm;
}

} // namespace app
