/*
 * Helpers shared by the screens. They turn database values and typed text into numbers, read and
 * write Japanese-era dates, round and format numbers by a picture, and handle "code : name" list
 * items, flag strings and photos. The loaders fill the shared application state for the open
 * company and fiscal year. Each loader builds its condition from the company code and year held in
 * that state, selects rows through the year database, and copies the fields with the tolerant
 * conversions, so a null or unreadable value becomes 0. Many functions read or write
 * data::AppState directly, so their results depend on the company loaded there.
 */
#include "common/SharedRoutines.h"

#include "data/Common.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "data/Records.h"
#include "platform/ColorNames.h"
#include "platform/Dialogs.h"
#include "platform/JapaneseCalendar.h"
#include "platform/ProgramFolders.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

data::DataModule& dm() { return data::DataModule::current(); }
data::AppState& state() { return dm().state; }

void warn(const QString& text)
{
    platform::dialogs().message(platform::MessageKind::Warning, text, platform::appTitle());
}

// The company code and fiscal year of the open company, as numbers in text: the only values that
// go into the conditions of the loaders.
QString kcoText() { return QString::number(VarToIntSafe(state().CurrentCompany.KCO)); }
QString nendoText() { return QString::number(VarToIntSafe(state().CurrentCompany.NENDO)); }

// Commas are removed anywhere, then the surrounding spaces: " 1,234 " becomes "1234".
QString withoutSeparators(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    return t.trimmed();
}

// The parts of a yyyymmdd text; with eraForm the era name and era year replace the Western year.
bool splitDate(EraDateParts& d, bool eraForm)
{
    // The parts start as zeros and the value as today, so a text that is not 8 characters long,
    // such as "0", returns true with every part "0".
    d.era.clear();
    d.year = d.month = d.day = QStringLiteral("0");
    d.value = state().TodayDate;
    if (d.date.size() != 8)
        return true;
    // The year part is the last two digits of the Western year: "20240315" gives year "24", month
    // "03", day "15".
    d.year = d.date.mid(2, 2);
    d.month = d.date.mid(4, 2);
    d.day = d.date.mid(6, 2);
    const auto y = parseWholeNumber(d.date.left(4));
    const auto m = parseWholeNumber(d.month);
    const auto dd = parseWholeNumber(d.day);
    // Non-digit text, or an impossible date such as "20240230", returns false; the parts already
    // split stay, and the value is still today.
    if (!y || !m || !dd)
        return false;
    const QDate value{int(*y), int(*m), int(*dd)};
    if (!value.isValid())
        return false;
    d.value = value;
    if (eraForm) {
        const QString text = platform::eraDateText(value);   // "ggeemmdd"
        if (text.isEmpty())
            return false;
        // The first two characters are the era name and the next two the era year; month and day
        // stay as split from the Western text.
        d.era = text.left(2);
        d.year = text.mid(2, 2);
    }
    return true;
}

// Rounds halves away from zero to a whole multiple of unit, saturating far outside any amount.
qint64 roundToUnit(double x, qint64 unit)
{
    if (!std::isfinite(x))
        return 0;
    // The limit keeps q × unit within about 9e18, below the qint64 maximum, so neither the cast
    // nor the multiply can overflow; with unit 1000 the limit is 9e15.
    const double limit = 9.0e18 / double(unit);
    // With unit 100, 12350 → 123.5 → 124 → 12400, and -12350 gives -12400.
    const double q = std::clamp(std::round(x / double(unit)), -limit, limit);
    return qint64(q) * unit;
}

data::BandEntry bandRow(const data::BandRow& r)
{
    data::BandEntry b;
    b.bandId = int(VarToIntSafe(r.BANDID));
    b.bandName = r.BANDNAME;
    b.bandDefinition = r.BANDTEIGI;
    b.referenceWage = VarToIntSafe(r.KIJUNCHINGIN);
    b.lowerRate = VarToFloatSafe(r.KAGENRITSU);
    b.upperRate = VarToFloatSafe(r.JOUGENRITSU);
    b.spread = VarToFloatSafe(r.SPREAD);
    b.range = VarToIntSafe(r.RANGE);
    // Member pointers let one loop copy the five lower, upper and rate columns in order.
    const QString data::BandRow::*lower[5] = {&data::BandRow::KAGENGAKU1, &data::BandRow::KAGENGAKU2,
                                             &data::BandRow::KAGENGAKU3, &data::BandRow::KAGENGAKU4,
                                             &data::BandRow::KAGENGAKU5};
    const QString data::BandRow::*upper[5] = {&data::BandRow::JOUGENGAKU1, &data::BandRow::JOUGENGAKU2,
                                             &data::BandRow::JOUGENGAKU3, &data::BandRow::JOUGENGAKU4,
                                             &data::BandRow::JOUGENGAKU5};
    const QString data::BandRow::*up[5] = {&data::BandRow::UP1, &data::BandRow::UP2, &data::BandRow::UP3,
                                          &data::BandRow::UP4, &data::BandRow::UP5};
    for (int i = 0; i < 5; ++i) {
        b.lower[i] = VarToIntSafe(r.*lower[i]);
        b.upper[i] = VarToIntSafe(r.*upper[i]);
        b.up[i] = VarToFloatSafe(r.*up[i]);
    }
    b.matrixId = int(VarToIntSafe(r.MATRIXID));
    b.roleEvaluation = int(VarToIntSafe(r.YHYOUKA));
    b.zones = int(VarToIntSafe(r.ZONESU));
    b.matrixName = r.MATRIXNAME;
    return b;
}

