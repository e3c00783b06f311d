// The raise curve screens, offscreen: fields that refuse wrong input with their messages and keep
// the focus, the design grid registered and loaded per item pair, plotting refused with unregistered
// changes, the legend dialog, and the settings of the analysis screen on close.

#include "../analysis/PlotFixture.h"
#include "../master/MasterFixture.h"
#include "analysis/TentativeCurves.h"
#include "curves/RaiseCurveAnalysisDialog.h"
#include "curves/RaiseCurveDesignDialog.h"
#include "curves/CurveLegendDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Each test of a screen gets a fresh TestHome holding a company made by plotfixture::makeCompany,
// and a Screen built on that home's data module, prepared, shown and activated before the test
// body runs.
template <class Screen>
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A QApplication has to exist before any widget is constructed, so it is ensured first.
        ensureApplication();
        plotfixture::makeCompany(home);
        screen = std::make_unique<Screen>(home.dm(), nullptr);
        // Prepare runs before show, so the screen is already filled when it appears.
        screen->Prepare();
        screen->show();
        screen->activateWindow();
        // Activating the window and processing its events gives the shown screen the focus that
        // the focus checks of the tests read.
        QApplication::processEvents();
    }

    // Every text the dialogs recorded since the last clear, joined with '|', so one comparison
    // covers all the messages of a step; empty when none was shown.
    QString messages() const { return home.dialogs.texts().join(QLatin1Char('|')); }

    // Members are destroyed in reverse order, so the screen, built on home.dm(), goes before the
    // home it uses.
    TestHome home;
    std::unique_ptr<Screen> screen;
};

using DesignScreen = ScreenTest<curves::RaiseCurveDesignDialog>;
using AnalysisScreen = ScreenTest<curves::RaiseCurveAnalysisDialog>;

