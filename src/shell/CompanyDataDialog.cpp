/*
 * Provides the company data screen, a modeless dialog that stays on top, for registering, changing
 * or deleting one company of the current year: its name, grade names, model and living-cost codes,
 * and hour and wage figures. EditMode of the shared state (1 register, 2 change, 3 delete) decides
 * which button acts and whether a stored company is loaded; chosenCode names that company.
 * ClearAndFill resets the fields, refills both code lists and reads the MKIGYOU1 row, and
 * LoadCompany then shows the stored values. Code and number fields are checked when they are left,
 * and done updates the main window's menus.
 */
#include "shell/CompanyDataDialog.h"

#include "common/CenterEdit.h"
#include "common/ComboHelpers.h"
#include "common/EnterFocus.h"
#include "common/RightEdit.h"
#include "common/SharedRoutines.h"
#include "data/Common.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "platform/Dialogs.h"
#include "shell/CompanyStore.h"
#include "shell/MainWindow.h"
#include "shell/CompanyDialog.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

namespace app {

namespace {

// Shows text in an information box titled with the application title.
void inform(const QString& text) { platform::dialogs().information(text, platform::appTitle()); }

const QString& numberMessage()
{
    static const QString t = QStringLiteral("数値を入力して下さい。");
    return t;
}

// Limits what the user types into a code box without cutting an item longer than the limit that the
// program puts there.
class TypedLengthValidator : public QValidator {
public:
    TypedLengthValidator(int max, QObject* parent) : QValidator(parent), max_(max) {}
    // There is no Intermediate state. With max 6, "123456" is Acceptable and "1234567" Invalid, so
    // the keystroke that would make a seventh character is refused.
    State validate(QString& input, int&) const override { return input.size() <= max_ ? Acceptable : Invalid; }

private:
    int max_;
};

// An editable code box: typed text is never added as an item, typing is held to six characters,
// and the box is at least 260 pixels wide. The validator belongs to the box.
QComboBox* codeBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setValidator(new TypedLengthValidator(6, box));
    box->setMinimumWidth(260);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

} // namespace

// Builds a head, three group boxes and a button row. The parent is the company dialog;
// companyDialog and mainWindow may be null, and the handlers check both before use.
CompanyDataDialog::CompanyDataDialog(data::DataModule& dm, CompanyDialog* companyDialog, MainWindow* mainWindow)
    : QDialog(companyDialog), dm_(dm), dialog_(companyDialog), main_(mainWindow)
{
    setObjectName(QStringLiteral("TQK0020"));
    setWindowTitle(QStringLiteral("企業データ"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    auto label = [this](const QString& text) { return new QLabel(text, this); };
    // Reparents the edit to the dialog, names it and limits its length. It returns the same
    // pointer, so each field is made in one line.
    auto edit = [this](QLineEdit* e, const char* name, int maxLength) {
        e->setParent(this);
        e->setObjectName(QString::fromUtf8(name));
        e->setMaxLength(maxLength);
        return e;
    };

    // Year and company ID are shown but not typed; registering and changing read them back with
    // toInt.
    txtNendo = edit(new CenterEdit, "txtNendo", 4);
    txtNendo->setReadOnly(true);
    txtNendo->setFixedWidth(60);
    txtCorpID = edit(new RightEdit, "txtCorpID", 6);
    txtCorpID->setReadOnly(true);
    txtCorpID->setFixedWidth(80);
    txtCorpName = edit(new QLineEdit, "txtCorpName", 60);

    auto* head = new QGridLayout;
    head->addWidget(label(QStringLiteral("年　度")), 0, 0);
    auto* ids = new QHBoxLayout;
    ids->addWidget(txtNendo);
    ids->addSpacing(24);
    ids->addWidget(label(QStringLiteral("企業ID")));
    ids->addWidget(txtCorpID);
    ids->addStretch(1);
    head->addLayout(ids, 0, 1);
    head->addWidget(label(QStringLiteral("企業名称")), 1, 0);
    head->addWidget(txtCorpName, 1, 1);

    auto* grades = new QGroupBox(QStringLiteral("等級名称の登録"), this);
    auto* gradeGrid = new QGridLayout(grades);
    static const char* const gradeNames[9] = {"txtTokyu1", "txtTokyu2", "txtTokyu3", "txtTokyu4", "txtTokyu5",
                                              "txtTokyu6", "txtTokyu7", "txtTokyu8", "txtTokyu9"};
    // Full-width digits for the labels 等級１ to 等級９.
    static const QString digits = QStringLiteral("１２３４５６７８９");
    for (int i = 0; i < 9; ++i) {
        txtTokyu[i] = edit(new QLineEdit, gradeNames[i], 30);
        // Grades 1 to 5 fill rows 0 to 4 of columns 0 and 1, and grades 6 to 9 fill rows 0 to 3 of
        // columns 2 and 3. For example, i = 7 (grade 8) gives row 2, column 2.
        const int row = i % 5, col = (i / 5) * 2;
        gradeGrid->addWidget(new QLabel(QStringLiteral("等級") + digits.at(i), grades), row, col);
        gradeGrid->addWidget(txtTokyu[i], row, col + 1);
    }
    // Only the two edit columns take extra width.
    gradeGrid->setColumnStretch(1, 1);
    gradeGrid->setColumnStretch(3, 1);
    gradeGrid->setHorizontalSpacing(8);

    auto* codes = new QGroupBox(QStringLiteral("モデル賃金／生計費"), this);
    auto* codeGrid = new QGridLayout(codes);
    cmbModelCode = codeBox(this, "cmbModelCode");
    cmbLivingCode = codeBox(this, "cmbLivingCode");
    codeGrid->addWidget(new QLabel(QStringLiteral("モデルコード"), codes), 0, 0);
    codeGrid->addWidget(cmbModelCode, 0, 1);
    codeGrid->addWidget(new QLabel(QStringLiteral("生計費コード"), codes), 1, 0);
    codeGrid->addWidget(cmbLivingCode, 1, 1);
    codeGrid->setColumnStretch(2, 1);

    auto* hours = new QGroupBox(QStringLiteral("時間給計算用"), this);
    auto* hourGrid = new QGridLayout(hours);
    txtSyoteiHH = edit(new RightEdit, "txtSyoteiHH", 7);
    txtSyoteiDD = edit(new QLineEdit, "txtSyoteiDD", 5);
    txtSyoteiMM = edit(new QLineEdit, "txtSyoteiMM", 7);
    txtSaichin = edit(new QLineEdit, "txtSaichin", 6);
    for (QLineEdit* e : {txtSyoteiHH, txtSyoteiDD, txtSyoteiMM, txtSaichin})
        e->setFixedWidth(90);
    hourGrid->addWidget(new QLabel(QStringLiteral("所定労働時間"), hours), 0, 0);
    hourGrid->addWidget(txtSyoteiHH, 0, 1);
    hourGrid->addWidget(new QLabel(QStringLiteral("毎月労働日数"), hours), 0, 3);
    hourGrid->addWidget(txtSyoteiDD, 0, 4);
    hourGrid->addWidget(new QLabel(QStringLiteral("毎月労働時間"), hours), 1, 0);
    hourGrid->addWidget(txtSyoteiMM, 1, 1);
    hourGrid->addWidget(new QLabel(QStringLiteral("地域最低賃金"), hours), 1, 3);
    hourGrid->addWidget(txtSaichin, 1, 4);
    hourGrid->setColumnMinimumWidth(2, 30);
    hourGrid->setColumnStretch(5, 1);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromUtf8(name));
        // No button is auto default, so Enter in a field does not press one.
        b->setAutoDefault(false);
        b->setMinimumSize(88, 30);
        // Buttons are reached by mouse; Tab and Enter walk only the entry fields.
        b->setFocusPolicy(Qt::ClickFocus);
        return b;
    };
    btnAdd = button("btnAdd", QStringLiteral("登　録"));
    btnMnt = button("btnMnt", QStringLiteral("修　正"));
    btnDlt = button("btnDlt", QStringLiteral("削　除"));
    btnCansel = button("btnCansel", QStringLiteral("ｷｬﾝｾﾙ"));
    btnClose = button("btnClose", QStringLiteral("閉じる"));
    connect(btnAdd, &QPushButton::clicked, this, &CompanyDataDialog::btnAddClick);
    connect(btnMnt, &QPushButton::clicked, this, &CompanyDataDialog::btnMntClick);
    connect(btnDlt, &QPushButton::clicked, this, &CompanyDataDialog::btnDltClick);
    connect(btnCansel, &QPushButton::clicked, this, &CompanyDataDialog::btnCanselClick);
    connect(btnClose, &QPushButton::clicked, this, &CompanyDataDialog::btnCloseClick);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnAdd, btnMnt, btnDlt, btnCansel, btnClose})
        buttons->addWidget(b);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 14, 16, 14);
    outer->setSpacing(10);
    outer->addLayout(head);
    outer->addWidget(grades);
    outer->addWidget(codes);
    outer->addWidget(hours);
    outer->addStretch(1);
    outer->addLayout(buttons);

    // The read-only fields are not stops of the tab order.
    txtNendo->setFocusPolicy(Qt::ClickFocus);
    txtCorpID->setFocusPolicy(Qt::ClickFocus);
    // The tab order runs through these sixteen widgets in this order, chained by fifteen
    // setTabOrder calls, one per neighbouring pair.
    QWidget* order[] = {txtCorpName, txtTokyu[0], txtTokyu[1], txtTokyu[2], txtTokyu[3], txtTokyu[4],
                        txtTokyu[5], txtTokyu[6], txtTokyu[7], txtTokyu[8], cmbModelCode, cmbLivingCode,
                        txtSyoteiHH, txtSyoteiDD, txtSyoteiMM, txtSaichin};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Typing in the name, a grade name or a code text marks the screen as changed. Filling these
    // fields from code does so too, which is why each refill clears dirty_ afterwards. The number
    // fields count as changed only when left (checkLeaving).
    auto markDirty = [this] { dirty_ = true; };
    connect(txtCorpName, &QLineEdit::textChanged, this, markDirty);
    for (QLineEdit* e : txtTokyu)
        connect(e, &QLineEdit::textChanged, this, markDirty);
    connect(cmbModelCode, &QComboBox::editTextChanged, this, markDirty);
    connect(cmbLivingCode, &QComboBox::editTextChanged, this, markDirty);
    // These six fields are checked when the focus leaves them (eventFilter).
    for (QWidget* w : std::initializer_list<QWidget*>{txtSyoteiHH, txtSyoteiDD, txtSyoteiMM, txtSaichin, cmbModelCode,
                                                      cmbLivingCode})
        w->installEventFilter(this);

    installEnterMovesFocus(this);
    setFixedSize(563, 566);
}

