// Workbooks written with libxlsxwriter, read back through the table reader and looked into as XML:
// numbers keep their formats, dates stay dates, the header is frozen, Japanese text gets wide columns.

#include "platform/TableFile.h"
#include "platform/XlsxFile.h"

#include <QTemporaryDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

#include "ZipParts.h"

using platform::XlsxCell;

namespace {

// Lets gtest print QString texts.
std::string s(const QString& q) { return q.toStdString(); }

// Each display text must give the expected kind; number and format are checked only for Number
// cells.
TEST(XlsxCell, DisplayTextsBecomeNumbersWithTheirFormats)
{
    struct Case {
        const char* text;
        XlsxCell::Kind kind;
        double number;
        const char* format;
    };
    // Worked cases: "12.5%" is read as 0.125, and its one decimal gives "0.0%"; "1.250" keeps its
    // three decimals as "0.000"; "42" has no grouping or decimals and so no format; "12,34" and
    // "0123-45" stay text.
    const Case cases[] = {
        {"1,234,567", XlsxCell::Kind::Number, 1234567, "#,##0"},
        {"-12,000", XlsxCell::Kind::Number, -12000, "#,##0"},
        {"42", XlsxCell::Kind::Number, 42, ""},
        {"12.5%", XlsxCell::Kind::Number, 0.125, "0.0%"},
        {"-3.25%", XlsxCell::Kind::Number, -0.0325, "0.00%"},
        {"7%", XlsxCell::Kind::Number, 0.07, "0%"},
        {"1.250", XlsxCell::Kind::Number, 1.25, "0.000"},
        {"12,345.67", XlsxCell::Kind::Number, 12345.67, "#,##0.00"},
        {"0123-45", XlsxCell::Kind::Text, 0, ""},
        {"12,34", XlsxCell::Kind::Text, 0, ""},
        {"全体", XlsxCell::Kind::Text, 0, ""},
        {"", XlsxCell::Kind::Empty, 0, ""},
    };
    for (const Case& c : cases) {
        const XlsxCell cell = XlsxCell::fromDisplayText(QString::fromUtf8(c.text));
        EXPECT_EQ(cell.kind, c.kind) << c.text;
        if (c.kind == XlsxCell::Kind::Number) {
            EXPECT_DOUBLE_EQ(cell.number, c.number) << c.text;
            EXPECT_EQ(s(cell.format), c.format) << c.text;
        }
    }
    // Full-width characters count two units and half-width ones one: five full-width characters
    // give 10, and the eight half-width kana, space and letters of the second text give 8.
    EXPECT_EQ(platform::displayWidth(QStringLiteral("山田　太郎")), 10);
    EXPECT_EQ(platform::displayWidth(QStringLiteral("ﾔﾏﾀﾞ abc")), 8);
}

TEST(XlsxFile, WrittenWorkbookReadsBackWithFrozenHeaderAndWideColumns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    platform::XlsxSheet sheet;
    // Read back below as 社員_一覧_, with each bracket turned into an underscore.
    sheet.name = QStringLiteral("社員[一覧]");   // brackets are not allowed in a sheet name
    sheet.rows.push_back({XlsxCell::ofText(QStringLiteral("コード")), XlsxCell::ofText(QStringLiteral("氏名")),
                          XlsxCell::ofText(QStringLiteral("入社")), XlsxCell::ofText(QStringLiteral("基本給")),
                          XlsxCell::ofText(QStringLiteral("率"))});
    // The long name is twelve full-width characters, 24 half-width units, which the width check at
    // the end relies on.
    sheet.rows.push_back({XlsxCell::ofNumber(101), XlsxCell::ofText(QStringLiteral("長谷川　小百合之助左衛門")),
                          XlsxCell::ofDate(QDate(1998, 4, 1)), XlsxCell::ofNumber(412000, QStringLiteral("#,##0")),
                          XlsxCell::ofNumber(0.125, QStringLiteral("0.0%"))});
    // "001" is text and must come back with its leading zeros; empty cells read back as empty
    // fields.
    sheet.rows.push_back({XlsxCell::ofNumber(102), XlsxCell::ofText(QStringLiteral("001")), XlsxCell::empty(),
                          XlsxCell::ofNumber(1.5), XlsxCell::empty()});
    QString error;
    ASSERT_TRUE(platform::writeXlsxFile(path, {sheet, platform::XlsxSheet{QStringLiteral("二"), {}, 0}}, &error)) << s(error);
    // No file with the .part suffix is left next to the written workbook.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));

    EXPECT_EQ(platform::xlsxSheetNames(path, &error), (QStringList{QStringLiteral("社員_一覧_"), QStringLiteral("二")}));
    platform::TextTable t;
    ASSERT_TRUE(platform::readXlsxTable(path, 0, t, &error)) << s(error);
    ASSERT_EQ(t.rows.size(), 2u);
    // Formats do not reach the read-back text: 412000 comes back without grouping and 0.125 as a
    // plain number, while the date comes back as 1998/04/01.
    EXPECT_EQ(t.rows[0].fields, (QStringList{QStringLiteral("101"), QStringLiteral("長谷川　小百合之助左衛門"),
                                             QStringLiteral("1998/04/01"), QStringLiteral("412000"), QStringLiteral("0.125")}));
    EXPECT_EQ(t.rows[1].fields, (QStringList{QStringLiteral("102"), QStringLiteral("001"), QString(), QStringLiteral("1.5"), QString()}));

    const QString xml = QString::fromUtf8(zipPartOf(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_TRUE(xml.contains(QStringLiteral("state=\"frozen\""))) << s(xml.left(600));
    EXPECT_TRUE(QString::fromUtf8(zipPartOf(path, QStringLiteral("xl/styles.xml"))).contains(QStringLiteral("#,##0")));
    // The name column is as wide as its 24 half-width units, the code column at its minimum.
    const QRegularExpression col(QStringLiteral("<col min=\"(\\d+)\" max=\"\\d+\" width=\"([\\d.]+)\""));
    std::map<int, double> widths;
    for (auto it = col.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        widths[m.captured(1).toInt()] = m.captured(2).toDouble();
    }
    ASSERT_TRUE(widths.count(1) && widths.count(2));
    EXPECT_GT(widths[2], 25.0);
    // Column 1 holds only short values, so its width stays under 10.
    EXPECT_LT(widths[1], 10.0);
}

TEST(XlsxFile, UnwritablePlaceSaysSoAndLeavesNothing)
{
    QTemporaryDir dir;
    // The folder missing does not exist in the temporary directory, so the target cannot be
    // created.
    const QString path = dir.filePath(QStringLiteral("missing/out.xlsx"));
    QString error;
    EXPECT_FALSE(platform::writeXlsxFile(path, {platform::XlsxSheet{QStringLiteral("a"), {{XlsxCell::ofNumber(1)}}, 1}}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("書き込めません"))) << s(error);
    // A failed write leaves no file at the target path.
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
