/*
 * Screen for one standard cost-of-living table: a code combo, six household rows of six numeric
 * fields, the multiplier and four description texts. A code typed into the combo loads its table
 * when the box is left. Each field is checked on leaving through checkLeaving, and the add button
 * reads all the texts through readCostOfLiving and stores them with saveCostOfLiving.
 * dm_.state.EditMode (0 after clearing, 1 for a code with no rows, 2 for a loaded table) and
 * DataChanged are reset by every load, clear and save. filling_ brackets programmatic changes so
 * that changed() does not count them as edits.
 */
#include "yardstick/CostOfLivingDialog.h"

#include "common/ComboHelpers.h"
#include "common/FieldExit.h"
#include "data/DataModule.h"
#include "yardstick/EntryFields.h"
#include "yardstick/EntryScreen.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace yardstick {

CostOfLivingDialog::CostOfLivingDialog(data::DataModule& dm, QWidget* parent)
    : EntryDialog(dm, parent, QStringLiteral("TQK0050"), QStringLiteral("標準生計費　登録"))
{
    buildControls();
}

void CostOfLivingDialog::buildControls()
{
    cmbSeikeiID = addCodeBox(QStringLiteral("生計費コード"), QStringLiteral("cmbSeikeiID"), 330);

    auto* grid = new QGroupBox(QStringLiteral("標準生計費"), this);
    grid->setGeometry(20, 60, 737, 236);
    // Headings and edits share these positions and widths, so each edit sits under its heading.
    const int xs[6] = {24, 134, 244, 384, 504, 624};
    const int ws[6] = {90, 90, 120, 100, 100, 100};
    const char* heads[6] = {"所帯人員", "所帯年齢", "生計費(千円)", "愉楽率", "最低率", "単身率"};
    for (int c = 0; c < 6; ++c) {
        QLabel* h = caption(grid, QString::fromUtf8(heads[c]), QRect(xs[c], 22, ws[c], 20));
        h->setAlignment(Qt::AlignCenter);
    }
    std::array<QLineEdit*, kHouseholdRows>* columns[6] = {&txtSyotaisu, &txtNenrei, &txtSeikeihi,
                                                          &txtYuraku,   &txtMin,    &txtTanshin};
    const char* names[6] = {"txtSyotaisu", "txtNenrei", "txtSeikeihi", "txtYuraku", "txtMin", "txtTanshin"};
    // Object names carry the 1-based row number, txtSyotaisu1 to txtSyotaisu6.
    for (int r = 0; r < kHouseholdRows; ++r)
        for (int c = 0; c < 6; ++c)
            (*columns[c])[size_t(r)] = numberEdit(grid, QString::fromLatin1(names[c]) + QString::number(r + 1),
                                                  QRect(xs[c], 46 + 30 * r, ws[c], 26));

    auto* rate = new QGroupBox(QStringLiteral("掛率"), this);
    rate->setGeometry(20, 306, 160, 64);
    txtKakeRitsu = numberEdit(rate, QStringLiteral("txtKakeRitsu"), QRect(16, 26, 120, 26));

    auto* notes = new QGroupBox(QStringLiteral("解　　説"), this);
    notes->setGeometry(196, 306, 561, 168);
    const char* noteCaptions[4] = {"出　　所", "対象地域", "調査時点", "入力数値"};
    QLineEdit** noteEdits[4] = {&txtSyussyo, &txtTiiki, &txtCyosaJiki, &txtNyuryokuchi};
    const char* noteNames[4] = {"txtSyussyo", "txtTiiki", "txtCyosaJiki", "txtNyuryokuchi"};
    for (int i = 0; i < 4; ++i) {
        caption(notes, QString::fromUtf8(noteCaptions[i]), QRect(16, 28 + 34 * i, 76, 24));
        *noteEdits[i] = textEdit(notes, QString::fromLatin1(noteNames[i]), QRect(100, 26 + 34 * i, 440, 26),
                                 kShortTextLength);
    }

    // EntryDialog wires the add, delete and close buttons; only the cancel button is connected
    // here.
    btnCansel = addCommandButtons("btnCansel");
    connect(btnCansel, &QPushButton::clicked, this, &CostOfLivingDialog::btnCanselClick);

    // Tab order: the code, the households row by row, the multiplier, the description.
    std::vector<QWidget*> order{cmbSeikeiID};
    for (int r = 0; r < kHouseholdRows; ++r)
        for (int c = 0; c < 6; ++c)
            order.push_back((*columns[c])[size_t(r)]);
    order.push_back(txtKakeRitsu);
    for (QLineEdit** e : noteEdits)
        order.push_back(*e);
    // Besides setting the tab order, chainFields registers each field for the leave check and
    // marks data as changed when the user types.
    chainFields(order);
}

