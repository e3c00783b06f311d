/*
 * Builds the main window: a menu bar from one static table, tool-button panels whose buttons
 * trigger the same menu actions, and the handlers behind each item. actions_ and buttons_ are
 * indexed by MenuItem, so buildMenus must run before buildPanels, and UpdateMenuState enables both
 * from one MenuState. Most handlers first call requireCompany on the shared AppState (CompanyOpen,
 * CurrentCompanyCode, CurrentYear, EditMode). They then call a screen opener registered from
 * outside with setScreenOpener; an item with none does nothing. The company actions run the
 * CompanyDialog in a mode from 1 to 4 that beginCompanyAction stores in EditMode.
 */
#include "shell/MainWindow.h"

#include "common/ProgressDialog.h"

#include "common/Glyphs.h"
#include "common/SharedRoutines.h"
#include "data/CompanyLock.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "platform/DesktopOpener.h"
#include "platform/Dialogs.h"
#include "shell/Compaction.h"
#include "shell/CompanyStore.h"
#include "shell/ProgramIcon.h"
#include "shell/CompanyDialog.h"
#include "shell/CompanyDataDialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace app {

namespace {

// Built once on first use and returned by reference, so every caller shares one string.
const QString& noCompanyText()
{
    static const QString t = QStringLiteral("企業の選択がされていません。企業を選択してください。");
    return t;
}

void inform(const QString& text) { platform::dialogs().information(text, platform::appTitle()); }

// One menu item: where it goes, its caption, its name, and its tool button if it has one.
struct MenuItemDef {
    MenuItem item;
    const char* caption;
    const char* name;
    // Connected to the action's triggered signal with this window as receiver, so it only runs
    // while the window exists.
    void (MainWindow::*handler)();
    const char* buttonName = nullptr;
    const char* buttonCaption = nullptr;
    const char* hint = nullptr;
    Glyph glyph = Glyph::New;
};

struct MenuDef {
    const char* title;
    std::vector<MenuItemDef> items;
};

// Menus appear in table order and items in list order. buildMenus inserts the hidden menus before
// the last entry, so help must stay last.
const std::vector<MenuDef>& menuDefs()
{
    static const std::vector<MenuDef> defs = {
        {"プロジェクト(&P)",
         {
             {MenuItem::New, "新規作成(&N)", "mnNew", &MainWindow::mnNewClick, "btnNew", "新 規", "ﾌﾟﾛｼﾞｪｸﾄを新規作成", Glyph::New},
             {MenuItem::Open, "開く(&O)", "mnOPen", &MainWindow::mnOPenClick, "btnOpen", "開 く", "ﾌﾟﾛｼﾞｪｸﾄを開く", Glyph::Open},
             {MenuItem::Close, "閉じる(&C)", "mnClose", &MainWindow::mnCloseClick, "btnClose", "閉じる", "現在のﾌﾟﾛｼﾞｪｸﾄを閉じる", Glyph::Close},
             {MenuItem::Change, "変更(&R)", "mnMnt", &MainWindow::mnMntClick, "btnMnt", "変 更", "現在開いているﾌﾟﾛｼﾞｪｸﾄを変更します", Glyph::Change},
             {MenuItem::Delete, "削除(&D)", "mnDlt", &MainWindow::mnDltClick, "btnDLT", "削 除", "ﾌﾟﾛｼﾞｪｸﾄを削除します", Glyph::Delete},
             {MenuItem::BasicSettings, "基本設定(&B)", "mnBase", &MainWindow::mnBaseClick, "btnKihon", "基 本", "基本的な属性を設定します。", Glyph::Basic},
             {MenuItem::WorkForms, "就労形態(&F)", "mnSararyName", &MainWindow::mnSararyNameClick, "btnSyuryo", "就 労", "就労形態を登録します。", Glyph::WorkForm},
             {MenuItem::Evaluation, "評価(&H)", "mnHyouka", &MainWindow::mnHyoukaClick, "btnEvaConv", "評 価", "評価記号を入力します", Glyph::Evaluation},
             {MenuItem::Compact, "データベース圧縮(&D)", "mnDBCond", &MainWindow::mnDBCondClick, "btn_mdb", "DB圧縮", "mdbファイルを圧縮します", Glyph::Compact},
             {MenuItem::Connection, "接続設定(&S)", "mnConnection", &MainWindow::mnConnectionClick},
             {MenuItem::Exit, "終了(&Z)", "mnEnd", &MainWindow::mnEndClick, "btn_End", "終了", "アプリの終了", Glyph::Exit},
         }},
        {"データ入力(&D)",
         {
             {MenuItem::Employees, "社員　登録(&E)", "mnWorker", &MainWindow::mnWorkerClick, "btnWorker", "社 員", "社員情報を登録します", Glyph::Employee},
             {MenuItem::EmployeeImport, "社員データの取込(&I)", "mnWorkerImport", &MainWindow::mnWorkerImportClick},
             {MenuItem::EmployeeExport, "社員データの書出(&O)", "mnWorkerExport", &MainWindow::mnWorkerExportClick},
             {MenuItem::CostOfLiving, "生計費　登録(&L)", "mnLiving", &MainWindow::mnLivingClick},
             {MenuItem::ModelData, "モデルデータ　登録(&S)", "mnModelData", &MainWindow::mnModelDataClick},
             {MenuItem::ModelWages, "モデル賃金　登録(&M)", "mnModelSalary", &MainWindow::mnModelSalaryClick},
         }},
        {"プロット分析(&G)",
         {
             {MenuItem::WagePlot, "賃金プロット(&U)", "mnSalaryPlot", &MainWindow::mnSalaryPlotClick, "btnSalaryPlot", "プロット", "賃金プロット", Glyph::Plot},
             {MenuItem::RaiseCurveAnalysis, "昇給カーブの分析(&V)", "mnSalaryUpCurve", &MainWindow::mnSalaryUpCurveClick, "btnSalaryCurve", "回 帰", "回帰分析モードです", Glyph::Regression},
             {MenuItem::CostOfLivingComparison, "生計費との比較(&W)", "mnLivingComp", &MainWindow::mnLivingCompClick, "btnLiveingComp", "生計費", "生計費との比較", Glyph::LivingCost},
             {MenuItem::ModelWageComparison, "モデル賃金との比較(&X)", "mnModelSalaryComp", &MainWindow::mnModelSalaryCompClick, "btnModelComp", "モデル", "ﾓﾃﾞﾙ賃金との比較", Glyph::ModelWage},
             {MenuItem::RaiseCurveDesign, "昇給カーブの設計(&Y)", "mnSalaryUpSetting", &MainWindow::mnSalaryUpSettingClick, "btnSalaryUpSetting", "設 計", "昇給カーブの設計", Glyph::CurveDesign},
             {MenuItem::OptimalWage, "最適化賃金(&F)", "mnFit", &MainWindow::mnFitClick, "btnFit", "最適化", "最適化賃金", Glyph::Optimal},
         }},
        {"昇給管理(&S)",
         {
             {MenuItem::RaiseManagement, "昇給管理　入力(&K)", "mnSalaryInput", &MainWindow::mnSalaryInputClick, "btnSalaryInput", "昇 給", "昇給管理　入力", Glyph::Raise},
             {MenuItem::AnnualUpdate, "年度更新(&N)", "mnNendoUpdate", &MainWindow::mnNendoUpdateClick, "btnNendo", "更 新", "年度を更新します", Glyph::YearUpdate},
         }},
        {"レポート(&R)",
         {
             {MenuItem::PersonalReport, "社員個人情報(&P)", "mnList5000", &MainWindow::mnList5000Click, "btnRep_Per", "人 事", "人事個人レポート", Glyph::PersonalReport},
             {MenuItem::WageReport, "社員賃金情報(&S)", "mnList5010", &MainWindow::mnList5010Click, "btnRep_Wage", "賃金", "賃金個人レポート", Glyph::WageReport},
             {MenuItem::GroupWageReport, "グループ別社員賃金(&G)", "mnSalaryReport", &MainWindow::mnSalaryReportClick, "btn_Salary_List", "昇給前", "現状の賃金リスト", Glyph::ListBefore},
             {MenuItem::GroupRaiseReport, "グループ別社員昇給(&U)", "mnSalaryUpReport", &MainWindow::mnSalaryUpReportClick, "btn_SalaryUp_List", "昇給後", "昇給後の賃金リスト", Glyph::ListAfter},
         }},
        {"ヘルプ(&H)",
         {
             {MenuItem::Guide, "ご利用案内(&D)", "BeforeUse", &MainWindow::BeforeUseClick},
             {MenuItem::Help, "ヘルプ(&H)", "mnHELPH", &MainWindow::mnHELPHClick, "btnHelp", "HELP", "ヘルプ", Glyph::Help},
             {MenuItem::Version, "バージョン情報(&V)", "mnVersion", &MainWindow::mnVersionClick},
         }},
    };
    return defs;
}

// The table holds narrow literals; fromUtf8 reads them as UTF-8, so this source must keep that
// encoding for the captions to come out right.
QString u8(const char* s) { return QString::fromUtf8(s); }

// The tool-button panels, left to right along the top and top to bottom on the left.
struct PanelDef {
    const char* name;
    std::vector<MenuItem> items;
};

// Every item listed in a panel must have a buttonName in menuDefs, or makeButton returns null for
// it.
const std::vector<PanelDef> topPanels = {
    {"Panel_Project", {MenuItem::New, MenuItem::Open, MenuItem::Close, MenuItem::Change, MenuItem::Delete}},
    {"Panel_EarlySet", {MenuItem::BasicSettings, MenuItem::WorkForms, MenuItem::Evaluation, MenuItem::Employees}},
    {"Panel_Plot", {MenuItem::WagePlot, MenuItem::RaiseCurveAnalysis, MenuItem::CostOfLivingComparison, MenuItem::ModelWageComparison,
                    MenuItem::RaiseCurveDesign, MenuItem::OptimalWage}},
    {"Panel_SalaryUp", {MenuItem::RaiseManagement, MenuItem::AnnualUpdate}},
};
// Placed at the far right of the top strip, after a stretch.
const PanelDef helpPanel = {"Panel_Help", {MenuItem::Help, MenuItem::Exit}};
const PanelDef reportPanel = {"Panel_Report", {MenuItem::GroupWageReport, MenuItem::GroupRaiseReport, MenuItem::PersonalReport,
                                                MenuItem::WageReport}};
// Stacked under the report panel in the left strip.
const PanelDef adminPanel = {"Panel_Admin", {MenuItem::Compact}};

// The background of the window's empty area: the button-shadow grey of the desktop.
const QColor buttonShadow(0xa0, 0xa0, 0xa0);

} // namespace

