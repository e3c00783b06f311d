// Raise management offscreen on a copy of the sample company of 2020: loading, the wage-table
// look-up of a linked pay item, saving, the checks of the fields and the questions about changes.

#include "common/SharedRoutines.h"
#include "install/InstallData.h"
#include "raise/RaiseListModel.h"
#include "raise/RaiseManagementDialog.h"
#include "RaiseFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace fixture;

namespace {

// Runs the raise management dialog offscreen on the installed sample company and checks its
// results both in its widgets and in the 2020 year database, read through a separate Probe
// connection. The RaiseScreen fixture starts the application and opens the sample in SetUp, builds
// and shows the dialog in open(), and destroys it in TearDown before calling
// home.expectNoUnexpected. Edits go through type(), which acts like a user: it shows the field's
// page, focuses the field, clears it, types the text and then presses Tab. The message texts the
// dialog shows are read from home.dialogs, and answer() sets its reply to the next question.
const QString kNoAmount = QStringLiteral("新基本給を決定出来ません。New等級,New号俸を確認して下さい。");

// Reads a formatted amount back as a number by dropping the thousands commas, so "1,234,567" gives
// 1234567; text that is still not a whole number gives 0, because toLongLong returns 0 when it
// fails.
qint64 amount(const QLineEdit* e)
{
    QString t = e->text();
    t.remove(QLatin1Char(','));
    return t.toLongLong();
}

class RaiseScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(home.openInstalledSample());
    }
    // The dialog is destroyed before the check, so anything it raises while being torn down is
    // already recorded when home.expectNoUnexpected runs.
    void TearDown() override
    {
        screen.reset();
        home.expectNoUnexpected();
    }
    void open()
    {
        screen = std::make_unique<salary::RaiseManagementDialog>(home.dm());
        screen->show();
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }
    // Each call returns a new Probe with its own connection. A temporary such as probe().c stays
    // alive until the end of its full expression, so the calls below are valid.
    Probe probe() { return Probe(home.dm().yearDatabasePath(2020)); }
    // Joining MSYAIN1 and MSYAIN2 on KCO, SCO and NENDO lets a column of either table be read by
    // name for company 1 in 2020. When no row matches, the result is -1 and a failure is added.
    qint64 value(qint64 sco, const QString& column)
    {
        return probe().scalar(QStringLiteral("SELECT ") + column
                              + QStringLiteral(" FROM MSYAIN1 JOIN MSYAIN2 USING (KCO, SCO, NENDO) WHERE KCO = 1 AND NENDO = 2020 AND SCO = ")
                              + QString::number(sco));
    }
    // Types text into a field and leaves it with Tab, as the user does (its page shown first).
    void type(QWidget* field, const QString& text)
    {
        // The page holding the field is shown first, so the field is visible when it takes the
        // focus and the Tab.
        for (QWidget* page : {screen->TabSheet1, screen->TabSheet2})
            if (page->isAncestorOf(field))
                screen->PageControl->setCurrentWidget(page);
        field->setFocus();
        // The field must be a QLineEdit or an editable combo box, otherwise line is null. For a
        // combo box the text goes into its line edit, but the Tab goes to the box itself.
        QLineEdit* line = qobject_cast<QLineEdit*>(field);
        if (auto* box = qobject_cast<QComboBox*>(field))
            line = box->lineEdit();
        // Clearing the old text first makes the typed text replace it instead of being inserted
        // into it.
        line->selectAll();
        line->del();
        QTest::keyClicks(line, text);
        // Tab moves the focus out of the field, so the dialog runs the same checks and
        // recalculation it runs for a user leaving the field.
        QTest::keyClick(field, Qt::Key_Tab);
    }
    void choose(qint64 sco) { type(screen->cmbWorkerCode, QString::number(sco)); }

    TestHome home{false};
    std::unique_ptr<salary::RaiseManagementDialog> screen;
};

} // namespace

