/*
 * Tests the main window's menus and tool buttons: which menus show, which items each state
 * enables, and what the company, help, compaction and screenshot handlers do. Most tests use the
 * Shell fixture, whose main(), state(), dialog() and home give the window, the shared application
 * state, the company dialog and a test folder with scripted message boxes. Companies are added
 * with addCompany and opened with openCompany before the company checks. setScreenOpener replaces
 * a screen, so a handler's preparations and checks can be tested without the real screen opening.
 * home.dialogs is cleared between steps so each expectation sees only its own messages.
 */
#include "shell/Compaction.h"
#include "shell/Screenshots.h"
#include "ShellFixture.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

using app::MenuItem;

namespace {

// The message every company function shows when it is called with no company open.
const QString noCompany = QStringLiteral("企業の選択がされていません。企業を選択してください。");
// The window title when no company is open; each company caption ends with it.
const QString title = QStringLiteral("カルネオ　フリー版");

// Collects the items whose action is enabled, in MenuItem order, and checks that any item with a
// tool button has it enabled exactly when its action is. Items without a tool button are checked
// only through their action.
std::vector<MenuItem> enabledItems(app::MainWindow& w)
{
    std::vector<MenuItem> out;
    for (std::size_t i = 0; i < app::menuItemCount; ++i) {
        const auto item = MenuItem(i);
        if (QToolButton* b = w.toolButton(item)) {
            // The button's object name in the failure message tells which button drifted from its
            // action.
            EXPECT_EQ(b->isEnabled(), w.action(item)->isEnabled()) << s(b->objectName());
        }
        if (w.action(item)->isEnabled())
            out.push_back(item);
    }
    return out;
}

// Receives the URLs the program hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL handed over, in order; the help test expects exactly one.
    QList<QUrl> urls;
public Q_SLOTS:
    // The slot name matches the "open" passed to QDesktopServices::setUrlHandler, which calls it
    // by that name instead of opening the file on the desktop.
    void open(const QUrl& url) { urls << url; }
};

} // namespace

// Only six top-level menus are visible. The band design menu, the wage design menu and the matrix
// raise report exist with their captions but stay hidden.
TEST_F(Shell, MenuBarHasSixMenusAndKeepsThePlanningMenusHidden)
{
    QStringList visible;
    for (QAction* a : main().menuBar()->actions())
        if (a->isVisible())
            visible << a->text();
    EXPECT_EQ(visible, (QStringList{QStringLiteral("プロジェクト(&P)"), QStringLiteral("データ入力(&D)"),
                                    QStringLiteral("プロット分析(&G)"), QStringLiteral("昇給管理(&S)"),
                                    QStringLiteral("レポート(&R)"), QStringLiteral("ヘルプ(&H)")}));
    EXPECT_EQ(main().bandMenu()->title(), QStringLiteral("バンド設計(&M)"));
    EXPECT_FALSE(main().bandMenu()->menuAction()->isVisible());
    EXPECT_EQ(main().wageDesignMenu()->title(), QStringLiteral("賃金設計(&C)"));
    EXPECT_FALSE(main().wageDesignMenu()->menuAction()->isVisible());
    EXPECT_EQ(main().matrixReportAction()->text(), QStringLiteral("グループ別マトリクス昇給レポート(&M)"));
    EXPECT_FALSE(main().matrixReportAction()->isVisible());
    EXPECT_EQ(main().windowTitle(), title);
}

// A start with an empty data folder reports the missing control database and leaves only the
// administration, help and end usable.
TEST(ShellStart, WithoutControlDatabaseOnlyAdministrationIsUsable)
{
    ensureApplication();
    TestHome home(false);
    app::MainWindow w(home.dm());
    const QStringList texts = home.dialogs.texts();
    // At least two messages: the database error first, then the read error, which has no caption
    // of its own.
    ASSERT_GE(texts.size(), 2);
    // The text and the control database path are joined by a full-width space.
    EXPECT_EQ(texts[0], QStringLiteral("データベースのオープンでエラーが発生しました。　") + home.dm().controlDatabasePath());
    EXPECT_TRUE(home.dialogs.log[1].caption.isEmpty()) << "the read error comes in the database error box";
    // Listed in MenuItem order, the order in which enabledItems collects them.
    EXPECT_EQ(enabledItems(w), (std::vector<MenuItem>{MenuItem::New, MenuItem::Open, MenuItem::Change, MenuItem::Delete,
                                                      MenuItem::Compact, MenuItem::Connection, MenuItem::Exit, MenuItem::Guide,
                                                      MenuItem::Help, MenuItem::Version}));
}