// Order matters: menus fill actions_, panels read it, and FormCreate's UpdateMenuState then
// enables both. The two company dialogs are linked both ways after creation.
MainWindow::MainWindow(data::DataModule& dm, QWidget* parent) : QMainWindow(parent), dm_(dm)
{
    setObjectName(QStringLiteral("TQK0000"));
    buildMenus();
    buildPanels();
    FormCreate();
    companyDialog_ = new CompanyDialog(dm_, this);
    companyData_ = new CompanyDataDialog(dm_, companyDialog_, this);
    companyDialog_->setCompanyData(companyData_);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    const auto& defs = menuDefs();
    for (size_t m = 0; m < defs.size(); ++m) {
        // The band and wage design menus stand before the help menu, hidden: they have no function.
        if (m + 1 == defs.size()) {
            // With six table entries, this runs when m is 5, so the two hidden menus come between
            // reports and help.
            bandMenu_ = menuBar()->addMenu(QStringLiteral("バンド設計(&M)"));
            bandMenu_->menuAction()->setVisible(false);
            wageDesignMenu_ = menuBar()->addMenu(QStringLiteral("賃金設計(&C)"));
            wageDesignMenu_->menuAction()->setVisible(false);
        }
        QMenu* menu = menuBar()->addMenu(u8(defs[m].title));
        for (const MenuItemDef& s : defs[m].items) {
            QAction* a = menu->addAction(u8(s.caption));
            a->setObjectName(u8(s.name));
            connect(a, &QAction::triggered, this, s.handler);
            // Items missing from the table leave their slot null; UpdateMenuState checks for that.
            actions_[std::size_t(s.item)] = a;
            // These items close a group: a separator follows Delete, Evaluation and Connection in
            // the project menu.
            if (s.item == MenuItem::Delete || s.item == MenuItem::Evaluation || s.item == MenuItem::Connection)
                menu->addSeparator();
            if (s.item == MenuItem::GroupRaiseReport) {
                // Kept outside actions_, so UpdateMenuState never enables it and it stays hidden.
                matrixReport_ = menu->addAction(QStringLiteral("グループ別マトリクス昇給レポート(&M)"));
                matrixReport_->setObjectName(QStringLiteral("mnMatrixReport"));
                matrixReport_->setVisible(false);
            }
        }
    }
}

