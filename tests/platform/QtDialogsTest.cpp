/*
 * Tests QtDialogs inside a fresh offscreen QApplication for each test. question and message block
 * in a modal box, so whenBoxShown first queues a zero-delay timer that fires inside the box's
 * event loop. The timer records the box's text, caption, icon and button labels into a BoxSeen,
 * then answers with a click or a key press, and the test checks both the returned answer and what
 * was shown. The last test installs Qt's Japanese catalogue and checks the texts Qt draws itself.
 */
#include "platform/QtDialogs.h"
#include "platform/QtTranslations.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Runs `act` on the message box once it is shown modally; records what the box looked like.
struct BoxSeen {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

void whenBoxShown(BoxSeen& seen, std::function<void(QMessageBox&)> act)
{
    // seen is captured by reference and act by value; this holds because the dialog call returns
    // only after the box has closed and the lambda has finished.
    QTimer::singleShot(0, [&seen, act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;   // the test then hangs at exec(): ctest's timeout reports it
        seen.text = box->text();
        seen.caption = box->windowTitle();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        act(*box);
    });
}

void clickButton(QMessageBox& box, const QString& label)
{
    for (QAbstractButton* b : box.buttons())
        if (b->text() == label)
            return b->click();
    // When no button carries the label, the box is closed instead of being left open.
    box.close();
}

} // namespace

class QtDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The offscreen platform lets the tests run without a display unless the environment
        // chooses another. It has to be set before the QApplication is constructed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app.reset(); }

    int argc = 1;
    // QApplication keeps argc and argv, so they live in the fixture for its whole lifetime. The 17
    // bytes hold the 16 characters of the name plus its terminator.
    char name[17] = "test_platform_ui";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
};

TEST_F(QtDialogsTest, InstallsItselfWhileAlive)
{
    // While a QtDialogs exists, dialogs() returns it, and destroying it restores whatever
    // dialogs() returned before.
    Dialogs* before = &dialogs();
    {
        QtDialogs d;
        EXPECT_EQ(&dialogs(), &d);
    }
    EXPECT_EQ(&dialogs(), before);
}

TEST_F(QtDialogsTest, QuestionIsYesOnlyForHai)
{
    QtDialogs d;
    const auto enter = [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); };
    const struct {
        const char* how;
        std::function<void(QMessageBox&)> act;
        Answer byDefault;
        bool expected;
    } cases[] = {
        {"はい", [](QMessageBox& b) { clickButton(b, QStringLiteral("はい")); }, Answer::Yes, true},
        {"いいえ", [](QMessageBox& b) { clickButton(b, QStringLiteral("いいえ")); }, Answer::Yes, false},
        {"Esc", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, Answer::Yes, false},
        {"Enter", enter, Answer::Yes, true},
        // A question whose default is いいえ (the delete questions): Enter alone answers No.
        {"Enter, default いいえ", enter, Answer::No, false},
        {"はい, default いいえ", [](QMessageBox& b) { clickButton(b, QStringLiteral("はい")); }, Answer::No, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        BoxSeen seen;
        whenBoxShown(seen, c.act);
        // The question text uses CR between lines, and the box shows it with LF, as the text check
        // below expects. The third argument picks the button that Enter presses.
        EXPECT_EQ(d.question(QStringLiteral("ﾃﾞｰﾀを削除しますか？\r【はい】:削除します。\r【いいえ】:戻ります。"),
                             QStringLiteral("確認"), c.byDefault),
                  c.expected);
        EXPECT_EQ(seen.caption, QStringLiteral("確認"));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.text, QStringLiteral("ﾃﾞｰﾀを削除しますか？\n【はい】:削除します。\n【いいえ】:戻ります。"));
        EXPECT_EQ(seen.buttons.size(), 2);
        EXPECT_TRUE(seen.buttons.contains(QStringLiteral("はい")));
        EXPECT_TRUE(seen.buttons.contains(QStringLiteral("いいえ")));
    }
}

TEST_F(QtDialogsTest, MessageHasOkAndTheIconOfItsKind)
{
    QtDialogs d;
    const struct {
        MessageKind kind;
        QMessageBox::Icon icon;
    } cases[] = {
        {MessageKind::Information, QMessageBox::Information},
        {MessageKind::Warning, QMessageBox::Warning},
        {MessageKind::Error, QMessageBox::Critical},
    };
    for (const auto& c : cases) {
        BoxSeen seen;
        // Each kind has its own icon, with Error shown as Critical, and the box offers a single OK
        // button.
        whenBoxShown(seen, [](QMessageBox& b) { clickButton(b, QStringLiteral("OK")); });
        d.message(c.kind, QStringLiteral("数値を入力してください。"), appTitle());
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.caption, appTitle());
        EXPECT_EQ(seen.text, QStringLiteral("数値を入力してください。"));
        EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    }
}

// With Qt's Japanese catalogue installed, what Qt itself draws reads in Japanese: the context menu
// of an entry field, the standard buttons, the colour dialog.
TEST_F(QtDialogsTest, QtsOwnTextsAreJapanese)
{
    QLineEdit edit;
    const auto menuTexts = [&] {
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                texts << a->text();
        return texts.join(u'|');
    };
    // Checking for English first shows that the later Japanese labels come from
    // installQtTranslations and not from the environment's locale.
    ASSERT_TRUE(menuTexts().contains(QStringLiteral("Undo"))) << "English before: " << menuTexts().toStdString();

    ASSERT_TRUE(installQtTranslations());
    EXPECT_TRUE(installQtTranslations()) << "a second call is harmless";
    const QString menu = menuTexts();
    EXPECT_TRUE(menu.contains(QStringLiteral("元に戻す"))) << menu.toStdString();
    EXPECT_TRUE(menu.contains(QStringLiteral("貼り付け"))) << menu.toStdString();
    EXPECT_FALSE(menu.contains(QStringLiteral("Undo"))) << menu.toStdString();

    // A button box created after installation gets translated standard labels.
    QDialogButtonBox fresh(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(fresh.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));

    QColorDialog colours;
    QStringList labels;
    // The colour dialog's own push buttons are gathered by findChildren, and together their labels
    // must show Japanese and no English "Custom".
    for (QPushButton* b : colours.findChildren<QPushButton*>())
        labels << b->text();
    EXPECT_TRUE(labels.join(u'|').contains(QStringLiteral("キャンセル"))) << labels.join(u'|').toStdString();
    EXPECT_FALSE(labels.join(u'|').contains(QStringLiteral("Custom"))) << labels.join(u'|').toStdString();
}
