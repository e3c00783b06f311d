/*
 * Qt widget tests that drive the company selection dialog and the company screen through the Shell
 * fixture. beginAction(n) opens the dialog for one action, and a button on it opens the screen in
 * the matching mode: btnAdd after 4 opens the company and after 1 registers one, btnMnt after 2
 * changes one, btnDlt after 3 deletes one. Message boxes never appear: home.dialogs records each
 * text and caption, and answers each question with the reply preset by answer(). Results are
 * checked in the widgets, in state(), and by querying the control and year databases through dm().
 */
#include "ShellFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>

namespace {

QString kna1(data::DataModule& dm, int kco, int year)
{
    data::CompanyRow k1;
    data::SelectRow(dm.controlDb, dm.controlQuery, false, QStringLiteral("select * from MKIGYOU1"),
                 QStringLiteral(" where KCO = ") + QString::number(kco) + QStringLiteral(" and NENDO = ") + QString::number(year),
                 k1);
    return k1.ok ? k1.KNA : QStringLiteral("<none>");
}

// Leaving a field for the next one, as Tab does.
void leave(QWidget* field)
{
    // Sending the event straight to the widget runs its focus-out checks without a real focus
    // change, so it works even when the window isn't active.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// Collects the listed choices in order, which are not the same as the box's edit text.
QStringList items(QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

// ---------------------------------------------------------------- selection

TEST_F(Shell, SelectInAYearWithoutCompaniesSaysNoneIsChosen)
{
    // 2020 is opened with no company in it, so the grid shows one empty row and its code cell is
    // an empty string.
    ASSERT_TRUE(home.openYear(2020));
    beginAction(4);
    EXPECT_EQ(dialog().Grid->rowCount(), 1);
    EXPECT_EQ(gridCodes(), QStringList{QString()});
    // With an empty chosen code, Add shows the "not chosen" message, keeps the dialog, and leaves
    // CompanyOpen at 0.
    dialog().btnAdd->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("企業コードが選択されていません。")});
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(state().CompanyOpen, 0);
}

TEST_F(Shell, ChoosingAYearRefillsTheGridButTypingOneDoesNot)
{
    addCompany(home, 2019, 1, QStringLiteral("甲社"));
    addCompany(home, 2019, 2, QStringLiteral("乙社"));
    addCompany(home, 2020, 3, QStringLiteral("丙社"));
    // Company 3 is the only 2020 company, so a one-code grid shows the list is limited to one
    // year.
    beginAction(4);
    EXPECT_EQ(gridCodes(), QStringList{QStringLiteral("3")});

    chooseYear(2019);
    EXPECT_EQ(state().CurrentYear, 2019);
    EXPECT_EQ(gridCodes(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(dialog().Grid->item(1, 1)->text(), QStringLiteral("乙社"));
    // The third column shows the data folder written with the platform's separators.
    EXPECT_EQ(dialog().Grid->item(1, 2)->text(), QDir::toNativeSeparators(state().DataDir));

    // Typing into the combo's line edit clears CurrentYear to 0 and doesn't choose 2020, which is
    // why the grid still lists the 2019 codes.
    QLineEdit* typed = dialog().cmbNendo->lineEdit();
    typed->selectAll();
    QTest::keyClicks(typed, QStringLiteral("2020"));
    EXPECT_EQ(state().CurrentYear, 0);
    // Neither Enter nor leaving the box makes the typed year a choice.
    QTest::keyClick(dialog().cmbNendo, Qt::Key_Return);
    leave(dialog().cmbNendo);
    EXPECT_EQ(state().CurrentYear, 0);
    EXPECT_EQ(gridCodes(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Without a chosen year, Add shows nothing at all, unlike the empty-grid case above, which
    // shows a message.
    dialog().btnAdd->click();
    EXPECT_EQ(state().CompanyOpen, 0) << "the buttons do nothing without a chosen year";
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
}

TEST_F(Shell, ClickingARowChoosesThatCompany)
{
    addCompany(home, 2020, 1, QStringLiteral("甲社"));
    addCompany(home, 2020, 2, QStringLiteral("乙社"));
    beginAction(4);
    EXPECT_EQ(dialog().CompanyGridCode, 1) << "the first row is chosen to begin with";
    // Rows count from zero, so row 1 is company 2.
    clickRow(1);
    EXPECT_EQ(dialog().CompanyGridCode, 2);
    EXPECT_EQ(dialog().Grid->currentRow(), 1);
    dialog().btnAdd->click();
    EXPECT_EQ(state().CurrentCompanyCode, 2);
    EXPECT_EQ(state().CurrentCompanyName, QStringLiteral("乙社"));
}

TEST_F(Shell, SelectReportsAMissingDatabaseOrCompanyMaster)
{
    struct Case {
        const char* name;
        int year;
        QString message;
    } cases[] = {
        {"no database for the year", 2018, QStringLiteral("必要なデータベースが存在しません。")},
        {"registry row without company master", 2020, QStringLiteral("企業マスターが存在しません。")},
    };
    ASSERT_TRUE(home.openYear(2020));
    // These raw rows skip the year-database rows that addCompany would write: code 5 is registered
    // for 2018, which has no year database, and code 6 for 2020, whose database has no settings
    // row for it.
    ASSERT_TRUE(dm().controlDb.executeRaw(QStringLiteral("INSERT INTO MKIGYOU1 (KCO, NENDO, KNA, FNK, REKI) VALUES "
                                                    "(5, 2018, '古社', 9, 0), (6, 2020, '欠社', 9, 0)")));
    // Dialogs are cleared first so each case compares only its own message, and the dialog is
    // reopened because the case ends by closing it.
    for (const Case& c : cases) {
        home.dialogs.clear();
        beginAction(4);
        chooseYear(c.year);
        dialog().btnAdd->click();
        EXPECT_EQ(home.dialogs.texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(state().CompanyOpen, 0) << c.name;
        EXPECT_TRUE(dialog().isVisible()) << c.name;
        // The title stays the one shown while no company is open, so the failed selection opened
        // nothing.
        EXPECT_EQ(main().windowTitle(), QStringLiteral("カルネオ　フリー版"));
        dialog().btnClose->click();
    }
    EXPECT_FALSE(QFileInfo::exists(dm().yearDatabasePath(2018))) << "selecting never creates a database";
}

// ---------------------------------------------------------------- registration

TEST_F(Shell, RegisteringTheFirstCompanyOfANewYearCreatesItsDatabaseAndContinuesTheCodes)
{
    addCompany(home, 2019, 1, QStringLiteral("甲社"));
    addCompany(home, 2019, 2, QStringLiteral("乙社"));
    const QString file2021 = dm().yearDatabasePath(2021);
    // Not even the folder of the 2021 database exists yet, so the Add below must create both.
    ASSERT_FALSE(QFileInfo::exists(QFileInfo(file2021).path()));

    beginAction(1);
    chooseYear(2021);
    dialog().btnAdd->click();
    ASSERT_TRUE(QFileInfo::exists(file2021)) << "copied from the template";
    ASSERT_TRUE(screen().isVisible());
    EXPECT_EQ(screen().txtNendo->text(), QStringLiteral("2021"));
    // The new code continues the highest code of every year: 2019 holds codes 1 and 2, so 2021
    // starts at 3.
    EXPECT_EQ(screen().txtCorpID->text(), QStringLiteral("3"));
    EXPECT_EQ(screen().btnAdd->text(), QStringLiteral("登録"));
    EXPECT_TRUE(screen().btnAdd->isEnabled());
    // In registration mode only Add carries a label and is enabled; the change and delete buttons
    // are blank and disabled.
    for (QPushButton* b : {screen().btnMnt, screen().btnDlt}) {
        EXPECT_TRUE(b->text().isEmpty());
        EXPECT_FALSE(b->isEnabled());
    }
    // A new company starts from the defaults.
    EXPECT_TRUE(screen().txtCorpName->text().isEmpty());
    EXPECT_EQ(screen().txtTokyu[0]->text(), QStringLiteral("第１等級"));
    EXPECT_EQ(screen().txtTokyu[8]->text(), QStringLiteral("第９等級"));
    EXPECT_EQ(screen().cmbModelCode->currentText(), QStringLiteral("0 : なし"));
    EXPECT_EQ(screen().cmbLivingCode->currentText(), QStringLiteral("0 : なし"));
    EXPECT_EQ(screen().txtSaichin->text(), QStringLiteral("0"));

    // Without a name nothing is stored.
    screen().btnAdd->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("企業名称は必ず入力してください。")});
    EXPECT_EQ(kna1(dm(), 3, 2021), QStringLiteral("<none>"));
    EXPECT_TRUE(screen().isVisible());

    screen().txtCorpName->insert(QStringLiteral("丁社"));
    screen().btnAdd->click();
    // A successful registration closes the screen, refills the grid for 2021, writes both the
    // registry row and the settings row, and raises MaxCompanyCode to the new code.
    EXPECT_FALSE(screen().isVisible());
    EXPECT_TRUE(dialog().isVisible()) << "the dialog stays for the next action";
    EXPECT_EQ(gridCodes(), QStringList{QStringLiteral("3")});
    EXPECT_EQ(kna1(dm(), 3, 2021), QStringLiteral("丁社"));
    EXPECT_EQ(scalar(dm().yearDb, QStringLiteral("SELECT COUNT(*) FROM MKIGYOU2 WHERE KCO = 3 AND NENDO = 2021")), 1);
    EXPECT_EQ(dialog().MaxCompanyCode, 3);
}

// ---------------------------------------------------------------- change

namespace {

// Company 1 of 2020 with a model data set and a cost-of-living set (two rows, listed once).
void changeFixture(TestHome& home)
{
    addCompany(home, 2020, 1, QStringLiteral("甲社"));
    data::DataModule& dm = home.dm();
    // The UPDATE has no WHERE clause and changes every MKIGYOU1 row, but company 1 is the only
    // company so far.
    ASSERT_TRUE(dm.controlDb.executeRaw(QStringLiteral("INSERT INTO MDEL (MDCO, MDNA) VALUES (1, 'モデルA'), (2, 'モデルB');"
                                                  "UPDATE MKIGYOU1 SET SYOTEIHH = 8, SAITEI = 964")));
    // Both rows carry living code 1, and the screen's box must list that code only once.
    ASSERT_TRUE(dm.yearDb.executeRaw(QStringLiteral("INSERT INTO MSEIKEI (KCO, NENDO, SKCO, SNIN, SNENREI, DEDOKORO) VALUES "
                                                  "(1, 2020, 1, 1, 20, '人事院'), (1, 2020, 1, 2, 25, '人事院')")));
}

} // namespace

TEST_F(Shell, ChangeShowsTheCompanyChecksTheCodesAndStoresIt)
{
    changeFixture(home);
    beginAction(2);
    dialog().btnMnt->click();
    ASSERT_TRUE(screen().isVisible());
    EXPECT_EQ(state().CurrentCompanyCode, 1);
    EXPECT_EQ(screen().btnMnt->text(), QStringLiteral("修正"));
    EXPECT_EQ(screen().txtCorpName->text(), QStringLiteral("甲社"));
    EXPECT_EQ(screen().txtSyoteiHH->text(), QStringLiteral("8"));
    EXPECT_EQ(screen().txtSaichin->text(), QStringLiteral("964"));
    // The model box lists every MDEL row as "code : name", while the current text is "0 : なし"
    // because the settings row still holds model code 0.
    EXPECT_EQ(items(screen().cmbModelCode), (QStringList{QStringLiteral("1 : モデルA"), QStringLiteral("2 : モデルB")}));
    EXPECT_EQ(items(screen().cmbLivingCode), QStringList{QStringLiteral("1 : 人事院")});
    EXPECT_EQ(screen().cmbModelCode->currentText(), QStringLiteral("0 : なし"));
    // Loading a company doesn't mark the screen as changed.
    EXPECT_FALSE(screen().dirty());

    screen().txtCorpName->selectAll();
    screen().txtCorpName->insert(QStringLiteral("甲社ホールディングス"));
    EXPECT_TRUE(screen().dirty());
    // An empty model code is refused at save time with its own message.
    screen().cmbModelCode->setEditText(QString());
    screen().btnMnt->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("モデルコードを入力して下さい。")});
    screen().cmbModelCode->setEditText(QStringLiteral("2"));
    // A living code of blanks only counts as empty and is refused in the same way.
    screen().cmbLivingCode->setEditText(QStringLiteral("  "));
    home.dialogs.clear();
    screen().btnMnt->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("生計費コードを入力して下さい。")});
    // Neither refused save reached the database.
    EXPECT_EQ(kna1(dm(), 1, 2020), QStringLiteral("甲社"));

