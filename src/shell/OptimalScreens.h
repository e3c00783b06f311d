#pragma once
// The optimal wage screens in the program: the optimal wage screen, created once and owned by the
// main window, reached from its 最適化賃金(&F) item and from the plot window's back button while it
// shows chart 1070; the residual window beside the plot window of chart 1070; and their
// screenshots for the --screenshots run.

#include "shell/Screenshots.h"

#include <vector>

class QWidget;

namespace app {
class MainWindow;
}

namespace analysis {
class PlotWindow;
}

namespace data {
class DataModule;
}

namespace optimal {

class OptimalWageDialog;

// Creates the screen (once; a second call returns the same one), connects 最適化賃金(&F) to it and
// makes it the calling screen of chart 1070 on the plot window.
OptimalWageDialog* installOptimalScreens(app::MainWindow& main, analysis::PlotWindow& plot);

class ResidualWindow;

// Gives the plot window its residual window (once; a second call returns the same one): 残差 shows
// the residuals of the analysis last run on screen, with the marks of the plotted chart, and its
// list opens the program's employee panels beside the plot window.
ResidualWindow* installResidualWindow(data::DataModule& dm, analysis::PlotWindow& plot, const OptimalWageDialog& screen);

// The screenshots, each a line of the screenshot table:
//   TQK1070-sample.png    the optimal wage screen over the sample company
QWidget* optimalWageScreenshot(app::ScreenshotSession& s);
//   TFQK1071-sample.png   the result table of 項目Ⅰ on age, service and grade over the sample company
QWidget* optimalResultScreenshot(app::ScreenshotSession& s);
//   TQK1100-1070.png      the plot window with that analysis as chart 1070 (±10 % optimal area)
QWidget* plotWindow1070Screenshot(app::ScreenshotSession& s);
//   TFQK1071-summary.png  the result of that analysis on its 回帰統計 tab
QWidget* optimalSummaryScreenshot(app::ScreenshotSession& s);
//   ResidualWindow-sample.png  残差と外れ値 from the plot window of chart 1070
QWidget* residualWindowScreenshot(app::ScreenshotSession& s);

// Runs that analysis over the sample company as 計　算 does (every selected employee gets the
// optimal wage of it); false, after saying on stderr that fileName was skipped, when it did not run.
bool runSampleAnalysis(app::ScreenshotSession& s, const char* fileName);

}  // namespace optimal