void MainWindow::buildPanels()
{
    // Searches every menu for the item's entry with a tool button and returns the first match, or
    // null when there is none.
    auto makeButton = [this](MenuItem item, QWidget* parent) {
        for (const MenuDef& m : menuDefs())
            for (const MenuItemDef& s : m.items) {
                if (s.item != item || !s.buttonName)
                    continue;
                auto* b = new QToolButton(parent);
                b->setObjectName(u8(s.buttonName));
                b->setText(u8(s.buttonCaption));
                b->setToolTip(u8(s.hint));
                b->setStatusTip(u8(s.hint));
                b->setIcon(glyphIcon(s.glyph));
                b->setIconSize(QSize(30, 30));
                b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                b->setAutoRaise(true);
                b->setFixedSize(50, 60);
                b->setFocusPolicy(Qt::NoFocus);
                // A button always does what its menu item does.
                QAction* a = actions_[std::size_t(item)];
                // Clicking triggers the action, so the button runs the same handler and checks as
                // the menu item. Its enabled state is set separately in UpdateMenuState.
                connect(b, &QToolButton::clicked, a, &QAction::trigger);
                buttons_[std::size_t(item)] = b;
                return b;
            }
        // Cast so both returns give the lambda the same deduced type, QToolButton*.
        return static_cast<QToolButton*>(nullptr);
    };
    auto makePanel = [&](const PanelDef& spec, Qt::Orientation o, QWidget* parent) {
        auto* panel = new QFrame(parent);
        panel->setObjectName(u8(spec.name));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Raised);
        // Both branches are cast to QBoxLayout* so the conditional has one type.
        QBoxLayout* l = o == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(panel))
                                            : static_cast<QBoxLayout*>(new QVBoxLayout(panel));
        l->setContentsMargins(2, 2, 2, 2);
        l->setSpacing(0);
        for (MenuItem i : spec.items)
            l->addWidget(makeButton(i, panel));
        return panel;
    };

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    central->setAutoFillBackground(true);
    // The palette is copied, changed and set back; with auto-fill on, the Window role paints the
    // empty area grey.
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, buttonShadow);
    central->setPalette(pal);

    auto* top = new QFrame(central);
    top->setObjectName(QStringLiteral("Panel_Top"));
    // 73 pixels holds a 60-pixel button plus the 2-pixel margins of the panel and of the strip,
    // with the frames.
    top->setFixedHeight(73);
    top->setAutoFillBackground(true);
    // Children inherit central's grey palette; the two strips take the window's own palette back.
    top->setPalette(palette());
    top->setFrameShape(QFrame::StyledPanel);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(2, 2, 2, 2);
    topLayout->setSpacing(3);
    for (const PanelDef& p : topPanels)
        topLayout->addWidget(makePanel(p, Qt::Horizontal, top));
    topLayout->addStretch(1);
    topLayout->addWidget(makePanel(helpPanel, Qt::Horizontal, top));

    auto* left = new QFrame(central);
    left->setObjectName(QStringLiteral("Panel_Left"));
    // 55 pixels holds the 50-pixel buttons with the strip's frame.
    left->setFixedWidth(55);
    left->setAutoFillBackground(true);
    left->setPalette(palette());
    left->setFrameShape(QFrame::StyledPanel);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 2, 0, 2);
    leftLayout->setSpacing(3);
    leftLayout->addWidget(makePanel(reportPanel, Qt::Vertical, left), 0, Qt::AlignHCenter);
    leftLayout->addWidget(makePanel(adminPanel, Qt::Vertical, left), 0, Qt::AlignHCenter);
    // The stretch keeps both panels at the top of the strip.
    leftLayout->addStretch(1);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(left);
    // The stretch leaves the grey area to the right of the left strip.
    body->addStretch(1);

    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(top);
    // Stretch factor 1 gives the body all the height below the fixed top strip.
    outer->addLayout(body, 1);
    setCentralWidget(central);
}

