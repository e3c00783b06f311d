/*
 * The main window: it builds its menu bar from one table, and mirrors some items as tool buttons
 * in framed panels along the top and left edges. It enables items according to whether a company
 * is open, its setup is complete and the data is read-only. It drives the company dialog through
 * edit modes 1 to 4, and hands every other screen to an opener registered per MenuItem. All
 * handlers share dm_.state, mainly EditMode, CurrentKco, CompanyOpen and CurrentNendo. The
 * constructor must run buildMenus before buildPanels, and screens open only once setScreenOpener
 * has registered them.
 */
#include "shell/TQK0000.h"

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
#include "shell/TQK0010.h"
#include "shell/TQK0020.h"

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

const QString& noCompanyText()
{
    // Built once on first use and reused by every refused action through requireCompany.
    static const QString t = QStringLiteral("企業の選択がされていません。企業を選択してください。");
    return t;
}

// Every message box of this window uses the program title as its caption.
void inform(const QString& text) { platform::dialogs().information(text, platform::appTitle()); }

// One menu item: where it goes, its caption, its name, and its tool button if it has one.
struct MenuItemDef {
    MenuItem item;
    const char* caption;
    const char* name;
    // Called on this window when the item's QAction is triggered, whether from the menu or its
    // tool button.
    void (TQK0000::*handler)();
    // A null buttonName means the item is only in the menu; the three fields after it are then
    // left unused.
    const char* buttonName = nullptr;
    const char* buttonCaption = nullptr;
    const char* hint = nullptr;
    Glyph glyph = Glyph::New;
};

struct MenuDef {
    const char* title;
    std::vector<MenuItemDef> items;
};

