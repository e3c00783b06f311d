/*
 * Connects the raise curve analysis and design dialogs to the main window and the plot window, and
 * builds their screenshot scenes. installCurveScreens creates each dialog once, with the main
 * window as parent, and gives the same opener closures to the menu and to the plot window, so a
 * chart's back button reopens the screen that drew it. The screenshot functions go through
 * screens(), which opens the sample company and installs the screens. They then set the controls
 * as a user would, optionally run the analysis or design, and return either the dialog or the plot
 * window that received the chart.
 */
#include "shell/CurveScreens.h"

#include "analysis/ChartScale.h"
#include "analysis/TentativeCurves.h"
#include "analysis/PlotWindow.h"
#include "common/SharedRoutines.h"
#include "curves/RaiseCurveAnalysisDialog.h"
#include "curves/RaiseCurveDesignDialog.h"
#include "curves/CurveLegendDialog.h"
#include "curves/WageTableOutput.h"
#include "data/DataModule.h"
#include "reports/ReportWriter.h"
#include "shell/ReportScreens.h"
#include "shell/MainWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextStream>

namespace curves {

CurveScreens installCurveScreens(app::MainWindow& main, analysis::PlotWindow& plot)
{
    CurveScreens s;
    // Found among the main window's children, so a later call gets back the dialogs made by the
    // first call; the early return also skips registering the openers again.
    s.analysis = main.findChild<RaiseCurveAnalysisDialog*>();
    s.design = main.findChild<RaiseCurveDesignDialog*>();
    if (s.analysis && s.design)
        return s;
    s.analysis = new RaiseCurveAnalysisDialog(main.dm(), &plot, &main);
    s.design = new RaiseCurveDesignDialog(main.dm(), &plot, &main);
    RaiseCurveAnalysisDialog* analysisScreen = s.analysis;
    RaiseCurveDesignDialog* designScreen = s.design;
    // Each opener runs Prepare before exec, so the dialog reads its data again every time it is
    // shown, from the menu or from the plot window.
    auto openAnalysis = [analysisScreen] {
        analysisScreen->Prepare();
        analysisScreen->exec();
    };
    auto openDesign = [designScreen] {
        designScreen->Prepare();
        designScreen->exec();
    };
    main.setScreenOpener(app::MenuItem::RaiseCurveAnalysis, openAnalysis);
    main.setScreenOpener(app::MenuItem::RaiseCurveDesign, openDesign);
    // Each chart number gets an open action and a close action; the close action ends the dialog
    // with reject.
    plot.setCallingScreen(analysis::chart::RaiseCurve, {openAnalysis, [analysisScreen] { analysisScreen->reject(); }});
    plot.setCallingScreen(analysis::chart::RaiseDesign, {openDesign, [designScreen] { designScreen->reject(); }});
    data::DataModule* dm = &main.dm();
    // After a curve is imported in the plot window, the design grid is reloaded and DataChanged is
    // set to 1. The data module is captured by pointer for the stored closure.
    plot.designCurveImported = [designScreen, dm] {
        designScreen->reloadGrid();
        dm->state.DataChanged = 1;
    };
    return s;
}

namespace {

analysis::PlotWindow* plotWindow(app::ScreenshotSession& s)
{
    return s.main.findChild<analysis::PlotWindow*>();
}

CurveScreens screens(app::ScreenshotSession& s, const char* fileName)
{
    analysis::PlotWindow* plot = plotWindow(s);
    // Both a plot window and the sample company are needed. Without either, the scene is logged as
    // skipped and an empty CurveScreens is returned, so the callers get null dialogs and return no
    // picture.
    if (!plot || !s.openSampleCompany()) {
        app::screenshotLog() << fileName << " skipped: no plot window or no company in fiscal year 2020" << Qt::endl;
        return {};
    }
    return installCurveScreens(s.main, *plot);
}

// The plot window after screen handed over chart chartNo, at a size that suits a review picture.
QWidget* handedOver(app::ScreenshotSession& s, QWidget* screen, int chartNo, const char* fileName)
{
    if (!screen)
        return nullptr;
    analysis::PlotWindow* plot = plotWindow(s);
    // plot is not null here, because a screen exists only when screens() found the plot window. A
    // picture is taken only when the plot window's PlotChartNo matches the chart this screen hands
    // over.
    return app::plotWindowPicture(plot, plot->PlotChartNo == chartNo, fileName, "no employee to plot");
}

// Every work form, both sexes, every grade and the first three marks: a chart that can be read.
void chooseFirstMarks(SelectionControls& selection)
{
    selection.optSalary[4]->setChecked(true);
    selection.optSex[2]->setChecked(true);
    // Clears every mark first, so that only the first three end up chosen.
    selection.btnPlotNothing->click();
    for (int i = 0; i < 3; ++i)
        selection.optPlot[i]->setChecked(true);
    selection.btnTokyuAll->click();
}

// The raise curve analysis as a user sets it up: age against base pay, the first three marks and
// every grade, one quadratic curve per group with companions at +10 % and -10 %.
RaiseCurveAnalysisDialog* preparedAnalysis(app::ScreenshotSession& s, const char* fileName)
{
    RaiseCurveAnalysisDialog* w = screens(s, fileName).analysis;
    if (!w)
        return nullptr;
    w->Prepare();
    w->optX[0]->setChecked(true);
    w->optY[2]->setChecked(true);
    w->optMark[3]->setChecked(true);
    w->optDegree[0]->setChecked(true);
    w->optGraph->setChecked(true);
    chooseFirstMarks(*w->selection);
    // Only the first two levels are nonzero: they give the +10 % and -10 % companion curves.
    w->txtLevel[0]->setText(QStringLiteral("10"));
    w->txtLevel[1]->setText(QStringLiteral("-10"));
    w->txtLevel[2]->setText(QStringLiteral("0"));
    w->txtLevel[3]->setText(QStringLiteral("0"));
    w->txtTitle->setText(QStringLiteral("年齢別 基本給の昇給カーブ"));
    w->txtBikou->setPlainText(QStringLiteral("マーク別に二次曲線を当てはめ、±10％の水準を点線で示す。"));
    return w;
}

// The design with two curves of age against item II, registered, and the employees' points shown.
RaiseCurveDesignDialog* preparedDesign(app::ScreenshotSession& s, const char* fileName)
{
    RaiseCurveDesignDialog* w = screens(s, fileName).design;
    if (!w)
        return nullptr;
    w->Prepare();
    w->optX[0]->click();
    w->optY[1]->click();
    w->optLabelTrue->setChecked(true);
    chooseFirstMarks(*w->selection);
    w->txtTitle->setText(QStringLiteral("職能給の昇給カーブ設計"));
    struct Point {
        int x;
        int amount;
    };
    // Two designs of up to six age and amount points; the second uses five and leaves its sixth as
    // 0 and 0. Amounts are shown with #,##0, so 100000 appears as "100,000".
    const Point designs[2][6] = {
        {{18, 60000}, {22, 70000}, {30, 100000}, {40, 140000}, {50, 165000}, {60, 170000}},
        {{18, 60000}, {25, 80000}, {35, 120000}, {45, 150000}, {55, 160000}, {0, 0}},
    };
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 6; ++k) {
            w->txtNenrei[size_t(j)][size_t(k)]->setText(QString::number(designs[j][k].x));
            w->txtSyokunou[size_t(j)][size_t(k)]->setText(
                app::formatNumber(QStringLiteral("#,##0"), designs[j][k].amount));
        }
    w->chk[0]->setChecked(true);
    w->chk[1]->setChecked(true);
    analysis::TentativeCurveState& spd = analysis::tentativeCurves();
    const char* legends[2] = {"標準モデル", "抑制モデル"};
    const char* notes[2] = {"現行の職能給に沿った標準的な昇給", "40歳以降の昇給を抑えた案"};
    const QColor colors[2] = {QColor(200, 0, 0), QColor(0, 0, 200)};
    for (int j = 0; j < 2; ++j) {
        // The two curves take slots 1 and 2 (index j + 1), and slot 0 is left as it was. The
        // legend screenshot reads slot 1. The first curve is drawn with style 0 and width 2, the
        // second with style 1 and width 1.
        analysis::TentativeSlot& slot = spd.slots[size_t(j + 1)];
        slot.HANREI = QString::fromUtf8(legends[j]);
        slot.SETSUMEI = QString::fromUtf8(notes[j]);
        slot.color = colors[j];
        slot.style = j == 0 ? 0 : 1;
        slot.width = j == 0 ? 2 : 1;
    }
    w->txtBikou->setPlainText(QStringLiteral("年齢別の職能給を二案で比較する。"));
    // The curves are registered only after every field and slot is set; reloadGrid then shows
    // them.
    w->btnAddClick();
    w->reloadGrid();
    return w;
}

} // namespace