// Only the button of the given mode keeps a caption and stays enabled; the other two are blank and
// disabled. Mode 2 leaves 修正 on btnMnt alone, and a mode outside 1 to 3 blanks all three.
void CompanyDataDialog::setAction(int mode)
{
    struct Caption {
        QPushButton* button;
        int mode;
        QString text;
    };
    for (const Caption& c : {Caption{btnAdd, 1, QStringLiteral("登録")}, Caption{btnMnt, 2, QStringLiteral("修正")},
                             Caption{btnDlt, 3, QStringLiteral("削除")}}) {
        c.button->setText(c.mode == mode ? c.text : QString());
        c.button->setEnabled(c.mode == mode);
    }
}

// When registering, or without a company dialog, this is the current company of the shared state;
// otherwise it is the code selected in the company dialog's grid.
int CompanyDataDialog::chosenCode() const
{
    if (dm_.state.EditMode == 1 || !dialog_)
        return dm_.state.CurrentCompanyCode;
    return dialog_->CompanyGridCode;
}

void CompanyDataDialog::Prepare()
{
    // Outside register mode the stored company is shown over the defaults.
    ClearAndFill();
    if (dm_.state.EditMode != 1)
        LoadCompany();
    txtCorpName->setFocus();
    // Cleared last, because filling the fields fired textChanged.
    dirty_ = false;
}

