/*
 * Connects Qt widgets to the text and flag helpers declared with them. Each function reads its
 * widget into strings or states, lets a helper decide, then writes the result back or shows the
 * helper's message as a warning. Combo items have the form "code : name", and lookups go either
 * through a CodeListModel or through the item texts. Database lists are read with the current
 * DataModule's yearQuery, which FillComboFromSql closes after every use.
 */
#include "common/ComboHelpers.h"

#include "common/EmployeeCodeModel.h"
#include "data/DataModule.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>

#include <algorithm>

namespace app {

namespace {

// Everything here reaches the data through DataModule::current(), not through a module passed in.
data::AppState& state() { return data::DataModule::current().state; }

void warn(const QString& text)
{
    platform::dialogs().message(platform::MessageKind::Warning, text, platform::appTitle());
}

QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    items.reserve(box->count());
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Selects item index and, in an editable box, shows it as the text as well.
void selectItem(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    // A negative index leaves the edit text as it was.
    if (box->isEditable() && index >= 0)
        box->setEditText(box->itemText(index));
}

std::vector<bool> statesOf(const QList<QCheckBox*>& boxes)
{
    std::vector<bool> states;
    states.reserve(size_t(boxes.size()));
    for (const QCheckBox* b : boxes)
        states.push_back(b->isChecked());
    return states;
}

} // namespace

// The box is cleared before the query, so after a failed query it holds only the none item (with
// withNone) or nothing. Rows are read from the COMBNAME column; without that column, every row
// becomes VarToStrZero of an empty variant.
void FillComboFromSql(const QString& sql, QComboBox* box, bool withNone)
{
    box->clear();
    QStringList items;
    if (withNone)
        items << noneItem();
    data::DataModule& d = data::DataModule::current();
    data::Query& q = d.yearQuery;
    d.RunSql(q, sql, QLatin1Char('S'));   // a failure has been shown; the list keeps what it has
    if (q.isActive()) {
        const int column = q.columnIndex(QStringLiteral("COMBNAME"));
        while (!q.eof()) {
            items << VarToStrZero(column >= 0 ? q.value(column) : QVariant());
            // The read stops at the first failed step as well as at eof.
            if (!q.next())
                break;
        }
    }
    // The shared query is closed even when it did not run.
    q.close();
    box->addItems(items);
}

void FillEvaluationCombo(QComboBox* box, int wageTable)
{
    const data::OpenCompanySettings& c = state().CurrentCompany;
    // The condition is written from integer values only.
    FillComboFromSql(QStringLiteral("select HCO || ' : ' || HKIGOU as COMBNAME from MHYOUKA where KCO = ")
                         + QString::number(VarToIntSafe(c.KCO)) + QStringLiteral(" and NENDO = ")
                         + QString::number(VarToIntSafe(c.NENDO)) + QStringLiteral(" and SKCO = ")
                         + QString::number(wageTable) + QStringLiteral(" order by HCO"),
                     box, false);
    // Unlike withNone in FillComboFromSql, the none item goes last here, after the evaluations.
    box->addItem(noneItem());
}

void FillGradeCombo(QComboBox* box)
{
    box->clear();
    QStringList items;
    // Ten items: grades 1..9 at indexes 0..8, then the not-specified item at index 9.
    for (int n = 1; n <= 9; ++n)
        items << GradeItemText(n);
    items << notSpecifiedItem();
    box->addItems(items);
}

void FillLineStyleCombo(QComboBox* box)
{
    box->clear();
    box->addItems(lineStyleItems());
}

// n is clamped to 0..5: 7 gives item 5, and -1 gives item 0.
QString LineStyleText(QComboBox* box, int n) { return box->itemText(std::clamp(n, 0, 5)); }

int SelectComboCode(QComboBox* box, int code)
{
    // With a CodeListModel the row comes from the model's code lookup. Otherwise each item's code
    // text is compared, as text, with the decimal form of code: code 3 matches "3" of "3 : ...".
    if (const auto* codes = qobject_cast<const CodeListModel*>(box->model())) {
        const int row = codes->rowOfCode(code);
        if (row >= 0)
            selectItem(box, row);
        else
            box->setCurrentIndex(-1);
        return row;
    }
    const QString key = QString::number(code);
    for (int i = 0; i < box->count(); ++i) {
        if (itemCode(box->itemText(i)) == key) {
            selectItem(box, i);
            return i;
        }
    }
    // With no match the selection is cleared and -1 returned.
    box->setCurrentIndex(-1);
    return -1;
}

int ComboCode(QComboBox* box)
{
    // 0 stands for no selection, for an item without " : " and for a code that does not parse, as
    // well as for code 0 itself.
    const int i = box->currentIndex();
    if (i < 0)
        return 0;
    const QString item = box->itemText(i);
    if (!item.contains(QStringLiteral(" : ")))
        return 0;
    return int(parseWholeNumber(itemCode(item)).value_or(0));
}

QString ComboName(QComboBox* box)
{
    const int i = box->currentIndex();
    return i < 0 ? QString() : itemName(box->itemText(i));
}

QString CodeComboText(QComboBox* box, const QString& codeText, bool zeroMeansNone)
{
    const CodeChoice choice = chooseCodeItem(itemsOf(box), codeText, zeroMeansNone);
    if (choice.index >= 0)
        box->setCurrentIndex(choice.index);
    return choice.text;
}

bool CheckCodeCombo(QComboBox* box, bool required, int& code, bool mustExist, bool zeroForbidden)
{
    QStringList items;
    int row = -1;
    // With a CodeListModel only the typed code's item goes to checkCodeText, so an index of 0
    // means that item and is mapped back to its row.
    if (const auto* codes = qobject_cast<const CodeListModel*>(box->model())) {
        // Only the entry of the typed code is looked at.
        if (const auto n = parseWholeNumber(typedCode(box->currentText())))
            row = codes->rowOfCode(*n);
        if (row >= 0)
            items << box->itemText(row);
    } else {
        items = itemsOf(box);
    }
    CodeCheck r = checkCodeText(items, box->currentText(), required, mustExist, zeroForbidden);
    if (row >= 0 && r.index == 0)
        r.index = row;
    // code is set even when the check fails.
    code = r.code;
    if (!r.accepted) {
        warn(r.message);
        return false;
    }
    if (r.index >= 0) {
        selectItem(box, r.index);
    } else if (!r.text.isEmpty()) {
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->setEditText(r.text);
    }
    return true;
}

CodeText SplitCodeText(QComboBox* box) { return splitCodeText(box->currentText()); }

CodeText SplitCodeText(QLineEdit* edit) { return splitCodeText(edit->text()); }

bool CheckIntEdit(QLineEdit* edit, int maxLength, const QString& format, qint64 min, qint64 max)
{
    const FieldCheck r = checkIntText(edit->text(), maxLength, format, min, max);
    if (!r.accepted) {
        warn(r.message);
        return false;
    }
    // The edit's text is replaced only when the check returns a reformatted text.
    if (!r.text.isEmpty())
        edit->setText(r.text);
    return true;
}

bool CheckFloatEdit(QLineEdit* edit, int maxLength, const QString& format)
{
    const FieldCheck r = checkFloatText(edit->text(), maxLength, format);
    if (!r.accepted) {
        warn(r.message);
        return false;
    }
    if (!r.text.isEmpty())
        edit->setText(r.text);
    return true;
}

QString CheckedInList(const QList<QCheckBox*>& boxes) { return CheckedInList(statesOf(boxes)); }

void SetChecksFromFlags(const QList<QCheckBox*>& boxes, const QString& flags)
{
    // The flags are spread over exactly as many states as there are boxes.
    const std::vector<bool> states = statesFromFlags(flags, int(boxes.size()));
    for (qsizetype i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setChecked(states[size_t(i)]);
}

QString FlagsFromChecks(const QList<QCheckBox*>& boxes) { return flagsFromStates(statesOf(boxes)); }

void SetAllChecked(const QList<QCheckBox*>& boxes, bool checked)
{
    for (QCheckBox* b : boxes)
        b->setChecked(checked);
}

int FirstCheckedIndex(const QList<QRadioButton*>& buttons)
{
    std::vector<bool> states;
    states.reserve(size_t(buttons.size()));
    for (const QRadioButton* b : buttons)
        states.push_back(b->isChecked());
    return firstChecked(states);
}

void ShowWageFormLabels(int workForm, const std::array<QLabel*, 8>& labels)
{
    // Null labels are skipped, so a screen can leave out any of the eight.
    const std::array<QString, 8> captions = WageFormLabels(workForm);
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i])
            labels[i]->setText(captions[i]);
}

bool LoadPictureFile(QLabel* image, QString& name)
{
    const std::optional<QImage> picture = loadPicture(name);
    // On failure both the shown picture and the caller's name are cleared.
    if (!picture) {
        image->clear();
        name.clear();
        return false;
    }
    image->setPixmap(QPixmap::fromImage(*picture));
    return true;
}

} // namespace app
