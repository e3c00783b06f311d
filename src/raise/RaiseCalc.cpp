/*
 * Computes one employee's raise totals, turns the typed grade and step into a wage-table key and
 * amount, and saves a decided raise into the employee row of the open company and year.
 * raiseTotals does only arithmetic, and both applyRaise and the screen's recalculation use it, so
 * what the screen shows and what is stored come from the same sums. saveRaise reads the employee
 * again and asks the year database, through known, whether each band and role evaluation exists
 * there. It then lets applyRaise copy the decision in and writes the row with a change-counter
 * check. raiseListRow maps a stored row to one list line.
 */
#include "raise/RaiseCalc.h"

#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"

namespace salary {

namespace {

// The where clauses below are built only from numbers, turned into decimal text here.
QString num(qint64 n) { return QString::number(n); }

// Limits a query to the company and year open in dm.state, so known finds a code only within them.
QString companyWhere(const data::DataModule& dm)
{
    return QStringLiteral(" WHERE KCO = ") + num(dm.state.CurrentCompanyCode) + QStringLiteral(" AND NENDO = ")
        + num(dm.state.CurrentYear);
}

// Whether a row of the open company and year has this code; codes of 0 and below never do.
template <class R>
bool known(data::DataModule& dm, const QString& table, const QString& column, qint64 code)
{
    // Codes of 0 and below stand for unset, so no query is made for them, and applyRaise then
    // stores 0.
    if (code <= 0)
        return false;
    // A code counts as known only when the select succeeds and the row comes back with ok set; a
    // failing query and an empty result both give false.
    R row;
    return data::SelectRow(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM ") + table,
                        companyWhere(dm) + QStringLiteral(" AND ") + column + QStringLiteral(" = ") + num(code), row)
        && row.ok;
}

} // namespace

RaiseTotals raiseTotals(const RaiseInput& in)
{
    RaiseTotals t;
    // The evaluation's added steps are put on the current step: step 12 with 3 added gives 15.
    t.calcSteps = in.step + in.addedSteps;
    // Each of the three base items is raised by the Up entered for it. Before {200000, 10000, 0}
    // with Up {5000, 0, 0} gives after {205000, 10000, 0}, sums 210000 and 215000, and baseUpSum
    // 5000.
    for (size_t i = 0; i < 3; ++i) {
        t.baseAfter[i] = in.baseBefore[i] + in.baseUp[i];
        t.baseBeforeSum += in.baseBefore[i];
        t.baseAfterSum += t.baseAfter[i];
    }
    t.baseUpSum = t.baseAfterSum - t.baseBeforeSum;
    // Allowances go the other way: the after amounts are entered and each raise is derived from
    // them, so 8000 before and 9000 after give 1000.
    for (size_t i = 0; i < 5; ++i) {
        t.allowanceUp[i] = in.allowanceAfter[i] - in.allowanceBefore[i];
        t.allowanceBeforeSum += in.allowanceBefore[i];
        t.allowanceAfterSum += in.allowanceAfter[i];
    }
    t.allowanceUpSum = t.allowanceAfterSum - t.allowanceBeforeSum;
    t.scheduledBefore = t.baseBeforeSum + t.allowanceBeforeSum;
    t.scheduledAfter = t.baseAfterSum + t.allowanceAfterSum;
    // Equals baseUpSum + allowanceUpSum, the raise of the whole scheduled pay.
    t.scheduledUp = t.baseUpSum + t.allowanceAfterSum - t.allowanceBeforeSum;
    // Twelve months of the new scheduled pay: 215000 base plus 9000 allowance after gives 224000 a
    // month and 2688000 a year.
    t.annualAfter = 12 * t.scheduledAfter;
    return t;
}

std::optional<WageKey> wageKey(const QString& gradeText, const QString& stepText)
{
    // The grade is the code part of the trimmed grade box text, through typedCode; the step text
    // is parsed as it stands.
    const auto grade = app::parseWholeNumber(app::typedCode(gradeText.trimmed()));
    const auto step = app::parseWholeNumber(stepText);
    // Both parts must parse and fall in 1..9 and 0..999, so grade 10 or step -1 gives no key.
    if (!grade || !step || *grade < 1 || *grade > 9 || *step < 0 || *step > 999)
        return std::nullopt;
    return WageKey{int(*grade), int(*step)};
}

WageLookupResult lookUpWage(int link, int wageTable, const QString& gradeText, const QString& stepText)
{
    WageLookupResult r;
    // Skipped when no base item is linked (link outside 1..3) or either box is blank; past this
    // check the result is at least NotFound.
    if (link < 1 || link > 3 || gradeText.trimmed().isEmpty() || stepText.trimmed().isEmpty())
        return r;
    r.outcome = WageLookup::NotFound;
    const auto key = wageKey(gradeText, stepText);
    if (!key)
        return r;
    // A table amount of 0 counts as no row, so a key whose amount is zero stays NotFound.
    r.amount = app::WageTableAmount(wageTable, key->grade, key->step);
    if (r.amount != 0)
        r.outcome = WageLookup::Found;
    return r;
}

void applyRaise(data::EmployeeRow& e, const RaiseDecision& d, bool bandKnown, bool roleKnown, bool newBandKnown,
                bool newRoleKnown)
{
    // The totals are derived here from the decision's own amounts, so the stored UPK, UPT, SYOTEI,
    // NSYOTEI and NNENSYU agree with the stored items.
    const RaiseTotals t = raiseTotals(d.amounts);
    e.TCO = d.grade;
    e.GOUHOU = d.step;
    e.HCO = d.evaluation;
    e.UPK = t.baseUpSum;
    e.UPT = t.allowanceUpSum;
    // Pointers let one loop fill the numbered fields; index i of the arrays goes to field i+1.
    qint64* before[3] = {&e.KKYU1, &e.KKYU2, &e.KKYU3};
    qint64* after[3] = {&e.NKKYU1, &e.NKKYU2, &e.NKKYU3};
    for (size_t i = 0; i < 3; ++i) {
        *before[i] = d.amounts.baseBefore[i];
        *after[i] = t.baseAfter[i];
    }
    // Allowances are stored before and after as entered; their raise lives only in the UPT total.
    qint64* allowance[5] = {&e.TEATE1, &e.TEATE2, &e.TEATE3, &e.TEATE4, &e.TEATE5};
    qint64* allowanceAfter[5] = {&e.NTEATE1, &e.NTEATE2, &e.NTEATE3, &e.NTEATE4, &e.NTEATE5};
    for (size_t i = 0; i < 5; ++i) {
        *allowance[i] = d.amounts.allowanceBefore[i];
        *allowanceAfter[i] = d.amounts.allowanceAfter[i];
    }
    e.NNENSYU = t.annualAfter;
    e.NTOUKYU = d.newGrade;
    e.SGOUHOU = d.addedSteps;
    e.NGOUHOU = d.newStep;
    // Stored as 1 or 0, and LoadEmployee treats only 1 as promoted.
    e.FSKCHK = d.promoted ? 1 : 0;
    e.SYOTEI = t.scheduledBefore;
    e.NSYOTEI = t.scheduledAfter;
    // Each band and role evaluation is kept only when its flag says the open year has it;
    // otherwise 0 is stored.
    e.BANDID = bandKnown ? d.bandId : 0;
    e.YHYOUKA = roleKnown ? d.roleEvaluation : 0;
    e.NEWBANDID = newBandKnown ? d.newBandId : 0;
    e.NEWYHYOUKA = newRoleKnown ? d.newRoleEvaluation : 0;
}

SaveOutcome saveRaise(data::DataModule& dm, qint64 sco, const RaiseDecision& d, data::OperationStatus* refused)
{
    // Keyed by employee code, year and company, and used both for the fresh read and for the
    // checked update.
    const QString where = QStringLiteral(" WHERE SCO = ") + num(sco) + QStringLiteral(" AND NENDO = ")
        + num(dm.state.CurrentYear) + QStringLiteral(" AND KCO   = ") + num(dm.state.CurrentCompanyCode);
    data::EmployeeRow e;
    // A failed read gives Failed; a read that finds no row gives Missing.
    if (!data::SelectRow(dm.yearDb, dm.yearQuery, false, QStringLiteral("Select * from VSYAIN "), where, e))
        return SaveOutcome::Failed;
    if (!e.ok)
        return SaveOutcome::Missing;
    // Four look-ups, for the band and role evaluation before and after; any code of 0 or below is
    // false without a query.
    applyRaise(e, d, known<data::BandRow>(dm, QStringLiteral("BANDM"), QStringLiteral("BANDID"), d.bandId),
               known<data::RoleEvaluationRow>(dm, QStringLiteral("YHYOUKA"), QStringLiteral("HCO"), d.roleEvaluation),
               known<data::BandRow>(dm, QStringLiteral("BANDM"), QStringLiteral("BANDID"), d.newBandId),
               known<data::RoleEvaluationRow>(dm, QStringLiteral("YHYOUKA"), QStringLiteral("HCO"), d.newRoleEvaluation));
    // The counter the screen read replaces the one just read, so the checked update compares
    // against what the user saw; without it the fresh row's counter stands.
    if (d.counter)
        e.UPDCNT = *d.counter;
    // A failed update with conflict None is an error. Any other conflict means the row changed
    // since the counter, and the row's status is copied to *refused when a place for it was given.
    if (!data::UpdateEmployeeChecked(dm.yearDb, dm.yearSecondQuery, where, e)) {
        if (e.conflict == data::Conflict::None)
            return SaveOutcome::Failed;
        if (refused)
            *refused = e;
        return SaveOutcome::Conflict;
    }
    // An update that touched no rows means the employee was gone between the read and the write.
    return e.rows > 0 ? SaveOutcome::Saved : SaveOutcome::Missing;
}

RaiseListRow raiseListRow(const data::EmployeeRow& e)
{
    RaiseListRow r;
    // Employee code text that does not parse gives 0.
    r.sco = data::parseIntText(e.SCO).value_or(0);
    r.scot = e.SCOT;
    r.name = e.SNA;
    // Age and service show 0 for an employee without an employee number; service also shows 0 when
    // the hire date NYUHI is 0.
    r.age = e.SCOT.isEmpty() ? 0 : e.NENREI;
    r.service = e.SCOT.isEmpty() || e.NYUHI == 0 ? 0 : e.KINZOKU;
    r.achievement = e.TRITSU;
    r.grade = e.TCO;
    r.newGrade = e.NTOUKYU;
    r.step = e.GOUHOU;
    r.newStep = e.NGOUHOU;
    r.mark = e.MCO;
    return r;
}

} // namespace salary
