/*
 * Builds the text table of an optimal wage analysis from its employees and regression work area,
 * and turns that table into a CP932 CSV file or a workbook. It also writes the optimal wages into
 * the employee master and restores them. buildResultTable fills a grid of strings whose row
 * positions depend only on n employees and k attributes, and resultCsv and writeResultXlsx read
 * that grid and its summary back row by row. optimiseWages checks the rows carrying the analysis
 * against the analysed employees, then stores each replaced amount in SAVENO/SAVEKIN before
 * overwriting it, and resetWages reads those two columns to restore. Both write each row through
 * writeAmounts, MSYAIN2 first and MSYAIN1 second.
 */
#include "optimal/OptimalResult.h"

#include "common/SharedRoutines.h"
#include "data/Common.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "platform/Cp932.h"
#include "platform/CsvText.h"
#include "platform/XlsxFile.h"

#include <QDir>
#include <QFileInfo>

namespace optimal {

using data::ColType;
using data::EmployeeRow;

namespace {

// Amounts have thousands separators and no decimals. long double lets the sums and averages below
// pass straight in; they are narrowed to double only for formatting.
QString amount(long double v) { return app::formatNumber(QStringLiteral("#,##0"), double(v)); }
// Coefficients show four decimals; R, R2 and adjusted R2 show seven.
QString coefficient(double v) { return app::formatNumber(QStringLiteral("##0.0000"), v); }
QString statistic(double v) { return app::formatNumber(QStringLiteral("##0.0000000"), v); }

} // namespace

// Row layout: 0 headings, 1…n employees, n+1 blank, n+2 totals, n+3 averages, n+4 blank, n+5
// intercept, n+6…n+5+k coefficients, n+k+6…n+k+8 the three statistics. Column layout: 0–3
// identity, 4 the actual amount, 5…4+k attributes, then fit, residual and ratio. For n = 10 and k
// = 2 that gives 21 rows and 10 columns, with totals in row 12, the intercept in row 15,
// coefficients in rows 16–17 and statistics in rows 18–20.
ResultTable buildResultTable(const OptimalAnalysis& a, const analysis::RegressionWorkArea& w)
{
    const int n = int(a.employees.size());
    // A negative attribute count is taken as none, so every size and index below stays
    // non-negative.
    const int k = std::max(0, w.k);
    ResultTable t;
    t.columns = k + 8;
    t.rows.assign(size_t(n + k + 9), QStringList(qsizetype(t.columns)));
    const int fitColumn = k + 5;
    const int residualColumn = k + 6;
    const int ratioColumn = k + 7;
    // A name beyond the work area's list is empty text. name(0) heads the actual-amount column and
    // name(i) heads attribute i.
    auto name = [&w](int i) { return size_t(i) < w.names.size() ? w.names[size_t(i)] : QString(); };

    QStringList& head = t.rows[0];
    head[0] = QStringLiteral("No");
    head[1] = QStringLiteral("社員ｺｰﾄﾞ");
    head[2] = QStringLiteral("社員名");
    head[3] = QStringLiteral("役職");
    for (int i = 0; i <= k; ++i)
        head[4 + i] = name(i);
    head[fitColumn] = QStringLiteral("最適賃金");
    head[residualColumn] = QStringLiteral("残　差");
    head[ratioColumn] = QStringLiteral("割　合");
    // Four identity widths, k+1 data widths and three trailing widths give the k + 8 columns of
    // the table.
    t.widths = {40, 60, 100, 70};
    t.widths.insert(t.widths.end(), size_t(k + 1), 70);
    t.widths.insert(t.widths.end(), {60, 60, 60});

    long double sumActual = 0, sumOptimal = 0, sumResidual = 0;
    for (int j = 0; j < n; ++j) {
        const AnalysedEmployee& e = a.employees[size_t(j)];
        QStringList& row = t.rows[size_t(j + 1)];
        row[0] = e.SCO;
        row[1] = e.SCOT;
        row[2] = e.SNA;
        row[3] = e.YAKU;
        row[4] = app::formatNumber(QStringLiteral("##,##0"), double(e.actual));
        // Attribute i of employee j is read from x[j][i], starting at i = 1, so x[0] never
        // appears. A shorter row leaves its remaining attribute cells empty.
        if (size_t(j) < w.x.size()) {
            const std::vector<double>& x = w.x[size_t(j)];
            for (int i = 1; i <= k && size_t(i) < x.size(); ++i)
                row[4 + i] = app::formatNumber(QStringLiteral("##0"), x[size_t(i)]);
        }
        // The residual is in whole yen. With actual 250,000 and optimal 240,000 the residual is
        // 10,000, and the ratio passed for formatting is 10,000 × 100 / 240,000 ≈ 4.167.
        const qint64 residual = e.actual - e.optimal;
        row[fitColumn] = amount(e.optimal);
        row[residualColumn] = amount(residual);
        // An optimal wage of 0 has no ratio: the guarded division shows 0.
        row[ratioColumn] = app::formatNumber(QStringLiteral("0.000%"), data::SafeDiv(double(residual) * 100, double(e.optimal)));
        // The sums run over every employee row and fill the totals row.
        sumActual += e.actual;
        sumOptimal += e.optimal;
        sumResidual += residual;
    }

    QStringList& total = t.rows[size_t(n + 2)];
    total[2] = QStringLiteral("合計");
    total[4] = amount(sumActual);
    total[fitColumn] = amount(sumOptimal);
    total[residualColumn] = amount(sumResidual);
    QStringList& average = t.rows[size_t(n + 3)];
    average[2] = QStringLiteral("平均");
    // Only actual and optimal amounts get an average. With no employees the average is 0 instead
    // of a division by zero.
    average[4] = amount(n > 0 ? sumActual / n : 0);
    average[fitColumn] = amount(n > 0 ? sumOptimal / n : 0);

    // A coefficient the work area lacks shows as 0. Index 0 is the intercept.
    auto coef = [&w](int i) { return size_t(i) < w.coefficients.size() ? w.coefficients[size_t(i)] : 0.0; };
    // Each coefficient row is labelled with its attribute's name and its index, for example the
    // second attribute as its name followed by " X2".
    t.rows[size_t(n + 5)][2] = QStringLiteral("切片");
    t.rows[size_t(n + 5)][3] = coefficient(coef(0));
    for (int i = 1; i <= k; ++i) {
        QStringList& row = t.rows[size_t(n + 5 + i)];
        row[2] = name(i) + QStringLiteral(" X") + QString::number(i);
        row[3] = coefficient(coef(i));
    }
    const struct {
        const char16_t* label;
        double value;
    } statistics[] = {
        {u"重相関R", w.statistics.R},
        {u"重相関R2", w.statistics.R2},
        {u"補正  R2", w.statistics.adjustedR2},
    };
    // These three rows are the last of the table: n+k+6, n+k+7 and n+k+8.
    for (int i = 0; i < 3; ++i) {
        QStringList& row = t.rows[size_t(n + k + 6 + i)];
        row[2] = QString::fromUtf16(statistics[i].label);
        row[3] = statistic(statistics[i].value);
    }
    // Without a fitted work area the summary stays empty. The CSV and workbook writers both test
    // summary.rows.empty() to leave their summary part out.
    if (w.summary.status != analysis::SummaryStatus::NotFitted)
        t.summary = buildSummaryTable(w.summary, w.names);
    return t;
}

QString resultCsv(const ResultTable& table)
{
    QString text;
    for (const QStringList& row : table.rows)
        text += platform::csvLine(row, platform::CsvQuoting::Always);
    if (table.summary.rows.empty())
        return text;
    // Summary lines use the same quoting as the table, but each line carries only its own cells,
    // so their count need not match the table's columns.
    auto line = [&text](const QStringList& cells) { text += platform::csvLine(cells, platform::CsvQuoting::Always); };
    line({QString()});
    line({QStringLiteral("回帰統計")});
    for (const SummaryRow& row : table.summary.rows) {
        QStringList cells;
        for (const SummaryCell& cell : row)
            cells << cell.text;
        line(cells);
    }
    line({QString()});
    line({QStringLiteral("読み方")});
    for (const QString& reading : table.summary.readings)
        line({reading});
    return text;
}

// programDir is joined without a separator, so it has to end with one.
QString resultCsvPath(const QString& programDir)
{
    return programDir + QStringLiteral("CSV/最適賃金の分析結果.CSV");
}

// Only the folder's existence is checked here. Whether the file can be written is left to
// writeCp932File, which reports through error.
bool writeResultCsv(const QString& programDir, const ResultTable& table, QString* error)
{
    const QString path = resultCsvPath(programDir);
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir()) {
        if (error)
            *error = QStringLiteral("フォルダ ") + QDir::toNativeSeparators(folder.absoluteFilePath())
                + QStringLiteral(" がありません。");
        return false;
    }
    return platform::writeCp932File(path, resultCsv(table), error);
}