bool loadBands(data::BandList& table, const QString& select, const QString& order)
{
    // Reset first, so a failed select leaves an empty table rather than the previous contents.
    table = data::BandList{};
    data::RowSet<data::BandRow> set;
    auto& d = dm();
    if (!data::SelectRows(d.yearDb, d.yearQuery, false, select,
                       QStringLiteral(" WHERE KCO = ") + kcoText() + QStringLiteral(" AND NENDO = ") + nendoText()
                           + order,
                       set))
        return false;
    table.rows.reserve(set.items.size());
    for (const data::BandRow& r : set.items) {
        table.rows.push_back(bandRow(r));
        // Taken from every row in turn, so the last row's title and rounding are the ones kept;
        // with no rows they stay at their defaults.
        table.title = r.TITLE;
        table.rounding = int(VarToIntSafe(r.MARUME));
    }
    return true;
}

} // namespace

// ---- Value conversions -----------------------------------------------------------------------------

QString VarToStrZero(const QVariant& v)
{
    const QString s = data::VariantToText(v);
    return s.isEmpty() ? QStringLiteral("0") : s;
}

QString VarToStrEmpty(const QVariant& v) { return data::VariantToText(v); }

qint64 VarToIntSafe(const QVariant& v)
{
    // Null gives 0. A non-text variant goes through VariantToInt and gives 0 on failure. Text
    // loses its commas and spaces first, so "1,234" gives 1234 and "" gives 0.
    if (v.isNull())
        return 0;
    if (v.typeId() != QMetaType::QString)
        return data::VariantToInt(v).value_or(0);
    const QString t = withoutSeparators(v.toString());
    if (t.isEmpty())
        return 0;
    return data::parseIntText(t).value_or(0);
}

// Same order of cases as VarToIntSafe, with real parsing: "1,234.5" gives 1234.5.
double VarToFloatSafe(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() != QMetaType::QString)
        return data::VariantToFloat(v).value_or(0);
    const QString t = withoutSeparators(v.toString());
    if (t.isEmpty())
        return 0;
    return data::parseRealText(t).value_or(0);
}

std::optional<qint64> parseWholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // A sign counts only as the first character with something after it, so "-", "+", "1-2"
        // and "1.0" are all rejected.
        const bool sign = i == 0 && (c == u'-' || c == u'+') && t.size() > 1;
        if (!sign && !(c >= u'0' && c <= u'9'))   // ASCII digits only, not full-width ones
            return std::nullopt;
    }
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // toLongLong fails on digits beyond the qint64 range, which then give nullopt rather than a
    // wrapped value.
    if (!ok)
        return std::nullopt;
    return n;
}

// ---- Japanese-era dates ------------------------------------------------------------------------------

bool DateToEra(EraDateParts& d) { return splitDate(d, state().EraDisplay != 0); }

bool EraToDate(EraDateParts& d)
{
    data::AppState& s = state();
    // An empty month or day counts as 0.
    const auto month = parseWholeNumber(d.month.isEmpty() ? QStringLiteral("0") : d.month);
    const auto day = parseWholeNumber(d.day.isEmpty() ? QStringLiteral("0") : d.day);
    // Month and day both 0 stand for no date: the date text becomes "0" and the call succeeds
    // without reading year or era.
    if (month == 0 && day == 0) {
        d.date = QStringLiteral("0");
        return true;
    }
    bool ok = true;
    const auto year = parseWholeNumber(d.year);
    qint64 y = year.value_or(0);
    // The year is counted within the era, year 1 being the era's first year: first year 1989 and
    // year 5 give 1993. An unknown era name sets false but the date is still built from the bare
    // year.
    if (s.EraDisplay != 0) {
        const auto era = std::find_if(s.EraTable.begin(), s.EraTable.end(),
                                      [&](const data::EraEntry& e) { return !e.name.isEmpty() && e.name == d.era; });
        if (era != s.EraTable.end())
            y += era->firstYear - 1;
        else
            ok = false;
    } else {
        // A two-digit Western year of 30 or less falls in the 2000s, anything above it in the
        // 1900s: 24 gives 2024, 85 gives 1985.
        y += y <= 30 ? 2000 : 1900;
    }
    QDate value;
    // Unreadable parts, or a year outside 1..9999, leave the date invalid.
    if (year && month && day && y > 0 && y <= 9999)
        value = QDate(int(y), int(*month), int(*day));
    // An invalid date falls back to today, writes today's yyyyMMdd text, and returns false.
    if (!value.isValid()) {
        value = s.TodayDate;
        ok = false;
    }
    d.value = value;
    d.date = value.toString(QStringLiteral("yyyyMMdd"));
    return ok;
}