TEST_F(Shell, OpeningACompanyShowsItInTheCaptionAndEnablesItsSettings)
{
    // Each case writes REKI into the control database directly, then reopens the company: 0 gives
    // the western year in the caption, 1 the era form.
    struct Case {
        const char* name;
        int reki;
        QString caption;
    } cases[] = {
        {"western years", 0, QStringLiteral("【　2020 年度  :  甲社　】 カルネオ　フリー版")},
        {"era display", 1, QStringLiteral("【　令和 02 年度  :  甲社　】 カルネオ　フリー版")},
    };
    addCompany(home, 2020, 1, QStringLiteral("甲社"));
    // Each pass opens and then closes the company, so both cases also check that closing resets
    // the title, the open flag, the company code and the edit mode.
    for (const Case& c : cases) {
        ASSERT_TRUE(dm().controlDb.executeRaw(QStringLiteral("UPDATE MKIGYOU1 SET REKI = ") + QString::number(c.reki)));
        openCompany();
        EXPECT_EQ(state().CompanyOpen, 1) << c.name;
        EXPECT_FALSE(dialog().isVisible()) << c.name;
        EXPECT_EQ(main().windowTitle(), c.caption) << c.name;
        EXPECT_EQ(state().CurrentCompanyCode, 1);
        EXPECT_EQ(state().CurrentCompany.KNA, QStringLiteral("甲社"));
        EXPECT_EQ(state().CurrentCompany.TK[0], QStringLiteral("第１等級"));
        // A new company's set-up is incomplete: its settings, not its analyses.
        EXPECT_EQ(enabledItems(main()),
                  (std::vector<MenuItem>{MenuItem::Close, MenuItem::BasicSettings, MenuItem::WorkForms, MenuItem::Evaluation,
                                         MenuItem::Connection, MenuItem::Exit, MenuItem::CostOfLiving, MenuItem::ModelData, MenuItem::ModelWages,
                                         MenuItem::Guide, MenuItem::Help, MenuItem::Version}))
            << c.name;

        // Closing returns to the no-company state: New is enabled again and Close is disabled.
        main().mnCloseClick();
        EXPECT_EQ(main().windowTitle(), title);
        EXPECT_EQ(state().CompanyOpen, 0);
        EXPECT_EQ(state().CurrentCompanyCode, 0);
        EXPECT_EQ(state().EditMode, 0);
        EXPECT_TRUE(main().action(MenuItem::New)->isEnabled());
        EXPECT_FALSE(main().action(MenuItem::Close)->isEnabled());
    }
}

// The menu follows the set-up as the settings screens complete it, without reopening the company.
TEST_F(Shell, SettingsScreensRecomputeTheMenusWhenTheyClose)
{
    addCompany(home, 2020, 1, QStringLiteral("甲社"));
    openCompany();
    ASSERT_EQ(state().CompanyOpen, 1);
    // Each settings item is paired with its handler. The opener stands in for the screen and
    // completes one set-up step, so the handler recomputes the menus when that "screen" returns.
    const std::pair<MenuItem, void (app::MainWindow::*)()> screens[] = {
        {MenuItem::BasicSettings, &app::MainWindow::mnBaseClick},
        {MenuItem::WorkForms, &app::MainWindow::mnSararyNameClick},
        {MenuItem::Evaluation, &app::MainWindow::mnHyoukaClick},
    };
    const SetupStep steps[] = {SetupStep::BasicSettings, SetupStep::WorkForm, SetupStep::Evaluation};
    // Employees is checked before each handler: with no steps done, then one, then two. It turns
    // on only after the third, together with the analysis items, while New stays off because a
    // company is open.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(main().action(MenuItem::Employees)->isEnabled()) << i;
        main().setScreenOpener(screens[i].first, [&, i] { completeStep(home, 2020, 1, steps[i]); });
        (main().*screens[i].second)();
    }
    EXPECT_TRUE(main().action(MenuItem::Employees)->isEnabled());
    EXPECT_TRUE(main().toolButton(MenuItem::WagePlot)->isEnabled());
    EXPECT_TRUE(main().action(MenuItem::GroupRaiseReport)->isEnabled());
    EXPECT_FALSE(main().action(MenuItem::New)->isEnabled());
}

