/*
 * Reads a CSV or .xlsx file into a TextTable: a header row plus data rows, each tagged with its
 * line or row number. readTableFile looks at the first four bytes to choose the format. The CSV
 * path decodes the bytes (UTF-8 with or without BOM, otherwise CP932, refusing UTF-16 and EUC-JP),
 * picks comma or tab, and parses quoted fields. The xlsx path opens the zip, finds the sheets
 * through workbook.xml and its relationships, loads shared strings and date styles, then walks the
 * chosen sheet's cells. Both paths enforce the TableLimits, skip blank rows and take the first
 * non-blank row as the header.
 */
#include "platform/TableFile.h"

#include "platform/Cp932.h"
#include "platform/CsvText.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <unzip.h>

#include <unicode/ucnv.h>

#include <cmath>
#include <map>
#include <memory>

namespace platform {

namespace {

// Every failure goes through here, so callers may pass a null error pointer when they need only
// the boolean.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString notATable() { return QStringLiteral("CSVファイルでもExcelファイル(.xlsx)でもありません。"); }

QString saveAsHint() { return QStringLiteral("UTF-8かShift-JIS(CP932)のCSVとして保存し直してください。"); }

QString tooManyRows(const TableLimits& limits)
{
    return QStringLiteral("行数が多すぎます（見出しを除き%1行まで）。").arg(limits.maxRows);
}

QString fieldTooLong(int line, const TableLimits& limits)
{
    return QStringLiteral("%1行目に長すぎる項目があります（1項目%2文字まで）。").arg(line).arg(limits.maxFieldChars);
}

QString tooLarge(const TableLimits& limits)
{
    // Shown in whole megabytes, rounded down: a maxBytes of 10 * 1024 * 1024 + 1 still reads as
    // 10MB.
    return QStringLiteral("ファイルが大きすぎます（%1MBまで）。").arg(limits.maxBytes / (1024 * 1024));
}

// Fields holding only whitespace count as blank, and so does an empty list; both readers drop such
// rows before choosing the header.
bool isBlankRow(const QStringList& fields)
{
    for (const QString& f : fields)
        if (!f.trimmed().isEmpty())
            return false;
    return true;
}

// ---- encodings ------------------------------------------------------------------------------------

bool validUtf8(const QByteArray& bytes, QString& text)
{
    // text is filled even when decoding fails, so callers must check the result before using it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

// The bytes as EUC-JP when every sequence is one; nothing otherwise.
std::optional<QString> strictEucJp(const QByteArray& bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    // The unique_ptr closes the converter on every return, including the early failure returns.
    std::unique_ptr<UConverter, void (*)(UConverter*)> conv(ucnv_open("EUC-JP", &status), ucnv_close);
    if (U_FAILURE(status))
        return std::nullopt;
    // With the STOP callback, the first illegal or unmapped sequence fails the conversion instead
    // of producing a substitute character.
    ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // Sized from the byte count; after conversion the string is cut to the units actually written,
    // measured by how far target advanced.
    QString out(bytes.size() + 1, Qt::Uninitialized);
    UChar* target = reinterpret_cast<UChar*>(out.data());
    const char* source = bytes.constData();
    // flush is true, so a multibyte sequence cut off at the end of the bytes also fails.
    ucnv_toUnicode(conv.get(), &target, target + out.size(), &source, source + bytes.size(), nullptr, true, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    out.truncate(target - reinterpret_cast<const UChar*>(out.constData()));
    return out;
}

// Kana, kanji and full-width forms: what Japanese text is made of beyond ASCII.
int japaneseLetters(const QString& s)
{
    int n = 0;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        // U+3000 to U+9FFF covers CJK punctuation, kana and unified kanji, and U+FF01 to U+FF5E
        // the full-width ASCII forms; half-width katakana (U+FF61 upward) fall outside both
        // ranges.
        if ((u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF01 && u <= 0xFF5E))
            ++n;
    }
    return n;
}

int halfWidthKatakana(const QString& s)
{
    int n = 0;
    for (QChar c : s)
        n += c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F ? 1 : 0;
    return n;
}

bool hasC1Controls(const QString& s)
{
    // Any decoded character in U+0080 to U+009F stops decodeCsvText from treating the EUC-JP
    // reading as evidence.
    for (QChar c : s)
        if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
            return true;
    return false;
}

bool decodeCsvText(const QByteArray& bytes, QString& text, QString& encoding, QString* error)
{
    // A UTF-8 BOM settles the encoding: the rest must be valid UTF-8 or the file is refused, with
    // no fallback to CP932.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        if (!validUtf8(bytes.mid(3), text)) {
            setError(error, QStringLiteral("UTF-8として読めない文字があります。") + saveAsHint());
            return false;
        }
        encoding = QStringLiteral("UTF-8 (BOM)");
        return true;
    }
    // Both UTF-16 byte orders are recognised only by their BOM; UTF-16 text of ASCII characters
    // without a BOM contains zero bytes and is refused by the next check instead.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        setError(error, QStringLiteral("UTF-16で保存されたファイルは読めません。") + saveAsHint());
        return false;
    }
    // Zero bytes are refused before any encoding is tried, so they never reach the encoding
    // guesses.
    if (bytes.contains('\0')) {
        setError(error, notATable());
        return false;
    }
    // Plain ASCII is valid UTF-8 and is reported as UTF-8.
    if (validUtf8(bytes, text)) {
        encoding = QStringLiteral("UTF-8");
        return true;
    }
    const QString cp932 = decodeCp932(bytes);
    // A single U+FFFD anywhere in the CP932 reading makes it count as invalid.
    const bool cp932Valid = !cp932.contains(QChar(0xFFFD));
    // The EUC-JP branch can only refuse a file. When the strict EUC-JP reading fails, has no
    // Japanese letters or holds C1 controls, detection carries on with CP932.
    if (const auto euc = strictEucJp(bytes); euc && japaneseLetters(*euc) > 0 && !hasC1Controls(*euc)) {
        // EUC-JP kanji read in CP932 fall apart into half-width katakana and stray kanji; real CP932
        // text has far more kanji and kana than half-width katakana.
        if (!cp932Valid || halfWidthKatakana(cp932) > japaneseLetters(cp932)) {
            setError(error, QStringLiteral("EUC-JPで保存されたファイルは読めません。") + saveAsHint());
            return false;
        }
    }
    // Reached when the bytes are neither UTF-8 nor refused as EUC-JP; an invalid CP932 reading
    // then gets the generic message.
    if (!cp932Valid) {
        setError(error, QStringLiteral("文字コードを判別できません。") + saveAsHint());
        return false;
    }
    text = cp932;
    encoding = QStringLiteral("CP932");
    return true;
}

