/*
 * Reads, checks and writes the standard cost-of-living tables kept in MSEIKEI of the year
 * database. A table is the group of rows sharing one SKCO, with one row per stored household.
 * Every row repeats the table-wide multiplier and description texts, and loading takes them from
 * the first row. readCostOfLiving turns the screen's typed texts into either a table or its first
 * refusal, and saveCostOfLiving then replaces all rows of that code inside one transaction. The
 * ORDER BY on SKCO, SNIN, SNENREI sets the order of both the code list and a loaded table.
 */
#include "yardstick/CostOfLiving.h"

#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "yardstick/EntryFields.h"

namespace yardstick {

namespace {

QString num(qint64 v) { return QString::number(v); }

// Every query filters by the table code alone, so rows with that code are read, replaced and
// deleted whichever company wrote them.
QString codeWhere(int code) { return QStringLiteral(" WHERE SKCO = ") + num(code); }

const QString& orderText()
{
    // Sorting by code first lets costOfLivingList drop repeats by comparing each row with the
    // previous one only; within a code, rows come by household size and then age.
    static const QString t = QStringLiteral(" ORDER BY SKCO,SNIN,SNENREI");
    return t;
}

} // namespace

// Only the sizes are filled, 1 to 6. stored() ignores size, so a row that has nothing but its size
// is never saved.
CostOfLivingTable clearedCostOfLiving(int code)
{
    CostOfLivingTable t;
    t.code = code;
    for (int i = 0; i < kHouseholdRows; ++i)
        t.rows[size_t(i)].size = i + 1;
    return t;
}

bool costOfLivingList(data::DataModule& dm, QStringList& entries)
{
    entries.clear();
    data::RowSet<data::CostOfLivingRow> set;
    if (!data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM MSEIKEI"), orderText(), set))
        return false;
    QString last;
    for (const data::CostOfLivingRow& r : set.items) {
        const QString code = num(app::VarToIntSafe(r.SKCO));
        // Rows arrive grouped by code, so a code equal to the previous row's is a further
        // household of the same table, and its entry, carrying the DEDOKORO of the first row, is
        // already in the list.
        if (!entries.isEmpty() && code == last)
            continue;
        last = code;
        entries << code + QStringLiteral(" : ") + r.DEDOKORO;
    }
    return true;
}

std::optional<CostOfLivingTable> loadCostOfLiving(data::DataModule& dm, int code)
{
    data::RowSet<data::CostOfLivingRow> set;
    if (!data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM MSEIKEI"), codeWhere(code) + orderText(),
                       set)
        || set.items.empty())
        return std::nullopt;
    // Starting from the cleared table leaves zeros in every row past the loaded ones.
    CostOfLivingTable t = clearedCostOfLiving(code);
    const data::CostOfLivingRow& first = set.items.front();
    t.multiplier = first.KKRITSU;
    t.source = first.DEDOKORO;
    t.area = first.TCHIIKI;
    t.surveyTime = first.CJITEN;
    t.note = first.NSUCHI;
    size_t k = 0;
    // At most six rows are copied; any further rows of the code are ignored.
    for (; k < set.items.size() && k < t.rows.size(); ++k) {
        const data::CostOfLivingRow& r = set.items[k];
        t.rows[k] = Household{r.SNIN, r.SNENREI, r.SEIKEIHI, r.YURITSU, r.STRITSU, r.TNRITSU};
    }
    // Sizes after the last loaded row continue from its size: loaded sizes 1, 2, 4 give 5, 6, 7 to
    // the three empty rows. k is at least 1 here because an empty result has already returned.
    for (size_t j = k; j < t.rows.size(); ++j)
        t.rows[j].size = t.rows[k - 1].size + qint64(j - k + 1);
    return t;
}

CostOfLivingInput readCostOfLiving(const CostOfLivingTexts& in)
{
    CostOfLivingInput out;
    // Fills in the refusal and returns out with no table, so each check below can stop at its
    // first failure.
    auto refuse = [&out](LivingField field, int row, const QString& message) {
        out.refusal = LivingRefusal{field, row, message};
        return out;
    };
    // A code of 0 is refused before any field is looked at.
    if (in.code == 0)
        return refuse(LivingField::Code, 0, QStringLiteral("生計費コードが入力されていません。"));

    CostOfLivingTable t = clearedCostOfLiving(in.code);
    for (int i = 0; i < kHouseholdRows; ++i) {
        const HouseholdTexts& r = in.rows[size_t(i)];
        const struct {
            LivingField field;
            const NumberField& rule;
            const QString& text;
        } fields[] = {
            {LivingField::Size, householdSizeField(), r.size},    {LivingField::Age, householdAgeField(), r.age},
            {LivingField::Cost, livingCostField(), r.cost},        {LivingField::Comfort, livingRateField(), r.comfort},
            {LivingField::Minimum, livingRateField(), r.minimum}, {LivingField::Single, livingRateField(), r.single},
        };
        double values[6] = {};
        // Fields are checked row by row in column order, so the refusal names the first bad field
        // in the order the tab key reaches them.
        for (int f = 0; f < 6; ++f) {
            const app::FieldCheck c = checkNumberField(fields[f].rule, fields[f].text);
            if (!c.accepted)
                return refuse(fields[f].field, i, c.message);
            // The dereference relies on numberFieldValue accepting whatever checkNumberField has
            // just accepted.
            values[f] = *numberFieldValue(fields[f].rule, fields[f].text);
        }
        t.rows[size_t(i)] = Household{qint64(values[0]), qint64(values[1]), qint64(values[2]), values[3], values[4], values[5]};
    }
    const app::FieldCheck m = checkNumberField(multiplierField(), in.multiplier);
    if (!m.accepted)
        return refuse(LivingField::Multiplier, 0, m.message);
    t.multiplier = *numberFieldValue(multiplierField(), in.multiplier);
    const struct {
        LivingField field;
        const QString& text;
        QString* into;
    } texts[] = {{LivingField::Source, in.source, &t.source},
                 {LivingField::Area, in.area, &t.area},
                 {LivingField::SurveyTime, in.surveyTime, &t.surveyTime},
                 {LivingField::Note, in.note, &t.note}};
    for (const auto& x : texts) {
        if (const auto refusal = textFieldRefusal(x.text, kShortTextLength))
            return refuse(x.field, 0, *refusal);
        *x.into = x.text;
    }

    // These cross-row checks run only after every field has passed. Whether a row is stored
    // depends on its age, cost or rates, so a cost of 250 with size 0 is refused. Two rows of size
    // 3 and age 40 are refused, while rows with age 0 never clash.
    for (int i = 0; i < kHouseholdRows; ++i) {
        const Household& r = t.rows[size_t(i)];
        if (r.stored() && r.size == 0)
            return refuse(LivingField::Size, i, QStringLiteral("世帯人員が入力されていません。"));
        for (int j = 0; j < kHouseholdRows; ++j)
            if (j != i && r.age != 0 && t.rows[size_t(j)].size == r.size && t.rows[size_t(j)].age == r.age)
                return refuse(LivingField::Age, i, QStringLiteral("世帯人員，年齢が重複しています。"));
    }
    out.table = t;
    return out;
}

bool saveCostOfLiving(data::DataModule& dm, const CostOfLivingTable& table)
{
    data::Connection& c = dm.yearDb;
    // If the transaction cannot start, the database error is shown and nothing is written.
    data::Transaction tx(c);
    if (!tx.started()) {
        data::ShowDbError(data::DbErrorText(c));
        return false;
    }
    data::CostOfLivingRow row;
    if (!data::Delete(c, dm.yearQuery, false, codeWhere(table.code), row))
        return false;
    // Only stored rows are written, so a household holding nothing but its size is dropped, and a
    // table whose rows are all unstored ends up with no rows.
    for (const Household& h : table.rows) {
        if (!h.stored())
            continue;
        row = data::CostOfLivingRow{};
        // KCO and NENDO come from the open company and year, although none of the reads here
        // filter on them.
        row.KCO = num(dm.state.CurrentCompanyCode);
        row.NENDO = num(dm.state.CurrentYear);
        row.SKCO = num(table.code);
        row.SNIN = h.size;
        row.SNENREI = h.age;
        row.SEIKEIHI = h.cost;
        row.YURITSU = h.comfort;
        row.STRITSU = h.minimum;
        row.TNRITSU = h.single;
        row.KKRITSU = table.multiplier;
        row.DEDOKORO = table.source;
        row.TCHIIKI = table.area;
        row.CJITEN = table.surveyTime;
        row.NSUCHI = table.note;
        if (!data::Insert(c, dm.yearQuery, false, row))
            return false;
    }
    if (!tx.commit()) {
        data::ShowDbError(data::DbErrorText(c));
        return false;
    }
    return true;
}

bool deleteCostOfLiving(data::DataModule& dm, int code)
{
    data::CostOfLivingRow row;
    return data::Delete(dm.yearDb, dm.yearQuery, true, codeWhere(code), row);
}

} // namespace yardstick