TEST_F(RaiseScreen, OpensOnTheFirstEmployeeWithTheGradeItSaves)
{
    // After a promotion rolled over, TCO holds the grade and TOUKYU the one before.
    const qint64 first = probe().scalar(QStringLiteral("SELECT min(SCO) FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2020"));
    // Grade 5 and previous grade 4 are written through a separate connection before the dialog
    // opens, so the dialog loads them from the database.
    ASSERT_TRUE(probe().c.executeRaw(QStringLiteral("UPDATE MSYAIN1 SET TCO = 5 WHERE KCO = 1 AND SCO = %1").arg(first)));
    ASSERT_TRUE(probe().c.executeRaw(QStringLiteral("UPDATE MSYAIN2 SET TOUKYU = 4 WHERE KCO = 1 AND SCO = %1").arg(first)));
    open();
    const qint64 employees = probe().scalar(QStringLiteral("SELECT count(*) FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2020"));
    EXPECT_EQ(screen->Grid->model()->rowCount(), employees);
    EXPECT_TRUE(screen->cmbWorkerCode->currentText().startsWith(QString::number(first) + QStringLiteral(" : ")));
    EXPECT_EQ(screen->txtCureentNo->text(), QStringLiteral("1"));
    // The grade box shows TCO (5), not TOUKYU (4).
    EXPECT_EQ(screen->cmbSikaku->currentText(), app::GradeItemText(5));
    EXPECT_FALSE(screen->dataChanged());

    // Saving with no edits must write back TCO 5 and TOUKYU 4 unchanged.
    screen->btnAdd->click();
    EXPECT_EQ(value(first, QStringLiteral("TCO")), 5);
    EXPECT_EQ(value(first, QStringLiteral("TOUKYU")), 4);
}

TEST_F(RaiseScreen, ALinkedItemTakesTheWageTableAmountOfTheNewGradeAndStep)
{
    Probe p = probe();
    // Takes the lowest employee code with JISEKI = 2 and a wage table (SKCO > 0). If there is
    // none, scalar gives -1 and the ASSERT stops the test.
    const qint64 sco = p.scalar(QStringLiteral("SELECT min(SCO) FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2020 AND JISEKI = 2 AND SKCO > 0"));
    ASSERT_GT(sco, 0);
    const qint64 table = value(sco, QStringLiteral("SKCO"));
    const qint64 before = value(sco, QStringLiteral("KKYU2"));
    // Reads column KIN<grade> of the wage-table row for the step. For example, grade 4, step 12
    // reads KIN4 where GOUHOU = 12.
    auto kin = [&](int grade, int step) {
        return p.scalar(QStringLiteral("SELECT KIN%1 FROM DCHINGIN2 WHERE KCO = 1 AND NENDO = 2020 AND SKCO = %2 AND GOUHOU = %3")
                            .arg(grade)
                            .arg(table)
                            .arg(step));
    };
    open();
    choose(sco);
    ASSERT_EQ(screen->txtWorkerName->text(), p.text(QStringLiteral("SELECT SNA FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2020 AND SCO = %1").arg(sco)));
    // Item 1, the linked item, is read-only in its before and raise fields, while item 0 stays
    // editable.
    EXPECT_TRUE(screen->txtBKihon[1]->isReadOnly());
    EXPECT_TRUE(screen->txtUKihon[1]->isReadOnly());
    EXPECT_FALSE(screen->txtBKihon[0]->isReadOnly());

    // Promoted to grade 4, step 12.
    if (!screen->chkUP->isChecked())
        screen->chkUP->click();
    type(screen->cmbNewToukyu, QStringLiteral("4"));
    type(screen->txtNewGouhou, QStringLiteral("12"));
    EXPECT_TRUE(home.dialogs.texts().isEmpty()) << s(home.dialogs.texts().join(u'|'));
    // The new amount is the table amount, and the raise is that amount minus KKYU2 before. For
    // example, 250000 against 240000 gives a raise of 10000.
    EXPECT_EQ(amount(screen->txtAKihon[1]), kin(4, 12));
    EXPECT_EQ(amount(screen->txtUKihon[1]), kin(4, 12) - before);
    EXPECT_TRUE(screen->dataChanged());

    screen->btnAdd->click();
    EXPECT_FALSE(screen->dataChanged());
    EXPECT_EQ(value(sco, QStringLiteral("NKKYU2")), kin(4, 12));
    EXPECT_EQ(value(sco, QStringLiteral("NTOUKYU")), 4);
    EXPECT_EQ(value(sco, QStringLiteral("NGOUHOU")), 12);
    EXPECT_EQ(value(sco, QStringLiteral("FSKCHK")), 1);
    // The new annual pay is twelve times the monthly NSYOTEI, so 250000 a month gives 3000000.
    EXPECT_EQ(value(sco, QStringLiteral("NNENSYU")), 12 * value(sco, QStringLiteral("NSYOTEI")));
    EXPECT_EQ(value(sco, QStringLiteral("NSYOTEI")), amount(screen->txtATotal));
    // The list shows the saved new grade.
    const QModelIndex cell = screen->Grid->model()->index(screen->currentRow(), 8);
    EXPECT_EQ(cell.data().toString(), QStringLiteral("4"));

    // Without promotion the current grade, shown again in the new-grade box, is looked up.
    screen->chkUP->click();
    EXPECT_EQ(screen->cmbNewToukyu->currentText(), screen->cmbSikaku->currentText());
    // The grade code is parsed from the combo text and becomes 0 when it is not a whole number.
    const int current = int(app::parseWholeNumber(app::typedCode(screen->cmbSikaku->currentText())).value_or(0));
    type(screen->txtNewGouhou, QStringLiteral("13"));
    EXPECT_EQ(amount(screen->txtAKihon[1]), kin(current, 13));

    // A step without a row of the table: no amount, and the raise becomes minus the pay before.
    type(screen->txtNewGouhou, QStringLiteral("999"));
    // Step 999 has no table row, so the dialog shows exactly one message, the new amount becomes 0
    // and the raise becomes minus the pay before.
    EXPECT_EQ(home.dialogs.texts(), QStringList{kNoAmount});
    EXPECT_EQ(amount(screen->txtAKihon[1]), 0);
    EXPECT_EQ(amount(screen->txtUKihon[1]), -before);
}

