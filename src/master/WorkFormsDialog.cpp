/*
 * Builds the work form dialog and drives it. The ID box lists the stored forms, leaving the box
 * with a valid ID loads that form into the ten text boxes, and the buttons save, delete, clear or
 * close. FieldExit reports leaving a watched field through checkLeaving. Three flags share the
 * state: filling_ marks updates made by code so that textChanged does not set changed_, changed_
 * triggers the close confirmation, and closing_ lets reject pass through once btnCloseClick has
 * decided. Prepare fills the list and clears the boxes for a fresh start.
 */
#include "master/WorkFormsDialog.h"

#include "common/ComboHelpers.h"
#include "common/EnterFocus.h"
#include "common/FieldExit.h"
#include "common/TextRules.h"
#include "data/DataModule.h"
#include "master/WorkForms.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace master {

namespace {

void warn(const QString& text) { platform::dialogs().warning(text, platform::appTitle()); }

// The text is built once and shared by every ID warning on this screen.
const QString& idMessage()
{
    static const QString t = QStringLiteral("IDは1～4で入力して下さい。");
    return t;
}

} // namespace

WorkFormsDialog::WorkFormsDialog(data::DataModule& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("TfrmSalaryName"));
    setWindowTitle(QStringLiteral("就労形態＆賃金形態の登録"));
    // For each watched field, FieldExit receives checkLeaving's answer about whether that field
    // may be left.
    exits_ = new FieldExit(this, [this](QWidget* field) { return checkLeaving(field); });

    cmbSalaryID = new QComboBox(this);
    cmbSalaryID->setObjectName(QStringLiteral("cmbSalaryID"));
    // The box is editable so an ID can be typed. NoInsert keeps typed text from ever becoming a
    // list entry.
    cmbSalaryID->setEditable(true);
    cmbSalaryID->setInsertPolicy(QComboBox::NoInsert);
    // An ID is typed as a number; completing "2" to an entry would change what was typed.
    cmbSalaryID->setCompleter(nullptr);
    cmbSalaryID->setFixedWidth(220);
    auto edit = [this](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        // The box stops typing at 20 characters. checkWorkForm still checks length and characters
        // before a save.
        e->setMaxLength(kWorkFormTextLength);
        e->setFixedWidth(220);
        return e;
    };
    txtName = edit(QStringLiteral("txtName"));
    txtTeigi = edit(QStringLiteral("txtTeigi"));
    // These are the numeral suffixes for the item captions, five entries so both loops can use
    // them.
    const QString roman[5] = {QStringLiteral("Ⅰ"), QStringLiteral("Ⅱ"), QStringLiteral("Ⅲ"), QStringLiteral("Ⅳ"),
                              QStringLiteral("Ⅴ")};
    for (int i = 0; i < 3; ++i)
        txtKihon[i] = edit(QStringLiteral("txtKihon") + QString::number(i + 1));
    for (int i = 0; i < 5; ++i)
        txtTeate[i] = edit(QStringLiteral("txtTeate") + QString::number(i + 1));

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(14);
    form->setVerticalSpacing(7);
    int row = 0;
    auto add = [&](const QString& caption, QWidget* field) {
        form->addWidget(new QLabel(caption, this), row, 0);
        form->addWidget(field, row, 1, Qt::AlignLeft);
        ++row;
    };
    add(QStringLiteral("就労形態ID"), cmbSalaryID);
    add(QStringLiteral("就労形態名称"), txtName);
    add(QStringLiteral("賃金形態名称"), txtTeigi);
    // This adds a 6 px spacer row. row++ makes the following add() calls continue below it.
    form->setRowMinimumHeight(row++, 6);
    for (int i = 0; i < 3; ++i)
        add(QStringLiteral("基本給項目") + roman[i], txtKihon[i]);
    form->setRowMinimumHeight(row++, 6);
    for (int i = 0; i < 5; ++i)
        add(QStringLiteral("手当項目") + roman[i], txtTeate[i]);
    form->setColumnMinimumWidth(0, 96);
    // An empty stretching third column keeps the labels and fields packed to the left.
    form->setColumnStretch(2, 1);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromUtf8(name));
        // Buttons take no focus and are never the default, so Enter only moves focus between
        // fields. A click also leaves focus in the current field, which is why btnAddClick runs
        // that field's check itself.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(84, 30);
        return b;
    };
    btnAdd = button("btnAdd", QStringLiteral("登　録"));
    btnDlt = button("btnDlt", QStringLiteral("削除"));
    btnCancel = button("btnCancel", QStringLiteral("ｷｬﾝｾﾙ"));
    btnClose = button("btnClose", QStringLiteral("閉じる"));
    connect(btnAdd, &QPushButton::clicked, this, &WorkFormsDialog::btnAddClick);
    connect(btnDlt, &QPushButton::clicked, this, &WorkFormsDialog::btnDltClick);
    connect(btnCancel, &QPushButton::clicked, this, &WorkFormsDialog::btnCancelClick);
    connect(btnClose, &QPushButton::clicked, this, &WorkFormsDialog::btnCloseClick);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnAdd, btnDlt, btnCancel, btnClose})
        buttons->addWidget(b);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 16);
    outer->addLayout(form);
    outer->addStretch(1);
    outer->addLayout(buttons);

    // Tab runs from the ID box through the last allowance. focusNextPrevChild then wraps to the
    // name, not back to the ID box.
    QWidget* order[] = {cmbSalaryID, txtName, txtTeigi, txtKihon[0], txtKihon[1], txtKihon[2],
                        txtTeate[0], txtTeate[1], txtTeate[2], txtTeate[3], txtTeate[4]};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    exits_->watch(cmbSalaryID);
    for (QLineEdit* e : texts()) {
        exits_->watch(e);
        // textChanged also fires on setText and clear. filling_ keeps those code-made changes from
        // counting as edits.
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!filling_)
                changed_ = true;
        });
    }
    app::installEnterMovesFocus(this);
    setFixedSize(440, 470);
}

