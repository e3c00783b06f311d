/*
 * Tests drive the employee register dialog through its widgets and check both what it shows and
 * what it stores in the two employee tables of the year database. Each test seeds rows with the
 * fixture's helpers, opens a fresh dialog, types into fields with typeAndTab and clicks buttons.
 * It then reads back message texts recorded by home.dialogs, widget state, the list model and
 * column values queried from MSYAIN1 and MSYAIN2. Message box answers are queued with
 * home.dialogs.answer before the click that asks. state().DataChanged is checked throughout as the
 * flag that a pending edit exists.
 */
#include "MasterFixture.h"
#include "master/EmployeeListModel.h"
#include "master/EmployeeRegisterDialog.h"
#include "master/WorkForms.h"
#include "platform/QtDialogs.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <sqlite3.h>

namespace {

// Fixture that keeps the dialog in a member, so each test and helper reach the same screen, and
// queries the year database by employee code.
class MasterEmployeeScreen : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        // The work form and evaluations seeded here name the pay item labels and fill the grade
        // and evaluation combo boxes the tests expect.
        addWorkFormAndEvaluations(dm());
    }
    void TearDown() override
    {
        // The dialog was built on dm(), so it is destroyed before the base tear-down releases that
        // data.
        screen.reset();
        MasterTest::TearDown();
    }
    void open()
    {
        // Each call replaces any earlier dialog, so a test can reopen the screen to see what it
        // reads back from the database.
        screen = std::make_unique<master::EmployeeRegisterDialog>(dm());
        screen->Prepare();
        showActive(screen.get());
    }
    // Builds a row for year 2020 with fixed dates and pay amounts; SCOT is "N" plus the code, so
    // code 5 gets "N5".
    data::EmployeeRow employee(int code, const QString& name, int grade = 1)
    {
        data::EmployeeRow e;
        // These two values match the fixed where clause in column(), so rows built here are the
        // ones that helper finds.
        e.KCO = QStringLiteral("1");
        e.NENDO = QStringLiteral("2020");
        e.SCO = QString::number(code);
        e.SCOT = QStringLiteral("N") + QString::number(code);
        e.SNA = name;
        e.SEIHI = 19800101;
        e.NYUHI = 20050401;
        // Both fields take the same grade, which the grade filter on the list is tested against.
        e.TCO = e.TOUKYU = grade;
        e.KKYU1 = 200000;
        e.NKKYU1 = 204000;
        e.TEATE1 = 10000;
        e.NTEATE1 = 10000;
        return e;
    }
    // Inserts directly through the data layer, bypassing the screen, to set up employees before
    // open().
    void insert(data::EmployeeRow e) { ASSERT_TRUE(data::InsertEmployee(dm().yearDb, dm().yearSecondQuery, e)); }
    // Reads one value of one employee by building the select text, for example "select NENREI from
    // MSYAIN1 where KCO = 1 and NENDO = 2020 and SCO = 101".
    qint64 column(const char* table, const char* column, int code)
    {
        return count2(QStringLiteral("select ") + QString::fromUtf8(column) + QStringLiteral(" from ")
                      + QString::fromUtf8(table) + QStringLiteral(" where KCO = 1 and NENDO = 2020 and SCO = ")
                      + QString::number(code));
    }
    qint64 rows(const char* table) { return count2(QStringLiteral("select count(*) from ") + QString::fromUtf8(table)); }
    // Columns are counted from 1 here and from 0 in the model, so cell(0, 4) reads model column 3
    // of the first row.
    QString cell(int row, int col) { return screen->listModel()->index(row, col - 1).data().toString(); }

    std::unique_ptr<master::EmployeeRegisterDialog> screen;
};

// ---------------------------------------------------------------- register