bool writeResultXlsx(const QString& path, const ResultTable& table, QString* error)
{
    platform::XlsxSheet result;
    result.name = QStringLiteral("分析結果");
    for (size_t r = 0; r < table.rows.size(); ++r) {
        std::vector<platform::XlsxCell> cells;
        for (const QString& text : table.rows[r])
            cells.push_back(r == 0 ? platform::XlsxCell::ofText(text) : platform::XlsxCell::fromDisplayText(text));
        result.rows.push_back(std::move(cells));
    }
    std::vector<platform::XlsxSheet> sheets{result};
    if (!table.summary.rows.empty()) {
        platform::XlsxSheet summary;
        summary.name = QStringLiteral("回帰統計");
        for (size_t r = 0; r < table.summary.rows.size(); ++r) {
            std::vector<platform::XlsxCell> cells;
            for (const SummaryCell& cell : table.summary.rows[r])
                cells.push_back(r == 0 ? platform::XlsxCell::ofText(cell.text)
                                       : platform::XlsxCell::fromDisplayText(cell.text));
            summary.rows.push_back(std::move(cells));
        }
        // An empty row separates the summary from the 読み方 heading, and each reading follows as
        // text.
        summary.rows.push_back({});
        summary.rows.push_back({platform::XlsxCell::ofText(QStringLiteral("読み方"))});
        for (const QString& reading : table.summary.readings)
            summary.rows.push_back({platform::XlsxCell::ofText(reading)});
        sheets.push_back(std::move(summary));
    }
    return platform::writeXlsxFile(path, sheets, error);
}