void MainWindow::FormCreate()
{
    data::AppState& st = dm_.state;
    // readOnlyMark appends the read-only marker to the title when the state is read-only.
    // mnCloseClick builds the same title.
    setWindowTitle(platform::appTitle() + data::readOnlyMark(st));
    setWindowIcon(programIcon());
    // Starts with every item in its no-company state.
    UpdateMenuState(true);
    dm_.OpenDatabase(dm_.controlDb, dm_.controlDatabasePath());
    st.EditMode = 0;
    st.CurrentCompanyCode = 0;
    st.CompanyOpen = 0;
    st.refreshToday();
    // The working year starts as today's year; PrepareCompanyDialog resets it the same way before
    // each company action.
    st.CurrentYear = st.TodayYear;

    loadEraTable(dm_);
}

// The same path that guideIndexPath builds from a program folder; the two must name the same file.
QString MainWindow::helpFilePath() const { return dm_.state.ProgramDir + QStringLiteral("Zododi_Ziraz.html"); }

// Replaces any earlier opener for the item. An empty function makes openScreen do nothing.
void MainWindow::setScreenOpener(MenuItem item, std::function<void()> open) { openers_[std::size_t(item)] = std::move(open); }

void MainWindow::UpdateMenuState(bool noCompany)
{
    // A company's setup is checked only when one is open. For example, noCompany true gives
    // complete false without calling companySetupComplete.
    const bool complete = !noCompany && companySetupComplete(dm_);
    const MenuState s = menuStateFor(noCompany, complete, dm_.state.ReadOnly);
    // Null slots are skipped: items without a tool button, and items never created.
    for (std::size_t i = 0; i < menuItemCount; ++i) {
        if (actions_[i])
            actions_[i]->setEnabled(s.enabled[i]);
        if (buttons_[i])
            buttons_[i]->setEnabled(s.enabled[i]);
    }
}