std::array<QLineEdit*, 10> WorkFormsDialog::texts() const
{
    // The order matches checkWorkForm's indexes, so refusal field n maps to texts()[n - 1].
    return {txtName, txtTeigi, txtKihon[0], txtKihon[1], txtKihon[2],
            txtTeate[0], txtTeate[1], txtTeate[2], txtTeate[3], txtTeate[4]};
}

void WorkFormsDialog::Prepare()
{
    fillList();
    clearBoxes();
    cmbSalaryID->setFocus();
}

void WorkFormsDialog::fillList()
{
    filling_ = true;
    app::FillComboFromSql(workFormListStatement(dm_.state), cmbSalaryID, false);
    // After a refill no entry is chosen and the box text is blank.
    cmbSalaryID->setCurrentIndex(-1);
    cmbSalaryID->setEditText(QString());
    filling_ = false;
}

void WorkFormsDialog::clearBoxes()
{
    filling_ = true;
    cmbSalaryID->setCurrentIndex(-1);
    cmbSalaryID->setEditText(QString());
    for (QLineEdit* e : texts())
        e->clear();
    filling_ = false;
    // Reset after the clears, because an earlier edit could have left it set.
    changed_ = false;
    // Nothing is loaded now, so there is nothing to delete.
    btnDlt->setEnabled(false);
}

int WorkFormsDialog::boxId() const
{
    // An entry shown in the box counts as chosen, however it got there.
    int selected = app::ComboCode(cmbSalaryID);
    // When ComboCode gives 0, an entry whose text equals the box text still counts. For "2 : Part"
    // this yields 2, and workFormId then falls back to that 2 because the text is not a whole
    // number. A typed "3" parses directly as 3.
    if (selected == 0) {
        const int i = cmbSalaryID->findText(cmbSalaryID->currentText());
        if (i >= 0)
            selected = int(app::parseWholeNumber(app::itemCode(cmbSalaryID->itemText(i))).value_or(0));
    }
    return workFormId(cmbSalaryID->currentText(), selected);
}

