/*
 * Turns the texts of the employee entry form into an employee row and back, and holds the field
 * checks, the pay totals and the database calls for the open company and fiscal year. A save runs
 * fillEmployee, which checks the code, the name and the three dates box by box, then
 * fillEmployeeWithDates, which checks the other texts in screen order, then the grade and the
 * mark, and writes the row only after all of them pass. formOf and clearedForm go the other way,
 * giving the texts shown for a stored row or for an empty screen. Amounts go through amountsOf and
 * payTotals, so the totals stored on the row come from the same numbers as the amounts. The
 * register, change and delete calls key the row by fiscal year, company code and employee code
 * from the data module's state.
 */
#include "master/EmployeeEntry.h"

#include "common/TextRules.h"
#include "data/Common.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"

#include <QDir>
#include <QFileInfo>
#include <limits>

namespace master {

namespace {

using F = EmployeeField;

// The fill and check functions take no data module, so the company and year they write come from
// the current one.
data::AppState& state() { return data::DataModule::current().state; }

QString num(qint64 n) { return QString::number(n); }

const QString& moneyFormat()
{
    // Built once and returned by reference; checkEmployeeField passes it only when display is
    // asked for.
    static const QString f = QStringLiteral("#,##0");
    return f;
}

const QString& historyFormat()
{
    // Used for the raise history, the hourly wage and the optimal wage texts.
    static const QString f = QStringLiteral("##,##0");
    return f;
}

// Compares positions in EmployeeField, so every range test here depends on the order in which the
// fields are declared.
bool isBetween(F f, F first, F last) { return int(f) >= int(first) && int(f) <= int(last); }

// Covers every field declared from Base1 through Bonus2.
bool isMoney(F f) { return isBetween(f, F::Base1, F::Bonus2); }

// The code of a code-list text: the number before its first blank, 0 when there is none.
int codeOf(const QString& text)
{
    // A negative code, or one beyond the int range, also gives 0, so the row never gets a cut-down
    // code.
    const auto n = app::parseWholeNumber(app::typedCode(text));
    return n && *n >= 0 && *n <= std::numeric_limits<int>::max() ? int(*n) : 0;
}

// A number box's value as the record takes it: commas removed, empty or no number 0.
qint64 wholeOf(const QString& text)
{
    // For example "1,250,000" gives 1250000 and "abc" gives 0.
    QString t = text;
    t.remove(QLatin1Char(','));
    return app::parseWholeNumber(t).value_or(0);
}

double realOf(const QString& text)
{
    // The same for decimal boxes such as the achievement and retirement rates: "1,234.5" gives
    // 1234.5.
    QString t = text;
    t.remove(QLatin1Char(','));
    return data::parseRealText(t).value_or(0);
}

// text picks one date of the form through a pointer to member; era is that date's first field, and
// nthField(era, 1 to 3) gives its year, month and day boxes, as fillEmployee uses it.
struct DateFields {
    const DateText EmployeeForm::*text;
    F era;
    QString message;
};

const std::array<DateFields, 3>& dateFields()
{
    // The order fixes the dates array: index 0 is birth (SEIHI), 1 is hire (NYUHI), 2 is
    // appointment (THI).
    static const std::array<DateFields, 3> fields{{
        {&EmployeeForm::birth, F::BirthEra, QStringLiteral("生年月日の入力エラーです。")},
        {&EmployeeForm::hire, F::HireEra, QStringLiteral("入社日の入力エラーです。")},
        {&EmployeeForm::appointment, F::AppointmentEra, QStringLiteral("登用日の入力エラーです。")},
    }};
    return fields;
}

// The yyyymmdd of a date's boxes (0 = not entered); nothing when the boxes make no date.
std::optional<qint64> dateOf(const DateText& d)
{
    // EraToDate fills t.date from the era parts; a date text that then does not parse is taken as
    // 0.
    app::EraDateParts t;
    t.era = d.era;
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    if (!app::EraToDate(t))
        return std::nullopt;
    return data::parseIntText(t.date).value_or(0);
}

DateText dateTextOf(qint64 date)
{
    app::EraDateParts t;
    // A stored 0 is handed over as the text "0", the form used for a date not entered.
    t.date = date == 0 ? QStringLiteral("0") : num(date);
    app::DateToEra(t);
    return {t.era, t.year, t.month, t.day};
}

// Code 0 shows the none item; a code with no list text shows the unregistered item for that code,
// so a stored code missing from the list still appears.
QString itemOrNone(qint64 code, const QString& item)
{
    if (code == 0)
        return app::noneItem();
    return item.isEmpty() ? app::unregisteredItem(code) : item;
}

// The fields of the form in screen order, each with the text it holds (the code lists and the
// work form are not among them: they have their own checks).
std::vector<std::pair<F, const QString*>> checkedTexts(const EmployeeForm& f)
{
    // The order decides which refusal the user sees first, since fillEmployeeWithDates stops at
    // the first failing field. The pointers point into f, so the vector must not outlive the form.
    std::vector<std::pair<F, const QString*>> out = {
        {F::Number, &f.number},
        {F::Name, &f.name},
        {F::Position, &f.position},
        {F::Education, &f.education},
        {F::Major, &f.major},
        {F::Qualifications, &f.qualifications},
        {F::Assignment, &f.assignment},
        {F::AbilityPoints, &f.abilityPoints},
        {F::AchievementRate, &f.achievementRate},
        {F::PastEvaluation1, &f.pastEvaluations[0]},
        {F::PastEvaluation2, &f.pastEvaluations[1]},
        {F::PastEvaluation3, &f.pastEvaluations[2]},
        {F::ExperienceYears, &f.experienceYears},
        {F::JobPoints, &f.jobPoints},
    };
    // nthField(F::Base1, i) counts on the numbered fields being declared one after another.
    for (int i = 0; i < 3; ++i)
        out.push_back({nthField(F::Base1, i), &f.base[size_t(i)]});
    for (int i = 0; i < 3; ++i)
        out.push_back({nthField(F::BaseAfter1, i), &f.baseAfter[size_t(i)]});
    for (int i = 0; i < 5; ++i)
        out.push_back({nthField(F::Allowance1, i), &f.allowances[size_t(i)]});
    for (int i = 0; i < 5; ++i)
        out.push_back({nthField(F::AllowanceAfter1, i), &f.allowancesAfter[size_t(i)]});
    out.push_back({F::Bonus1, &f.bonus1});
    out.push_back({F::Bonus2, &f.bonus2});
    out.push_back({F::RetirementRate, &f.retirementRate});
    for (int i = 0; i < 3; ++i)
        out.push_back({nthField(F::RaiseHistory1, i), &f.raiseHistory[size_t(i)]});
    return out;
}

} // namespace

// Every field declared before Base1 is on the basic tab.
bool onBasicTab(EmployeeField f) { return int(f) < int(F::Base1); }

// 0 means the field is not free text: checkEmployeeField then goes on to the number checks, and
// the fill skips such a field when it is empty.
int textFieldLength(EmployeeField f)
{
    switch (f) {
    case F::Number: return 10;
    case F::Name: return 20;
    case F::Position: return 20;
    case F::Education:
    case F::Major:
    case F::Qualifications:
    case F::Assignment: return 30;
    case F::PastEvaluation1:
    case F::PastEvaluation2:
    case F::PastEvaluation3: return 10;
    default: return 0;
    }
}

// The tests run in this order: free text by its length, then money, then raise history, then the
// per-field number ranges; display only chooses whether the display pattern is handed to the
// check.
app::FieldCheck checkEmployeeField(EmployeeField f, const QString& text, bool display)
{
    if (const int length = textFieldLength(f); length > 0) {
        app::FieldCheck r;
        if (const auto refusal = freeTextRefusal(text, length))
            r.message = *refusal;
        else
            r.accepted = true;
        return r;
    }
    if (isMoney(f))
        return app::checkIntText(text, 8, display ? moneyFormat() : QString(), 0, 0);
    if (isBetween(f, F::RaiseHistory1, F::RaiseHistory3))
        return app::checkIntText(text, 8, display ? historyFormat() : QString(), 0, 0);
    switch (f) {
    case F::BirthYear:
    case F::HireYear:
    case F::AppointmentYear:
        // Four digits may be typed, so that a Western year is refused rather than cut.
        return app::checkIntText(text, 4, QString(), 0, 99);
    // A month or day of 0 stands for a date not entered (the screen shows 0 0 0 for none).
    case F::BirthMonth:
    case F::HireMonth:
    case F::AppointmentMonth: return app::checkIntText(text, 2, QString(), 0, 12);
    case F::BirthDay:
    case F::HireDay:
    case F::AppointmentDay: return app::checkIntText(text, 2, QString(), 0, 31);
    case F::AbilityPoints: return app::checkIntText(text, 3, QString(), 0, 300);
    // Achievement rate is checked as a whole number of up to four digits here, though the record
    // reads it with realOf.
    case F::AchievementRate: return app::checkIntText(text, 4, QString(), 0, 0);
    case F::ExperienceYears: return app::checkIntText(text, 2, QString(), 0, 0);
    case F::JobPoints: return app::checkIntText(text, 4, QString(), 0, 0);
    // Retirement rate is the one decimal field; shown with three decimals, as formOf and
    // clearedForm write it.
    case F::RetirementRate: return app::checkFloatText(text, 8, display ? QStringLiteral("#,##0.000") : QString());
    // Fields with no case here (the code lists, the eras, the work form) are accepted; their
    // checks are elsewhere.
    default: {
        app::FieldCheck r;
        r.accepted = true;
        return r;
    }
    }
}

namespace {

// Steps 1 to 3 of the record's checks: the code given, the name given, the code a positive number.
std::optional<EmployeeRefusal> checkCodeAndName(const EmployeeForm& form, qint64& code)
{
    // The order matters: an empty code is reported before an empty name, and both before the
    // number test. "abc" gives the number message, "0" the zero message, and code is set only when
    // all pass.
    if (form.code.isEmpty())
        return EmployeeRefusal{F::Code, QStringLiteral("社員コードが入力されていません。")};
    if (form.name.isEmpty())
        return EmployeeRefusal{F::Name, QStringLiteral("氏名は必ず入力してください。")};
    const auto parsed = app::parseWholeNumber(app::typedCode(form.code));
    if (!parsed || *parsed < 0)
        return EmployeeRefusal{F::Code, QStringLiteral("数値を入力して下さい。")};
    if (*parsed == 0)
        return EmployeeRefusal{F::Code, QStringLiteral("０は入力できません。")};
    code = *parsed;
    return std::nullopt;
}

} // namespace

std::optional<EmployeeRefusal> fillEmployee(const EmployeeForm& form, const EmployeeContext& context,
                                            data::EmployeeRow& r)
{
    // Checked here as well as in fillEmployeeWithDates, so a bad code or name is reported before
    // any date message.
    qint64 code = 0;
    if (auto refusal = checkCodeAndName(form, code))
        return refusal;

    std::array<qint64, 3> dates{};
    for (size_t i = 0; i < dateFields().size(); ++i) {
        const DateFields& d = dateFields()[i];
        const DateText& t = form.*(d.text);
        const QString* boxes[3] = {&t.year, &t.month, &t.day};
        for (int b = 0; b < 3; ++b) {
            if (boxes[b]->isEmpty())
                continue;   // an empty box counts as 0 below
            // b + 1 turns box 0, 1, 2 into the year, month and day field that follows the era.
            const F field = nthField(d.era, b + 1);
            const app::FieldCheck c = checkEmployeeField(field, *boxes[b]);
            if (!c.accepted)
                return EmployeeRefusal{field, c.message};
        }
        // Boxes that each pass may still make no date; the refusal then points at the year box of
        // that date.
        const auto date = dateOf(t);
        if (!date)
            return EmployeeRefusal{nthField(d.era, 1), d.message};
        dates[i] = *date;
    }
    return fillEmployeeWithDates(form, dates, context, r);
}

std::optional<EmployeeRefusal> fillEmployeeWithDates(const EmployeeForm& form, const std::array<qint64, 3>& dates,
                                                     const EmployeeContext& context, data::EmployeeRow& r,
                                                     bool fieldsChecked)
{
    qint64 code = 0;
    if (auto refusal = checkCodeAndName(form, code))
        return refusal;

    // With fieldsChecked true the loop runs over an empty list, so the caller must have checked
    // these texts; the grade and the mark are still checked below.
    for (const auto& [field, text] : fieldsChecked ? decltype(checkedTexts(form))() : checkedTexts(form)) {
        // An empty number box counts as 0 here, as in the totals.
        if (text->isEmpty() && textFieldLength(field) == 0)
            continue;
        const app::FieldCheck c = checkEmployeeField(field, *text);
        if (!c.accepted)
            return EmployeeRefusal{field, c.message};
    }
    // The grade must be an item of context.grades.
    const app::CodeCheck grade = app::checkCodeText(context.grades, form.grade, false, true, false);
    if (!grade.accepted)
        return EmployeeRefusal{F::Grade, grade.message};
    // Mark 0 is no mark: the "0 : なし" an employee without mark shows is saved as such.
    if (!form.mark.isEmpty()) {
        // A mark that is not a number is refused; a mark of 0 skips the list check.
        const auto mark = app::parseWholeNumber(app::typedCode(form.mark));
        if (!mark)
            return EmployeeRefusal{F::Mark, QStringLiteral("数値を入力して下さい。")};
        if (*mark != 0) {
            const app::CodeCheck c = app::checkCodeText(context.marks, form.mark, false, true, false);
            if (!c.accepted)
                return EmployeeRefusal{F::Mark, c.message};
        }
    }

    // Writing starts only after every check, so a refused form leaves the row as it was.
    const data::AppState& st = state();
    r.KCO = num(st.CurrentCompanyCode);
    r.NENDO = num(st.CurrentYear);
    r.SCO = num(code);
    r.SCOT = form.number;
    r.SNA = form.name;
    r.SEIBETSU = form.female ? 1 : 0;
    r.SEIHI = dates[0];
    r.NYUHI = dates[1];
    r.THI = dates[2];
    r.YAKU = form.position;
    r.SM1 = form.workForm;
    r.GAKU = form.education;
    r.SENKOU = form.major;
    r.KSIKAKU = form.qualifications;
    r.KEIKEN = form.assignment;
    // TCO and TOUKYU both take the grade code.
    r.TCO = r.TOUKYU = codeOf(form.grade);
    r.GOUHOU = wholeOf(form.abilityPoints);
    r.TRITSU = realOf(form.achievementRate);
    r.HCO = codeOf(form.evaluation);
    r.HNA1 = form.pastEvaluations[0];
    r.HNA2 = form.pastEvaluations[1];
    r.HNA3 = form.pastEvaluations[2];
    r.NENSU = wholeOf(form.experienceYears);
    r.TENSU = wholeOf(form.jobPoints);
    r.MCO = codeOf(form.mark);
    r.SPATH = form.picture;
    // Ages come from the dates just stored, so they follow the same yyyymmdd values, 0 included
    // when a date is not entered.
    r.NENREI = app::AgeFromDate(int(r.SEIHI));
    r.KINZOKU = app::AgeFromDate(int(r.NYUHI));

    // The amounts are parsed once, so the stored amounts and the totals below cannot disagree.
    const PayAmounts a = amountsOf(form);
    qint64* base[3] = {&r.KKYU1, &r.KKYU2, &r.KKYU3};
    qint64* baseAfter[3] = {&r.NKKYU1, &r.NKKYU2, &r.NKKYU3};
    qint64* allowances[5] = {&r.TEATE1, &r.TEATE2, &r.TEATE3, &r.TEATE4, &r.TEATE5};
    qint64* allowancesAfter[5] = {&r.NTEATE1, &r.NTEATE2, &r.NTEATE3, &r.NTEATE4, &r.NTEATE5};
    for (size_t i = 0; i < 3; ++i) {
        *base[i] = a.base[i];
        *baseAfter[i] = a.baseAfter[i];
    }
    for (size_t i = 0; i < 5; ++i) {
        *allowances[i] = a.allowances[i];
        *allowancesAfter[i] = a.allowancesAfter[i];
    }
    r.SYOUYO = a.bonus1;
    r.SYOUYO2 = a.bonus2;
    // For example base 200,000, allowances 30,000 and bonuses of 400,000 each give scheduled pay
    // 230,000 and annual income 230,000 × 12 + 800,000 = 3,560,000.
    const PayTotals t = payTotals(a);
    r.NENSYU = t.annualBefore;
    r.NNENSYU = t.annualAfter;
    r.SYOTEI = t.scheduledBefore;
    r.NSYOTEI = t.scheduledAfter;
    r.UPK = t.baseRaise;
    r.UPT = t.allowanceRaise;
    // BaseTotal, ScheduledPay and AnnualIncome repeat the before totals, and the After fields the
    // after totals.
    r.BaseTotal = t.baseBefore;
    r.ScheduledPay = t.scheduledBefore;
    r.AnnualIncome = t.annualBefore;
    r.BaseTotalAfter = t.baseAfter;
    r.ScheduledPayAfter = t.scheduledAfter;
    r.SRITSU = realOf(form.retirementRate);
    r.UPKIN1 = wholeOf(form.raiseHistory[0]);
    r.UPKIN2 = wholeOf(form.raiseHistory[1]);
    r.UPKIN3 = wholeOf(form.raiseHistory[2]);

    // The wage table, band, role evaluation and link come from the context unchanged, not from the
    // form.
    r.SKCO = context.wageTable;
    r.BANDID = context.band;
    r.YHYOUKA = context.roleEvaluation;
    r.JISEKI = context.wageTableLink;
    // Each fill resets these to 0 or empty, whatever the row held before.
    r.MLINK = 0;
    r.ZONEX = 0;
    r.MNA.clear();
    r.SM2.clear();
    return std::nullopt;
}

// The fields the form does not cover start at zero or empty, and NEWDAY1 takes the time given, as
// yyyy/MM/dd hh:mm:ss.
void prepareNewEmployee(data::EmployeeRow& r, const QDateTime& now)
{
    r.HSCO = r.SIKAKUGO = r.NENKYU = r.SYOKUKYU = r.KIHONKYU = r.SYOTEIKYU = 0;
    r.MZONE = r.NEWBANDID = r.NEWYHYOUKA = r.NEWMZONE = 0;
    r.NTOUKYU = r.SGOUHOU = r.NGOUHOU = r.FSKCHK = 0;
    r.HCO1 = r.HCO2 = r.HCO3 = 0;
    r.FITNO = r.FITKIN = r.FITJITSU = r.SAVENO = r.SAVEKIN = 0;
    r.NSRITSU = 0.0;
    r.MNA.clear();
    r.FITNAME.clear();
    r.NEWDAY1 = now.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
}

// A JISEKI of 1 to 3 names the base pay slot linked to the wage table; any other value gives 0, no
// link.
int wageTableLinkOf(const data::EmployeeRow& r) { return r.JISEKI >= 1 && r.JISEKI <= 3 ? int(r.JISEKI) : 0; }

EmployeeForm formOf(const data::EmployeeRow& r)
{
    EmployeeForm f;
    f.code = r.SCO;
    f.number = r.SCOT;
    f.name = r.SNA;
    f.female = r.SEIBETSU == 1;
    f.birth = dateTextOf(r.SEIHI);
    f.hire = dateTextOf(r.NYUHI);
    f.appointment = dateTextOf(r.THI);
    f.position = r.YAKU;
    // A stored work form outside 1 to 4 is shown as 0.
    f.workForm = r.SM1 >= 1 && r.SM1 <= 4 ? int(r.SM1) : 0;
    f.education = r.GAKU;
    f.major = r.SENKOU;
    f.qualifications = r.KSIKAKU;
    f.assignment = r.KEIKEN;
    f.grade = itemOrNone(r.TOUKYU, app::GradeItemText(int(r.TOUKYU)));
    f.abilityPoints = num(r.GOUHOU);
    f.achievementRate = data::realText(r.TRITSU);
    f.evaluation = r.HCO == 0 ? app::noneItem() : num(r.HCO) + QStringLiteral(" : ") + r.HKIGOU;
    f.pastEvaluations = {r.HNA1, r.HNA2, r.HNA3};
    f.experienceYears = num(r.NENSU);
    f.jobPoints = num(r.TENSU);
    f.mark = itemOrNone(r.MCO, app::MarkItemText(int(r.MCO)));
    f.picture = r.SPATH;
    const qint64 base[3] = {r.KKYU1, r.KKYU2, r.KKYU3};
    const qint64 baseAfter[3] = {r.NKKYU1, r.NKKYU2, r.NKKYU3};
    const qint64 allowances[5] = {r.TEATE1, r.TEATE2, r.TEATE3, r.TEATE4, r.TEATE5};
    const qint64 allowancesAfter[5] = {r.NTEATE1, r.NTEATE2, r.NTEATE3, r.NTEATE4, r.NTEATE5};
    // With a link, that slot's after-raise box shows NKIN instead of its stored amount: JISEKI 2
    // puts NKIN in the second box.
    const int link = wageTableLinkOf(r);
    for (int i = 0; i < 3; ++i) {
        f.base[size_t(i)] = moneyText(base[i]);
        f.baseAfter[size_t(i)] = moneyText(link == i + 1 ? r.NKIN : baseAfter[i]);
    }
    for (size_t i = 0; i < 5; ++i) {
        f.allowances[i] = moneyText(allowances[i]);
        f.allowancesAfter[i] = moneyText(allowancesAfter[i]);
    }
    f.bonus1 = moneyText(r.SYOUYO);
    f.bonus2 = moneyText(r.SYOUYO2);
    f.retirementRate = app::formatNumber(QStringLiteral("#,##0.000"), r.SRITSU);
    f.raiseHistory = {app::formatNumber(historyFormat(), double(r.UPKIN1)),
                      app::formatNumber(historyFormat(), double(r.UPKIN2)),
                      app::formatNumber(historyFormat(), double(r.UPKIN3))};
    return f;
}

EmployeeForm clearedForm()
{
    const QString zero = QStringLiteral("0");
    EmployeeForm f;
    // A date not entered shows a blank era and 0 0 0, which the month and day checks admit.
    const DateText noDate{QStringLiteral(" "), zero, zero, zero};
    f.birth = f.hire = f.appointment = noDate;
    f.grade = f.mark = f.evaluation = app::noneItem();
    f.abilityPoints = f.achievementRate = f.experienceYears = f.jobPoints = zero;
    f.base.fill(zero);
    f.baseAfter.fill(zero);
    f.allowances.fill(zero);
    f.allowancesAfter.fill(zero);
    f.bonus1 = f.bonus2 = zero;
    f.retirementRate = QStringLiteral("0.000");
    f.raiseHistory.fill(zero);
    return f;
}

// The same bonuses are added before and after, so the annual raise is twelve times the scheduled
// raise.
PayTotals payTotals(const PayAmounts& a)
{
    PayTotals t;
    for (size_t i = 0; i < 3; ++i) {
        t.baseBefore += a.base[i];
        t.baseAfter += a.baseAfter[i];
    }
    for (size_t i = 0; i < 5; ++i) {
        t.allowancesBefore += a.allowances[i];
        t.allowancesAfter += a.allowancesAfter[i];
    }
    t.scheduledBefore = t.baseBefore + t.allowancesBefore;
    t.scheduledAfter = t.baseAfter + t.allowancesAfter;
    t.annualBefore = t.scheduledBefore * 12 + a.bonus1 + a.bonus2;
    t.annualAfter = t.scheduledAfter * 12 + a.bonus1 + a.bonus2;
    // Either raise is negative when the after amounts are lower.
    t.baseRaise = t.baseAfter - t.baseBefore;
    t.allowanceRaise = t.allowancesAfter - t.allowancesBefore;
    return t;
}

PayAmounts amountsOf(const EmployeeForm& f)
{
    PayAmounts a;
    for (size_t i = 0; i < 3; ++i) {
        a.base[i] = wholeOf(f.base[i]);
        a.baseAfter[i] = wholeOf(f.baseAfter[i]);
    }
    for (size_t i = 0; i < 5; ++i) {
        a.allowances[i] = wholeOf(f.allowances[i]);
        a.allowancesAfter[i] = wholeOf(f.allowancesAfter[i]);
    }
    a.bonus1 = wholeOf(f.bonus1);
    a.bonus2 = wholeOf(f.bonus2);
    return a;
}

QString moneyText(qint64 yen) { return app::formatNumber(moneyFormat(), double(yen)); }

// Uses the stored before amounts, not the after ones, divided through SafeDiv: 240,000 over 160
// hours gives 1,500.
QString hourlyWageText(const data::EmployeeRow& r, double monthlyHours)
{
    const qint64 scheduled = r.KKYU1 + r.KKYU2 + r.KKYU3 + r.TEATE1 + r.TEATE2 + r.TEATE3 + r.TEATE4 + r.TEATE5;
    return app::formatNumber(historyFormat(), data::SafeDiv(double(scheduled), monthlyHours));
}

// FITNO 0 means no optimal wage and gives empty texts. Otherwise, with FITKIN 200,000 and FITJITSU
// 210,000, the residual is 10,000 and the value handed to the percent pattern is 10,000 × 100 /
// 200,000 = 5.
OptimalWageTexts optimalWageTexts(const data::EmployeeRow& r)
{
    if (r.FITNO == 0)
        return {};
    const qint64 residual = r.FITJITSU - r.FITKIN;
    return {r.FITNAME, app::formatNumber(historyFormat(), double(r.FITKIN)),
            app::formatNumber(historyFormat(), double(residual)),
            app::formatNumber(QStringLiteral("##0.00%"), data::SafeDiv(double(residual) * 100.0, double(r.FITKIN)))};
}

// The list is cleared first, so it is empty when the read fails; gradeFilter 0 reads every grade,
// ordered by company and employee code.
bool loadEmployeeList(data::DataModule& dm, int gradeFilter, std::vector<data::EmployeeRow>& list)
{
    list.clear();
    const data::AppState& st = dm.state;
    QString where = QStringLiteral(" WHERE NENDO = ") + num(st.CurrentYear) + QStringLiteral(" AND   KCO   = ")
        + num(st.CurrentCompanyCode);
    if (gradeFilter != 0)
        where += QStringLiteral(" AND TOUKYU = ") + num(gradeFilter);
    where += QStringLiteral(" ORDER BY KCO,SCO");
    data::RowSet<data::EmployeeRow> set;
    if (!data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("select * from VSYAIN "), where, set))
        return false;
    list = std::move(set.items);
    return true;
}