void MainWindow::PrepareCompanyDialog()
{
    data::AppState& st = dm_.state;
    st.refreshToday();
    // The year list comes from today's year, with today's year preselected as text.
    companyDialog_->setYears(fiscalYears(st.TodayYear), QString::number(st.TodayYear));
    st.CurrentYear = st.TodayYear;
}

bool MainWindow::beginCompanyAction(int mode)
{
    data::AppState& st = dm_.state;
    CompanyDialog* d = companyDialog_;
    // While EditMode is 4, every other mode is refused and EditMode stays 4. mnCloseClick resets
    // it to 0.
    if (mode != 4 && st.EditMode == 4) {
        inform(QStringLiteral("企業の選択を解除して下さい。"));
        return false;
    }
    st.EditMode = mode;
    // A null caption leaves the button's text as it was; the button is only enabled or disabled.
    auto set = [](QPushButton* b, const QString* caption, bool enabled) {
        if (caption)
            b->setText(*caption);
        b->setEnabled(enabled);
    };
    switch (mode) {
    case 1: {
        // Only a new registration clears CompanyOpen here.
        st.CompanyOpen = 0;
        const QString cap = QStringLiteral("登録");
        d->setWindowTitle(QStringLiteral("企業　登録"));
        set(d->btnAdd, &cap, true);
        set(d->btnMnt, nullptr, false);
        set(d->btnDlt, nullptr, false);
        break;
    }
    case 2: {
        const QString cap = QStringLiteral("修正");
        d->setWindowTitle(QStringLiteral("企業　変更"));
        set(d->btnMnt, &cap, true);
        set(d->btnAdd, nullptr, false);
        set(d->btnDlt, nullptr, false);
        break;
    }
    case 3: {
        // The dialog keeps the caption it had.
        const QString cap = QStringLiteral("削除");
        set(d->btnDlt, &cap, true);
        set(d->btnAdd, nullptr, false);
        set(d->btnMnt, nullptr, false);
        break;
    }
    // Mode 4 and any unexpected value get the selection layout.
    default: {
        const QString cap = QStringLiteral("選択");
        d->setWindowTitle(QStringLiteral("企業　選択"));
        set(d->btnAdd, &cap, true);
        set(d->btnMnt, nullptr, false);
        set(d->btnDlt, nullptr, false);
        break;
    }
    }
    // Runs after the buttons are set, and resets CurrentYear to today's year on every company
    // action.
    PrepareCompanyDialog();
    d->Prepare();
    return true;
}