bool canOptimise(const OptimalAnalysis& a)
{
    // Targets 0, 1 and 4 become SAVENO 1, 2 and 5 in optimiseWages, the codes resetWages knows for
    // KKYU1, KKYU2 and SYOUYO.
    return (a.target == 0 || a.target == 1 || a.target == 4) && !a.linked;
}

namespace {

// The amounts an optimisation overwrites and its save columns, in MSYAIN2 ...
const data::TableDef<EmployeeRow>& savedAmounts2()
{
    // Covers KKYU1, KKYU2 and the two save columns of an employee's MSYAIN2 record, located by
    // KCO, SCO and NENDO.
    static const data::TableDef<EmployeeRow> t(QStringLiteral("MSYAIN2"),
                                           {
                                               {"KCO", ColType::Num, true, &EmployeeRow::KCO},
                                               {"SCO", ColType::Num, true, &EmployeeRow::SCO},
                                               {"NENDO", ColType::Num, true, &EmployeeRow::NENDO},
                                               {"KKYU1", ColType::Int, false, &EmployeeRow::KKYU1},
                                               {"KKYU2", ColType::Int, false, &EmployeeRow::KKYU2},
                                               {"SAVENO", ColType::Int, false, &EmployeeRow::SAVENO},
                                               {"SAVEKIN", ColType::Int, false, &EmployeeRow::SAVEKIN},
                                           },
                                           QString(), false);
    return t;
}

// ... and in MSYAIN1, counting the record's change counter up: a screen that read the employee
// before then cannot save its older amounts over these.
const data::TableDef<EmployeeRow>& savedAmounts1()
{
    static const data::TableDef<EmployeeRow> t(QStringLiteral("MSYAIN1"),
                                           {
                                               {"KCO", ColType::Num, true, &EmployeeRow::KCO},
                                               {"SCO", ColType::Num, true, &EmployeeRow::SCO},
                                               {"NENDO", ColType::Num, true, &EmployeeRow::NENDO},
                                               {"SYOUYO", ColType::Int, false, &EmployeeRow::SYOUYO},
                                               {"NENSYU", ColType::Int, false, &EmployeeRow::NENSYU},
                                               {"UPDCNT", ColType::Int, false, &EmployeeRow::UPDCNT},
                                           },
                                           QString(), false);
    return t;
}

const data::TableDef<EmployeeRow>& saveColumns()
{
    // No key columns are listed. It is used with an explicit where clause to write the save
    // columns of every employee of a company and year at once.
    static const data::TableDef<EmployeeRow> t(QStringLiteral("MSYAIN2"),
                                           {
                                               {"SAVENO", ColType::Int, false, &EmployeeRow::SAVENO},
                                               {"SAVEKIN", ColType::Int, false, &EmployeeRow::SAVEKIN},
                                           });
    return t;
}

// Every changed amount column is in one of the two definitions, so the same write serves both
// optimising and resetting. MSYAIN1 is not attempted once MSYAIN2 fails.
bool writeAmounts(data::DataModule& dm, EmployeeRow& row)
{
    return data::Update(dm.yearDb, dm.yearSecondQuery, false, QString(), row, savedAmounts2())
        && data::Update(dm.yearDb, dm.yearSecondQuery, false, QString(), row, savedAmounts1());
}

QString companyWhere(const analysis::CompanyKeys& company)
{
    // The company's year and code are pasted into the clause as the text they hold.
    return QStringLiteral(" where NENDO = ") + company.nendo + QStringLiteral("   and   KCO = ") + company.kco;
}

} // namespace

