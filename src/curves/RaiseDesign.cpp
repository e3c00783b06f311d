/*
 * Implements the raise curve design without its screen. Settings are replaced in the chart
 * settings table by a delete and an insert in one transaction. Employee plot rows are written
 * through analysis::writePlotRows, with designX and wagePlotY filling X and Y. Designs are
 * checked, then stored as one DSPDRAW row per curve for each x and y item pair. wageTableRows
 * turns a checked grid into the wage table, which generateWageTable writes to DCHINGIN. Every
 * writer starts its transaction before its delete, so the delete and the inserts share it.
 */
#include "curves/RaiseDesign.h"

#include "analysis/ChartScale.h"
#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "platform/BusyCursor.h"
#include "platform/ColorNames.h"
#include "platform/Dialogs.h"

#include <algorithm>
#include <cmath>

namespace curves {

namespace {

// Maps a stored integer to an index in low..high inclusive, giving otherwise for anything outside.
// For example, storedIndex(2, 0, 1, 0) gives 0 and storedIndex(1, 0, 1, 0) gives 1. The int cast
// happens only after the range test, so a large stored value cannot overflow it.
int storedIndex(qint64 v, int low, int high, int otherwise)
{
    return v < low || v > high ? otherwise : int(v);
}

// Selects the settings rows of the open year and company for the raise design chart. nendo and kco
// are pasted into the text unquoted.
QString chartWhere(const analysis::CompanyKeys& company)
{
    return QStringLiteral(" WHERE NENDO = ") + company.nendo + QStringLiteral(" AND KCO = ") + company.kco
        + QStringLiteral(" AND CHCO = ") + QString::number(analysis::chart::RaiseDesign);
}

// Both registerDesigns (to delete) and loadDesigns (to read) use this condition, so registering
// and loading address exactly the same DSPDRAW rows of one item pair.
QString itemPairWhere(const analysis::CompanyKeys& company, int xItem, int yItem)
{
    return QStringLiteral(" WHERE NENDO = ") + company.nendo + QStringLiteral("   AND KCO   = ") + company.kco
        + QStringLiteral("   AND X     = ") + QString::number(xItem) + QStringLiteral("   AND Y     = ")
        + QString::number(yItem);
}

// Has no item or chart condition, so a delete with it clears the company's whole DCHINGIN table
// for the year, across all item pairs.
QString companyYearWhere(const analysis::CompanyKeys& company)
{
    return QStringLiteral(" WHERE KCO   = ") + company.kco + QStringLiteral("   AND NENDO = ") + company.nendo;
}

// The x values and amounts of a DSPDRAW row as arrays.
struct PointColumns {
    // Index k of each array is point k + 1, so x[k] and amount[k] address SNENREI(k+1) and
    // SKIN(k+1). The order here must follow the column numbers, or points would land in the wrong
    // columns.
    std::array<qint64 data::DesignCurveRow::*, designPoints> x{&data::DesignCurveRow::SNENREI1, &data::DesignCurveRow::SNENREI2,
                                                          &data::DesignCurveRow::SNENREI3, &data::DesignCurveRow::SNENREI4,
                                                          &data::DesignCurveRow::SNENREI5, &data::DesignCurveRow::SNENREI6};
    std::array<double data::DesignCurveRow::*, designPoints> amount{&data::DesignCurveRow::SKIN1, &data::DesignCurveRow::SKIN2,
                                                              &data::DesignCurveRow::SKIN3, &data::DesignCurveRow::SKIN4,
                                                              &data::DesignCurveRow::SKIN5, &data::DesignCurveRow::SKIN6};
};
// A single shared instance, used as row.*pointColumns.x[k] when storing and when loading.
const PointColumns pointColumns;

} // namespace

const std::vector<analysis::AxisItem>& designXItems()
{
    // Built once, on first use. The index is the x item number 0..5, and the third value is the
    // axis pitch: 5 for the first four items, 10 for the last two.
    static const std::vector<analysis::AxisItem> items{
        {QStringLiteral("年　　齢"), QStringLiteral("歳"), 5},
        {QStringLiteral("勤　　続"), QStringLiteral("年"), 5},
        {QStringLiteral("経　　験"), QStringLiteral("年"), 5},
        {QStringLiteral("能力点数"), QStringLiteral("号"), 5},
        {QStringLiteral("達 成 率"), QStringLiteral("％"), 10},
        {QStringLiteral("職務評価"), QString(), 10},
    };
    return items;
}

const std::vector<analysis::AxisItem>& designYItems()
{
    return analysis::wagePlotYItems();
}

DesignSettings designSettingsFrom(const data::ChartSettingsRow& row)
{
    DesignSettings d;
    d.selection = analysis::wagePlotOptionsFrom(row);
    // The mark label is forced to 0 whatever is stored, since points are labelled with the
    // employee code (MARKL = SCO in buildDesignRows).
    d.selection.markLabel = 0;
    // A CGRAPH outside 0..1 reads as 0, the "not shown" setting.
    d.plotDisplay = storedIndex(row.CGRAPH, 0, 1, 0);
    return d;
}

data::ChartSettingsRow designChartRow(const DesignSettings& d, const QString& kco, const QString& nendo)
{
    // The x item is clamped to 0..5 before indexing, so xItem 7 takes the caption, unit and pitch
    // of item 5 instead of reading past the list.
    const analysis::AxisItem& x = designXItems()[size_t(std::clamp(d.selection.xItem, 0, 5))];
    data::ChartSettingsRow r = analysis::wagePlotChartRow(d.selection, kco, nendo);
    // Starts from the wage plot's row and then overrides its chart code, so the row is stored
    // under the raise design chart.
    r.CHCO = QString::number(analysis::chart::RaiseDesign);
    r.MARKR = 1;
    r.CGRAPH = d.plotDisplay;
    r.XNAME = x.caption;
    r.XUNIT = x.unit;
    r.XPITCH = x.pitch;
    return r;
}

bool saveDesignSettings(data::DataModule& dm, const DesignSettings& settings)
{
    const analysis::CompanyKeys company = analysis::companyKeys(dm);
    data::ChartSettingsRow row = designChartRow(settings, company.kco, company.nendo);
    data::Transaction tx(dm.yearDb);
    if (!tx.started()) {
        data::ShowDbError(data::DbErrorText(dm.yearDb));
        return false;
    }
    // Deleting by company, year and chart before inserting means a second save replaces the first
    // rather than adding a row.
    if (!data::Delete(dm.yearDb, dm.yearQuery, false, chartWhere(company), row)
        || !data::Insert(dm.yearDb, dm.yearQuery, false, row))
        return false;
    if (!tx.commit()) {
        data::ShowDbError(data::DbErrorText(dm.yearDb));
        return false;
    }
    return true;
}

QString designWhere(const DesignSettings& d, const QString& kco, const QString& nendo)
{
    // The employee selection is appended as further conditions. ORDER BY KCO,NEWDAY1 fixes the
    // order in which the plot rows are written.
    return QStringLiteral(" WHERE NENDO = ") + nendo + QStringLiteral("   AND KCO   = ") + kco
        + analysis::employeeSelection(d.selection) + QStringLiteral(" ORDER BY KCO,NEWDAY1");
}

double designX(const data::EmployeeRow& e, int xItem)
{
    // TRITSU is truncated toward zero, so 87.9 gives 87. An item outside 0..5 gives 0.
    switch (xItem) {
    case 0: return double(e.NENREI);
    case 1: return double(e.KINZOKU);
    case 2: return double(e.NENSU);
    case 3: return double(e.GOUHOU);
    case 4: return std::trunc(e.TRITSU);
    case 5: return double(e.TENSU);
    default: return 0;
    }
}

analysis::PlotRowsResult buildDesignRows(data::DataModule& dm, const DesignSettings& d, platform::Progress& progress)
{
    const analysis::CompanyKeys company = analysis::companyKeys(dm);
    const analysis::WagePlotOptions& s = d.selection;
    return analysis::writePlotRows(dm, designWhere(d, company.kco, company.nendo),
                                   [&s](const data::EmployeeRow& e, data::PlotRow& row) {
                                       row.SCO = e.SCO;
                                       row.SNA = e.SNA;
                                       // The mark label is the employee code, which is why
                                       // designSettingsFrom zeroes markLabel.
                                       row.MARKL = e.SCO;
                                       row.MKCO = e.MCO;
                                       row.X = designX(e, s.xItem);
                                       row.Y = analysis::wagePlotY(e, s.yItem);
                                   },
                                   progress);
}

// ---- The designs ----------------------------------------------------------------------------------

std::optional<GridFault> checkDesignGrid(const DesignGrid& grid)
{
    // The message is text + design number + "列 " + point number + "行目". For example, a missing
    // amount at design 2, point 3 names 2 and 3.
    auto fault = [](int j, int k, const char* text) {
        return GridFault{j, k,
                         QString::fromUtf8(text) + QString::number(j) + QStringLiteral("列 ") + QString::number(k)
                             + QStringLiteral("行目")};
    };
    for (int j = 1; j <= designCount; ++j) {
        const Design& d = grid[size_t(j - 1)];
        for (int k = 1; k <= designPoints; ++k) {
            const qint64 x = d.x[size_t(k - 1)];
            const qint64 m = d.amount[size_t(k - 1)];
            // A point with both values 0 is empty and allowed anywhere, even between given points.
            if (x == 0 && m != 0)
                return fault(j, k, "年齢を入力して下さい。");
            if (x != 0 && m == 0)
                return fault(j, k, "金額を入力して下さい。");
            if (x == 0)
                continue;
            // The next point given, passing over empty ones.
            for (int n = k + 1; n <= designPoints; ++n) {
                const qint64 next = d.x[size_t(n - 1)];
                if (next == 0)
                    continue;
                // Only the nearest later given point is compared, then the search stops. For x
                // values 20, 0, 25, 22, point 1 passes (20 < 25) and point 3 fails (25 >= 22).
                // Equal values also fail.
                if (x >= next)
                    return fault(j, k, "年齢は昇順に入力して下さい。");
                break;
            }
        }
    }
    return std::nullopt;
}

bool registerDesigns(data::DataModule& dm, const DesignRegistration& r)
{
    const analysis::CompanyKeys company = analysis::companyKeys(dm);
    // The delete and all five inserts share this transaction. A failing Delete or Insert returns
    // false without reaching commit.
    data::Transaction tx(dm.yearDb);
    if (!tx.started()) {
        data::ShowDbError(data::DbErrorText(dm.yearDb));
        return false;
    }
    data::DesignCurveRow row;
    // Removes every row of this item pair first, so no row from an earlier registration stays
    // behind. Other item pairs are untouched.
    if (!data::Delete(dm.yearDb, dm.yearQuery, false, itemPairWhere(company, r.xItem, r.yItem), row))
        return false;
    for (int j = 1; j <= designCount; ++j) {
        const Design& d = r.grid[size_t(j - 1)];
        const analysis::TentativeSlot& slot = r.slots[size_t(j - 1)];
        // Reset on each pass so nothing from the previous design's row carries over.
        row = data::DesignCurveRow{};
        row.KCO = company.kco;
        row.NENDO = company.nendo;
        // SDCO holds the design number as text. loadDesigns parses it back and skips values
        // outside 1..5.
        row.SDCO = QString::number(j);
        row.X = r.xItem;
        row.Y = r.yItem;
        row.FCHKS = d.inUse ? 1 : 0;
        row.FREN = 1;
        for (size_t k = 0; k < size_t(designPoints); ++k) {
            row.*pointColumns.x[k] = d.x[k];
            // Whole-yen amounts go into a double column. loadDesigns rounds them back with
            // llround.
            row.*pointColumns.amount[k] = double(d.amount[k]);
        }
        row.KAISETSU = r.explanation;
        row.HANREI = slot.HANREI;
        row.SETSUMEI = slot.SETSUMEI;
        row.SCOLOR = platform::colorToText(slot.color);
        row.SSYURUI = slot.style;
        row.SHABA = slot.width;
        if (!data::Insert(dm.yearDb, dm.yearQuery, false, row))
            return false;
    }
    if (!tx.commit()) {
        data::ShowDbError(data::DbErrorText(dm.yearDb));
        return false;
    }
    return true;
}

bool loadDesigns(data::DataModule& dm, int xItem, int yItem, LoadedDesigns& out)
{
    const analysis::CompanyKeys company = analysis::companyKeys(dm);
    data::RowSet<data::DesignCurveRow> set;
    if (!data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM DSPDRAW"),
                       itemPairWhere(company, xItem, yItem) + QStringLiteral(" order by SDCO"), set))
        return false;
    // Rows only overwrite entries. A design without a row keeps whatever grid values and slot out
    // already held, so a caller wanting a clear grid passes a fresh LoadedDesigns.
    for (const data::DesignCurveRow& row : set.items) {
        // An SDCO that is not a number parses to 0 and is skipped, as is 6 or more.
        const qint64 n = data::parseIntText(row.SDCO).value_or(0);
        if (n < 1 || n > designCount)
            continue;
        const size_t i = size_t(n - 1);
        Design& d = out.grid[i];
        d.inUse = row.FCHKS == 1;
        for (size_t k = 0; k < size_t(designPoints); ++k) {
            d.x[k] = row.*pointColumns.x[k];
            d.amount[k] = qint64(std::llround(row.*pointColumns.amount[k]));
        }
        out.explanation = row.KAISETSU;
        out.found[i] = true;
        analysis::TentativeSlot& slot = out.slots[i];
        slot.HANREI = row.HANREI;
        slot.SETSUMEI = row.SETSUMEI;
        slot.color = platform::colorFromText(row.SCOLOR);
        // Out-of-range stored values are clamped, not rejected. For example, a stored style 9
        // becomes 6 and a width of -1 becomes 0.
        slot.style = int(std::clamp<qint64>(row.SSYURUI, 0, 6));
        slot.width = int(std::clamp<qint64>(row.SHABA, 0, 5));
    }
    return true;
}