QString YearLabel(int eraForm, int year)
{
    if (eraForm != 0) {
        EraDateParts d;
        // The era in force on January 1 labels the whole year, shown as era name, a space and the
        // two-digit era year; without era display, or with no era found, the plain year is
        // returned.
        d.date = QString::number(year) + QStringLiteral("0101");
        if (splitDate(d, true) && !d.era.isEmpty())
            return d.era + QLatin1Char(' ') + d.year;
    }
    return QString::number(year);
}

QString DateLabel(int date)
{
    // 0 means no date and gives an empty label.
    if (date == 0)
        return QString();
    EraDateParts d;
    d.date = QString::number(date);
    // The result is not checked, so a date that is not 8 digits long comes out as "0年0月0日".
    DateToEra(d);
    return d.era + d.year + QStringLiteral("年") + d.month + QStringLiteral("月") + d.day + QStringLiteral("日");
}

int AgeFromDate(int date)
{
    data::AppState& s = state();
    if (s.AgeByToday != 0)
        s.refreshToday();
    return data::YearsToReference(date);
}

// ---- Numbers -----------------------------------------------------------------------------------------

double PowerOf(double base, double exponent)
{
    // A base of 0 gives 0 for any exponent, including negative ones where pow would be infinite;
    // other non-finite results, such as from overflow, also give 0.
    if (base == 0)
        return 0;
    const double r = std::pow(base, exponent);
    return std::isfinite(r) ? r : 0;
}

double RoundToDigits(int digits, double x)
{
    if (x == 0)
        return 0;
    // Scale by an exact power of ten on both sides, so that 10^-k never enters as an inexact factor.
    const int k = digits - 1;
    // digits counts places from the units digit: digits 3 → k 2 → 1.2345 × 100 → 123 → 1.23;
    // digits 0 → k -1 → 1234 / 10 → 123 → 1230.
    const double p = std::pow(10.0, std::abs(k));
    const double y = k >= 0 ? x * p : x / p;
    // Where scaling overflows or passes about 9.2e18, the value is returned truncated toward zero,
    // unrounded.
    if (!std::isfinite(y) || std::fabs(y) >= 9.2e18)
        return std::trunc(x);
    const double r = std::round(y);   // halves away from zero
    return k >= 0 ? r / p : r * p;
}

qint64 RoundWage(int mode, double x)
{
    // Mode 0 rounds to tens, 1 to hundreds, any other value to thousands: 123456.7 in mode 1 gives
    // 123500.
    const qint64 unit = mode == 0 ? 10 : mode == 1 ? 100 : 1000;
    return roundToUnit(x, unit);
}

QString formatNumber(const QString& format, double value)
{
    // With no picture the number is written by data::realText.
    if (format.isEmpty())
        return data::realText(value);
    auto isPlaceholder = [](QChar c) { return c == u'#' || c == u'0' || c == u',' || c == u'.'; };
    // The picture splits into a literal prefix, the run from the first to the last of "#0,.", and
    // a literal suffix: "¥#,##0円" gives prefix "¥", pattern "#,##0" and suffix "円".
    int first = 0;
    while (first < format.size() && !isPlaceholder(format.at(first)))
        ++first;
    int last = int(format.size()) - 1;
    while (last >= first && !isPlaceholder(format.at(last)))
        --last;
    const QString prefix = format.left(first);
    const QString suffix = format.mid(last + 1);
    const QString pattern = format.mid(first, last - first + 1);
    const qsizetype dot = pattern.indexOf(u'.');
    const QString intPattern = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPattern = dot < 0 ? QString() : pattern.mid(dot + 1);
    const bool grouping = intPattern.contains(u',');
    // A picture without a "0" before the point still shows a zero integer part as "0": an amount of
    // 0 is written as 0, never as nothing.
    const int minInt = std::max(1, int(intPattern.count(u'0')));
    // Zeros after the point are always shown and hashes only when nonzero: "0.0#" gives minDec 1
    // and maxDec 2.
    const int minDec = int(fracPattern.count(u'0'));
    const int maxDec = minDec + int(fracPattern.count(u'#'));

    const bool negative = value < 0;
    const double a = std::fabs(value);
    QString digits;
    // The value is scaled to whole units of the last shown place and rounded: 1234.567 with maxDec
    // 2 gives "123457". Beyond 9e18 the fixed-notation text is used instead, with its point
    // removed.
    const double scaled = a * std::pow(10.0, maxDec);
    if (std::isfinite(scaled) && scaled < 9.0e18)
        digits = QString::number(qint64(std::round(scaled)));
    else
        digits = QString::number(a, 'f', maxDec).remove(u'.');
    // Padding leaves at least one integer digit: 0.05 with maxDec 2 gives "5" → "005" → integer
    // "0" and fraction "05".
    while (digits.size() <= maxDec)
        digits.prepend(u'0');
    QString intPart = digits.left(digits.size() - maxDec);
    QString fracPart = digits.right(maxDec);
    // Trailing fraction zeros are dropped down to minDec. Leading integer zeros are dropped, then
    // the integer part is padded back to minInt.
    while (fracPart.size() > minDec && fracPart.endsWith(u'0'))
        fracPart.chop(1);
    while (!intPart.isEmpty() && intPart.startsWith(u'0'))
        intPart.remove(0, 1);
    while (intPart.size() < minInt)
        intPart.prepend(u'0');
    if (grouping)
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, u',');
    const bool nonzero = std::any_of(digits.begin(), digits.end(), [](QChar c) { return c != u'0'; });
    QString out = prefix + intPart;
    if (!fracPart.isEmpty())
        out += QLatin1Char('.') + fracPart;
    out += suffix;
    // The minus goes before the prefix, and only when some digit is nonzero, so -0.001 with no
    // decimals shows "0", not "-0".
    return negative && nonzero ? QLatin1Char('-') + out : out;
}