// Control characters other than tab and line breaks belong to no text file a spreadsheet writes.
bool looksBinary(const QString& text)
{
    qsizetype controls = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n')
            ++controls;
    }
    // More than 1% controls marks the text as binary: 3 controls in 200 characters gives 300 > 200
    // and is refused, while 1 in 200 gives 100 > 200, which is false, so the text passes.
    return controls > 0 && controls * 100 > text.size();
}

QChar separatorOf(const QString& text)
{
    int commas = 0;
    int tabs = 0;
    bool quoted = false;
    for (QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u'\t')
            ++tabs;
    }
    return tabs > commas ? QChar(u'\t') : QChar(u',');
}

// ---- xlsx ------------------------------------------------------------------------------------------

QString brokenWorkbook() { return QStringLiteral("Excelファイル(.xlsx)が壊れているか、途中で切れています。"); }

// The workbook's zip archive, opened with minizip's unzip.
struct ZipArchive {
    unzFile handle = nullptr;
    // QFile::encodeName gives the local 8-bit form of the path for minizip's char* API. A failed
    // open leaves handle null, which openWorkbook checks.
    explicit ZipArchive(const QString& path) : handle(unzOpen64(QFile::encodeName(path).constData())) {}
    ~ZipArchive()
    {
        if (handle)
            unzClose(handle);
    }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
};

