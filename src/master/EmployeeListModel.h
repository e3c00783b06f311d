#pragma once
// The employee list of the register as a model over the employees read as they are looked at
// (data::EmployeePages), so that a company of 100,000 employees is listed at once, without a widget
// or a string per cell: only the rows shown are read, and their cells made when the view asks.
//
// EmployeeListModel is the grid (ten columns; the row numbers are the vertical header). With no
// employee it shows one empty row. The row of the cursor is painted blue with white text while the
// highlight is on. Its codes() model lists the same employees as "SCO : SNA" for the code box.

#include "data/EmployeePages.h"

#include <QAbstractTableModel>

namespace app {
class EmployeeCodeModel;
}

namespace data {
class DataModule;
}

namespace master {

class EmployeeListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit EmployeeListModel(data::DataModule& dm, QObject* parent = nullptr);

    // Reads the list of the open company and year again (the codes; rows as they are shown), all
    // grades or only grade 1..9. False after a database error (shown).
    bool load(int grade);
    int count() const { return pages_.count(); }
    // The employee of a row (0-based), read with its page when needed.
    const data::EmployeeRow& employee(int row) const { return pages_.row(row); }
    // The 0-based place of an employee code (compared as text); -1 when not listed.
    int indexOfCode(const QString& code) const;
    app::EmployeeCodeModel* codes() const { return codes_; }

    // The highlighted row (0-based) while on is set.
    void setHighlight(bool on, int row);
    bool highlight() const { return highlight_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Widths of the columns and of the row numbers.
    static int columnWidth(int column);
    static constexpr int rowNumberWidth = 30;

private:
    mutable data::EmployeePages pages_;
    app::EmployeeCodeModel* codes_ = nullptr;
    bool highlight_ = false;
    int highlightRow_ = -1;
};

} // namespace master
