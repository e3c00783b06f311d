#pragma once
// Fields of the CSV files the program writes (group reports, the designed wage table, the optimal
// wage result). Every writer puts its fields through csvField, so they all agree on quoting and on
// what a spreadsheet opening the file must not take for a formula.

#include <QString>
#include <QStringList>

namespace platform {

enum class CsvQuoting {
    WhenNeeded,   // quoted only when the field holds a comma, a double quote or a line break
    Always,       // every field in double quotes
};

// One field. A double quote inside is doubled. A field beginning with "=", "+", "-", "@", a tab or
// a carriage return gets a leading apostrophe and quotes, so that a spreadsheet shows it as text
// instead of running it as a formula; a plain negative number ("-1,234", "-0.50%") stays as it is.
QString csvField(const QString& text, CsvQuoting quoting = CsvQuoting::WhenNeeded);

// The fields joined by "," and ended by CR LF.
QString csvLine(const QStringList& fields, CsvQuoting quoting = CsvQuoting::WhenNeeded);

// The text of a quoted field read back from a file: the apostrophe csvField put before a text that
// a spreadsheet would take for a formula is removed again ("'=x" -> "=x"); any other text is kept.
QString csvFieldText(const QString& quotedFieldText);

} // namespace platform