QString GradeItemText(int n)
{
    if (n < 1 || n > 9)
        return QString();
    // n picks the company's grade name at index n - 1: 3 gives "3 : " and the third name.
    return QString::number(n) + QStringLiteral(" : ") + state().CurrentCompany.TK[size_t(n - 1)];
}

QString MarkItemText(int n)
{
    if (n < 1 || n > 9)
        return QString();
    const data::CompanyMark& m = state().CompanyMarks[size_t(n - 1)];
    // Mark n is written as its number, the mark and, after two spaces, its legend; n outside 1..9
    // gives empty text.
    return QString::number(n) + QStringLiteral(" : ") + m.mark + QStringLiteral("  ") + m.legend;
}

QString NthField(const QString& text, QChar delimiter, int n)
{
    // Fields count from 1 and empty fields are kept, so field 2 of "a,,b" is "". An n out of range
    // gives empty text.
    const QStringList fields = text.split(delimiter);
    if (n < 1 || n > fields.size())
        return QString();
    return fields.at(n - 1);
}

bool ParseIntInput(const QString& text, qint64& value)
{
    QString t = text;
    // Only commas are removed here, since parseWholeNumber trims spaces. On failure a warning is
    // shown and value is left unchanged.
    t.remove(u',');
    const auto n = parseWholeNumber(t);
    if (!n) {
        warn(QStringLiteral("数値の入力エラーです。"));
        return false;
    }
    value = *n;
    return true;
}

// ---- Code lists --------------------------------------------------------------------------------------

QString noneItem() { return QStringLiteral("0 : なし"); }
QString notSpecifiedItem() { return QStringLiteral("0 : 指定なし"); }
QString unregisteredItem(qint64 code) { return QString::number(code) + QStringLiteral(" : 未登録"); }

QString itemCode(const QString& item)
{
    // Splits at " : ", so "12 : 営業" gives "12"; text without it is returned whole.
    const qsizetype i = item.indexOf(QStringLiteral(" : "));
    return i < 0 ? item : item.left(i);
}

QString typedCode(const QString& text)
{
    // Splits at the first space instead, so typed "12 営業" or "12" both give "12".
    const qsizetype i = text.indexOf(u' ');
    return i < 0 ? text : text.left(i);
}

QString itemName(const QString& item)
{
    const qsizetype i = item.indexOf(QStringLiteral(" : "));
    // Skips the three characters of " : ".
    return i < 0 ? item : item.mid(i + 3);
}

CodeCheck checkCodeText(const QStringList& items, const QString& typed, bool required, bool mustExist,
                        bool zeroForbidden)
{
    CodeCheck r;
    // Optional empty input is accepted with nothing else filled in.
    if (!required && typed.isEmpty()) {
        r.accepted = true;
        return r;
    }
    const auto n = parseWholeNumber(typedCode(typed));
    // -1 is refused along with anything that is not a whole number or does not fit an int: "abc",
    // "-1" and "1.5" all get the same message.
    if (!n || *n == -1 || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) {
        r.message = QStringLiteral("数値を入力して下さい。");
        return r;
    }
    if (*n == 0 && zeroForbidden) {
        r.message = QStringLiteral("０は入力できません。");
        return r;
    }
    r.code = int(*n);
    // Codes are compared as normalised numbers: typed "007" becomes "7" and matches the item "7 :
    // …".
    const QString key = QString::number(*n);
    for (int i = 0; i < items.size(); ++i) {
        if (typedCode(items.at(i)) == key) {
            r.accepted = true;
            r.index = i;
            r.text = items.at(i);
            return r;
        }
    }
    if (mustExist) {
        r.message = QStringLiteral("存在しないコードです。");
        return r;
    }
    // An unknown code is accepted when it need not exist, shown as "n : 未登録", with the index left
    // at its default.
    r.accepted = true;
    r.text = unregisteredItem(*n);
    return r;
}

CodeChoice chooseCodeItem(const QStringList& items, const QString& codeText, bool zeroMeansNone)
{
    const QString part = typedCode(codeText);
    // Empty input, or 0 when zeroMeansNone, gives the default choice.
    if (part.isEmpty())
        return {};
    const auto n = parseWholeNumber(part);
    if (!n)
        return {part + QStringLiteral(" : 未登録"), -1};
    if (*n == 0 && zeroMeansNone)
        return {};
    const QString key = QString::number(*n);
    for (int i = 0; i < items.size(); ++i)
        if (itemCode(items.at(i)) == key)
            return {items.at(i), i};
    return {unregisteredItem(*n), -1};
}

