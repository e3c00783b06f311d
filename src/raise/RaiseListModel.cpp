/*
 * Serves the raise list to a table view from pages_, an EmployeePages that reads employees as
 * their rows are asked for, and turns each row into a RaiseListRow through raiseListRow. load
 * resets the whole model around a new read. refreshRow makes pages_ forget one row, so the next
 * data call reads it again, and tells the view to repaint that row. data makes the text of each
 * cell when asked, so only the rows the view paints are read.
 */
#include "raise/RaiseListModel.h"

#include "common/SharedRoutines.h"

namespace salary {

namespace {

// Pixel widths by column, kColumns of them, in the same column order as data and headerData.
const int kWidths[RaiseListModel::kColumns] = {30, 50, 50, 120, 40, 40, 60, 55, 55, 55, 55, 100};

} // namespace

RaiseListModel::RaiseListModel(data::DataModule& dm, QObject* parent) : QAbstractTableModel(parent), pages_(dm) {}

bool RaiseListModel::load(int grade)
{
    // The reset brackets the read, so the view lets go of its rows before the count changes; the
    // result of the read is passed on as it is.
    beginResetModel();
    const bool good = pages_.load(grade);
    endResetModel();
    return good;
}

void RaiseListModel::refreshRow(int row)
{
    if (row < 0 || row >= pages_.count())
        return;
    // Forgetting the row makes the next line() read it from the database with the saved values.
    pages_.forget(row);
    Q_EMIT dataChanged(index(row, 0), index(row, kColumns - 1));
}

int RaiseListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : pages_.count(); }

int RaiseListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

// Columns outside 0..11 get 50 pixels.
int RaiseListModel::columnWidth(int column) { return column >= 0 && column < kColumns ? kWidths[column] : 50; }

QVariant RaiseListModel::data(const QModelIndex& index, int role) const
{
    // Invalid indexes and rows at or past the count give no data.
    if (!index.isValid() || index.row() >= pages_.count())
        return {};
    const int c = index.column();
    if (role == Qt::TextAlignmentRole)
        return int((c == 2 || c == 3 || c == 11 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // Each cell asked for reads its line, and reads its page first when that page is not held yet.
    const RaiseListRow r = line(index.row());
    switch (c) {
    // The position in the list, counted from 1, not a stored value.
    case 0: return index.row() + 1;
    case 1: return QString::number(r.sco);
    case 2: return r.scot;
    case 3: return r.name;
    case 4: return QString::number(r.age);
    case 5: return QString::number(r.service);
    // Achievement rate with one decimal, through the app's number format.
    case 6: return app::formatNumber(QStringLiteral("0.0"), r.achievement);
    case 7: return QString::number(r.grade);
    case 8: return QString::number(r.newGrade);
    case 9: return QString::number(r.step);
    case 10: return QString::number(r.newStep);
    // Mark 0 shows blank; any other mark shows the name of its item.
    case 11: return r.mark == 0 ? QString() : app::itemName(app::MarkItemText(int(r.mark)));
    }
    return {};
}

QVariant RaiseListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Row numbers come from column 0, so vertical sections get no text.
    if (orientation == Qt::Vertical)
        return {};
    static const char* const titles[kColumns] = {"", "社員ｺｰﾄﾞ", "社員Ｎｏ", "氏　名", "年齢", "勤続",
                                                 "達成率", "等級", "新等級", "能力点数", "New点数", "プロット"};
    return section >= 0 && section < kColumns ? QString::fromUtf8(titles[section]) : QString();
}

} // namespace salary
