/*
 * Reads everything a plot needs for one chart of the open company and assembles it into a PlotData
 * value. loadPlotData runs in a fixed order: the company age setting and model data set, the chart
 * settings and axis items, the company marks, the plot rows streamed through
 * EmployeeSeriesBuilder, the pens, the comparison series chosen by chart number, and last the
 * scale, which needs both the employee and comparison series. The helpers narrow stored 64-bit
 * numbers to int by clamping, so oversized values saturate instead of wrapping.
 */
#include "analysis/PlotData.h"

#include "analysis/ComparisonSeries.h"
#include "analysis/TentativeCurves.h"
#include "analysis/WagePlot.h"
#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "platform/ColorNames.h"

#include <algorithm>
#include <climits>

namespace analysis {

namespace {

// Parses text as an integer and narrows it to int by clamping; text that parseIntText does not
// accept yields otherwise. For example a stored 3000000000 becomes 2147483647 rather than a
// wrapped negative number.
int intOr(const QString& text, int otherwise)
{
    const auto v = data::parseIntText(text);
    return v ? int(std::clamp<qint64>(*v, INT_MIN, INT_MAX)) : otherwise;
}

// Narrows a stored pitch to int by saturation, so 3000000000 gives INT_MAX and not a negative
// value.
int pitchOf(qint64 stored)
{
    return int(std::clamp<qint64>(stored, INT_MIN, INT_MAX));
}

} // namespace

ChartPens loadChartPens(data::DataModule& dm)
{
    // Value-initialised so every pen without a matching row keeps its default.
    ChartPens pens{};
    const CompanyKeys company = companyKeys(dm);
    data::RowSet<data::PenRow> set;
    data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM MGRAPH"),
                  QStringLiteral(" WHERE NENDO = ") + company.nendo + QStringLiteral("   AND KCO   = ") + company.kco
                      + QStringLiteral(" ORDER BY KCO,NENDO,GSCO"),
                  set);
    // Bounded by both counts: rows beyond the pen array are ignored, and missing rows leave the
    // later pens at their defaults. The ORDER BY on GSCO makes row i feed pen i.
    for (size_t i = 0; i < pens.size() && i < set.items.size(); ++i) {
        const data::PenRow& g = set.items[i];
        pens[i].color = platform::colorFromText(g.CCOLOR);
        // A style or width that does not parse counts as 1.
        pens[i].style = intOr(g.CSYURUI, 1);
        pens[i].width = intOr(g.CHABA, 1);
    }
    return pens;
}

ChartScale scaleFor(const data::ChartSettingsRow& settings, int chartNo, const SeriesArray& employees,
              const SeriesArray& comparison)
{
    ChartScale s;
    s.xName = axisName(settings.XNAME);
    s.yName = axisName(settings.YNAME);
    s.xUnit = settings.XUNIT;
    s.yUnit = settings.YUNIT;
    s.xPitch = pitchOf(settings.XPITCH);
    s.yPitch = pitchOf(settings.YPITCH);
    // The ranges come from series 0 of each array, the overall series, so both arrays must already
    // be built and finished; that is why loadPlotData calls this last.
    setAxisRanges(s, chartNo, employees[0], comparison[0]);
    return s;
}

PlotData loadPlotData(data::DataModule& dm, int chartNo)
{
    PlotData d;
    ChartModel& c = d.chart;
    c.chartNo = chartNo;
    data::AppState& state = dm.state;
    const data::OpenCompanySettings& company = state.CurrentCompany;
    const CompanyKeys keys = companyKeys(dm);

    // The company's age setting: the analysis result dates its values by it.
    data::CompanyRow registry;
    // AgeByToday changes only when the row was read and flagged ok, otherwise it keeps its earlier
    // value; FNK "0" gives 0 and any other text gives 1.
    if (data::SelectRow(dm.controlDb, dm.controlQuery, false, QStringLiteral("SELECT * FROM MKIGYOU1"),
                     QStringLiteral(" WHERE NENDO = ") + keys.nendo + QStringLiteral(" AND   KCO   = ") + keys.kco,
                     registry)
        && registry.ok)
        state.AgeByToday = registry.FNK == QStringLiteral("0") ? 0 : 1;

    data::ModelDataRow model;
    // d.model stays empty unless the row is both found and ok.
    if (data::SelectRow(dm.controlDb, dm.controlQuery, false, QStringLiteral("SELECT * FROM MDEL"),
                     QStringLiteral(" WHERE MDCO = ") + QString::number(company.MDCO), model)
        && model.ok)
        d.model = model;

    data::ChartSettingsRow settings;
    // Unlike the two reads above, no ok flag is checked; a failed select leaves c.settings
    // default-constructed.
    if (data::SelectRow(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM MCHART"),
                     QStringLiteral(" WHERE NENDO = ") + keys.nendo + QStringLiteral("   AND KCO   = ") + keys.kco
                         + QStringLiteral("   AND CHCO  = ") + QString::number(chartNo)
                         + QStringLiteral("   AND KNO   =  1"),
                     settings))
        c.settings = settings;
    // For the optimal-wage chart the x item is 0 whatever FX holds; an FX or FY that does not
    // parse also gives 0.
    d.xItem = chartNo == chart::OptimalWage ? 0 : intOr(c.settings.FX, 0);
    d.yItem = intOr(c.settings.FY, 0);

    // Marks go into the shared app state first and are then copied into the chart; the
    // optimal-wage series below reads state.CompanyMarks, so this must come before it.
    app::LoadCompanyMarks(state.CompanyMarks, 8);
    c.employeeMarks = state.CompanyMarks;

    // The plot rows go straight into the series, one at a time: at 100,000 employees a vector of
    // every row would be built only to be read once.
    const bool cubic = c.settings.FKINJI != 0;
    // The builder resets c.employees on construction, so series from an earlier load never mix in.
    EmployeeSeriesBuilder builder(c.employeeMarks, c.employees);
    data::OperationStatus status;
    data::SelectEach<data::PlotRow>(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM DCHART"),
                                     QStringLiteral(" order by SCO"), status, [&](data::PlotRow&& row) {
                                         builder.add(row);
                                         return true;
                                     });
    // finish() computes the means and fits each series with the cubic or the quadratic, as FKINJI
    // selects.
    c.points = builder.finish(cubic);

    c.pens = loadChartPens(dm);

    // Cleared first so that charts matching none of the branches below draw no comparison series.
    resetSeries(c.comparison);
    if (chartNo == chart::CostOfLiving) {
        loadCostOfLivingRows(dm, company.SKCO, d.costOfLiving);
        buildCostOfLivingSeries(d.costOfLiving, cubic, c.comparison, c.comparisonMarks);
    }
    if (chartNo == chart::ModelWage) {
        std::vector<data::ModelWageRow> modelRows;
        loadModelWageRows(dm, company.MDCO, modelRows);
        buildModelWageSeries(modelRows, d.xItem, d.yItem, cubic, c.comparison, c.comparisonMarks);
    }
    if (chartNo == chart::RaiseDesign) {
        // The curves live in the shared state that tentativeCurves() returns; the chart keeps a
        // pointer to it, not a copy, so later edits to that state show on the next redraw.
        loadTentativeCurves(dm, tentativeCurves(), c.comparison, cubic);
        c.tentative = &tentativeCurves();
    }
    if (chartNo == chart::OptimalWage)
        buildOptimalWageSeries(c.employees[0], state.CompanyMarks, cubic, c.comparison, c.comparisonMarks);

    c.scale = scaleFor(c.settings, chartNo, c.employees, c.comparison);
    return d;
}

} // namespace analysis
