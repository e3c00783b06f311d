// The program on a screen of two device pixels per point (QT_SCALE_FACTOR=2): what it draws itself
// (the tool-button glyphs, the print preview's page, the splash) is drawn at the screen's pixels,
// not enlarged from a picture of one pixel per point, and laid out as at 1; the screenshot run writes
// its pictures at that scale under their own names.

#include "shell/AppFixture.h"
#include "common/Glyphs.h"
#include "reports/PrintPreviewDialog.h"
#include "shell/Screenshots.h"
#include "shell/SplashWindow.h"
#include "support/Sharpness.h"

#include <QDir>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Before main(), hence before any application object: the scale is read when the screens are made.
const bool scaledScreen = [] {
    qputenv("QT_SCALE_FACTOR", "2");
    return true;
}();

class HiDpi : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scaledScreen);
        ensureApplication();
        ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "the screen scale did not take";
    }
};

// A widget as this screen shows it: two device pixels per point.
QImage atTwo(QWidget& w)
{
    w.show();
    QApplication::processEvents();
    return w.grab().toImage();
}

// The same widget as a screen of one pixel per point shows it.
QImage atOne(QWidget& w)
{
    QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    w.render(&img);
    return img;
}

// Sharp at 2 and laid out as at 1.
void expectSharpAndInPlace(const QImage& two, const QImage& one)
{
    ASSERT_EQ(two.size(), one.size() * 2);
    double gain = 0, detail = 0;
    EXPECT_TRUE(drawnAtTwo(two, one, &gain, &detail))
        << "enlarged from one pixel per point: sharpness gain " << gain << ", fine detail " << detail;
    EXPECT_TRUE(inkInPlace(two, one)) << "laid out otherwise than at 1";
}

} // namespace

TEST_F(HiDpi, ToolButtonGlyphsAreDrawnAtTheScreensPixels)
{
    // As the main window's tool buttons show them: 30 points, without a frame.
    for (int g = int(app::Glyph::New); g <= int(app::Glyph::Compact); ++g) {
        SCOPED_TRACE(g);
        QToolButton button;
        button.setAutoRaise(true);
        button.setFocusPolicy(Qt::NoFocus);
        button.setIcon(app::glyphIcon(app::Glyph(g)));
        button.setIconSize(QSize(30, 30));
        button.resize(40, 40);
        // The glyph's square, inside the button's frame.
        const QRect glyph(5, 5, 30, 30);
        expectSharpAndInPlace(atTwo(button).copy(QRect(glyph.topLeft() * 2, glyph.size() * 2)), atOne(button).copy(glyph));
        // The greyed glyph of a disabled button as well.
        button.setEnabled(false);
        expectSharpAndInPlace(atTwo(button).copy(QRect(glyph.topLeft() * 2, glyph.size() * 2)), atOne(button).copy(glyph));
    }
}

TEST_F(HiDpi, PrintPreviewPageIsRenderedAtTheScreensPixels)
{
    TestHome home(false);
    // A page of text and lines, as a report writes it.
    const QString file = home.path() + QStringLiteral("page.pdf");
    {
        QPdfWriter pdf(file);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(300);
        QPainter p(&pdf);
        QFont f(QStringLiteral("IPAPGothic"));
        f.setPointSize(10);
        p.setFont(f);
        for (int line = 0; line < 40; ++line) {
            const int y = 300 + line * 80;
            p.drawText(200, y, QStringLiteral("社員番号 %1　山田　太郎　基本給 245,000 円").arg(1000 + line));
            p.drawLine(200, y + 15, 2200, y + 15);
        }
    }
    home.dm().state.PreviewFile = file;
    reports::PrintPreviewDialog preview;
    preview.setWindowState(Qt::WindowNoState);
    preview.resize(900, 700);
    preview.show();
    QApplication::processEvents();
    QLabel* page = preview.findChild<QLabel*>(QStringLiteral("pageView"));
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->pixmap().isNull());
    // A4 is 595 points wide: as wide in points as at 1, with twice the pixels.
    EXPECT_NEAR(page->pixmap().deviceIndependentSize().width(), 595.3 * preview.logicalDpiX() / 72.0, 2.0);
    EXPECT_EQ(page->pixmap().devicePixelRatio(), 2.0);
    // The top of the page, where the text is.
    page->resize(page->width(), 300);
    expectSharpAndInPlace(atTwo(*page), atOne(*page));
    preview.close();
}

TEST_F(HiDpi, SplashIsDrawnAtTheScreensPixels)
{
    app::SplashWindow splash;
    const QImage two = atTwo(splash);
    EXPECT_EQ(two.size(), QSize(728, 728));
    // Beside the picture drawn for one pixel per point (which the widget would show on such a screen).
    expectSharpAndInPlace(two, app::SplashWindow::picture(1.0).toImage());
}

TEST_F(HiDpi, ScreenshotRunWritesItsPicturesAtTheScale)
{
    TestHome home;
    addCompany(home, 2020, 1, QStringLiteral("甲社"));
    QTemporaryDir out;
    EXPECT_EQ(app::runScreenshots(home.dm(), out.path()), 0);
    // Named apart from the pictures at 1, twice as many pixels each way as the window has points.
    const QStringList all = QDir(out.path()).entryList({QStringLiteral("*.png")});
    EXPECT_GT(all.size(), 5);
    EXPECT_EQ(all.filter(QStringLiteral("@2x.png")), all);
    const QImage main(out.filePath(QStringLiteral("TQK0000-empty@2x.png")));
    EXPECT_EQ(main.size(), QSize(2400, 1440));
    const QImage splash(out.filePath(QStringLiteral("TQK0001Lite-start@2x.png")));
    EXPECT_EQ(splash.size(), QSize(728, 728));
}