void CostOfLivingDialog::Prepare()
{
    clearBoxes();
    fillList();
    // Loads the open company's own code. The combo text is set afterwards because clearBoxes and
    // fillList have blanked it and load does not touch it.
    load(dm_.state.CurrentCompany.SKCO);
    filling_ = true;
    cmbSeikeiID->setEditText(app::CodeComboText(cmbSeikeiID, QString::number(code_), false));
    filling_ = false;
    // EditMode goes back to 0 even when a table was loaded, so delete does nothing until the code
    // box has been left with a code.
    dm_.state.EditMode = 0;
    dm_.state.DataChanged = 0;
    cmbSeikeiID->setFocus(Qt::OtherFocusReason);
}

void CostOfLivingDialog::fillList()
{
    QStringList entries;
    // A read error leaves entries empty, because costOfLivingList clears them first, so the combo
    // then has no items.
    costOfLivingList(dm_, entries);
    filling_ = true;
    cmbSeikeiID->clear();
    cmbSeikeiID->addItems(entries);
    // Index -1 and an empty text mean no code appears chosen after a refill.
    cmbSeikeiID->setCurrentIndex(-1);
    cmbSeikeiID->setEditText(QString());
    filling_ = false;
}

void CostOfLivingDialog::clearBoxes()
{
    // Nothing is chosen afterwards: a save now asks for a code instead of emptying the last table.
    code_ = 0;
    filling_ = true;
    cmbSeikeiID->setCurrentIndex(-1);
    cmbSeikeiID->setEditText(QString());
    filling_ = false;
    showTable(clearedCostOfLiving());
    dm_.state.EditMode = 0;
}

void CostOfLivingDialog::showTable(const CostOfLivingTable& t)
{
    filling_ = true;
    for (int r = 0; r < kHouseholdRows; ++r) {
        const Household& h = t.rows[size_t(r)];
        // Values are shown through each field's picture, so a cost of 1500 appears as 1,500.
        txtSyotaisu[size_t(r)]->setText(numberFieldText(householdSizeField(), double(h.size)));
        txtNenrei[size_t(r)]->setText(numberFieldText(householdAgeField(), double(h.age)));
        txtSeikeihi[size_t(r)]->setText(numberFieldText(livingCostField(), double(h.cost)));
        txtYuraku[size_t(r)]->setText(numberFieldText(livingRateField(), h.comfort));
        txtMin[size_t(r)]->setText(numberFieldText(livingRateField(), h.minimum));
        txtTanshin[size_t(r)]->setText(numberFieldText(livingRateField(), h.single));
    }
    txtKakeRitsu->setText(numberFieldText(multiplierField(), t.multiplier));
    txtSyussyo->setText(t.source);
    txtTiiki->setText(t.area);
    txtCyosaJiki->setText(t.surveyTime);
    txtNyuryokuchi->setText(t.note);
    filling_ = false;
}

void CostOfLivingDialog::load(int code)
{
    code_ = code;
    // When the code has no rows, the screen is left as the callers cleared it, and EditMode 1
    // marks a new table.
    if (const auto t = loadCostOfLiving(dm_, code)) {
        showTable(*t);
        dm_.state.EditMode = 2;
    } else {
        dm_.state.EditMode = 1;
    }
    dm_.state.DataChanged = 0;
}

bool CostOfLivingDialog::checkLeaving(QWidget* field)
{
    if (field == cmbSeikeiID) {
        // An empty code box is accepted without loading anything, and code_ keeps its previous
        // value.
        if (cmbSeikeiID->currentText().isEmpty())
            return true;
        int code = 0;
        filling_ = true;
        const bool accepted = app::CheckCodeCombo(cmbSeikeiID, false, code, false, true);
        filling_ = false;
        if (!accepted)
            return false;
        const QString shown = cmbSeikeiID->currentText();
        // Leaving the box on the code already shown while edits are unsaved keeps the edits.
        // EditMode becomes 2 when the text matches a list entry and 1 otherwise.
        if (code == code_ && dm_.state.DataChanged) {
            // The same table with changes on the screen: keep them, only the state follows the code.
            dm_.state.EditMode = cmbSeikeiID->currentIndex() >= 0 ? 2 : 1;
            return true;
        }
        // clearBoxes blanks the combo, so the text captured just before is put back, together with
        // its list index, before the new code loads.
        clearBoxes();
        filling_ = true;
        cmbSeikeiID->setCurrentIndex(cmbSeikeiID->findText(shown));
        cmbSeikeiID->setEditText(shown);
        filling_ = false;
        load(code);
        return true;
    }
    // Each household edit is checked by the rule of its column, and checkNumberEdit rewrites an
    // accepted value in that field's picture.
    for (int r = 0; r < kHouseholdRows; ++r) {
        const size_t i = size_t(r);
        if (field == txtSyotaisu[i])
            return checkNumberEdit(txtSyotaisu[i], householdSizeField());
        if (field == txtNenrei[i])
            return checkNumberEdit(txtNenrei[i], householdAgeField());
        if (field == txtSeikeihi[i])
            return checkNumberEdit(txtSeikeihi[i], livingCostField());
        if (field == txtYuraku[i] || field == txtMin[i] || field == txtTanshin[i])
            return checkNumberEdit(static_cast<QLineEdit*>(field), livingRateField());
    }
    if (field == txtKakeRitsu)
        return checkNumberEdit(txtKakeRitsu, multiplierField());
    // Any other line edit reaching here is a description field, checked by textFieldRefusal
    // against the 30-character limit.
    if (auto* e = qobject_cast<QLineEdit*>(field))
        if (const auto refusal = textFieldRefusal(e->text(), kShortTextLength)) {
            warn(*refusal);
            return false;
        }
    return true;
}