// ---- The wage table ---------------------------------------------------------------------------------

std::vector<data::CurvePointRow> wageTableRows(const DesignGrid& grid, int xItem, int yItem, const QString& kco,
                                          const QString& nendo)
{
    std::vector<data::CurvePointRow> rows;
    for (int j = 1; j <= designCount; ++j) {
        const Design& d = grid[size_t(j - 1)];
        // Indexes of the given points (x not 0). A design with fewer than two given points yields
        // no rows.
        std::vector<size_t> given;
        for (size_t k = 0; k < size_t(designPoints); ++k)
            if (d.x[k] != 0)
                given.push_back(k);
        // counter numbers the design's rows from 1 (NO) and is 0 only until the first row is
        // written. base is the design's first given amount, the 100 % reference for KAKUSA.
        qint64 counter = 0;
        qint64 base = 0;
        for (size_t s = 0; s + 1 < given.size(); ++s) {
            const qint64 a1 = d.x[given[s]];
            const qint64 a2 = d.x[given[s + 1]];
            const qint64 k1 = d.amount[given[s]];
            const qint64 k2 = d.amount[given[s + 1]];
            if (a2 <= a1)
                continue;   // refused by the grid check; never walked backwards
            // Example: from x 20 at 200000 to x 24 at 210000 the raise per step is 10000 / 4 =
            // 2500, divided by 10 gives 250, and times 10 gives a pitch of 2500.
            const qint64 pitch =
                10 * qint64(std::trunc(app::RoundToDigits(1, double(k2 - k1) / double(a2 - a1) / 10)));
            if (counter == 0)
                base = k1;
            // Only the first segment writes its start x. Later segments begin at a1 + 1, because
            // that start was already written as the previous segment's end, so no x appears twice.
            for (qint64 x = counter == 0 ? a1 : a1 + 1; x <= a2; ++x) {
                // Each segment's end takes k2 itself, so a pitch rounded to tens never moves the
                // given amounts. With pitch 2500 from 200000, x 21..24 get 202500, 205000, 207500
                // and 210000.
                const qint64 amount = x == a2 ? k2 : k1 + pitch * (x - a1);
                data::CurvePointRow r;
                r.KCO = kco;
                r.NENDO = nendo;
                r.SDCO = j;
                r.X = xItem;
                r.Y = yItem;
                r.NO = ++counter;
                r.SNENREI = x;
                r.SKIN = amount;
                r.PITCH = pitch;
                // Integer division comes first. Pitch 2500 at amount 202500 gives 25000000 /
                // 202500 = 123, then / 100 = 1.23.
                r.SRITSU = amount == 0 ? 0 : double(pitch * 10000 / amount) / 100;
                // Integer percent, truncated: 202500 * 100 / 200000 = 101.
                r.KAKUSA = base == 0 ? 0 : amount * 100 / base;
                rows.push_back(std::move(r));
            }
        }
    }
    return rows;
}

