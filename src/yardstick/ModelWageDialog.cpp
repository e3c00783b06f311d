/*
 * Builds the model wage screen for the open company's model code (dm_.state.CurrentCompany.MDCO):
 * three year boxes, four amount boxes in thousands of yen, a line-style box, a read-only grid of
 * all wage rows and the list command buttons. modelWageRows loads rows_ for that model code, and
 * rows_ feeds both the code box list (fillList) and the grid (fillGrid). After a save or a delete,
 * both are rebuilt in the order clearBoxes, fillList, fillGrid, and then one row is shown. locate
 * finds a wage code in rows_ and shows that row; otherwise it zeroes the boxes and keeps the code.
 * filling_ is raised around changes the screen makes itself, so they do not mark the data changed.
 */
#include "yardstick/ModelWageDialog.h"

#include "common/ComboHelpers.h"
#include "common/FieldExit.h"
#include "common/ScreenLook.h"
#include "data/DataModule.h"
#include "yardstick/EntryFields.h"
#include "yardstick/ModelWages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace yardstick {

namespace {

// Stored amounts are integer text; they are redisplayed in the modelAmountField format, the same
// format the amount check writes back.
QString amountText(const QString& stored)
{
    return numberFieldText(modelAmountField(), double(app::VarToIntSafe(stored)));
}

} // namespace

// true: while there are no wage rows, txtLastNo stays blank.
ModelWageDialog::ModelWageDialog(data::DataModule& dm, QWidget* parent)
    : ListEntryDialog(dm, parent, QStringLiteral("TQK0060"), QStringLiteral("モデル賃金　登録"), true)
{
    buildControls();
}

// These are the seven numeric boxes; clearBoxes and showRow(0) set each of them to "0".
std::array<QLineEdit*, 7> ModelWageDialog::numberBoxes() const
{
    return {txtNenrei, txtKinzoku, txtKeiken, txtKihon, txtSyotei, txtBonus, txtNensyu};
}

void ModelWageDialog::buildControls()
{
    cmbSalaryID = addCodeBox(QStringLiteral("賃金コード"), QStringLiteral("cmbSalaryID"), 160);

    auto* box = new QGroupBox(QStringLiteral("モデル賃金"), this);
    box->setGeometry(20, 56, 737, 156);
    const struct {
        const char* caption;
        const char* name;
        QLineEdit** edit;
        int x, y;
    } fields[] = {
        {"年　　齢", "txtNenrei", &txtNenrei, 16, 24},   {"勤続年数", "txtKinzoku", &txtKinzoku, 16, 56},
        {"経験年数", "txtKeiken", &txtKeiken, 16, 88},   {"基 本 給", "txtKihon", &txtKihon, 380, 24},
        {"所 定 給", "txtSyotei", &txtSyotei, 380, 56}, {"賞　　与", "txtBonus", &txtBonus, 380, 88},
        {"年　　収", "txtNensyu", &txtNensyu, 380, 120},
    };
    for (const auto& f : fields) {
        caption(box, QString::fromUtf8(f.caption), QRect(f.x, f.y + 2, 76, 22));
        // The fields in the right column (x 380) are amounts: their box is 120 wide and gets a
        // "(千円)" caption. For example, txtKihon's box spans x 464 to 584 and its caption starts at
        // 590. Year boxes in the left column are 60 wide.
        const bool amount = f.x > 300;
        *f.edit = numberEdit(box, QString::fromLatin1(f.name), QRect(f.x + 84, f.y, amount ? 120 : 60, 26));
        if (amount)
            caption(box, QStringLiteral("(千円)"), QRect(f.x + 210, f.y + 2, 60, 22));
    }
    caption(box, QStringLiteral("線　　種"), QRect(16, 122, 76, 22));
    cmbSensyu = codeBox(box, QStringLiteral("cmbSensyu"), QRect(100, 120, 160, 26));
    // The list entries are the line styles; showRow keeps the stored style within index 0 to 5.
    app::FillLineStyleCombo(cmbSensyu);

    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColumnCount(10);
    Grid->setHorizontalHeaderLabels({QString(), QStringLiteral("賃金ｺｰﾄﾞ"), QStringLiteral("年齢"), QStringLiteral("勤続年数"),
                                     QStringLiteral("経験年数"), QStringLiteral("基本給"), QStringLiteral("所定給"),
                                     QStringLiteral("賞　与"), QStringLiteral("年　収"), QStringLiteral("線　種")});
    const int widths[10] = {30, 60, 60, 60, 60, 70, 70, 70, 70, 55};
    for (int c = 0; c < 10; ++c)
        Grid->setColumnWidth(c, widths[c] + 10);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(22);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Twelve whole rows below the header (a model wage from 18 to 60 years), none cut by the edge.
    Grid->setGeometry(20, 214, 737, Grid->horizontalHeader()->sizeHint().height() + 12 * 22 + 2 * Grid->frameWidth());
    // The grid is read-only and takes no focus, so it stays out of the field chain; rows are
    // chosen only by clicking.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setFocusPolicy(Qt::NoFocus);
    app::applyRowHighlight(Grid);
    connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int) { gridClick(row); });

    addListCommandButtons();

    chainFields({cmbSalaryID, txtNenrei, txtKinzoku, txtKeiken, cmbSensyu, txtKihon, txtSyotei, txtBonus, txtNensyu});
    // cmbSensyu is a combo box, so picking an entry or typing into it is connected here to mark
    // the data changed.
    connect(cmbSensyu, &QComboBox::activated, this, &ModelWageDialog::changed);
    connect(cmbSensyu->lineEdit(), &QLineEdit::textEdited, this, &ModelWageDialog::changed);
}