const std::vector<MenuDef>& menuDefs()
{
    // Table order is menu order, and item order inside each menu is the order of its entries; the
    // last entry must stay the help menu because buildMenus inserts the hidden menus just before
    // it.
    static const std::vector<MenuDef> defs = {
        {"プロジェクト(&P)",
         {
             {MenuItem::New, "新規作成(&N)", "mnNew", &TQK0000::mnNewClick, "btnNew", "新 規", "ﾌﾟﾛｼﾞｪｸﾄを新規作成", Glyph::New},
             {MenuItem::Open, "開く(&O)", "mnOPen", &TQK0000::mnOPenClick, "btnOpen", "開 く", "ﾌﾟﾛｼﾞｪｸﾄを開く", Glyph::Open},
             {MenuItem::Close, "閉じる(&C)", "mnClose", &TQK0000::mnCloseClick, "btnClose", "閉じる", "現在のﾌﾟﾛｼﾞｪｸﾄを閉じる", Glyph::Close},
             {MenuItem::Mnt, "変更(&R)", "mnMnt", &TQK0000::mnMntClick, "btnMnt", "変 更", "現在開いているﾌﾟﾛｼﾞｪｸﾄを変更します", Glyph::Change},
             {MenuItem::Dlt, "削除(&D)", "mnDlt", &TQK0000::mnDltClick, "btnDLT", "削 除", "ﾌﾟﾛｼﾞｪｸﾄを削除します", Glyph::Delete},
             {MenuItem::Base, "基本設定(&B)", "mnBase", &TQK0000::mnBaseClick, "btnKihon", "基 本", "基本的な属性を設定します。", Glyph::Basic},
             {MenuItem::SalaryName, "就労形態(&F)", "mnSararyName", &TQK0000::mnSararyNameClick, "btnSyuryo", "就 労", "就労形態を登録します。", Glyph::WorkForm},
             {MenuItem::Hyouka, "評価(&H)", "mnHyouka", &TQK0000::mnHyoukaClick, "btnEvaConv", "評 価", "評価記号を入力します", Glyph::Evaluation},
             {MenuItem::DBCond, "データベース圧縮(&D)", "mnDBCond", &TQK0000::mnDBCondClick, "btn_mdb", "DB圧縮", "mdbファイルを圧縮します", Glyph::Compact},
             {MenuItem::Connection, "接続設定(&S)", "mnConnection", &TQK0000::mnConnectionClick},
             {MenuItem::End, "終了(&Z)", "mnEnd", &TQK0000::mnEndClick, "btn_End", "終了", "アプリの終了", Glyph::Exit},
         }},
        {"データ入力(&D)",
         {
             {MenuItem::Worker, "社員　登録(&E)", "mnWorker", &TQK0000::mnWorkerClick, "btnWorker", "社 員", "社員情報を登録します", Glyph::Employee},
             {MenuItem::WorkerImport, "社員データの取込(&I)", "mnWorkerImport", &TQK0000::mnWorkerImportClick},
             {MenuItem::WorkerExport, "社員データの書出(&O)", "mnWorkerExport", &TQK0000::mnWorkerExportClick},
             {MenuItem::Living, "生計費　登録(&L)", "mnLiving", &TQK0000::mnLivingClick},
             {MenuItem::ModelData, "モデルデータ　登録(&S)", "mnModelData", &TQK0000::mnModelDataClick},
             {MenuItem::ModelSalary, "モデル賃金　登録(&M)", "mnModelSalary", &TQK0000::mnModelSalaryClick},
         }},
        {"プロット分析(&G)",
         {
             {MenuItem::SalaryPlot, "賃金プロット(&U)", "mnSalaryPlot", &TQK0000::mnSalaryPlotClick, "btnSalaryPlot", "プロット", "賃金プロット", Glyph::Plot},
             {MenuItem::SalaryUpCurve, "昇給カーブの分析(&V)", "mnSalaryUpCurve", &TQK0000::mnSalaryUpCurveClick, "btnSalaryCurve", "回 帰", "回帰分析モードです", Glyph::Regression},
             {MenuItem::LivingComp, "生計費との比較(&W)", "mnLivingComp", &TQK0000::mnLivingCompClick, "btnLiveingComp", "生計費", "生計費との比較", Glyph::LivingCost},
             {MenuItem::ModelSalaryComp, "モデル賃金との比較(&X)", "mnModelSalaryComp", &TQK0000::mnModelSalaryCompClick, "btnModelComp", "モデル", "ﾓﾃﾞﾙ賃金との比較", Glyph::ModelWage},
             {MenuItem::SalaryUpSetting, "昇給カーブの設計(&Y)", "mnSalaryUpSetting", &TQK0000::mnSalaryUpSettingClick, "btnSalaryUpSetting", "設 計", "昇給カーブの設計", Glyph::CurveDesign},
             {MenuItem::Fit, "最適化賃金(&F)", "mnFit", &TQK0000::mnFitClick, "btnFit", "最適化", "最適化賃金", Glyph::Optimal},
         }},
        {"昇給管理(&S)",
         {
             {MenuItem::SalaryInput, "昇給管理　入力(&K)", "mnSalaryInput", &TQK0000::mnSalaryInputClick, "btnSalaryInput", "昇 給", "昇給管理　入力", Glyph::Raise},
             {MenuItem::NendoUpdate, "年度更新(&N)", "mnNendoUpdate", &TQK0000::mnNendoUpdateClick, "btnNendo", "更 新", "年度を更新します", Glyph::YearUpdate},
         }},
        {"レポート(&R)",
         {
             {MenuItem::List5000, "社員個人情報(&P)", "mnList5000", &TQK0000::mnList5000Click, "btnRep_Per", "人 事", "人事個人レポート", Glyph::PersonalReport},
             {MenuItem::List5010, "社員賃金情報(&S)", "mnList5010", &TQK0000::mnList5010Click, "btnRep_Wage", "賃金", "賃金個人レポート", Glyph::WageReport},
             {MenuItem::SalaryReport, "グループ別社員賃金(&G)", "mnSalaryReport", &TQK0000::mnSalaryReportClick, "btn_Salary_List", "昇給前", "現状の賃金リスト", Glyph::ListBefore},
             {MenuItem::SalaryUpReport, "グループ別社員昇給(&U)", "mnSalaryUpReport", &TQK0000::mnSalaryUpReportClick, "btn_SalaryUp_List", "昇給後", "昇給後の賃金リスト", Glyph::ListAfter},
         }},
        {"ヘルプ(&H)",
         {
             {MenuItem::BeforeUse, "ご利用案内(&D)", "BeforeUse", &TQK0000::BeforeUseClick},
             {MenuItem::HelpH, "ヘルプ(&H)", "mnHELPH", &TQK0000::mnHELPHClick, "btnHelp", "HELP", "ヘルプ", Glyph::Help},
             {MenuItem::Version, "バージョン情報(&V)", "mnVersion", &TQK0000::mnVersionClick},
         }},
    };
    return defs;
}

