/*
 * Fills the comparison series for the cost-of-living, model-wage and optimal-wage charts from
 * database rows or from the employee series, and gives their marks fixed legends, colours and
 * pens. Each builder resets the series, adds points by group with the group's legend as the name,
 * and then finishes and fits them in that order. The loaders read the source rows from the year or
 * control database.
 */
#include "analysis/ComparisonSeries.h"

#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"

#include <cmath>

namespace analysis {

namespace {

// The marks of the cost-of-living and model-wage curves: four named curves, the rest unnamed.
void setCurveMarks(MarkSet& marks, const std::array<QString, 4>& legends)
{
    static const std::array<QColor, 4> colors{QColor(128, 0, 0), QColor(Qt::black), QColor(Qt::red),
                                              QColor(Qt::blue)};
    static constexpr std::array<int, 4> styles{0, 3, 2, 0};
    // Every mark in the set is rebuilt from a default: the first four get the given legend, colour
    // and style, the rest stay black and unnamed, only the first curve is 2 wide, and the symbol
    // text is cleared.
    for (size_t i = 0; i < marks.size(); ++i) {
        data::CompanyMark& m = marks[i];
        m = data::CompanyMark{};
        // Mark numbers run from 1, matching the group numbers the builders pass to addPoint.
        m.no = int(i) + 1;
        m.mark.clear();
        m.legend = i < 4 ? legends[i] : QString();
        m.lineColor = m.markColor = i < 4 ? colors[i] : QColor(Qt::black);
        m.markSize = 9;
        m.lineStyle = i < 4 ? styles[i] : 0;
        m.lineWidth = i == 0 ? 2 : 1;
    }
}

void finishAndFit(SeriesArray& series, bool cubic)
{
    finishSeries(series);
    fitSeries(series, cubic);
}

qint64 textInt(const QString& text)
{
    return app::VarToIntSafe(QVariant(text));
}

} // namespace

void buildCostOfLivingSeries(const std::vector<data::CostOfLivingRow>& rows, bool cubic, SeriesArray& series,
                             MarkSet& marks)
{
    resetSeries(series);
    setCurveMarks(marks, {QStringLiteral("標準生計費"), QStringLiteral("愉楽率"), QStringLiteral("最低率"),
                          QStringLiteral("単身率")});
    for (const data::CostOfLivingRow& r : rows) {
        // A row with SNENREI 0 adds no point to any of the four curves.
        if (r.SNENREI == 0)
            continue;
        const double x = double(r.SNENREI);
        const double f = r.KKRITSU;
        const double base = double(r.SEIKEIHI);
        // Example: SEIKEIHI 2500 and KKRITSU 1.2 give 2500 / 10 · 1.2 = 300 for group 1 before
        // rounding; with YURITSU 1.5, group 2 gets 450.
        const double values[4] = {
            app::RoundToDigits(1, base / 10 * f),
            app::RoundToDigits(1, base * r.YURITSU / 10 * f),
            app::RoundToDigits(1, base * r.STRITSU / 10 * f),
            app::RoundToDigits(1, base * r.TNRITSU / 10 * f),
        };
        for (int g = 1; g <= 4; ++g) {
            const double y = std::trunc(values[g - 1]);
            // A value that comes out as 0 adds no point, so a curve whose rate is 0 at some age
            // skips that age.
            if (y != 0)
                addPoint(series, marks[size_t(g - 1)].legend, 0, y, x, g);
        }
    }
    finishAndFit(series, cubic);
}

void buildModelWageSeries(const std::vector<data::ModelWageRow>& rows, int xItem, int yItem, bool cubic,
                          SeriesArray& series, MarkSet& marks)
{
    resetSeries(series);
    setCurveMarks(marks, {QStringLiteral("モデル（０）"), QStringLiteral("モデル（１）"),
                          QStringLiteral("モデル（２）"), QStringLiteral("モデル（３）")});
    for (const data::ModelWageRow& r : rows) {
        const qint64 s = textInt(r.SENSYU);
        // A SENSYU text that is no number reads 0 and lands in group 1; other values outside 0..2
        // are dropped.
        if (s < 0 || s > 2)
            continue;
        qint64 x = 0;
        switch (xItem) {
        case 0: x = textInt(r.NENREI); break;
        case 1: x = textInt(r.KNENSU); break;
        case 2: x = textInt(r.KKNENSU); break;
        default: break;
        }
        qint64 v = 0;
        // Items 3 and 4, like any unlisted item, leave v at 0, and those points are still added
        // with y 0, unlike on the cost-of-living curves.
        switch (yItem) {
        case 0: v = textInt(r.KKIN); break;
        case 1: v = textInt(r.SKIN); break;
        case 2: v = textInt(r.NENSYU); break;
        case 5: v = textInt(r.SYOUYO); break;
        default: break;
        }
        const double y = std::trunc(app::RoundToDigits(1, double(v) / 10));
        addPoint(series, marks[size_t(s)].legend, 0, y, double(x), int(s) + 1);
    }
    finishAndFit(series, cubic);
}

void buildOptimalWageSeries(const XYSeries& employees, const MarkSet& companyMarks, bool cubic,
                            SeriesArray& series, MarkSet& marks)
{
    resetSeries(series);
    // The whole company mark set is copied, and the first mark's symbol text, not its legend,
    // names the diagonal.
    marks = companyMarks;
    addPoint(series, marks[0].mark, 0, employees.minX, employees.minX, 1);
    addPoint(series, marks[0].mark, 0, employees.maxX, employees.maxX, 1);
    finishAndFit(series, cubic);
}

bool loadCostOfLivingRows(data::DataModule& dm, int costOfLivingCode, std::vector<data::CostOfLivingRow>& rows)
{
    data::RowSet<data::CostOfLivingRow> set;
    const bool good = data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM MSEIKEI"),
                                    QStringLiteral(" WHERE SKCO = ") + QString::number(costOfLivingCode)
                                        + QStringLiteral(" ORDER BY KCO,NENDO,SKCO,SNIN,SNENREI"),
                                    set);
    // rows is replaced by what the set holds whether or not the read succeeded.
    rows = std::move(set.items);
    return good;
}

bool loadModelWageRows(data::DataModule& dm, int modelCode, std::vector<data::ModelWageRow>& rows)
{
    data::RowSet<data::ModelWageRow> set;
    // Rows come ordered by SENSYU first, the order of the groups they fill.
    const bool good = data::SelectRows(dm.controlDb, dm.controlQuery, false, QStringLiteral("SELECT * FROM MDCHINGIN"),
                                    QStringLiteral(" WHERE MDCO = ") + QString::number(modelCode)
                                        + QStringLiteral(" ORDER BY SENSYU,MDCO,MCCO"),
                                    set);
    rows = std::move(set.items);
    return good;
}

} // namespace analysis