TEST_F(MasterEmployeeScreen, AnEmployeeEnteredWithEraDatesReadsBackWithItsTotalsAgeAndService)
{
    // With era display on, the era combo boxes are shown and dates are typed as era year, month
    // and day.
    state().EraDisplay = 1;
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("社員データ"));
    EXPECT_EQ(screen->size(), QSize(777, 566));
    EXPECT_EQ(screen->listModel()->rowCount(), 1) << "one empty row";
    EXPECT_TRUE(screen->txtLastNo->text().isEmpty());
    EXPECT_TRUE(screen->cmbSeiNengou->isVisible());

    typeAndTab(screen->cmbWorker, QStringLiteral("101"));
    EXPECT_EQ(screen->cmbWorker->currentText(), QStringLiteral("101"));
    EXPECT_TRUE(screen->btnAdd->isEnabled());
    typeAndTab(screen->txtWorkerNo, QStringLiteral("A-101"));
    typeAndTab(screen->txtWorkName, QStringLiteral("山田花子"));
    screen->OptSex2->click();
    // Showa 60 and Heisei 20 are 1985 and 2008, which is why the stored dates below read 19850415
    // and 20080401.
    const std::pair<QWidget*, const char*> basics[] = {
        {screen->cmbSeiNengou, "昭和"}, {screen->txtSeiyy, "60"},   {screen->txtSeimm, "4"},   {screen->txtSeidd, "15"},
        {screen->cmbNyuNengou, "平成"}, {screen->txtNyuyy, "20"},   {screen->txtNyumm, "4"},   {screen->txtNyudd, "1"},
        {screen->cmbSikaku, "3"},       {screen->txtGouhou, "25"},  {screen->cmbHyouka1, "2"}, {screen->cmbMark, "1"},
    };
    for (const auto& [field, text] : basics)
        typeAndTab(field, QString::fromUtf8(text));
    screen->cmbMibun->setFocus();
    // Down from the unset combo box selects its first entry, the regular employee status.
    QTest::keyClick(screen->cmbMibun, Qt::Key_Down);
    EXPECT_EQ(screen->cmbMibun->currentText(), QStringLiteral("1 : 正社員"));
    EXPECT_EQ(screen->labKihon[0]->text(), QStringLiteral("職能給")) << "the work form names the pay items";
    EXPECT_EQ(screen->labTeate[1]->text(), QStringLiteral("家族手当"));
    EXPECT_EQ(screen->cmbSikaku->currentText(), QStringLiteral("3 : 第３等級"));

    // Pay fields live on the second tab; the value "50,000" checks that a typed comma is accepted.
    screen->PageControl->setCurrentIndex(1);
    const std::pair<QWidget*, const char*> pay[] = {
        {screen->txtKihon[0], "200000"},    {screen->txtKihon[1], "50,000"},   {screen->txtAFKihon[0], "205000"},
        {screen->txtAFKihon[1], "51000"},   {screen->txtTeate[0], "10000"},    {screen->txtAFTeate[0], "12000"},
        {screen->txtBonus1, "400000"},      {screen->txtBonus2, "450000"},     {screen->txtTaisyokuKin, "1.25"},
    };
    for (const auto& [field, text] : pay)
        typeAndTab(field, QString::fromUtf8(text));
    // No message may appear while typing valid values, and any that do are joined into the failure
    // text.
    EXPECT_TRUE(home.dialogs.texts().isEmpty()) << s(home.dialogs.texts().join(u'|'));
    EXPECT_EQ(screen->txtKihon[0]->text(), QStringLiteral("200,000"));
    EXPECT_EQ(screen->txtTaisyokuKin->text(), QStringLiteral("1.250"));
    // Totals trace as 200,000 + 50,000 = 250,000 before and 256,000 after, a raise of 6,000.
    // Adding the allowances gives 260,000 and 268,000. The yearly figure is 260,000 × 12 + 400,000
    // + 450,000 = 3,970,000, and after the raise it is 268,000 × 12 + 850,000 = 4,066,000.
    const std::pair<QLineEdit*, const char*> totals[] = {
        {screen->txtKihonSum, "250,000"}, {screen->txtAFKihonSum, "256,000"}, {screen->txtUpKihon, "6,000"},
        {screen->txtTeateSum, "10,000"},  {screen->txtAFTeateSum, "12,000"},  {screen->txtTeateUP, "2,000"},
        {screen->txtSyotei, "260,000"},   {screen->txtAFSyotei, "268,000"},   {screen->txtNensyu, "3,970,000"},
        {screen->txtAFNensyu, "4,066,000"},
    };
    for (const auto& [box, text] : totals)
        EXPECT_EQ(box->text(), QString::fromUtf8(text)) << s(box->objectName());
    // Editing raises the changed flag; a successful save resets it to 0.
    EXPECT_EQ(state().DataChanged, 1);

    screen->btnAdd->click();
    EXPECT_TRUE(home.dialogs.texts().isEmpty()) << s(home.dialogs.texts().join(u'|'));
    EXPECT_EQ(rows("MSYAIN1"), 1);
    EXPECT_EQ(rows("MSYAIN2"), 1);
    // Age 35 and service 12 equal 2020 minus the birth year 1985 and the hire year 2008.
    const std::pair<const char*, qint64> stored[] = {
        {"SEIHI", 19850415}, {"NYUHI", 20080401}, {"NENREI", 35},     {"KINZOKU", 12},    {"TCO", 3},
        {"SKCO", 0},         {"JISEKI", 0},       {"MCO", 1},         {"NENSYU", 3970000},
    };
    for (const auto& [name, value] : stored)
        EXPECT_EQ(column("MSYAIN1", name, 101), value) << name;
    const std::pair<const char*, qint64> stored2[] = {
        {"SEIBETSU", 1},  {"TOUKYU", 3},       {"GOUHOU", 25},      {"SM1", 1},        {"HCO", 2},
        {"KKYU2", 50000}, {"NKKYU1", 205000},  {"UPK", 6000},       {"UPT", 2000},     {"SYOTEI", 260000},
        {"NSYOTEI", 268000}, {"NNENSYU", 4066000}, {"SYOUYO2", 450000}, {"FITNO", 0},
    };
    for (const auto& [name, value] : stored2)
        EXPECT_EQ(column("MSYAIN2", name, 101), value) << name;
    // Read as text so the stored rate is compared exactly as 1.25, independent of the
    // three-decimal display.
    EXPECT_EQ(textAt(dm().yearDb, QStringLiteral("select SRITSU from MSYAIN1")), QStringLiteral("1.25"));

    // The screen now shows the new employee from the list.
    EXPECT_EQ(screen->txtCureentNo->text(), QStringLiteral("1"));
    // After saving, the new employee is the only list entry, so current and last position are both
    // 1.
    EXPECT_EQ(screen->txtLastNo->text(), QStringLiteral("1"));
    EXPECT_EQ(screen->txtWorker->text(), QStringLiteral("山田花子"));
    EXPECT_FALSE(screen->btnAdd->isEnabled());
    EXPECT_TRUE(screen->btnMnt->isEnabled());
    EXPECT_EQ(state().DataChanged, 0);
    // List columns show the age and a mark derived from the evaluation chosen as code 2.
    EXPECT_EQ(cell(0, 4), QStringLiteral("35"));
    EXPECT_EQ(cell(0, 7), QStringLiteral("A"));

    // Opened again, it reads back as entered.
    open();
    EXPECT_EQ(screen->cmbSeiNengou->currentText(), QStringLiteral("昭和"));
    EXPECT_EQ(screen->txtSeiyy->text(), QStringLiteral("60"));
    EXPECT_EQ(screen->txtNyuyy->text(), QStringLiteral("20"));
    EXPECT_TRUE(screen->OptSex2->isChecked());
    EXPECT_EQ(screen->cmbHyouka1->currentText(), QStringLiteral("2 : A"));
    EXPECT_EQ(screen->cmbMark->currentText(), QStringLiteral("1 : ●  営業部"));
    EXPECT_EQ(screen->txtAFNensyu->text(), QStringLiteral("4,066,000"));
    EXPECT_EQ(screen->txtTaisyokuKin->text(), QStringLiteral("1.250"));
    // The hourly wage is the monthly 260,000 divided by 160 hours, giving 1,625.
    EXPECT_EQ(screen->txtJikankyu->text(), QStringLiteral("1,625")) << "260,000 yen over 160 hours";
    EXPECT_TRUE(screen->btnAdd->isEnabled()) << "after opening all three are enabled";
}