// The table literals are UTF-8, so each caption, name and hint is converted through this before it
// reaches Qt.
QString u8(const char* s) { return QString::fromUtf8(s); }

// The tool-button panels, left to right along the top and top to bottom on the left.
struct PanelDef {
    const char* name;
    std::vector<MenuItem> items;
};

// Each MenuItem named in these panels has a buttonName in menuDefs, so makeButton finds a button
// for every one of them.
const std::vector<PanelDef> topPanels = {
    {"Panel_Project", {MenuItem::New, MenuItem::Open, MenuItem::Close, MenuItem::Mnt, MenuItem::Dlt}},
    {"Panel_EarlySet", {MenuItem::Base, MenuItem::SalaryName, MenuItem::Hyouka, MenuItem::Worker}},
    {"Panel_Plot", {MenuItem::SalaryPlot, MenuItem::SalaryUpCurve, MenuItem::LivingComp, MenuItem::ModelSalaryComp,
                    MenuItem::SalaryUpSetting, MenuItem::Fit}},
    {"Panel_SalaryUp", {MenuItem::SalaryInput, MenuItem::NendoUpdate}},
};
const PanelDef helpPanel = {"Panel_Help", {MenuItem::HelpH, MenuItem::End}};
const PanelDef reportPanel = {"Panel_Report", {MenuItem::SalaryReport, MenuItem::SalaryUpReport, MenuItem::List5000,
                                                MenuItem::List5010}};
const PanelDef adminPanel = {"Panel_Admin", {MenuItem::DBCond}};

// The background of the window's empty area: the button-shadow grey of the desktop.
const QColor buttonShadow(0xa0, 0xa0, 0xa0);

} // namespace

// Built and owned by this window; dm_ is a reference, so the data module must outlive it.
TQK0000::TQK0000(data::TFDM& dm, QWidget* parent) : QMainWindow(parent), dm_(dm)
{
    setObjectName(QStringLiteral("TQK0000"));
    // buildMenus fills actions_, and buildPanels wires each button to the action in its slot, so
    // the two calls must stay in this order.
    buildMenus();
    buildPanels();
    FormCreate();
    // Both dialogs are parented to this window, so Qt deletes them with it; the company data
    // object is linked back into the dialog after both exist.
    companyDialog_ = new TQK0010(dm_, this);
    companyData_ = new TQK0020(dm_, companyDialog_, this);
    companyDialog_->setCompanyData(companyData_);
}

TQK0000::~TQK0000() = default;

void TQK0000::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    const auto& defs = menuDefs();
    // With six menus, m counts 0 to 5, and the two hidden menus are added when m is 5, just before
    // the help menu.
    for (size_t m = 0; m < defs.size(); ++m) {
        // The band and wage design menus stand before the help menu, hidden: they have no function.
        if (m + 1 == defs.size()) {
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
            // The slot index is the MenuItem value, so UpdateMenuState and makeButton can find the
            // action without searching.
            actions_[std::size_t(s.item)] = a;
            // Separators follow Delete, Evaluation and Connection settings, splitting the project
            // menu into groups.
            if (s.item == MenuItem::Dlt || s.item == MenuItem::Hyouka || s.item == MenuItem::Connection)
                menu->addSeparator();
            if (s.item == MenuItem::SalaryUpReport) {
                // This action has no handler and no slot in actions_, so UpdateMenuState never
                // touches it.
                matrixReport_ = menu->addAction(QStringLiteral("グループ別マトリクス昇給レポート(&M)"));
                matrixReport_->setObjectName(QStringLiteral("mnMatrixReport"));
                matrixReport_->setVisible(false);
            }
        }
    }
}