TEST_F(Shell, CompanyFunctionsSayWhenNoCompanyIsOpen)
{
    // Every company function paired with its handler; none may open its screen while no company is
    // open.
    const std::pair<MenuItem, void (app::MainWindow::*)()> handlers[] = {
        {MenuItem::BasicSettings, &app::MainWindow::mnBaseClick},
        {MenuItem::WorkForms, &app::MainWindow::mnSararyNameClick},
        {MenuItem::Evaluation, &app::MainWindow::mnHyoukaClick},
        {MenuItem::Employees, &app::MainWindow::mnWorkerClick},
        {MenuItem::EmployeeImport, &app::MainWindow::mnWorkerImportClick},
        {MenuItem::EmployeeExport, &app::MainWindow::mnWorkerExportClick},
        {MenuItem::CostOfLiving, &app::MainWindow::mnLivingClick},
        {MenuItem::ModelData, &app::MainWindow::mnModelDataClick},
        {MenuItem::ModelWages, &app::MainWindow::mnModelSalaryClick},
        {MenuItem::WagePlot, &app::MainWindow::mnSalaryPlotClick},
        {MenuItem::RaiseCurveAnalysis, &app::MainWindow::mnSalaryUpCurveClick},
        {MenuItem::CostOfLivingComparison, &app::MainWindow::mnLivingCompClick},
        {MenuItem::ModelWageComparison, &app::MainWindow::mnModelSalaryCompClick},
        {MenuItem::RaiseCurveDesign, &app::MainWindow::mnSalaryUpSettingClick},
        {MenuItem::OptimalWage, &app::MainWindow::mnFitClick},
        {MenuItem::RaiseManagement, &app::MainWindow::mnSalaryInputClick},
        {MenuItem::AnnualUpdate, &app::MainWindow::mnNendoUpdateClick},
        {MenuItem::PersonalReport, &app::MainWindow::mnList5000Click},
        {MenuItem::WageReport, &app::MainWindow::mnList5010Click},
        {MenuItem::GroupWageReport, &app::MainWindow::mnSalaryReportClick},
        {MenuItem::GroupRaiseReport, &app::MainWindow::mnSalaryUpReportClick},
    };
    int opened = 0;
    for (const auto& [item, handler] : handlers) {
        // The opener counts any screen that would open. It is set before each handler, so a
        // handler that skipped its check would raise the count.
        main().setScreenOpener(item, [&] { ++opened; });
        home.dialogs.clear();
        (main().*handler)();
        // Exactly one message per handler, the no-company text; int(item) names the item that
        // failed.
        EXPECT_EQ(home.dialogs.texts(), QStringList{noCompany}) << int(item);
    }
    EXPECT_EQ(opened, 0);
}

TEST_F(Shell, ScreensOfAnOpenCompanyGetTheirPreparations)
{
    addCompany(home, 2020, 1, QStringLiteral("甲社"));
    openCompany();
    // Count means that nothing has opened yet; each opener records its own item.
    MenuItem opened = MenuItem::Count;
    for (MenuItem item : {MenuItem::ModelWages, MenuItem::RaiseManagement, MenuItem::GroupWageReport, MenuItem::GroupRaiseReport})
        main().setScreenOpener(item, [&opened, item] { opened = item; });

    // The model wage needs a model code.
    main().mnModelSalaryClick();
    EXPECT_EQ(home.dialogs.texts(),
              QStringList{QStringLiteral("企業マスターにモデルコードがセットされていません。【ﾌﾟﾛｼﾞｪｸﾄ】-->【変更】で、モデルコードをセットして下さい。")});
    EXPECT_EQ(opened, MenuItem::Count);
    // Once MDCO holds a code (2 here), the same handler opens the model wage screen.
    state().CurrentCompany.MDCO = 2;
    main().mnModelSalaryClick();
    EXPECT_EQ(opened, MenuItem::ModelWages);

    main().mnSalaryInputClick();
    EXPECT_EQ(opened, MenuItem::RaiseManagement);
    // Before opening, the raise management handler builds the screen's query from the open company
    // (code 1) and the year (2020).
    EXPECT_EQ(state().SqlSelect + state().SqlWhere, QStringLiteral("SELECT * FROM DCHINGIN2 WHERE KCO = 1 AND NENDO = 2020"));

    // The two group reports set different GroupReportKind values before opening: 2 for the wage
    // report and 1 for the raise report.
    main().mnSalaryReportClick();
    EXPECT_EQ(state().GroupReportKind, 2);
    main().mnSalaryUpReportClick();
    EXPECT_EQ(state().GroupReportKind, 1);
    EXPECT_EQ(opened, MenuItem::GroupRaiseReport);
}

