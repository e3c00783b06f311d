/*
 * Wires the plot window's print action to the chart page printer. On each call it sets A4 portrait
 * and the document name on the shared printer, then opens the setup dialog. Once the user accepts,
 * it builds the analysis texts and page data from the current DataModule and the plot data, then
 * prints the window's image through printChartPage. The lambda holds the plot by reference, so the
 * window must outlive its printChart.
 */
#include "reports/ChartPrinting.h"

#include "analysis/AnalysisEvaluation.h"
#include "analysis/PlotWindow.h"
#include "data/DataModule.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "reports/ChartPrint.h"

#include <QPrinter>
#include <memory>

namespace reports {

void installChartPrinting(analysis::PlotWindow& plot, std::shared_ptr<QPrinter> printer)
{
    // The printer is created once and shared by every call, so the user's dialog choices persist
    // between prints.
    if (!printer)
        printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    plot.printChart = [&plot, printer] {
        // Page size and orientation are set again before each dialog, whatever the user chose last
        // time.
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageOrientation(QPageLayout::Portrait);
        printer->setDocName(QStringLiteral("ﾌﾟﾛｯﾄ"));
        if (!platform::dialogs().setupPrinter(*printer))
            return;   // cancelled by the user
        data::DataModule& dm = data::DataModule::current();
        platform::BusyCursor busy;
        analysis::PlotData& plotData = plot.plotData();
        const analysis::AnalysisTexts texts = analysis::buildAnalysisTexts(dm, plotData);
        const ChartPrintData page = chartPrintData(dm, plot.PlotChartNo, plotData.chart.settings, plotData.xItem,
                                                   plotData.yItem, texts, plotData.costOfLiving, plotData.model);
        QString error;
        const bool ok = printChartPage(*printer, page, plot.copyImage(), chartBitmapPath(dm.state.DataDir), &error);
        // The busy cursor ends before any error dialog opens.
        busy.end();
        if (!ok)
            platform::dialogs().error(error, platform::appTitle());
    };
}

} // namespace reports
