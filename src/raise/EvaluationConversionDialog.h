#pragma once
// The evaluation conversion screen (評価の変換): the personnel evaluations of the open company and
// fiscal year with the pay steps each adds in raise management, for the wage table of the hidden
// list cmbChingin (no wage table in use), and on a second page the role evaluations. What it checks
// and stores is in EvaluationTable.h.
//
// The user may drag rows and columns to new places. Rows are read in their screen order (that is
// the order the table is stored in); columns by what they hold, so a column dragged elsewhere is
// still read as the code, the symbol or the steps its heading names.

#include "raise/EvaluationTable.h"

#include <QDialog>
#include <QTableWidget>

class QComboBox;
class QPushButton;
class QTabWidget;

namespace data {
class DataModule;
}

namespace salary {

using master::EvaluationKind;
using master::EvaluationRow;

// An evaluation grid: the code, the symbol and (personnel evaluations only) the steps, with Enter
// moving through the cells and adding a row at the end.
class EvaluationGrid : public QTableWidget {
    Q_OBJECT
public:
    EvaluationGrid(EvaluationKind kind, QWidget* parent);

    EvaluationKind kind() const { return kind_; }
    // The columns by what they hold.
    static constexpr int kCode = 0;
    static constexpr int kSymbol = 1;
    static constexpr int kSteps = 2;

    // The rows as they stand on the screen, top to bottom, each read from its code, symbol and steps
    // columns wherever those stand.
    std::vector<EvaluationRow> rows() const;
    // Replaces every row; the cursor goes to the first row's symbol.
    void setRows(const std::vector<EvaluationRow>& rows);
    // Puts the cursor on a row as it stands on the screen, in the column holding column (kCode,
    // kSymbol or kSteps).
    void goTo(int row, int column);
    // What Enter does: from the rightmost column of the last row a row is added (the next code, one
    // step) and the cursor goes to its symbol; from another column it moves right; from the rightmost
    // column of another row to the next row's symbol.
    void enterPressed();
    // Takes the text of a cell still being typed in, as leaving the cell would.
    void commitEditing();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QString cellText(int visualRow, int column) const;
    void setCell(int logicalRow, int logicalColumn, const QString& text);

    EvaluationKind kind_;
};

class EvaluationConversionDialog : public QDialog {
    Q_OBJECT
public:
    explicit EvaluationConversionDialog(data::DataModule& dm, QWidget* parent = nullptr);

    // The preparation before showing: the wage tables of the year, then both grids loaded.
    void Prepare();
    // The wage table the personnel evaluations are edited for (the code of cmbChingin's entry).
    int wageTable() const;

    QTabWidget* PageControl = nullptr;
    EvaluationGrid* Grid = nullptr;       // personnel evaluations (MHYOUKA)
    EvaluationGrid* RoleGrid = nullptr;   // role evaluations (YHYOUKA)
    QComboBox* cmbChingin = nullptr;      // hidden: "0 : なし" and the year's wage tables
    QPushButton* btnAdd = nullptr;
    QPushButton* btnClose = nullptr;

public Q_SLOTS:
    void btnAddClick();
    void btnCloseClick();

private:
    void load(EvaluationGrid* grid);

    data::DataModule& dm_;
};

} // namespace salary
