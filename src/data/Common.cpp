/*
 * Converts database values and number texts into the program's text, integer and real forms,
 * counts whole years between yyyymmdd dates, and formats engine errors for the error box. Null
 * reads as empty text or 0, a text that is not a plain signed decimal gives nullopt, and a real
 * value converted to an integer is rounded half to even.
 */
#include "data/Common.h"

#include "data/DataModule.h"
#include "data/Engine.h"
#include "platform/Dialogs.h"

#include <cmath>

namespace data {

QString ZeroIfEmpty(const QString& s) { return s.isEmpty() ? QStringLiteral("0") : s; }

// Below 1e-12 the divisor counts as zero, so SafeDiv(5, 1e-13) is 0.
double SafeDiv(double x, double y) { return std::fabs(y) < 1e-12 ? 0.0 : x / y; }

// nearbyint follows the current floating-point rounding mode, which rounds to the nearest even by
// default: 2.5 gives 2 and 3.5 gives 4.
double roundHalfEven(double x) { return std::nearbyint(x); }   // default rounding mode: to even

QString realText(double v)
{
    // A whole finite value under 1e15 prints without a point, so 3.0 gives "3"; any other value
    // uses up to 15 significant digits.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

QString VariantToText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return realText(v.toDouble());
    return v.toString();
}

std::optional<qint64> parseIntText(const QString& s)
{
    const QString t = s.trimmed();
    bool ok = false;
    // Integer text is tried first. "12.5" fails there and goes through parseRealText, giving 12
    // after rounding half to even, and "1e3" gives 1000. The 9.2e18 bound keeps the cast within
    // qint64.
    const qint64 n = t.toLongLong(&ok);
    if (ok)
        return n;
    auto d = parseRealText(t);
    if (d && std::fabs(*d) < 9.2e18)
        return qint64(roundHalfEven(*d));
    return std::nullopt;
}

std::optional<double> parseRealText(const QString& s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Only plain decimal forms: sign, digits, point, digits (an exponent is accepted too).
    for (QChar c : t)
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+')
              || c == QLatin1Char('e') || c == QLatin1Char('E')))
            return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<qint64> VariantToInt(const QVariant& v)
{
    // Null gives 0 rather than nullopt, so a missing value reads as zero.
    if (v.isNull())
        return qint64(0);
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return v.toLongLong();
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            return std::nullopt;
        return qint64(roundHalfEven(d));
    }
    default:
        return parseIntText(v.toString());
    }
}

std::optional<double> VariantToFloat(const QVariant& v)
{
    if (v.isNull())
        return 0.0;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return v.toDouble();
    default:
        return parseRealText(v.toString());
    }
}

int yearsBetween(int date, int reference)
{
    if (date <= 0 || reference <= 0)
        return 0;
    const int y = date / 10000, m = date / 100 % 100, d = date % 100;
    const int ry = reference / 10000, rm = reference / 100 % 100, rd = reference % 100;
    const int diff = ry - y;
    // With date 19800415 and reference 20240414, diff is 44, but April 14 comes before April 15,
    // so the result is 43.
    if (rm > m || (rm == m && rd >= d))
        return diff;
    return diff - 1;
}

int YearsToReference(int date)
{
    if (date == 0)
        return 0;
    AppState& s = DataModule::current().state;
    int ref = s.AgeReferenceDate;
    if (s.AgeByToday != 0) {
        // With AgeByToday set, the reference comes straight from fixedToday or the clock rather
        // than from TodayDate, so refreshToday need not have run.
        const QDate t = s.fixedToday.isValid() ? s.fixedToday : QDate::currentDate();
        ref = t.year() * 10000 + t.month() * 100 + t.day();
    }
    return yearsBetween(date, ref);
}

QDate DateFromYmd(const QString& text)
{
    const auto n = parseIntText(text);
    if (!n || *n <= 0 || *n > 99991231)
        return QDate();
    // A number such as 20240231 passes the range check, but the QDate constructor turns the
    // impossible date into an invalid QDate.
    return QDate(int(*n / 10000), int(*n / 100 % 100), int(*n % 100));
}

QString DbErrorText(const DbError& e)
{
    const QString engine = e.state + QLatin1Char(' ') + e.description;
    // Both busy and locked states put the Japanese line first, followed by CR LF and then the
    // engine text.
    if (e.state == QLatin1String("SQLITE_BUSY") || e.state == QLatin1String("SQLITE_LOCKED"))
        return QStringLiteral("データは他のプログラムまたはウィンドウで使用中です。しばらくしてから、もう一度実行して下さい。\r\n")
            + engine;
    return engine;
}

QString DbErrorText(const Connection& c)
{
    // An empty error list still yields a text for the box.
    if (c.errors().empty())
        return QStringLiteral("不明なエラーです");
    return DbErrorText(c.errors().front());
}

void ShowDbError(const QString& text)
{
    platform::dialogs().message(platform::MessageKind::Error, text, QString());
}

} // namespace data