CostOfLivingTexts CostOfLivingDialog::texts() const
{
    CostOfLivingTexts t;
    // The code is taken from code_, the last code loaded by leaving the box, not from the combo's
    // current text.
    t.code = code_;
    for (size_t r = 0; r < size_t(kHouseholdRows); ++r)
        t.rows[r] = {txtSyotaisu[r]->text(), txtNenrei[r]->text(), txtSeikeihi[r]->text(),
                     txtYuraku[r]->text(),   txtMin[r]->text(),    txtTanshin[r]->text()};
    t.multiplier = txtKakeRitsu->text();
    t.source = txtSyussyo->text();
    t.area = txtTiiki->text();
    t.surveyTime = txtCyosaJiki->text();
    t.note = txtNyuryokuchi->text();
    return t;
}

QWidget* CostOfLivingDialog::fieldOf(const LivingRefusal& refusal) const
{
    // Refusals for fields outside the rows carry row 0; clamping keeps the index within the six
    // rows in every case.
    const size_t r = size_t(std::clamp(refusal.row, 0, kHouseholdRows - 1));
    switch (refusal.field) {
    case LivingField::Code: return cmbSeikeiID;
    case LivingField::Size: return txtSyotaisu[r];
    case LivingField::Age: return txtNenrei[r];
    case LivingField::Cost: return txtSeikeihi[r];
    case LivingField::Comfort: return txtYuraku[r];
    case LivingField::Minimum: return txtMin[r];
    case LivingField::Single: return txtTanshin[r];
    case LivingField::Multiplier: return txtKakeRitsu;
    case LivingField::Source: return txtSyussyo;
    case LivingField::Area: return txtTiiki;
    case LivingField::SurveyTime: return txtCyosaJiki;
    case LivingField::Note: return txtNyuryokuchi;
    }
    return cmbSeikeiID;
}

void CostOfLivingDialog::btnAddClick()
{
    // Runs the leave check of the focused field first. The buttons take no focus, so that field
    // still holds it, and a code typed into the box is taken up before the texts are read.
    if (!exits_->checkFocused())
        return;
    const CostOfLivingInput in = readCostOfLiving(texts());
    if (!in.table) {
        warn(in.refusal.message);
        fieldOf(in.refusal)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!saveCostOfLiving(dm_, *in.table))
        return;   // shown; the old rows are still there and the input stays on the screen
    clearBoxes();
    // The list is refilled so that a newly saved code appears in it.
    fillList();
    cmbSeikeiID->setFocus(Qt::OtherFocusReason);
    dm_.state.EditMode = 0;
    dm_.state.DataChanged = 0;
}

void CostOfLivingDialog::btnDltClick()
{
    if (cmbSeikeiID->currentText().isEmpty()) {
        warn(QStringLiteral("生計費コードが入力されていません。"));
        cmbSeikeiID->setFocus(Qt::OtherFocusReason);
        return;
    }
    // EditMode 0 means no code has been taken up since the last clear, so there is nothing to
    // delete.
    if (dm_.state.EditMode == 0) {
        cmbSeikeiID->setFocus(Qt::OtherFocusReason);
        return;
    }
    // If the user declines, the focus goes to the first household size rather than to the code
    // box.
    if (!askDelete()) {
        txtSyotaisu[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Deletes by code_, the code taken up when the box was last left.
    if (!deleteCostOfLiving(dm_, code_))
        return;
    clearBoxes();
    fillList();
    cmbSeikeiID->setFocus(Qt::OtherFocusReason);
    dm_.state.EditMode = 0;
    dm_.state.DataChanged = 0;
}

void CostOfLivingDialog::btnCanselClick()
{
    // Cancel clears the screen but keeps the code list as it is.
    clearBoxes();
    cmbSeikeiID->setFocus(Qt::OtherFocusReason);
    dm_.state.EditMode = 0;
    dm_.state.DataChanged = 0;
}

bool CostOfLivingDialog::focusNextPrevChild(bool next)
{
    // From the last description field the focus goes round to the first household.
    if (next && txtNyuryokuchi->hasFocus()) {
        txtSyotaisu[0]->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QDialog::focusNextPrevChild(next);
}

// Where the focus returns when the user chooses to stay with unsaved changes instead of closing or
// moving.
QWidget* CostOfLivingDialog::stayField() const
{
    return txtSyotaisu[0];
}

} // namespace yardstick
