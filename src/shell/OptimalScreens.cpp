/*
 * Puts the optimal wage screen and its residual window into the main window and the plot window,
 * and builds the screenshots of both over the sample company. installOptimalScreens makes the
 * dialog a child of the main window and connects one opening function to the menu item and to the
 * plot window's calling screen for the OptimalWage chart; it then installs the residual window.
 * Both installers look for an existing child first, so repeated calls return the same objects.
 * preparedScreen sets the dialog's choices the way a user would, and analysedScreen runs the
 * calculation on top of that.
 */
#include "shell/OptimalScreens.h"

#include "analysis/ChartScale.h"
#include "analysis/PlotWindow.h"
#include "common/RightEdit.h"
#include "curves/SelectionControls.h"
#include "data/DataModule.h"
#include "optimal/ResidualWindow.h"
#include "optimal/OptimalResultDialog.h"
#include "optimal/OptimalWageDialog.h"
#include "shell/AnalysisScreens.h"
#include "shell/PanelScreens.h"
#include "shell/MainWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>

namespace optimal {

OptimalWageDialog* installOptimalScreens(app::MainWindow& main, analysis::PlotWindow& plot)
{
    // findChild searches all descendants of the main window, and the dialog is created as its
    // child, so a second call finds it.
    if (auto* existing = main.findChild<OptimalWageDialog*>())
        return existing;
    auto* screen = new OptimalWageDialog(main.dm(), &plot, &main);
    // One function serves both the menu and the plot window's return path: each opening runs
    // Prepare again before the modal exec.
    auto open = [screen] {
        screen->Prepare();
        screen->exec();
    };
    main.setScreenOpener(app::MenuItem::OptimalWage, open);
    // The second function rejects the dialog, which ends its exec and returns control to whoever
    // opened it.
    plot.setCallingScreen(analysis::chart::OptimalWage, {open, [screen] { screen->reject(); }});

    installResidualWindow(main.dm(), plot, *screen);
    return screen;
}

ResidualWindow* installResidualWindow(data::DataModule& dm, analysis::PlotWindow& plot, const OptimalWageDialog& screen)
{
    // The residual window is created as a child of the plot window, which is what lets this lookup
    // find it again.
    if (auto* existing = plot.findChild<ResidualWindow*>())
        return existing;
    // Beside the plot window, closed with its panels; the employee panels are the plot's.
    auto* residuals = new ResidualWindow(&plot);
    // The lambdas keep raw pointers. openPanel is stored on the residual window, which is the
    // plot's child, so the plot outlives it.
    data::DataModule* data = &dm;
    analysis::PlotWindow* window = &plot;
    residuals->openPanel = [data, window](int panelKind, int employeeCode, QPoint topLeft) {
        panels::openEmployeePanel(*data, panels::panelRegistry(), panelKind, employeeCode, topLeft, window);
    };
    const OptimalWageDialog* optimalScreen = &screen;
    // Refills the window every time 残差 is used, from the dialog's lastAnalysis at that moment,
    // then brings it to the front.
    plot.showResiduals = [optimalScreen, residuals, window]() -> QWidget* {
        residuals->fill(optimalScreen->lastAnalysis(), analysis::regressionWorkArea(),
                        window->plotData().chart.employeeMarks);
        residuals->show();
        residuals->raise();
        return residuals;
    };
    return residuals;
}

namespace {

// The screen over the sample company as a user sets it up: 項目Ⅰ on age, service and grade,
// everyone, an optimal area of ±10 %.
OptimalWageDialog* preparedScreen(app::ScreenshotSession& s, const char* fileName)
{
    // nullptr when the sample company cannot be opened; every screenshot built on this screen is
    // then skipped.
    if (!s.openSampleCompany(fileName))
        return nullptr;
    analysis::PlotWindow* plot = analysis::installAnalysisScreens(s.main).plotWindow;
    OptimalWageDialog* w = installOptimalScreens(s.main, *plot);
    w->Prepare();
    w->optY[0]->setChecked(true);
    // Checks the first, second and fifth explanatory options and clears all the others.
    for (int i = 0; i < w->optX.size(); ++i)
        w->optX[i]->setChecked(i == 0 || i == 1 || i == 4);
    w->selection->optSalary[4]->setChecked(true);
    w->selection->optSex[2]->setChecked(true);
    w->optMark[3]->setChecked(true);
    w->selection->btnPlotAll->click();
    w->selection->btnTokyuAll->click();
    w->optGraph->setChecked(true);
    // An upper level of 10 and a lower level of -10 give the ±10 % optimal area.
    w->txtLevel1->setText(QStringLiteral("10"));
    w->txtLevel2->setText(QStringLiteral("-10"));
    w->txtTitle->setText(QStringLiteral("項目Ⅰの最適賃金"));
    w->txtBikou->setPlainText(QStringLiteral("年齢・勤続・資格等級による重回帰分析"));
    return w;
}

} // namespace

QWidget* optimalWageScreenshot(app::ScreenshotSession& s)
{
    return preparedScreen(s, "TQK1070-sample.png");
}

namespace {

// The screen after 計　算 over the sample company; nullptr (said on stderr) when nothing was analysed.
OptimalWageDialog* analysedScreen(app::ScreenshotSession& s, const char* fileName)
{
    OptimalWageDialog* w = preparedScreen(s, fileName);
    if (!w)
        return nullptr;
    // The result table is shown by the screenshot run, not modally.
    w->showResult = [](const OptimalAnalysis&) {};
    w->btnKeisanClick();
    w->showResult = nullptr;
    // An empty employee list in the last analysis is taken to mean the calculation did not run.
    if (w->lastAnalysis().employees.empty()) {
        app::screenshotLog() << fileName << " skipped: the analysis did not run" << Qt::endl;
        return nullptr;
    }
    return w;
}

} // namespace

bool runSampleAnalysis(app::ScreenshotSession& s, const char* fileName) { return analysedScreen(s, fileName) != nullptr; }

QWidget* optimalResultScreenshot(app::ScreenshotSession& s)
{
    OptimalWageDialog* w = analysedScreen(s, "TFQK1071-sample.png");
    if (!w)
        return nullptr;
    // Owned by the main window; it refers to the screen's analysis, which lives as long.
    auto* result = new OptimalResultDialog(s.dm, w->lastAnalysis(), analysis::regressionWorkArea(), &s.main);
    // The end of the table: the last employees, totals, averages, coefficients and statistics.
    result->show();
    // Lets the newly shown dialog handle its pending events before the scroll, so the table has
    // been laid out when it scrolls to the end.
    app::settleEvents();
    result->Grid->scrollToBottom();
    return result;
}

QWidget* optimalSummaryScreenshot(app::ScreenshotSession& s)
{
    // The cast relies on optimalResultScreenshot returning either nullptr or an
    // OptimalResultDialog.
    auto* result = static_cast<OptimalResultDialog*>(optimalResultScreenshot(s));
    if (!result)
        return nullptr;
    // Index 1 is the 回帰統計 tab.
    result->PageControl1->setCurrentIndex(1);
    return result;
}

QWidget* residualWindowScreenshot(app::ScreenshotSession& s)
{
    // Building the chart-1070 plot prepares the optimal screen and analyses it. Its result is what
    // the residual menu then reads.
    if (!plotWindow1070Screenshot(s))
        return nullptr;
    analysis::PlotWindow* plot = analysis::installAnalysisScreens(s.main).plotWindow;
    plot->mnResidualClick();
    auto* window = plot->findChild<ResidualWindow*>();
    // The window is missing when mnResidualClick did not create it. It is empty when the analysis
    // produced no residuals.
    if (!window || window->residuals().employees.empty()) {
        app::screenshotLog() << "ResidualWindow-sample.png skipped: no residuals of the analysis" << Qt::endl;
        return nullptr;
    }
    return window;
}

QWidget* plotWindow1070Screenshot(app::ScreenshotSession& s)
{
    OptimalWageDialog* w = preparedScreen(s, "TQK1100-1070.png");
    if (!w)
        return nullptr;
    // btnAnalizeClick plots the analysis. The chart number is checked afterwards to confirm that
    // the plot window really shows chart 1070.
    w->btnAnalizeClick();
    analysis::PlotWindow* plot = analysis::installAnalysisScreens(s.main).plotWindow;
    return app::plotWindowPicture(plot, plot->PlotChartNo == analysis::chart::OptimalWage, "TQK1100-1070.png",
                                  "the analysis found no employee");
}


}  // namespace optimal