// Each case types a refused value, expects exactly one message with focus kept, then types a
// repair that must pass silently.
TEST_F(MasterEmployeeScreen, FieldsRefuseWrongInputWithTheirMessages)
{
    open();
    // The expected message quotes the character outside CP932 that the name field refuses.
    const QString cp932 = QStringLiteral("「𠮷」はShift-JIS(CP932)で書けない文字です。");
    // tab is the page the field sits on and must be current before typing; repair is the value
    // that clears the error.
    struct Case {
        int tab;
        QWidget* field;
        const char* typed;
        QString message;
        const char* repair;
    } cases[] = {
        {0, screen->cmbWorker, "abc", QStringLiteral("数値を入力して下さい。"), ""},
        {0, screen->cmbWorker, "0", QStringLiteral("０は入力できません。"), ""},
        {0, screen->txtWorkName, "𠮷田", cp932, "吉田"},
        {0, screen->txtSeiyy, "1985", QStringLiteral("入力範囲外です。"), "85"},
        {0, screen->txtSeimm, "13", QStringLiteral("入力範囲外です。"), "4"},
        {0, screen->txtSeidd, "32", QStringLiteral("入力範囲外です。"), "1"},
        {0, screen->txtNyumm, "四", QStringLiteral("数値を入力してください。"), "4"},
        {0, screen->cmbSikaku, "10", QStringLiteral("存在しないコードです。"), "1"},
        {0, screen->cmbSikaku, "x", QStringLiteral("数値を入力して下さい。"), "1"},
        {0, screen->txtGouhou, "301", QStringLiteral("入力範囲外です。"), "300"},
        {0, screen->txtKeikenNen, "1a", QStringLiteral("数値を入力してください。"), "3"},
        {0, screen->cmbMark, "0 : なし", QStringLiteral("存在しないコードです。"), "2"},
        {1, screen->txtKihon[2], "12a", QStringLiteral("数値を入力してください。"), "0"},
        {1, screen->txtAFTeate[4], "123456789", QStringLiteral("入力範囲外です。"), "12345678"},
        {1, screen->txtTaisyokuKin, "x", QStringLiteral("数値を入力してください。"), "0"},
        {2, screen->txtUPKin[0], "1O0", QStringLiteral("数値を入力してください。"), "100"},
    };
    for (const Case& c : cases) {
        // Messages are cleared before each step so texts() holds only what that one entry
        // produced.
        home.dialogs.clear();
        screen->PageControl->setCurrentIndex(c.tab);
        typeAndTab(c.field, QString::fromUtf8(c.typed));
        EXPECT_EQ(home.dialogs.texts(), QStringList{c.message}) << c.typed;
        // A refused entry keeps the focus in the field, so the user cannot leave it until it is
        // corrected.
        EXPECT_TRUE(focused(c.field)) << c.typed << ": the focus stays";
        home.dialogs.clear();
        typeAndTab(c.field, QString::fromUtf8(c.repair));
        EXPECT_TRUE(home.dialogs.texts().isEmpty()) << c.repair << " " << s(home.dialogs.texts().join(u'|'));
    }
    // The eight-digit repair 12345678 is shown with separators, while the nine-digit 123456789 was
    // out of range.
    EXPECT_EQ(screen->txtAFTeate[4]->text(), QStringLiteral("12,345,678"));

    // This year's evaluation says so but lets the user go on.
    home.dialogs.clear();
    screen->PageControl->setCurrentIndex(0);
    // Unlike the cases above, an unknown evaluation code warns but lets focus move on and keeps
    // the typed text.
    typeAndTab(screen->cmbHyouka1, QStringLiteral("9"));
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("存在しないコードです。")});
    EXPECT_FALSE(focused(screen->cmbHyouka1));
    EXPECT_EQ(screen->cmbHyouka1->currentText(), QStringLiteral("9"));
}

// Checks that every refusal on save stops the write, so the tables stay empty at the end.
TEST_F(MasterEmployeeScreen, NothingIsStoredAfterARefusedInput)
{
    open();
    typeAndTab(screen->cmbWorker, QStringLiteral("55"));
    typeAndTab(screen->txtWorkName, QStringLiteral("木村"));

    // An amount refused when it is left is refused again by the save.
    screen->PageControl->setCurrentIndex(1);
    // The bad amount is left in the field so the save button must catch it again.
    typeAndTab(screen->txtKihon[0], QStringLiteral("12a"));
    home.dialogs.clear();
    // Saving with the bad amount shows the same number message as leaving the field did.
    screen->btnAdd->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("数値を入力してください。")});
    typeAndTab(screen->txtKihon[0], QStringLiteral("180000"));

    // Each case types an impossible date into one of three date groups, saves from another tab,
    // and expects the matching message.
    struct Case {
        const char* name;
        QLineEdit* year;
        QLineEdit* month;
        QLineEdit* day;
        const char* date[3];
        QString message;
        QWidget* focus;
    } cases[] = {
        {"31 February", screen->txtSeiyy, screen->txtSeimm, screen->txtSeidd, {"85", "2", "31"},
         QStringLiteral("生年月日の入力エラーです。"), screen->txtSeiyy},
        {"29 February 2001", screen->txtNyuyy, screen->txtNyumm, screen->txtNyudd, {"01", "2", "29"},
         QStringLiteral("入社日の入力エラーです。"), screen->txtNyuyy},
        {"30 February 2000", screen->txtTouyy, screen->txtToumm, screen->txtToudd, {"0", "2", "30"},
         QStringLiteral("登用日の入力エラーです。"), screen->txtTouyy},
    };
    for (const Case& c : cases) {
        screen->PageControl->setCurrentIndex(0);
        typeAndTab(c.year, QString::fromUtf8(c.date[0]));
        typeAndTab(c.month, QString::fromUtf8(c.date[1]));
        typeAndTab(c.day, QString::fromUtf8(c.date[2]));
        home.dialogs.clear();
        screen->PageControl->setCurrentIndex(1);
        // The save is clicked from the pay tab to show that the date check switches back to the
        // first tab.
        screen->btnAdd->click();
        EXPECT_EQ(home.dialogs.texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(screen->PageControl->currentIndex(), 0) << c.name;
        // Focus goes to the year part of the faulty date, not to the day.
        EXPECT_TRUE(focused(c.focus)) << c.name;
        // Zero in all three parts clears the date so the next case's save gets past it.
        typeAndTab(c.year, QStringLiteral("0"));
        typeAndTab(c.month, QStringLiteral("0"));
        typeAndTab(c.day, QStringLiteral("0"));
    }

    // With the name emptied the save refuses and moves back to the first tab from the third.
    screen->txtWorkName->clear();
    home.dialogs.clear();
    screen->PageControl->setCurrentIndex(2);
    screen->btnAdd->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("氏名は必ず入力してください。")});
    EXPECT_EQ(screen->PageControl->currentIndex(), 0);
    EXPECT_TRUE(focused(screen->txtWorkName));

    // None of the refused saves left a row in either table.
    EXPECT_EQ(rows("MSYAIN1"), 0);
    EXPECT_EQ(rows("MSYAIN2"), 0);
}

