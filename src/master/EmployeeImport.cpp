/*
 * Imports employees from a table file into the open company and year, and exports them as CSV or
 * XLSX. An ImportMapping ties each ImportField to a file column: automaticMapping matches header
 * names, rememberedMapping lays the choices saved per company in DATA/IMPORT.INI over it, and
 * rememberMapping saves them back. planEmployeeImport reads the company's lists and current
 * employees and checks every row field by field, as the register does. It collects one record per
 * good row plus an issue per refusal. storeEmployeeImport then writes all records in one
 * transaction, inserting new codes and updating existing ones. The export writes the header and
 * columns that the automatic mapping recognises again.
 */
#include "master/EmployeeImport.h"

#include "common/SharedRoutines.h"
#include "common/TextRules.h"
#include "data/Common.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "master/EmployeeEntry.h"
#include "platform/Cp932.h"
#include "platform/CsvText.h"
#include "platform/TableFile.h"
#include "platform/XlsxFile.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>

#include <map>
#include <set>
#include <unordered_map>

namespace master {

namespace {

using I = ImportField;
using F = EmployeeField;

// One file field: name is the header an export writes and the first name the automatic mapping
// looks for; column is the database column, which is also the settings key and a second accepted
// header.
struct FieldInfo {
    const char16_t* name;
    const char* column;
};

// In ImportField order.
const std::array<FieldInfo, importFieldCount>& fieldInfo()
{
    // Built once on first use. Its order must match ImportField, because importFieldName and
    // importFieldColumn index it by enum value and exportFields lists values in the same order; a
    // mismatch puts headers over the wrong data.
    static const std::array<FieldInfo, importFieldCount> info{{
        {u"社員コード", "SCO"},      {u"社員番号", "SCOT"},      {u"氏名", "SNA"},
        {u"性別", "SEIBETSU"},       {u"生年月日", "SEIHI"},     {u"入社年月日", "NYUHI"},
        {u"役職", "YAKU"},           {u"就労形態", "SM1"},       {u"学歴", "GAKU"},
        {u"専攻", "SENKOU"},         {u"公的資格", "KSIKAKU"},   {u"職務配置", "KEIKEN"},
        {u"登用年月日", "THI"},      {u"資格等級", "TOUKYU"},    {u"能力点数", "GOUHOU"},
        {u"職務達成率", "TRITSU"},   {u"評価本年", "HCO"},       {u"評価1年前", "HNA1"},
        {u"評価2年前", "HNA2"},      {u"評価3年前", "HNA3"},     {u"経験年数", "NENSU"},
        {u"職務点数", "TENSU"},      {u"マーク", "MCO"},         {u"写真", "SPATH"},
        {u"基本給1", "KKYU1"},       {u"基本給2", "KKYU2"},      {u"基本給3", "KKYU3"},
        {u"昇給後基本給1", "NKKYU1"}, {u"昇給後基本給2", "NKKYU2"}, {u"昇給後基本給3", "NKKYU3"},
        {u"手当1", "TEATE1"},        {u"手当2", "TEATE2"},       {u"手当3", "TEATE3"},
        {u"手当4", "TEATE4"},        {u"手当5", "TEATE5"},
        {u"昇給後手当1", "NTEATE1"}, {u"昇給後手当2", "NTEATE2"}, {u"昇給後手当3", "NTEATE3"},
        {u"昇給後手当4", "NTEATE4"}, {u"昇給後手当5", "NTEATE5"},
        {u"賞与上期", "SYOUYO"},     {u"賞与下期", "SYOUYO2"},   {u"退職金支給率", "SRITSU"},
        {u"昇給1年前", "UPKIN1"},    {u"昇給2年前", "UPKIN2"},   {u"昇給3年前", "UPKIN3"},
    }};
    return info;
}

// A column name as compared: width folded, blanks gone, upper case.
QString nameKey(const QString& text)
{
    // NFKC folds full-width letters and digits to ASCII, so "ＳＣＯ" and "sco" both give "SCO". The
    // byte-order mark is removed so that a mark left at the start of the first header cell still
    // matches.
    QString s = text.normalized(QString::NormalizationForm_KC);
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    s.remove(QChar(0xFEFF));
    return s.toUpper();
}

// A number, code or date as typed: width folded, blanks around removed, the yen sign and unit gone.
QString numericText(const QString& text)
{
    // NFKC leaves pure ASCII unchanged, so normalisation is done only when a character at or above
    // 0x80 appears.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    QString s = ascii ? text.trimmed() : text.normalized(QString::NormalizationForm_KC).trimmed();
    // Example: "￥１，２００円" becomes "¥1,200" after folding, then "¥1,200" after the chop and "1,200"
    // after the sign is removed; the commas stay for the money check, which ignores them. The
    // final trim handles "¥ 1,200".
    if (s.endsWith(u'円'))
        s.chop(1);
    if (s.startsWith(u'¥') || s.startsWith(u'\\'))
        s.remove(0, 1);
    return s.trimmed();
}

// The register field a file field is checked as (for the plain text and number fields).
std::optional<EmployeeField> registerField(ImportField f)
{
    // Gives the register field whose checkEmployeeField rules apply to a file field; fields with
    // their own checks here (code, sex, dates, work form, grade, evaluation, mark, picture) give
    // nothing.
    switch (f) {
    case I::Number: return F::Number;
    case I::Name: return F::Name;
    case I::Position: return F::Position;
    case I::Education: return F::Education;
    case I::Major: return F::Major;
    case I::Qualifications: return F::Qualifications;
    case I::Assignment: return F::Assignment;
    case I::AbilityPoints: return F::AbilityPoints;
    case I::AchievementRate: return F::AchievementRate;
    case I::PastEvaluation1: return F::PastEvaluation1;
    case I::PastEvaluation2: return F::PastEvaluation2;
    case I::PastEvaluation3: return F::PastEvaluation3;
    case I::ExperienceYears: return F::ExperienceYears;
    case I::JobPoints: return F::JobPoints;
    case I::RetirementRate: return F::RetirementRate;
    default: break;
    }
    // Both enums list the 22 pay fields from the first base-pay item to the third raise-history
    // item in the same order, so an offset maps them; for example the first allowance is offset 6
    // in each.
    if (int(f) >= int(I::Base1) && int(f) <= int(I::RaiseHistory3))
        return nthField(F::Base1, int(f) - int(I::Base1));
    return std::nullopt;
}

// The file field a refusal of the register concerns.
ImportField importFieldOf(EmployeeField f)
{
    // Pay fields map back by the same shared offset. Each of the four boxes of a date maps to the
    // one date column, so a refusal of a year box is reported on the date column.
    if (int(f) >= int(F::Base1))
        return ImportField(int(I::Base1) + int(f) - int(F::Base1));
    switch (f) {
    case F::Code: return I::Code;
    case F::Number: return I::Number;
    case F::Name: return I::Name;
    case F::BirthEra: case F::BirthYear: case F::BirthMonth: case F::BirthDay: return I::Birth;
    case F::HireEra: case F::HireYear: case F::HireMonth: case F::HireDay: return I::Hire;
    case F::Position: return I::Position;
    case F::WorkForm: return I::WorkForm;
    case F::Education: return I::Education;
    case F::Major: return I::Major;
    case F::Qualifications: return I::Qualifications;
    case F::Assignment: return I::Assignment;
    case F::AppointmentEra: case F::AppointmentYear: case F::AppointmentMonth: case F::AppointmentDay:
        return I::Appointment;
    case F::Grade: return I::Grade;
    case F::AbilityPoints: return I::AbilityPoints;
    case F::AchievementRate: return I::AchievementRate;
    case F::Evaluation: return I::Evaluation;
    case F::PastEvaluation1: return I::PastEvaluation1;
    case F::PastEvaluation2: return I::PastEvaluation2;
    case F::PastEvaluation3: return I::PastEvaluation3;
    case F::ExperienceYears: return I::ExperienceYears;
    case F::JobPoints: return I::JobPoints;
    case F::Mark: return I::Mark;
    default: return I::Code;
    }
}

// The form text of a field, for the fields that are plain texts of the form.
QString* formText(EmployeeForm& form, ImportField f)
{
    // Points into form, so the pointer is good only while form lives. Sex, the three dates and the
    // work form are not texts of the form and give null.
    switch (f) {
    case I::Code: return &form.code;
    case I::Number: return &form.number;
    case I::Name: return &form.name;
    case I::Position: return &form.position;
    case I::Education: return &form.education;
    case I::Major: return &form.major;
    case I::Qualifications: return &form.qualifications;
    case I::Assignment: return &form.assignment;
    case I::Grade: return &form.grade;
    case I::AbilityPoints: return &form.abilityPoints;
    case I::AchievementRate: return &form.achievementRate;
    case I::Evaluation: return &form.evaluation;
    case I::PastEvaluation1: return &form.pastEvaluations[0];
    case I::PastEvaluation2: return &form.pastEvaluations[1];
    case I::PastEvaluation3: return &form.pastEvaluations[2];
    case I::ExperienceYears: return &form.experienceYears;
    case I::JobPoints: return &form.jobPoints;
    case I::Mark: return &form.mark;
    case I::Picture: return &form.picture;
    case I::Bonus1: return &form.bonus1;
    case I::Bonus2: return &form.bonus2;
    case I::RetirementRate: return &form.retirementRate;
    default: break;
    }
    const int i = int(f);
    if (i >= int(I::Base1) && i <= int(I::Base3))
        return &form.base[size_t(i - int(I::Base1))];
    if (i >= int(I::BaseAfter1) && i <= int(I::BaseAfter3))
        return &form.baseAfter[size_t(i - int(I::BaseAfter1))];
    if (i >= int(I::Allowance1) && i <= int(I::Allowance5))
        return &form.allowances[size_t(i - int(I::Allowance1))];
    if (i >= int(I::AllowanceAfter1) && i <= int(I::AllowanceAfter5))
        return &form.allowancesAfter[size_t(i - int(I::AllowanceAfter1))];
    if (i >= int(I::RaiseHistory1) && i <= int(I::RaiseHistory3))
        return &form.raiseHistory[size_t(i - int(I::RaiseHistory1))];
    return nullptr;
}

// Numeric fields go through numericText before their check, so full-width digits, blanks around,
// yen signs and units are accepted; free texts keep their characters as typed. The bonuses and the
// retirement rate fall in the pay range of the default case.
bool isNumeric(ImportField f)
{
    switch (f) {
    case I::Code: case I::Grade: case I::Mark: case I::Evaluation: case I::WorkForm:
    case I::AbilityPoints: case I::AchievementRate: case I::ExperienceYears: case I::JobPoints:
    case I::RetirementRate:
        return true;
    default:
        return int(f) >= int(I::Base1) && int(f) <= int(I::RaiseHistory3);
    }
}

// yyyymmdd of a date as a file writes it; 0 for none; nothing when it is no date.
std::optional<qint64> parseDate(const QString& typed)
{
    // An empty cell or "0" means no date and gives 0 rather than a refusal. Example: "１９８５年４月１日"
    // folds to "1985年4月1日", matches the separated form and gives 19850401; "19850401" matches the
    // compact form. "2023/02/30" gives an invalid QDate and is refused, as is any year outside
    // 1900..2099.
    const QString s = numericText(typed);
    if (s.isEmpty() || s == u"0")
        return 0;
    static const QRegularExpression separated(
        QStringLiteral("^(\\d{4})\\s*[/\\-.年]\\s*(\\d{1,2})\\s*[/\\-.月]\\s*(\\d{1,2})\\s*日?$"));
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    QRegularExpressionMatch m = separated.match(s);
    if (!m.hasMatch())
        m = compact.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid() || d.year() < 1900 || d.year() > 2099)
        return std::nullopt;
    return qint64(d.year()) * 10000 + d.month() * 100 + d.day();
}

// The inverse of parseDate: 19850401 gives "1985/04/01", 0 gives an empty text, and parseDate
// reads both back to the same value. The XLSX export parses this "yyyy/MM/dd" form again.
QString dateText(qint64 date)
{
    if (date == 0)
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(date / 10000, 4, 10, QLatin1Char('0'))
        .arg(date / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(date % 100, 2, 10, QLatin1Char('0'));
}

QString settingsPath(const QString& programDir) { return QDir(programDir).filePath(QStringLiteral("DATA/IMPORT.INI")); }

// One settings group per company code (KCO3 for company 3), so each company remembers its own
// mapping.
QString companyGroup(int kco) { return QStringLiteral("KCO%1").arg(kco); }

// What the checks need from the open company besides the register's lists.
struct CompanyLists {
    QStringList grades;
    QStringList marks;
    // SALARYID values of the company's work forms; an id that is no number counts 0.
    std::set<qint64> workForms;
    // The evaluation codes HCO each wage table offers; an employee's evaluation is accepted only
    // from the list of its own wage table.
    std::map<qint64, std::set<qint64>> evaluations;   // per wage table SKCO
};

bool loadLists(data::DataModule& dm, CompanyLists& lists)
{
    // Grades 1..9 plus the not-specified entry; marks only 1..9, as mark 0 is let through
    // separately in the plan.
    for (int n = 1; n <= 9; ++n) {
        lists.grades << app::GradeItemText(n);
        lists.marks << app::MarkItemText(n);
    }
    lists.grades << app::notSpecifiedItem();
    const data::AppState& st = dm.state;
    // Both reads are limited to the open company and year. The function returns false at the first
    // failed read and leaves the lists partly filled.
    const QString where = QStringLiteral(" WHERE KCO = ") + QString::number(st.CurrentCompanyCode) + QStringLiteral(" AND NENDO = ")
        + QString::number(st.CurrentYear);
    data::RowSet<data::WorkFormRow> forms;
    if (!data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM SALARYNAME"), where, forms))
        return false;
    for (const auto& f : forms.items)
        lists.workForms.insert(data::parseIntText(f.SALARYID).value_or(0));
    data::RowSet<data::PersonnelEvaluationRow> evals;
    if (!data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM MHYOUKA"), where, evals))
        return false;
    for (const auto& e : evals.items)
        lists.evaluations[data::parseIntText(e.SKCO).value_or(0)].insert(data::parseIntText(e.HCO).value_or(0));
    return true;
}

// The code before the first blank of a code-list entry; nothing when it is no number.
std::optional<qint64> codeText(const QString& typed)
{
    // An empty cell is code 0. Otherwise the number before the first blank is taken, so a list
    // entry copied whole, "3 : …", gives 3.
    const QString s = numericText(typed);
    if (s.isEmpty())
        return 0;
    return app::parseWholeNumber(app::typedCode(s));
}

} // namespace

QString importFieldName(ImportField f) { return QString::fromUtf16(fieldInfo()[size_t(f)].name); }

QString importFieldColumn(ImportField f) { return QString::fromLatin1(fieldInfo()[size_t(f)].column); }

// -1 marks a field that takes no column.
ImportMapping emptyMapping()
{
    ImportMapping m;
    m.fill(-1);
    return m;
}

// The header is walked from the right so that, when two columns fold to the same key, the leftmost
// one ends up in byName. Each field tries its display name first and then its database column
// name, so "社員コード", "SCO" and "ｓｃｏ" all map the code.
ImportMapping automaticMapping(const QStringList& header)
{
    ImportMapping m = emptyMapping();
    std::unordered_map<QString, int> byName;
    for (int i = header.size() - 1; i >= 0; --i)
        byName[nameKey(header.at(i))] = i;
    for (int f = 0; f < importFieldCount; ++f) {
        for (const QString& key : {nameKey(importFieldName(ImportField(f))), nameKey(importFieldColumn(ImportField(f)))}) {
            const auto it = byName.find(key);
            if (it != byName.end()) {
                m[size_t(f)] = it->second;
                break;
            }
        }
    }
    return m;
}

ImportMapping rememberedMapping(const QString& programDir, int kco, const QStringList& header)
{
    // The automatic mapping is the base, and only fields with a saved entry are changed. A saved
    // header is looked up exactly, not through nameKey, so a header renamed or missing since
    // leaves the automatic choice in place.
    ImportMapping m = automaticMapping(header);
    QSettings settings(settingsPath(programDir), QSettings::IniFormat);
    settings.beginGroup(companyGroup(kco));
    for (int f = 0; f < importFieldCount; ++f) {
        const QString key = importFieldColumn(ImportField(f));
        if (!settings.contains(key))
            continue;
        const QString column = settings.value(key).toString();
        if (column.isEmpty()) {
            m[size_t(f)] = -1;   // left out on purpose last time
            continue;
        }
        const int i = header.indexOf(column);
        if (i >= 0)
            m[size_t(f)] = i;
    }
    return m;
}

// Every field gets an entry, with an empty value for an unmapped field or an out-of-range index,
// so that rememberedMapping keeps that field unmapped next time even when a header would match it.
// sync writes the file before returning.
void rememberMapping(const QString& programDir, int kco, const QStringList& header, const ImportMapping& m)
{
    QSettings settings(settingsPath(programDir), QSettings::IniFormat);
    settings.beginGroup(companyGroup(kco));
    for (int f = 0; f < importFieldCount; ++f) {
        const int i = m[size_t(f)];
        settings.setValue(importFieldColumn(ImportField(f)), i >= 0 && i < header.size() ? header.at(i) : QString());
    }
    settings.endGroup();
    settings.sync();
}

ImportPlan planEmployeeImport(data::DataModule& dm, const platform::TextTable& table, const ImportMapping& mapping)
{
    ImportPlan plan;
    // The code column is required because the code decides between inserting and updating; without
    // it the whole plan is refused.
    const int codeColumn = mapping[size_t(I::Code)];
    if (codeColumn < 0) {
        plan.refusal = QStringLiteral("社員コードの列が選ばれていません。");
        return plan;
    }
    if (table.rows.empty()) {
        plan.refusal = QStringLiteral("取り込む行がありません（見出しの行だけです）。");
        return plan;
    }
    CompanyLists lists;
    std::vector<data::EmployeeRow> current;
    // Filter 0 reads every employee of the year, so any code in the file can be matched to a
    // stored one.
    if (!loadLists(dm, lists) || !loadEmployeeList(dm, 0, current)) {
        plan.refusal = QStringLiteral("社員データを読めませんでした。");
        return plan;
    }
    // An employee whose SCO is no number is filed under 0, which no accepted row can reach, since
    // codes of 0 or below are refused.
    std::unordered_map<qint64, size_t> byCode;
    for (size_t i = 0; i < current.size(); ++i)
        byCode[data::parseIntText(current[i].SCO).value_or(0)] = i;

    // Issues name the column by the file's own header when it is mapped and not empty, else by the
    // field's display name.
    auto columnName = [&](ImportField f) {
        const int c = mapping[size_t(f)];
        return c >= 0 && c < table.header.size() && !table.header.at(c).isEmpty() ? table.header.at(c)
                                                                                  : importFieldName(f);
    };
    const int width = int(table.header.size());
    // Holds the file line of the first row with each code, for the duplicate message.
    std::unordered_map<qint64, int> lineOfCode;
    plan.records.reserve(table.rows.size());

    for (const platform::TableRow& row : table.rows) {
        // Any growth of issues past this size means the current row was refused somewhere.
        const size_t issuesBefore = plan.issues.size();
        auto refuse = [&](ImportField f, const QString& message) {
            plan.issues.push_back({row.line, columnName(f), message});
        };
        // value() indexes by position, so a row whose field count differs from the header is
        // refused as a whole, without a column name, before any field is read.
        if (int(row.fields.size()) != width) {
            plan.issues.push_back({row.line, QString(),
                                   QStringLiteral("列の数が見出しと違います（見出し%1列、この行%2列）。")
                                       .arg(width)
                                       .arg(row.fields.size())});
            continue;
        }
        auto value = [&](ImportField f) -> const QString* {
            const int c = mapping[size_t(f)];
            return c >= 0 && c < row.fields.size() ? &row.fields.at(c) : nullptr;
        };

        // The code decides between a new employee and an existing one.
        const auto code = codeText(*value(I::Code));
        // The message is chosen by case: a blank cell is "not entered", text that is no number
        // asks for a number, and a code of 0 or below gets the zero message.
        if (!code || *code <= 0) {
            refuse(I::Code, value(I::Code)->trimmed().isEmpty() ? QStringLiteral("社員コードが入力されていません。")
                            : !code                             ? QStringLiteral("数値を入力して下さい。")
                                                                : QStringLiteral("０は入力できません。"));
            continue;
        }
        // The first row with a code wins and each later one is refused. The code is recorded
        // before the row's other checks, so a later row is refused even when the first one fails
        // elsewhere.
        if (const auto seen = lineOfCode.find(*code); seen != lineOfCode.end()) {
            refuse(I::Code, QStringLiteral("社員コード%1は%2行目と重複しています。").arg(*code).arg(seen->second));
            continue;
        }
        lineOfCode.emplace(*code, row.line);
        const auto found = byCode.find(*code);
        // Points into current, which is not changed again, so the pointer stays good through the
        // row.
        const data::EmployeeRow* existing = found != byCode.end() ? &current[found->second] : nullptr;

        // An existing employee starts from its stored row and its form as shown, so columns the
        // file leaves out keep the stored values; a new one starts from a default row and the
        // cleared screen.
        data::EmployeeRow record = existing ? *existing : data::EmployeeRow();
        EmployeeForm form = existing ? formOf(*existing) : clearedForm();
        if (existing) {
            // Kept as stored, not as the screen rounds them for display.
            form.retirementRate = data::realText(existing->SRITSU);
            form.achievementRate = data::realText(existing->TRITSU);
        }
        // Birth, hire and appointment, in the order fillEmployeeWithDates expects; a new employee
        // has 0, no date.
        std::array<qint64, 3> dates = existing ? std::array<qint64, 3>{existing->SEIHI, existing->NYUHI, existing->THI}
                                               : std::array<qint64, 3>{};
        EmployeeContext context;
        context.grades = lists.grades;
        context.marks = lists.marks;
        // The hidden list values come from the stored employee, so its evaluation is checked
        // against its own wage table; a new employee keeps wage table 0.
        if (existing) {
            context.wageTable = int(existing->SKCO);
            context.band = int(existing->BANDID);
            context.roleEvaluation = int(existing->YHYOUKA);
            context.wageTableLink = wageTableLinkOf(*existing);
        }
        // The code is written back as plain digits, so "００１２" is stored as "12".
        form.code = QString::number(*code);

        // Every mapped field of the row is checked before the row is given up, so one pass lists
        // all of its bad cells.
        for (int fi = 0; fi < importFieldCount; ++fi) {
            const ImportField f = ImportField(fi);
            const QString* v = value(f);
            if (!v || f == I::Code)
                continue;
            const QString text = isNumeric(f) ? numericText(*v) : *v;
            switch (f) {
            case I::Sex: {
                // 男, 0 or an empty cell mean male, 女 or 1 female; folding makes "１" count as 1.
                const QString s = numericText(*v);
                if (s.isEmpty() || s == u"男" || s == u"0")
                    form.female = false;
                else if (s == u"女" || s == u"1")
                    form.female = true;
                else
                    refuse(f, QStringLiteral("性別は「男」か「女」で入力して下さい。"));
                break;
            }
            case I::Birth:
            case I::Hire:
            case I::Appointment: {
                // The index into dates follows the birth, hire, appointment order above.
                const size_t i = f == I::Birth ? 0 : f == I::Hire ? 1 : 2;
                if (const auto d = parseDate(*v))
                    dates[i] = *d;
                else
                    refuse(f, QStringLiteral("日付は 1985/04/01 の形で入力して下さい。"));
                break;
            }
            // The code must be one of the company's work forms; 0 means none and is always
            // allowed.
            case I::WorkForm: {
                const auto c = codeText(text);
                if (!c)
                    refuse(f, QStringLiteral("数値を入力して下さい。"));
                else if (*c != 0 && !lists.workForms.count(*c))
                    refuse(f, QStringLiteral("存在しないコードです。"));
                else
                    form.workForm = int(*c);
                break;
            }
            case I::Evaluation: {
                const auto c = codeText(text);
                // A new employee looks up wage table 0, so only codes stored under SKCO 0 pass for
                // it, besides 0.
                const auto known = lists.evaluations.find(context.wageTable);
                if (!c)
                    refuse(f, QStringLiteral("数値を入力して下さい。"));
                else if (*c != 0 && (known == lists.evaluations.end() || !known->second.count(*c)))
                    refuse(f, QStringLiteral("存在しないコードです。"));
                else
                    form.evaluation = QString::number(*c);
                break;
            }
            case I::Grade:
            case I::Mark: {
                const app::CodeCheck c = app::checkCodeText(f == I::Grade ? lists.grades : lists.marks, text,
                                                            false, true, false);
                // Mark 0 is no mark, as on the register.
                if (!c.accepted && !(f == I::Mark && codeText(text) == 0))
                    refuse(f, c.message);
                else
                    form.*(f == I::Grade ? &EmployeeForm::grade : &EmployeeForm::mark) = text;
                break;
            }
            case I::Picture:
                // The picture is a free text of at most 255 characters, the same limit
                // pictureNameFromPath keeps. It is taken as typed and not looked up in the picture
                // folder.
                if (const auto refusal = freeTextRefusal(*v, 255))
                    refuse(f, *refusal);
                else
                    form.picture = *v;
                break;
            default: {
                const auto rf = registerField(f);
                QString* target = formText(form, f);
                // A field with no register check or no form text is skipped here.
                if (!rf || !target)
                    break;
                // An empty number cell skips the check and empties its box, and an empty money box
                // counts 0. Free texts are checked even when empty. With display off, the accepted
                // text stays as typed and is not reformatted.
                if (!(text.isEmpty() && textFieldLength(*rf) == 0)) {
                    const app::FieldCheck c = checkEmployeeField(*rf, text, false);
                    if (!c.accepted) {
                        refuse(f, c.message);
                        break;
                    }
                }
                *target = text;
                break;
            }
            }
        }
        // A row with issues is not filled, so the fill never runs on a partly applied row and no
        // second refusal is reported for it.
        if (plan.issues.size() != issuesBefore)
            continue;
        // The fields the file gives were checked above; the others hold the register's defaults or
        // what the employee has, and a row is not refused for a field it does not touch.
        if (const auto refusal = fillEmployeeWithDates(form, dates, context, record, true)) {
            // The fill's refusal names a register field, which importFieldOf turns back into the
            // file column.
            refuse(importFieldOf(refusal->field), refusal->message);
            continue;
        }
        // records and existing stay parallel: existing[i] tells storeEmployeeImport whether
        // records[i] is an update.
        plan.records.push_back(std::move(record));
        plan.existing.push_back(existing != nullptr);
        if (existing) {
            // The post-increment is 0 only for the first updating row, so firstExistingLine keeps
            // that row's line.
            if (plan.existingCount++ == 0)
                plan.firstExistingLine = row.line;
        } else {
            ++plan.newCount;
        }
    }
    return plan;
}

bool storeEmployeeImport(data::DataModule& dm, ImportPlan& plan, bool update, const QDateTime& now)
{
    // Nothing is written when the plan holds refusals, or when it would update existing employees
    // but update was not allowed.
    if (!plan.acceptable() || (plan.existingCount > 0 && !update))
        return false;
    data::Connection& c = dm.yearDb;
    data::Transaction tx(c);
    if (!tx.started()) {
        // status only takes the failure report, which failOperation shows; it is thrown away.
        data::EmployeeRow status;
        data::detail::failOperation(c, true, QString(), QString(), status);
        return false;
    }
    // One statement per table and kind, each prepared once for the whole file.
    data::Query insert1(c), insert2(c), update1(c), update2(c);
    for (size_t i = 0; i < plan.records.size(); ++i) {
        data::EmployeeRow& r = plan.records[i];
        bool good = false;
        // Each employee is split over two tables and both are written in the same transaction. New
        // rows get the registration defaults and time first, which also changes plan.records.
        if (plan.existing[i]) {
            good = data::Update(c, update1, false, QString(), r, data::EmployeeRow::msyain1())
                && data::Update(c, update2, false, QString(), r, data::EmployeeRow::msyain2());
        } else {
            prepareNewEmployee(r, now);
            good = data::Insert(c, insert1, false, r, data::EmployeeRow::msyain1())
                && data::Insert(c, insert2, false, r, data::EmployeeRow::msyain2());
        }
        if (!good)
            return false;   // shown by the layer; the transaction rolls everything back
    }
    // A failed commit is reported the same way as a failed start.
    if (!tx.commit()) {
        data::EmployeeRow status;
        data::detail::failOperation(c, true, QString(), QString(), status);
        return false;
    }
    return true;
}

QString importIssuesCsv(const std::vector<ImportIssue>& issues)
{
    // One CSV line per issue under a header row: file line, column name, message.
    QString text = platform::csvLine({QStringLiteral("行"), QStringLiteral("列"), QStringLiteral("内容")});
    for (const ImportIssue& i : issues)
        text += platform::csvLine({QString::number(i.line), i.column, i.message});
    return text;
}

// The display names, so a file exported here is mapped back automatically on import.
QStringList exportHeader()
{
    QStringList h;
    for (int f = 0; f < importFieldCount; ++f)
        h << importFieldName(ImportField(f));
    return h;
}

// The values follow ImportField order, matching exportHeader. The sex is written as 女 or 男 and the
// dates through dateText, both of which the import reads back; the rates go through realText and
// keep their stored value.
QStringList exportFields(const data::EmployeeRow& e)
{
    auto n = [](qint64 v) { return QString::number(v); };
    return {
        e.SCO, e.SCOT, e.SNA, e.SEIBETSU == 1 ? QStringLiteral("女") : QStringLiteral("男"),
        dateText(e.SEIHI), dateText(e.NYUHI), e.YAKU, n(e.SM1), e.GAKU, e.SENKOU, e.KSIKAKU, e.KEIKEN,
        dateText(e.THI), n(e.TOUKYU), n(e.GOUHOU), data::realText(e.TRITSU), n(e.HCO), e.HNA1, e.HNA2, e.HNA3,
        n(e.NENSU), n(e.TENSU), n(e.MCO), e.SPATH,
        n(e.KKYU1), n(e.KKYU2), n(e.KKYU3), n(e.NKKYU1), n(e.NKKYU2), n(e.NKKYU3),
        n(e.TEATE1), n(e.TEATE2), n(e.TEATE3), n(e.TEATE4), n(e.TEATE5),
        n(e.NTEATE1), n(e.NTEATE2), n(e.NTEATE3), n(e.NTEATE4), n(e.NTEATE5),
        n(e.SYOUYO), n(e.SYOUYO2), data::realText(e.SRITSU), n(e.UPKIN1), n(e.UPKIN2), n(e.UPKIN3),
    };
}

bool exportEmployeesCsv(data::DataModule& dm, const QString& path, bool cp932, QString* error)
{
    std::vector<data::EmployeeRow> list;
    if (!loadEmployeeList(dm, 0, list)) {
        if (error)
            *error = QStringLiteral("社員データを読めませんでした。");
        return false;
    }
    QString text = platform::csvLine(exportHeader());
    for (const data::EmployeeRow& e : list)
        text += platform::csvLine(exportFields(e));
    // The CP932 file is written by the platform routine. Otherwise UTF-8 with a byte-order mark;
    // QSaveFile replaces the target only on commit, so a failed write leaves any old file in
    // place.
    if (cp932)
        return platform::writeCp932File(path, text, error);
    QSaveFile file(path);
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("「%1」に書き込めません。\n%2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

bool exportEmployeesXlsx(data::DataModule& dm, const QString& path, QString* error)
{
    std::vector<data::EmployeeRow> list;
    if (!loadEmployeeList(dm, 0, list)) {
        if (error)
            *error = QStringLiteral("社員データを読めませんでした。");
        return false;
    }
    using platform::XlsxCell;
    platform::XlsxSheet sheet;
    // One sheet: the header row, then one row per employee in code order.
    sheet.name = QStringLiteral("社員一覧");
    std::vector<XlsxCell> header;
    for (const QString& h : exportHeader())
        header.push_back(XlsxCell::ofText(h));
    sheet.rows.push_back(std::move(header));
    const QString yen = QStringLiteral("#,##0");
    for (const data::EmployeeRow& e : list) {
        const QStringList texts = exportFields(e);
        std::vector<XlsxCell> cells;
        for (int f = 0; f < importFieldCount; ++f) {
            const ImportField field = ImportField(f);
            const QString& t = texts.at(f);
            switch (field) {
            // Dates become date cells parsed from the dateText form.
            case I::Birth:
            case I::Hire:
            case I::Appointment:
                cells.push_back(XlsxCell::ofDate(QDate::fromString(t, QStringLiteral("yyyy/MM/dd"))));
                break;
            case I::Code:
            case I::WorkForm:
            case I::Grade:
            case I::AbilityPoints:
            case I::AchievementRate:
            case I::Evaluation:
            case I::ExperienceYears:
            case I::JobPoints:
            case I::Mark:
            case I::RetirementRate:
                // Codes, points and rates become plain number cells; a text that is no number
                // gives 0.
                cells.push_back(XlsxCell::ofNumber(t.toDouble()));
                break;
            default:
                // The pay amounts get the "#,##0" number format; the remaining fields, such as
                // names and the picture, stay text.
                if (int(field) >= int(I::Base1) && int(field) <= int(I::RaiseHistory3) && field != I::RetirementRate)
                    cells.push_back(XlsxCell::ofNumber(t.toDouble(), yen));
                else
                    cells.push_back(XlsxCell::ofText(t));
                break;
            }
        }
        sheet.rows.push_back(std::move(cells));
    }
    return platform::writeXlsxFile(path, {sheet}, error);
}

} // namespace master
