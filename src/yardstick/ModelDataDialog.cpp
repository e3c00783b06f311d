/*
 * Builds the model data screen: a code box, seven single-line fields and a remarks box inside a
 * group, with the list command buttons below. Prepare clears the boxes, loads rows_ through
 * modelDataRows into the code box list, then shows the open company's model code. showCode either
 * shows the matching row (EditMode 2) or clears the boxes and keeps the code as a new entry
 * (EditMode 1); clearBoxes sets EditMode 0. filling_ is raised around every change the screen
 * makes itself, so those changes do not mark the data changed.
 */
#include "yardstick/ModelDataDialog.h"

#include "common/ComboHelpers.h"
#include "common/FieldExit.h"
#include "data/DataModule.h"
#include "yardstick/EntryFields.h"
#include "yardstick/ModelWages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace yardstick {

// false: txtLastNo shows "0" rather than staying blank while the list is empty.
ModelDataDialog::ModelDataDialog(data::DataModule& dm, QWidget* parent)
    : ListEntryDialog(dm, parent, QStringLiteral("TQK0080"), QStringLiteral("モデルデータ　登録"), false)
{
    buildControls();
}

void ModelDataDialog::buildControls()
{
    cmbModelID = addCodeBox(QStringLiteral("モデルコード"), QStringLiteral("cmbModelID"), 360);

    auto* box = new QGroupBox(QStringLiteral("モデルデータ"), this);
    box->setGeometry(20, 60, 737, 430);
    struct Field {
        const char* caption;
        const char* name;
        QLineEdit** edit;
        int width;
    };
    const Field fields[] = {
        {"賃金名称", "txtSalaryName", &txtSalaryName, 420}, {"出　　所", "txtSyussyo", &txtSyussyo, 420},
        {"対象地域", "txtChiiki", &txtChiiki, 420},          {"事業所数", "txtJigyosyosuu", &txtJigyosyosuu, 100},
        {"調査時点", "txtCyousabi", &txtCyousabi, 420},      {"業　　種", "txtGyousyu", &txtGyousyu, 420},
        {"規　　模", "txtKibo", &txtKibo, 420},
    };
    int y = 28;
    for (const Field& f : fields) {
        caption(box, QString::fromUtf8(f.caption), QRect(20, y + 2, 80, 22));
        // Only txtJigyosyosuu becomes a numeric box; the other six are text boxes limited to
        // kShortTextLength.
        const QString name = QString::fromLatin1(f.name);
        *f.edit = f.edit == &txtJigyosyosuu ? numberEdit(box, name, QRect(110, y, f.width, 26))
                                            : textEdit(box, name, QRect(110, y, f.width, 26), kShortTextLength);
        // Rows are 36 pixels apart: y runs 28, 64, … and reaches 280 after the seven fields, where
        // the remarks row goes.
        y += 36;
    }
    caption(box, QStringLiteral("備　　考"), QRect(20, y + 2, 80, 22));
    txtBikou = new QPlainTextEdit(box);
    txtBikou->setObjectName(QStringLiteral("txtBikou"));
    txtBikou->setGeometry(110, y, 600, 130);
    // Without this, Tab would insert a tab into the remarks instead of leaving the box, and the
    // check on leaving would not run.
    txtBikou->setTabChangesFocus(true);

    addListCommandButtons();

    // This order is the tab order and the set of fields checked when they are left.
    chainFields({cmbModelID, txtSalaryName, txtSyussyo, txtChiiki, txtJigyosyosuu, txtCyousabi, txtGyousyu, txtKibo,
                 txtBikou});
    // The remarks box is not a line edit, so its typing is connected here to mark the data
    // changed.
    connect(txtBikou, &QPlainTextEdit::textChanged, this, &ModelDataDialog::changed);
}

void ModelDataDialog::Prepare()
{
    clearBoxes();
    fillList();
    // A model code that is not in the list is shown as a new entry carrying that code.
    showCode(dm_.state.CurrentCompany.MDCO);
    // Showing the code must not count as an edit, so the changed mark is reset after it.
    dm_.state.DataChanged = 0;
    cmbModelID->setFocus(Qt::OtherFocusReason);
}

void ModelDataDialog::clearBoxes()
{
    filling_ = true;
    code_ = 0;
    cmbModelID->setCurrentIndex(-1);
    cmbModelID->setEditText(QString());
    for (QLineEdit* e : {txtSalaryName, txtSyussyo, txtChiiki, txtCyousabi, txtGyousyu, txtKibo})
        e->clear();
    // The establishments box resets to "0" rather than to empty, so it always holds a number.
    txtJigyosyosuu->setText(QStringLiteral("0"));
    txtBikou->clear();
    filling_ = false;
    pos_ = 0;
    // EditMode 0 means no code is chosen; btnDltClick does nothing in that state.
    dm_.state.EditMode = 0;
    showPosition();
}

void ModelDataDialog::fillList()
{
    modelDataRows(dm_, rows_);
    filling_ = true;
    // QComboBox::clear wipes the typed text, so it is saved here and put back after the list is
    // rebuilt.
    const QString text = cmbModelID->currentText();
    cmbModelID->clear();
    for (const data::ModelDataRow& r : rows_)
        cmbModelID->addItem(modelDataEntry(r));
    cmbModelID->setCurrentIndex(-1);
    cmbModelID->setEditText(text);
    filling_ = false;
    pos_ = 0;
    showPosition();
}

