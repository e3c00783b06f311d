/*
 * Runs the raise management screen. It has a header for picking an employee by code or by first,
 * back, next and last; two tabs, one for evaluation and steps and one for pay before and after; a
 * grade filter; and the list model below. Choosing an employee goes through moveToRow or
 * LoadEmployee, which fill the boxes with filling_ set, so changes made by code do not mark the
 * data changed. Edits by the user set dm_.state.DataChanged, which every navigation checks first.
 * Leaving a checked field runs checkLeaving through the event filter, and saving builds a
 * RaiseDecision for saveRaise.
 */
#include "raise/RaiseManagementDialog.h"

#include "common/ComboHelpers.h"
#include "common/EmployeeCodeModel.h"
#include "common/EnterFocus.h"
#include "common/RightEdit.h"
#include "common/ScreenLook.h"
#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "data/EmployeePages.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "raise/RaiseCalc.h"
#include "raise/RaiseListModel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace salary {

namespace {

// Background for boxes the user cannot type in: the linked base item, and the new grade when there
// is no promotion.
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);   // $F0CAA6
// Amount pattern with thousands separators; amountOf strips the commas before parsing.
const QString kMoney = QStringLiteral("#,##0");
constexpr int kMoneyDigits = 9;            // whole yen up to 999,999,999 a month

void inform(const QString& text) { platform::dialogs().information(text, platform::appTitle()); }

QString money(qint64 v) { return app::formatNumber(kMoney, double(v)); }

// Changes only the base colour; paintWindow puts the default palette back.
void paint(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

void paintWindow(QWidget* w) { w->setPalette(QPalette()); }

// The code of a combo is the whole number in the code part of its text; text that does not parse
// gives 0.
qint64 comboCode(const QComboBox* box)
{
    return app::parseWholeNumber(app::typedCode(box->currentText().trimmed())).value_or(0);
}

} // namespace

RaiseManagementDialog::RaiseManagementDialog(data::DataModule& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("TQK3010"));
    setWindowTitle(QStringLiteral("昇給管理"));
    setModal(true);
    buildForm();
    // Caches this screen reads; the band and matrix tables serve the raise inside a band.
    app::LoadBandTable();
    app::LoadMatrixTable();
    app::LoadWageForms();
    // The third tab is built but not shown.
    PageControl->setTabVisible(PageControl->indexOf(TabSheet3), false);
    app::installEnterMovesFocus(this);
    setFixedSize(790, 580);
}

RaiseManagementDialog::~RaiseManagementDialog()
{
    // The drop-down's model reads the pages: it goes first.
    delete codeModel_;
}