void TQK0000::buildPanels()
{
    // Scans the whole table for the item, then styles a 50 by 60 tool button with a 30 by 30 icon
    // and the caption under it.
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
                // The button only triggers the action, so the menu handler runs either way, and
                // UpdateMenuState disables the button alongside its action.
                connect(b, &QToolButton::clicked, a, &QAction::trigger);
                buttons_[std::size_t(item)] = b;
                return b;
            }
        return static_cast<QToolButton*>(nullptr);
    };
    // The panel frame adds margins of 2 on each side, so a horizontal panel is at least 64 pixels
    // high and fits the top band of 73.
    auto makePanel = [&](const PanelDef& spec, Qt::Orientation o, QWidget* parent) {
        auto* panel = new QFrame(parent);
        panel->setObjectName(u8(spec.name));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Raised);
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
    // Without autofill the palette colour is not painted, and the empty area would not show the
    // grey.
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, buttonShadow);
    central->setPalette(pal);

    auto* top = new QFrame(central);
    top->setObjectName(QStringLiteral("Panel_Top"));
    top->setFixedHeight(73);
    top->setAutoFillBackground(true);
    // The top and left bands take the window's own palette back, so only the empty client area
    // stays grey.
    top->setPalette(palette());
    top->setFrameShape(QFrame::StyledPanel);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(2, 2, 2, 2);
    topLayout->setSpacing(3);
    for (const PanelDef& p : topPanels)
        topLayout->addWidget(makePanel(p, Qt::Horizontal, top));
    // The stretch pushes the help panel to the right end of the top band.
    topLayout->addStretch(1);
    topLayout->addWidget(makePanel(helpPanel, Qt::Horizontal, top));

    auto* left = new QFrame(central);
    left->setObjectName(QStringLiteral("Panel_Left"));
    left->setFixedWidth(55);
    left->setAutoFillBackground(true);
    left->setPalette(palette());
    left->setFrameShape(QFrame::StyledPanel);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 2, 0, 2);
    leftLayout->setSpacing(3);
    leftLayout->addWidget(makePanel(reportPanel, Qt::Vertical, left), 0, Qt::AlignHCenter);
    leftLayout->addWidget(makePanel(adminPanel, Qt::Vertical, left), 0, Qt::AlignHCenter);
    leftLayout->addStretch(1);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(left);
    // The stretch keeps the left band at its fixed 55 pixels and leaves the rest of the body as
    // the empty grey area.
    body->addStretch(1);

    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(top);
    outer->addLayout(body, 1);
    setCentralWidget(central);
}

void TQK0000::FormCreate()
{
    data::AppState& st = dm_.state;
    setWindowTitle(platform::appTitle() + data::readOnlyMark(st));
    setWindowIcon(programIcon());
    // Called with true, it starts with only the items allowed when no company is open.
    UpdateMenuState(true);
    // Opens the control database on the ACN1 connection before any company is chosen.
    dm_.OpenDatabase(dm_.ACN1, dm_.controlDatabasePath());
    st.EditMode = 0;
    st.CurrentKco = 0;
    st.CompanyOpen = 0;
    st.refreshToday();
    // The working fiscal year starts as the current calendar year, just refreshed.
    st.CurrentNendo = st.TodayYear;

    loadEraTable(dm_);
}

// The name is appended directly, so ProgramDir must already end with a path separator.
QString TQK0000::helpFilePath() const { return dm_.state.ProgramDir + QStringLiteral("Zododi_Ziraz.html"); }

// Replaces any earlier opener for the same item; openScreen looks it up by the same index.
void TQK0000::setScreenOpener(MenuItem item, std::function<void()> open) { openers_[std::size_t(item)] = std::move(open); }