void WorkFormsDialog::chooseId(int id)
{
    filling_ = true;
    for (QLineEdit* e : texts())
        e->clear();
    btnDlt->setEnabled(false);
    const QString prefix = QString::number(id) + QStringLiteral(" : ");
    int entry = -1;
    // This finds the entry starting with "id : ". For id 2 the prefix "2 : " does not match "12 :
    // ...".
    for (int i = 0; i < cmbSalaryID->count() && entry < 0; ++i)
        if (cmbSalaryID->itemText(i).startsWith(prefix))
            entry = i;
    cmbSalaryID->setCurrentIndex(entry);
    // Without a stored entry the typed number stays visible, so boxId still reads the same ID.
    cmbSalaryID->setEditText(entry >= 0 ? cmbSalaryID->itemText(entry) : QString::number(id));
    // With no stored row, the boxes stay empty and delete stays disabled: a new form is being
    // entered.
    if (const auto row = loadWorkForm(dm_, id)) {
        const QString* values[10] = {&row->SALARYNAME, &row->TEIGI,  &row->KIHON1, &row->KIHON2, &row->KIHON3,
                                     &row->TEATE1,     &row->TEATE2, &row->TEATE3, &row->TEATE4, &row->TEATE5};
        const auto boxes = texts();
        for (size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->setText(*values[i]);
        btnDlt->setEnabled(true);
    }
    filling_ = false;
    // A freshly loaded row counts as unchanged.
    changed_ = false;
}

bool WorkFormsDialog::checkLeaving(QWidget* field)
{
    if (field == cmbSalaryID) {
        // An empty ID box may always be left.
        if (cmbSalaryID->currentText().isEmpty())
            return true;
        const int id = boxId();
        if (id < 1 || id > 4) {
            warn(idMessage());
            return false;
        }
        // Leaving the box with a valid ID reloads that form, which replaces anything typed into
        // the text boxes.
        chooseId(id);
        return true;
    }
    // Only the ID box and the QLineEdits from texts() are watched, so every other field is a
    // QLineEdit.
    auto* e = static_cast<QLineEdit*>(field);
    if (const auto refusal = freeTextRefusal(e->text(), kWorkFormTextLength)) {
        warn(*refusal);
        return false;
    }
    return true;
}

WorkFormInput WorkFormsDialog::input() const
{
    WorkFormInput in;
    in.id = boxId();
    in.name = txtName->text();
    in.definition = txtTeigi->text();
    for (size_t i = 0; i < 3; ++i)
        in.kihon[i] = txtKihon[i]->text();
    for (size_t i = 0; i < 5; ++i)
        in.teate[i] = txtTeate[i]->text();
    return in;
}

void WorkFormsDialog::btnAddClick()
{
    // The ID box is not checked as leaving it would: that would load the stored row over the input.
    if (!cmbSalaryID->hasFocus() && !exits_->checkFocused())
        return;
    // A refusal from the focused text box's own check has already stopped the save above.
    const WorkFormInput in = input();
    if (const auto refusal = checkWorkForm(in)) {
        warn(refusal->message);
        // Field 0 focuses the ID box. Fields 1 to 10 focus texts()[field - 1].
        QWidget* field = refusal->field == 0 ? static_cast<QWidget*>(cmbSalaryID) : texts()[size_t(refusal->field - 1)];
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!saveWorkForm(dm_, in))
        return;   // shown; the old row is still there and the input stays on the screen
    // After a save the boxes are cleared and the list is refilled, so a new or renamed form
    // appears in it.
    clearBoxes();
    fillList();
    cmbSalaryID->setFocus(Qt::OtherFocusReason);
}

void WorkFormsDialog::btnDltClick()
{
    if (!platform::dialogs().question(QStringLiteral("表示ﾃﾞｰﾀを削除してもいいですか？"), QStringLiteral("確認")))
        return;
    // The ID comes from the chosen entry's code, not from typed text. The screen is cleared and
    // refilled whatever Delete returned.
    deleteWorkForm(dm_, app::ComboCode(cmbSalaryID));
    clearBoxes();
    fillList();
    cmbSalaryID->setFocus(Qt::OtherFocusReason);
}

void WorkFormsDialog::btnCancelClick()
{
    clearBoxes();
    cmbSalaryID->setFocus(Qt::OtherFocusReason);
}

void WorkFormsDialog::btnCloseClick()
{
    // Yes on the question keeps the dialog open. No, or no pending change, goes on to close it.
    if (changed_
        && platform::dialogs().question(
            QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r【いいえ】:画面を閉じます。"),
            QStringLiteral("確認")))
        return;
    // While closing_ is set, a reject reached from within QDialog::reject passes straight through
    // instead of asking again.
    closing_ = true;
    QDialog::reject();
    closing_ = false;
}

void WorkFormsDialog::reject()
{
    // Escape and the window's close button arrive here and go through the unsaved-change check in
    // btnCloseClick.
    if (closing_)
        QDialog::reject();
    else
        btnCloseClick();
}

bool WorkFormsDialog::focusNextPrevChild(bool next)
{
    // The fields go round from the last allowance back to the name.
    if (next && txtTeate[4]->hasFocus()) {
        txtName->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QDialog::focusNextPrevChild(next);
}

} // namespace master
