/*
 * Builds the SQL text for the SALARYNAME rows of the open company and year, checks a work form
 * input before it is stored, and reads, replaces or deletes one row by SALARYID. Every statement
 * is keyed by CurrentCompanyCode, CurrentYear and the ID, each appended as a decimal number with
 * no quoting. A save deletes the stored row and inserts the new one inside one transaction on
 * dm.yearDb.
 */
#include "master/WorkForms.h"

#include "common/SharedRoutines.h"
#include "common/TextRules.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"

#include <limits>

namespace master {

namespace {

QString num(qint64 n) { return QString::number(n); }

QString companyKeys(const data::AppState& st)
{
    // The text begins with the where keyword, so callers can append further " and ..." conditions
    // directly.
    return QStringLiteral(" where  KCO  = ") + num(st.CurrentCompanyCode) + QStringLiteral("  and Nendo  = ") + num(st.CurrentYear);
}

} // namespace

int workFormId(const QString& boxText, int selectedCode)
{
    // Only text that is wholly a number within int range is used. Text such as "2 : Part", or a
    // number such as 3000000000, falls back to selectedCode.
    if (const auto n = app::parseWholeNumber(boxText); n && *n >= std::numeric_limits<int>::min()
                                                         && *n <= std::numeric_limits<int>::max())
        return int(*n);
    return selectedCode;
}

QString workFormListStatement(const data::AppState& st)
{
    return QStringLiteral("select SALARYID || ' : ' || SALARYNAME as COMBNAME from SALARYNAME where  KCO = ")
        + num(st.CurrentCompanyCode) + QStringLiteral(" and Nendo = ") + num(st.CurrentYear)
        + QStringLiteral(" order by SALARYID");
}

std::optional<WorkFormRefusal> checkWorkForm(const WorkFormInput& in)
{
    // The ID is checked first, so an input with both a bad ID and an empty name reports field 0.
    if (in.id < 1 || in.id > 4)
        return WorkFormRefusal{0, QStringLiteral("IDは1～4で入力して下さい。")};
    if (in.name.trimmed().isEmpty())
        return WorkFormRefusal{1, QStringLiteral("就労形態を入力して下さい。")};
    // Index i here is reported as field i + 1, matching WorkFormRefusal's numbering. For example,
    // teate[0] at index 5 becomes field 6. The name is checked again here for length and
    // characters.
    const QString* texts[10] = {&in.name,     &in.definition, &in.kihon[0], &in.kihon[1], &in.kihon[2],
                                &in.teate[0], &in.teate[1],   &in.teate[2], &in.teate[3], &in.teate[4]};
    for (int i = 0; i < 10; ++i)
        if (auto refusal = freeTextRefusal(*texts[i], kWorkFormTextLength))
            return WorkFormRefusal{i + 1, *refusal};
    return std::nullopt;
}

std::optional<data::WorkFormRow> loadWorkForm(data::DataModule& dm, int id)
{
    data::WorkFormRow row;
    // The select can succeed and still flag the row as not ok; both cases give nothing.
    if (!data::SelectRow(dm.yearDb, dm.yearQuery, false, QStringLiteral("select * from SalaryName "),
                      companyKeys(dm.state) + QStringLiteral("  and SalaryID = ") + num(id), row)
        || !row.ok)
        return std::nullopt;
    return row;
}

bool saveWorkForm(data::DataModule& dm, const WorkFormInput& in)
{
    const data::AppState& st = dm.state;
    data::Connection& c = dm.yearDb;
    // Every return after this point that comes before commit() leaves the delete uncommitted.
    data::Transaction tx(c);
    if (!tx.started()) {
        data::ShowDbError(data::DbErrorText(c));
        return false;
    }
    data::WorkFormRow row;
    // The row is deleted before the insert, so the insert never meets a row with the same company,
    // year and ID.
    if (!data::Delete(c, dm.yearQuery, false,
                      QStringLiteral(" where  KCO   = ") + num(st.CurrentCompanyCode) + QStringLiteral(" and NENDO    = ")
                          + num(st.CurrentYear) + QStringLiteral(" and SALARYID = ") + num(in.id),
                      row))
        return false;
    // Every key column is stored as decimal text built the same way as in the where clauses.
    row.KCO = num(st.CurrentCompanyCode);
    row.NENDO = num(st.CurrentYear);
    row.SALARYID = num(in.id);
    row.SALARYNAME = in.name;
    row.TEIGI = in.definition;
    row.KIHON1 = in.kihon[0];
    row.KIHON2 = in.kihon[1];
    row.KIHON3 = in.kihon[2];
    row.TEATE1 = in.teate[0];
    row.TEATE2 = in.teate[1];
    row.TEATE3 = in.teate[2];
    row.TEATE4 = in.teate[3];
    row.TEATE5 = in.teate[4];
    if (!data::Insert(c, dm.yearQuery, false, row))
        return false;
    if (!tx.commit()) {
        data::ShowDbError(data::DbErrorText(c));
        return false;
    }
    return true;
}

bool deleteWorkForm(data::DataModule& dm, int id)
{
    data::WorkFormRow row;
    // Unlike a save, this deletion runs without a transaction, and Delete's result is passed
    // straight back.
    return data::Delete(dm.yearDb, dm.yearQuery, true,
                        QStringLiteral(" where  KCO  = ") + num(dm.state.CurrentCompanyCode) + QStringLiteral(" and Nendo   = ")
                            + num(dm.state.CurrentYear) + QStringLiteral(" and SalaryId = ") + num(id),
                        row);
}

} // namespace master