// Grades 3, 5 and 3 are inserted so the grade filter keeps two of the three employees.
TEST_F(MasterEmployeeScreen, ACodeOfAnotherGradeIsNewInTheFilteredListButExistsForTheYear)
{
    insert(employee(5, QStringLiteral("一郎"), 3));
    insert(employee(6, QStringLiteral("二郎"), 5));
    insert(employee(7, QStringLiteral("三郎"), 3));
    open();
    EXPECT_EQ(screen->listModel()->count(), 3);
    screen->OptTokyu[3]->click();
    // After filtering, the two grade-3 employees remain and the first of them is shown.
    ASSERT_EQ(screen->listModel()->count(), 2);
    EXPECT_EQ(cell(1, 3), QStringLiteral("三郎"));
    EXPECT_EQ(screen->txtWorker->text(), QStringLiteral("一郎")) << "the first of the grade is shown";
    EXPECT_EQ(screen->txtLastNo->text(), QStringLiteral("2"));

    // Code 6 exists for the year but not in the filtered list, so the screen treats it as new and
    // clears the form.
    typeAndTab(screen->cmbWorker, QStringLiteral("6"));
    EXPECT_TRUE(screen->txtWorkName->text().isEmpty()) << "treated as a new employee";
    EXPECT_TRUE(screen->btnAdd->isEnabled());
    typeAndTab(screen->txtWorkName, QStringLiteral("別人"));
    screen->btnAdd->click();
    // Adding it is refused as a duplicate and focus moves on to the employee number field.
    EXPECT_EQ(home.dialogs.texts(),
              QStringList{QStringLiteral("データは既に存在します。更新する場合は、修正ボタン　を押下して下さい。")});
    EXPECT_TRUE(focused(screen->txtWorkerNo));
    // The stored employee 6 keeps its name, and the second table still has exactly three rows.
    EXPECT_EQ(textAt(dm().yearDb, QStringLiteral("select SNA from MSYAIN1 where SCO = 6")), QStringLiteral("二郎"));
    EXPECT_EQ(rows("MSYAIN2"), 3);

    // With a change pending the filter does not move.
    home.dialogs.clear();
    // With the typed name pending, changing the filter warns and the old filter stays selected.
    screen->OptTokyu[0]->click();
    EXPECT_EQ(home.dialogs.texts(),
              QStringList{QStringLiteral("ﾃﾞｰﾀが変更されています。変更する場合は、登録・修正 ボタン　を、変更しない場合は、"
                                         "キャンセル ボタン　を押して下さい。")});
    EXPECT_EQ(screen->listModel()->count(), 2);
    EXPECT_TRUE(screen->OptTokyu[3]->isChecked());
    // Cancel drops the pending change, so the next filter click takes effect and shows all three.
    screen->btnCansel->click();
    screen->OptTokyu[0]->click();
    EXPECT_EQ(screen->listModel()->count(), 3);
}

// The shown employee carries optimal-wage values that must not leak into a new employee typed over
// it.
TEST_F(MasterEmployeeScreen, ANewEmployeeStartsWithoutTheOptimalWageOfTheOneShownBefore)
{
    data::EmployeeRow e = employee(3, QStringLiteral("高橋"));
    e.FITNO = 3;
    e.FITKIN = 250000;
    e.FITJITSU = 240000;
    e.SAVENO = 1;
    insert(e);
    open();
    ASSERT_FALSE(screen->txtFitKin->text().isEmpty());
    // Typing an unused code clears the optimal-wage amount and ratio shown for employee 3.
    typeAndTab(screen->cmbWorker, QStringLiteral("50"));
    EXPECT_TRUE(screen->txtFitKin->text().isEmpty());
    EXPECT_TRUE(screen->txtWariai->text().isEmpty());
    typeAndTab(screen->txtWorkName, QStringLiteral("新人"));
    screen->PageControl->setCurrentIndex(2);
    typeAndTab(screen->txtUPKin[0], QStringLiteral("4000"));
    screen->btnAdd->click();
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
    // The new row stores 0 for the optimal-wage and saved numbers, while the typed raise amount is
    // kept.
    EXPECT_EQ(column("MSYAIN2", "FITNO", 50), 0);
    EXPECT_EQ(column("MSYAIN2", "SAVENO", 50), 0);
    EXPECT_EQ(column("MSYAIN2", "UPKIN1", 50), 4000);
}