void MainWindow::showCompanyDialog(int mode)
{
    if (!beginCompanyAction(mode))
        return;
    // Modal. The dialog's result is not used here.
    companyDialog_->exec();
}

bool MainWindow::requireCompany()
{
    // Any nonzero CompanyOpen counts as an open company.
    if (dm_.state.CompanyOpen != 0)
        return true;
    inform(noCompanyText());
    return false;
}

void MainWindow::openScreen(MenuItem item)
{
    // An empty std::function tests false, so items with no opener are ignored.
    if (const auto& open = openers_[std::size_t(item)])
        open();
}

// ---------------------------------------------------------------- company actions

void MainWindow::mnNewClick() { showCompanyDialog(1); }
// The modes are 1 for new, 4 for open or select, 2 for change and 3 for delete, as handled in
// beginCompanyAction.
void MainWindow::mnOPenClick() { showCompanyDialog(4); }
void MainWindow::mnMntClick() { showCompanyDialog(2); }
void MainWindow::mnDltClick() { showCompanyDialog(3); }

void MainWindow::mnCloseClick()
{
    data::AppState& st = dm_.state;
    setWindowTitle(platform::appTitle() + data::readOnlyMark(st));
    st.EditMode = 0;
    st.CurrentCompanyCode = 0;
    st.CompanyOpen = 0;
    // The state is cleared before the company is released and the menus fall back to their
    // no-company state.
    data::releaseCompany(dm_);
    UpdateMenuState(true);
}

// ---------------------------------------------------------------- settings of the open company

void MainWindow::mnBaseClick()
{
    if (!requireCompany())
        return;
    openScreen(MenuItem::BasicSettings);   // basic settings (BasicSettingsDialog)
    // The menus are refreshed only while a company is still open, so items that depend on
    // companySetupComplete follow what the screen stored.
    if (dm_.state.CompanyOpen != 0)
        UpdateMenuState(false);
}