void TQK0000::UpdateMenuState(bool noCompany)
{
    // When noCompany is true, the && stops early and companySetupComplete is never called, so
    // complete is false.
    const bool complete = !noCompany && companySetupComplete(dm_);
    const MenuState s = menuStateFor(noCompany, complete, dm_.state.ReadOnly);
    for (std::size_t i = 0; i < menuItemCount; ++i) {
        // Slots may be null, such as items without a tool button, so each is checked before being
        // enabled or disabled.
        if (actions_[i])
            actions_[i]->setEnabled(s.enabled[i]);
        if (buttons_[i])
            buttons_[i]->setEnabled(s.enabled[i]);
    }
}

void TQK0000::PrepareCompanyDialog()
{
    data::AppState& st = dm_.state;
    st.refreshToday();
    // The dialog gets the fiscal years from fiscalYears(TodayYear), with the current year
    // preselected as text.
    companyDialog_->setYears(fiscalYears(st.TodayYear), QString::number(st.TodayYear));
    st.CurrentNendo = st.TodayYear;
}

bool TQK0000::beginCompanyAction(int mode)
{
    data::AppState& st = dm_.state;
    TQK0010* d = companyDialog_;
    // Once a company is open (mode 4), new, change and delete are refused until mnCloseClick
    // resets EditMode to 0; EditMode keeps its value of 4 on refusal.
    if (mode != 4 && st.EditMode == 4) {
        inform(QStringLiteral("企業の選択を解除して下さい。"));
        return false;
    }
    st.EditMode = mode;
    // A null caption leaves the button's text as it is, and only the enabled state changes.
    auto set = [](QPushButton* b, const QString* caption, bool enabled) {
        if (caption)
            b->setText(*caption);
        b->setEnabled(enabled);
    };
    switch (mode) {
    case 1: {
        // Registering a new company first marks none as open.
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
    // Mode 4 (open) and any other value fall here, so the dialog then selects a company.
    default: {
        const QString cap = QStringLiteral("選択");
        d->setWindowTitle(QStringLiteral("企業　選択"));
        set(d->btnAdd, &cap, true);
        set(d->btnMnt, nullptr, false);
        set(d->btnDlt, nullptr, false);
        break;
    }
    }
    // Each mode resets the years and CurrentNendo before the dialog prepares itself.
    PrepareCompanyDialog();
    d->Prepare();
    return true;
}

void TQK0000::showCompanyDialog(int mode)
{
    if (!beginCompanyAction(mode))
        return;
    // Modal; control returns here only after the dialog closes.
    companyDialog_->exec();
}

bool TQK0000::requireCompany()
{
    // Any nonzero CompanyOpen counts as an open company.
    if (dm_.state.CompanyOpen != 0)
        return true;
    inform(noCompanyText());
    return false;
}

void TQK0000::openScreen(MenuItem item)
{
    // An empty std::function converts to false, so an item with no registered opener does nothing.
    if (const auto& open = openers_[std::size_t(item)])
        open();
}

// ---------------------------------------------------------------- company actions

void TQK0000::mnNewClick() { showCompanyDialog(1); }
// Edit modes are 1 new, 2 change, 3 delete and 4 open, as handled in beginCompanyAction.
void TQK0000::mnOPenClick() { showCompanyDialog(4); }
void TQK0000::mnMntClick() { showCompanyDialog(2); }
void TQK0000::mnDltClick() { showCompanyDialog(3); }

void TQK0000::mnCloseClick()
{
    data::AppState& st = dm_.state;
    // Resets the caption to the program title plus the read-only mark, as FormCreate sets it.
    setWindowTitle(platform::appTitle() + data::readOnlyMark(st));
    st.EditMode = 0;
    st.CurrentKco = 0;
    st.CompanyOpen = 0;
    // The state is cleared before the company is released, and the menus then fall back to the
    // no-company set.
    data::releaseCompany(dm_);
    UpdateMenuState(true);
}

// ---------------------------------------------------------------- settings of the open company

void TQK0000::mnBaseClick()
{
    if (!requireCompany())
        return;
    openScreen(MenuItem::Base);   // basic settings (TQK0070)
    // The screen may change the company's setup, so the menus are rebuilt to follow
    // companySetupComplete while a company is still open.
    if (dm_.state.CompanyOpen != 0)
        UpdateMenuState(false);
}

void TQK0000::mnSararyNameClick()
{
    if (!requireCompany())
        return;
    // As with the basic settings, the menu state is rebuilt afterwards in case this screen
    // completed the setup.
    openScreen(MenuItem::SalaryName);   // work form and wage form names (TfrmSalaryName)
    if (dm_.state.CompanyOpen != 0)
        UpdateMenuState(false);
}

void TQK0000::mnHyoukaClick()
{
    if (!requireCompany())
        return;
    // As with the basic settings, the menu state is rebuilt afterwards in case this screen
    // completed the setup.
    openScreen(MenuItem::Hyouka);   // evaluation conversion (TQK3020)
    if (dm_.state.CompanyOpen != 0)
        UpdateMenuState(false);
}

// ---------------------------------------------------------------- database compaction

void TQK0000::mnDBCondClick()
{
    if (!platform::dialogs().question(QStringLiteral("データベースを圧縮します。よろしいですか？"), platform::appTitle()))
        return;
    // Both connections are closed so that the database files can be compacted and replaced.
    dm_.ACN1.close();
    dm_.ACN2.close();
    CompactionResult r;
    {
        // The progress dialog lives only in this block, so it closes before any message is shown.
        ProgressDialog progress(this, QStringLiteral("データベースの圧縮"));
        r = compactAllDatabases(dm_.state.DataDir, progress);
    }
    if (r.outcome == CompactionOutcome::ReplaceFailed) {
        inform(QStringLiteral("圧縮処理の最終処理でエラーが発生しました。確認して下さい。"));
        // Every connection is closed and the ".bak" file stays for the next start to find: end at
        // once, before anything else can touch the half-replaced data.
        std::_Exit(EXIT_FAILURE);
    }
    // Any other outcome but these two ends quietly with no message.
    if (r.outcome == CompactionOutcome::Completed)
        inform(QStringLiteral("DB圧縮処理が完了しました。"));
    // Only ACN1 is reopened here, on the control database.
    dm_.OpenDatabase(dm_.ACN1, dm_.controlDatabasePath());
}

// ---------------------------------------------------------------- help and end

void TQK0000::mnHELPHClick()
{
    const QString path = helpFilePath();
    if (!QFileInfo::exists(path)) {
        inform(QStringLiteral("ヘルプファイルが見つかりません。"));
        return;
    }
    // The desktop may have no program for the guide: its opener then says so, perhaps a moment later.
    platform::openWithDesktop(path, [path] {
        platform::dialogs().warning(QStringLiteral("HELPの起動に失敗しました ") + path, QString());
    });
}

void TQK0000::BeforeUseClick() { openScreen(MenuItem::BeforeUse); }     // usage guide
void TQK0000::mnVersionClick() { openScreen(MenuItem::Version); }       // version dialog
void TQK0000::mnConnectionClick() { openScreen(MenuItem::Connection); } // connection dialog

// close() goes through closeEvent, so the databases are closed before the window goes.
void TQK0000::mnEndClick() { close(); }

void TQK0000::closeEvent(QCloseEvent* event)
{
    // Every way of closing the window closes both connections, and the close is always accepted.
    dm_.ACN1.close();
    dm_.ACN2.close();
    event->accept();
}

// ---------------------------------------------------------------- data entry

void TQK0000::mnWorkerClick()
{
    // From here on, each data entry, analysis and report handler refuses with the no-company
    // message before opening its screen.
    if (requireCompany())
        openScreen(MenuItem::Worker);   // employee register (TQK0030)
}

void TQK0000::mnWorkerImportClick()
{
    if (requireCompany())
        openScreen(MenuItem::WorkerImport);   // employee import (TfrmEmployeeImport)
}

void TQK0000::mnWorkerExportClick()
{
    if (requireCompany())
        openScreen(MenuItem::WorkerExport);   // employee list to a CSV file or a workbook
}

void TQK0000::mnLivingClick()
{
    if (requireCompany())
        openScreen(MenuItem::Living);   // standard cost of living (TQK0050)
}

void TQK0000::mnModelDataClick()
{
    if (requireCompany())
        openScreen(MenuItem::ModelData);   // model data (TQK0080)
}

void TQK0000::mnModelSalaryClick()
{
    if (!requireCompany())
        return;
    // An MDCO of 0 means the company record has no model code, and the message sends the user to
    // Project then Change to set one.
    if (dm_.state.CurrentCompany.MDCO == 0) {
        inform(QStringLiteral("企業マスターにモデルコードがセットされていません。【ﾌﾟﾛｼﾞｪｸﾄ】-->【変更】で、モデルコードをセットして下さい。"));
        return;
    }
    openScreen(MenuItem::ModelSalary);   // model wage (TQK0060)
}

// ---------------------------------------------------------------- analyses

void TQK0000::mnSalaryPlotClick()
{
    if (requireCompany())
        openScreen(MenuItem::SalaryPlot);   // wage plot (TQK1010)
}

void TQK0000::mnSalaryUpCurveClick()
{
    if (requireCompany())
        openScreen(MenuItem::SalaryUpCurve);   // raise curve analysis (TQK1020)
}

void TQK0000::mnLivingCompClick()
{
    if (requireCompany())
        openScreen(MenuItem::LivingComp);   // comparison with cost of living (TQK1030)
}

void TQK0000::mnModelSalaryCompClick()
{
    if (requireCompany())
        openScreen(MenuItem::ModelSalaryComp);   // comparison with model wage (TQK1040)
}

void TQK0000::mnSalaryUpSettingClick()
{
    if (requireCompany())
        openScreen(MenuItem::SalaryUpSetting);   // raise curve design (TQK1050)
}

void TQK0000::mnFitClick()
{
    if (requireCompany())
        openScreen(MenuItem::Fit);   // optimal wage (TQK1070)
}

// ---------------------------------------------------------------- raise management

void TQK0000::mnSalaryInputClick()
{
    if (!requireCompany())
        return;
    // The raise management screen reads its DCHINGIN2 row with these two texts when it opens.
    data::AppState& st = dm_.state;
    // The screen reads these two texts; with CurrentKco 3, the where text begins " WHERE KCO = 3
    // AND NENDO = " followed by the current fiscal year.
    st.SqlSelect = QStringLiteral("SELECT * FROM DCHINGIN2");
    st.SqlWhere = QStringLiteral(" WHERE KCO = ") + QString::number(st.CurrentKco) + QStringLiteral(" AND NENDO = ")
        + QString::number(st.CurrentNendo);
    openScreen(MenuItem::SalaryInput);   // raise management (TQK3010)
}

void TQK0000::mnNendoUpdateClick()
{
    if (requireCompany())
        openScreen(MenuItem::NendoUpdate);   // annual update (TQK3030)
}

// ---------------------------------------------------------------- reports

void TQK0000::mnList5000Click()
{
    if (requireCompany())
        openScreen(MenuItem::List5000);   // personal information report (TQK5000U)
}

void TQK0000::mnList5010Click()
{
    if (requireCompany())
        openScreen(MenuItem::List5010);   // wage information report (TQK5010U)
}

void TQK0000::mnSalaryReportClick()
{
    if (!requireCompany())
        return;
    // Both group report items open the same kind of screen; kind 2 gives the wage list before
    // raises, and kind 1 below gives the list after raises.
    dm_.state.GroupReportKind = 2;
    openScreen(MenuItem::SalaryReport);   // group report (TQK0090), caption "グループ別社員賃金レポート"
}

void TQK0000::mnSalaryUpReportClick()
{
    if (!requireCompany())
        return;
    // Set before the screen opens, so the screen can read it when it starts.
    dm_.state.GroupReportKind = 1;
    openScreen(MenuItem::SalaryUpReport);   // group report (TQK0090), caption "グループ別社員昇給レポート"
}

} // namespace app