CodeText splitCodeText(const QString& text)
{
    const qsizetype i = text.indexOf(QStringLiteral(" : "));
    if (i < 0)
        return {text, QString()};
    // The name is capped at 100 characters.
    return {text.left(i), text.mid(i + 3, 100)};
}

QStringList lineStyleItems()
{
    return {QStringLiteral("0 : 実線"),     QStringLiteral("1 : 破線"),     QStringLiteral("2 : 点線"),
            QStringLiteral("3 : 一点鎖線"), QStringLiteral("4 : 二点鎖線"), QStringLiteral("5 : なし")};
}

// Out-of-range styles are clamped: -1 gives "0 : 実線" and 9 gives "5 : なし".
QString lineStyleItem(int n) { return lineStyleItems().at(std::clamp(n, 0, 5)); }

// ---- Numeric entry fields ----------------------------------------------------------------------------

FieldCheck checkIntText(const QString& text, int maxLength, const QString& format, qint64 min, qint64 max)
{
    FieldCheck r;
    const QString t = withoutSeparators(text);
    const auto v = parseWholeNumber(t);
    if (!v) {
        r.message = QStringLiteral("数値を入力してください。");
        return r;
    }
    // A maximum length of 0 or less places no limit.
    if ((maxLength > 0 && t.size() > maxLength) || ((min != 0 || max != 0) && (*v < min || *v > max))) {
        r.message = QStringLiteral("入力範囲外です。");
        return r;
    }
    r.accepted = true;
    if (!format.isEmpty())
        r.text = formatNumber(format, double(*v));
    return r;
}

FieldCheck checkFloatText(const QString& text, int maxLength, const QString& format)
{
    FieldCheck r;
    const QString t = withoutSeparators(text);
    const auto v = data::parseRealText(t);
    if (!v) {
        r.message = QStringLiteral("数値を入力してください。");
        return r;
    }
    // Real input gets only the length check, with no range check.
    if (maxLength > 0 && t.size() > maxLength) {
        r.message = QStringLiteral("入力範囲外です。");
        return r;
    }
    r.accepted = true;
    if (!format.isEmpty())
        r.text = formatNumber(format, *v);
    return r;
}

// ---- Check boxes and flag strings --------------------------------------------------------------------

QString CheckedInList(const std::vector<bool>& checked)
{
    QStringList positions;
    for (size_t i = 0; i < checked.size(); ++i)
        if (checked[i])
            positions << QString::number(i + 1);
    // Positions count from 1: {true, false, true} gives " IN(1,3)". With none checked the list
    // holds 99999, so the condition never becomes an empty IN().
    if (positions.isEmpty())
        return QStringLiteral(" IN(99999)");
    return QStringLiteral(" IN(") + positions.join(u',') + u')';
}

QString flagsFromStates(const std::vector<bool>& checked)
{
    QString flags;
    flags.reserve(qsizetype(checked.size()));
    for (bool c : checked)
        flags += c ? u'1' : u'0';
    return flags;
}

std::vector<bool> statesFromFlags(const QString& flags, int count)
{
    std::vector<bool> states(size_t(std::max(count, 0)), false);
    // Boxes beyond the string's end stay unchecked, and any character but '1' reads as unchecked;
    // a negative count gives no boxes.
    for (int i = 0; i < count && i < flags.size(); ++i)
        states[size_t(i)] = flags.at(i) == u'1';
    return states;
}

int firstChecked(const std::vector<bool>& checked)
{
    const auto it = std::find(checked.begin(), checked.end(), true);
    // The index counts from 0. None checked also gives 0, the same as the first box being checked.
    return it == checked.end() ? 0 : int(it - checked.begin());
}

// ---- Photos ------------------------------------------------------------------------------------------

std::optional<QImage> loadPicture(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    // The name is resolved against the Picture folder under the program folder by
    // platform::canonicalInside; no path means no picture.
    const auto path = platform::canonicalInside(state().ProgramDir + QStringLiteral("Picture/"), name);
    if (!path)
        return std::nullopt;
    QImage image(*path);
    if (image.isNull())
        return std::nullopt;
    return image.convertToFormat(QImage::Format_RGB32);   // 24-bit colour, never greyscale
}

// ---- Loaders -----------------------------------------------------------------------------------------

