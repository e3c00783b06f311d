/*
 * Runs the optimal wage analysis. It reads the selected employees, regresses the chosen target
 * amount on the chosen attributes, and writes each employee's predicted amount into the FIT
 * columns of the employee table. Settings move between OptimalOptions and a chart settings row
 * through optimalOptionsFrom and optimalChartRow. runOptimalAnalysis saves them, reads with
 * optimalWhere, fits, predicts and writes in one transaction. Only after that does it fill the
 * caller's work area and result; a refused, cancelled or failed run leaves them unchanged apart
 * from the cleared judgement. buildOptimalPlotRows later reads the FIT columns back to plot
 * optimal against actual in units of 10,000 yen.
 */
#include "optimal/OptimalWage.h"

#include "analysis/ChartScale.h"
#include "common/SharedRoutines.h"
#include "data/Common.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"

#include <algorithm>
#include <utility>

namespace optimal {

using data::ColType;
using data::EmployeeRow;

// The order is the target index used by targetAmount and stored in FY; the number is the axis
// pitch optimalChartRow writes for that target.
const std::vector<TargetItem>& targetItems()
{
    static const std::vector<TargetItem> items{
        {QStringLiteral("項　目　Ⅰ"), 5},
        {QStringLiteral("項　目　Ⅱ"), 5},
        {QStringLiteral("基　本　給"), 5},
        {QStringLiteral("所　定　給"), 5},
        {QStringLiteral("年間賞与"), 10},
        {QStringLiteral("年　収"), 50},
    };
    return items;
}

// The order is the attribute index used by attributeValue and by the FX flags.
const std::vector<QString>& attributeCaptions()
{
    static const std::vector<QString> captions{
        QStringLiteral("年　齢"),   QStringLiteral("勤　続"),     QStringLiteral("経　験"),
        QStringLiteral("滞留年数"), QStringLiteral("資格等級"),   QStringLiteral("能力点数"),
        QStringLiteral("職務達成率"), QStringLiteral("職務評価"), QStringLiteral("人事評価"),
    };
    return captions;
}

QString nameOf(const QString& caption)
{
    QString name = caption;
    return name.remove(QChar(0x3000));
}

// Target 4 is the sum of two bonus fields; an index outside 0–5 yields 0.
qint64 targetAmount(const EmployeeRow& e, int target)
{
    switch (target) {
    case 0: return e.KKYU1;
    case 1: return e.KKYU2;
    case 2: return e.BaseTotal;
    case 3: return e.ScheduledPay;
    case 4: return e.SYOUYO + e.SYOUYO2;
    case 5: return e.AnnualIncome;
    default: return 0;
    }
}

bool countsAsLinked(const EmployeeRow& e, int target)
{
    // Only the first two targets can be linked.
    if (target != 0 && target != 1)
        return false;
    // An employee counts when JISEKI or MLINK equals the 1-based target, e.g. target 1 matches the
    // value 2.
    return e.JISEKI == target + 1 || e.MLINK == target + 1;
}

double attributeValue(const EmployeeRow& e, int attribute)
{
    switch (attribute) {
    case 0: return double(e.NENREI);
    case 1: return double(e.KINZOKU);
    case 2: return double(e.NENSU);
    // Attribute 3 is not a stored count but the years from THI to the reference, as
    // data::YearsToReference computes it.
    case 3: return double(data::YearsToReference(int(e.THI)));
    case 4: return double(e.TOUKYU);
    case 5: return double(e.GOUHOU);
    case 6: return e.TRITSU;
    case 7: return double(e.TENSU);
    case 8: return double(e.HCO);
    default: return 0;
    }
}

OptimalOptions optimalOptionsFrom(const data::ChartSettingsRow& row)
{
    OptimalOptions o;
    o.common = analysis::wagePlotOptionsFrom(row);
    const qint64 target = data::parseIntText(row.FY).value_or(0);
    // An unparsable FY becomes 0 via value_or, and an out-of-range one is reset to 0, e.g. "7"
    // gives target 0.
    o.target = target < 0 || target >= kTargetCount ? 0 : int(target);
    o.attributes = app::statesFromFlags(row.FX, kAttributeCount);
    o.graph = row.CGRAPH == 1;
    o.upper = row.SJYUN1;
    o.lower = row.SJYUN2;
    return o;
}

data::ChartSettingsRow optimalChartRow(const OptimalOptions& o, const QString& kco, const QString& nendo)
{
    // The target is clamped only to pick the caption and pitch; FY below stores o.target as given,
    // and optimalOptionsFrom resets any out-of-range value when it reads it back.
    const TargetItem& target = targetItems()[size_t(std::clamp(o.target, 0, kTargetCount - 1))];
    data::ChartSettingsRow r;
    r.CHCO = QString::number(analysis::chart::OptimalWage);
    r.KCO = kco;
    r.NENDO = nendo;
    r.KNO = 1;
    r.FCHK = app::flagsFromStates(o.common.plotMarks);
    r.TOUKYU = app::flagsFromStates(o.common.grades);
    r.TITLE = o.common.title;
    r.FX = app::flagsFromStates(o.attributes);
    r.FY = QString::number(o.target);
    r.MARKR = o.common.markLabel;
    r.X1 = r.X2 = 0;
    r.Y1 = r.Y2 = 0;
    r.FKINJI = 0;
    r.CGRAPH = o.graph ? 1 : 0;
    r.SJYUN1 = o.upper;
    r.SJYUN2 = o.lower;
    r.SJYUN3 = r.SJYUN4 = 0;
    r.TOUKYU1 = 0;
    r.KAISETSU = o.common.explanation;
    r.MIBUN = o.common.workForm;
    r.SKCO = o.common.wageTable;
    // X is the optimal wage and Y the target, both in 万円, matching the division by 10,000 in
    // buildOptimalPlotRows.
    r.XNAME = QStringLiteral("最適賃金");
    r.YNAME = target.caption;
    r.XUNIT = r.YUNIT = QStringLiteral("万円");
    r.XPITCH = r.YPITCH = target.pitch;
    r.SEX = o.common.sex;
    return r;
}

bool saveOptimalSettings(data::DataModule& dm, const OptimalOptions& options)
{
    const analysis::CompanyKeys company = analysis::companyKeys(dm);
    data::ChartSettingsRow row = optimalChartRow(options, company.kco, company.nendo);
    // The settings row is keyed by year, company, chart code and KNO = 1, the same key
    // optimalChartRow fills in.
    const QString where = QStringLiteral(" WHERE KNO = 1 AND NENDO = ") + company.nendo
        + QStringLiteral(" AND KCO   = ") + company.kco + QStringLiteral(" AND CHCO  = ") + row.CHCO;
    return data::Save(dm.yearDb, dm.yearQuery, true, where, row);
}

QString optimalWhere(const OptimalOptions& options, const QString& kco, const QString& nendo)
{
    // Ordered by SCO so that rows, fit inputs and written results follow employee code order.
    return QStringLiteral(" WHERE NENDO = ") + nendo + QStringLiteral("   AND KCO   = ") + kco
        + analysis::employeeSelection(options.common) + QStringLiteral(" ORDER BY SCO");
}

namespace {

// The FIT columns of one employee, by its key (bound, so that one prepared statement serves all).
const data::TableDef<EmployeeRow>& fitColumns()
{
    // KCO, SCO and NENDO are marked true (keys) and the rest false, so each update writes the FIT
    // values of exactly one employee chosen by those keys.
    static const data::TableDef<EmployeeRow> t(QStringLiteral("MSYAIN2"),
                                           {
                                               {"KCO", ColType::Num, true, &EmployeeRow::KCO},
                                               {"SCO", ColType::Num, true, &EmployeeRow::SCO},
                                               {"NENDO", ColType::Num, true, &EmployeeRow::NENDO},
                                               {"FITNO", ColType::Int, false, &EmployeeRow::FITNO},
                                               {"FITNAME", ColType::Text, false, &EmployeeRow::FITNAME},
                                               {"FITKIN", ColType::Int, false, &EmployeeRow::FITKIN},
                                               {"FITJITSU", ColType::Int, false, &EmployeeRow::FITJITSU},
                                           },
                                           QString(), false);
    return t;
}

// FITNO and FITKIN of every employee of a company and year (by the caller's condition).
const data::TableDef<EmployeeRow>& fitClearColumns()
{
    // Only FITNO and FITKIN are cleared, over whatever rows the caller's condition selects;
    // FITNAME and FITJITSU keep their old values until rewritten.
    static const data::TableDef<EmployeeRow> t(QStringLiteral("MSYAIN2"),
                                           {
                                               {"FITNO", ColType::Int, false, &EmployeeRow::FITNO},
                                               {"FITKIN", ColType::Int, false, &EmployeeRow::FITKIN},
                                           });
    return t;
}

// The employees as read for the fit.
struct Selection {
    // One design row per employee: 1.0 for the intercept, then the chosen attributes in order.
    analysis::RegressionRows x;
    analysis::RegressionValues y;
    std::vector<AnalysedEmployee> employees;
    bool linked{false};
    // Counts of zero target amounts and zero attribute values, used only to explain a failed fit.
    int zeroTargets{0};
    int zeroAttributes{0};
};

QString fitFailureText(const Selection& s, const std::vector<int>& chosen)
{
    QString text = QStringLiteral("解析に失敗しました。");
    // The zero counts are always reported when present, even if they are not what made the fit
    // fail.
    if (s.zeroTargets != 0)
        text += QStringLiteral("\r\n") + QString::number(s.zeroTargets) + QStringLiteral("個の目的変数がゼロのデータが存在します");
    if (s.zeroAttributes != 0)
        text += QStringLiteral("\r\n") + QString::number(s.zeroAttributes)
            + QStringLiteral("個の説明変数がゼロのデータが存在します");
    // Name the causes that can be told without the solver: too few employees, a constant attribute.
    const int n = int(s.x.size());
    const int k = int(chosen.size());
    // Fewer employees than coefficients, e.g. 2 employees with 2 attributes (3 coefficients),
    // cannot be solved.
    if (n < k + 1)
        text += QStringLiteral("\r\n対象データ（") + QString::number(n) + QStringLiteral("件）が説明変数の数＋１（")
            + QString::number(k + 1) + QStringLiteral("）より少ないため解けません");
    // Column 0 is the intercept and is skipped; a single employee is trivially constant in every
    // column, so the check needs n > 1.
    for (int j = 1; j <= k && n > 1; ++j) {
        const double first = s.x.front()[size_t(j)];
        const bool constant = std::all_of(s.x.begin(), s.x.end(), [&](const auto& row) { return row[size_t(j)] == first; });
        if (constant)
            text += QStringLiteral("\r\n") + nameOf(attributeCaptions()[size_t(chosen[size_t(j - 1)])])
                + QStringLiteral("は対象データの全員が同じ値です");
    }
    return text;
}

// Clears the FIT columns of the company and year and writes those of the selection, all or none.
// Writes the FIT columns in one transaction; Cancelled when the user stops it (rolled back).
RunStatus writeFitColumns(data::DataModule& dm, const analysis::CompanyKeys& company, const QString& targetName,
                          int target, const std::vector<AnalysedEmployee>& employees, platform::Progress& progress)
{
    // Clearing and every write share one transaction, so the table shows either the whole new
    // result or the old one.
    data::Transaction tx(dm.yearDb);
    if (!tx.started()) {
        data::ShowDbError(data::DbErrorText(dm.yearDb));
        return RunStatus::DatabaseError;
    }
    EmployeeRow row;
    row.FITNO = 0;
    row.FITKIN = 0;
    const QString companyWhere = QStringLiteral(" where   NENDO = ") + company.nendo
        + QStringLiteral("   and   KCO   = ") + company.kco;
    // Every employee of the company and year is cleared first, so employees outside this selection
    // keep no optimal wage from an earlier run.
    if (!data::Update(dm.yearDb, dm.yearSecondQuery, false, companyWhere, row, fitClearColumns()))
        return RunStatus::DatabaseError;
    row.KCO = company.kco;
    row.NENDO = company.nendo;
    // FITNO stores the 1-based target, so the cleared value 0 can be told apart from target 0.
    row.FITNO = target + 1;
    row.FITNAME = targetName;
    const qint64 total = qint64(employees.size());
    qint64 done = 0;
    for (const AnalysedEmployee& e : employees) {
        // A false step means the user stopped; the return leaves the transaction uncommitted.
        if (!progress.step(done++, total))
            return RunStatus::Cancelled;   // the transaction rolls back as it ends
        row.SCO = e.SCO;
        row.FITKIN = e.optimal;
        row.FITJITSU = e.actual;
        if (!data::Update(dm.yearDb, dm.yearSecondQuery, false, QString(), row, fitColumns()))
            return RunStatus::DatabaseError;   // shown by the layer; the transaction rolls back as it ends
    }
    if (!tx.commit()) {
        data::ShowDbError(data::DbErrorText(dm.yearDb));
        return RunStatus::DatabaseError;
    }
    return RunStatus::Done;
}

} // namespace

RunResult runOptimalAnalysis(data::DataModule& dm, const OptimalOptions& options, OptimalAnalysis& result,
                             analysis::RegressionWorkArea& work, platform::Progress& progress)
{
    // The verdict on the screen belongs to this run only.
    work.statistics.judgement.clear();
    // Settings are saved before reading, so the stored choice matches this run even when it is
    // refused.
    saveOptimalSettings(dm, options);

    std::vector<int> chosen;
    // Both bounds guard against an attributes list shorter or longer than kAttributeCount.
    for (int j = 0; j < kAttributeCount && j < int(options.attributes.size()); ++j)
        if (options.attributes[size_t(j)])
            chosen.push_back(j);
    const int k = int(chosen.size());
    const int target = std::clamp(options.target, 0, kTargetCount - 1);

    const analysis::CompanyKeys company = analysis::companyKeys(dm);
    Selection s;
    data::OperationStatus status;
    bool cancelled = false;
    progress.setLabel(QStringLiteral("社員データを読んでいます。"));
    const bool read = data::SelectEach<EmployeeRow>(
        dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM VSYAIN"),
        optimalWhere(options, company.kco, company.nendo), status, [&](EmployeeRow&& e) {
            // The total is passed as 0 because the number of rows is not known while reading.
            if (!progress.step(qint64(s.employees.size()), 0)) {
                cancelled = true;
                return false;
            }
            std::vector<double> row(size_t(k) + 1);
            row[0] = 1.0;
            for (int j = 0; j < k; ++j) {
                row[size_t(j) + 1] = attributeValue(e, chosen[size_t(j)]);
                if (row[size_t(j) + 1] == 0)
                    ++s.zeroAttributes;
            }
            const qint64 amount = targetAmount(e, target);
            if (amount == 0)
                ++s.zeroTargets;
            if (countsAsLinked(e, target))
                s.linked = true;
            s.x.push_back(std::move(row));
            s.y.push_back(double(amount));
            // The optimal amount starts at 0 and is filled after the fit.
            s.employees.push_back({e.SCO, e.SCOT, e.SNA, e.YAKU, amount, 0, e.MCO});
            return true;
        });
    // A user stop is reported as Cancelled, whatever SelectEach returned.
    if (cancelled)
        return {RunStatus::Cancelled, {}};
    if (!read)
        return {RunStatus::DatabaseError, {}};

    const int n = int(s.employees.size());
    // Refusals in order: no employees, no attributes chosen, then every target amount zero, e.g.
    // five employees with no bonus for target 4.
    if (n == 0)
        return {RunStatus::Refused, QStringLiteral("対象データデータがありません。")};
    if (k == 0)
        return {RunStatus::Refused, QStringLiteral("説明変数を指定して下さい。")};
    const QString targetCaption = targetItems()[size_t(target)].caption;
    if (s.zeroTargets == n)
        return {RunStatus::Refused, QStringLiteral("対象データの目的変数（") + nameOf(targetCaption)
                                        + QStringLiteral("）がすべてゼロのため分析できません。")};

    // The summary fits exactly as regressionFit does and keeps what the result screen shows.
    analysis::RegressionSummary summary;
    // The fit comes from the summary; if it fails, the message names the causes that can be
    // detected without the solver.
    if (!analysis::regressionSummary(n, k, s.x, s.y, kTolerance, summary))
        return {RunStatus::Refused, fitFailureText(s, chosen)};
    analysis::RegressionValues coefficients;
    for (const analysis::CoefficientSummary& c : summary.coefficients)
        coefficients.push_back(c.estimate);

    analysis::FitStatistics statistics;
    // The statistics use the summary's estimates; their completeness goes into the result.
    const bool complete = analysis::regressionStatistics(n, k, kTolerance, statistics, coefficients, s.y, s.x);

    for (int r = 0; r < n; ++r)
        s.employees[size_t(r)].optimal = qint64(analysis::predict(s.x[size_t(r)], coefficients));
    progress.setLabel(QStringLiteral("最適賃金を書き込んでいます。"));
    const RunStatus written = writeFitColumns(dm, company, nameOf(targetCaption), target, s.employees, progress);
    if (written != RunStatus::Done)
        return {written, {}};

    // The work area is filled only after the write committed, so it always matches what is stored.
    work.n = n;
    work.k = k;
    work.x = std::move(s.x);
    work.y = std::move(s.y);
    work.coefficients = std::move(coefficients);
    work.names.clear();
    // Names begin with the target caption as written (the summary strips its spaces through
    // nameOf), then each chosen attribute without spaces.
    work.names.push_back(targetCaption);
    for (int j : chosen)
        work.names.push_back(nameOf(attributeCaptions()[size_t(j)]));
    work.statistics = statistics;
    work.summary = std::move(summary);

    result.target = target;
    result.linked = s.linked;
    result.statisticsComplete = complete;
    result.employees = std::move(s.employees);
    return {RunStatus::Done, {}};
}

// Plots the stored FIT columns rather than recomputing, using the same employee selection as the
// analysis.
analysis::PlotRowsResult buildOptimalPlotRows(data::DataModule& dm, const OptimalOptions& options, platform::Progress& progress)
{
    const analysis::CompanyKeys company = analysis::companyKeys(dm);
    const int markLabel = options.common.markLabel;
    return analysis::writePlotRows(dm, optimalWhere(options, company.kco, company.nendo),
                                   [markLabel](const EmployeeRow& e, data::PlotRow& row) {
                                       row.SCO = e.SCO;
                                       row.SNA = e.SNA;
                                       row.MARKL = analysis::wagePlotMarkLabel(e, markLabel);
                                       row.MKCO = e.MCO;
                                       // FITKIN 250,000 and FITJITSU 262,000 give X 25 and Y 26.2
                                       // (万円), and F5 12,000, the residual in yen.
                                       row.X = double(e.FITKIN) / 10000;
                                       row.Y = double(e.FITJITSU) / 10000;
                                       row.F5 = e.FITJITSU - e.FITKIN;
                                   },
                                   progress);
}

}  // namespace optimal