void CompanyDataDialog::ClearAndFill()
{
    data::AppState& st = dm_.state;
    txtCorpName->clear();
    const auto defaults = defaultGradeNames();
    // Grade names start from the defaults, so a new company gets them unless they are typed over.
    for (int i = 0; i < 9; ++i)
        txtTokyu[i]->setText(defaults[i]);
    for (QLineEdit* e : {txtSyoteiHH, txtSyoteiDD, txtSyoteiMM, txtSaichin})
        e->setText(QStringLiteral("0"));

    cmbModelCode->clear();
    data::RowSet<data::ModelDataRow> models;
    // Each model row becomes an item "code : name", in code order; input() passes the chosen text
    // through leadingCode.
    data::SelectRows(dm_.controlDb, dm_.controlQuery, false, QStringLiteral("select * from MDEL ORDER BY MDCO"), QStringLiteral(" "),
                  models);
    for (const data::ModelDataRow& m : models.items)
        cmbModelCode->addItem(m.MDCO + QStringLiteral(" : ") + m.MDNA);

    cmbLivingCode->clear();
    data::RowSet<data::CostOfLivingRow> living;
    data::SelectRows(dm_.yearDb, dm_.yearQuery, false, QStringLiteral("select * from MSEIKEI ORDER BY SKCO,SNIN,SNENREI"),
                  QStringLiteral(" "), living);
    // MSEIKEI has several rows per SKCO, ordered so that rows of one code are adjacent. Only the
    // first row of each code makes an item, so each code appears once, with that row's DEDOKORO.
    QString lastCode;
    for (const data::CostOfLivingRow& s : living.items) {
        if (s.SKCO == lastCode)
            continue;
        lastCode = s.SKCO;
        cmbLivingCode->addItem(s.SKCO + QStringLiteral(" : ") + s.DEDOKORO);
    }
    // No item is selected; the edit text shows noneItem() until LoadCompany puts a stored code
    // there.
    for (QComboBox* box : {cmbModelCode, cmbLivingCode}) {
        box->setCurrentIndex(-1);
        box->setEditText(noneItem());
    }

    // In delete mode too the hour and wage fields are those of the company chosen in the dialog.
    kigyo1_ = data::CompanyRow();
    // kigyo1_ is reset before the read. Its UPDCNT becomes counter1 of input(), and LoadCompany
    // shows its hour and wage fields.
    data::SelectRow(dm_.controlDb, dm_.controlQuery, false, QStringLiteral("SELECT * FROM MKIGYOU1 "),
                 QStringLiteral(" WHERE NENDO = ") + QString::number(st.CurrentYear) + QStringLiteral(" AND   KCO   = ")
                     + QString::number(chosenCode()),
                 kigyo1_);
    // The era display of the shared state follows REKI of that row.
    st.EraDisplay = int(VarToIntSafe(kigyo1_.REKI));
}