TEST_F(Shell, CompanyDialogIsPreparedForEachMode)
{
    // The cases run in this order on the same dialog, so mode 3 sees the caption left by mode 2.
    struct Case {
        int mode;
        QString caption;
        const char* button;
        QString buttonCaption;
    } cases[] = {
        {4, QStringLiteral("企業　選択"), "btnAdd", QStringLiteral("選択")},
        {1, QStringLiteral("企業　登録"), "btnAdd", QStringLiteral("登録")},
        {2, QStringLiteral("企業　変更"), "btnMnt", QStringLiteral("修正")},
        {3, QStringLiteral("企業　変更"), "btnDlt", QStringLiteral("削除")},   // keeps the caption it had
    };
    for (const Case& c : cases) {
        // Closing first clears the earlier selection; otherwise it would block modes 1 to 3, as
        // the next test shows.
        main().mnCloseClick();
        ASSERT_TRUE(main().beginCompanyAction(c.mode));
        EXPECT_EQ(state().EditMode, c.mode);
        EXPECT_EQ(dialog().windowTitle(), c.caption) << c.mode;
        // Only the button the case names is enabled; the other two are off.
        for (QPushButton* b : {dialog().btnAdd, dialog().btnMnt, dialog().btnDlt})
            EXPECT_EQ(b->isEnabled(), b->objectName() == QString::fromUtf8(c.button)) << c.mode << s(b->objectName());
        EXPECT_EQ(dialog().findChild<QPushButton*>(QString::fromUtf8(c.button))->text(), c.buttonCaption);
    }
    // The fiscal years run from 2004 to one year after today (2020-06-15), showing this year.
    QStringList years;
    for (int i = 0; i < dialog().cmbNendo->count(); ++i)
        years << dialog().cmbNendo->itemText(i);
    // The list matches fiscalYears(2020). It ends at 2021, and the current entry is 2020, the same
    // as CurrentYear.
    EXPECT_EQ(years, app::fiscalYears(2020));
    EXPECT_EQ(years.back(), QStringLiteral("2021"));
    EXPECT_EQ(dialog().cmbNendo->currentText(), QStringLiteral("2020"));
    EXPECT_EQ(state().CurrentYear, 2020);
    EXPECT_EQ(dialog().Lbl_Info->text(), QStringLiteral("サンプル企業は2019～2020年度に収録されています"));
}

TEST_F(Shell, ASelectedCompanyBlocksRegisteringChangingAndDeleting)
{
    // Builds the window before forcing EditMode 4, the mode for choosing a company.
    main();
    state().EditMode = 4;
    // Modes 1 to 3 are each refused with the message to clear the selection, and EditMode stays 4.
    // Mode 4 itself passes with no message.
    for (int mode : {1, 2, 3}) {
        home.dialogs.clear();
        EXPECT_FALSE(main().beginCompanyAction(mode));
        EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("企業の選択を解除して下さい。")}) << mode;
        EXPECT_EQ(state().EditMode, 4);
    }
    home.dialogs.clear();
    EXPECT_TRUE(main().beginCompanyAction(4));
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
}