// One part of the workbook, unpacked; nothing when it is missing. *broken when it exists but cannot be read.
std::optional<QByteArray> zipPart(ZipArchive& zip, const QString& name, const TableLimits& limits, QString* error,
                                  bool* broken)
{
    // Case-insensitive, as the package's part names are.
    if (unzLocateFile(zip.handle, name.toUtf8().constData(), 2) != UNZ_OK)
        return std::nullopt;
    // Reached only when the part exists. From here every failure sets *broken, while a missing
    // part leaves both *broken and error untouched so the caller decides whether absence is an
    // error.
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip.handle, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        *broken = true;
        setError(error, brokenWorkbook());
        return std::nullopt;
    }
    // The size stored in the archive is checked first, so an oversized part is refused without
    // unpacking it.
    if (qint64(info.uncompressed_size) > limits.maxBytes) {
        *broken = true;
        setError(error, tooLarge(limits));
        return std::nullopt;
    }
    if (unzOpenCurrentFile(zip.handle) != UNZ_OK) {
        *broken = true;
        setError(error, brokenWorkbook());
        return std::nullopt;
    }
    QByteArray data;
    data.reserve(qsizetype(info.uncompressed_size));
    char buffer[65536];
    int got = 0;
    // Also stops once data grows past maxBytes, in case the stored size understates the content;
    // the length comparison below then fails and the part counts as broken.
    while ((got = unzReadCurrentFile(zip.handle, buffer, sizeof buffer)) > 0) {
        data.append(buffer, got);
        if (qint64(data.size()) > limits.maxBytes)
            break;
    }
    // The CRC is checked on closing: a damaged part fails here.
    const int closed = unzCloseCurrentFile(zip.handle);
    // got < 0 is a read error, a failed close is a CRC or stream error, and a length that differs
    // from the stored size means a short or overlong part.
    if (got < 0 || closed != UNZ_OK || qint64(data.size()) != qint64(info.uncompressed_size)) {
        *broken = true;
        setError(error, brokenWorkbook());
        return std::nullopt;
    }
    return data;
}

// Carries state between the steps: openWorkbook fills sheets, loadStringsAndStyles fills
// sharedStrings and dateStyles, and readXlsx then reads one sheet part through the same open zip.
// xlsxSheetNames leaves limits at TableLimits' defaults.
struct Workbook {
    ZipArchive zip;
    TableLimits limits;
    struct Sheet {
        QString name;
        QString part;
    };
    std::vector<Sheet> sheets;
    QStringList sharedStrings;
    std::vector<bool> dateStyles;   // per cell style index: the cell shows a date

    explicit Workbook(const QString& path) : zip(path) {}
};

// Examples: "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml",
// "/xl/worksheets/sheet2.xml" becomes "xl/worksheets/sheet2.xml", and "../xl/x.xml" becomes
// "xl/x.xml".
QString partPath(const QString& target)
{
    // Targets are relative to xl/ unless absolute within the package.
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QString t = target;
    while (t.startsWith(QStringLiteral("../")))
        t = t.mid(3);
    return t.startsWith(QStringLiteral("xl/")) ? t : QStringLiteral("xl/") + t;
}

// Excel writes characters that XML cannot carry as _xHHHH_.
QString unescapeExcel(const QString& s)
{
    // Text without "_x" is returned untouched, with no copying.
    if (!s.contains(QStringLiteral("_x")))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A match needs "_x", four characters and a closing "_"; "A_x000D_B" gives A, U+000D, B.
        // When the four characters are not hex, the underscore is kept and scanning resumes at the
        // next character.
        if (s.at(i) == u'_' && i + 6 < s.size() && s.at(i + 1) == u'x' && s.at(i + 6) == u'_') {
            bool ok = false;
            const uint code = s.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += s.at(i);
    }
    return out;
}

// The text of an <si> or <is> element: its <t> texts, without the phonetic readings (<rPh>).
QString richText(QXmlStreamReader& xml)
{
    // Records the element's own name so the loop ends on its matching end tag whether called for
    // si or is. rPh nesting is counted so that any t inside a phonetic reading is skipped.
    const QString element = xml.name().toString();
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == element)
                break;
        }
    }
    return unescapeExcel(text);
}

// Whether a number format shows a date: the built-in date formats (Japanese ones included) and
// custom formats with year, day or era parts outside quotes and brackets.
bool isDateFormat(int id, const QString& code)
{
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return true;
    if (code.isEmpty())
        return false;
    // Quoted literals and bracketed sections are dropped and the rest is lowercased:
    // "[Red]0.00\"days\"" leaves "0.00", which is not a date, while "yyyy/mm/dd" contains y and d.
    QString plain;
    bool quoted = false;
    int bracket = 0;
    for (QChar c : code) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'[')
            ++bracket;
        else if (!quoted && c == u']')
            bracket = std::max(0, bracket - 1);
        else if (!quoted && bracket == 0)
            plain += c.toLower();
    }
    return plain.contains(u'y') || plain.contains(u'd') || plain.contains(u'e') || plain.contains(u'g');
}

