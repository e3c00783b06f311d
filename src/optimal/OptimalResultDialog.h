#pragma once
// The result table of the optimal wage analysis just run: every employee with the actual amount,
// the attributes, the optimal wage, the residual and its ratio, then totals, averages, the
// coefficients and the statistics, with the accuracy judgement in the status bar; on a second tab
// the regression summary (standard errors, t and p values, intervals, VIF, standardised
// coefficients, F) with its plain-language reading. CSV writes both to CSV/最適賃金の分析結果.CSV; 最適化 writes the optimal wages into the employee master and
// リセット undoes that. Made for each analysis, shown modally.

#include "optimal/OptimalResult.h"

#include <QDialog>

class QPushButton;
class QPlainTextEdit;
class QStatusBar;
class QTabWidget;
class QTableView;

namespace data {
class DataModule;
}

namespace optimal {

// The heading row of the optimal wage grids: sky blue cells with a grey border.
QString gridHeaderStyle();

class OptimalResultDialog : public QDialog {
    Q_OBJECT
public:
    OptimalResultDialog(data::DataModule& dm, const OptimalAnalysis& analysis, const analysis::RegressionWorkArea& work,
             QWidget* parent = nullptr);

    const ResultTable& table() const { return table_; }

    // 計算結果 (the table) and 回帰統計 (the summary; only when the analysis has one).
    QTabWidget* PageControl1 = nullptr;
    // The table below its heading row; the heading row is the grid's header.
    QTableView* Grid = nullptr;
    // The summary table (its heading row the header) and its reading.
    QTableView* GridSummary = nullptr;
    QPlainTextEdit* txtReading = nullptr;
    QPushButton* btnCSV = nullptr;
    QPushButton* btnXLSX = nullptr;   // the result as a workbook, to a file the user chooses
    QPushButton* btnReset = nullptr;
    QPushButton* btnUPDATE = nullptr;
    QPushButton* btnCloce = nullptr;
    QStatusBar* StatusBar1 = nullptr;

public Q_SLOTS:
    void btnCSVClick();
    void btnXLSXClick();
    void btnResetClick();
    void btnUPDATEClick();
    void btnCloceClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    // The 回帰統計 tab.
    QWidget* makeSummaryPage();
    // The four fixed columns stay in place over the grid when it scrolls sideways.
    void placeFixedColumns();

    data::DataModule& dm_;
    const OptimalAnalysis& analysis_;
    QString programDir_;
    ResultTable table_;
    QTableView* fixed_ = nullptr;
};

}  // namespace optimal