bool LoadCurrentCompany(data::OpenCompanySettings& record)
{
    // Everything but the keys and the MKIGYOU1 settings goes back to its default first, so that a
    // missing row leaves nothing of the previous company behind.
    data::OpenCompanySettings fresh;
    fresh.KCO = record.KCO;
    fresh.NENDO = record.NENDO;
    fresh.SYOTEIHH = record.SYOTEIHH;
    fresh.SYOTEIDD = record.SYOTEIDD;
    fresh.SYOTEIMM = record.SYOTEIMM;
    fresh.SAITEI = record.SAITEI;
    record = fresh;

    data::CompanySettingsRow row;
    auto& d = dm();
    const QString where = QStringLiteral(" WHERE NENDO = ") + QString::number(VarToIntSafe(record.NENDO))
                          + QStringLiteral(" AND KCO = ") + QString::number(VarToIntSafe(record.KCO));
    // A failed select or a missing row returns false, leaving the record at its defaults with only
    // the keys and MKIGYOU1 settings kept.
    if (!data::SelectRow(d.yearDb, d.yearQuery, false, QStringLiteral("SELECT * FROM MKIGYOU2"), where, row) || !row.ok)
        return false;
    record.KNA = row.KNA;
    record.CYOUSAHI = int(VarToIntSafe(row.CYOUSAHI));
    record.BEARITSU = VarToFloatSafe(row.BEARITSU);
    record.TAIKEI = row.TAIKEI;
    // The fourth name is always empty, since only three columns are read.
    record.KKNA = {row.KKNA1, row.KKNA2, row.KKNA3, QString()};
    record.TNA = {row.TNA1, row.TNA2, row.TNA3, row.TNA4, row.TNA5};
    record.MCCO = int(VarToIntSafe(row.MCCO));
    record.MDCO = int(VarToIntSafe(row.MDCO));
    record.TK = {row.TK01, row.TK02, row.TK03, row.TK04, row.TK05, row.TK06, row.TK07, row.TK08, row.TK09};
    record.FRSTKYU = int(VarToIntSafe(row.FRSTKYU));
    record.SKCO = int(VarToIntSafe(row.SKCO));
    record.SYOUKYUHI = int(VarToIntSafe(row.SYOUKYUHI));
    record.FRSTKYUM = int(VarToIntSafe(row.FRSTKYUM));
    return true;
}

bool LoadCompanyMarks(std::array<data::CompanyMark, 9>& marks, int lastIndex)
{
    // Only marks 0..min(lastIndex, 8) are reset; marks beyond that keep their earlier contents
    // unless a row replaces them.
    const int last = std::min(lastIndex, 8);
    for (int i = 0; i <= last; ++i)
        marks[size_t(i)] = data::CompanyMark{};   // mark 0, no symbol, black, size 9, solid, width 1
    data::RowSet<data::MarkRow> set;
    auto& d = dm();
    if (!data::SelectRows(d.yearDb, d.yearQuery, false, QStringLiteral("SELECT * FROM MMARK"),
                       QStringLiteral(" WHERE NENDO = ") + nendoText() + QStringLiteral(" AND KCO = ") + kcoText(), set))
        return false;
    bool taken = false;
    for (const data::MarkRow& r : set.items) {
        const qint64 no = VarToIntSafe(r.MKCO);
        // Rows whose number is outside 1..9 are skipped.
        if (no < 1 || no > 9)
            continue;
        data::CompanyMark& m = marks[size_t(no - 1)];
        m.no = int(no);
        m.mark = r.MARK;
        m.legend = r.HANREI;
        m.markColor = platform::colorFromText(r.MKCOLOR);
        m.markSize = int(VarToIntSafe(r.MKSIZE));
        m.lineColor = platform::colorFromText(r.KCOLOR);
        m.lineStyle = int(VarToIntSafe(r.KSYURUI));
        m.lineWidth = int(VarToIntSafe(r.KHABA));
        taken = true;
    }
    // True only if a row was taken, so a company with no marks returns false even when the select
    // succeeds.
    return taken;
}

bool LoadEvaluationSymbols()
{
    auto& list = state().EvaluationSymbols;
    // Cleared first, so a failed select leaves the list empty; rows come ordered by HCO.
    list.clear();
    data::RowSet<data::RoleEvaluationRow> set;
    auto& d = dm();
    if (!data::SelectRows(d.yearDb, d.yearQuery, false, QStringLiteral("SELECT * FROM YHYOUKA"),
                       QStringLiteral(" WHERE KCO = ") + kcoText() + QStringLiteral(" AND NENDO = ") + nendoText()
                           + QStringLiteral(" ORDER BY HCO"),
                       set))
        return false;
    for (const data::RoleEvaluationRow& r : set.items)
        list.push_back({r.HCO, r.HKIGOU});
    return true;
}

bool LoadWageForms()
{
    auto& forms = state().WageForms;
    // Entries 1..4 are reset and entry 0 is left alone; rows with ids outside 1..4 are skipped.
    for (size_t i = 1; i <= 4; ++i)
        forms[i] = data::WorkFormNames{};
    data::RowSet<data::WorkFormRow> set;
    auto& d = dm();
    if (!data::SelectRows(d.yearDb, d.yearQuery, false, QStringLiteral("SELECT * FROM SALARYNAME"),
                       QStringLiteral(" WHERE KCO = ") + kcoText() + QStringLiteral(" AND NENDO = ") + nendoText()
                           + QStringLiteral(" ORDER BY SALARYID"),
                       set))
        return false;
    for (const data::WorkFormRow& r : set.items) {
        const qint64 id = VarToIntSafe(r.SALARYID);
        if (id < 1 || id > 4)
            continue;
        data::WorkFormNames& f = forms[size_t(id)];
        f.name = r.SALARYNAME;
        f.definition = r.TEIGI;
        f.label = QString::number(id) + QStringLiteral(" : ") + r.SALARYNAME;
        f.kihon = {r.KIHON1, r.KIHON2, r.KIHON3};
        f.teate = {r.TEATE1, r.TEATE2, r.TEATE3, r.TEATE4, r.TEATE5};
    }
    return true;
}

