/*
 * Builds .xlsx workbooks with libxlsxwriter and turns text formatted for display into typed cells.
 * writeXlsxFile writes into path plus ".part". It shares one bold format, one date format and one
 * cached format per distinct number-format string. For each sheet it writes the cells while
 * keeping the widest estimate per column, then sets column widths and freezes the header rows.
 * Only after the workbook closes without error is the partial file moved onto path; on any failure
 * the partial is removed and *error names the file.
 */
#include "platform/XlsxFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <algorithm>
#include <map>

namespace platform {

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Excel refuses these in sheet names, longer names and duplicates.
QString sheetName(const QString& wanted, int index, std::vector<QString>& used)
{
    QString name = wanted;
    static const QRegularExpression bad(QStringLiteral("[\\[\\]:*?/\\\\]"));
    name.replace(bad, QStringLiteral("_"));
    name = name.left(31).trimmed();
    // An empty name, or one already given to an earlier sheet, becomes "Sheet" plus the 1-based
    // position; the third sheet repeating the first's name becomes "Sheet3".
    if (name.isEmpty() || std::find(used.begin(), used.end(), name) != used.end())
        name = QStringLiteral("Sheet%1").arg(index + 1);
    used.push_back(name);
    return name;
}

} // namespace

XlsxCell XlsxCell::ofText(const QString& t)
{
    XlsxCell c;
    // An empty text makes an Empty cell, which writeXlsxFile leaves unwritten.
    c.kind = t.isEmpty() ? Kind::Empty : Kind::Text;
    c.text = t;
    return c;
}

XlsxCell XlsxCell::ofNumber(double v, const QString& format)
{
    XlsxCell c;
    c.kind = Kind::Number;
    c.number = v;
    c.format = format;
    return c;
}

XlsxCell XlsxCell::ofDate(const QDate& d)
{
    XlsxCell c;
    // An invalid date returns the default cell, whose kind is Empty.
    if (!d.isValid())
        return c;
    c.kind = Kind::Date;
    c.date = d;
    return c;
}

XlsxCell XlsxCell::fromDisplayText(const QString& t)
{
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(,\\d{3})+$"));
    static const QRegularExpression whole(QStringLiteral("^-?\\d{1,15}$"));
    static const QRegularExpression percent(QStringLiteral("^(-?[\\d,]*\\d)(\\.(\\d+))?%$"));
    static const QRegularExpression decimal(QStringLiteral("^(-?[\\d,]*\\d)\\.(\\d+)$"));
    const QString s = t.trimmed();
    QString digits = s;
    // Every numeric branch converts this comma-free copy; the patterns are matched against s,
    // which still has its commas.
    digits.remove(QLatin1Char(','));
    // Tested before whole, so "1,234" keeps its separators as "#,##0"; "1234" falls to whole and
    // General.
    if (grouped.match(s).hasMatch())
        return ofNumber(digits.toDouble(), QStringLiteral("#,##0"));
    if (whole.match(s).hasMatch())
        return ofNumber(s.toDouble());
    if (const auto m = percent.match(s); m.hasMatch()) {
        // "12.5%" becomes digits "12.5", the value 0.125 and, with one decimal captured, the
        // format "0.0%"; "50%" gets "0%".
        digits.chop(1);
        const int places = int(m.captured(3).size());
        return ofNumber(digits.toDouble() / 100.0,
                        places > 0 ? QStringLiteral("0.") + QString(places, QLatin1Char('0')) + QLatin1Char('%')
                                   : QStringLiteral("0%"));
    }
    if (const auto m = decimal.match(s); m.hasMatch()) {
        // "1,234.50" gives the value 1234.5 shown "#,##0.00"; "1.250" gives 1.25 shown "0.000".
        const QString integer = m.captured(1).contains(QLatin1Char(',')) ? QStringLiteral("#,##0") : QStringLiteral("0");
        return ofNumber(digits.toDouble(), integer + QLatin1Char('.') + QString(m.captured(2).size(), QLatin1Char('0')));
    }
    // The original untrimmed text is kept.
    return ofText(t);
}

int displayWidth(const QString& text)
{
    int width = 0;
    int best = 0;
    for (QChar c : text) {
        // Each line is measured on its own and the widest line is returned.
        if (c == u'\n') {
            best = std::max(best, width);
            width = 0;
            continue;
        }
        // The high surrogate already counted two, because it is above 0x1100, so a surrogate pair
        // is counted once. For example, "Aあ" measures 1 + 2 = 3.
        if (c.isLowSurrogate())
            continue;
        const char16_t u = c.unicode();
        // Half-width katakana are narrow; the rest of the Japanese and full-width ranges wide.
        const bool narrow = u < 0x1100 || (u >= 0xFF61 && u <= 0xFFDC);
        width += narrow ? 1 : 2;
    }
    return std::max(best, width);
}