WageTableResult generateWageTable(data::DataModule& dm, const DesignGrid& grid, int xItem, int yItem)
{
    // A refused grid shows its message and returns before any database work, so DCHINGIN keeps its
    // previous table.
    if (const auto fault = checkDesignGrid(grid)) {
        platform::dialogs().information(fault->message, platform::appTitle());
        return WageTableResult::GridRefused;
    }
    platform::BusyCursor busy;
    const analysis::CompanyKeys company = analysis::companyKeys(dm);
    std::vector<data::CurvePointRow> rows = wageTableRows(grid, xItem, yItem, company.kco, company.nendo);
    data::Transaction tx(dm.yearDb);
    if (!tx.started()) {
        // The busy cursor is ended before each error message is shown.
        busy.end();
        data::ShowDbError(data::DbErrorText(dm.yearDb));
        return WageTableResult::Failed;
    }
    data::CurvePointRow none;
    // Deletes the whole company and year table, not just this item pair, so after success DCHINGIN
    // holds only the current grid's table.
    if (!data::Delete(dm.yearDb, dm.yearQuery, false, companyYearWhere(company), none))
        return WageTableResult::Failed;
    for (data::CurvePointRow& r : rows)
        if (!data::Insert(dm.yearDb, dm.yearQuery, false, r))
            return WageTableResult::Failed;
    if (!tx.commit()) {
        busy.end();
        data::ShowDbError(data::DbErrorText(dm.yearDb));
        return WageTableResult::Failed;
    }
    return WageTableResult::Written;
}

bool readWageTable(data::DataModule& dm, std::vector<data::CurvePointRow>& rows)
{
    const analysis::CompanyKeys company = analysis::companyKeys(dm);
    data::RowSet<data::CurvePointRow> set;
    // Ordered by NO, then SDCO, so the designs interleave: row 1 of each design, then row 2 of
    // each, and so on.
    const bool ok = data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM DCHINGIN"),
                                  QStringLiteral(" WHERE NENDO = ") + company.nendo + QStringLiteral(" AND KCO = ")
                                      + company.kco + QStringLiteral(" ORDER BY DCHINGIN.NO,SDCO"),
                                  set);
    // rows is replaced by whatever set holds even when the select failed. Only the returned flag
    // tells the two cases apart.
    rows = std::move(set.items);
    return ok;
}

} // namespace curves