std::array<QString, 8> WageFormLabels(int workForm)
{
    const QString base = QStringLiteral("基本給");
    const QString allowance = QStringLiteral("手当");
    if (workForm < 1 || workForm > 4)
        return {base, QString(), QString(), allowance, QString(), QString(), QString(), QString()};
    data::WorkFormNames& f = state().WageForms[size_t(workForm)];
    // The defaults are written into the shared state itself, so later readers of WageForms see
    // them too.
    if (f.kihon[0].isEmpty())
        f.kihon[0] = base;
    if (f.teate[0].isEmpty())
        f.teate[0] = allowance;
    return {f.kihon[0], f.kihon[1], f.kihon[2], f.teate[0], f.teate[1], f.teate[2], f.teate[3], f.teate[4]};
}

bool LoadStepNames(int wageTableCode)
{
    data::AppState& s = state();
    s.StepNames.fill(QString());
    // Table code 0 takes the company's grade names; otherwise DSCALE rows with TKNO 1..9 fill
    // their slots and the rest stay empty.
    if (wageTableCode == 0) {
        s.StepNames = s.CurrentCompany.TK;
        return true;
    }
    data::RowSet<data::StepScaleRow> set;
    auto& d = dm();
    if (!data::SelectRows(d.yearDb, d.yearQuery, false, QStringLiteral("SELECT * FROM DSCALE"),
                       QStringLiteral(" WHERE KCO = ") + kcoText() + QStringLiteral(" AND NENDO = ") + nendoText()
                           + QStringLiteral(" AND SKCO = ") + QString::number(wageTableCode),
                       set))
        return false;
    for (const data::StepScaleRow& r : set.items) {
        const qint64 no = VarToIntSafe(r.TKNO);
        if (no >= 1 && no <= 9)
            s.StepNames[size_t(no - 1)] = r.TKNA;
    }
    return true;
}

int EvaluationStepCount(int wageTable, int code)
{
    data::PersonnelEvaluationRow row;
    auto& d = dm();
    if (!data::SelectRow(d.yearDb, d.yearQuery, false, QStringLiteral("SELECT * FROM MHYOUKA"),
                      QStringLiteral(" WHERE KCO = ") + kcoText() + QStringLiteral(" AND NENDO = ") + nendoText()
                          + QStringLiteral(" AND SKCO = ") + QString::number(wageTable)
                          + QStringLiteral(" AND HCO = ") + QString::number(code),
                      row)
        || !row.ok)
        return 0;
    // A failed select or missing row gives 0 steps.
    return int(VarToIntSafe(row.SGOUSU));
}

qint64 WageTableAmount(int tableCode, int grade, int step)
{
    // grade picks one of the columns KIN1..KIN9 and step picks the row by GOUHOU; a grade outside
    // 1..9 gives 0.
    if (grade < 1 || grade > 9)
        return 0;
    data::WageTableStepRow row;
    auto& d = dm();
    if (!data::SelectRow(d.yearDb, d.yearQuery, false, QStringLiteral("SELECT * FROM DCHINGIN2"),
                      QStringLiteral(" WHERE KCO = ") + kcoText() + QStringLiteral(" AND NENDO = ") + nendoText()
                          + QStringLiteral(" AND SKCO = ") + QString::number(tableCode)
                          + QStringLiteral(" AND GOUHOU = ") + QString::number(step),
                      row)
        || !row.ok)
        return 0;
    const QString data::WageTableStepRow::*kin[9] = {&data::WageTableStepRow::KIN1, &data::WageTableStepRow::KIN2, &data::WageTableStepRow::KIN3,
                                              &data::WageTableStepRow::KIN4, &data::WageTableStepRow::KIN5, &data::WageTableStepRow::KIN6,
                                              &data::WageTableStepRow::KIN7, &data::WageTableStepRow::KIN8, &data::WageTableStepRow::KIN9};
    const QString text = row.*kin[grade - 1];
    if (text.trimmed().isEmpty())
        return 0;
    // Text that reads as a real number but not as an integer is reported as overflow. Text that
    // reads as neither gets the unknown-error message. Both give 0.
    if (const auto v = data::parseIntText(text))
        return *v;
    // A number that does not fit is an overflow; anything else cannot be read at all.
    warn(data::parseRealText(text) ? QStringLiteral("賃金表選択でオーバーフローが発生しました。")
                                   : QStringLiteral("賃金表選択で不明なエラーが発生しました。"));
    return 0;
}

bool LoadBandTable()
{
    // BandTable is ordered by band, matrix and role evaluation; BandTable2 by band and matrix
    // only.
    return loadBands(state().BandTable, QStringLiteral("SELECT * FROM VBANDM"),
                     QStringLiteral(" ORDER BY BANDID,MATRIXID,YHYOUKA"));
}

bool LoadBandTable2()
{
    return loadBands(state().BandTable2, QStringLiteral("SELECT * FROM VBANDM2"),
                     QStringLiteral(" ORDER BY BANDID,MATRIXID"));
}

