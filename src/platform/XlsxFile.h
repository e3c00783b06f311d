#pragma once
// Workbooks (.xlsx) written with libxlsxwriter: sheets of rows of cells, the first rows bold and
// frozen as the header, numbers with Excel number formats (yen with separators, percentages,
// decimals, dates), and column widths that fit Japanese text (a full-width character takes two).
// The file is written beside its destination and renamed over it, so a failure leaves no
// half-written workbook and any old file untouched.

#include <QDate>
#include <QString>
#include <vector>

namespace platform {

struct XlsxCell {
    enum class Kind { Empty, Text, Number, Date };
    Kind kind = Kind::Empty;
    QString text;
    double number = 0;
    QString format;   // Excel number format of a number ("#,##0", "0.00%"); empty: General
    QDate date;

    static XlsxCell empty() { return {}; }
    static XlsxCell ofText(const QString& t);
    static XlsxCell ofNumber(double v, const QString& format = QString());
    static XlsxCell ofDate(const QDate& d);   // an invalid date gives an empty cell
    // A cell from a text the program formatted for the screen or a CSV file: "1,234" and "-1,234"
    // become numbers shown "#,##0"; "12.5%" the number 0.125 shown "0.0%" (as many decimals as
    // written); "1.250" the number 1.25 shown "0.000"; "42" the number 42; anything else stays text.
    static XlsxCell fromDisplayText(const QString& t);
};

struct XlsxSheet {
    QString name;                                 // made valid for Excel (31 characters, no []:*?/\)
    std::vector<std::vector<XlsxCell>> rows;
    int headerRows = 1;                           // bold and frozen; 0 for none
};

// The width of a text in Excel's column units: full-width characters count two.
int displayWidth(const QString& text);

// Writes the sheets to path. False with *error set (naming the file) when it cannot be written.
bool writeXlsxFile(const QString& path, const std::vector<XlsxSheet>& sheets, QString* error);

} // namespace platform