TEST_F(RaiseScreen, BadEntriesAreRefusedKeepTheFocusAndChangeNothing)
{
    open();
    const qint64 sco = probe().scalar(QStringLiteral("SELECT min(SCO) FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2020"));
    // The fingerprint taken before the bad entries, compared at the end of the test, proves that
    // none of them wrote to the database.
    const auto before = fingerprint(home.dm().yearDatabasePath(2020));
    struct Case {
        const char* what;
        QWidget* field;
        const char* typed;
        QString message;
    } const cases[] = {
        {"step letters", screen->txtGouhou, "abc", QStringLiteral("数値を入力してください。")},
        {"step above 300", screen->txtGouhou, "301", QStringLiteral("入力範囲外です。")},
        {"grade 0", screen->cmbSikaku, "0", QStringLiteral("０は入力できません。")},
        {"grade 12", screen->cmbSikaku, "12", QStringLiteral("存在しないコードです。")},
        {"grade letters", screen->cmbSikaku, "x", QStringLiteral("数値を入力して下さい。")},
        {"evaluation unknown", screen->cmbHyouka, "77", QStringLiteral("存在しないコードです。")},
        {"new step letters", screen->txtNewGouhou, "a1", QStringLiteral("数値を入力してください。")},
        {"allowance letters", screen->txtBTeate[0], "12a", QStringLiteral("数値を入力してください。")},
        {"allowance of ten digits", screen->txtATeate[1], "1234567890", QStringLiteral("入力範囲外です。")},
        {"raise of letters", screen->txtUKihon[0], "--", QStringLiteral("数値を入力してください。")},
        {"employee unknown", screen->cmbWorkerCode, "99999", QStringLiteral("存在しないコードです。")},
    };
    // For each case, exactly one message is expected, and the focus must return to the refused
    // field. QTRY_VERIFY polls because the focus may come back only after further events.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        home.dialogs.clear();
        type(c.field, QString::fromUtf8(c.typed));
        EXPECT_EQ(home.dialogs.texts(), QStringList{c.message});
        // The reset value is meant to let the next case leave this field without raising a second
        // message, which would break that case's check for exactly one message.
        QTRY_VERIFY(c.field->hasFocus());
        // The user corrects the entry before going on.
        if (auto* box = qobject_cast<QComboBox*>(c.field))
            box->setEditText(QString());
        else
            static_cast<QLineEdit*>(c.field)->setText(c.field == screen->txtNewGouhou ? QStringLiteral("1") : QStringLiteral("0"));
    }
    EXPECT_EQ(fingerprint(home.dm().yearDatabasePath(2020)), before);
    EXPECT_EQ(screen->txtWorkerName->text(),
              probe().text(QStringLiteral("SELECT SNA FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2020 AND SCO = %1").arg(sco)));
}

TEST_F(RaiseScreen, AmountsAreReformattedAndTotalled)
{
    open();
    // The allowances are on the second page.
    screen->PageControl->setCurrentWidget(screen->TabSheet2);
    const qint64 beforeTotal = amount(screen->txtBTotal);
    const qint64 allowance = amount(screen->txtBTeate[4]);
    // The new allowance is the old one plus 12345. The field then shows it reformatted with
    // thousands commas, the raise is 12345, and the before total does not move.
    type(screen->txtATeate[4], QString::number(allowance + 12345));
    EXPECT_TRUE(home.dialogs.texts().isEmpty()) << s(home.dialogs.texts().join(u'|'));
    EXPECT_EQ(screen->txtATeate[4]->text(), app::formatNumber(QStringLiteral("#,##0"), double(allowance + 12345)));
    EXPECT_EQ(amount(screen->txtUTeate[4]), 12345);
    EXPECT_EQ(amount(screen->txtBTotal), beforeTotal);
    // Totals: new total = new base sum + new allowance sum, and raise total = new total - before
    // total.
    EXPECT_EQ(amount(screen->txtATotal), amount(screen->txtAKihonSum) + amount(screen->txtASumTeate));
    EXPECT_EQ(amount(screen->txtUTotal), amount(screen->txtATotal) - amount(screen->txtBTotal));
}

