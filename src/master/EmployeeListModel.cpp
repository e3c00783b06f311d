/*
 * Serves the register's employee list to a view without building a widget or string per cell. Rows
 * come from the paged reader pages_, and each cell's text is made on request by employeeCellText.
 * The code-box model codes_ is reloaded inside the same reset as the table, so both show one
 * reload. With no employees the model reports one row whose cells are empty. The highlight is a
 * flag plus a row, and a change repaints only the row it leaves and the row it enters.
 */
#include "master/EmployeeListModel.h"

#include "common/EmployeeCodeModel.h"
#include "common/ScreenLook.h"
#include "master/EmployeeEntry.h"

#include <QBrush>
#include <QColor>

namespace master {

namespace {

// Indexed by view column 0..9. headerData and columnWidth check the index before reading this
// table or kWidths.
const char* const kTitles[10] = {"コード", "社員番号", "氏　　名", "年　齢", "勤　続",
                                 "役　職", "本年評価", "資格等級", "能力点数", "達成率％"};
const int kWidths[10] = {60, 60, 110, 50, 50, 70, 70, 70, 60, 60};

} // namespace

EmployeeListModel::EmployeeListModel(data::DataModule& dm, QObject* parent)
    : QAbstractTableModel(parent), pages_(dm), codes_(new app::EmployeeCodeModel(pages_, this))
{
}

// The code model's reload is nested inside the table reset, so views of both models drop their
// cached rows before pages_ reloads. The highlighted row goes back to -1, but the on/off flag is
// kept.
bool EmployeeListModel::load(int grade)
{
    beginResetModel();
    codes_->beginReload();
    const bool good = pages_.load(grade);
    highlightRow_ = -1;
    codes_->endReload();
    endResetModel();
    return good;
}

// Worked cases: "12" converts to 12, and "12" prints back equal, so the row is looked up. "007"
// converts to 7, but "7" differs from "007", so the result is -1. Text that is not a number gives
// -1.
int EmployeeListModel::indexOfCode(const QString& code) const
{
    bool ok = false;
    const qint64 n = code.toLongLong(&ok);
    // Compared as text: "007" is not the code 7.
    if (!ok || QString::number(n) != code)
        return -1;
    return pages_.rowOf(n);
}

// Only the row losing the highlight and the row gaining it are repainted. Example: lit row 3 moved
// to row 5 emits rows 3 and 5. Turning it off makes the new row -1, so only the old row repaints.
// Rows outside the table, such as -1, are skipped.
void EmployeeListModel::setHighlight(bool on, int row)
{
    const int before = highlight_ ? highlightRow_ : -1;
    highlight_ = on;
    highlightRow_ = row;
    const int after = highlight_ ? highlightRow_ : -1;
    for (int r : {before, after})
        if (r >= 0 && r < rowCount())
            Q_EMIT dataChanged(index(r, 0), index(r, columnCount() - 1));
}

int EmployeeListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The placeholder row keeps the grid from being empty. Its cells are blank because data()
    // returns an empty string for any row at or past count().
    return pages_.count() == 0 ? 1 : pages_.count();
}

int EmployeeListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 10; }

QVariant EmployeeListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Alignment test examples: view columns 2, 5 and 6 become 3, 6 and 7, which are the name,
    // position and this year's evaluation.
    const int column = index.column() + 1;   // the columns as the screen numbers them: 0 is the row number
    const bool lit = highlight_ && index.row() == highlightRow_;
    switch (role) {
    case Qt::DisplayRole:
        if (index.row() >= pages_.count())
            return QString();
        return employeeCellText(pages_.row(index.row()), column);
    case Qt::TextAlignmentRole:
        // Names, positions and evaluation symbols read from the left, numbers from the right.
        return int((column == 3 || column == 6 || column == 7 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    // Colours come for every cell of the lit row, including the blank placeholder row.
    case Qt::BackgroundRole: return QBrush(lit ? app::highlightColor() : QColor(Qt::white));
    case Qt::ForegroundRole: return QBrush(lit ? app::highlightedTextColor() : QColor(Qt::black));
    default: return {};
    }
}

QVariant EmployeeListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < 10 ? QString::fromUtf8(kTitles[section]) : QString();
    // Row numbers are 1-based, so section 0 shows "1". The placeholder row of an empty list gets
    // no number.
    return pages_.count() == 0 ? QString() : QString::number(section + 1);
}

// Columns outside 0..9 get a width of 60.
int EmployeeListModel::columnWidth(int column) { return column >= 0 && column < 10 ? kWidths[column] : 60; }

} // namespace master