// Columns 1 to 10 give the cell texts; any other column gives an empty text.
QString employeeCellText(const data::EmployeeRow& e, int column)
{
    switch (column) {
    case 1: return e.SCO;
    case 2: return e.SCOT;
    case 3: return e.SNA;
    case 4: return e.SCOT.isEmpty() ? QStringLiteral("0") : num(app::AgeFromDate(int(e.SEIHI)));
    case 5: return e.SCOT.isEmpty() ? QStringLiteral("0") : num(app::AgeFromDate(int(e.NYUHI)));
    case 6: return e.YAKU;
    case 7: return e.HKIGOU;
    case 8: return num(e.TOUKYU);
    case 9: return num(e.GOUHOU);
    // An MLINK of 1 to 3 picks which base amount goes to BandRaise for its zone; otherwise the
    // achievement rate is shown.
    case 10: {
        if (e.MLINK < 1 || e.MLINK > 3)
            return data::realText(e.TRITSU);
        const qint64 amounts[3] = {e.KKYU1, e.KKYU2, e.KKYU3};
        return num(app::BandRaise(int(e.BANDID), int(e.YHYOUKA), amounts[e.MLINK - 1]).zoneBefore);
    }
    default: return QString();
    }
}

// Selects the one row of an employee code in the open year and company.
QString employeeWhere(const data::AppState& st, qint64 code)
{
    return QStringLiteral(" WHERE NENDO = ") + num(st.CurrentYear) + QStringLiteral(" AND   KCO   = ") + num(st.CurrentCompanyCode)
        + QStringLiteral(" AND   SCO   = ") + num(code);
}

