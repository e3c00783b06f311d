#pragma once
// The plot window: the one chart engine of every analysis. A calling screen writes its settings
// (MCHART) and plot rows (DCHART), then hands over with openChart(); the window loads both into its
// series, fits them, sets the axes and draws. The user can change the axis ranges, copy the chart,
// go back to the calling screen, open employee panels from a point, read the analysis evaluation,
// and on the raise curve design chart (1050) click tentative curves and import them.
//
// The window stays open beside the main window (not modal). Points are drawn by the chart itself
// (ChartPainter); a left click on a point opens the point menu beside it, whose panel items go to
// openPanel (installed by the employee panels). A click that hits no point opens no menu.

#include "analysis/PlotData.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class RightEdit;

namespace data {
class DataModule;
}

namespace analysis {

class SpinButton;
class PlotWindow;
class AnalysisResultWindow;

// The drawing area right of the entry panel.
class ChartCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ChartCanvas(PlotWindow* window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PlotWindow* window_;
};

class PlotWindow : public QWidget {
    Q_OBJECT
public:
    explicit PlotWindow(data::DataModule& dm, QWidget* parent = nullptr);
    ~PlotWindow() override;

    static constexpr int panelWidth = 73;

    // The window's chart number: what it shows and which screen its back button reopens (0 when
    // nothing is shown).
    int PlotChartNo{0};
    // The chart number of the analysis screen prepared last; its screen is closed by 操作パネルに戻る.
    int CurrentChartNo{0};

    // What each analysis screen gives the window: how to reopen it modally (its own preparation
    // included) and how to close it.
    struct CallingScreen {
        std::function<void()> reopen;
        std::function<void()> close;
    };
    void setCallingScreen(int chartNo, CallingScreen screen);

    // The hand-over of a calling screen that has written its MCHART and DCHART rows: sets the chart
    // number and the caption "プロット　 【　" + title + "　】", shows the window and prepares it.
    void openChart(int chartNo, const QString& title);
    // The loading sequence, ending in a first drawing.
    void Prepare();
    // Whether points of a chart are still on the window, and their removal (the chart is redrawn
    // without them).
    bool hasPointLabels() const { return !data_.chart.points.empty(); }
    void RemovePointLabels();
    // Closes the employee panels opened from points (installed by the panels).
    void ClosePanels();
    std::function<void()> closePanels;

    // A left click on a plotted point: the plot row (index into the rows read) and the position of
    // the point's label on the screen, after the point menu has opened beside it.
    std::function<void(int row, QPoint globalPosition)> pointClicked;
    // An employee panel chosen from the point menu (1 profile, 2 evaluation, 3 career, 4 wage
    // information, 6 optimal wage, 7 image) for the clicked point, whose label is at labelGlobal.
    std::function<void(int panelNo, const PlotPoint& point, QPoint labelGlobal)> openPanel;
    // Printing of the chart (installed by the report writer).
    std::function<void()> printChart;
    // Chart 1070: shows the residuals of the optimal wage analysis and gives their window, which
    // closes with the panels (installed by the optimal wage screens). Without it 残差 is hidden.
    std::function<QWidget*()> showResiduals;
    // Chart 1050: called after a tentative curve has been imported, so that the raise curve design
    // screen reloads its grid from DSPDRAW and marks its data as changed (installed by that screen).
    std::function<void()> designCurveImported;

    const PlotData& plotData() const { return data_; }
    PlotData& plotData() { return data_; }
    // The plot row clicked last (-1 before any click).
    int clickedRow() const { return clickedRow_; }
    // The panel number chosen last from the point menu (0 before any).
    int lastPanelNo() const { return lastPanelNo_; }
    // Where the point menu opens: the clicked label's screen position + (10, 25).
    QPoint pointMenuPosition() const { return clickedLabel_ + QPoint(10, 25); }
    // The analysis result window (made on first use).
    AnalysisResultWindow* analysisWindow();
    ChartCanvas* canvas() const { return canvas_; }

    // The chart as the copy button puts it on the clipboard.
    QImage copyImage() const;
    // Saves the chart picture (the drawing on the screen with the chart's title) to path; false
    // after the error message.
    bool savePicture(const QString& path, ChartPictureFormat format, int dpi);

    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    RightEdit* txtXMin = nullptr;
    RightEdit* txtXMax = nullptr;
    RightEdit* txtYMin = nullptr;
    RightEdit* txtYMax = nullptr;
    SpinButton* spnXMin = nullptr;
    SpinButton* spnXMax = nullptr;
    SpinButton* spnYMin = nullptr;
    SpinButton* spnYMax = nullptr;
    QPushButton* btnExec = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnBack = nullptr;
    // Chart 1070: the residuals of the analysis (as 残差と外れ値 of the background menu).
    QPushButton* btnResidual = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtDispNo = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btn1Dlt = nullptr;

    // The point menu (opened from a point click) and the background menu (right click).
    QMenu* PopupMenu1 = nullptr;
    QAction* mnProfile = nullptr;
    QAction* mnJinji = nullptr;
    QAction* mnCarya = nullptr;
    QAction* mnSalary = nullptr;
    QAction* mnMatrix = nullptr;
    QAction* mnFit = nullptr;
    QAction* mnImage = nullptr;
    QAction* mnPicture1 = nullptr;   // 図の保存 in the point menu
    QAction* mnExit = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* mnCopy = nullptr;
    QAction* mnPrint = nullptr;
    QAction* mnPicture = nullptr;    // 図の保存
    QAction* mnAnalize = nullptr;
    QAction* mnAnalFit = nullptr;
    QAction* mnResidual = nullptr;
    QAction* mnEnd = nullptr;

public Q_SLOTS:
    void btnExecClick();
    void btnPrintClick();
    void btnCopyClick();
    // 図の保存: asks for the file, format and resolution, then saves the picture.
    void mnPictureClick();
    void btnBackClick();
    void mnEndClick();
    void mnExitClick();
    void mnAnalizeClick();
    void mnAnalFitClick();
    // Chart 1070: the residual chart and the employees paid far from the model.
    void mnResidualClick();
    // Chart 1050: forget the last clicked point; import the clicked points as a tentative curve.
    void btn1DltClick();
    void btnImportClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ChartCanvas;
    enum class Axis { XMin, XMax, YMin, YMax };
    void buildControls();
    // The check of an axis field when it is left or its spin button is clicked; false after a message.
    bool checkAxisField(Axis axis);
    void showScale();
    void setSpinRanges();
    qint64& axisValue(Axis axis);
    RightEdit* axisField(Axis axis) const;
    SpinButton* axisSpin(Axis axis) const;
    void spinClicked(Axis axis, int step);
    // Click handling of the canvas: a point under a left click, the background menu on a right click.
    void canvasPressed(QPoint windowPixel, QPoint globalPosition, Qt::MouseButton button);
    // Chart 1050: a click on the background enters a tentative point.
    void enterTentativePoint(QPoint windowPixel, QPoint globalPosition);
    bool checkDrawingNoField();
    void choosePanel(int panelNo);

    data::DataModule& dm_;
    PlotData data_;
    ChartCanvas* canvas_ = nullptr;
    std::map<int, CallingScreen> callers_;
    int clickedRow_{-1};
    QPoint clickedLabel_;
    int lastPanelNo_{0};
    AnalysisResultWindow* analysisWindow_ = nullptr;
    QPointer<QWidget> residualWindow_;
    bool checking_{false};
};

}  // namespace analysis
