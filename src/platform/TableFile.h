#pragma once
// Tables read from files that other programs wrote: a CSV file (comma or tab separated, CP932 or
// UTF-8 with or without BOM, CRLF or LF, quoted fields with commas, quotes and line breaks) or a
// sheet of an .xlsx workbook (unzipped with minizip, read with QXmlStreamReader). The first row that
// holds anything names the columns; every later row is one record, as texts.
//
// A file that cannot be read as a table is refused as a whole with one message saying why (empty,
// neither CSV nor xlsx, damaged or cut short, another encoding, a field or a row count beyond the
// limits); nothing is half-read. What the records mean is the caller's business.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {

struct TableRow {
    int line = 0;          // CSV: the file's line on which the record starts; xlsx: the sheet's row number
    QStringList fields;    // as many as the row holds (a CSV row may differ from the header)
};

struct TextTable {
    QStringList header;          // the column names of the first row
    int headerLine = 0;
    std::vector<TableRow> rows;  // the records after the header; rows with nothing in them are left out
    QString encoding;            // CSV: "UTF-8", "UTF-8 (BOM)" or "CP932"; xlsx: empty
    QChar separator;             // CSV: ',' or '\t'
    QString sheet;               // xlsx: the name of the sheet read
};

struct TableLimits {
    qint64 maxBytes = 256LL * 1024 * 1024;   // the file (and each part of a workbook, unpacked)
    int maxRows = 200000;                    // records after the header
    int maxFieldChars = 10000;               // one field
};

enum class TableFormat { Csv, Xlsx };

// What the file's first bytes say it is: a zip archive is taken for a workbook; anything else for
// CSV text. Nothing when the file cannot be opened.
std::optional<TableFormat> tableFormatOf(const QString& path);

// The table in CSV bytes. The encoding is found from the bytes: a UTF-8 BOM, text that is valid
// UTF-8, else CP932; bytes valid in neither, NUL bytes (UTF-16, binary files) and text that reads
// as EUC-JP are refused. The separator is the one of comma and tab the first row holds more of.
// A quoted field that a spreadsheet-safe writer marked with a leading apostrophe (see csvField)
// gets its text back without it.
bool readCsvTable(const QByteArray& bytes, TextTable& out, QString* error, const TableLimits& limits = {});

// The names of the sheets of a workbook, in workbook order; empty with *error set when the file is
// no readable workbook.
QStringList xlsxSheetNames(const QString& path, QString* error);
// The table on a sheet of a workbook (0 = the first). Numbers come as plain numbers (integers
// without a decimal point), dates (cells with a date format) as "yyyy/MM/dd", texts as written.
bool readXlsxTable(const QString& path, int sheet, TextTable& out, QString* error, const TableLimits& limits = {});

// Either, by the file's content.
bool readTableFile(const QString& path, int sheet, TextTable& out, QString* error, const TableLimits& limits = {});

} // namespace platform