void MainWindow::mnSararyNameClick()
{
    if (!requireCompany())
        return;
    openScreen(MenuItem::WorkForms);   // work form and wage form names (WorkFormsDialog)
    if (dm_.state.CompanyOpen != 0)
        UpdateMenuState(false);
}

void MainWindow::mnHyoukaClick()
{
    if (!requireCompany())
        return;
    openScreen(MenuItem::Evaluation);   // evaluation conversion (EvaluationConversionDialog)
    if (dm_.state.CompanyOpen != 0)
        UpdateMenuState(false);
}

// ---------------------------------------------------------------- database compaction

void MainWindow::mnDBCondClick()
{
    // A No answer leaves both connections open and does nothing.
    if (!platform::dialogs().question(QStringLiteral("データベースを圧縮します。よろしいですか？"), platform::appTitle()))
        return;
    // Both connections are closed so compaction can replace the database files.
    dm_.controlDb.close();
    dm_.yearDb.close();
    CompactionResult r;
    {
        // The scope closes the progress window before any message is shown.
        ProgressDialog progress(this, QStringLiteral("データベースの圧縮"));
        r = compactAllDatabases(dm_.state.DataDir, progress);
    }
    if (r.outcome == CompactionOutcome::ReplaceFailed) {
        inform(QStringLiteral("圧縮処理の最終処理でエラーが発生しました。確認して下さい。"));
        // Every connection is closed and the ".bak" file stays for the next start to find: end at
        // once, before anything else can touch the half-replaced data.
        std::_Exit(EXIT_FAILURE);
    }
    // Other outcomes show no message but still reopen the control database.
    if (r.outcome == CompactionOutcome::Completed)
        inform(QStringLiteral("DB圧縮処理が完了しました。"));
    // Only the control database is reopened here; yearDb stays closed.
    dm_.OpenDatabase(dm_.controlDb, dm_.controlDatabasePath());
}

// ---------------------------------------------------------------- help and end

void MainWindow::mnHELPHClick()
{
    const QString path = helpFilePath();
    // Checked first so a missing file gets its own message rather than the launch failure below.
    if (!QFileInfo::exists(path)) {
        inform(QStringLiteral("ヘルプファイルが見つかりません。"));
        return;
    }
    // The desktop may have no program for the guide: its opener then says so, perhaps a moment later.
    platform::openWithDesktop(path, [path] {
        // Shown with an empty title, unlike the messages from inform.
        platform::dialogs().warning(QStringLiteral("HELPの起動に失敗しました ") + path, QString());
    });
}

void MainWindow::BeforeUseClick() { openScreen(MenuItem::Guide); }     // usage guide
void MainWindow::mnVersionClick() { openScreen(MenuItem::Version); }       // version dialog
void MainWindow::mnConnectionClick() { openScreen(MenuItem::Connection); } // connection dialog

void MainWindow::mnEndClick() { close(); }

// mnEndClick also ends here. Both connections are closed and the close is always accepted.
void MainWindow::closeEvent(QCloseEvent* event)
{
    dm_.controlDb.close();
    dm_.yearDb.close();
    event->accept();
}

// ---------------------------------------------------------------- data entry

void MainWindow::mnWorkerClick()
{
    if (requireCompany())
        openScreen(MenuItem::Employees);   // employee register (EmployeeRegisterDialog)
}

void MainWindow::mnWorkerImportClick()
{
    if (requireCompany())
        openScreen(MenuItem::EmployeeImport);   // employee import (EmployeeImportDialog)
}

void MainWindow::mnWorkerExportClick()
{
    if (requireCompany())
        openScreen(MenuItem::EmployeeExport);   // employee list to a CSV file or a workbook
}

void MainWindow::mnLivingClick()
{
    if (requireCompany())
        openScreen(MenuItem::CostOfLiving);   // standard cost of living (CostOfLivingDialog)
}

void MainWindow::mnModelDataClick()
{
    if (requireCompany())
        openScreen(MenuItem::ModelData);   // model data (ModelDataDialog)
}

