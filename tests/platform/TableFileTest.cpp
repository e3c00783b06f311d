// Tables read from CSV bytes and workbooks: encodings, separators, quoting, line numbers, and every
// kind of file that must be refused as a whole.

#include "platform/Cp932.h"
#include "platform/TableFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

#include "ZipParts.h"

using platform::TextTable;

namespace {

// Lets gtest print an error text after a failed check and compare it with the char* expectations.
std::string s(const QString& q) { return q.toStdString(); }

// The result of encodeCp932 is dereferenced as it comes, so only text it can encode belongs in the
// cases.
QByteArray cp932(const QString& text) { return *platform::encodeCp932(text, nullptr); }

// One CSV that readCsvTable must accept: its raw bytes, the header and rows it must yield, the
// line each row starts on, and the encoding label and separator it must report.
struct Readable {
    const char* name;
    QByteArray bytes;
    QStringList header;
    std::vector<QStringList> rows;
    // One entry per row, in row order; the test indexes it with the row index, so it must be as
    // long as rows.
    std::vector<int> lines;
    const char* encoding;
    char separator;
};

class CsvReadable : public ::testing::TestWithParam<Readable> {};

// Reads the bytes once, then compares the header, each row's fields and start line, and last the
// detected encoding and separator.
TEST_P(CsvReadable, GivesHeaderRowsAndLines)
{
    const Readable& c = GetParam();
    TextTable t;
    QString error;
    ASSERT_TRUE(platform::readCsvTable(c.bytes, t, &error)) << s(error);
    EXPECT_EQ(t.header, c.header);
    // ASSERT rather than EXPECT: the loop below indexes t.rows by the expected count, so a shorter
    // result must stop here.
    ASSERT_EQ(t.rows.size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
        EXPECT_EQ(t.rows[i].fields, c.rows[i]) << "row " << i;
        EXPECT_EQ(t.rows[i].line, c.lines[i]) << "row " << i;
    }
    EXPECT_EQ(s(t.encoding), c.encoding);
    // The expected separator is a Latin-1 char, so '\t' compares as the tab character U+0009.
    EXPECT_EQ(t.separator, QChar(QLatin1Char(c.separator)));
}

INSTANTIATE_TEST_SUITE_P(
    Files, CsvReadable,
    ::testing::Values(
        Readable{"Cp932Crlf", cp932(QStringLiteral("コード,氏名\r\n1,山田　太郎\r\n2,髙橋\r\n")),
                 {QStringLiteral("コード"), QStringLiteral("氏名")},
                 {{QStringLiteral("1"), QStringLiteral("山田　太郎")}, {QStringLiteral("2"), QStringLiteral("髙橋")}},
                 {2, 3}, "CP932", ','},
        Readable{"Utf8BomLf", QByteArray("\xEF\xBB\xBF") + QStringLiteral("コード,氏名\n7,佐藤\n").toUtf8(),
                 {QStringLiteral("コード"), QStringLiteral("氏名")},
                 {{QStringLiteral("7"), QStringLiteral("佐藤")}}, {2}, "UTF-8 (BOM)", ','},
        Readable{"Utf8WithoutBomTabs", QStringLiteral("コード\t氏名\t役職\n8\t鈴木, 一\t課長\n").toUtf8(),
                 {QStringLiteral("コード"), QStringLiteral("氏名"), QStringLiteral("役職")},
                 {{QStringLiteral("8"), QStringLiteral("鈴木, 一"), QStringLiteral("課長")}}, {2}, "UTF-8", '\t'},
        // Quotes around commas, doubled quotes and line breaks; the next record's line counts them.
        Readable{"QuotedFields", QByteArray("a,b\r\n\"1,5\",\"say \"\"hi\"\"\"\r\n\"x\r\ny\",z\r\nlast,\"\"\r\n"),
                 {QStringLiteral("a"), QStringLiteral("b")},
                 {{QStringLiteral("1,5"), QStringLiteral("say \"hi\"")},
                  {QStringLiteral("x\r\ny"), QStringLiteral("z")},
                  {QStringLiteral("last"), QString()}},
                 {2, 3, 5}, "UTF-8", ','},
        // Blank lines and rows of empty fields (a spreadsheet's formatted but empty rows) are left
        // out; a last line without line break still counts; uneven rows are kept as they are.
        Readable{"BlankRowsAndNoFinalBreak", QByteArray("a,b\n\n,\n1,2,3\n4"),
                 {QStringLiteral("a"), QStringLiteral("b")},
                 {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, {QStringLiteral("4")}},
                 {4, 5}, "UTF-8", ','},
        // What csvField marked against formulas comes back without the apostrophe; an unquoted
        // apostrophe is text.
        Readable{"FormulaGuardUndone", QByteArray("a,b\n\"'=SUM(A1)\",'=x\n"), {QStringLiteral("a"), QStringLiteral("b")},
                 {{QStringLiteral("=SUM(A1)"), QStringLiteral("'=x")}}, {2}, "UTF-8", ','}),
    [](const ::testing::TestParamInfo<Readable>& info) { return std::string(info.param.name); });

// One input readCsvTable must refuse, with a piece of text its error message must contain.
struct Refused {
    const char* name;
    QByteArray bytes;
    const char* message;   // a part of the message
};

class CsvRefused : public ::testing::TestWithParam<Refused> {};

// Reads under tight limits so that short inputs reach them, then checks the refusal, the message
// and that no rows were kept.
TEST_P(CsvRefused, SaysWhy)
{
    const Refused& c = GetParam();
    TextTable t;
    QString error;
    platform::TableLimits limits;
    // TooManyRows has six data lines after its header, one over this limit; its expected message
    // names the 5.
    limits.maxRows = 5;
    // FieldTooLong carries 101 characters and QuotedFieldTooLong 150 inside quotes, both over 100,
    // so the check is made on quoted fields too.
    limits.maxFieldChars = 100;
    EXPECT_FALSE(platform::readCsvTable(c.bytes, t, &error, limits));
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << s(error);
    // A refused file leaves no partial rows in the table.
    EXPECT_TRUE(t.rows.empty());
}

QByteArray eucJp(const QString& text)
{
    // EUC-JP bytes of kanji and kana: both bytes in A1..FE.
    QByteArray out;
    for (QChar ch : text) {
        // ASCII characters pass through as one byte each.
        if (ch.unicode() < 0x80) {
            out += char(ch.unicode());
            continue;
        }
        // Static, so the map is built once over all calls.
        static const std::map<char16_t, const char*> table = {
            {u'山', "\xBB\xB3"}, {u'田', "\xC5\xC4"}, {u'太', "\xC2\xC0"},
            {u'郎', "\xCF\xBA"}, {u'氏', "\xBB\xE1"}, {u'名', "\xCC\xBE"}};
        // map::at throws std::out_of_range for any character not in the table, so only these six
        // can appear in the texts passed in.
        out += table.at(ch.unicode());
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CsvRefused,
    ::testing::Values(
        Refused{"Empty", QByteArray(), "ファイルが空です"},
        Refused{"BomOnly", QByteArray("\xEF\xBB\xBF"), "ファイルが空です"},
        Refused{"OnlyBlankLines", QByteArray("\r\n\r\n,,\r\n"), "見出しの行がありません"},
        Refused{"Utf16", QByteArray("\xFF\xFE" "a\0,\0b\0", 8), "UTF-16"},
        Refused{"BinaryWithNul", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "CSVファイルでもExcelファイル"},
        Refused{"EucJp", QByteArray("code,") + eucJp(QStringLiteral("氏名")) + "\n1," + eucJp(QStringLiteral("山田太郎")) + "\n",
                "EUC-JP"},
        Refused{"NeitherUtf8NorCp932", QByteArray("a,b\n1,\x81\x20\n"), "文字コードを判別できません"},
        Refused{"CutInsideQuotes", QByteArray("a,b\r\n1,\"open\r\n2,3\r\n"), "2行目で始まる引用符"},
        Refused{"FieldTooLong", QByteArray("a,b\n1,") + QByteArray(101, 'x') + "\n", "2行目に長すぎる項目"},
        Refused{"QuotedFieldTooLong", QByteArray("a,b\n1,\"") + QByteArray(150, 'x') + "\"\n", "2行目に長すぎる項目"},
        Refused{"TooManyRows", QByteArray("a\n1\n2\n3\n4\n5\n6\n"), "行数が多すぎます（見出しを除き5行まで）"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// ---- workbooks ----------------------------------------------------------------------------------

// A minimal workbook as a spreadsheet program lays it out: shared strings with a phonetic reading,
// a date style, an inline string, a cell left out and an escaped line break.
QByteArray writeWorkbook(const QString& path)
{
    // Parts are kept in this order and written to the zip in the same order.
    std::vector<std::pair<QString, QByteArray>> parts;
    auto put = [&](const char* name, const QByteArray& data) { parts.emplace_back(QString::fromLatin1(name), data); };
    put("[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>");
    put("xl/workbook.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"一覧\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"二\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>");
    // One target is relative to the xl folder and one absolute from the archive root; the second
    // sheet is read later, so the reader must resolve both forms.
    put("xl/_rels/workbook.xml.rels",
        "<?xml version=\"1.0\"?><Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Target=\"/xl/worksheets/other.xml\"/></Relationships>");
    // Index 0 carries a phonetic run that must not join the text, index 1 is two rich-text runs
    // joined with a preserved leading space, and index 2 holds an escaped carriage return.
    put("xl/sharedStrings.xml",
        QStringLiteral("<?xml version=\"1.0\"?><sst><si><t>氏名</t><rPh sb=\"0\" eb=\"2\"><t>シメイ</t></rPh></si>"
                       "<si><r><t>山田</t></r><r><t xml:space=\"preserve\">　太郎</t></r></si><si><t>a_x000D_b</t></si></sst>")
            .toUtf8());
    // Style s=1 maps to built-in format 14 and s=2 to custom format 176; both serials are expected
    // to read as dates, 27485 as 1975/04/01 and 36617 as 2000/04/01.
    put("xl/styles.xml",
        "<?xml version=\"1.0\"?><styleSheet><numFmts><numFmt numFmtId=\"176\" formatCode=\"yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;\"/>"
        "</numFmts><cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"176\"/></cellXfs></styleSheet>");
    // Rows start at 2 and skip 4, and row 5 leaves out C and D, so the reader must place cells by
    // their references.
    put("xl/worksheets/sheet1.xml",
        "<?xml version=\"1.0\"?><worksheet><sheetData>"
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>コード</t></is></c><c r=\"B2\" t=\"s\"><v>0</v></c>"
        "<c r=\"C2\" t=\"inlineStr\"><is><t>生年月日</t></is></c><c r=\"D2\" t=\"inlineStr\"><is><t>入社</t></is></c>"
        "<c r=\"E2\" t=\"inlineStr\"><is><t>率</t></is></c></row>"
        "<row r=\"3\"><c r=\"A3\"><v>101</v></c><c r=\"B3\" t=\"s\"><v>1</v></c><c r=\"C3\" s=\"1\"><v>27485</v></c>"
        "<c r=\"D3\" s=\"2\"><v>36617</v></c><c r=\"E3\"><v>1.25</v></c></row>"
        "<row r=\"5\"><c r=\"A5\"><v>102</v></c><c r=\"B5\" t=\"s\"><v>2</v></c><c r=\"E5\"><v>250000</v></c></row>"
        "</sheetData></worksheet>");
    // A str cell and a boolean cell; the boolean 1 is expected to read back as TRUE.
    put("xl/worksheets/other.xml",
        "<?xml version=\"1.0\"?><worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"str\"><v>x</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"b\"><v>1</v></c></row></sheetData></worksheet>");
    // EXPECT, not ASSERT, because gtest's fatal assertions only work in functions returning void.
    EXPECT_TRUE(writeZip(path, parts));
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    // Returns the archive's bytes for the tests that cut or alter them.
    return f.readAll();
}

TEST(Workbook, ReadsStringsNumbersDatesAndGaps)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    writeWorkbook(path);
    QString error;
    EXPECT_EQ(platform::xlsxSheetNames(path, &error), (QStringList{QStringLiteral("一覧"), QStringLiteral("二")}));
    TextTable t;
    // Index 0 is the first sheet in workbook order; headerLine is 2 because the sheet's first row
    // is row 2.
    ASSERT_TRUE(platform::readTableFile(path, 0, t, &error)) << s(error);
    EXPECT_EQ(t.sheet, QStringLiteral("一覧"));
    EXPECT_EQ(t.headerLine, 2);
    EXPECT_EQ(t.header, (QStringList{QStringLiteral("コード"), QStringLiteral("氏名"), QStringLiteral("生年月日"),
                                     QStringLiteral("入社"), QStringLiteral("率")}));
    ASSERT_EQ(t.rows.size(), 2u);
    // The phonetic reading is no part of the text; both date styles give dates.
    EXPECT_EQ(t.rows[0].fields, (QStringList{QStringLiteral("101"), QStringLiteral("山田　太郎"), QStringLiteral("1975/04/01"),
                                             QStringLiteral("2000/04/01"), QStringLiteral("1.25")}));
    EXPECT_EQ(t.rows[0].line, 3);
    // Cells left out are empty; an escaped carriage return is one.
    EXPECT_EQ(t.rows[1].fields, (QStringList{QStringLiteral("102"), QStringLiteral("a\rb"), QString(), QString(),
                                             QStringLiteral("250000")}));
    // Line is the sheet's row number, so the missing row 4 shows as a jump from 3 to 5.
    EXPECT_EQ(t.rows[1].line, 5);

    TextTable second;
    ASSERT_TRUE(platform::readXlsxTable(path, 1, second, &error)) << s(error);
    EXPECT_EQ(second.header, QStringList{QStringLiteral("x")});
    ASSERT_EQ(second.rows.size(), 1u);
    EXPECT_EQ(second.rows[0].fields, QStringList{QStringLiteral("TRUE")});
    // The workbook has two sheets, so index 2 is out of range.
    EXPECT_FALSE(platform::readXlsxTable(path, 2, second, &error));
    EXPECT_EQ(error, QStringLiteral("シートが見つかりません。"));
}

TEST(Workbook, DamagedOrForeignArchivesAreRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    const QByteArray whole = writeWorkbook(path);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    // A zip that is no workbook.
    const QString plainZip = dir.filePath(QStringLiteral("plain.zip"));
    ASSERT_TRUE(writeZip(plainZip, {{QStringLiteral("readme.txt"), QByteArray("hello")}}));
    QFile pz(plainZip);
    ASSERT_TRUE(pz.open(QIODevice::ReadOnly));
    // A byte inside the packed workbook part: it no longer unpacks to what its checksum says.
    QByteArray corrupted = whole;
    // indexOf finds the name first in the part's local header, which comes before the central
    // directory; 15 is the name's length, and 8 more bytes reach into the packed data.
    const qsizetype part = corrupted.indexOf("xl/workbook.xml") + 15 + 8;
    // XOR with a nonzero constant always changes the byte.
    corrupted[part] = char(corrupted[part] ^ 0x5A);
    const std::vector<Case> cases = {
        {"cut in half", whole.left(whole.size() / 2), "壊れているか、途中で切れています"},
        {"zip without workbook", pz.readAll(), "CSVファイルでもExcelファイル"},
        {"damaged part", corrupted, "壊れているか、途中で切れています"},
    };
    // Every case is written to the same file with Truncate, so no bytes of an earlier case remain.
    for (const Case& c : cases) {
        const QString p = dir.filePath(QStringLiteral("case.xlsx"));
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        TextTable t;
        QString error;
        EXPECT_FALSE(platform::readTableFile(p, 0, t, &error)) << c.name;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << c.name << ": " << s(error);
    }
}

} // namespace