void ModelWageDialog::Prepare()
{
    clearBoxes();
    fillList();
    fillGrid();
    // With rows present, the first row is shown; otherwise nothing is shown.
    if (!rows_.empty())
        locate(int(app::VarToIntSafe(rows_.front().MCCO)));
    dm_.state.DataChanged = 0;
    cmbSalaryID->setFocus(Qt::OtherFocusReason);
}

void ModelWageDialog::clearBoxes()
{
    filling_ = true;
    code_ = 0;
    cmbSalaryID->setCurrentIndex(-1);
    cmbSalaryID->setEditText(QString());
    for (QLineEdit* e : numberBoxes())
        e->setText(QStringLiteral("0"));
    // Index 0 is the default line style.
    cmbSensyu->setCurrentIndex(0);
    filling_ = false;
    pos_ = 0;
    showPosition();
}

void ModelWageDialog::fillList()
{
    // Only the wage rows of the open company's model code are loaded.
    modelWageRows(dm_, dm_.state.CurrentCompany.MDCO, rows_);
    filling_ = true;
    cmbSalaryID->clear();
    for (const data::ModelWageRow& r : rows_)
        cmbSalaryID->addItem(modelWageEntry(r));
    cmbSalaryID->setCurrentIndex(-1);
    // After clearBoxes, code_ is 0, so the box is left empty; callers that need the code again
    // keep it themselves.
    cmbSalaryID->setEditText(code_ != 0 ? QString::number(code_) : QString());
    filling_ = false;
    showPosition();
}

void ModelWageDialog::fillGrid()
{
    // An empty set still shows one blank row.
    Grid->clearContents();
    Grid->setRowCount(std::max<int>(1, int(rows_.size())));
    auto cell = [this](int row, int column, const QString& text, Qt::Alignment align) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(align | Qt::AlignVCenter);
        Grid->setItem(row, column, item);
    };
    for (size_t i = 0; i < rows_.size(); ++i) {
        const data::ModelWageRow& r = rows_[i];
        const int row = int(i);
        cell(row, 0, QString::number(row + 1), Qt::AlignRight);
        const QString values[9] = {r.MCCO, r.NENREI, r.KNENSU, r.KKNENSU, r.KKIN, r.SKIN, r.SYOUYO, r.NENSYU, r.SENSYU};
        for (int c = 0; c < 9; ++c)
            cell(row, c + 1, values[c], Qt::AlignRight);   // as stored
    }
}