// A write that fails half-way (here the second table refuses) leaves both tables as they were.
TEST_F(MasterEmployeeScreen, SavingWritesBothRowsOrNeither)
{
    insert(employee(1, QStringLiteral("伊藤")));
    // The triggers make every insert or update on MSYAIN2 abort, so the second part of any save
    // fails after the first.
    ASSERT_TRUE(dm().yearDb.executeRaw(QStringLiteral(
        "create trigger refuse_insert before insert on MSYAIN2 begin select raise(abort, 'refused'); end;"
        "create trigger refuse_update before update on MSYAIN2 begin select raise(abort, 'refused'); end;")));
    open();
    typeAndTab(screen->txtWorkName, QStringLiteral("伊東"));
    // A change save hits the aborting update and reports one database error.
    screen->btnMnt->click();
    ASSERT_EQ(home.dialogs.log.size(), 1u) << "the database error box";
    // MSYAIN1 still holds the old name, so its update was undone along with the failed one.
    EXPECT_EQ(textAt(dm().yearDb, QStringLiteral("select SNA from MSYAIN1 where SCO = 1")), QStringLiteral("伊藤"));
    EXPECT_EQ(screen->txtWorkName->text(), QStringLiteral("伊東")) << "the input stays for another try";

    home.dialogs.clear();
    // Code 2 is new, so this save goes through the insert path and hits the insert trigger.
    typeAndTab(screen->cmbWorker, QStringLiteral("2"));
    typeAndTab(screen->txtWorkName, QStringLiteral("加藤"));
    screen->btnAdd->click();
    ASSERT_EQ(home.dialogs.log.size(), 1u);
    // Still one row in each table: the insert into MSYAIN1 was not kept without its MSYAIN2
    // partner.
    EXPECT_EQ(rows("MSYAIN1"), 1) << "no first part without its second";
    EXPECT_EQ(rows("MSYAIN2"), 1);
}

TEST_F(MasterEmployeeScreen, ALockedDatabaseSaysItIsInUseAndKeepsTheInput)
{
    insert(employee(1, QStringLiteral("伊藤")));
    open();
    // Another program holds the write lock of the year's database.
    sqlite3* other = nullptr;
    // A second connection, outside the data layer, opens the same database file.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(dm().yearDb.database()).constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, so the dialog's save cannot write until it
    // ends.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(dm().yearDb.handle(), 50);   // the program waits longer; the outcome is the same

    typeAndTab(screen->txtWorkName, QStringLiteral("伊東"));
    screen->btnMnt->click();
    ASSERT_EQ(home.dialogs.log.size(), 1u) << "the database error box";
    const QString text = home.dialogs.log[0].text;
    // The message begins with the in-use text, followed after CR LF by the SQLite error name and
    // text.
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "データは他のプログラムまたはウィンドウで使用中です。しばらくしてから、もう一度実行して下さい。\r\nSQLITE_BUSY database is locked")))
        << s(text);
    EXPECT_EQ(screen->txtWorkName->text(), QStringLiteral("伊東")) << "nothing typed is lost";

    // Once the other program lets go, the same input is saved.
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    // Rolling back and closing releases the lock, so the retry below succeeds with the text still
    // in the field.
    sqlite3_close(other);
    home.dialogs.clear();
    screen->btnMnt->click();
    EXPECT_TRUE(home.dialogs.texts().isEmpty()) << s(home.dialogs.texts().join(u'|'));
    EXPECT_EQ(textAt(dm().yearDb, QStringLiteral("select SNA from MSYAIN1 where SCO = 1")), QStringLiteral("伊東"));
}

// ---------------------------------------------------------------- change and delete

// Another copy of the program saved the employee after this screen showed it: the change is refused
// with the question whether to read it again; いいえ keeps the input, はい shows the employee as
// stored, and neither overwrites the other's save.
TEST_F(MasterEmployeeScreen, ASaveOfAnEmployeeChangedMeanwhileIsRefusedAndOffersToReload)
{
    // The scenario runs once answering No and once answering Yes to the reload question.
    for (const bool reload : {false, true}) {
        SCOPED_TRACE(reload ? "はい" : "いいえ");
        // Both tables are emptied so each pass starts with only employee 1.
        ASSERT_TRUE(dm().yearDb.executeRaw(QStringLiteral("DELETE FROM MSYAIN1; DELETE FROM MSYAIN2;")));
        insert(employee(1, QStringLiteral("伊藤")));
        open();
        ASSERT_EQ(screen->txtWorkName->text(), QStringLiteral("伊藤"));
        {
            // A separate connection changes the position field after the screen has read the row,
            // standing in for another copy of the program.
            data::Connection other;
            other.setDatabase(dm().yearDb.database());
            ASSERT_TRUE(other.open());
            data::Query q(other);
            data::EmployeeRow e;
            ASSERT_TRUE(data::SelectRow(other, q, false, QStringLiteral("SELECT * FROM VSYAIN"), QStringLiteral(" WHERE SCO = 1"), e));
            e.YAKU = QStringLiteral("部長");
            // UpdateEmployeeChecked writes through the data layer's checked update, leaving the
            // row changed since the screen read it.
            ASSERT_TRUE(data::UpdateEmployeeChecked(other, q, QStringLiteral(" WHERE SCO = 1"), e));
        }
        home.dialogs.clear();
        typeAndTab(screen->txtWorkName, QStringLiteral("伊東"));
        // The queued answer is used by the question that the refused save raises.
        home.dialogs.answer(reload);
        screen->btnMnt->click();
        ASSERT_EQ(home.dialogs.log.size(), 1u) << s(home.dialogs.texts().join(u'|'));
        EXPECT_EQ(home.dialogs.log[0].kind, platform::MessageKind::Question);
        // The default button is No, so pressing Enter keeps the typed input rather than reloading.
        EXPECT_EQ(home.dialogs.log[0].byDefault, platform::Answer::No) << "Enter keeps the input";
        EXPECT_TRUE(home.dialogs.log[0].text.startsWith(
            QStringLiteral("他のユーザーまたは他の画面でこのデータが変更されました。\r読み込んだ後の変更のため、保存は行っていません。")))
            << s(home.dialogs.log[0].text);
        // Neither answer overwrites the other save: the name stays 伊藤 and the other's 部長 stays
        // stored.
        EXPECT_EQ(textAt(dm().yearDb, QStringLiteral("select SNA from MSYAIN1 where SCO = 1")), QStringLiteral("伊藤"));
        EXPECT_EQ(textAt(dm().yearDb, QStringLiteral("select YAKU from MSYAIN1 where SCO = 1")), QStringLiteral("部長"));
        // No keeps the typed 伊東 and the empty position; Yes reloads, showing 伊藤 and 部長.
        EXPECT_EQ(screen->txtWorkName->text(), reload ? QStringLiteral("伊藤") : QStringLiteral("伊東"));
        EXPECT_EQ(screen->txtYakusyoku->text(), reload ? QStringLiteral("部長") : QString());

        // After the reload the same screen saves, keeping the other's change.
        if (reload) {
            home.dialogs.clear();
            typeAndTab(screen->txtWorkName, QStringLiteral("伊東"));
            // Saving after the reload succeeds, because the screen now holds the row as it is
            // stored.
            screen->btnMnt->click();
            EXPECT_TRUE(home.dialogs.texts().isEmpty()) << s(home.dialogs.texts().join(u'|'));
            EXPECT_EQ(textAt(dm().yearDb, QStringLiteral("select SNA from MSYAIN1 where SCO = 1")), QStringLiteral("伊東"));
            EXPECT_EQ(textAt(dm().yearDb, QStringLiteral("select YAKU from MSYAIN1 where SCO = 1")), QStringLiteral("部長"));
        }
        // Destroyed so the next pass opens its own dialog on the cleared tables.
        screen.reset();
    }
}