    // Only the leading number counts, so "1 : 人事院" gives living code 1.
    screen().cmbLivingCode->setEditText(QStringLiteral("1 : 人事院"));
    home.dialogs.clear();
    screen().btnMnt->click();
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
    EXPECT_TRUE(screen().isVisible()) << "changing keeps the screen open";
    // A successful change keeps the screen open, clears the changed flag, and reloads the company,
    // so the model box now shows code 2 with its name.
    EXPECT_FALSE(screen().dirty());
    EXPECT_EQ(kna1(dm(), 1, 2020), QStringLiteral("甲社ホールディングス"));
    EXPECT_EQ(screen().cmbModelCode->currentText(), QStringLiteral("2 : モデルB")) << "shown again from the database";
    // Both codes are packed into one number: model 2 and living 1 give 2 × 10 + 1 = 21.
    EXPECT_EQ(scalar(dm().yearDb, QStringLiteral("SELECT MDCO * 10 + SKCO FROM MKIGYOU2 WHERE KCO = 1")), 21);
}

TEST_F(Shell, LeavingAFieldChecksIt)
{
    changeFixture(home);
    beginAction(2);
    dialog().btnMnt->click();
    const QString number = QStringLiteral("数値を入力して下さい。");
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = {{"abc", false}, {"-1", false}, {"", false}, {"7.5", true}, {"0", true}, {"-2", true}};
    // Every text of the table is set in each of the four number fields and then left; a refused
    // text shows exactly one number message, an accepted one shows none.
    for (QLineEdit* field : {screen().txtSyoteiHH, screen().txtSyoteiDD, screen().txtSyoteiMM, screen().txtSaichin}) {
        for (const Case& c : cases) {
            field->setText(QString::fromUtf8(c.text));
            home.dialogs.clear();
            leave(field);
            EXPECT_EQ(home.dialogs.texts(), c.accepted ? QStringList{} : QStringList{number})
                << s(field->objectName()) << " '" << c.text << "'";
        }
    }
    // Only setText and focus-out events happened, and the screen still counts as changed.
    EXPECT_TRUE(screen().dirty()) << "leaving an hour field counts as a change";

    // The code boxes: an empty model code is refused, an unknown living code is shown as such.
    screen().cmbModelCode->setEditText(QString());
    home.dialogs.clear();
    leave(screen().cmbModelCode);
    EXPECT_EQ(home.dialogs.texts(), QStringList{number});
    // Code 9 has no MSEIKEI rows, yet it isn't refused; it is rewritten as "9 : 未登録".
    screen().cmbLivingCode->setEditText(QStringLiteral("9"));
    home.dialogs.clear();
    leave(screen().cmbLivingCode);
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
    EXPECT_EQ(screen().cmbLivingCode->currentText(), QStringLiteral("9 : 未登録"));
    // The text after the leading code is dropped, and the box is rewritten with the code's stored
    // name.
    screen().cmbLivingCode->setEditText(QStringLiteral("1 x"));
    leave(screen().cmbLivingCode);
    EXPECT_EQ(screen().cmbLivingCode->currentText(), QStringLiteral("1 : 人事院"));
    screen().cmbLivingCode->setEditText(QString());
    leave(screen().cmbLivingCode);
    EXPECT_TRUE(home.dialogs.texts().isEmpty()) << "an empty living code is not checked on leaving";
}

