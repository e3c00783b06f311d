// One look across the screens: every grid highlights its current row in the one colour, every
// record navigation button reads the same, windows keep a margin below their last frame or button,
// and a disabled tool button's glyph looks disabled.

#include "AppFixture.h"
#include "common/Glyphs.h"
#include "common/ScreenLook.h"
#include "install/InstallData.h"
#include "platform/ProgramFolders.h"
#include "reports/ReportLayout.h"
#include "shell/GuideInstall.h"
#include "shell/Screenshots.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QDialog>
#include <QPushButton>
#include <QTableView>

namespace {

// The screenshot run over a freshly installed program folder, each screen handed to visit.
void forEveryScreen(const std::function<void(const QString&, QWidget&)>& visit)
{
    ensureApplication();
    TestHome home(false);
    home.dialogs.answerNoSilently = true;
    QString error;
    const auto folders = platform::ProgramFolders::forHome(home.path());
    ASSERT_TRUE(data::prepareProgramFolder(folders.programDir, &error)) << s(error);
    ASSERT_TRUE(reports::installReportLayouts(folders.reportDir, &error)) << s(error);
    ASSERT_TRUE(app::installGuide(folders.programDir, &error)) << s(error);
    app::forEachScreen(home.dm(), visit);
    home.expectNoUnexpected();
}

} // namespace

TEST(ScreenLook, GridsAndNavigationButtonsLookAlikeOnEveryScreen)
{
    const std::map<QString, app::Navigate> navigation = {{QStringLiteral("btnFirst"), app::Navigate::First},
                                                         {QStringLiteral("btnBack"), app::Navigate::Back},
                                                         {QStringLiteral("btnNext"), app::Navigate::Next},
                                                         {QStringLiteral("btnLast"), app::Navigate::Last}};
    int grids = 0, markedRows = 0;
    QStringList screensWithNavigation;
    forEveryScreen([&](const QString& name, QWidget& w) {
        for (QTableView* v : w.findChildren<QTableView*>()) {
            if (v->selectionMode() == QAbstractItemView::NoSelection) {
                // A grid that marks its current row itself (the register's list) marks it alike.
                const QAbstractItemModel* m = v->model();
                for (int r = 0; m && r < std::min(m->rowCount(), 500); ++r) {
                    const QVariant bg = m->index(r, 0).data(Qt::BackgroundRole);
                    if (!bg.canConvert<QBrush>() || bg.value<QBrush>().color() == QColor(Qt::white))
                        continue;
                    ++markedRows;
                    EXPECT_EQ(bg.value<QBrush>().color(), app::highlightColor()) << s(name) << " row " << r;
                }
                continue;
            }
            ++grids;
            for (auto group : {QPalette::Active, QPalette::Inactive}) {
                EXPECT_EQ(v->palette().color(group, QPalette::Highlight), app::highlightColor())
                    << s(name) << " " << s(v->objectName()) << " " << v->metaObject()->className();
                EXPECT_EQ(v->palette().color(group, QPalette::HighlightedText), app::highlightedTextColor())
                    << s(name) << " " << s(v->objectName());
            }
        }
        for (QPushButton* b : w.findChildren<QPushButton*>()) {
            const auto it = navigation.find(b->objectName());
            if (it == navigation.end())
                continue;
            screensWithNavigation << name;
            EXPECT_EQ(b->text(), app::navigationCaption(it->second)) << s(name) << " " << s(b->objectName());
            EXPECT_EQ(b->toolTip(), app::navigationHint(it->second)) << s(name) << " " << s(b->objectName());
        }
    });
    EXPECT_GT(grids, 3);
    EXPECT_GT(markedRows, 0);
    // The employee register, raise management and the model wages step through records.
    for (const char* shot : {"TQK0030-sample.png", "TQK3010-sample.png", "TQK0060-sample.png"})
        EXPECT_TRUE(screensWithNavigation.contains(QString::fromUtf8(shot))) << shot;
}

// The screens whose frames and buttons reach down to the bottom keep the margin of the kit.
TEST(ScreenLook, FramesAndButtonsKeepAMarginFromTheBottomEdge)
{
    const QStringList checked = {QStringLiteral("TQK1070-sample.png"), QStringLiteral("TQK1050-sample.png")};
    QStringList seen;
    forEveryScreen([&](const QString& name, QWidget& w) {
        if (!checked.contains(name))
            return;
        seen << name;
        int lowest = 0;
        for (QWidget* c : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (c->isVisible() && !c->isWindow())
                lowest = std::max(lowest, c->geometry().bottom() + 1);
        EXPECT_GE(w.height() - lowest, app::windowBottomMargin) << s(name) << ": " << lowest << " of " << w.height();
    });
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, QStringList({QStringLiteral("TQK1050-sample.png"), QStringLiteral("TQK1070-sample.png")}));
}

// A disabled tool button shows its glyph grey and faint; enabled, it is coloured and solid.
TEST(ScreenLook, DisabledGlyphsAreGreyAndFaint)
{
    ensureApplication();
    for (int g = int(app::Glyph::New); g <= int(app::Glyph::Compact); ++g) {
        SCOPED_TRACE(g);
        const QIcon icon = app::glyphIcon(app::Glyph(g));
        const QImage normal = icon.pixmap(QSize(32, 32), QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage disabled = icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(disabled.size(), normal.size());
        int solid = 0, coloured = 0, greyInk = 0, maxAlpha = 0, notGrey = 0;
        for (int y = 0; y < normal.height(); ++y)
            for (int x = 0; x < normal.width(); ++x) {
                const QRgb n = normal.pixel(x, y);
                const QRgb d = disabled.pixel(x, y);
                solid += qAlpha(n) == 255;
                coloured += qAlpha(n) == 255 && (qRed(n) != qGreen(n) || qGreen(n) != qBlue(n));
                greyInk += qAlpha(d) > 0;
                maxAlpha = std::max(maxAlpha, qAlpha(d));
                notGrey += qAlpha(d) > 0 && (qRed(d) != qGreen(d) || qGreen(d) != qBlue(d));
            }
        EXPECT_GT(solid, 20);
        EXPECT_GT(coloured, 0);
        EXPECT_GT(greyInk, 20) << "the disabled glyph is still there";
        EXPECT_LE(maxAlpha, 110);
        EXPECT_EQ(notGrey, 0);
    }
}
