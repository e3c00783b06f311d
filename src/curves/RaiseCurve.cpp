/*
 * Converts between the raise curve options and the stored chart settings row, builds the employee
 * selection condition, and fills the plot rows. raiseCurveOptionsFrom and raiseCurveChartRow map
 * the same fields in opposite directions and hand the shared wage plot part to the analysis
 * helpers. buildRaiseCurveRows passes a per-employee callback to analysis::writePlotRows; for the
 * optimal wage x item, that callback fixes the y item from the first employee read.
 * saveRaiseCurveSettings builds the row again and saves it under KNO 1, the year, the company and
 * the chart code.
 */
#include "curves/RaiseCurve.h"

#include "analysis/ChartScale.h"
#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"

#include <algorithm>

namespace curves {

namespace {

// The range check is done on the 64-bit value before narrowing. For example, FKINJI 7 with the
// range 0..1 gives the fallback 0, and FKINJI 1 gives 1.
int storedIndex(qint64 v, int low, int high, int otherwise)
{
    return v < low || v > high ? otherwise : int(v);
}

int itemIndex(int v)
{
    // Keeps any index inside the six-entry x item table, so -1 reads item 0 and 9 reads item 5.
    return std::clamp(v, 0, 5);
}

} // namespace

const std::vector<analysis::AxisItem>& raiseCurveXItems()
{
    // Built once, on the first call. The optimal wage entry has pitch 0 because raiseCurveChartRow
    // uses the y pitch for it instead.
    static const std::vector<analysis::AxisItem> items{
        {QStringLiteral("年　　齢"), QStringLiteral("歳"), 5},
        {QStringLiteral("勤　　続"), QStringLiteral("年"), 5},
        {QStringLiteral("経　　験"), QStringLiteral("年"), 5},
        {QStringLiteral("達　成　率"), QStringLiteral("％"), 5},
        {QStringLiteral("職務評価"), QString(), 10},
        {QStringLiteral("最適賃金"), QStringLiteral("万円"), 0},
    };
    return items;
}

RaiseCurveOptions raiseCurveOptionsFrom(const data::ChartSettingsRow& row)
{
    RaiseCurveOptions o;
    o.selection = analysis::wagePlotOptionsFrom(row);
    if (o.selection.markLabel == 2)
        o.selection.markLabel = 0;   // the zone label is never offered here
    // Any stored degree other than 0 or 1 falls back to 0, the quadratic.
    o.degree = storedIndex(row.FKINJI, 0, 1, 0);
    // Only CGRAPH exactly 1 means one curve per group; every other value means overall.
    o.perGroup = row.CGRAPH == 1;
    o.levels = {row.SJYUN1, row.SJYUN2, row.SJYUN3, row.SJYUN4};
    return o;
}

data::ChartSettingsRow raiseCurveChartRow(const RaiseCurveOptions& o, const QString& kco, const QString& nendo)
{
    const analysis::WagePlotOptions& s = o.selection;
    // The clamp keeps the lookup in range even if an out-of-range xItem reaches here.
    const analysis::AxisItem& x = raiseCurveXItems()[size_t(itemIndex(s.xItem))];
    // The wage plot row is built first and the raise curve fields then overwrite it. CHCO must be
    // set after this call so the row carries the raise curve chart code.
    data::ChartSettingsRow r = analysis::wagePlotChartRow(s, kco, nendo);
    r.CHCO = QString::number(analysis::chart::RaiseCurve);
    r.FKINJI = o.degree == 0 ? 0 : 1;
    r.CGRAPH = o.perGroup ? 1 : 0;
    r.SJYUN1 = o.levels[0];
    r.SJYUN2 = o.levels[1];
    r.SJYUN3 = o.levels[2];
    r.SJYUN4 = o.levels[3];
    r.XNAME = x.caption;
    r.XUNIT = x.unit;
    // Relies on YPITCH having been set by wagePlotChartRow above.
    r.XPITCH = s.xItem == optimalWageItem ? r.YPITCH : x.pitch;
    return r;
}

QString raiseCurveWhere(const RaiseCurveOptions& o, const QString& kco, const QString& nendo)
{
    QString w = QStringLiteral(" WHERE NENDO = ") + nendo + QStringLiteral("   AND KCO   = ") + kco;
    // For the optimal wage, the sex, work form, mark and grade choices are ignored. Only employees
    // with a nonzero FITNO are selected.
    if (o.selection.xItem == optimalWageItem)
        w += QStringLiteral("   AND FITNO <>  0");
    else
        w += analysis::employeeSelection(o.selection);
    return w + QStringLiteral(" ORDER BY KCO,NEWDAY1");
}

double raiseCurveX(const data::EmployeeRow& e, int xItem)
{
    switch (xItem) {
    case 0: return double(e.NENREI);
    case 1: return double(e.KINZOKU);
    case 2: return double(e.NENSU);
    case 3: return e.TRITSU;
    case 4: return double(e.TENSU);
    // FITKIN is converted to 万円, so 250000 becomes 25.0.
    case 5: return double(e.FITKIN) / 10000;
    default: return 0;
    }
}

std::optional<int> optimalWageYItem(const data::EmployeeRow& e)
{
    // FITNO 1..6 maps to the y items 0..5. FITNO 0 gives -1 and FITNO 7 gives 6; both give
    // nothing.
    const qint64 item = e.FITNO - 1;
    if (item < 0 || item > 5)
        return std::nullopt;
    return int(item);
}

RaiseCurveRows buildRaiseCurveRows(data::DataModule& dm, const RaiseCurveOptions& options, platform::Progress& progress)
{
    const analysis::CompanyKeys company = analysis::companyKeys(dm);
    const analysis::WagePlotOptions& s = options.selection;
    RaiseCurveRows result;
    result.yItem = s.yItem;
    const bool optimal = s.xItem == optimalWageItem;
    const analysis::PlotRowsResult rows = analysis::writePlotRows(
        dm, raiseCurveWhere(options, company.kco, company.nendo),
        [&](const data::EmployeeRow& e, data::PlotRow& row) {
            // firstFitNo is set only once, from the first employee in KCO,NEWDAY1 order. For the
            // optimal wage, that employee's FITNO fixes result.yItem for every later row. When
            // that FITNO is not a y item, the screen's y item is kept.
            if (!result.firstFitNo) {
                result.firstFitNo = e.FITNO;
                if (optimal)
                    result.yItem = optimalWageYItem(e).value_or(s.yItem);
            }
            row.SCO = e.SCO;
            row.SNA = e.SNA;
            row.MARKL = analysis::wagePlotMarkLabel(e, s.markLabel);
            row.MKCO = e.MCO;
            row.X = raiseCurveX(e, s.xItem);
            row.Y = analysis::wagePlotY(e, result.yItem);
            // The gap between the actual and the optimal wage is filled only for the optimal wage
            // item; every other item gets 0.
            row.F5 = optimal ? e.FITJITSU - e.FITKIN : 0;
        },
        progress);
    result.ok = rows.ok;
    result.cancelled = rows.cancelled;
    result.employees = rows.employees;
    return result;
}

bool saveRaiseCurveSettings(data::DataModule& dm, const RaiseCurveOptions& options)
{
    const analysis::CompanyKeys company = analysis::companyKeys(dm);
    data::ChartSettingsRow row = raiseCurveChartRow(options, company.kco, company.nendo);
    // KNO = 1 together with the year, the company and the chart code identifies the one settings
    // row to update or insert.
    const QString where = QStringLiteral(" WHERE KNO = 1 AND NENDO = ") + company.nendo
        + QStringLiteral(" AND KCO   = ") + company.kco + QStringLiteral(" AND CHCO  = ") + row.CHCO;
    return data::Save(dm.yearDb, dm.yearQuery, true, where, row);
}

} // namespace curves