// Reads the MKIGYOU2 row of the current year and chosen company; its UPDCNT is kept as counter2.
// The hour and wage fields come from kigyo1_, so ClearAndFill must run first.
void CompanyDataDialog::LoadCompany()
{
    data::CompanySettingsRow k2;
    data::SelectRow(dm_.yearDb, dm_.yearQuery, false, QStringLiteral("SELECT * FROM MKIGYOU2"),
                 QStringLiteral(" WHERE NENDO = ") + QString::number(dm_.state.CurrentYear)
                     + QStringLiteral(" AND   KCO   = ") + QString::number(chosenCode()) + QStringLiteral(" ORDER BY KCO"),
                 k2);
    kigyo2Counter_ = k2.UPDCNT;
    txtCorpName->setText(k2.KNA);
    // A code that CodeComboText turns into empty text shows as noneItem().
    auto showCode = [](QComboBox* box, const QString& code) {
        const QString text = CodeComboText(box, code, true);
        box->setEditText(text.isEmpty() ? noneItem() : text);
    };
    showCode(cmbModelCode, k2.MDCO);
    const QString* grades[9] = {&k2.TK01, &k2.TK02, &k2.TK03, &k2.TK04, &k2.TK05, &k2.TK06, &k2.TK07, &k2.TK08, &k2.TK09};
    for (int i = 0; i < 9; ++i)
        txtTokyu[i]->setText(*grades[i]);
    showCode(cmbLivingCode, k2.SKCO);
    txtSyoteiHH->setText(kigyo1_.SYOTEIHH);
    txtSyoteiDD->setText(kigyo1_.SYOTEIDD);
    txtSyoteiMM->setText(kigyo1_.SYOTEIMM);
    txtSaichin->setText(kigyo1_.SAITEI);
}