TEST_F(MasterEmployeeScreen, ChangeKeepsWhatTheScreenDoesNotShow)
{
    // Sets fields the screen does not edit, to prove a change save writes them back unchanged.
    data::EmployeeRow e = employee(3, QStringLiteral("高橋"));
    e.SRITSU = 1.25;
    e.FITNO = 3;
    e.FITNAME = QStringLiteral("基本給");
    e.FITKIN = 250000;
    e.FITJITSU = 240000;
    e.SAVENO = 1;
    e.SAVEKIN = 199000;
    e.NGOUHOU = 14;
    insert(e);
    open();
    EXPECT_EQ(screen->labFitNo->text(), QStringLiteral("基本給"));
    EXPECT_EQ(screen->txtFitKin->text(), QStringLiteral("250,000"));
    // The residual -10,000 is 240,000 minus 250,000, and the ratio is -10,000 of 250,000, or
    // -4.00%.
    EXPECT_EQ(screen->txtZansa->text(), QStringLiteral("-10,000"));
    EXPECT_EQ(screen->txtWariai->text(), QStringLiteral("-4.00%"));
    EXPECT_EQ(screen->txtTeateUP->text(), QStringLiteral("0"));

    screen->PageControl->setCurrentIndex(1);
    // Typing "13,500" with a separator is accepted, and the allowance raise becomes 13,500 -
    // 10,000 = 3,500.
    typeAndTab(screen->txtAFTeate[0], QStringLiteral("13,500"));
    EXPECT_EQ(screen->txtTeateUP->text(), QStringLiteral("3,500")) << "the difference of the two allowance totals";
    screen->btnMnt->click();
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
    EXPECT_EQ(column("MSYAIN2", "NTEATE1", 3), 13500);
    EXPECT_EQ(column("MSYAIN2", "UPT", 3), 3500);
    // The optimal-wage number, saved amount and next step value come back exactly as inserted.
    EXPECT_EQ(column("MSYAIN2", "FITNO", 3), 3);
    EXPECT_EQ(column("MSYAIN2", "SAVEKIN", 3), 199000);
    EXPECT_EQ(column("MSYAIN2", "NGOUHOU", 3), 14);
    EXPECT_EQ(textAt(dm().yearDb, QStringLiteral("select SRITSU from MSYAIN1")), QStringLiteral("1.25"));
    EXPECT_EQ(screen->txtTaisyokuKin->text(), QStringLiteral("1.250"));
    EXPECT_EQ(state().DataChanged, 0);
    // After a change save the add button is disabled and the changed flag is 0.
    EXPECT_FALSE(screen->btnAdd->isEnabled());
}

// With the real message box: Enter alone at the delete question keeps the employee.
TEST_F(MasterEmployeeScreen, EnterAtTheDeleteQuestionDeletesNothing)
{
    insert(employee(1, QStringLiteral("伊藤")));
    open();
    QString asked;
    {
        // While this object lives, the delete question appears as a real message box instead of
        // the recorded one.
        platform::QtDialogs boxes;
        // The zero timer fires inside the modal box's event loop, reads its text and presses
        // Return there.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = box->text();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        screen->btnDlt->click();
    }
    // The recording dialogs are set again for the rest of the test and the fixture's checks.
    platform::setDialogs(&home.dialogs);
    EXPECT_TRUE(asked.startsWith(QStringLiteral("ﾃﾞｰﾀを削除しますか？"))) << asked.toStdString();
    EXPECT_EQ(rows("MSYAIN1"), 1);
    EXPECT_EQ(rows("MSYAIN2"), 1);
    EXPECT_FALSE(screen->cmbWorker->currentText().isEmpty()) << "the screen still shows the employee";
}