bool LoadMatrixTable()
{
    data::MatrixList& table = state().MatrixTable;
    table.clear();
    data::RowSet<data::MatrixCellRow> set;
    auto& d = dm();
    if (!data::SelectRows(d.yearDb, d.yearQuery, false, QStringLiteral("SELECT * FROM VMATRIXCELL"),
                       QStringLiteral(" WHERE KCO = ") + kcoText() + QStringLiteral(" AND NENDO = ") + nendoText()
                           + QStringLiteral(" ORDER BY BANDID,MATRIXID,YHYOUKA"),
                       set))
        return false;
    // Rows are grouped by consecutive band id, and the first row of each band supplies the group's
    // matrix id and names. The empty-table test lets a first band numbered 0 open its own group.
    int lastBand = 0;
    for (const data::MatrixCellRow& r : set.items) {
        const int band = int(VarToIntSafe(r.BANDID));
        if (table.empty() || band != lastBand) {
            data::BandMatrix group;
            group.bandId = band;
            group.matrixId = int(VarToIntSafe(r.MATRIXID));
            group.bandName = r.BANDNAME;
            group.matrixName = r.NAME;
            table.push_back(std::move(group));
            lastBand = band;
        }
        data::MatrixRates row;
        row.roleEvaluation = int(VarToIntSafe(r.YHYOUKA));
        row.name = r.YHYOUKANAME;
        row.up = {VarToFloatSafe(r.UP1), VarToFloatSafe(r.UP2), VarToFloatSafe(r.UP3), VarToFloatSafe(r.UP4),
                  VarToFloatSafe(r.UP5)};
        row.zones = int(VarToIntSafe(r.ZONESU));
        table.back().rows.push_back(std::move(row));
    }
    return true;
}

// ---- Raises inside a band ------------------------------------------------------------------------------

double MatrixRaiseRate(const data::MatrixList& matrix, int band, int roleEvaluation, int zone)
{
    // The zone picks one of the five rates; an unknown band or role evaluation gives 0.
    if (zone < 1 || zone > 5)
        return 0;
    const auto group = std::find_if(matrix.begin(), matrix.end(),
                                    [&](const data::BandMatrix& g) { return g.bandId == band; });
    if (group == matrix.end())
        return 0;
    for (const data::MatrixRates& r : group->rows)
        if (r.roleEvaluation == roleEvaluation)
            return r.up[size_t(zone - 1)];
    return 0;
}

double MatrixRaiseRate(int band, int roleEvaluation, int zone)
{
    // Looks the rate up in the matrix held in the shared state.
    return MatrixRaiseRate(state().MatrixTable, band, roleEvaluation, zone);
}

int bandZone(const data::BandEntry& row, qint64 wage, bool fifthIncludesUpper)
{
    int zone = 0;
    // Zones 1..4 are half-open [lower, upper), and a later zone wins where ranges overlap. With
    // lower {100,200,300,400,500} and upper {200,300,400,500,600}, 250 gives zone 2, and 600 gives
    // 5 only when the fifth upper bound is included; otherwise it gives 0.
    for (size_t i = 0; i < 4; ++i)
        if (row.lower[i] <= wage && wage < row.upper[i])
            zone = int(i) + 1;
    if (row.lower[4] <= wage && (fifthIncludesUpper ? wage <= row.upper[4] : wage < row.upper[4]))
        zone = 5;
    return zone;
}

BandRaiseResult BandRaise(const data::BandList& bands, const data::MatrixList& matrix, int band,
                          int roleEvaluation, qint64 wage)
{
    BandRaiseResult r;
    r.newWage = wage;
    const auto row = std::find_if(bands.rows.begin(), bands.rows.end(), [&](const data::BandEntry& b) {
        return b.bandId == band && b.roleEvaluation == roleEvaluation;
    });
    if (row == bands.rows.end())
        return r;
    // The zone before includes the fifth upper bound, so a wage exactly at it still gets a rate. A
    // wage in no zone comes back unchanged with zone 0.
    const int zone = bandZone(*row, wage, true);
    if (zone == 0)
        return r;
    r.zoneBefore = zone;
    r.rate = MatrixRaiseRate(matrix, band, roleEvaluation, zone);
    // Rate 3.5 on 250000 with rounding 1 gives 258750, rounded to hundreds 258800.
    qint64 raised = RoundWage(bands.rounding, (r.rate + 100.0) * double(wage) / 100.0);
    // The new wage is held between the first zone's lower bound and the highest upper bound of all
    // five zones.
    const qint64 top = *std::max_element(row->upper.begin(), row->upper.end());
    if (raised < row->lower[0])
        raised = row->lower[0];
    if (raised > top)
        raised = top;
    r.newWage = raised;
    // The zone after treats the fifth upper bound as excluded, so a wage capped exactly there
    // reports zone 0 unless another zone holds it.
    r.zoneAfter = bandZone(*row, raised, false);
    return r;
}

BandRaiseResult BandRaise(int band, int roleEvaluation, qint64 wage)
{
    // Uses the band and matrix tables held in the shared state.
    return BandRaise(state().BandTable, state().MatrixTable, band, roleEvaluation, wage);
}

} // namespace app