QWidget* raiseCurveScreenshot(app::ScreenshotSession& s)
{
    return preparedAnalysis(s, "TQK1020-sample.png");
}

QWidget* plotWindow1020Screenshot(app::ScreenshotSession& s)
{
    RaiseCurveAnalysisDialog* w = preparedAnalysis(s, "TQK1100-1020.png");
    // The analysis runs only when the dialog exists; handedOver returns null for a null screen.
    if (w)
        w->btnAnalizeClick();
    return handedOver(s, w, analysis::chart::RaiseCurve, "TQK1100-1020.png");
}

QWidget* raiseDesignScreenshot(app::ScreenshotSession& s)
{
    return preparedDesign(s, "TQK1050-sample.png");
}

QWidget* legendScreenshot(app::ScreenshotSession& s)
{
    RaiseCurveDesignDialog* w = preparedDesign(s, "TQK1051-sample.png");
    if (!w)
        return nullptr;
    auto* dialog = new CurveLegendDialog(&s.main);
    // Parented to the main window and deleted when closed; it is prepared with curve 1 and that
    // curve's slot.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->Prepare(1, analysis::tentativeCurves().slots[1]);
    return dialog;
}

QWidget* plotWindow1050Screenshot(app::ScreenshotSession& s)
{
    RaiseCurveDesignDialog* w = preparedDesign(s, "TQK1100-1050.png");
    if (w)
        w->btnExecClick();
    return handedOver(s, w, analysis::chart::RaiseDesign, "TQK1100-1050.png");
}

QWidget* wageTablePreviewScreenshot(app::ScreenshotSession& s)
{
    RaiseCurveDesignDialog* w = preparedDesign(s, "TfrmPrintPreview-sekkei.png");
    if (!w)
        return nullptr;
    // showPreview is swapped for a no-op while btnSalaryListClick runs, so the wage table is built
    // without opening a preview window. The handler is put back before previewPicture takes the
    // picture.
    const std::function<void()> showPreview = w->showPreview;
    w->showPreview = [] {};
    w->btnSalaryListClick();
    w->showPreview = showPreview;
    return reports::previewPicture(s, "TfrmPrintPreview-sekkei.png");
}


} // namespace curves