// Builds every widget and layout, connects the signals and installs the leave checks, all before
// anything is loaded.
void RaiseManagementDialog::buildForm()
{
    // Amount and number boxes are the right-aligned RightEdit. Read-only boxes take focus only by
    // click, so keyboard focus passes them by.
    auto edit = [this](const char* name, bool right = true, bool readOnly = false) {
        QLineEdit* e = right ? new RightEdit(this) : new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(name));
        e->setReadOnly(readOnly);
        if (readOnly)
            e->setFocusPolicy(Qt::ClickFocus);
        return e;
    };
    // Editable, so codes can be typed; NoInsert keeps typed text out of the item list.
    auto combo = [this](const char* name) {
        auto* b = new QComboBox(this);
        b->setObjectName(QString::fromUtf8(name));
        b->setEditable(true);
        b->setInsertPolicy(QComboBox::NoInsert);
        return b;
    };
    // Buttons take no keyboard focus and are not auto-default, so Enter in a box does not press
    // them.
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
        return b;
    };

    // Employee and navigation.
    cmbWorkerCode = combo("cmbWorkerCode");
    // The drop-down of every employee: sized once, not measured over the employees, and searched
    // by code only when a code is typed and the box is left.
    workerCodes_ = std::make_unique<data::EmployeePages>(dm_);
    // The drop-down has its own EmployeePages, separate from the filtered list; the destructor
    // deletes this model before that object goes.
    codeModel_ = new app::EmployeeCodeModel(*workerCodes_, this);
    // No completer: a typed code is resolved by CheckCodeCombo when the box is left.
    cmbWorkerCode->setCompleter(nullptr);
    cmbWorkerCode->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbWorkerCode->setMinimumContentsLength(12);
    cmbWorkerCode->setMaxVisibleItems(20);
    // Uniform item sizes spare the view from measuring each employee line.
    if (auto* view = qobject_cast<QListView*>(cmbWorkerCode->view()))
        view->setUniformItemSizes(true);
    cmbWorkerCode->setModel(codeModel_);
    cmbWorkerCode->setMinimumWidth(150);
    txtWorkerCode = edit("txtWorkerCode", false, true);
    txtWorkerName = edit("txtWorkerName", false, true);
    txtCureentNo = edit("txtCureentNo", true, true);
    txtCureentNo->setFixedWidth(60);
    txtWorkerCode->setMinimumWidth(90);
    txtWorkerName->setMinimumWidth(140);
    btnFirst = button("btnFirst", QString());
    btnBack = button("btnBack", QString());
    btnNext = button("btnNext", QString());
    btnLast = button("btnLast", QString());
    app::setNavigationLook(btnFirst, app::Navigate::First);
    app::setNavigationLook(btnBack, app::Navigate::Back);
    app::setNavigationLook(btnNext, app::Navigate::Next);
    app::setNavigationLook(btnLast, app::Navigate::Last);
    // The header row holds code, number, name, position and these four within the fixed width.
    for (QPushButton* b : {btnFirst, btnBack, btnNext, btnLast})
        b->setFixedWidth(36);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("社員コード"), this));
    head->addWidget(cmbWorkerCode);
    head->addWidget(new QLabel(QStringLiteral("社員番号"), this));
    head->addWidget(txtWorkerCode);
    head->addWidget(new QLabel(QStringLiteral("氏　名"), this));
    head->addWidget(txtWorkerName, 1);
    for (QPushButton* b : {btnFirst, btnBack})
        head->addWidget(b);
    head->addWidget(txtCureentNo);
    for (QPushButton* b : {btnNext, btnLast})
        head->addWidget(b);

    // Tab 段階号俸表: evaluation, grade and steps.
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    TabSheet3 = new QWidget;
    PageControl->addTab(TabSheet1, QStringLiteral("段階号俸表"));
    PageControl->addTab(TabSheet2, QStringLiteral("昇給管理"));
    PageControl->addTab(TabSheet3, QStringLiteral("マトリクス"));

    cmbHyouka = combo("cmbHyouka");
    static const char* const hyoukaNames[3] = {"txtHyouka1", "txtHyouka2", "txtHyouka3"};
    for (int i = 0; i < 3; ++i)
        txtHyouka[i] = edit(hyoukaNames[i], false, true);
    cmbSikaku = combo("cmbSikaku");
    txtTairyuu = edit("txtTairyuu", true, true);
    chkUP = new QCheckBox(QStringLiteral("昇格する"), this);
    chkUP->setObjectName(QStringLiteral("chkUP"));
    cmbNewToukyu = combo("cmbNewToukyu");
    txtGouhou = edit("txtGouhou");
    // Step boxes take three digits, within the 0..300 and 0..999 ranges checked later.
    txtGouhou->setMaxLength(3);
    txtUPGousu = edit("txtUPGousu", true, true);
    txtCalcGousu = edit("txtCalcGousu", true, true);
    txtNewGouhou = edit("txtNewGouhou");
    txtNewGouhou->setMaxLength(3);
    auto* g1 = new QGridLayout(TabSheet1);
    int r = 0;
    g1->addWidget(new QLabel(QStringLiteral("総合評価")), r, 0);
    g1->addWidget(cmbHyouka, r++, 1, 1, 2);
    static const char* const ago[3] = {"評価　１年前", "評価　２年前", "評価　３年前"};
    for (int i = 0; i < 3; ++i) {
        g1->addWidget(new QLabel(QString::fromUtf8(ago[i])), r, 0);
        g1->addWidget(txtHyouka[i], r++, 1);
    }
    g1->addWidget(new QLabel(QStringLiteral("資格等級")), r, 0);
    g1->addWidget(cmbSikaku, r, 1, 1, 2);
    g1->addWidget(new QLabel(QStringLiteral("滞留年数")), r, 3);
    g1->addWidget(txtTairyuu, r++, 4);
    g1->addWidget(chkUP, r, 1);
    g1->addWidget(new QLabel(QStringLiteral("Ｎｅｗ等級")), r, 3);
    g1->addWidget(cmbNewToukyu, r++, 4, 1, 2);
    g1->addWidget(new QLabel(QStringLiteral("能力点数")), r, 0);
    g1->addWidget(txtGouhou, r, 1);
    g1->addWidget(new QLabel(QStringLiteral("加算点")), r, 2);
    g1->addWidget(txtUPGousu, r, 3);
    g1->addWidget(new QLabel(QStringLiteral("Calc点数")), r, 4);
    g1->addWidget(txtCalcGousu, r, 5);
    g1->addWidget(new QLabel(QStringLiteral("New点数")), r, 6);
    g1->addWidget(txtNewGouhou, r++, 7);
    g1->setRowStretch(r, 1);

    // Tab 昇給管理: the pay table before, Up, after.
    auto* g2 = new QGridLayout(TabSheet2);
    g2->addWidget(new QLabel(QStringLiteral("昇給前")), 0, 1, Qt::AlignCenter);
    g2->addWidget(new QLabel(QStringLiteral("Up")), 0, 2, Qt::AlignCenter);
    g2->addWidget(new QLabel(QStringLiteral("昇給後")), 0, 3, Qt::AlignCenter);
    static const char* const bk[3] = {"txtBKihon1", "txtBKihon2", "txtBKihon3"};
    static const char* const uk[3] = {"txtUKihon1", "txtUKihon2", "txtUKihon3"};
    static const char* const ak[3] = {"txtAKihon1", "txtAKihon2", "txtAKihon3"};
    static const char* const bt[5] = {"txtBTeate1", "txtBTeate2", "txtBTeate3", "txtBTeate4", "txtBTeate5"};
    static const char* const ut[5] = {"txtUTeate1", "txtUTeate2", "txtUTeate3", "txtUTeate4", "txtUTeate5"};
    static const char* const at[5] = {"txtATeate1", "txtATeate2", "txtATeate3", "txtATeate4", "txtATeate5"};
    r = 1;
    for (int i = 0; i < 3; ++i) {
        // Captions numbered with full-width digits; labKihonTeate is then handed to
        // ShowWageFormLabels in Prepare and in LoadEmployee.
        labKihonTeate[i] = new QLabel(QStringLiteral("基本給%1").arg(QChar(u'１' + i)));
        txtBKihon[i] = edit(bk[i]);
        txtUKihon[i] = edit(uk[i]);
        // The after amounts of base items are computed, so they are read-only; for allowances the
        // Up is computed and the after amount is typed.
        txtAKihon[i] = edit(ak[i], true, true);
        g2->addWidget(labKihonTeate[i], r, 0);
        g2->addWidget(txtBKihon[i], r, 1);
        g2->addWidget(txtUKihon[i], r, 2);
        g2->addWidget(txtAKihon[i], r++, 3);
    }
    txtBKihonSum = edit("txtBKihonSum", true, true);
    txtUKihonSum = edit("txtUKihonSum", true, true);
    txtAKihonSum = edit("txtAKihonSum", true, true);
    g2->addWidget(new QLabel(QStringLiteral("Sum基本給")), r, 0);
    g2->addWidget(txtBKihonSum, r, 1);
    g2->addWidget(txtUKihonSum, r, 2);
    g2->addWidget(txtAKihonSum, r++, 3);
    for (int i = 0; i < 5; ++i) {
        labKihonTeate[3 + i] = new QLabel(QStringLiteral("手当項目名%1").arg(QChar(u'１' + i)));
        txtBTeate[i] = edit(bt[i]);
        txtUTeate[i] = edit(ut[i], true, true);
        txtATeate[i] = edit(at[i]);
        g2->addWidget(labKihonTeate[3 + i], r, 0);
        g2->addWidget(txtBTeate[i], r, 1);
        g2->addWidget(txtUTeate[i], r, 2);
        g2->addWidget(txtATeate[i], r++, 3);
    }
    txtBSumTeate = edit("txtBSumTeate", true, true);
    txtUSumTeate = edit("txtUSumTeate", true, true);
    txtASumTeate = edit("txtASumTeate", true, true);
    g2->addWidget(new QLabel(QStringLiteral("Sum手　当")), r, 0);
    g2->addWidget(txtBSumTeate, r, 1);
    g2->addWidget(txtUSumTeate, r, 2);
    g2->addWidget(txtASumTeate, r++, 3);
    txtBTotal = edit("txtBTotal", true, true);
    txtUTotal = edit("txtUTotal", true, true);
    txtATotal = edit("txtATotal", true, true);
    g2->addWidget(new QLabel(QStringLiteral("Total所定給")), r, 0);
    g2->addWidget(txtBTotal, r, 1);
    g2->addWidget(txtUTotal, r, 2);
    g2->addWidget(txtATotal, r++, 3);
    g2->setRowStretch(r, 1);
    // Editable amount boxes take nine digits plus three more characters, room for the two
    // separators of 999,999,999 and one more.
    for (auto* e : {&txtBKihon, &txtUKihon})
        for (QLineEdit* x : *e)
            x->setMaxLength(kMoneyDigits + 3);
    for (auto* e : {&txtBTeate, &txtATeate})
        for (QLineEdit* x : *e)
            x->setMaxLength(kMoneyDigits + 3);

    // Grade filter and the list.
    auto* filter = new QGroupBox(QStringLiteral("等級"), this);
    // Two columns beside the tabs, so that the tabs keep the width of the window.
    auto* fl = new QGridLayout(filter);
    // Ids are 0 for all grades and 1..9 for one grade, so idClicked passes the filter value
    // straight on.
    auto* group = new QButtonGroup(this);
    optTokyuAll = new QRadioButton(QStringLiteral("全て"), filter);
    optTokyuAll->setObjectName(QStringLiteral("optTokyuAll"));
    optTokyuAll->setChecked(true);
    group->addButton(optTokyuAll, 0);
    fl->addWidget(optTokyuAll, 0, 0, 1, 2);
    for (int i = 0; i < 9; ++i) {
        optTokyu[i] = new QRadioButton(QString::number(i + 1), filter);
        optTokyu[i]->setObjectName(QStringLiteral("optTokyu%1").arg(i + 1));
        group->addButton(optTokyu[i], i + 1);
        // Grades sit in two columns under the all button: grade 1 at row 1 column 0, grade 2 at
        // row 1 column 1, grade 3 at row 2 column 0.
        fl->addWidget(optTokyu[i], 1 + i / 2, i % 2);
    }
    for (QAbstractButton* b : group->buttons())
        b->setFocusPolicy(Qt::ClickFocus);
    connect(group, &QButtonGroup::idClicked, this, &RaiseManagementDialog::gradeFilterClicked);

    model_ = new RaiseListModel(dm_, this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(model_);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(20);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setFocusPolicy(Qt::ClickFocus);
    app::applyRowHighlight(Grid);
    for (int c = 0; c < RaiseListModel::kColumns; ++c)
        Grid->setColumnWidth(c, RaiseListModel::columnWidth(c));
    // Employee numbers run to seven digits: the column is made wide enough for them in this font.
    Grid->setColumnWidth(2, std::max(RaiseListModel::columnWidth(2),
                                     Grid->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12));
    // Clicks on column 0, the list position, do nothing, and neither do lines with no code, number
    // or name.
    connect(Grid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (!index.isValid() || index.column() < 1)
            return;
        const RaiseListRow row = model_->line(index.row());
        if (row.sco == 0 && row.scot.isEmpty() && row.name.isEmpty())
            return;
        // Loads the employee even when the clicked row was already current, so a click shows the
        // stored values again.
        moveToRow(index.row(), true);
        setHighlight(true);
    });

    btnAdd = button("btnAdd", QStringLiteral("登　録"));
    btnCancel = button("btnCancel", QStringLiteral("ｷｬﾝｾﾙ"));
    btnHyogo = button("btnHyogo", QStringLiteral("標　語"));
    btnClose = button("btnClose", QStringLiteral("閉じる"));
    connect(btnAdd, &QPushButton::clicked, this, &RaiseManagementDialog::btnAddClick);
    connect(btnCancel, &QPushButton::clicked, this, &RaiseManagementDialog::btnCancelClick);
    connect(btnHyogo, &QPushButton::clicked, this, &RaiseManagementDialog::btnHyogoClick);
    connect(btnClose, &QPushButton::clicked, this, &RaiseManagementDialog::btnCloseClick);
    connect(btnFirst, &QPushButton::clicked, this, &RaiseManagementDialog::btnFirstClick);
    connect(btnBack, &QPushButton::clicked, this, &RaiseManagementDialog::btnBackClick);
    connect(btnNext, &QPushButton::clicked, this, &RaiseManagementDialog::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &RaiseManagementDialog::btnLastClick);
    connect(chkUP, &QCheckBox::clicked, this, &RaiseManagementDialog::chkUPClick);
    // The focus moves in a queued call, after the tab switch has finished.
    connect(PageControl, &QTabWidget::tabBarClicked, this, [this](int) { QTimer::singleShot(0, this, [this] { focusForTab(); }); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {btnAdd, btnCancel, btnHyogo, btnClose}) {
        b->setMinimumSize(80, 28);
        buttons->addWidget(b);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(PageControl, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(filter);
    side->addStretch(1);
    top->addLayout(side);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addLayout(head);
    outer->addLayout(top, 3);
    outer->addWidget(Grid, 2);
    outer->addLayout(buttons);

    // Fields checked when left, and the changes that count as the user's.
    QList<QWidget*> checked = {cmbWorkerCode, cmbHyouka, cmbSikaku, cmbNewToukyu, txtGouhou, txtNewGouhou};
    for (auto* set : {&txtBKihon, &txtUKihon})
        for (QLineEdit* e : *set)
            checked << e;
    for (auto* set : {&txtBTeate, &txtATeate})
        for (QLineEdit* e : *set)
            checked << e;
    for (QWidget* w : checked)
        w->installEventFilter(this);
    // Only changes made while filling_ is false mark the data changed; the fills by code in this
    // screen set filling_ so they do not count.
    auto changed = [this] {
        if (!filling_)
            dm_.state.DataChanged = 1;
    };
    // Combos report any change of their text, selection included; line edits report only typing,
    // through textEdited, and not setText.
    for (QComboBox* b : {cmbHyouka, cmbSikaku, cmbNewToukyu})
        connect(b, &QComboBox::editTextChanged, this, changed);
    for (QLineEdit* e : {txtGouhou, txtNewGouhou})
        connect(e, &QLineEdit::textEdited, this, changed);
    for (auto* set : {&txtBKihon, &txtUKihon})
        for (QLineEdit* e : *set)
            connect(e, &QLineEdit::textEdited, this, changed);
    for (auto* set : {&txtBTeate, &txtATeate})
        for (QLineEdit* e : *set)
            connect(e, &QLineEdit::textEdited, this, changed);
    connect(chkUP, &QCheckBox::clicked, this, changed);

    // Tab goes through the editable fields in screen order, each before box followed by its Up or
    // after box.
    QWidget* order[] = {cmbWorkerCode, cmbHyouka, cmbSikaku, chkUP, cmbNewToukyu, txtGouhou, txtNewGouhou,
                        txtBKihon[0], txtUKihon[0], txtBKihon[1], txtUKihon[1], txtBKihon[2], txtUKihon[2],
                        txtBTeate[0], txtATeate[0], txtBTeate[1], txtATeate[1], txtBTeate[2], txtATeate[2],
                        txtBTeate[3], txtATeate[3], txtBTeate[4], txtATeate[4]};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void RaiseManagementDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Prepared once: whoever opened the screen may have prepared it already, and showing it again
    // (after it was minimised, say) must not throw away what the user typed.
    if (!prepared_)
        Prepare();
}

// The changed flag lives in the shared state, and navigation and saving here set it back to 0.
bool RaiseManagementDialog::dataChanged() const { return dm_.state.DataChanged != 0; }

// -1 when the grid has no current row.
int RaiseManagementDialog::currentRow() const { return Grid->currentIndex().isValid() ? Grid->currentIndex().row() : -1; }

// Fills the combos, clears the boxes, loads the list and the drop-down, shows the first employee,
// and starts with no changes.
void RaiseManagementDialog::Prepare()
{
    prepared_ = true;
    app::ShowWageFormLabels(0, labKihonTeate);
    // Filling the grade combos would set the changed flag through editTextChanged, so filling_ is
    // set around it.
    filling_ = true;
    app::FillGradeCombo(cmbSikaku);
    app::FillGradeCombo(cmbNewToukyu);
    filling_ = false;
    ClearScreen();
    filling_ = true;
    // The evaluation list of wage table 0, left unselected until an employee with its own table is
    // loaded.
    app::FillEvaluationCombo(cmbHyouka, 0);
    cmbHyouka->setCurrentIndex(-1);
    cmbHyouka->setEditText(QString());
    filling_ = false;
    PageControl->setCurrentWidget(TabSheet1);
    LoadList();
    // Runs after LoadList, so FillWorkerCodes can reuse the list's pages when the filter shows all
    // grades.
    FillWorkerCodes();
    // Loads row 0 or, on an empty list, employee 0, which is not found and so sets EditMode 1.
    moveToRow(0, true);
    setHighlight(true);
    // Clears whatever the loading above marked.
    dm_.state.DataChanged = 0;
}

// Resets every box to blank or 0, unlocks the base items, and forgets the shown employee and its
// wage link, then recalculates the totals to 0.
void RaiseManagementDialog::ClearScreen()
{
    filling_ = true;
    for (int i = 0; i < 3; ++i) {
        // A previous employee's linked item may be read-only and painted, so every item is
        // unlocked here.
        txtBKihon[i]->setReadOnly(false);
        txtUKihon[i]->setReadOnly(false);
        paintWindow(txtBKihon[i]);
        paintWindow(txtUKihon[i]);
        txtBKihon[i]->setText(QStringLiteral("0"));
        txtUKihon[i]->setText(QStringLiteral("0"));
    }
    for (QComboBox* b : {cmbWorkerCode, cmbSikaku, cmbNewToukyu, cmbHyouka}) {
        b->setCurrentIndex(-1);
        b->setEditText(QString());
    }
    txtWorkerCode->clear();
    txtWorkerName->clear();
    for (QLineEdit* e : txtHyouka)
        e->clear();
    for (QLineEdit* e : {txtTairyuu, txtGouhou, txtUPGousu, txtCalcGousu, txtNewGouhou})
        e->setText(QStringLiteral("0"));
    for (int i = 0; i < 5; ++i) {
        txtBTeate[i]->setText(QStringLiteral("0"));
        txtATeate[i]->setText(QStringLiteral("0"));
    }
    // With shownCode_ at 0, btnAddClick refuses to save.
    shownCode_ = 0;
    // With link 0, WageTableStep does nothing until an employee with a link is loaded.
    dm_.state.WageTableLink = 0;
    filling_ = false;
    RecalcTotals();
}

void RaiseManagementDialog::FillWorkerCodes()
{
    filling_ = true;
    // Every employee of the year, whatever the grade filter shows; read as the drop-down shows them.
    codeModel_->beginReload();
    // When the list holds all grades and is not empty, its pages are reused and no second read is
    // made; otherwise all grades (0) are read anew.
    if (model_->pages().grade() == 0 && model_->count() > 0)
        workerCodes_->loadAs(model_->pages());   // the list holds every employee already
    else
        workerCodes_->load(0);
    codeModel_->endReload();
    cmbWorkerCode->setCurrentIndex(-1);
    cmbWorkerCode->setEditText(QString());
    filling_ = false;
}

void RaiseManagementDialog::LoadList()
{
    {
        // The busy cursor ends with the block, before the first and last codes are taken.
        platform::BusyCursor busy;
        model_->load(gradeFilter_);
    }
    const int n = model_->count();
    // firstCode_ and lastCode_ let Back and Next stop at the ends of the list; both are 0 for an
    // empty list.
    firstCode_ = n == 0 ? 0 : model_->code(0);
    lastCode_ = n == 0 ? 0 : model_->code(n - 1);
}

void RaiseManagementDialog::setHighlight(bool on)
{
    // Kept so that moveToRow knows whether the current row stays selected.
    highlight_ = on;
    if (!on)
        Grid->clearSelection();
    else if (Grid->currentIndex().isValid())
        Grid->selectionModel()->select(Grid->currentIndex(),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void RaiseManagementDialog::moveToRow(int row, bool load)
{
    // Out of range does nothing, except that a load on an empty list shows employee 0, which is
    // not found and sets EditMode 1.
    if (row < 0 || row >= model_->rowCount()) {
        if (load && model_->rowCount() == 0)
            LoadEmployee(0);
        return;
    }
    const bool changed = currentRow() != row;
    // Column 1 is made current, since column 0 holds only the position.
    Grid->setCurrentIndex(model_->index(row, 1));
    if (!highlight_)
        Grid->clearSelection();
    Grid->scrollTo(model_->index(row, 1));
    txtCureentNo->setText(QString::number(row + 1));
    // The employee is read when asked for or when the row changed; moving to the current row
    // without load keeps the typed values.
    if (load || changed)
        LoadEmployee(model_->code(row));
}

void RaiseManagementDialog::LoadEmployee(qint64 sco)
{
    platform::BusyCursor busy;
    data::EmployeeRow e;
    data::SelectRow(dm_.yearDb, dm_.yearQuery, false, QStringLiteral("SELECT * FROM VSYAIN"),
                 QStringLiteral(" WHERE NENDO = ") + QString::number(dm_.state.CurrentYear) + QStringLiteral("     AND KCO = ")
                     + QString::number(dm_.state.CurrentCompanyCode) + QStringLiteral("     AND SCO = ") + QString::number(sco),
                 e);
    // Not found: EditMode 1, while shownCode_ and the boxes keep what they held and only the
    // totals are recalculated.
    if (!e.ok) {
        dm_.state.EditMode = 1;
        RecalcTotals();
        return;
    }
    // EditMode 2; filling_ covers every box set below, so loading does not count as a change.
    dm_.state.EditMode = 2;
    filling_ = true;
    shownCode_ = sco;
    // saveRaise later compares against the counter kept here.
    shownCounter_ = e.UPDCNT;
    wageTable_ = e.SKCO;
    bandId_ = e.BANDID;
    roleEvaluation_ = e.YHYOUKA;
    newBandId_ = e.NEWBANDID;
    newRoleEvaluation_ = e.NEWYHYOUKA;
    app::SelectComboCode(cmbWorkerCode, int(sco));
    // Shown as the code and name joined by a colon.
    cmbWorkerCode->setEditText(e.SCO + QStringLiteral(" : ") + e.SNA);
    txtWorkerCode->setText(e.SCOT);
    txtWorkerName->setText(e.SNA);
    // Evaluations are those of the employee's wage table SKCO.
    app::FillEvaluationCombo(cmbHyouka, int(e.SKCO));
    const QString evaluation = app::CodeComboText(cmbHyouka, QString::number(e.HCO), false);
    cmbHyouka->setEditText(evaluation);
    txtHyouka[0]->setText(e.HNA1);
    txtHyouka[1]->setText(e.HNA2);
    txtHyouka[2]->setText(e.HNA3);
    // The grade box shows TCO, the grade that a save writes.
    cmbSikaku->setEditText(app::CodeComboText(cmbSikaku, QString::number(e.TCO), false));
    // Years since THI through AgeFromDate; 0 when THI is 0.
    txtTairyuu->setText(QString::number(e.THI ? app::AgeFromDate(int(e.THI)) : 0));
    // The new grade falls back to the current grade when NTOUKYU is 0.
    cmbNewToukyu->setEditText(app::CodeComboText(cmbNewToukyu, QString::number(e.NTOUKYU ? e.NTOUKYU : e.TCO), false));
    txtGouhou->setText(QString::number(e.GOUHOU));
    // The added steps stored with the raise win over SGOUSU when they are not 0.
    txtUPGousu->setText(QString::number(e.SGOUHOU ? e.SGOUHOU : e.SGOUSU));
    txtNewGouhou->setText(QString::number(e.NGOUHOU));

    // JISEKI names the base item, 1..3, that follows the wage table; WageTableStep reads it from
    // the state.
    const int link = int(e.JISEKI);
    dm_.state.WageTableLink = link;
    const qint64 before[3] = {e.KKYU1, e.KKYU2, e.KKYU3};
    const qint64 after[3] = {e.NKKYU1, e.NKKYU2, e.NKKYU3};
    for (int i = 0; i < 3; ++i) {
        const bool linked = link == i + 1;
        setLinkedStyle(i, linked);
        // The linked item's after amount is NKIN instead of its stored after amount. Up shows
        // after minus before, so NKIN 210000 over 200000 before shows Up 10000.
        const qint64 a = linked ? e.NKIN : after[i];
        setAmount(txtBKihon[i], before[i]);
        setAmount(txtUKihon[i], a - before[i]);
    }
    const qint64 allowance[5] = {e.TEATE1, e.TEATE2, e.TEATE3, e.TEATE4, e.TEATE5};
    const qint64 allowanceAfter[5] = {e.NTEATE1, e.NTEATE2, e.NTEATE3, e.NTEATE4, e.NTEATE5};
    for (int i = 0; i < 5; ++i) {
        setAmount(txtBTeate[i], allowance[i]);
        setAmount(txtATeate[i], allowanceAfter[i]);
    }
    app::ShowWageFormLabels(int(e.SM1), labKihonTeate);
    // Only FSKCHK 1 counts as promoted.
    chkUP->setChecked(e.FSKCHK == 1);
    applyPromotionState(e.FSKCHK == 1);
    filling_ = false;
    RecalcTotals();
}

// The linked item's before and Up boxes are locked and painted, since the wage table sets its Up;
// other items are unlocked and take the default look.
void RaiseManagementDialog::setLinkedStyle(int item, bool linked)
{
    for (QLineEdit* e : {txtBKihon[item], txtUKihon[item]}) {
        e->setReadOnly(linked);
        if (linked)
            paint(e, kSkyBlue);
        else
            paintWindow(e);
    }
}

// A promotion enables the new grade and disables the added and calculated steps; without one, the
// new grade is locked and painted.
void RaiseManagementDialog::applyPromotionState(bool promoted)
{
    cmbNewToukyu->setEnabled(promoted);
    if (promoted)
        paintWindow(cmbNewToukyu);
    else
        paint(cmbNewToukyu, kSkyBlue);
    txtUPGousu->setEnabled(!promoted);
    txtCalcGousu->setEnabled(!promoted);
}

// Commas are stripped first so formatted text parses, so "1,234" gives 1234; anything that does
// not parse counts as 0.
qint64 RaiseManagementDialog::amountOf(const QLineEdit* box) const
{
    QString t = box->text();
    t.remove(QLatin1Char(','));
    return app::parseWholeNumber(t).value_or(0);
}

void RaiseManagementDialog::setAmount(QLineEdit* box, qint64 value) { box->setText(money(value)); }

// Reads every input box, runs raiseTotals and writes the derived boxes.
void RaiseManagementDialog::RecalcTotals()
{
    RaiseInput in;
    in.step = amountOf(txtGouhou);
    in.addedSteps = amountOf(txtUPGousu);
    for (int i = 0; i < 3; ++i) {
        in.baseBefore[size_t(i)] = amountOf(txtBKihon[i]);
        in.baseUp[size_t(i)] = amountOf(txtUKihon[i]);
    }
    for (int i = 0; i < 5; ++i) {
        in.allowanceBefore[size_t(i)] = amountOf(txtBTeate[i]);
        in.allowanceAfter[size_t(i)] = amountOf(txtATeate[i]);
    }
    const RaiseTotals t = raiseTotals(in);
    // filling_ is put back to what it was, so a call made during a fill stays within it.
    const bool wasFilling = filling_;
    filling_ = true;
    txtCalcGousu->setText(QString::number(t.calcSteps));
    for (int i = 0; i < 3; ++i)
        setAmount(txtAKihon[i], t.baseAfter[size_t(i)]);
    for (int i = 0; i < 5; ++i)
        setAmount(txtUTeate[i], t.allowanceUp[size_t(i)]);
    setAmount(txtBKihonSum, t.baseBeforeSum);
    setAmount(txtUKihonSum, t.baseUpSum);
    setAmount(txtAKihonSum, t.baseAfterSum);
    setAmount(txtBSumTeate, t.allowanceBeforeSum);
    setAmount(txtUSumTeate, t.allowanceUpSum);
    setAmount(txtASumTeate, t.allowanceAfterSum);
    setAmount(txtBTotal, t.scheduledBefore);
    setAmount(txtUTotal, t.scheduledUp);
    setAmount(txtATotal, t.scheduledAfter);
    filling_ = wasFilling;
}

// Looks up the new grade at the new step and, with write, sets the linked Up so that before plus
// Up equals the table amount.
WageLookupResult RaiseManagementDialog::WageTableStep(bool write)
{
    const int link = dm_.state.WageTableLink;
    // Gives Skipped with amount 0 and recalculates nothing when chkUP is disabled or no item is
    // linked.
    if (!chkUP->isEnabled() || link < 1 || link > 3)
        return {};
    const WageLookupResult r = lookUpWage(link, int(wageTable_), cmbNewToukyu->currentText(), txtNewGouhou->text());
    // A blank grade or step changes nothing and recalculates nothing.
    if (r.outcome == WageLookup::Skipped)
        return r;
    const int item = link - 1;
    if (write) {
        // The linked item's raise is what takes it from its amount before to the table's amount.
        const bool wasFilling = filling_;
        filling_ = true;
        // A table amount of 215000 over 200000 before writes Up 15000.
        setAmount(txtUKihon[item], r.amount - amountOf(txtBKihon[item]));
        filling_ = wasFilling;
    }
    RecalcTotals();
    return r;
}

void RaiseManagementDialog::chkUPClick()
{
    const bool promoted = chkUP->isChecked();
    applyPromotionState(promoted);
    // Clearing the check copies the current grade back as the new grade before the look-up, so the
    // table amount is that of the current grade.
    if (!promoted) {
        filling_ = true;
        cmbNewToukyu->setEditText(cmbSikaku->currentText());
        filling_ = false;
    }
    // With write, so the linked Up follows the new grade.
    WageTableStep(true);
}

RaiseDecision RaiseManagementDialog::decision() const
{
    // Collects what the boxes hold now, plus the band and role ids and the counter kept from
    // LoadEmployee.
    RaiseDecision d;
    d.grade = comboCode(cmbSikaku);
    d.step = amountOf(txtGouhou);
    d.evaluation = comboCode(cmbHyouka);
    d.newGrade = comboCode(cmbNewToukyu);
    d.addedSteps = amountOf(txtUPGousu);
    d.newStep = amountOf(txtNewGouhou);
    d.promoted = chkUP->isChecked();
    for (int i = 0; i < 3; ++i) {
        d.amounts.baseBefore[size_t(i)] = amountOf(txtBKihon[i]);
        d.amounts.baseUp[size_t(i)] = amountOf(txtUKihon[i]);
    }
    for (int i = 0; i < 5; ++i) {
        d.amounts.allowanceBefore[size_t(i)] = amountOf(txtBTeate[i]);
        d.amounts.allowanceAfter[size_t(i)] = amountOf(txtATeate[i]);
    }
    // The steps are copied into amounts as well, so the totals in applyRaise see the same steps.
    d.amounts.step = d.step;
    d.amounts.addedSteps = d.addedSteps;
    d.bandId = bandId_;
    d.roleEvaluation = roleEvaluation_;
    d.newBandId = newBandId_;
    d.newRoleEvaluation = newRoleEvaluation_;
    // saveRaise returns Conflict when the employee changed after LoadEmployee read this counter.
    d.counter = shownCounter_;
    return d;
}

void RaiseManagementDialog::btnAddClick()
{
    // Saving needs both a typed code and a loaded employee.
    if (cmbWorkerCode->currentText().trimmed().isEmpty() || shownCode_ == 0) {
        inform(QStringLiteral("社員コードが入力されていません。"));
        PageControl->setCurrentWidget(TabSheet2);
        cmbWorkerCode->setFocus();
        return;
    }
    SaveOutcome outcome;
    data::OperationStatus refused;
    {
        platform::BusyCursor busy;
        // The decision is built from the boxes as they stand at this moment.
        outcome = saveRaise(dm_, shownCode_, decision(), &refused);
    }
    if (outcome == SaveOutcome::Missing)
        inform(QStringLiteral("社員マスターにこの社員のデータが存在しません。"));
    // Changed by another user or window since it was shown: on はい shown again as stored now.
    if (outcome == SaveOutcome::Conflict && data::askReload(refused)) {
        setHighlight(false);
        const int row = currentRow();
        LoadEmployee(shownCode_);
        // The row is taken before LoadEmployee; refreshRow ignores -1.
        model_->refreshRow(row);
        dm_.state.DataChanged = 0;
    }
    // Missing, Failed and every Conflict end here, whether or not the employee was shown again.
    if (outcome != SaveOutcome::Saved)
        return;
    setHighlight(false);
    const int row = currentRow();
    // Reloading shows the values as stored, with the counter they now carry.
    LoadEmployee(shownCode_);
    // The list shows the saved grades and steps.
    model_->refreshRow(row);
    dm_.state.DataChanged = 0;
}

// Throws away what was typed and goes to the first row. moveToRow without load reads only when the
// row changes, so with row 0 already current the screen stays clear.
void RaiseManagementDialog::btnCancelClick()
{
    ClearScreen();
    PageControl->setCurrentWidget(TabSheet1);
    cmbWorkerCode->setFocus();
    setHighlight(false);
    moveToRow(0, false);
    dm_.state.DataChanged = 0;
}

void RaiseManagementDialog::btnHyogoClick()
{
    // openEvaluations_ may be unset; either way the evaluation list is then refilled from wage
    // table 0, not the employee's table.
    if (openEvaluations_)
        openEvaluations_();
    filling_ = true;
    app::FillEvaluationCombo(cmbHyouka, 0);
    filling_ = false;
    focusForTab();
}

void RaiseManagementDialog::focusForTab()
{
    if (PageControl->currentWidget() == TabSheet2)
        txtUKihon[0]->setFocus();
    else
        txtGouhou->setFocus();
}

// True when the user chooses to stay, with the first tab shown and the step box focused; false
// when nothing changed or the user goes on to destination.
bool RaiseManagementDialog::stayForChanges(const QString& destination)
{
    if (!dataChanged())
        return false;
    if (!platform::dialogs().question(QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r【いいえ】:") + destination,
                                      QStringLiteral("確認")))
        return false;
    PageControl->setCurrentWidget(TabSheet1);
    txtGouhou->setFocus();
    return true;
}

void RaiseManagementDialog::navigate(int target, bool focusAfter)
{
    // The flag is cleared first, since the user chose to leave, and the target row is loaded even
    // when it is current.
    dm_.state.DataChanged = 0;
    moveToRow(target, true);
    if (focusAfter)
        focusForTab();
}

void RaiseManagementDialog::btnFirstClick()
{
    if (stayForChanges(QStringLiteral("最初のデータ　へ。")))
        return;
    navigate(0, true);
}

void RaiseManagementDialog::btnLastClick()
{
    if (stayForChanges(QStringLiteral("最後のデータ　へ。")))
        return;
    // On an empty list the target is -1, which moveToRow turns into loading employee 0.
    navigate(model_->rowCount() - 1, false);
}

void RaiseManagementDialog::btnBackClick()
{
    if (stayForChanges(QStringLiteral("前のデータ　へ。")))
        return;
    // With a blank code box, Back goes to the first row and Next goes to the last.
    if (cmbWorkerCode->currentText().trimmed().isEmpty()) {
        navigate(0, true);
        return;
    }
    // Back stops at the list's first code, which LoadList keeps.
    if (shownCode_ == firstCode_)
        return;
    // max turns a current row of -1 into row 0 instead of -2.
    navigate(std::max(0, currentRow() - 1), true);
}

void RaiseManagementDialog::btnNextClick()
{
    if (stayForChanges(QStringLiteral("次のデータ　へ。")))
        return;
    if (cmbWorkerCode->currentText().trimmed().isEmpty()) {
        navigate(model_->rowCount() - 1, true);
        return;
    }
    if (shownCode_ == lastCode_)
        return;
    // min keeps the target within the list.
    navigate(std::min(model_->rowCount() - 1, currentRow() + 1), true);
}

void RaiseManagementDialog::gradeFilterClicked(int grade)
{
    if (stayForChanges(QStringLiteral("元のデータ　へ。"))) {
        // The filter stays what it was.
        (gradeFilter_ == 0 ? optTokyuAll : optTokyu[size_t(gradeFilter_ - 1)])->setChecked(true);
        return;
    }
    ClearScreen();
    txtCureentNo->clear();
    cmbWorkerCode->setFocus();
    dm_.state.DataChanged = 0;
    // grade is the button id: 0 for all, 1..9 for one grade.
    gradeFilter_ = grade;
    LoadList();
    // The drop-down is not refilled, since it lists every employee whatever the filter.
    moveToRow(0, true);
}

void RaiseManagementDialog::btnCloseClick()
{
    if (stayForChanges(QStringLiteral("画面を閉じます。")))
        return;
    dm_.state.DataChanged = 0;
    reject();
}

bool RaiseManagementDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && isVisible()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box or an open drop-down list taking the focus for a moment is no leaving.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            auto* field = static_cast<QWidget*>(watched);
            // A refused field gets its focus back in a queued call, after the focus change has
            // finished.
            if (!checkLeaving(field))
                QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
        }
    }
    // Answers with the base filter's result, so the focus event still reaches the field.
    return QDialog::eventFilter(watched, event);
}

// Returns false to keep the focus in the field.
bool RaiseManagementDialog::checkLeaving(QWidget* field)
{
    // Brings the first tab forward and refuses; the employee code checks use it.
    auto refuseOnFirstTab = [this] {
        PageControl->setCurrentWidget(TabSheet1);
        return false;
    };
    if (field == cmbWorkerCode) {
        // A blank code box may be left.
        if (cmbWorkerCode->currentText().trimmed().isEmpty())
            return true;
        if (cmbWorkerCode->count() == 0) {
            inform(QStringLiteral("社員マスターにデータが存在しません。"));
            return refuseOnFirstTab();
        }
        int code = 0;
        if (!app::CheckCodeCombo(cmbWorkerCode, true, code, true, true))
            return refuseOnFirstTab();
        // The employee already shown is not read again, so the typed values stay.
        if (code == shownCode_)
            return true;
        setHighlight(true);
        // An employee in the list is moved to; one outside the grade filter is loaded without
        // moving the list.
        const int row = model_->rowOf(code);
        if (row >= 0)
            moveToRow(row, row != currentRow() || shownCode_ != code);
        else
            LoadEmployee(code);
        // LoadEmployee sets EditMode 1 when the code is not in the year.
        if (dm_.state.EditMode == 1) {
            inform(QStringLiteral("社員マスターにデータが存在しません。"));
            return refuseOnFirstTab();
        }
        return true;
    }
    if (field == cmbHyouka) {
        if (cmbHyouka->currentText().trimmed().isEmpty())
            return true;
        int code = 0;
        if (!app::CheckCodeCombo(cmbHyouka, true, code, true, false))
            return false;
        filling_ = true;
        // The added steps come from the chosen evaluation within the employee's wage table.
        txtUPGousu->setText(QString::number(app::EvaluationStepCount(int(wageTable_), code)));
        filling_ = false;
        RecalcTotals();
        return true;
    }
    if (field == cmbSikaku || field == cmbNewToukyu) {
        auto* box = static_cast<QComboBox*>(field);
        if (box->currentText().trimmed().isEmpty())
            return true;
        int code = 0;
        if (!app::CheckCodeCombo(box, true, code, true, true))
            return false;
        // Only a change of the new grade writes the linked Up; a change of the current grade just
        // runs the look-up and recalculates.
        WageTableStep(field == cmbNewToukyu);
        return true;
    }
    if (field == txtGouhou) {
        // The current step must be 0..300.
        if (!app::CheckIntEdit(txtGouhou, 3, QString(), 0, 300))
            return false;
        WageTableStep(false);
        return true;
    }
    if (field == txtNewGouhou) {
        if (!app::CheckIntEdit(txtNewGouhou, 3, QString(), 0, 0))
            return false;
        const WageLookupResult r = WageTableStep(true);
        // Warns only when an item is linked and the key gave no amount; a Skipped look-up stays
        // silent.
        if (dm_.state.WageTableLink != 0 && r.outcome == WageLookup::NotFound)
            inform(QStringLiteral("新基本給を決定出来ません。New等級,New号俸を確認して下さい。"));
        return true;
    }
    // Money boxes.
    auto* box = static_cast<QLineEdit*>(field);
    // Read-only amount boxes, a linked item's among them, pass without checks.
    if (box->isReadOnly())
        return true;
    // Nine digits in the amount pattern; a box that passes updates all the totals.
    if (!app::CheckIntEdit(box, kMoneyDigits, kMoney, 0, 0))
        return false;
    RecalcTotals();
    return true;
}

} // namespace salary