TEST_F(Shell, ARefusedFieldGetsTheFocusBack)
{
    changeFixture(home);
    beginAction(2);
    dialog().btnMnt->click();
    // The offscreen platform does not move the activation to a new window by itself.
    QApplication::setActiveWindow(&screen());
    screen().txtSyoteiHH->setFocus();
    screen().txtSyoteiHH->setText(QStringLiteral("x"));
    // A real Tab key runs the check and then the focus move. QTRY_VERIFY keeps processing events
    // until the condition holds, so focus handed back through the event loop is still seen.
    QTest::keyClick(screen().txtSyoteiHH, Qt::Key_Tab);
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("数値を入力して下さい。")});
    QTRY_VERIFY(screen().txtSyoteiHH->hasFocus());

    // Accepted, the focus goes on.
    screen().txtSyoteiHH->setText(QStringLiteral("8"));
    QTest::keyClick(screen().txtSyoteiHH, Qt::Key_Tab);
    QTRY_VERIFY(screen().txtSyoteiDD->hasFocus());
    // The accepted value adds no message, so the refusal from before is the only one.
    EXPECT_EQ(home.dialogs.texts().size(), 1);
}

TEST_F(Shell, CloseAfterAnEditAsksAndCancelRestores)
{
    changeFixture(home);
    beginAction(2);
    dialog().btnMnt->click();
    // The question's lines are separated by carriage returns, so the comparison needs them exactly
    // as written.
    const QString question = QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r【いいえ】:画面を閉じます。");

    screen().txtTokyu[0]->insert(QStringLiteral("改"));
    // Cancel puts the loaded values back and clears the changed flag without asking anything.
    screen().btnCansel->click();
    EXPECT_EQ(screen().txtTokyu[0]->text(), QStringLiteral("第１等級"));
    EXPECT_FALSE(screen().dirty());

    screen().txtCorpName->insert(QStringLiteral("新"));
    // The preset answer replies to the next question; here "yes" means going back to the screen.
    home.dialogs.answer(true);
    screen().btnClose->click();
    ASSERT_EQ(home.dialogs.log.size(), 1u);
    EXPECT_EQ(home.dialogs.log[0].text, question);
    EXPECT_EQ(home.dialogs.log[0].caption, QStringLiteral("確認"));
    EXPECT_TRUE(screen().isVisible()) << "Yes goes back to the screen";

    // With "no" the screen closes and the edited name is thrown away.
    home.dialogs.answer(false);
    screen().btnClose->click();
    EXPECT_FALSE(screen().isVisible());
    EXPECT_EQ(kna1(dm(), 1, 2020), QStringLiteral("甲社")) << "No closes without saving";

    // Unchanged, it closes without asking.
    dialog().btnMnt->click();
    home.dialogs.clear();
    screen().btnClose->click();
    EXPECT_FALSE(screen().isVisible());
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
}

