/*
 * Maps the wage plot's settings to and from its chart settings row, builds the employee query from
 * them, and writes one plot row per matching employee. wagePlotOptionsFrom and wagePlotChartRow
 * convert between WagePlotOptions and the stored row; the axis captions, units and pitches come by
 * index from two fixed item lists. wagePlotWhere and employeeSelection turn the options into SQL
 * conditions on the employee view. wagePlotX, wagePlotY and wagePlotMarkLabel pick each employee's
 * values. writePlotRows streams the employees and replaces the plot rows in one transaction that
 * opens only with the first match.
 */
#include "analysis/WagePlot.h"

#include "analysis/ChartScale.h"
#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"

#include <algorithm>
#include <optional>

namespace analysis {

CompanyKeys companyKeys(const data::DataModule& dm)
{
    const data::OpenCompanySettings& c = dm.state.CurrentCompany;
    // Both keys are the text of the numbers VarToIntSafe returns. The statements in this file
    // paste them unquoted into their WHERE clauses.
    return {QString::number(app::VarToIntSafe(c.KCO)), QString::number(app::VarToIntSafe(c.NENDO))};
}

const std::vector<AxisItem>& wagePlotXItems()
{
    // Entry i is x item i, the one wagePlotX reads and FX stores. The third value is the pitch
    // that setChartAxes writes to XPITCH.
    static const std::vector<AxisItem> items{
        {QStringLiteral("年　　齢"), QStringLiteral("歳"), 5},
        {QStringLiteral("勤　　続"), QStringLiteral("年"), 5},
        {QStringLiteral("経　　験"), QStringLiteral("年"), 5},
        {QStringLiteral("能力評価"), QStringLiteral("号"), 5},
        {QStringLiteral("達 成 率"), QStringLiteral("％"), 10},
        {QStringLiteral("職務評価"), QString(), 10},
    };
    return items;
}

const std::vector<AxisItem>& wagePlotYItems()
{
    // Entry i matches item i of wagePlotY. Every unit is 万円 because wagePlotY divides the yen
    // amounts by 10000.
    const QString unit = QStringLiteral("万円");
    static const std::vector<AxisItem> items{
        {QStringLiteral("項　目　Ⅰ"), unit, 5},
        {QStringLiteral("項　目　Ⅱ"), unit, 5},
        {QStringLiteral("基　本　給"), unit, 5},
        {QStringLiteral("所　定　給"), unit, 5},
        {QStringLiteral("年間賞与"), unit, 10},
        {QStringLiteral("年　収"), unit, 50},
    };
    return items;
}

namespace {

int textIndex(const QString& text)
{
    // Text that is no integer counts as 0. The clamp to -1..99 fits any value into an int, and
    // inRangeOr then replaces -1 or anything above the item range; for example, "12345678901" → 99
    // → 0.
    return int(std::clamp<qint64>(data::parseIntText(text).value_or(0), -1, 99));
}

int inRangeOr(qint64 v, int low, int high, int otherwise)
{
    // A value outside [low, high] is replaced by otherwise, not clamped: FX 7 becomes 0, not 5.
    return v < low || v > high ? otherwise : int(v);
}

QString intText(qint64 v)
{
    return QString::number(v);
}

} // namespace

WagePlotOptions wagePlotOptionsFrom(const data::ChartSettingsRow& row)
{
    WagePlotOptions o;
    o.xItem = inRangeOr(textIndex(row.FX), 0, 5, 0);
    o.yItem = inRangeOr(textIndex(row.FY), 0, 5, 0);
    o.markLabel = inRangeOr(row.MARKR, 0, 3, 0);
    // The fallbacks are the "all" choices of employeeSelection: workForm 4 adds no SM1 condition
    // and sex 2 adds no SEIBETSU condition.
    o.workForm = inRangeOr(row.MIBUN, 0, 4, 4);
    o.sex = inRangeOr(row.SEX, 0, 2, 2);
    // SKCO is clamped rather than replaced. 0 means no wage table, so employeeSelection filters by
    // TCO instead of SKCO and TOUKYU.
    o.wageTable = int(std::clamp<qint64>(row.SKCO, 0, 999999));
    o.plotMarks = app::statesFromFlags(row.FCHK, 9);
    o.grades = app::statesFromFlags(row.TOUKYU, 9);
    o.title = row.TITLE;
    o.explanation = row.KAISETSU;
    return o;
}

data::ChartSettingsRow wagePlotChartRow(const WagePlotOptions& o, const QString& kco, const QString& nendo)
{
    // The indices are clamped so that any xItem or yItem picks one of the six entries, while FX
    // and FY below store the unclamped values.
    const AxisItem& x = wagePlotXItems()[size_t(std::clamp(o.xItem, 0, 5))];
    const AxisItem& y = wagePlotYItems()[size_t(std::clamp(o.yItem, 0, 5))];
    data::ChartSettingsRow r;
    // The row always belongs to chart WagePlot with key number 1. The axis range, sort and
    // approximation fields are written as 0, and CGRAPH as 1.
    r.CHCO = intText(chart::WagePlot);
    r.KCO = kco;
    r.NENDO = nendo;
    r.KNO = 1;
    r.FCHK = app::flagsFromStates(o.plotMarks);
    r.TOUKYU = app::flagsFromStates(o.grades);
    r.TITLE = o.title;
    r.FX = intText(o.xItem);
    r.FY = intText(o.yItem);
    r.MARKR = o.markLabel;
    r.X1 = r.X2 = 0;
    r.Y1 = r.Y2 = 0;
    r.FKINJI = 0;
    r.CGRAPH = 1;
    r.SJYUN1 = r.SJYUN2 = r.SJYUN3 = r.SJYUN4 = 0;
    r.TOUKYU1 = 0;
    r.KAISETSU = o.explanation;
    r.MIBUN = o.workForm;
    r.SKCO = o.wageTable;
    setChartAxes(r, x, y);
    r.SEX = o.sex;
    return r;
}

void setChartAxes(data::ChartSettingsRow& row, const AxisItem& x, const AxisItem& y)
{
    row.XNAME = x.caption;
    row.YNAME = y.caption;
    row.XUNIT = x.unit;
    row.YUNIT = y.unit;
    row.XPITCH = x.pitch;
    row.YPITCH = y.pitch;
}

namespace {

// What wagePlotX, wagePlotY and wagePlotMarkLabel read, with what the read derives them from (age
// and service from the dates, the totals from the pay items).
QString wagePlotColumns()
{
    return QStringLiteral("SCO, SNA, MCO, HKIGOU, ZONEX, SEIHI, NYUHI, NENSU, GOUHOU, TRITSU, TENSU, "
                          "KKYU1, KKYU2, KKYU3, TEATE1, TEATE2, TEATE3, TEATE4, TEATE5, SYOUYO, SYOUYO2");
}

} // namespace

QString wagePlotWhere(const WagePlotOptions& o, const QString& kco, const QString& nendo)
{
    // kco and nendo are pasted in as text, employeeSelection appends its AND conditions, and the
    // rows come ordered by SCO.
    return QStringLiteral(" WHERE NENDO = ") + nendo + QStringLiteral("     AND KCO = ") + kco + employeeSelection(o)
        + QStringLiteral(" ORDER BY SCO");
}

QString employeeSelection(const WagePlotOptions& o)
{
    QString w;
    // Work forms 0..3 select SM1 = 1..4; 4 or any other value adds no work form condition.
    if (o.workForm >= 0 && o.workForm < 4)
        w += QStringLiteral(" AND SM1 = ") + intText(o.workForm + 1);
    // The list clause that CheckedInList makes from the checked grades is appended after TOUKYU
    // when a wage table is set, and after TCO otherwise.
    const QString grades = app::CheckedInList(o.grades);
    if (o.wageTable != 0)
        w += QStringLiteral(" AND SKCO = ") + intText(o.wageTable) + QStringLiteral(" and TOUKYU ") + grades;
    else
        w += QStringLiteral(" and TCO ") + grades;
    // MCO is restricted by the checked plot marks in every case.
    w += QStringLiteral(" AND MCO ") + app::CheckedInList(o.plotMarks);
    if (o.sex == 0 || o.sex == 1)
        w += QStringLiteral(" AND SEIBETSU = ") + intText(o.sex);
    return w;
}

// The item order matches wagePlotXItems. TRITSU is returned as it is, the other fields are
// converted from integers, and an unknown item gives 0.
double wagePlotX(const data::EmployeeRow& e, int xItem)
{
    switch (xItem) {
    case 0: return double(e.NENREI);
    case 1: return double(e.KINZOKU);
    case 2: return double(e.NENSU);
    case 3: return double(e.GOUHOU);
    case 4: return e.TRITSU;
    case 5: return double(e.TENSU);
    default: return 0;
    }
}

double wagePlotY(const data::EmployeeRow& e, int yItem)
{
    // Amounts are summed in yen as qint64 and returned in 万円, for example 253500 → 25.35. Item 4
    // adds the two bonus columns, and an unknown item gives 0.
    qint64 yen = 0;
    switch (yItem) {
    case 0: yen = e.KKYU1; break;
    case 1: yen = e.KKYU2; break;
    case 2: yen = e.BaseTotal; break;
    case 3: yen = e.ScheduledPay; break;
    case 4: yen = e.SYOUYO + e.SYOUYO2; break;
    case 5: yen = e.AnnualIncome; break;
    default: break;
    }
    return double(yen) / 10000;
}

QString wagePlotMarkLabel(const data::EmployeeRow& e, int markLabel)
{
    // 0 gives the employee code and 2 the zone number as text; 3 or any other value gives no
    // label.
    switch (markLabel) {
    case 0: return e.SCO;
    case 1: return e.HKIGOU;   // this year's evaluation symbol, as the register shows it
    case 2: return intText(e.ZONEX);
    default: return {};
    }
}

bool loadChartSettings(data::DataModule& dm, int chartNo, data::ChartSettingsRow& row)
{
    const CompanyKeys company = companyKeys(dm);
    // The row starts fresh with only its key set: the chart number, the open company and year, and
    // key number 1.
    row = data::ChartSettingsRow{};
    row.CHCO = intText(chartNo);
    row.KCO = company.kco;
    row.NENDO = company.nendo;
    row.KNO = 1;
    return data::FetchOrCreate(dm.yearDb, dm.yearQuery, true, row);
}

bool saveWagePlotSettings(data::DataModule& dm, const WagePlotOptions& options)
{
    const CompanyKeys company = companyKeys(dm);
    data::ChartSettingsRow row = wagePlotChartRow(options, company.kco, company.nendo);
    // The WHERE clause names the same four key fields that wagePlotChartRow sets, so Save
    // addresses this chart's one settings row.
    const QString where = QStringLiteral(" WHERE KNO = 1 AND NENDO = ") + company.nendo
        + QStringLiteral(" AND KCO   = ") + company.kco + QStringLiteral(" AND CHCO  = ") + intText(chart::WagePlot);
    return data::Save(dm.yearDb, dm.yearQuery, true, where, row);
}

PlotRowsResult buildWagePlotRows(data::DataModule& dm, const WagePlotOptions& options, platform::Progress& progress)
{
    const CompanyKeys company = companyKeys(dm);
    // The lambda copies each employee's code, name, mark label, mark code and the x and y of the
    // chosen items. writePlotRows sets NO and inserts the row. options is captured by reference
    // and outlives the call.
    return writePlotRows(dm, wagePlotWhere(options, company.kco, company.nendo),
                         [&options](const data::EmployeeRow& e, data::PlotRow& row) {
                             row.SCO = e.SCO;
                             row.SNA = e.SNA;
                             row.MARKL = wagePlotMarkLabel(e, options.markLabel);
                             row.MKCO = e.MCO;
                             row.X = wagePlotX(e, options.xItem);
                             row.Y = wagePlotY(e, options.yItem);
                         },
                         progress, wagePlotColumns());
}

namespace {

// The statement that reads the employee view: the columns given, or all of them.
QString viewSelect(const QString& columns)
{
    // An empty columns text reads every column.
    return QStringLiteral("SELECT ") + (columns.isEmpty() ? QStringLiteral("*") : columns) + QStringLiteral(" FROM VSYAIN");
}

} // namespace

QString wagePlotSelect() { return viewSelect(wagePlotColumns()); }

PlotRowsResult writePlotRows(data::DataModule& dm, const QString& where,
                             const std::function<void(const data::EmployeeRow&, data::PlotRow&)>& fill,
                             platform::Progress& progress, const QString& columns)
{
    // The employees are taken one at a time as they are read, so that 100,000 of them never sit in
    // memory together; the transaction starts with the first one, so that DCHART is left alone when
    // nobody matches.
    std::optional<data::Transaction> tx;
    bool failed = false;
    bool cancelled = false;
    // no counts the rows written. It is also the progress position and each row's NO, starting
    // from 1.
    qint64 no = 0;
    data::PlotRow row;
    data::OperationStatus status;
    const bool read = data::SelectEach<data::EmployeeRow>(
        dm.yearDb, dm.yearQuery, false, viewSelect(columns), where, status,
        [&](data::EmployeeRow&& e) {
            // A false result from progress.step means the user cancelled; the callback then
            // returns false, as it does on every failure below.
            if (!progress.step(no, 0)) {
                cancelled = true;
                return false;
            }
            // Only on the first match does the transaction open and the old plot rows get deleted;
            // later employees go straight to the insert.
            if (!tx) {
                tx.emplace(dm.yearDb);
                if (!tx->started()) {
                    data::ShowDbError(data::DbErrorText(dm.yearDb));
                    failed = true;
                    return false;
                }
                // The delete and the inserts use yearSecondQuery while yearQuery is still reading
                // the employees.
                if (!data::Delete(dm.yearDb, dm.yearSecondQuery, false, QStringLiteral(" "), row)) {
                    failed = true;
                    return false;
                }
            }
            // The row is reset for each employee, so no field of the previous one carries over
            // into a field that fill leaves unset.
            row = data::PlotRow{};
            row.NO = ++no;
            fill(e, row);
            // A failed insert sets failed and returns false to the read.
            failed = !data::Insert(dm.yearDb, dm.yearSecondQuery, false, row);
            return !failed;
        },
        !columns.isEmpty());
    if (cancelled) {
        PlotRowsResult r;
        r.cancelled = true;
        return r;   // the transaction, if any, rolls back as it ends
    }
    if (!read || failed)
        return {};   // the transaction, if any, rolls back as it ends
    // No employee matched: the result is success with 0 rows, and no transaction or delete ever
    // touched the plot table.
    if (!tx)
        return {true, 0};
    if (!tx->commit()) {
        data::ShowDbError(data::DbErrorText(dm.yearDb));
        return {};
    }
    // Success, with the number of employees written.
    return {true, int(no)};
}

} // namespace analysis