TEST_F(MasterEmployeeScreen, DeleteAsksThenRemovesBothRows)
{
    insert(employee(1, QStringLiteral("伊藤")));
    insert(employee(2, QStringLiteral("渡辺")));
    open();
    // The first click answers No to the delete question and must leave both rows in place.
    home.dialogs.answer(false);
    screen->btnDlt->click();
    ASSERT_EQ(home.dialogs.log.size(), 1u);
    EXPECT_EQ(home.dialogs.log[0].text, QStringLiteral("ﾃﾞｰﾀを削除しますか？\r【はい】:削除します。\r【いいえ】:戻ります。"));
    EXPECT_EQ(home.dialogs.log[0].caption, QStringLiteral("削除確認"));
    // The question's default is No, matching the Enter test above.
    EXPECT_EQ(home.dialogs.log[0].byDefault, platform::Answer::No);
    EXPECT_EQ(rows("MSYAIN1"), 2);

    home.dialogs.answer(true);
    // Answering Yes removes employee 1 from both tables and leaves employee 2.
    screen->btnDlt->click();
    EXPECT_EQ(column("MSYAIN1", "count(*)", 1), 0);
    EXPECT_EQ(column("MSYAIN2", "count(*)", 1), 0);
    EXPECT_EQ(rows("MSYAIN2"), 1);
    // The list drops to the one remaining employee, and the form is emptied.
    EXPECT_EQ(screen->listModel()->count(), 1);
    EXPECT_TRUE(screen->cmbWorker->currentText().isEmpty()) << "the screen is cleared";
    EXPECT_TRUE(screen->txtWorkName->text().isEmpty());

    home.dialogs.clear();
    // With the form empty there is no code to delete, so the screen asks for one and focuses the
    // code box.
    screen->btnDlt->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("社員コードが入力されていません。")});
    EXPECT_TRUE(focused(screen->cmbWorker));
}

// ---------------------------------------------------------------- the list

TEST_F(MasterEmployeeScreen, MovingAwayFromAChangedEmployeeAsksFirst)
{
    // Three employees let each navigation button move away from the middle one.
    for (int code = 1; code <= 3; ++code)
        insert(employee(code, QStringLiteral("社員") + QString::number(code)));
    open();
    EXPECT_EQ(screen->listPosition(), 1);
    EXPECT_EQ(screen->txtCureentNo->text(), QStringLiteral("1"));
    EXPECT_EQ(screen->txtLastNo->text(), QStringLiteral("3"));
    screen->btnBack->click();
    // Back on the first position does nothing and raises no message.
    EXPECT_EQ(screen->listPosition(), 1) << "nothing before the first";

    struct Case {
        QPushButton* button;
        const char* third;
        // Positions are counted from 1, and gridClick takes a 0-based row, so gridClick(1) selects
        // position 2.
        int position;   // where No leads from the second employee
    } cases[] = {
        {screen->btnFirst, "【いいえ】:最初のデータ　へ。", 1},
        {screen->btnBack, "【いいえ】:前のデータ　へ。", 1},
        {screen->btnNext, "【いいえ】:次のデータ　へ。", 3},
        {screen->btnLast, "【いいえ】:最後のデータ　へ。", 3},
    };
    for (const Case& c : cases) {
        screen->gridClick(1);
        ASSERT_EQ(screen->txtWorker->text(), QStringLiteral("社員2"));
        typeAndTab(screen->txtYakusyoku, QStringLiteral("課長"));
        // The changed position field raises the flag that makes each navigation button ask first.
        ASSERT_EQ(state().DataChanged, 1);
        home.dialogs.clear();
        // Yes means stay, so the position and the typed value must be unchanged.
        home.dialogs.answer(true);
        c.button->click();
        EXPECT_EQ(home.dialogs.texts(),
                  QStringList{QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r") + QString::fromUtf8(c.third)});
        EXPECT_EQ(home.dialogs.log.back().caption, QStringLiteral("確認"));
        EXPECT_EQ(screen->listPosition(), 2) << c.third << ": Yes stays";
        EXPECT_EQ(screen->txtYakusyoku->text(), QStringLiteral("課長")) << "and keeps the changed value";
        // No discards the edit and moves: first and back lead to 1, next and last lead to 3.
        home.dialogs.answer(false);
        c.button->click();
        EXPECT_EQ(screen->listPosition(), c.position) << c.third;
        EXPECT_TRUE(screen->txtYakusyoku->text().isEmpty()) << "the stored employee shown";
        EXPECT_EQ(state().DataChanged, 0);
    }
    home.dialogs.clear();
    // On the last employee, next and last do not move and ask nothing, since no change is pending.
    screen->btnNext->click();
    screen->btnLast->click();
    EXPECT_EQ(screen->listPosition(), 3) << "nothing after the last";
    EXPECT_TRUE(home.dialogs.texts().isEmpty());

    typeAndTab(screen->txtYakusyoku, QStringLiteral("部長"));
    home.dialogs.answer(true);
    // Closing with a pending change asks too: Yes keeps the dialog open, No closes it.
    screen->btnClose->click();
    EXPECT_EQ(home.dialogs.texts(),
              QStringList{QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r【いいえ】:画面を閉じます。")});
    EXPECT_TRUE(screen->isVisible());
    home.dialogs.answer(false);
    screen->btnClose->click();
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(MasterEmployeeScreen, AnEmptyYearShowsOneEmptyRowAndTheButtonsDoNothing)
{
    open();
    // An empty year still gives the list one empty row, but its position is 0.
    EXPECT_EQ(screen->listModel()->rowCount(), 1);
    EXPECT_TRUE(cell(0, 1).isEmpty());
    EXPECT_TRUE(screen->txtCureentNo->text().isEmpty());
    typeAndTab(screen->txtYakusyoku, QStringLiteral("係長"));
    ASSERT_EQ(state().DataChanged, 1);
    // With nothing to move to, none of the navigation buttons asks about the pending change.
    for (QPushButton* b : {screen->btnFirst, screen->btnBack, screen->btnNext, screen->btnLast})
        b->click();
    EXPECT_TRUE(home.dialogs.texts().isEmpty()) << "no question either";
    EXPECT_EQ(screen->listPosition(), 0);
    // Clicking the empty row keeps the typed value instead of reading anything over it.
    screen->gridClick(0);
    EXPECT_EQ(screen->txtYakusyoku->text(), QStringLiteral("係長"));
}

TEST_F(MasterEmployeeScreen, AnEmployeeWithoutNumberShowsNoAgeInTheList)
{
    data::EmployeeRow e = employee(8, QStringLiteral("無番号"));
    // With no number, the list shows 0 in the age and service columns although 40 is stored.
    e.SCOT.clear();
    e.NENREI = 40;
    insert(e);
    open();
    EXPECT_EQ(cell(0, 4), QStringLiteral("0"));
    EXPECT_EQ(cell(0, 5), QStringLiteral("0"));
    EXPECT_EQ(column("MSYAIN1", "NENREI", 8), 40);
}

// ---------------------------------------------------------------- photo and wage table

TEST_F(MasterEmployeeScreen, APhotoFromOutsideThePictureFolderIsRefused)
{
    // The picture folder and a sibling folder are created under the home path, each with sample
    // photos.
    const QString pictures = home.path() + QStringLiteral("Picture/");
    ASSERT_TRUE(QDir().mkpath(pictures));
    ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("Other")));
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(pictures + QStringLiteral("p1.jpg")));
    ASSERT_TRUE(photo.save(pictures + QStringLiteral("p2.jpg")));
    ASSERT_TRUE(photo.save(home.path() + QStringLiteral("Other/x.jpg")));
    data::EmployeeRow e = employee(4, QStringLiteral("中村"));
    e.SPATH = QStringLiteral("p1.jpg");
    insert(e);
    open();
    ASSERT_FALSE(screen->Image1->pixmap().isNull());

    // The chosen file lies outside the picture folder through "..", so the screen warns and
    // refuses it.
    home.dialogs.answerFile(pictures + QStringLiteral("../Other/x.jpg"));
    screen->btnPicter->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("フォルダが変更されました。表示されたフォルダ内で選択して下さい。")});
    EXPECT_EQ(home.dialogs.log[0].kind, platform::MessageKind::Warning);
    EXPECT_FALSE(screen->Image1->pixmap().isNull()) << "the old photo stays on the screen";
    // The refusal clears the stored picture name but keeps the old image and leaves the change
    // flag at 0.
    EXPECT_TRUE(screen->pictureName().isEmpty());
    EXPECT_EQ(state().DataChanged, 0);
    // Saving now stores an empty picture name in place of p1.jpg.
    screen->btnMnt->click();
    EXPECT_EQ(textAt(dm().yearDb, QStringLiteral("select SPATH from MSYAIN2")), QString()) << "stored without photo name";

    home.dialogs.clear();
    // A file inside the picture folder is accepted by its bare name and marks the data changed.
    home.dialogs.answerFile(pictures + QStringLiteral("p2.jpg"));
    screen->btnPicter->click();
    EXPECT_EQ(screen->pictureName(), QStringLiteral("p2.jpg"));
    EXPECT_EQ(state().DataChanged, 1);
    screen->btnMnt->click();
    EXPECT_EQ(textAt(dm().yearDb, QStringLiteral("select SPATH from MSYAIN2")), QStringLiteral("p2.jpg"));

    // An empty file name, as from a cancelled dialog, clears the shown photo and still counts as a
    // change.
    home.dialogs.answerFile(QString());   // cancelled
    screen->btnPicter->click();
    EXPECT_TRUE(screen->Image1->pixmap().isNull()) << "cancelling removes the photo";
    EXPECT_EQ(state().DataChanged, 1);
}