// Gathers the screen into a CompanyInput, together with both update counters as they were when the
// company was shown.
CompanyInput CompanyDataDialog::input() const
{
    CompanyInput in;
    in.name = txtCorpName->text();
    for (int i = 0; i < 9; ++i)
        in.gradeNames[i] = txtTokyu[i]->text();
    in.modelCode = leadingCode(cmbModelCode->currentText());
    in.livingCode = leadingCode(cmbLivingCode->currentText());
    in.syoteiHH = txtSyoteiHH->text();
    in.syoteiDD = txtSyoteiDD->text();
    in.syoteiMM = txtSyoteiMM->text();
    in.saitei = txtSaichin->text();
    in.counter1 = kigyo1_.UPDCNT;
    in.counter2 = kigyo2Counter_;
    return in;
}

// Acts only in register mode, and the company name must not be empty. On success the screen closes
// and the company dialog is prepared again.
void CompanyDataDialog::btnAddClick()
{
    if (dm_.state.EditMode != 1)
        return;
    if (txtCorpName->text().isEmpty()) {
        inform(QStringLiteral("企業名称は必ず入力してください。"));
        return;
    }
    // All or nothing: after a failure (already shown) nothing is registered and the screen stays
    // open with what was typed.
    if (!registerCompany(dm_, txtNendo->text().toInt(), txtCorpID->text().toInt(), input()))
        return;
    dirty_ = false;
    accept();
    if (dialog_)
        dialog_->Prepare();
}

// Acts only in change mode. Both codes must have text that trimBlanks does not leave empty, and
// the screen stays open whatever follows.
void CompanyDataDialog::btnMntClick()
{
    if (dm_.state.EditMode != 2)
        return;
    if (trimBlanks(cmbModelCode->currentText()).isEmpty()) {
        inform(QStringLiteral("モデルコードを入力して下さい。"));
        return;
    }
    if (trimBlanks(cmbLivingCode->currentText()).isEmpty()) {
        inform(QStringLiteral("生計費コードを入力して下さい。"));
        return;
    }
    // All or nothing: after a failure (already shown) the company is as it was and what was typed
    // stays on the screen.
    data::OperationStatus refused;
    if (!changeCompany(dm_, txtNendo->text().toInt(), txtCorpID->text().toInt(), input(), &refused)) {
        // Changed by another user or window since it was shown: on はい shown as stored now.
        if (data::askReload(refused)) {
            ClearAndFill();
            LoadCompany();
            txtCorpName->setFocus();
            dirty_ = false;
        }
        return;
    }
    // The screen stays open on the stored values.
    ClearAndFill();
    LoadCompany();
    txtCorpName->setFocus();
    dirty_ = false;
}