void ModelWageDialog::showRow(int pos)
{
    pos_ = pos;
    filling_ = true;
    // An out-of-range pos, such as the 0 that locate passes, zeroes the boxes and position but
    // leaves the code box and code_ as they are.
    if (pos <= 0 || pos > int(rows_.size())) {
        pos_ = 0;
        for (QLineEdit* e : numberBoxes())
            e->setText(QStringLiteral("0"));
        cmbSensyu->setCurrentIndex(0);
    } else {
        const data::ModelWageRow& r = rows_[size_t(pos - 1)];
        txtNenrei->setText(QString::number(app::VarToIntSafe(r.NENREI)));
        txtKinzoku->setText(QString::number(app::VarToIntSafe(r.KNENSU)));
        txtKeiken->setText(QString::number(app::VarToIntSafe(r.KKNENSU)));
        // The stored line style is clamped to 0..5; for example, 9 shows style 5 and -1 shows
        // style 0.
        const int style = int(std::clamp<qint64>(app::VarToIntSafe(r.SENSYU), 0, 5));
        cmbSensyu->setCurrentIndex(style);
        cmbSensyu->setEditText(app::LineStyleText(cmbSensyu, style));
        txtKihon->setText(amountText(r.KKIN));
        txtSyotei->setText(amountText(r.SKIN));
        txtBonus->setText(amountText(r.SYOUYO));
        txtNensyu->setText(amountText(r.NENSYU));
        code_ = int(app::VarToIntSafe(r.MCCO));
        cmbSalaryID->setCurrentIndex(pos - 1);
        cmbSalaryID->setEditText(QString::number(code_));
        // The grid selection follows the row shown.
        Grid->setCurrentCell(pos - 1, 1);
        Grid->selectRow(pos - 1);
    }
    filling_ = false;
    showPosition();
}

void ModelWageDialog::locate(int code)
{
    // code_ is set first because showRow(0) does not touch it, so an unknown code stays current
    // for a new entry.
    code_ = code;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (app::VarToIntSafe(rows_[i].MCCO) == code) {
            showRow(int(i) + 1);
            return;
        }
    showRow(0);
    // showRow cleared filling_, so it is raised again for these changes to the code box.
    filling_ = true;
    cmbSalaryID->setCurrentIndex(-1);
    cmbSalaryID->setEditText(QString::number(code));
    filling_ = false;
}

bool ModelWageDialog::checkLeaving(QWidget* field)
{
    if (field == cmbSalaryID)
        return leaveCodeBox(cmbSalaryID, code_, [this](int code) { locate(code); });
    if (field == cmbSensyu) {
        QString message;
        // lineTypeOf turns the typed text into a style index, or gives no index and fills message
        // with the refusal.
        const auto style = lineTypeOf(cmbSensyu->currentText(), &message);
        if (!style) {
            warn(message);
            return false;
        }
        filling_ = true;
        // An accepted style is written back as the list's own text for that index.
        cmbSensyu->setCurrentIndex(*style);
        cmbSensyu->setEditText(app::LineStyleText(cmbSensyu, *style));
        filling_ = false;
        return true;
    }
    if (field == txtNenrei || field == txtKinzoku || field == txtKeiken)
        return checkNumberEdit(static_cast<QLineEdit*>(field), modelYearsField());
    if (field == txtKihon || field == txtSyotei || field == txtBonus || field == txtNensyu)
        return checkNumberEdit(static_cast<QLineEdit*>(field), modelAmountField());
    return true;
}