bool openWorkbook(Workbook& wb, QString* error)
{
    // A null handle means unzOpen64 failed in ZipArchive's constructor, so the file is not a
    // readable zip.
    if (!wb.zip.handle) {
        setError(error, brokenWorkbook());
        return false;
    }
    bool broken = false;
    const auto book = zipPart(wb.zip, QStringLiteral("xl/workbook.xml"), wb.limits, error, &broken);
    if (!book) {
        // A zip without workbook.xml is reported as not a table rather than as a broken workbook.
        if (!broken)
            setError(error, notATable());
        return false;
    }
    const auto rels = zipPart(wb.zip, QStringLiteral("xl/_rels/workbook.xml.rels"), wb.limits, error, &broken);
    // Missing relationships are tolerated, and sheets then fall back to the sheetN.xml naming;
    // only a relationships part that exists but cannot be read stops here.
    if (broken)
        return false;
    std::map<QString, QString> targets;
    if (rels) {
        QXmlStreamReader xml(*rels);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"Relationship")
                targets[xml.attributes().value(QLatin1String("Id")).toString()] = xml.attributes().value(QLatin1String("Target")).toString();
        }
    }
    QXmlStreamReader xml(*book);
    int n = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"sheet") {
            ++n;
            Workbook::Sheet s;
            s.name = xml.attributes().value(QLatin1String("name")).toString();
            QString rid;
            // The sheet's relationship id is matched by local name only, whatever its namespace
            // prefix.
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (a.name() == u"id")
                    rid = a.value().toString();
            const auto t = targets.find(rid);
            // Without a matching relationship the part is guessed from the sheet's position, so
            // the third sheet becomes xl/worksheets/sheet3.xml.
            s.part = t != targets.end() ? partPath(t->second) : QStringLiteral("xl/worksheets/sheet%1.xml").arg(n);
            wb.sheets.push_back(s);
        }
    }
    // A workbook with no sheet elements counts as broken, so after success there is at least one
    // sheet.
    if (xml.hasError() || wb.sheets.empty()) {
        setError(error, brokenWorkbook());
        return false;
    }
    return true;
}

bool loadStringsAndStyles(Workbook& wb, QString* error)
{
    bool broken = false;
    // Both parts are optional. Without shared strings every s cell reads empty; without styles no
    // cell is shown as a date.
    if (const auto sst = zipPart(wb.zip, QStringLiteral("xl/sharedStrings.xml"), wb.limits, error, &broken)) {
        QXmlStreamReader xml(*sst);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"si")
                wb.sharedStrings << richText(xml);
        }
        if (xml.hasError()) {
            setError(error, brokenWorkbook());
            return false;
        }
    } else if (broken) {
        return false;
    }
    if (const auto styles = zipPart(wb.zip, QStringLiteral("xl/styles.xml"), wb.limits, error, &broken)) {
        QXmlStreamReader xml(*styles);
        std::map<int, QString> formats;
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            // Each xf looks up its custom format as soon as it is read, so only numFmt elements
            // that come before it in the file are found.
            if (xml.isStartElement() && xml.name() == u"numFmt") {
                formats[xml.attributes().value(QLatin1String("numFmtId")).toInt()] = xml.attributes().value(QLatin1String("formatCode")).toString();
            } else if (xml.isStartElement() && xml.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
                inCellXfs = false;
            } else if (inCellXfs && xml.isStartElement() && xml.name() == u"xf") {
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                const auto f = formats.find(id);
                wb.dateStyles.push_back(isDateFormat(id, f != formats.end() ? f->second : QString()));
            }
        }
    } else if (broken) {
        return false;
    }
    return true;
}