// The menu item runs the dialog modally; the user picks the company while it waits.
TEST_F(Shell, OpenFromTheMenuRunsTheDialogModally)
{
    addCompany(home, 2020, 1, QStringLiteral("甲社"));
    addCompany(home, 2020, 2, QStringLiteral("乙社"));
    // trigger() below blocks until the modal dialog closes, so this runs inside its loop. It
    // clicks row 1, the second company (code 2), and presses the choose button.
    QTimer::singleShot(0, [this] {
        clickRow(1);
        dialog().btnAdd->click();
        if (dialog().isVisible())
            dialog().reject();   // never leave the test waiting
    });
    main().action(MenuItem::Open)->trigger();
    EXPECT_EQ(state().CompanyOpen, 1);
    EXPECT_EQ(state().CurrentCompanyCode, 2);
    EXPECT_EQ(main().windowTitle(), QStringLiteral("【　2020 年度  :  乙社　】 カルネオ　フリー版"));
}

TEST_F(Shell, HelpOpensTheHelpFileOrSaysItIsMissing)
{
    // The catcher takes file URLs, so the test sees what would be opened; the handler is removed
    // at the end.
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");

    // Before the file exists, the tool button only shows the missing-file message.
    main().toolButton(MenuItem::Help)->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("ヘルプファイルが見つかりません。")});
    EXPECT_TRUE(catcher.urls.isEmpty());

    // Writes a minimal file at the path the window expects. The menu handler then hands it to the
    // desktop and shows no message.
    QFile help(main().helpFilePath());
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.write("<html></html>");
    help.close();
    home.dialogs.clear();
    main().mnHELPHClick();
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
    ASSERT_EQ(catcher.urls.size(), 1);
    // The file name is appended to home.path() with no separator added.
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(home.path() + QStringLiteral("Zododi_Ziraz.html")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

TEST_F(Shell, CompactionAsksFirstAndReportsCompletion)
{
    addCompany(home, 2020, 1, QStringLiteral("甲社"));
    // The backup path beside the 2020 year database; the file is created below to bring up the
    // existing-.bak question.
    const QString stale = app::backupPathFor(dm().yearDatabasePath(2020));
    const QString ask = QStringLiteral("データベースを圧縮します。よろしいですか？");
    const QString done = QStringLiteral("DB圧縮処理が完了しました。");

    // No: nothing happens, the control database stays open.
    home.dialogs.answer(false);
    main().mnDBCondClick();
    EXPECT_EQ(home.dialogs.texts(), QStringList{ask});
    EXPECT_TRUE(dm().controlDb.isOpen());

    // A left-over ".bak" beside one database, answered No: that one is skipped, the rest compacted,
    // and the completion is still reported.
    QFile bak(stale);
    ASSERT_TRUE(bak.open(QIODevice::WriteOnly));
    bak.close();
    home.dialogs.clear();
    // Two replies are queued in order: Yes to the confirmation, then No to the .bak question.
    home.dialogs.answer(true);
    home.dialogs.answer(false);
    main().mnDBCondClick();
    const QStringList texts = home.dialogs.texts();
    // Three messages: the confirmation, the .bak question and the completion.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], ask);
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("すでに.bakファイルが存在します。")));
    EXPECT_EQ(texts[2], done);
    // The stale file stays because that database was skipped. The control database leaves no
    // backup behind.
    EXPECT_TRUE(QFileInfo::exists(stale));
    EXPECT_FALSE(QFileInfo::exists(app::backupPathFor(dm().controlDatabasePath())));
    EXPECT_TRUE(dm().controlDb.isOpen()) << "the control database is open again";
    // The company row is still there after compaction and reopening.
    EXPECT_EQ(scalar(dm().controlDb, QStringLiteral("SELECT COUNT(*) FROM MKIGYOU1")), 1);
}

TEST_F(Shell, ScreenshotRunWritesEveryScreen)
{
    addCompany(home, 2020, 1, QStringLiteral("甲社"));
    QTemporaryDir out;
    // A return of zero means success. Each listed image must be over 1000 bytes, so a missing or
    // empty file fails.
    EXPECT_EQ(app::runScreenshots(dm(), out.path()), 0);
    for (const char* file : {"TQK0001Lite-start.png", "TQK0000-empty.png", "TQK0000-sample.png", "TQK0010-open.png",
                             "TQK0020-change.png"})
        EXPECT_GT(QFileInfo(out.path() + QLatin1Char('/') + QString::fromUtf8(file)).size(), 1000) << file;
}

#include "MainWindowTest.moc"