void MainWindow::mnModelSalaryClick()
{
    if (!requireCompany())
        return;
    // A zero MDCO means no model code is set; the screen is not opened.
    if (dm_.state.CurrentCompany.MDCO == 0) {
        inform(QStringLiteral("企業マスターにモデルコードがセットされていません。【ﾌﾟﾛｼﾞｪｸﾄ】-->【変更】で、モデルコードをセットして下さい。"));
        return;
    }
    openScreen(MenuItem::ModelWages);   // model wage (ModelWageDialog)
}

// ---------------------------------------------------------------- analyses

void MainWindow::mnSalaryPlotClick()
{
    if (requireCompany())
        openScreen(MenuItem::WagePlot);   // wage plot (WagePlotDialog)
}

void MainWindow::mnSalaryUpCurveClick()
{
    if (requireCompany())
        openScreen(MenuItem::RaiseCurveAnalysis);   // raise curve analysis (RaiseCurveAnalysisDialog)
}

void MainWindow::mnLivingCompClick()
{
    if (requireCompany())
        openScreen(MenuItem::CostOfLivingComparison);   // comparison with cost of living (CostOfLivingComparisonDialog)
}

void MainWindow::mnModelSalaryCompClick()
{
    if (requireCompany())
        openScreen(MenuItem::ModelWageComparison);   // comparison with model wage (ModelWageComparisonDialog)
}

void MainWindow::mnSalaryUpSettingClick()
{
    if (requireCompany())
        openScreen(MenuItem::RaiseCurveDesign);   // raise curve design (RaiseCurveDesignDialog)
}

void MainWindow::mnFitClick()
{
    if (requireCompany())
        openScreen(MenuItem::OptimalWage);   // optimal wage (OptimalWageDialog)
}

// ---------------------------------------------------------------- raise management

void MainWindow::mnSalaryInputClick()
{
    if (!requireCompany())
        return;
    // The raise management screen reads its DCHINGIN2 row with these two texts when it opens.
    data::AppState& st = dm_.state;
    // For company 12 in year 2024 the two texts join as "SELECT * FROM DCHINGIN2 WHERE KCO = 12
    // AND NENDO = 2024". QString::number puts only integers into the query.
    st.SqlSelect = QStringLiteral("SELECT * FROM DCHINGIN2");
    st.SqlWhere = QStringLiteral(" WHERE KCO = ") + QString::number(st.CurrentCompanyCode) + QStringLiteral(" AND NENDO = ")
        + QString::number(st.CurrentYear);
    openScreen(MenuItem::RaiseManagement);   // raise management (RaiseManagementDialog)
}

void MainWindow::mnNendoUpdateClick()
{
    if (requireCompany())
        openScreen(MenuItem::AnnualUpdate);   // annual update (AnnualUpdateDialog)
}

// ---------------------------------------------------------------- reports

void MainWindow::mnList5000Click()
{
    if (requireCompany())
        openScreen(MenuItem::PersonalReport);   // personal information report (PersonalReportDialogU)
}

void MainWindow::mnList5010Click()
{
    if (requireCompany())
        openScreen(MenuItem::WageReport);   // wage information report (WageReportDialogU)
}

void MainWindow::mnSalaryReportClick()
{
    if (!requireCompany())
        return;
    // Set before opening, so the shared group report screen knows which list to make: 2 here, 1
    // for the raise list.
    dm_.state.GroupReportKind = 2;
    openScreen(MenuItem::GroupWageReport);   // group report (GroupReportDialog), caption "グループ別社員賃金レポート"
}

void MainWindow::mnSalaryUpReportClick()
{
    if (!requireCompany())
        return;
    dm_.state.GroupReportKind = 1;
    openScreen(MenuItem::GroupRaiseReport);   // group report (GroupReportDialog), caption "グループ別社員昇給レポート"
}

} // namespace app