// "AB12" -> column 27 (0-based), or -1.
int columnOf(QStringView ref)
{
    // Stops at the first character that is not a capital letter: "AB12" gives 1 * 26 + 2 = 28,
    // returned 0-based as 27. No leading letters, or a value past 16384, gives -1.
    int col = 0;
    int letters = 0;
    for (QChar c : ref) {
        if (c >= u'A' && c <= u'Z') {
            col = col * 26 + (c.unicode() - u'A' + 1);
            ++letters;
        } else {
            break;
        }
    }
    return letters == 0 || col > 16384 ? -1 : col - 1;
}

QString numberText(const QString& raw, bool date)
{
    bool ok = false;
    // Values that are not finite numbers, such as text, pass through unchanged.
    const double v = raw.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return raw;
    // Only the whole-day part is used, so the time of day in the fraction is dropped; 45000.75
    // prints as the date of serial 45000.
    if (date && v >= 1 && v < 2958466) {
        // Serial day numbers count from 1899-12-30 (the 1900 leap-year slip included).
        return QDate(1899, 12, 30).addDays(qint64(std::floor(v))).toString(QStringLiteral("yyyy/MM/dd"));
    }
    // Whole numbers below 1e15 print without a decimal point (3.0 gives "3"); others get 15
    // significant digits, so 0.30000000000000004 prints as 0.3.
    if (std::floor(v) == v && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

} // namespace


// Only the four-byte zip signature selects Xlsx; any other readable file, an empty one included,
// goes to the CSV reader. Nothing is returned only when the file cannot be opened.
std::optional<TableFormat> tableFormatOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.read(4) == QByteArray("PK\x03\x04", 4) ? TableFormat::Xlsx : TableFormat::Csv;
}

namespace {

bool readCsv(const QByteArray& bytes, TextTable& out, QString* error, const TableLimits& limits)
{
    // A file holding only a UTF-8 BOM counts as empty, like a zero-byte one.
    if (bytes.isEmpty() || bytes == "\xEF\xBB\xBF") {
        setError(error, QStringLiteral("ファイルが空です。"));
        return false;
    }
    if (qint64(bytes.size()) > limits.maxBytes) {
        setError(error, tooLarge(limits));
        return false;
    }
    QString text;
    if (!decodeCsvText(bytes, text, out.encoding, error))
        return false;
    if (looksBinary(text)) {
        setError(error, notATable());
        return false;
    }
    const QChar sep = separatorOf(text);
    out.separator = sep;

    int line = 1;
    int recordLine = 1;
    QStringList fields;
    QString field;
    bool quoted = false;      // inside quotes
    bool wasQuoted = false;   // the current field began with a quote
    bool fieldStart = true;
    bool haveHeader = false;
    int quoteLine = 0;

    // Checks the length before appending; quoted fields go through csvFieldText, while unquoted
    // ones are kept as written, surrounding whitespace included.
    auto endField = [&]() -> bool {
        if (field.size() > limits.maxFieldChars) {
            setError(error, fieldTooLong(recordLine, limits));
            return false;
        }
        fields << (wasQuoted ? csvFieldText(field) : field);
        field.clear();
        wasQuoted = false;
        fieldStart = true;
        return true;
    };
    auto endRecord = [&]() -> bool {
        if (!endField())
            return false;
        // Blank records are dropped before they can become the header, so leading blank lines are
        // skipped.
        if (!isBlankRow(fields)) {
            if (!haveHeader) {
                out.header = fields;
                out.headerLine = recordLine;
                haveHeader = true;
            } else {
                // The header does not count toward maxRows.
                if (int(out.rows.size()) >= limits.maxRows) {
                    setError(error, tooManyRows(limits));
                    return false;
                }
                out.rows.push_back({recordLine, fields});
            }
        }
        fields.clear();
        return true;
    };

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                // Two quotes inside a quoted field stand for one quote. A single quote ends the
                // quoting but not the field, so any text after it is appended unquoted.
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // CRLF inside quotes counts as one line: the CR before an LF is not counted, the
                // LF is.
                if (c == u'\n' || (c == u'\r' && !(i + 1 < n && text.at(i + 1) == u'\n')))
                    ++line;
                field += c;
                if (field.size() > limits.maxFieldChars) {
                    setError(error, fieldTooLong(recordLine, limits));
                    return false;
                }
            }
            continue;
        }
        // A quote opens quoting only at the start of a field; anywhere else it is kept as an
        // ordinary character, so 5"inch stays as written.
        if (c == u'"' && fieldStart) {
            quoted = true;
            wasQuoted = true;
            fieldStart = false;
            quoteLine = line;
            continue;
        }
        if (c == sep) {
            if (!endField())
                return false;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            // CRLF is consumed as one break, so it does not produce an extra empty record.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            if (!endRecord())
                return false;
            ++line;
            recordLine = line;
            continue;
        }
        fieldStart = false;
        field += c;
        if (field.size() > limits.maxFieldChars) {
            setError(error, fieldTooLong(recordLine, limits));
            return false;
        }
    }
    // Ending inside quotes means the file was cut off or a quote never closed; the partial record
    // is not kept.
    if (quoted) {
        setError(error, QStringLiteral("%1行目で始まる引用符(\")が閉じられないままファイルが終わっています。"
                                       "ファイルが途中で切れていないか確認してください。")
                            .arg(quoteLine));
        return false;
    }
    // Flushes a last record that has no trailing line break. After a final newline all three
    // conditions are false, so no empty record is added; !fieldStart catches a last field that is
    // just "".
    if (!fields.isEmpty() || !field.isEmpty() || !fieldStart) {
        if (!endRecord())
            return false;
    }
    if (!haveHeader) {
        setError(error, QStringLiteral("ファイルに見出しの行がありません。"));
        return false;
    }
    // Success clears any message left in error by an earlier call.
    if (error)
        error->clear();
    return true;
}