TEST_F(MasterEmployeeScreen, TheWageTableFillsTheLinkedAfterRaiseBox)
{
    // Adds a wage table row, a step amount of 181,200 for step 11 and one evaluation, all read by
    // the screen for this employee.
    ASSERT_TRUE(dm().yearDb.executeRaw(QStringLiteral(
        "insert into MCHINGIN values (1, 2020, 1, 9, 60, 0, 0, 0, '職能給表', 0, 0, 0, 0, 0);"
        "insert into DCHINGIN2 (KCO, NENDO, SKCO, GOUHOU, KIN2) values (1, 2020, 1, 11, 181200);"
        "insert into MHYOUKA values (1, 2020, 1, 1, 'SS', 5)")));
    data::EmployeeRow e = employee(9, QStringLiteral("小林"), 2);
    e.SKCO = 1;
    e.JISEKI = 2;
    e.GOUHOU = 10;
    // The next step 11 matches the wage table row, and NKKYU2 is 0 so the linked box can only be
    // filled from the table.
    e.NGOUHOU = 11;
    e.NKKYU2 = 0;
    e.HCO = 1;
    insert(e);
    open();
    QLineEdit* linked = screen->txtAFKihon[1];
    // The linked after-raise box shows the table amount, is read-only and is painted yellow, while
    // the editable box keeps its own colour.
    EXPECT_EQ(linked->text(), QStringLiteral("181,200"));
    EXPECT_TRUE(linked->isReadOnly());
    EXPECT_EQ(linked->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(screen->txtAFKihon[0]->palette().color(QPalette::Base), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(screen->cmbHyouka1->currentText(), QStringLiteral("1 : SS")) << "the evaluations of the wage table";

    screen->PageControl->setCurrentIndex(1);
    screen->txtAFKihon[0]->setFocus();
    // Tab from the first after-raise box skips the read-only linked one and lands on the third.
    QTest::keyClick(screen->txtAFKihon[0], Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(focused(screen->txtAFKihon[2])) << "Tab passes the linked box by";

    screen->btnMnt->click();
    // The table amount is saved into NKKYU2 although the row was inserted with 0, and the wage
    // table and evaluation codes stay as inserted.
    EXPECT_EQ(column("MSYAIN2", "NKKYU2", 9), 181200);
    EXPECT_EQ(column("MSYAIN1", "SKCO", 9), 1);
    EXPECT_EQ(column("MSYAIN1", "JISEKI", 9), 2);
}

} // namespace
