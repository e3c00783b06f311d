// The progress window of long work: it stays away for short work, shows the count once it is up,
// and 中止, Escape or the window's close button make every later step answer false.

#include "common/ProgressDialog.h"
#include "support/Application.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

class ProgressDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }

    // Steps as a computation does, without handling events itself, until a step has taken the
    // events (at most every 50 ms) and said to stop; false then. True when it never said so.
    static bool stepUntilPumped(app::ProgressDialog& d, qint64 done, qint64 total)
    {
        for (int i = 0; i < 200; ++i) {
            if (!d.step(done, total))
                return false;
            QThread::msleep(5);
        }
        return true;
    }
};

TEST_F(ProgressDialogTest, ShortWorkShowsNothing)
{
    app::ProgressDialog d(nullptr, QStringLiteral("テスト"), 60 * 60 * 1000);
    for (qint64 i = 0; i < 1000; ++i)
        ASSERT_TRUE(d.step(i, 1000));
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.cancelled());
}

TEST_F(ProgressDialogTest, ShowsTheCountAndTheBar)
{
    app::ProgressDialog d(nullptr, QStringLiteral("テスト"), 0);
    d.setLabel(QStringLiteral("帳票を作成しています。"));
    ASSERT_TRUE(d.step(2500, 10000));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("テスト"));
    EXPECT_EQ(d.btnCancel->text(), QStringLiteral("中止"));
    EXPECT_EQ(d.labWork->text(), QStringLiteral("帳票を作成しています。"));
    EXPECT_EQ(d.labCount->text(), QStringLiteral("2,500 / 10,000"));
    EXPECT_EQ(d.barProgress->value(), 250);
    // An unknown total: a moving bar and the count alone.
    QTest::qWait(60);
    ASSERT_TRUE(d.step(1234567, 0));
    EXPECT_EQ(d.labCount->text(), QStringLiteral("1,234,567 件"));
    EXPECT_EQ(d.barProgress->maximum(), 0);
}

TEST_F(ProgressDialogTest, EveryWayOfStoppingCancels)
{
    const std::vector<std::pair<const char*, std::function<void(app::ProgressDialog&)>>> ways = {
        {"中止", [](app::ProgressDialog& d) { d.btnCancel->click(); }},
        {"Escape", [](app::ProgressDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close", [](app::ProgressDialog& d) { d.close(); }},
    };
    for (const auto& [name, stop] : ways) {
        SCOPED_TRACE(name);
        app::ProgressDialog d(nullptr, QStringLiteral("テスト"), 0);
        ASSERT_TRUE(d.step(0, 10));
        // The user acts while the work goes on: the event is taken at a later step.
        QTimer::singleShot(0, &d, [&d, stop = stop] { stop(d); });
        EXPECT_FALSE(stepUntilPumped(d, 1, 10));
        EXPECT_TRUE(d.cancelled());
        EXPECT_FALSE(d.step(2, 10));   // and it stays cancelled
    }
}

} // namespace