// Acts only in delete mode and only after the user confirms.
void CompanyDataDialog::btnDltClick()
{
    data::AppState& st = dm_.state;
    if (st.EditMode != 3)
        return;
    if (!platform::askDeleteData(QStringLiteral("削除")))
        return;
    // Year and code are taken before deleting, and the name is still on the screen, so the message
    // names the removed company.
    const int year = st.CurrentYear;
    const int code = chosenCode();
    // All or nothing: after a failure (already shown) the company is still complete and the screen
    // stays open on it.
    if (!deleteCompany(dm_, year, code))
        return;
    inform(QStringLiteral("企業マスター 【　") + QString::number(year) + QStringLiteral("　年度　") + QString::number(code)
           + QStringLiteral("　:　") + txtCorpName->text() + QStringLiteral("　】 を削除しました。"));
    dirty_ = false;
    accept();
    if (dialog_)
        dialog_->Prepare();
}

// Drops what was typed in the same way Prepare fills the screen: defaults in register mode,
// otherwise the stored company.
void CompanyDataDialog::btnCanselClick()
{
    ClearAndFill();
    if (dm_.state.EditMode != 1)
        LoadCompany();
    txtCorpName->setFocus();
    dirty_ = false;
}

void CompanyDataDialog::btnCloseClick()
{
    // With unsaved changes, はい keeps the screen open. いいえ, or no changes at all, refreshes the
    // company dialog's grid and closes the screen.
    if (dirty_
        && platform::dialogs().question(
            QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r【いいえ】:画面を閉じます。"),
            QStringLiteral("確認"))) {
        txtCorpName->setFocus();
        return;
    }
    if (dialog_)
        dialog_->FillGrid();
    dirty_ = false;
    reject();
}

// Accept and reject both end here, so the menus are updated after every close. The argument is
// true while no company is open (CompanyOpen 0).
void CompanyDataDialog::done(int result)
{
    QDialog::done(result);
    if (main_)
        main_->UpdateMenuState(dm_.state.CompanyOpen == 0);
}

bool CompanyDataDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Focus lost while the screen is hidden, as when it closes, is not checked. The event is
    // always passed on.
    if (event->type() == QEvent::FocusOut && isVisible()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only a move to another control of this screen counts as leaving the field; a message box or
        // an open drop-down list taking the focus for a moment does not.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            auto* field = static_cast<QWidget*>(watched);
            // A refused value sends the focus back to the field.
            if (!checkLeaving(field))
                returnFocus(field);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// True when the field may be left.
bool CompanyDataDialog::checkLeaving(QWidget* field)
{
    if (field == cmbModelCode || field == cmbLivingCode) {
        auto* box = static_cast<QComboBox*>(field);
        // An empty model code is refused, any other is taken as it is; an empty living code is left
        // alone, any other is checked against the list (an unknown code shows as "未登録").
        const bool check = field == cmbModelCode ? box->currentText().isEmpty() : !box->currentText().isEmpty();
        int code = 0;
        return !check || CheckCodeCombo(box, true, code, false, false);
    }
    // Leaving any number field counts as a change, even with the same text.
    dirty_ = true;
    // Only line edits reach this cast, because the two combo boxes return above. Text that
    // parseRealText cannot read is refused, and so is a value of -1.
    const auto value = data::parseRealText(static_cast<QLineEdit*>(field)->text());
    if (!value || *value == -1) {
        inform(numberMessage());
        return false;
    }
    return true;
}

void CompanyDataDialog::returnFocus(QWidget* field)
{
    // The focus is still moving when the field hears of it; it is taken back once that is over.
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
}

} // namespace app