// Each case types into one amount field or one x field and tabs away. A message means the value is
// refused: the text stays as typed and the field keeps the focus. Accepted amounts are shown with
// separators, so 1234567 becomes 1,234,567. The x field refuses -1, and the amount field refuses
// nine digits and negative values while accepting 99,999,999.
TEST_F(DesignScreen, GridFieldsRefuseWrongInputAndKeepTheFocus)
{
    struct Case {
        bool amount;
        const char* typed;
        const char* message;   // empty: accepted
        const char* shown;
    };
    const Case cases[] = {
        {false, "ab", "数値を入力してください。", "ab"},
        {false, "-1", "入力範囲外です。", "-1"},
        {false, "", "数値を入力してください。", ""},
        {false, "35", "", "35"},
        {true, "12a", "数値を入力してください。", "12a"},
        {true, "123456789", "入力範囲外です。", "123456789"},
        {true, "-5", "入力範囲外です。", "-5"},
        {true, "1234567", "", "1,234,567"},
        {true, "99,999,999", "", "99,999,999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The same field of each grid, [1][2], serves every case, so the state left behind by one
        // case carries over to the next.
        QLineEdit* field = c.amount ? screen->txtSyokunou[1][2] : screen->txtNenrei[1][2];
        home.dialogs.clear();
        typeAndTab(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(s(messages()), c.message);
        EXPECT_EQ(s(field->text()), c.shown);
        // The focus stays in the field exactly when a message was shown.
        EXPECT_EQ(focused(field), *c.message != '\0');
        // A refused field keeps the focus and its wrong text; an accepted 0 lets it give the focus
        // up, so the next case starts from a screen that accepts.
        if (*c.message != '\0') {
            field->setText(QStringLiteral("0"));
            QTest::keyClick(field, Qt::Key_Tab);
        }
    }
}

// The title is checked when it loses the focus: the wave dash of input methods passes, while a NUL
// and a character outside CP932 are refused with a message naming the problem.
TEST_F(DesignScreen, TheTitleOfTheCsvFileIsCheckedWhenItIsLeft)
{
    const struct {
        QString typed;
        QString message;   // empty: accepted
    } cases[] = {
        {QStringLiteral("昇給表〜２０２０"), QString()},   // the wave dash of input methods
        {QStringLiteral("昇給") + QChar(0) + QStringLiteral("表"), QStringLiteral("NUL文字(U+0000)は使えません。")},
        {QStringLiteral("𠮷野家の昇給表"), QStringLiteral("「𠮷」はShift-JIS(CP932)で書けない文字です。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(s(c.typed));
        home.dialogs.clear();
        // Set rather than typed: a NUL comes with text pasted from elsewhere.
        screen->txtTitle->setFocus(Qt::MouseFocusReason);
        // The focus has to be in the title before its text is set, so that the tab afterwards is a
        // real leave of the field.
        QApplication::processEvents();
        screen->txtTitle->setText(c.typed);
        QTest::keyClick(screen->txtTitle, Qt::Key_Tab);
        // The check runs on leaving the field, so the messages and the focus are read only after
        // the events of the tab have been processed.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(messages(), c.message);
        // The title keeps the focus only when its text was refused.
        EXPECT_EQ(focused(screen->txtTitle), !c.message.isEmpty());
    }
}

// Design 1 is typed and marked in use, which sets DataChanged. Plotting is then refused until the
// grid is registered for the current item pair. Switching the x item shows the other pair's own
// empty designs, and switching back reloads the registered values and check box.
TEST_F(DesignScreen, RegisteredPerItemPairAndPlottingNeedsRegistration)
{
    // The header of the first x column carries the caption of x item 0 with the design number.
    EXPECT_EQ(s(screen->xHeaders[0]->text()), "年　　齢１");
    typeAndTab(screen->txtNenrei[0][0], QStringLiteral("20"));
    typeAndTab(screen->txtSyokunou[0][0], QStringLiteral("200000"));
    typeAndTab(screen->txtNenrei[0][1], QStringLiteral("25"));
    typeAndTab(screen->txtSyokunou[0][1], QStringLiteral("212345"));
    screen->chk[0]->setChecked(true);
    // Typing and checking leave DataChanged at 1 until registration.
    EXPECT_EQ(home.dm().state.DataChanged, 1);

    // Plotting is refused while the data is changed, and it asks for registration instead.
    screen->btnExecClick();
    EXPECT_EQ(s(messages()), "ﾃﾞｰﾀが変更されています。登録　してください。");
    home.dialogs.clear();

    // Registration stores the grid under the current item pair and clears DataChanged.
    screen->btnAddClick();
    EXPECT_EQ(home.dm().state.DataChanged, 0);
    // Another x item shows its own (empty) designs, and the first comes back with its item.
    screen->optX[1]->click();
    // The third header shows the caption of x item 1 with design number 3.
    EXPECT_EQ(s(screen->xHeaders[2]->text()), "勤　　続３");
    EXPECT_EQ(s(screen->txtSyokunou[0][1]->text()), "0");
    EXPECT_FALSE(screen->chk[0]->isChecked());
    // The shared tentative curves follow the x item chosen on the screen.
    EXPECT_EQ(analysis::tentativeCurves().xItem, 1);
    screen->optX[0]->click();
    EXPECT_EQ(s(screen->txtSyokunou[0][1]->text()), "212,345");
    EXPECT_TRUE(screen->chk[0]->isChecked());
    // The reloaded grid holds the plain number, without the separators shown in the field.
    EXPECT_EQ(screen->grid()[0].amount[1], 212345);
    EXPECT_TRUE(messages().isEmpty()) << s(messages());
}

// Closing with unregistered changes asks first: the answer yes goes back to the screen, and no
// closes it.
TEST_F(DesignScreen, ClosingWithChangesAsksFirst)
{
    typeAndTab(screen->txtNenrei[0][0], QStringLiteral("20"));
    // The prepared answer for the next question is yes, meaning return to the screen.
    home.dialogs.answer(true);
    screen->btnCloseClick();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(s(messages()),
              "ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r【いいえ】:画面を閉じます。");
    home.dialogs.answer(false);
    screen->btnCloseClick();
    EXPECT_FALSE(screen->isVisible());
    home.expectNoUnexpected();
}

// The legend dialog works directly on the slot it is given. It shows curve number 3 in a disabled
// name field and hides the add button. A refused line width leaves the slot untouched, while an
// accepted width or style is written at once. The colour comes from the colour question, and the
// legend and comment are copied on close.
TEST_F(DesignScreen, LegendDialogEditsItsSlot)
{
    analysis::TentativeSlot slot;
    slot.HANREI = QStringLiteral("旧");
    slot.style = 1;
    slot.width = 2;
    curves::CurveLegendDialog dialog;
    dialog.Prepare(3, slot);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(s(dialog.txtName->text()), "曲線番号(3)");
    EXPECT_FALSE(dialog.txtName->isEnabled());
    EXPECT_FALSE(dialog.btnAdd->isVisible());
    EXPECT_EQ(s(dialog.cmbSensyu->currentText()), "1 : 破線");

    // A width of 7 is refused with a message, and the slot keeps its 2.
    typeAndTab(dialog.cmbSenhaba, QStringLiteral("7"));
    EXPECT_FALSE(home.dialogs.texts().isEmpty());
    EXPECT_EQ(slot.width, 2);
    home.dialogs.clear();
    // Width 4 and style 0 are accepted and reach the slot immediately, before the dialog is
    // closed.
    typeAndTab(dialog.cmbSenhaba, QStringLiteral("4"));
    typeAndTab(dialog.cmbSensyu, QStringLiteral("0"));
    EXPECT_TRUE(home.dialogs.texts().isEmpty()) << s(messages());
    EXPECT_EQ(slot.width, 4);
    EXPECT_EQ(slot.style, 0);

    // The colour dialog is answered with blue when the colour button asks.
    home.dialogs.answerColor(QColor(0, 0, 255));
    dialog.btnColor->click();
    EXPECT_EQ(slot.color, QColor(0, 0, 255));
    // The preview carries the slot's line in its colour.
    const QImage preview = dialog.preview().toImage();
    // Pixel (80, 4) of the preview is expected to lie on the slot's line.
    EXPECT_EQ(preview.pixelColor(80, 4), QColor(0, 0, 255));

    dialog.txtHanrei->setText(QStringLiteral("新案"));
    dialog.txtComment->setText(QStringLiteral("説明文"));
    // The legend and the comment reach the slot only when the dialog closes.
    dialog.btnCloseClick();
    EXPECT_EQ(s(slot.HANREI), "新案");
    EXPECT_EQ(s(slot.SETSUMEI), "説明文");
}

// Level fields accept any number, including negative and fractional ones, and refuse empty or
// mixed text; the accepted -12.5 ends up in options().levels[1].
TEST_F(AnalysisScreen, LevelFieldsRefuseWhatIsNoNumber)
{
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {{"", "数値を入力してください。"}, {"1x", "数値を入力してください。"}, {"-12.5", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        home.dialogs.clear();
        typeAndTab(screen->txtLevel[1], QString::fromUtf8(c.typed));
        EXPECT_EQ(s(messages()), c.message);
        EXPECT_EQ(focused(screen->txtLevel[1]), *c.message != '\0');
    }
    EXPECT_EQ(screen->options().levels[1], -12.5);
}

// With the optimal wage as x item and no employees, analysing reports no data and closing stores
// nothing for chart 1020. With another x item, the choices made before close are saved and then
// restored by the next Prepare.
TEST_F(AnalysisScreen, OptimalWageWithoutEmployeesIsNotSaved)
{
    screen->optX[curves::optimalWageItem]->setChecked(true);
    screen->txtTitle->setText(QStringLiteral("保存されない"));
    screen->btnAnalizeClick();
    EXPECT_EQ(s(messages()), "グラフに表示するデータがありません。");
    screen->btnCloseClick();
    EXPECT_EQ(scalar(home.dm().yearDb, QStringLiteral("SELECT COUNT(*) FROM MCHART WHERE CHCO = 1020 AND FX = 5")), 0);

    // Another item is saved on close, with the items checked at that moment.
    screen->Prepare();
    screen->optX[1]->setChecked(true);
    screen->optY[3]->setChecked(true);
    screen->optDegree[1]->setChecked(true);
    screen->optGraphAll->setChecked(true);
    screen->btnCloseClick();
    // The second Prepare reads back what the close just saved.
    screen->Prepare();
    EXPECT_TRUE(screen->optX[1]->isChecked());
    EXPECT_TRUE(screen->optY[3]->isChecked());
    EXPECT_TRUE(screen->optDegree[1]->isChecked());
    EXPECT_TRUE(screen->optGraphAll->isChecked());
    EXPECT_EQ(home.dm().state.DataChanged, 0);
}

} // namespace