void ModelDataDialog::showRow(int pos)
{
    pos_ = pos;
    // pos is 1-based; for example, pos 3 reads rows_[2] and selects list entry 2.
    const data::ModelDataRow& r = rows_[size_t(pos - 1)];
    filling_ = true;
    code_ = int(app::VarToIntSafe(r.MDCO));
    cmbModelID->setCurrentIndex(pos - 1);
    // The box shows the bare code, not the list entry text built by modelDataEntry.
    cmbModelID->setEditText(QString::number(code_));
    txtSalaryName->setText(r.MDNA);
    txtSyussyo->setText(r.DEDOKORO);
    txtChiiki->setText(r.TCHIIKI);
    txtJigyosyosuu->setText(QString::number(app::VarToIntSafe(r.JSU)));
    txtCyousabi->setText(r.CJITEN);
    txtGyousyu->setText(r.GYOUSYU);
    txtKibo->setText(r.KIBO);
    txtBikou->setPlainText(r.BIKOU);
    filling_ = false;
    // 2 marks a row from the list; showCode sets 1 for an unknown code and clearBoxes sets 0.
    dm_.state.EditMode = 2;
    showPosition();
}

void ModelDataDialog::showCode(int code)
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (app::VarToIntSafe(rows_[i].MDCO) == code) {
            showRow(int(i) + 1);
            return;
        }
    // clearBoxes resets code_ and EditMode, so both are set again after it.
    clearBoxes();
    code_ = code;
    filling_ = true;
    cmbModelID->setEditText(QString::number(code));
    filling_ = false;
    dm_.state.EditMode = 1;
}

bool ModelDataDialog::checkLeaving(QWidget* field)
{
    if (field == cmbModelID)
        return leaveCodeBox(cmbModelID, code_, [this](int code) { showCode(code); });
    if (field == txtJigyosyosuu)
        return checkNumberEdit(txtJigyosyosuu, establishmentsField());
    if (field == txtBikou) {
        // Remarks may be as long as kRemarksLength; every other text box is limited to
        // kShortTextLength.
        if (const auto refusal = textFieldRefusal(txtBikou->toPlainText(), kRemarksLength)) {
            warn(*refusal);
            return false;
        }
        return true;
    }
    if (auto* e = qobject_cast<QLineEdit*>(field))
        if (const auto refusal = textFieldRefusal(e->text(), kShortTextLength)) {
            warn(*refusal);
            return false;
        }
    return true;
}

ModelDataTexts ModelDataDialog::texts() const
{
    ModelDataTexts t;
    t.code = code_;
    t.name = txtSalaryName->text();
    t.source = txtSyussyo->text();
    t.area = txtChiiki->text();
    t.establishments = txtJigyosyosuu->text();
    t.surveyTime = txtCyousabi->text();
    t.industry = txtGyousyu->text();
    t.size = txtKibo->text();
    t.remarks = txtBikou->toPlainText();
    return t;
}

QWidget* ModelDataDialog::fieldOf(int field) const
{
    QWidget* fields[] = {cmbModelID,  txtSalaryName, txtSyussyo, txtChiiki, txtJigyosyosuu,
                         txtCyousabi, txtGyousyu,    txtKibo,    txtBikou};
    // The refusal's field number indexes this list; for example, 4 gives txtJigyosyosuu, and any
    // number outside 0..8 gives the code box.
    return field >= 0 && field < int(std::size(fields)) ? fields[field] : cmbModelID;
}

void ModelDataDialog::btnAddClick()
{
    if (cmbModelID->currentText().isEmpty()) {
        warn(QStringLiteral("モデルコードが入力されていません。"));
        cmbModelID->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A refusal from the check of the focused field stops the add.
    if (!exits_->checkFocused())
        return;
    const ModelDataInput in = readModelData(texts());
    // readModelData returns either a row or a refusal that names the field to focus.
    if (!in.row) {
        warn(in.refusal.message);
        fieldOf(int(in.refusal.field))->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!saveModelData(dm_, *in.row))
        return;   // shown; the input stays on the screen
    // After a save the screen is emptied and the list reloaded, so no row stays shown.
    clearBoxes();
    fillList();
    cmbModelID->setFocus(Qt::OtherFocusReason);
    dm_.state.DataChanged = 0;
}

void ModelDataDialog::btnDltClick()
{
    if (cmbModelID->currentText().isEmpty()) {
        warn(QStringLiteral("モデルコードが入力されていません。"));
        cmbModelID->setFocus(Qt::OtherFocusReason);
        return;
    }
    // With no code chosen, the delete does nothing and asks nothing.
    if (dm_.state.EditMode == 0) {
        cmbModelID->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!askDelete()) {
        txtSalaryName->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The row removed is the one for code_, not for the typed text.
    if (!deleteModelData(dm_, code_))
        return;
    clearBoxes();
    fillList();
    cmbModelID->setFocus(Qt::OtherFocusReason);
    dm_.state.DataChanged = 0;
}

void ModelDataDialog::btnCancelClick()
{
    // Cancel discards the changes without asking and does not reload the list.
    clearBoxes();
    cmbModelID->setFocus(Qt::OtherFocusReason);
    dm_.state.DataChanged = 0;
}

QWidget* ModelDataDialog::stayField() const
{
    // The name field takes the focus when the user chooses to keep the changes.
    return txtSalaryName;
}

} // namespace yardstick