ModelWageTexts ModelWageDialog::texts() const
{
    ModelWageTexts t;
    // The model code comes from the open company; only the wage code comes from this screen.
    t.modelCode = dm_.state.CurrentCompany.MDCO;
    t.wageCode = code_;
    t.age = txtNenrei->text();
    t.service = txtKinzoku->text();
    t.experience = txtKeiken->text();
    t.basePay = txtKihon->text();
    t.scheduledPay = txtSyotei->text();
    t.bonus = txtBonus->text();
    t.annualIncome = txtNensyu->text();
    t.lineType = cmbSensyu->currentText();
    return t;
}

QWidget* ModelWageDialog::fieldOf(int field) const
{
    // The refusal's field number indexes this list, which is not the tab order: cmbSensyu is 8
    // here. A number outside 0..8 focuses the code box.
    QWidget* fields[] = {cmbSalaryID, txtNenrei, txtKinzoku, txtKeiken, txtKihon,
                         txtSyotei,   txtBonus,  txtNensyu,  cmbSensyu};
    return field >= 0 && field < int(std::size(fields)) ? fields[field] : cmbSalaryID;
}

void ModelWageDialog::btnAddClick()
{
    if (!exits_->checkFocused())
        return;
    // Add refuses when nothing was changed since the last time the screen was filled.
    if (!dm_.state.DataChanged) {
        warn(QStringLiteral("ﾃﾞｰﾀの変更がありません。"));
        txtNenrei->setFocus(Qt::OtherFocusReason);
        return;
    }
    const ModelWageInput in = readModelWage(texts());
    if (!in.row) {
        warn(in.refusal.message);
        fieldOf(int(in.refusal.field))->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!saveModelWage(dm_, *in.row))
        return;   // shown; the input stays on the screen
    // clearBoxes sets code_ to 0, so the code is kept here for locate to show the saved row again
    // in the reloaded list.
    const int code = code_;
    clearBoxes();
    fillList();
    fillGrid();
    locate(code);
    cmbSalaryID->setFocus(Qt::OtherFocusReason);
    dm_.state.DataChanged = 0;
}

void ModelWageDialog::btnDltClick()
{
    // Both a typed code and a chosen code_ are needed; text still in the box that was never
    // accepted leaves code_ at 0.
    if (cmbSalaryID->currentText().isEmpty() || code_ == 0) {
        warn(QStringLiteral("モデル賃金コードが入力されていません。"));
        cmbSalaryID->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!askDelete()) {
        txtNenrei->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The row is removed by both the model code and the wage code.
    if (!deleteModelWage(dm_, dm_.state.CurrentCompany.MDCO, code_))
        return;
    clearBoxes();
    fillList();
    fillGrid();
    // After a delete, the first remaining row is shown, if there is one.
    if (!rows_.empty())
        showRow(1);
    cmbSalaryID->setFocus(Qt::OtherFocusReason);
    dm_.state.DataChanged = 0;
}

void ModelWageDialog::btnCancelClick()
{
    clearBoxes();
    cmbSalaryID->setFocus(Qt::OtherFocusReason);
    // Cancel discards the changes without asking and points the grid's current cell back at row 0.
    Grid->setCurrentCell(0, 1);
    dm_.state.DataChanged = 0;
}

void ModelWageDialog::gridClick(int row)
{
    // Clicks outside rows_ are ignored, including the single blank row shown for an empty list.
    if (row < 0 || row >= int(rows_.size()))
        return;
    bool empty = true;
    for (int c = 0; c < 3; ++c)
        if (const QTableWidgetItem* item = Grid->item(row, c); item && !item->text().isEmpty())
            empty = false;
    if (empty)
        return;
    showRow(row + 1);
    // A clicked row replaces unsaved changes without asking, and the changed mark is cleared.
    dm_.state.DataChanged = 0;
}

QWidget* ModelWageDialog::stayField() const
{
    // The age box takes the focus when the user chooses to keep the changes.
    return txtNenrei;
}

} // namespace yardstick
