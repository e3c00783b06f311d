/*
 * Creates the plot window and the wage plot once, as children of the main window, and connects the
 * menu item and the plot window's back action of chart 1010 to the wage plot. Two screenshot
 * builders set up the sample company's wage plot; the second also runs the analysis and pictures
 * the plot window.
 */
#include "shell/AnalysisScreens.h"

#include "analysis/ChartScale.h"
#include "analysis/WagePlotDialog.h"
#include "analysis/PlotWindow.h"
#include "analysis/WagePlot.h"
#include "common/ComboHelpers.h"
#include "data/DataModule.h"
#include "shell/MainWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>

namespace analysis {

AnalysisScreens installAnalysisScreens(app::MainWindow& main)
{
    AnalysisScreens s;
    s.plotWindow = main.findChild<PlotWindow*>();
    s.wagePlot = main.findChild<WagePlotDialog*>();
    // A second call finds both screens among the main window's children and returns them without
    // connecting anything again.
    if (s.plotWindow && s.wagePlot)
        return s;
    s.plotWindow = new PlotWindow(main.dm(), &main);
    s.wagePlot = new WagePlotDialog(main.dm(), s.plotWindow, &main);
    WagePlotDialog* wagePlot = s.wagePlot;
    // One opener serves both the menu and the plot window's back action; the dialog is prepared
    // before each modal run.
    auto open = [wagePlot] {
        wagePlot->Prepare();
        wagePlot->exec();
    };
    main.setScreenOpener(app::MenuItem::WagePlot, open);
    s.plotWindow->setCallingScreen(chart::WagePlot, {open, [wagePlot] { wagePlot->reject(); }});
    return s;
}

namespace {

// The wage plot of the sample company as a user sets it up: age against base pay, every mark and
// every grade, with a title.
WagePlotDialog* preparedWagePlot(app::ScreenshotSession& s)
{
    // Null when the sample company cannot be opened; plotWindow1010Screenshot passes that on.
    if (!s.openSampleCompany("analysis screenshots"))
        return nullptr;
    AnalysisScreens screens = installAnalysisScreens(s.main);
    WagePlotDialog* w = screens.wagePlot;
    w->Prepare();
    w->optX[0]->setChecked(true);
    w->optY[2]->setChecked(true);
    w->optSalary[4]->setChecked(true);
    w->optSex[2]->setChecked(true);
    w->btnPlotAll->click();
    w->btnTokyuAll->click();
    w->txtTitle->setText(QStringLiteral("年齢別 基本給の分布"));
    return w;
}

} // namespace

QWidget* wagePlotScreenshot(app::ScreenshotSession& s)
{
    return preparedWagePlot(s);
}

QWidget* plotWindow1010Screenshot(app::ScreenshotSession& s)
{
    WagePlotDialog* w = preparedWagePlot(s);
    if (!w)
        return nullptr;
    w->btnAnalizeClick();
    // The screens exist by now, so this call only finds the plot window.
    PlotWindow* plot = installAnalysisScreens(s.main).plotWindow;
    return app::plotWindowPicture(plot, plot->PlotChartNo == chart::WagePlot, "TQK1100-1010.png",
                                  "the wage plot found no employee");
}


} // namespace analysis
