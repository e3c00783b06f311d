/*
 * Turns the texts of the model data and model wage screens into MDEL and MDCHINGIN rows, and
 * reads, saves and deletes those rows in the control database. readModelData and readModelWage
 * check fields in a fixed order and stop at the first failure, so a result holds either a row or
 * the one refusal that names the field to return to. The rows they build go on to saveModelData or
 * saveModelWage, which update or insert through saveRow, keyed by the codes held in the row
 * itself. Numbers are stored as plain whole-number text without separators.
 */
#include "yardstick/ModelWages.h"

#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "yardstick/EntryFields.h"

namespace yardstick {

namespace {

QString num(qint64 v) { return QString::number(v); }

// Update, else insert, in a transaction of its own.
template <class R>
bool saveRow(data::DataModule& dm, const QString& where, R& row)
{
    return data::Save(dm.controlDb, dm.controlQuery, true, where, row);
}

// The number of a field's text as stored: without separators, as a plain whole number.
QString storedNumber(const NumberField& field, const QString& text)
{
    // The optional is dereferenced without a check, so this is called only for text that
    // checkNumberField has accepted under the same rule, as both readers do; "1,234" is stored as
    // "1234".
    return num(qint64(*numberFieldValue(field, text)));
}

} // namespace

bool modelDataRows(data::DataModule& dm, std::vector<data::ModelDataRow>& rows)
{
    data::RowSet<data::ModelDataRow> set;
    // The where text is empty because the ordering is already in the statement.
    const bool good = data::SelectRows(dm.controlDb, dm.controlQuery, false, QStringLiteral("SELECT * FROM MDEL ORDER BY MDCO"),
                                    QString(), set);
    // The rows are replaced even when the read fails, so the caller gets whatever the set held.
    rows = std::move(set.items);
    return good;
}

QString modelDataEntry(const data::ModelDataRow& row)
{
    return num(app::VarToIntSafe(row.MDCO)) + QStringLiteral(" : ") + row.MDNA;
}

ModelDataInput readModelData(const ModelDataTexts& in)
{
    ModelDataInput out;
    // A code of 0 means none was entered; it is checked first, so this refusal comes before any
    // other.
    if (in.code == 0) {
        out.refusal = {ModelDataField::Code, QStringLiteral("モデルコードが入力されていません。")};
        return out;
    }
    // The establishment count is checked before the texts, so a bad count is reported ahead of a
    // bad name.
    const app::FieldCheck n = checkNumberField(establishmentsField(), in.establishments);
    if (!n.accepted) {
        out.refusal = {ModelDataField::Establishments, n.message};
        return out;
    }
    const struct {
        ModelDataField field;
        const QString& text;
        int length;
    } texts[] = {
        {ModelDataField::Name, in.name, kShortTextLength},
        {ModelDataField::Source, in.source, kShortTextLength},
        {ModelDataField::Area, in.area, kShortTextLength},
        {ModelDataField::SurveyTime, in.surveyTime, kShortTextLength},
        {ModelDataField::Industry, in.industry, kShortTextLength},
        {ModelDataField::Size, in.size, kShortTextLength},
        {ModelDataField::Remarks, in.remarks, kRemarksLength},
    };
    // The table order decides which text's refusal is reported when several fail.
    for (const auto& t : texts)
        if (const auto refusal = textFieldRefusal(t.text, t.length)) {
            out.refusal = {t.field, *refusal};
            return out;
        }
    data::ModelDataRow r;
    r.MDCO = num(in.code);
    r.MDNA = in.name;
    r.DEDOKORO = in.source;
    r.TCHIIKI = in.area;
    r.JSU = storedNumber(establishmentsField(), in.establishments);
    r.CJITEN = in.surveyTime;
    r.GYOUSYU = in.industry;
    r.KIBO = in.size;
    r.BIKOU = in.remarks;
    out.row = r;
    return out;
}

bool saveModelData(data::DataModule& dm, data::ModelDataRow row)
{
    // The key comes from the row's own MDCO, so the row written is the one it names; an existing
    // row is updated and a missing one inserted.
    return saveRow(dm, QStringLiteral(" WHERE MDCO = ") + num(app::VarToIntSafe(row.MDCO)), row);
}

bool deleteModelData(data::DataModule& dm, int code)
{
    data::ModelDataRow row;
    return data::Delete(dm.controlDb, dm.controlQuery, true, QStringLiteral(" WHERE MDCO = ") + num(code), row);
}

bool modelWageRows(data::DataModule& dm, int modelCode, std::vector<data::ModelWageRow>& rows)
{
    data::RowSet<data::ModelWageRow> set;
    const bool good = data::SelectRows(dm.controlDb, dm.controlQuery, false, QStringLiteral("Select * from MDCHINGIN "),
                                    QStringLiteral(" WHERE MDCO = ") + num(modelCode) + QStringLiteral(" ORDER BY MCCO"),
                                    set);
    rows = std::move(set.items);
    return good;
}

QString modelWageEntry(const data::ModelWageRow& row)
{
    // NENREI is shown as stored, so a wage code 3 with age 25 lists as "3 : 25".
    return row.MCCO + QStringLiteral(" : ") + row.NENREI;
}

std::optional<int> lineTypeOf(const QString& entry, QString* message)
{
    const app::CodeCheck c = app::checkCodeText(app::lineStyleItems(), entry, true, true, false);
    // The message is written only on refusal and only when the caller passed somewhere to put it.
    if (!c.accepted) {
        if (message)
            *message = c.message;
        return std::nullopt;
    }
    return c.code;
}

ModelWageInput readModelWage(const ModelWageTexts& in)
{
    ModelWageInput out;
    // Both codes must be nonzero, because together they form the key that saveModelWage updates.
    if (in.modelCode == 0 || in.wageCode == 0) {
        out.refusal = {ModelWageField::Code, QStringLiteral("モデル賃金コードが入力されていません。")};
        return out;
    }
    const struct {
        ModelWageField field;
        const NumberField& rule;
        const QString& text;
    } fields[] = {
        {ModelWageField::Age, modelYearsField(), in.age},
        {ModelWageField::Service, modelYearsField(), in.service},
        {ModelWageField::Experience, modelYearsField(), in.experience},
        {ModelWageField::BasePay, modelAmountField(), in.basePay},
        {ModelWageField::ScheduledPay, modelAmountField(), in.scheduledPay},
        {ModelWageField::Bonus, modelAmountField(), in.bonus},
        {ModelWageField::AnnualIncome, modelAmountField(), in.annualIncome},
    };
    // All seven numbers are checked before the line type, in this order, so a bad age is refused
    // ahead of a bad amount.
    for (const auto& f : fields) {
        const app::FieldCheck c = checkNumberField(f.rule, f.text);
        if (!c.accepted) {
            out.refusal = {f.field, c.message};
            return out;
        }
    }
    QString message;
    const auto lineType = lineTypeOf(in.lineType, &message);
    if (!lineType) {
        out.refusal = {ModelWageField::LineType, message};
        return out;
    }
    data::ModelWageRow r;
    r.MDCO = num(in.modelCode);
    r.MCCO = num(in.wageCode);
    r.NENREI = storedNumber(modelYearsField(), in.age);
    r.KNENSU = storedNumber(modelYearsField(), in.service);
    r.KKNENSU = storedNumber(modelYearsField(), in.experience);
    r.KKIN = storedNumber(modelAmountField(), in.basePay);
    r.SKIN = storedNumber(modelAmountField(), in.scheduledPay);
    r.SYOUYO = storedNumber(modelAmountField(), in.bonus);
    r.NENSYU = storedNumber(modelAmountField(), in.annualIncome);
    // The line type is stored as its bare code: the entry "2 : name" becomes "2".
    r.SENSYU = num(*lineType);
    out.row = r;
    return out;
}

bool saveModelWage(data::DataModule& dm, data::ModelWageRow row)
{
    return saveRow(dm,
                   QStringLiteral(" where MDCO   = ") + num(app::VarToIntSafe(row.MDCO)) + QStringLiteral("  and  MCCO   = ")
                       + num(app::VarToIntSafe(row.MCCO)),
                   row);
}

bool deleteModelWage(data::DataModule& dm, int modelCode, int wageCode)
{
    data::ModelWageRow row;
    // Both codes are in the key, so only the one wage point is removed and the other points of the
    // model code stay.
    return data::Delete(dm.controlDb, dm.controlQuery, true,
                        QStringLiteral(" WHERE MDCO = ") + num(modelCode) + QStringLiteral(" AND   MCCO = ") + num(wageCode),
                        row);
}

} // namespace yardstick
