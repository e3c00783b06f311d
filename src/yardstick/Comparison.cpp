/*
 * Converts the comparison screens' choices to and from stored chart rows, and builds plot rows,
 * reusing the wage plot's reading, writing and employee selection. When a chart row is read, an
 * index that is out of range or disabled is replaced by a default. When one is written, the chosen
 * items' captions, units and pitches go with it. buildComparisonRows writes one plot row per
 * selected employee, with X and Y taken from comparisonX and comparisonY. The item tables are
 * function-local statics, so the references handed out stay valid for the whole run.
 */
#include "yardstick/Comparison.h"

#include "analysis/ChartScale.h"
#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"

#include <algorithm>
#include <cmath>

namespace yardstick {

namespace {

QString num(qint64 v) { return QString::number(v); }

int textIndex(const QString& text)
{
    // Unparsable text counts as 0, and the result is clamped to -1..99. For example, "7" gives 7,
    // "abc" gives 0 and "123" gives 99, which itemOr then rejects as outside the table.
    return int(std::clamp<qint64>(data::parseIntText(text).value_or(0), -1, 99));
}

int inRangeOr(qint64 v, int low, int high, int otherwise)
{
    // Bounds are inclusive, and anything outside them gives otherwise. For example, inRangeOr(2,
    // 0, 1, 1) is 1.
    return v < low || v > high ? otherwise : int(v);
}

// An item index the screen can check: in range and enabled, else the default.
int itemOr(const std::vector<ComparisonItem>& items, int index, int otherwise)
{
    // In the cost-of-living x table only index 0 is enabled, so a stored 2 falls back to the
    // default 0.
    return index >= 0 && index < int(items.size()) && items[size_t(index)].enabled ? index : otherwise;
}

// One unit string shared by every y item.
const QString& yen() { static const QString u = QStringLiteral("万円"); return u; }

ComparisonItem item(const char* caption, const QString& unit, int pitch, bool enabled)
{
    return {{QString::fromUtf8(caption), unit, pitch}, enabled};
}

} // namespace

int chartNumber(ComparisonKind kind)
{
    return kind == ComparisonKind::CostOfLiving ? analysis::chart::CostOfLiving : analysis::chart::ModelWage;
}

const std::vector<ComparisonItem>& comparisonXItems(ComparisonKind kind)
{
    // These units are rebuilt on each call but are used only when the static tables are first
    // initialised.
    const QString age = QStringLiteral("歳"), years = QStringLiteral("年"), step = QStringLiteral("号"),
                  percent = QStringLiteral("％");
    // Positions are the stored indices that chart rows keep, so reordering a table would change
    // the meaning of rows already saved.
    static const std::vector<ComparisonItem> living{
        item("年　　齢", age, 5, true),       item("勤　　続", years, 5, false), item("経　　験", years, 5, false),
        item("号　　俸", step, 5, false),     item("達 成 率", percent, 10, false), item("職務評価", QString(), 10, false),
    };
    static const std::vector<ComparisonItem> model{
        item("年　　齢", age, 5, true),       item("勤　　続", years, 5, true), item("経　　験", years, 5, true),
        item("学歴評価", step, 5, false),     item("達 成 率", percent, 10, false), item("職務評価", QString(), 10, false),
    };
    return kind == ComparisonKind::CostOfLiving ? living : model;
}

const std::vector<ComparisonItem>& comparisonYItems(ComparisonKind kind)
{
    static const std::vector<ComparisonItem> living{
        item("項　目　Ⅰ", yen(), 5, false), item("項　目　Ⅱ", yen(), 5, false), item("項　目　Ⅲ", yen(), 5, false),
        item("基　本　給", yen(), 5, true),  item("所　定　給", yen(), 5, true),  item("年　収", yen(), 50, false),
    };
    static const std::vector<ComparisonItem> model{
        item("基　本　給", yen(), 5, true),  item("所　定　給", yen(), 5, true),  item("年　収", yen(), 50, true),
        item("項　目　Ⅰ", yen(), 5, false), item("項　目　Ⅱ", yen(), 5, false), item("年間賞与", yen(), 10, true),
    };
    return kind == ComparisonKind::CostOfLiving ? living : model;
}

// Index 0 is 年齢 in both x tables.
int defaultXItem(ComparisonKind) { return 0; }

// 基本給 is index 3 in the cost-of-living y table and index 0 in the model wage table.
int defaultYItem(ComparisonKind kind) { return kind == ComparisonKind::CostOfLiving ? 3 : 0; }

bool zoneLabelOffered(ComparisonKind kind) { return kind == ComparisonKind::ModelWage; }

ComparisonSettings comparisonSettingsFrom(ComparisonKind kind, const data::ChartSettingsRow& row)
{
    // The wage plot's reading, with this comparison's items and mark labels.
    ComparisonSettings s;
    // Starts from the wage plot's reading of the row, then overrides the fields in which the
    // comparison differs.
    s.options = analysis::wagePlotOptionsFrom(row);
    analysis::WagePlotOptions& o = s.options;
    o.xItem = itemOr(comparisonXItems(kind), textIndex(row.FX), defaultXItem(kind));
    o.yItem = itemOr(comparisonYItems(kind), textIndex(row.FY), defaultYItem(kind));
    // Mark label 2 is the grade zone. The cost-of-living screen hides that radio, so a stored 2
    // becomes 0.
    if (o.markLabel == 2 && !zoneLabelOffered(kind))
        o.markLabel = 0;
    // A stored fit degree outside 0..1 becomes 0, and a curve setting outside 0..1 becomes 1.
    s.fitDegree = inRangeOr(row.FKINJI, 0, 1, 0);
    s.curvesPerGroup = inRangeOr(row.CGRAPH, 0, 1, 1);
    // The levels are copied without any check.
    s.levels = {row.SJYUN1, row.SJYUN2, row.SJYUN3, row.SJYUN4};
    return s;
}

data::ChartSettingsRow comparisonChartRow(ComparisonKind kind, const ComparisonSettings& s, const QString& kco,
                                 const QString& nendo)
{
    // The wage plot's row, with this comparison's chart number, items and fit settings.
    const analysis::WagePlotOptions& o = s.options;
    // The clamp keeps the table lookup in bounds even when the options carry an index outside
    // 0..5.
    const analysis::AxisItem& x = comparisonXItems(kind)[size_t(std::clamp(o.xItem, 0, 5))].axis;
    const analysis::AxisItem& y = comparisonYItems(kind)[size_t(std::clamp(o.yItem, 0, 5))].axis;
    data::ChartSettingsRow r = analysis::wagePlotChartRow(o, kco, nendo);
    // CHCO holds the chart number as text.
    r.CHCO = num(chartNumber(kind));
    r.FKINJI = s.fitDegree;
    // The model wage comparison writes 1 whatever curvesPerGroup holds.
    r.CGRAPH = kind == ComparisonKind::ModelWage ? 1 : s.curvesPerGroup;
    r.SJYUN1 = s.levels[0];
    r.SJYUN2 = s.levels[1];
    r.SJYUN3 = s.levels[2];
    r.SJYUN4 = s.levels[3];
    // The chosen items' captions, units and pitches are applied last, over the row the wage plot
    // built.
    analysis::setChartAxes(r, x, y);
    return r;
}

bool loadComparisonSettings(data::DataModule& dm, ComparisonKind kind, ComparisonSettings& settings)
{
    data::ChartSettingsRow row;
    // The settings are replaced even when the read fails, using the row as it stands. The return
    // value only reports the failure.
    const bool good = analysis::loadChartSettings(dm, chartNumber(kind), row);
    settings = comparisonSettingsFrom(kind, row);
    return good;
}

bool saveComparisonSettings(data::DataModule& dm, ComparisonKind kind, const ComparisonSettings& settings)
{
    const analysis::CompanyKeys company = analysis::companyKeys(dm);
    data::ChartSettingsRow row = comparisonChartRow(kind, settings, company.kco, company.nendo);
    // Selects this company's row for this year and chart, with KNO 1. The year, company and chart
    // number are spliced in as text.
    const QString where = QStringLiteral(" WHERE KNO   = 1   AND NENDO = ") + company.nendo
        + QStringLiteral("   AND KCO   = ") + company.kco + QStringLiteral("   AND CHCO  = ") + row.CHCO;
    return data::Save(dm.yearDb, dm.yearQuery, true, where, row);
}

QString comparisonWhere(ComparisonKind kind, const analysis::WagePlotOptions& options, const QString& kco,
                        const QString& nendo)
{
    // After the wage plot's conditions, the cost of living sorts by SCO alone, while the model
    // wage sorts by KCO and then by NEWDAY1.
    return QStringLiteral(" WHERE NENDO = ") + nendo + QStringLiteral("   AND KCO   = ") + kco
        + analysis::employeeSelection(options)
        + (kind == ComparisonKind::CostOfLiving ? QStringLiteral(" ORDER BY SCO") : QStringLiteral(" ORDER BY KCO,NEWDAY1"));
}

double comparisonX(ComparisonKind, const data::EmployeeRow& e, int xItem)
{
    // Item 4, 達成率, is truncated toward zero here, so 87.6 gives 87. Every other item is the wage
    // plot's x.
    if (xItem == 4)
        return std::trunc(e.TRITSU);
    return analysis::wagePlotX(e, xItem);
}

double comparisonY(ComparisonKind kind, const data::EmployeeRow& e, int yItem)
{
    // The comparison screens list the wage amounts in their own order; each is the wage plot's
    // amount of the same name (項目Ⅲ only the cost-of-living comparison has).
    constexpr int kKKYU3 = -1;
    // Maps the comparison's y index to the wage plot's y index. For example, model index 5, 年間賞与,
    // is wage plot item 4.
    static constexpr int living[6] = {0, 1, kKKYU3, 2, 3, 5};
    static constexpr int model[6] = {2, 3, 5, 0, 1, 4};
    // An out-of-range index gives 0 rather than reading past the tables.
    if (yItem < 0 || yItem >= 6)
        return 0;
    const int plotItem = (kind == ComparisonKind::CostOfLiving ? living : model)[yItem];
    // 項目Ⅲ has no wage plot item, so KKYU3 is divided by 10000 for the 万円 unit; 35000 gives 3.5.
    if (plotItem == kKKYU3)
        return double(e.KKYU3) / 10000;
    return analysis::wagePlotY(e, plotItem);
}

QString comparisonPrecondition(ComparisonKind kind, const data::OpenCompanySettings& company)
{
    if (kind == ComparisonKind::CostOfLiving)
        return company.SKCO != 0 ? QString() : QStringLiteral("企業マスター　に、生計費コード　がセットされていません。");
    return company.MDCO != 0 ? QString() : QStringLiteral("企業マスター　に、モデルコード　がセットされていません。");
}

analysis::PlotRowsResult buildComparisonRows(data::DataModule& dm, ComparisonKind kind,
                                             const analysis::WagePlotOptions& o, platform::Progress& progress)
{
    const analysis::CompanyKeys company = analysis::companyKeys(dm);
    analysis::PlotRowsResult r = analysis::writePlotRows(
        dm, comparisonWhere(kind, o, company.kco, company.nendo), [kind, &o](const data::EmployeeRow& e, data::PlotRow& row) {
            row.SCO = e.SCO;
            row.SNA = e.SNA;
            row.MARKL = analysis::wagePlotMarkLabel(e, o.markLabel);
            row.MKCO = e.MCO;
            row.X = comparisonX(kind, e, o.xItem);
            row.Y = comparisonY(kind, e, o.yItem);
        },
        progress);
    // Only the model wage comparison deletes the plot rows, through the second query with a blank
    // condition, when nobody was selected. A failed delete turns ok false.
    if (r.ok && r.employees == 0 && kind == ComparisonKind::ModelWage) {
        data::PlotRow row;
        r.ok = data::Delete(dm.yearDb, dm.yearSecondQuery, true, QStringLiteral(" "), row);
    }
    return r;
}

} // namespace yardstick
