/*
 * Reads, checks and stores the two evaluation tables of the open company and fiscal year in the
 * year database. Every read and every save use the same filter from tableWhere: the year and
 * company, plus the wage table for personnel evaluations. A save therefore deletes exactly the
 * rows a load shows before it inserts the new ones.
 */
#include "raise/EvaluationTable.h"

#include "common/SharedRoutines.h"
#include "common/TextRules.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"

namespace master {

namespace {

QString num(qint64 n) { return QString::number(n); }

QString companyWhere(const data::AppState& st)
{
    // For year 2024 and company 3 this gives " WHERE NENDO = 2024   AND KCO   = 3".
    return QStringLiteral(" WHERE NENDO = ") + num(st.CurrentYear) + QStringLiteral("   AND KCO   = ") + num(st.CurrentCompanyCode);
}

QString tableWhere(const data::AppState& st, EvaluationKind kind, int wageTable)
{
    // Personnel evaluations are kept per wage table (SKCO); role evaluations only per company and
    // year.
    return kind == EvaluationKind::Personnel
        ? companyWhere(st) + QStringLiteral("   AND SKCO  = ") + num(wageTable)
        : companyWhere(st);
}

} // namespace

std::vector<EvaluationRow> loadEvaluationRows(data::DataModule& dm, EvaluationKind kind, int wageTable)
{
    std::vector<EvaluationRow> rows;
    const QString where = tableWhere(dm.state, kind, wageTable);
    if (kind == EvaluationKind::Personnel) {
        data::RowSet<data::PersonnelEvaluationRow> set;
        if (data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * from MHYOUKA"),
                          where + QStringLiteral(" ORDER BY KCO,NENDO,HCO"), set))
            for (const data::PersonnelEvaluationRow& r : set.items)
                rows.push_back({r.HCO, r.HKIGOU, r.SGOUSU});
    } else {
        data::RowSet<data::RoleEvaluationRow> set;
        if (data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * from YHYOUKA"),
                          where + QStringLiteral(" ORDER BY KCO,NENDO,HCO"), set))
            for (const data::RoleEvaluationRow& r : set.items)
                rows.push_back({r.HCO, r.HKIGOU, QString()});
    }
    // This is reached both for an empty table and for a failed SelectRows, since neither adds a
    // row.
    if (rows.empty())
        rows.push_back({QStringLiteral("1"), QString(), kind == EvaluationKind::Personnel ? QStringLiteral("0") : QString()});
    return rows;
}

EvaluationRow nextEvaluationRow(const EvaluationRow& current, bool* converted)
{
    const auto code = app::parseWholeNumber(current.code);
    // converted is written before the early return, so the caller learns of a bad code too; a null
    // pointer is allowed.
    if (converted)
        *converted = code.has_value();
    if (!code)
        return {};
    // Code "7" gives code "8", no symbol and steps "1".
    return {num(*code + 1), QString(), QStringLiteral("1")};
}

std::optional<EvaluationRefusal> checkEvaluationRows(const std::vector<EvaluationRow>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        const EvaluationRow& r = rows[i];
        // Code-less rows are neither checked nor saved, but their symbols still count in the
        // duplicate test below.
        if (r.code.isEmpty())
            continue;
        const int row = int(i);
        if (r.symbol.isEmpty())
            return EvaluationRefusal{row, 1, QStringLiteral("評価記号を入力して下さい。")};
        if (!app::parseWholeNumber(r.code))
            return EvaluationRefusal{row, 0, QStringLiteral("数値を入力して下さい。")};
        if (!r.steps.isEmpty() && !app::parseWholeNumber(r.steps))
            return EvaluationRefusal{row, 2, QStringLiteral("数値を入力して下さい。")};
        if (auto refusal = cp932Refusal(r.symbol))
            return EvaluationRefusal{row, 1, *refusal};
        // With rows ("1","A") and ("2","A") the refusal falls on row 0, the first of the pair, in
        // column 1. Codes "1" and "01" differ as texts, so both pass.
        for (size_t j = 0; j < rows.size(); ++j) {
            if (j == i)
                continue;
            if (rows[j].code == r.code)
                return EvaluationRefusal{row, 0, QStringLiteral("評価コードが重複しています。")};
            if (rows[j].symbol == r.symbol)
                return EvaluationRefusal{row, 1, QStringLiteral("評価記号が重複しています。")};
        }
    }
    return std::nullopt;
}

bool saveEvaluationRows(data::DataModule& dm, EvaluationKind kind, int wageTable, const std::vector<EvaluationRow>& rows)
{
    const data::AppState& st = dm.state;
    data::Connection& c = dm.yearDb;
    data::Query& q = dm.yearQuery;
    // One transaction on the year database covers the delete and every insert; each early return
    // below leaves it uncommitted, so the old rows stay.
    data::Transaction tx(c);
    if (!tx.started()) {
        data::ShowDbError(data::DbErrorText(c));
        return false;
    }
    const QString where = tableWhere(st, kind, wageTable);
    if (kind == EvaluationKind::Personnel) {
        data::PersonnelEvaluationRow row;
        // The delete uses the same filter loadEvaluationRows reads with, so all stored rows of
        // this wage table, or of the company for role evaluations, go.
        if (!data::Delete(c, q, false, where, row))
            return false;
        for (const EvaluationRow& r : rows) {
            if (r.code.isEmpty())
                continue;
            // Every field is set on each pass, so the reused row carries nothing over from the
            // previous code.
            row.KCO = num(st.CurrentCompanyCode);
            row.NENDO = num(st.CurrentYear);
            row.SKCO = num(wageTable);
            row.HCO = r.code;
            row.HKIGOU = r.symbol;
            // Empty steps become "0"; "2" stays "2".
            row.SGOUSU = num(app::parseWholeNumber(r.steps).value_or(0));
            if (!data::Insert(c, q, false, row))
                return false;
        }
    } else {
        data::RoleEvaluationRow row;
        if (!data::Delete(c, q, false, where, row))
            return false;
        for (const EvaluationRow& r : rows) {
            if (r.code.isEmpty())
                continue;
            row.KCO = num(st.CurrentCompanyCode);
            row.NENDO = num(st.CurrentYear);
            row.HCO = r.code;
            row.HKIGOU = r.symbol;
            if (!data::Insert(c, q, false, row))
                return false;
        }
    }
    if (!tx.commit()) {
        data::ShowDbError(data::DbErrorText(c));
        return false;
    }
    return true;
}

} // namespace master