RegisterOutcome registerEmployee(data::DataModule& dm, data::EmployeeRow& record)
{
    const qint64 code = data::parseIntText(record.SCO).value_or(0);
    // The first part alone decides: an employee whose second part went missing still exists.
    dm.RunSql(dm.yearQuery, QStringLiteral("SELECT SCO FROM MSYAIN1") + employeeWhere(dm.state, code), QLatin1Char('S'));
    // A failed read gives Failed without any insert, and an existing code gives Exists, also
    // without an insert.
    const bool readable = dm.yearQuery.isActive();
    const bool exists = readable && !dm.yearQuery.eof();
    dm.yearQuery.close();
    if (!readable)
        return RegisterOutcome::Failed;
    if (exists)
        return RegisterOutcome::Exists;
    return data::InsertEmployee(dm.yearDb, dm.yearQuery, record) ? RegisterOutcome::Registered : RegisterOutcome::Failed;
}

bool changeEmployee(data::DataModule& dm, data::EmployeeRow& record)
{
    // The code is parsed from SCO, so an SCO that is not a number gives the where clause code 0.
    const qint64 code = data::parseIntText(record.SCO).value_or(0);
    return data::UpdateEmployeeChecked(dm.yearDb, dm.yearQuery, employeeWhere(dm.state, code), record);
}

