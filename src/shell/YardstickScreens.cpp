/*
 * Connects the yardstick screens to the main window's menu and builds their screenshots.
 * installYardstickScreens creates the two comparison dialogs once, as children of the main window,
 * and registers their openers. The three entry screens are instead built on the stack for each
 * opening and shown modally. The comparison openers also go to the plot window for the
 * comparison's chart number, together with an action that rejects the dialog. Each screenshot
 * function opens the sample company first and returns null when that fails, so callers must check
 * the result.
 */
#include "shell/YardstickScreens.h"

#include "analysis/PlotWindow.h"
#include "curves/SelectionControls.h"
#include "data/DataModule.h"
#include "shell/AnalysisScreens.h"
#include "shell/MainWindow.h"
#include "yardstick/ComparisonDialog.h"
#include "yardstick/CostOfLivingDialog.h"
#include "yardstick/ModelWageDialog.h"
#include "yardstick/ModelDataDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>

namespace yardstick {

namespace {

// The screen lives on the stack, takes the data module and the main window as parent, and is
// prepared and run modally. It is destroyed as soon as exec returns, so no state carries over to
// the next opening.
template <class Screen>
void showModal(app::MainWindow& main)
{
    Screen screen(main.dm(), &main);
    screen.Prepare();
    screen.exec();
}

} // namespace

YardstickScreens installYardstickScreens(app::MainWindow& main, analysis::PlotWindow& plot)
{
    YardstickScreens s;
    // Finding the dialogs by type among the main window's children lets a repeated call return
    // them without registering openers again. If only one of the two is found, both are created
    // anew.
    s.livingComparison = main.findChild<CostOfLivingComparisonDialog*>();
    s.modelComparison = main.findChild<ModelWageComparisonDialog*>();
    if (s.livingComparison && s.modelComparison)
        return s;
    s.livingComparison = new CostOfLivingComparisonDialog(main.dm(), &plot, &main);
    s.modelComparison = new ModelWageComparisonDialog(main.dm(), &plot, &main);

    // The lambdas hold main by reference, so the main window must outlive every menu call to them.
    main.setScreenOpener(app::MenuItem::CostOfLiving, [&main] { showModal<CostOfLivingDialog>(main); });
    main.setScreenOpener(app::MenuItem::ModelData, [&main] { showModal<ModelDataDialog>(main); });
    main.setScreenOpener(app::MenuItem::ModelWages, [&main] { showModal<ModelWageDialog>(main); });

    auto connectComparison = [&main, &plot](ComparisonDialog* screen, app::MenuItem item) {
        // Prepare runs before every exec, so each opening reloads the stored settings into the
        // dialog object that is reused across openings.
        auto open = [screen] {
            screen->Prepare();
            screen->exec();
        };
        main.setScreenOpener(item, open);
        // For this comparison's chart number, the plot window gets the same opener and a second
        // action that rejects the dialog.
        plot.setCallingScreen(chartNumber(screen->kind()), {open, [screen] { screen->reject(); }});
    };
    connectComparison(s.livingComparison, app::MenuItem::CostOfLivingComparison);
    connectComparison(s.modelComparison, app::MenuItem::ModelWageComparison);
    return s;
}

namespace {

analysis::PlotWindow& plotWindow(app::ScreenshotSession& s)
{
    // The plot window is taken from installing the analysis screens on the session's main window.
    return *analysis::installAnalysisScreens(s.main).plotWindow;
}

// A comparison of the sample company as a user sets it up: every mark and grade, everyone, the
// first enabled items, a title.
ComparisonDialog* preparedComparison(app::ScreenshotSession& s, ComparisonKind kind, const char* fileName)
{
    // Null when the sample company cannot be opened, and plotWindowWith passes that null on.
    if (!s.openSampleCompany(fileName))
        return nullptr;
    const YardstickScreens screens = installYardstickScreens(s.main, plotWindow(s));
    // The static_cast gives both branches of the conditional their common base type.
    ComparisonDialog* w = kind == ComparisonKind::CostOfLiving ? static_cast<ComparisonDialog*>(screens.livingComparison)
                                                               : screens.modelComparison;
    w->Prepare();
    // These checks and clicks come after Prepare has loaded the stored settings, so they override
    // what was loaded.
    w->optX[defaultXItem(kind)]->setChecked(true);
    w->optY[defaultYItem(kind)]->setChecked(true);
    w->selection->optSalary[4]->setChecked(true);
    w->selection->optSex[2]->setChecked(true);
    w->optMark[3]->setChecked(true);
    w->selection->btnPlotAll->click();
    w->selection->btnTokyuAll->click();
    w->txtTitle->setText(kind == ComparisonKind::CostOfLiving ? QStringLiteral("基本給と標準生計費")
                                                              : QStringLiteral("基本給とモデル賃金"));
    return w;
}

QWidget* plotWindowWith(app::ScreenshotSession& s, ComparisonKind kind, const char* fileName)
{
    ComparisonDialog* w = preparedComparison(s, kind, fileName);
    if (!w)
        return nullptr;
    // Runs the analysis as the Analyse button would. When employees are found it opens the chart
    // in the plot window and accepts the dialog.
    w->btnAnalizeClick();
    analysis::PlotWindow& plot = plotWindow(s);
    // Passes whether the plot window's current chart is this comparison's, together with the
    // message for the case where it is not.
    return app::plotWindowPicture(&plot, plot.PlotChartNo == chartNumber(kind), fileName,
                                  "the comparison found no employee");
}

} // namespace

QWidget* costOfLivingScreenshot(app::ScreenshotSession& s)
{
    if (!s.openSampleCompany("TQK0050-sample.png"))
        return nullptr;
    // Unlike the menu path, the screen is made on the heap with the main window as parent and is
    // returned prepared but not executed.
    auto* screen = new CostOfLivingDialog(s.dm, &s.main);
    screen->Prepare();
    return screen;
}

QWidget* modelDataScreenshot(app::ScreenshotSession& s)
{
    if (!s.openSampleCompany("TQK0080-sample.png"))
        return nullptr;
    auto* screen = new ModelDataDialog(s.dm, &s.main);
    screen->Prepare();
    return screen;
}

QWidget* modelWageScreenshot(app::ScreenshotSession& s)
{
    if (!s.openSampleCompany("TQK0060-sample.png"))
        return nullptr;
    // A model code of zero fails the model wage comparison's precondition. Here the screenshot is
    // logged as skipped and no widget is returned.
    if (s.dm.state.CurrentCompany.MDCO == 0) {
        app::screenshotLog() << "TQK0060-sample.png skipped: the sample company has no model code" << Qt::endl;
        return nullptr;
    }
    auto* screen = new ModelWageDialog(s.dm, &s.main);
    screen->Prepare();
    return screen;
}

QWidget* livingComparisonScreenshot(app::ScreenshotSession& s)
{
    // Returns the dialog set up but not analysed.
    return preparedComparison(s, ComparisonKind::CostOfLiving, "TQK1030-sample.png");
}

QWidget* modelComparisonScreenshot(app::ScreenshotSession& s)
{
    return preparedComparison(s, ComparisonKind::ModelWage, "TQK1040-sample.png");
}

QWidget* plotWindow1030Screenshot(app::ScreenshotSession& s)
{
    return plotWindowWith(s, ComparisonKind::CostOfLiving, "TQK1100-1030.png");
}

QWidget* plotWindow1040Screenshot(app::ScreenshotSession& s)
{
    return plotWindowWith(s, ComparisonKind::ModelWage, "TQK1100-1040.png");
}


} // namespace yardstick