// ---------------------------------------------------------------- deletion

namespace {

void deleteFixture(TestHome& home)
{
    addCompany(home, 2020, 1, QStringLiteral("甲社"));
    // The comma and quotes check that the name comes through storing, loading and the final
    // message unchanged.
    addCompany(home, 2020, 2, QStringLiteral("乙社, \"東京\""));
    // The two companies get different SAITEI values, so the screen's figure shows which company it
    // loaded.
    ASSERT_TRUE(home.dm().controlDb.executeRaw(QStringLiteral("UPDATE MKIGYOU1 SET SAITEI = 900 WHERE KCO = 1;"
                                                         "UPDATE MKIGYOU1 SET SAITEI = 1013 WHERE KCO = 2")));
}

} // namespace

TEST_F(Shell, DeleteShowsTheChosenCompanyAndRemovesItAfterAsking)
{
    deleteFixture(home);
    state().CurrentCompanyCode = 1;   // left from an earlier action; the screen must show the chosen company
    beginAction(3);
    // The second row is chosen, so the screen must show company 2 even though CurrentCompanyCode
    // says 1.
    clickRow(1);
    dialog().btnDlt->click();
    ASSERT_TRUE(screen().isVisible());
    EXPECT_EQ(screen().txtCorpID->text(), QStringLiteral("2"));
    EXPECT_EQ(screen().txtCorpName->text(), QStringLiteral("乙社, \"東京\""));
    EXPECT_EQ(screen().txtSaichin->text(), QStringLiteral("1013"));
    EXPECT_EQ(screen().btnDlt->text(), QStringLiteral("削除"));

    const QString question = QStringLiteral("ﾃﾞｰﾀを削除しますか？\r【はい】:削除します。\r【いいえ】:戻ります。");
    // The first answer is "no"; the question's caption is "削除" and its default button is No, and
    // the row stays.
    home.dialogs.answer(false);
    screen().btnDlt->click();
    ASSERT_EQ(home.dialogs.log.size(), 1u);
    EXPECT_EQ(home.dialogs.log[0].text, question);
    EXPECT_EQ(home.dialogs.log[0].caption, QStringLiteral("削除"));
    EXPECT_EQ(home.dialogs.log[0].byDefault, platform::Answer::No);
    EXPECT_EQ(kna1(dm(), 2, 2020), QStringLiteral("乙社, \"東京\""));

    home.dialogs.clear();
    // After "yes" the log holds the question and then a message naming the year, code and name.
    // The screen closes, the grid keeps only company 1, and company 2 loses its registry row and
    // its settings row.
    home.dialogs.answer(true);
    screen().btnDlt->click();
    EXPECT_EQ(home.dialogs.texts(),
              (QStringList{question, QStringLiteral("企業マスター 【　2020　年度　2　:　乙社, \"東京\"　】 を削除しました。")}));
    EXPECT_FALSE(screen().isVisible());
    EXPECT_EQ(gridCodes(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(kna1(dm(), 2, 2020), QStringLiteral("<none>"));
    EXPECT_EQ(scalar(dm().yearDb, QStringLiteral("SELECT COUNT(*) FROM MKIGYOU2 WHERE KCO = 2")), 0);
    EXPECT_EQ(kna1(dm(), 1, 2020), QStringLiteral("甲社"));
}

TEST_F(Shell, AFailedDeleteKeepsTheCompanyAndTheScreen)
{
    deleteFixture(home);
    // The trigger aborts every delete on SALARYNAME with the text "kept", which must reach the
    // error message.
    ASSERT_TRUE(dm().yearDb.executeRaw(QStringLiteral(
        "CREATE TRIGGER keep BEFORE DELETE ON SALARYNAME BEGIN SELECT RAISE(ABORT, 'kept'); END")));
    // A row-level trigger fires only for rows that are actually deleted, so company 2 needs rows
    // in SALARYNAME; completing this step gives it the rows the deletion must touch.
    completeStep(home, 2020, 2, SetupStep::WorkForm);
    beginAction(3);
    clickRow(1);
    dialog().btnDlt->click();
    home.dialogs.answer(true);
    screen().btnDlt->click();
    const QStringList texts = home.dialogs.texts();
    // The two texts are the question and the error.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].contains(QStringLiteral("kept"))) << s(texts[1]);
    EXPECT_TRUE(screen().isVisible());
    EXPECT_EQ(kna1(dm(), 2, 2020), QStringLiteral("乙社, \"東京\""));
    // Company 2 still has as many marks as there are defaults for year 9999, the number
    // registration copied, so the whole deletion was rolled back.
    EXPECT_EQ(scalar(dm().yearDb, QStringLiteral("SELECT COUNT(*) FROM MMARK WHERE KCO = 2")),
              scalar(dm().controlDb, QStringLiteral("SELECT COUNT(*) FROM MMMARK WHERE NENDO = 9999")));
    EXPECT_EQ(scalar(dm().yearDb, QStringLiteral("SELECT COUNT(*) FROM MKIGYOU2 WHERE KCO = 2")), 1);
}