WriteStatus optimiseWages(data::DataModule& dm, const OptimalAnalysis& a)
{
    if (!canOptimise(a))
        return WriteStatus::NotAllowed;
    const analysis::CompanyKeys company = analysis::companyKeys(dm);
    data::RowSet<data::EmployeeRow> found;
    // FITNO = target + 1 selects the employees carrying this analysis. Ordering by SCO lines them
    // up with the analysed employees.
    if (!data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("select * from VSYAIN"),
                       QStringLiteral(" where NENDO = ") + company.nendo + QStringLiteral("   and KCO   = ")
                           + company.kco + QStringLiteral("   and FITNO = ") + QString::number(a.target + 1)
                           + QStringLiteral(" order by SCO"),
                       found))
        return WriteStatus::DatabaseError;
    // The rows must be the analysed employees, in the same order, before anything is touched.
    if (found.items.size() != a.employees.size())
        return WriteStatus::CountMismatch;
    // SCO values are compared after parseIntText, so the same number in different text matches.
    for (size_t i = 0; i < found.items.size(); ++i)
        if (data::parseIntText(found.items[i].SCO) != data::parseIntText(a.employees[i].SCO))
            return WriteStatus::CountMismatch;

    // The transaction opens only after both checks, so a mismatch returns with nothing written.
    data::Transaction tx(dm.yearDb);
    if (!tx.started()) {
        data::ShowDbError(data::DbErrorText(dm.yearDb));
        return WriteStatus::DatabaseError;
    }
    EmployeeRow cleared;
    // A default row's SAVENO and SAVEKIN are written over every employee of the company and year
    // before this run's saves are set. After that, the saves of earlier runs no longer drive リセット.
    if (!data::Update(dm.yearDb, dm.yearSecondQuery, false,
                      QStringLiteral(" where   NENDO = ") + company.nendo + QStringLiteral("   and   KCO   = ") + company.kco,
                      cleared, saveColumns()))
        return WriteStatus::DatabaseError;
    for (EmployeeRow& e : found.items) {
        // SAVENO is 1, 2 or 5, the cases resetWages restores.
        e.SAVENO = a.target + 1;
        switch (a.target) {
        case 0:
            e.SAVEKIN = e.KKYU1;
            e.KKYU1 = e.FITKIN;
            break;
        case 1:
            e.SAVEKIN = e.KKYU2;
            e.KKYU2 = e.FITKIN;
            break;
        default:
            // The fit is of the whole annual bonus; the second half stays, the first makes up the rest.
            e.SAVEKIN = e.SYOUYO;
            // With FITKIN 1,200,000 and SYOUYO2 500,000, SYOUYO becomes 700,000, and the old
            // SYOUYO is kept in SAVEKIN.
            e.SYOUYO = e.FITKIN - e.SYOUYO2;
            break;
        }
        if (!writeAmounts(dm, e))
            return WriteStatus::DatabaseError;   // shown by the layer; everything rolls back
    }
    // A failed commit is shown here and reported as DatabaseError.
    if (!tx.commit()) {
        data::ShowDbError(data::DbErrorText(dm.yearDb));
        return WriteStatus::DatabaseError;
    }
    return WriteStatus::Done;
}

WriteStatus resetWages(data::DataModule& dm)
{
    const analysis::CompanyKeys company = analysis::companyKeys(dm);
    data::RowSet<data::EmployeeRow> saved;
    // Every saved row of the company and year is taken, whichever analysis saved it.
    if (!data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("select * from VSYAIN "),
                       companyWhere(company) + QStringLiteral("   and   SAVENO <> 0"), saved))
        return WriteStatus::DatabaseError;
    // An empty selection returns before any transaction is opened.
    if (saved.items.empty())
        return WriteStatus::NothingSaved;

    data::Transaction tx(dm.yearDb);
    if (!tx.started()) {
        data::ShowDbError(data::DbErrorText(dm.yearDb));
        return WriteStatus::DatabaseError;
    }
    for (EmployeeRow& e : saved.items) {
        // SAVENO 6 restores NENSYU. Any other value restores no amount but still clears SAVENO
        // below.
        switch (e.SAVENO) {
        case 1: e.KKYU1 = e.SAVEKIN; break;
        case 2: e.KKYU2 = e.SAVEKIN; break;
        case 5: e.SYOUYO = e.SAVEKIN; break;
        case 6: e.NENSYU = e.SAVEKIN; break;
        default: break;
        }
        // With SAVENO back at 0, a second reset finds nothing. SAVEKIN keeps its old value.
        e.SAVENO = 0;
        if (!writeAmounts(dm, e))
            return WriteStatus::DatabaseError;
    }
    if (!tx.commit()) {
        data::ShowDbError(data::DbErrorText(dm.yearDb));
        return WriteStatus::DatabaseError;
    }
    return WriteStatus::Done;
}

}  // namespace optimal
