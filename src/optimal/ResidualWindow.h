#pragma once
// The residual window of the optimal wage analysis (残差と外れ値), opened from the plot window of
// chart 1070: the residual chart (residual against the fitted value, the marks of the groups,
// dashed lines at two residual standard deviations, rings around the listed employees) and the
// list of the employees whose standardised residual lies beyond ±2, paid above the model first.
// A double click on a listed employee opens the optimal wage panel, a right click (or a click on a
// point of the chart) the menu of every employee panel. Not modal; refilled on each opening from
// the analysis last run.

#include "optimal/OptimalResiduals.h"

#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QTableView;

namespace optimal {

class ResidualWindow;

// The chart area: draws with ResidualChartPainter and finds the point under a click.
class ResidualCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ResidualCanvas(ResidualWindow* window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ResidualWindow* window_;
};

class ResidualWindow : public QWidget {
    Q_OBJECT
public:
    explicit ResidualWindow(QWidget* parent = nullptr);

    // Fills the window from an analysis, its work area and the marks of the plotted chart.
    void fill(const OptimalAnalysis& analysis, const analysis::RegressionWorkArea& work,
              const analysis::MarkSet& marks);

    // Opens an employee panel (the plot window's kinds: 1 profile … 7 image) for an employee with
    // its top-left corner at a screen position (installed by the program's panel wiring).
    std::function<void(int panelKind, int employeeCode, QPoint topLeft)> openPanel;

    const ResidualAnalysis& residuals() const { return residuals_; }
    const ResidualChartModel& chartModel() const { return model_; }
    // The employee the panel menu is for (index into residuals().employees; -1 before any).
    int chosenEmployee() const { return chosen_; }

    ResidualCanvas* Chart = nullptr;
    QLabel* labList = nullptr;
    QTableView* GridOutliers = nullptr;
    QLabel* labNote = nullptr;
    // The panel menu: プロフィール, 人事考課, キャリア, 賃金情報, 最適賃金, イメージ.
    QMenu* PopupMenu1 = nullptr;

public Q_SLOTS:
    // The listed employee of a list row, or of a chart point, whose panels the menu opens.
    void chooseListRow(int row);
    void choosePoint(int index);
    // Opens panel kind for the chosen employee beside position.
    void openChosenPanel(int panelKind, QPoint position);

private:
    friend class ResidualCanvas;
    void canvasPressed(QPoint pixel, QPoint globalPosition, Qt::MouseButton button);

    ResidualAnalysis residuals_;
    ResidualChartModel model_;
    std::vector<int> order_;   // list row → employee index
    int chosen_{-1};
    QPoint menuPosition_;
};

}  // namespace optimal