// Declared here so the public wrappers below can call it before its definition.
bool readXlsx(const QString& path, int sheet, TextTable& out, QString* error, const TableLimits& limits);

} // namespace

bool readCsvTable(const QByteArray& bytes, TextTable& out, QString* error, const TableLimits& limits)
{
    // out is reset before reading and again on failure, so a failed read never leaves a partial
    // table behind.
    out = TextTable();
    if (readCsv(bytes, out, error, limits))
        return true;
    out = TextTable();
    return false;
}

bool readXlsxTable(const QString& path, int sheet, TextTable& out, QString* error, const TableLimits& limits)
{
    out = TextTable();
    if (readXlsx(path, sheet, out, error, limits))
        return true;
    out = TextTable();
    return false;
}

QStringList xlsxSheetNames(const QString& path, QString* error)
{
    // Reads only the zip directory and workbook.xml, under TableLimits' default limits; no sheet
    // data is unpacked.
    Workbook wb(path);
    if (!openWorkbook(wb, error))
        return {};
    QStringList names;
    for (const auto& s : wb.sheets)
        names << s.name;
    return names;
}

namespace {

bool readXlsx(const QString& path, int sheet, TextTable& out, QString* error, const TableLimits& limits)
{
    // The size of the file on disk is checked before the archive is opened; zipPart checks each
    // unpacked part again.
    if (QFileInfo(path).size() > limits.maxBytes) {
        setError(error, tooLarge(limits));
        return false;
    }
    Workbook wb(path);
    wb.limits = limits;
    if (!openWorkbook(wb, error))
        return false;
    // The sheet index is checked before shared strings and styles are unpacked, so a bad index
    // costs nothing more.
    if (sheet < 0 || sheet >= int(wb.sheets.size())) {
        setError(error, QStringLiteral("シートが見つかりません。"));
        return false;
    }
    if (!loadStringsAndStyles(wb, error))
        return false;
    out.sheet = wb.sheets[size_t(sheet)].name;
    bool broken = false;
    const auto part = zipPart(wb.zip, wb.sheets[size_t(sheet)].part, limits, error, &broken);
    if (!part) {
        // A sheet listed in workbook.xml whose part is missing counts as broken.
        if (!broken)
            setError(error, brokenWorkbook());
        return false;
    }

    QXmlStreamReader xml(*part);
    bool haveHeader = false;
    int rowNumber = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"row")
            continue;
        const auto r = xml.attributes().value(QLatin1String("r"));
        // Rows without r count on from the previous row: r="1", none, r="5", none give 1, 2, 5, 6.
        rowNumber = r.isEmpty() ? rowNumber + 1 : r.toInt();
        QStringList fields;
        int nextColumn = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == u"row")
                break;
            if (!xml.isStartElement() || xml.name() != u"c")
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            // A cell without r, or with an unreadable reference, takes the column after the
            // previous cell; each row starts at column 0.
            int col = a.hasAttribute(QLatin1String("r")) ? columnOf(a.value(QLatin1String("r"))) : nextColumn;
            if (col < 0)
                col = nextColumn;
            nextColumn = col + 1;
            const QString type = a.value(QLatin1String("t")).toString();
            // A missing s reads as 0, the first cell style.
            const int style = a.value(QLatin1String("s")).toInt();
            QString raw;
            bool haveValue = false;
            QString inlineText;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == u"c")
                    break;
                if (xml.isStartElement() && xml.name() == u"v") {
                    raw = xml.readElementText();
                    haveValue = true;
                } else if (xml.isStartElement() && xml.name() == u"is") {
                    inlineText = richText(xml);
                    haveValue = true;
                }
            }
            // A cell with neither v nor is leaves its column untouched, like an absent cell.
            if (!haveValue)
                continue;
            QString value;
            if (type == u"s") {
                const int idx = raw.toInt();
                // An index outside the shared strings gives an empty value rather than an error.
                value = idx >= 0 && idx < wb.sharedStrings.size() ? wb.sharedStrings.at(idx) : QString();
            } else if (type == u"inlineStr") {
                value = inlineText;
            } else if (type == u"str" || type == u"e") {
                value = unescapeExcel(raw);
            } else if (type == u"b") {
                value = raw == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else if (type == u"d") {
                // Keeps the first ten characters of the ISO text, the date part; text that does
                // not parse gives an empty value.
                value = QDate::fromString(raw.left(10), Qt::ISODate).toString(QStringLiteral("yyyy/MM/dd"));
            } else {
                // For numbers and cells without t, the cell's style decides whether the serial is
                // shown as a date; a style index beyond the loaded styles counts as not a date.
                const bool date = style >= 0 && style < int(wb.dateStyles.size()) && wb.dateStyles[size_t(style)];
                value = numberText(raw, date);
            }
            if (value.size() > limits.maxFieldChars) {
                setError(error, fieldTooLong(rowNumber, limits));
                return false;
            }
            // Columns the sheet skips are padded with empty strings; a later cell in the same
            // column overwrites an earlier one.
            while (fields.size() <= col)
                fields << QString();
            fields[col] = value;
        }
        // Rows holding nothing or only whitespace are skipped before the header is chosen, as in
        // the CSV reader.
        if (isBlankRow(fields))
            continue;
        if (!haveHeader) {
            // Trailing empty header cells name nothing.
            while (!fields.isEmpty() && fields.last().trimmed().isEmpty())
                fields.removeLast();
            out.header = fields;
            out.headerLine = rowNumber;
            haveHeader = true;
            continue;
        }
        // Checked before the row is padded and appended; the header row is not counted.
        if (int(out.rows.size()) >= limits.maxRows) {
            setError(error, tooManyRows(limits));
            return false;
        }
        // Cells are left out when empty: a row is as wide as the header unless it holds more.
        while (fields.size() < out.header.size())
            fields << QString();
        out.rows.push_back({rowNumber, fields});
    }
    // A parse error anywhere in the sheet fails the whole read even after rows were collected, and
    // readXlsxTable then discards them.
    if (xml.hasError()) {
        setError(error, brokenWorkbook());
        return false;
    }
    if (!haveHeader) {
        setError(error, QStringLiteral("シート「%1」に見出しの行がありません。").arg(out.sheet));
        return false;
    }
    if (error)
        error->clear();
    return true;
}

} // namespace

bool readTableFile(const QString& path, int sheet, TextTable& out, QString* error, const TableLimits& limits)
{
    // On the CSV path the file is opened twice: once to check four bytes, then to read it all.
    const auto format = tableFormatOf(path);
    if (!format) {
        setError(error, QStringLiteral("「%1」を開けません。").arg(path));
        return false;
    }
    if (*format == TableFormat::Xlsx)
        return readXlsxTable(path, sheet, out, error, limits);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("「%1」を開けません。").arg(path));
        return false;
    }
    // Checked before readAll so an oversized file is never loaded; readCsv checks the byte count
    // again for direct callers of readCsvTable.
    if (f.size() > limits.maxBytes) {
        setError(error, tooLarge(limits));
        return false;
    }
    return readCsvTable(f.readAll(), out, error, limits);
}

} // namespace platform