bool deleteEmployee(data::DataModule& dm, qint64 code)
{
    const data::AppState& st = dm.state;
    data::EmployeeRow row;
    // row is only a scratch row handed to the delete.
    return data::DeleteEmployee(dm.yearDb, dm.yearQuery,
                             QStringLiteral(" WHERE SCO = ") + num(code) + QStringLiteral(" AND   KCO = ")
                                 + num(st.CurrentCompanyCode) + QStringLiteral(" AND NENDO = ") + num(st.CurrentYear),
                             row);
}

std::optional<QString> pictureNameFromPath(const QString& pictureDir, const QString& chosenPath)
{
    QString path = chosenPath;
    // Backslashes become slashes so that a chosen path written with them resolves like any other.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Both paths are made canonical; a path that does not exist gives an empty text and is refused
    // below.
    const QString folder = QFileInfo(pictureDir).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    if (folder.isEmpty() || file.isEmpty() || !QFileInfo(file).isFile())
        return std::nullopt;
    // The prefix ends in a slash, so a folder "pics" does not match a file in "pics2".
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    if (!file.startsWith(prefix))
        return std::nullopt;
    // The name kept is relative to the folder: folder /data/pics and file /data/pics/a/b.jpg give
    // "a/b.jpg"; an empty name or one over 255 characters is refused.
    const QString name = file.mid(prefix.size());
    if (name.isEmpty() || name.size() > 255)
        return std::nullopt;
    return name;
}

} // namespace master