bool writeXlsxFile(const QString& path, const std::vector<XlsxSheet>& sheets, QString* error)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString partial = path + QStringLiteral(".part");
    // Clears a partial file left by an earlier failed write before the workbook is created under
    // that name.
    QFile::remove(partial);
    lxw_workbook_options options{};
    const QByteArray tmpDir = QDir::tempPath().toUtf8();
    // The pointer refers into tmpDir, which lives until the function returns, after
    // workbook_close.
    options.tmpdir = const_cast<char*>(tmpDir.constData());
    lxw_workbook* wb = workbook_new_opt(partial.toUtf8().constData(), &options);
    if (!wb) {
        setError(error, QStringLiteral("「%1」に書き込めません。").arg(shown));
        return false;
    }
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* dateFormat = workbook_add_format(wb);
    format_set_num_format(dateFormat, "yyyy/mm/dd");
    std::map<QString, lxw_format*> numberFormats;
    // An empty format gives nullptr, meaning General; each other string gets one format, created
    // on first use.
    auto numberFormat = [&](const QString& f) -> lxw_format* {
        if (f.isEmpty())
            return nullptr;
        auto& slot = numberFormats[f];
        if (!slot) {
            slot = workbook_add_format(wb);
            format_set_num_format(slot, f.toUtf8().constData());
        }
        return slot;
    };

    std::vector<QString> used;
    lxw_error failed = LXW_NO_ERROR;
    // Every loop stops at the first failed write, but the workbook is still closed below.
    for (size_t si = 0; si < sheets.size() && failed == LXW_NO_ERROR; ++si) {
        const XlsxSheet& sheet = sheets[si];
        lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName(sheet.name, int(si), used).toUtf8().constData());
        if (!ws) {
            failed = LXW_ERROR_MEMORY_MALLOC_FAILED;
            break;
        }
        std::vector<int> widths;
        for (size_t r = 0; r < sheet.rows.size() && failed == LXW_NO_ERROR; ++r) {
            const bool header = int(r) < sheet.headerRows;
            const auto& row = sheet.rows[r];
            if (widths.size() < row.size())
                widths.resize(row.size(), 0);
            for (size_t c = 0; c < row.size() && failed == LXW_NO_ERROR; ++c) {
                const XlsxCell& cell = row[c];
                const auto rr = lxw_row_t(r);
                const auto cc = lxw_col_t(c);
                int width = 0;
                switch (cell.kind) {
                case XlsxCell::Kind::Empty: break;
                case XlsxCell::Kind::Text:
                    failed = worksheet_write_string(ws, rr, cc, cell.text.toUtf8().constData(), header ? bold : nullptr);
                    width = displayWidth(cell.text);
                    break;
                case XlsxCell::Kind::Number:
                    failed = worksheet_write_number(ws, rr, cc, cell.number, numberFormat(cell.format));
                    // Formatted numbers: digits, separators and signs are narrow.
                    width = int(QString::number(cell.number, 'f', 0).size()) + int(cell.format.size() > 4 ? 3 : 1);
                    break;
                case XlsxCell::Kind::Date: {
                    lxw_datetime dt{cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0};
                    failed = worksheet_write_datetime(ws, rr, cc, &dt, dateFormat);
                    width = 10;
                    break;
                }
                }
                // A title line wider than the table's columns does not widen the first column.
                if (!(header && row.size() == 1 && sheet.rows.size() > 1))
                    widths[c] = std::max(widths[c], width);
            }
        }
        for (size_t c = 0; c < widths.size(); ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::clamp(widths[c] + 2, 6, 60), nullptr);
        if (sheet.headerRows > 0)
            worksheet_freeze_panes(ws, lxw_row_t(sheet.headerRows), 0);
    }
    // Closing writes the file, so it is called even after a failed cell write; the first error is
    // reported.
    const lxw_error closed = workbook_close(wb);
    if (failed != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
        QFile::remove(partial);
        setError(error, QStringLiteral("「%1」に書き込めません。\n%2")
                            .arg(shown, QString::fromUtf8(lxw_strerror(failed != LXW_NO_ERROR ? failed : closed))));
        return false;
    }
    // The old file is removed first because QFile::rename does not replace an existing file.
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        setError(error, QStringLiteral("「%1」に書き込めません。").arg(shown));
        return false;
    }
    return true;
}

} // namespace platform