TEST_F(RaiseScreen, UnsavedChangesAreAskedAbout)
{
    open();
    // Column 1 holds the employee code that the combo text starts with.
    const qint64 first = screen->Grid->model()->index(0, 1).data().toLongLong();
    const qint64 second = screen->Grid->model()->index(1, 1).data().toLongLong();
    type(screen->txtGouhou, QStringLiteral("7"));
    ASSERT_TRUE(screen->dataChanged());

    // The answer true ("Yes") stays on the same employee, and the answer false ("No") moves on to
    // the next one.
    struct Step {
        QPushButton* button;
        const char* destination;
        bool stay;
        qint64 shownAfter;
    } const steps[] = {
        {screen->btnNext, "次のデータ　へ。", true, first},
        {screen->btnNext, "次のデータ　へ。", false, second},
    };
    for (const Step& st : steps) {
        home.dialogs.clear();
        home.dialogs.answer(st.stay);
        st.button->click();
        EXPECT_EQ(home.dialogs.texts(),
                  QStringList{QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r【いいえ】:") + QString::fromUtf8(st.destination)});
        EXPECT_TRUE(screen->cmbWorkerCode->currentText().startsWith(QString::number(st.shownAfter) + QStringLiteral(" : ")));
    }
    // Moving on cleared the change: the next move asks nothing.
    home.dialogs.clear();
    // Moving on discarded the edit, so going back to the first employee asks nothing.
    screen->btnBack->click();
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
    EXPECT_TRUE(screen->cmbWorkerCode->currentText().startsWith(QString::number(first) + QStringLiteral(" : ")));

    type(screen->txtGouhou, QStringLiteral("8"));
    home.dialogs.answer(true);
    // Yes keeps the dialog open, and No closes it. The last question names closing as what No
    // does.
    screen->btnClose->click();
    EXPECT_TRUE(screen->isVisible());
    home.dialogs.answer(false);
    screen->btnClose->click();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(home.dialogs.texts().last(), QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r【いいえ】:画面を閉じます。"));
}

TEST_F(RaiseScreen, AYearWithoutEmployeesSaysSo)
{
    // Both employee tables are emptied, so the list is empty and any code typed is reported as
    // missing.
    ASSERT_TRUE(probe().c.executeRaw(QStringLiteral("DELETE FROM MSYAIN1; DELETE FROM MSYAIN2;")));
    open();
    EXPECT_EQ(screen->Grid->model()->rowCount(), 0);
    type(screen->cmbWorkerCode, QStringLiteral("1"));
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("社員マスターにデータが存在しません。")});
    home.dialogs.clear();
    screen->btnAdd->click();
    // With no employee chosen, saving is refused with a message.
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("社員コードが入力されていません。")});
}

TEST_F(RaiseScreen, PreparedOnceByItsOpenerAndAShowingAgainKeepsTheEdits)
{
    // The menu prepares the screen before showing it; the showing must not prepare it again.
    screen = std::make_unique<salary::RaiseManagementDialog>(home.dm());
    // Prepare is called directly, as the menu does, before the first show.
    screen->Prepare();
    const qint64 second = screen->Grid->model()->index(1, 1).data().toLongLong();
    screen->btnNext->click();
    ASSERT_TRUE(screen->cmbWorkerCode->currentText().startsWith(QString::number(second) + QStringLiteral(" : ")));
    screen->show();
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    EXPECT_TRUE(screen->cmbWorkerCode->currentText().startsWith(QString::number(second) + QStringLiteral(" : ")));
    EXPECT_EQ(screen->currentRow(), 1);

    type(screen->txtGouhou, QStringLiteral("7"));
    ASSERT_TRUE(screen->dataChanged());
    // Hiding and showing again keeps the typed step and the unsaved state.
    screen->hide();
    screen->show();
    EXPECT_EQ(screen->txtGouhou->text(), QStringLiteral("7"));
    EXPECT_TRUE(screen->dataChanged());
    home.dialogs.answer(true);
    screen->btnClose->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r【いいえ】:画面を閉じます。")});
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(RaiseScreen, OpensAtItsFixedSizeWithTheFirstRowHighlighted)
{
    open();
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(screen->size(), QSize(790, 580));
    EXPECT_EQ(screen->minimumSize(), screen->maximumSize());
    EXPECT_TRUE(screen->Grid->selectionModel()->isRowSelected(0, {}));
    EXPECT_EQ(screen->currentRow(), 0);
    // The employee-number column holds seven digits without eliding them.
    EXPECT_GE(screen->Grid->columnWidth(2), screen->Grid->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 6);
}
