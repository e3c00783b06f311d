#pragma once
// The employee list of raise management as a table model over the employees read as they are looked
// at (data::EmployeePages): one line per employee, the columns of the screen's grid (row number,
// code, number, name, age, service, achievement rate, grade, new grade, step, new step, mark). A
// company of any size is listed at once; only the lines shown are read, and their cells made when
// the view asks.

#include "data/EmployeePages.h"
#include "raise/RaiseCalc.h"

#include <QAbstractTableModel>

namespace salary {

class RaiseListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RaiseListModel(data::DataModule& dm, QObject* parent = nullptr);

    // Reads the list of the open company and year again, all grades or grade 1..9. False after a
    // database error (shown).
    bool load(int grade);
    int count() const { return pages_.count(); }
    const data::EmployeePages& pages() const { return pages_; }
    qint64 code(int row) const { return pages_.code(row); }
    // The line of a row, read with its page when needed.
    RaiseListRow line(int row) const { return raiseListRow(pages_.row(row)); }
    // The line of an employee code; -1 when it is not listed.
    int rowOf(qint64 sco) const { return pages_.rowOf(sco); }
    // Reads one line again (after its employee was saved).
    void refreshRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static constexpr int kColumns = 12;
    // Widths of the columns in pixels.
    static int columnWidth(int column);

private:
    mutable data::EmployeePages pages_;
};

} // namespace salary
