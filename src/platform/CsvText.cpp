#include "platform/CsvText.h"

namespace platform {

namespace {

// Digits with thousands separators, an optional decimal part and an optional per-cent sign: what
// the program writes for an amount, a rate or a statistic.
bool isPlainNumber(QStringView s)
{
    if (s.endsWith(u'%'))
        s.chop(1);
    auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (s.isEmpty() || !digit(s.front()) || !digit(s.back()))
        return false;
    bool point = false;
    for (QChar c : s) {
        if (digit(c) || (c == u',' && !point))
            continue;
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        return false;
    }
    return true;
}

// A leading character that makes a spreadsheet read the field as a formula (or, for tab and
// carriage return, hide what follows from the eye).
bool startsLikeFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    switch (text.at(0).unicode()) {
    case u'=':
    case u'+':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    case u'-':
        return !isPlainNumber(QStringView(text).mid(1));
    default:
        return false;
    }
}

} // namespace

QString csvField(const QString& text, CsvQuoting quoting)
{
    const bool formula = startsLikeFormula(text);
    QString field = formula ? QLatin1Char('\'') + text : text;
    const bool quote = quoting == CsvQuoting::Always || formula || field.contains(QLatin1Char(','))
        || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'));
    if (!quote)
        return field;
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

QString csvLine(const QStringList& fields, CsvQuoting quoting)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += csvField(fields.at(i), quoting);
    }
    return line + QStringLiteral("\r\n");
}

QString csvFieldText(const QString& text)
{
    if (text.size() > 1 && text.at(0) == u'\'' && startsLikeFormula(text.mid(1)))
        return text.mid(1);
    return text;
}

} // namespace platform
