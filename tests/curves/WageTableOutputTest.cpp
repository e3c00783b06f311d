// The wage table as it leaves the program: the CSV file byte for byte, the printed lines and page
// breaks on the writer's recorded operations, and the stops: a refused grid writes and prints
// nothing and leaves the stored table alone.

#include "CurveFixture.h"
#include "curves/WageTableOutput.h"
#include "platform/TableFile.h"
#include "data/DbAccess.h"
#include "platform/Cp932.h"
#include "reports/ReportLayout.h"
#include "reports/ReportWriter.h"
#include "support/Application.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using curvefixture::setDesign;
using curves::DesignGrid;
using reports::ReportOp;

// Converted so that gtest prints readable text on failure.
std::string s(const QString& q) { return q.toStdString(); }

// An unreadable or missing file reads as an empty array, so a file that was never written compares
// as empty.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every test gets an opened company, CSV and Report folders with the report layouts installed, and
// fixed page texts and a fixed date, so the printed header is predictable.
class WageTableOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        curvefixture::openCompany(home);
        ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("CSV")));
        ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("Report")));
        ASSERT_TRUE(reports::installReportLayouts(home.path() + QStringLiteral("Report/")));
        page.yearLabel = QStringLiteral("2020");
        page.companyName = QStringLiteral("テスト工業");
        page.title = QStringLiteral("昇給テスト");
        page.today = QDate(2020, 6, 15);
        page.xCaption = QStringLiteral("年　　齢");
        page.yCaption = QStringLiteral("項　目　Ⅱ");
    }

    // The export always writes this one file name under CSV, so a new export overwrites the last
    // one.
    QString csvPath() const { return home.path() + QStringLiteral("CSV/昇給カーブの設計.CSV"); }

    // Reads the stored wage table back from the database.
    std::vector<data::CurvePointRow> stored()
    {
        std::vector<data::CurvePointRow> rows;
        EXPECT_TRUE(curves::readWageTable(home.dm(), rows));
        return rows;
    }

    // Prints grid; the operations recorded and the document (removed afterwards).
    bool print(const DesignGrid& grid)
    {
        reports::ReportWriter w;
        w.setRecording(true);
        const bool printed = curves::printWageTable(home.dm(), w, grid, 0, 1, page);
        ops = w.operations();
        for (int d = 1; d <= 5; ++d)
            for (const char* f : {"NENREI", "KIN", "KAKU"}) {
                const QString name = QString::fromLatin1(f) + QString::number(d);
                rects[s(name)] = w.fieldRect(name);
            }
        // The preview document is deleted so that tests leave no files behind; the name is empty
        // when nothing was printed.
        if (!home.dm().state.PreviewFile.isEmpty())
            QFile::remove(home.dm().state.PreviewFile);
        return printed;
    }

    // The texts drawn in a field's column: (page, line, text); line -1 is the heading line.
    struct Cell {
        int page;
        int line;
        QString text;
    };
    std::vector<Cell> column(const char* field) const
    {
        const reports::LayoutRect r = rects.at(field);
        std::vector<Cell> out;
        for (const ReportOp& op : ops) {
            if (op.kind != ReportOp::Kind::Text || op.rect.left != r.left || op.rect.right != r.right)
                continue;
            const int dy = op.rect.top - r.top;
            // Every text in the column must have the height of the field.
            EXPECT_EQ(op.rect.bottom - op.rect.top, r.bottom - r.top);
            if (dy == -308) {
                out.push_back({op.page, -1, op.text});
                continue;
            }
            // Any offset off the 508 grid is reported, so a misplaced text shows up with its
            // content.
            EXPECT_EQ((dy - 200) % 508, 0) << s(op.text);
            out.push_back({op.page, (dy - 200) / 508, op.text});
        }
        return out;
    }
    // The tests expect one page break per printed page, so a one-page table records 1.
    int pageBreaks() const
    {
        return int(std::count_if(ops.begin(), ops.end(), [](const ReportOp& op) { return op.kind == ReportOp::Kind::PageBreak; }));
    }
    // Each text written into the named header field, as page:text.
    QStringList fieldTexts(const char* field) const
    {
        QStringList out;
        for (const ReportOp& op : ops)
            if (op.kind == ReportOp::Kind::FieldText && op.field == QLatin1String(field))
                out << QString::number(op.page) + QLatin1Char(':') + op.text;
        return out;
    }

    TestHome home;
    curves::WageTablePage page;
    std::vector<ReportOp> ops;
    std::map<std::string, reports::LayoutRect> rects;
};

// The CSV has the title, a line of design headings, a line of column headings, one line per table
// line for all five designs and a line of averages. Design 1 steps (212,345 − 200,000) / 5 = 2,469
// a year, and inner amounts end on a ten, so 202,469 is written as 202,470. The index is truncated
// (209,880 / 200,000 gives 104). The average of the six amounts is 1,237,045 / 6, giving 206,174.
TEST_F(WageTableOutputTest, CsvOfTheWorkedExampleByteForByte)
{
    DesignGrid grid = curvefixture::workedExample();
    setDesign(grid, 3, {{24, 300000}, {25, 301000}});
    ASSERT_TRUE(curves::exportWageTableCsv(home.dm(), grid, 0, 1, QStringLiteral("昇給テスト")));
    const QString text = QStringLiteral(
        "昇給テスト\r\n"
        ",設計１,,,設計２,,,設計３,,,設計４,,,設計５,\r\n"
        "年齢,職能給,格差,年齢,職能給,格差,年齢,職能給,格差,年齢,職能給,格差,年齢,職能給,格差\r\n"
        "20,200000,100,0,0,0,24,300000,100,0,0,0,0,0,0\r\n"
        "21,202470,101,0,0,0,25,301000,100,0,0,0,0,0,0\r\n"
        "22,204940,102,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
        "23,207410,103,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
        "24,209880,104,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
        "25,212345,106,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
        "平均,206174,2469,,,,平均,300500,1000,,,,,,\r\n");
    // The expected text is encoded as CP932 so that the file can be compared byte for byte.
    const auto bytes = platform::encodeCp932(text, nullptr);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(readFile(csvPath()), *bytes);
    EXPECT_EQ(s(home.dialogs.texts().join(QLatin1Char('|'))), "CSVデレクトリに賃金表が出力されました。");
    // Eight stored rows: six of design 1 and two of design 3.
    EXPECT_EQ(stored().size(), 8u);
}

// A row of the designed wage table.
data::CurvePointRow row(qint64 design, qint64 no, qint64 age, qint64 amount, qint64 index = 0)
{
    data::CurvePointRow r;
    r.SDCO = design;
    r.NO = no;
    r.SNENREI = age;
    r.SKIN = amount;
    r.KAKUSA = index;
    return r;
}

// Calling wageTableCsv directly: a title starting with = is quoted, prefixed with an apostrophe
// and has its inner quotes doubled. Zero amounts and a zero average come out as 0.
TEST(WageTableCsv, ZeroAmountsAreWrittenAsZeroAndTheTitleNeverAsAFormula)
{
    // Design 1 averages 0 with a step of 0; design 2 has a single row of amount 0.
    const std::vector<data::CurvePointRow> rows = {row(1, 1, 20, 0), row(2, 1, 30, 0), row(1, 2, 21, 0)};
    const QString text = curves::wageTableCsv(QStringLiteral("=HYPERLINK(\"x\")"), rows);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Seven pieces: title, design headings, column headings, two table lines, the averages, and
    // the empty piece after the final CRLF.
    ASSERT_EQ(lines.size(), 7) << text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\""));
    EXPECT_EQ(lines[3], QStringLiteral("20,0,0,30,0,0,0,0,0,0,0,0,0,0,0"));
    // Design 2, with a single row, gets its average but an empty step cell, while design 1's step
    // of 0 is written.
    EXPECT_EQ(lines[5], QStringLiteral("平均,0,0,平均,0,,,,,,,,,,")) << "an average of 0 is a 0, not an empty cell";
    EXPECT_TRUE(lines[6].isEmpty());
}

// The workbook: the three heading lines as texts, the table as numbers, the amounts in yen.
TEST(WageTableXlsx, HeadingsTextsTableNumbers)
{
    const std::vector<data::CurvePointRow> rows = {row(1, 1, 20, 200000, 100), row(1, 2, 21, 202470, 100)};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.xlsx"));
    QString error;
    ASSERT_TRUE(curves::writeWageTableXlsx(path, QStringLiteral("=設計"), rows, &error)) << s(error);
    platform::TextTable book;
    ASSERT_TRUE(platform::readXlsxTable(path, 0, book, &error)) << s(error);
    EXPECT_EQ(book.header, QStringList{QStringLiteral("=設計")});   // a text cell: never a formula
    ASSERT_EQ(book.rows.size(), 5u);
    EXPECT_EQ(book.rows[1].fields.mid(0, 3), (QStringList{QStringLiteral("年齢"), QStringLiteral("職能給"), QStringLiteral("格差")}));
    EXPECT_EQ(book.rows[2].fields.mid(0, 4),
              (QStringList{QStringLiteral("20"), QStringLiteral("200000"), QStringLiteral("100"), QStringLiteral("0")}));
    EXPECT_EQ(book.rows[4].fields.mid(0, 3), (QStringList{QStringLiteral("平均"), QStringLiteral("201235"), QStringLiteral("2470")}));
}

TEST_F(WageTableOutputTest, RefusedGridStopsExportAndPrinting)
{
    // A good export first, so that each refused grid can be checked to leave this file untouched.
    ASSERT_TRUE(curves::exportWageTableCsv(home.dm(), curvefixture::workedExample(), 0, 1, QStringLiteral("前回")));
    const QByteArray before = readFile(csvPath());
    ASSERT_FALSE(before.isEmpty());
    home.dialogs.clear();

    struct Case {
        const char* name;
        std::initializer_list<std::pair<qint64, qint64>> points;
        const char* message;
    };
    const Case cases[] = {
        {"unsorted", {{30, 250000}, {30, 260000}}, "年齢は昇順に入力して下さい。1列 1行目"},
        {"amount missing", {{30, 250000}, {35, 0}}, "金額を入力して下さい。1列 2行目"},
        {"x missing", {{0, 250000}}, "年齢を入力して下さい。1列 1行目"},
    };
    // Each bad grid is refused by both the export and printing with the same message naming the
    // column and row. It leaves the CSV and the stored table unchanged, records nothing and clears
    // the preview file name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignGrid bad;
        setDesign(bad, 1, c.points);

        EXPECT_FALSE(curves::exportWageTableCsv(home.dm(), bad, 0, 1, QStringLiteral("新")));
        EXPECT_EQ(s(home.dialogs.texts().join(QLatin1Char('|'))), c.message);
        EXPECT_EQ(readFile(csvPath()), before);
        home.dialogs.clear();

        // A stale preview name, so that the check below shows a refused print empties it.
        home.dm().state.PreviewFile = QStringLiteral("old.pdf");
        EXPECT_FALSE(print(bad));
        EXPECT_EQ(s(home.dialogs.texts().join(QLatin1Char('|'))), c.message);
        EXPECT_TRUE(ops.empty());
        EXPECT_TRUE(home.dm().state.PreviewFile.isEmpty());
        home.dialogs.clear();

        // The table of the last good generation is still there.
        const auto rows = stored();
        // The stored table is still the six rows of the worked example, ending at 212,345.
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(rows.back().SKIN, 212345);
    }
}

// An empty grid is refused by the export and by printing, each with its own message, and no file
// or operation is produced.
TEST_F(WageTableOutputTest, NothingToWriteOrPrint)
{
    EXPECT_FALSE(curves::exportWageTableCsv(home.dm(), DesignGrid{}, 0, 1, QString()));
    EXPECT_FALSE(print(DesignGrid{}));
    EXPECT_EQ(s(home.dialogs.texts().join(QLatin1Char('|'))), "賃金表データは有りません。|印刷対象データは有りません。");
    EXPECT_FALSE(QFile::exists(csvPath()));
    EXPECT_TRUE(ops.empty());
}

// Without the CSV folder the export fails, with exactly one error message that names the file.
TEST_F(WageTableOutputTest, MissingCsvFolderIsReportedAsAFailure)
{
    ASSERT_TRUE(QDir(home.path() + QStringLiteral("CSV")).removeRecursively());
    EXPECT_FALSE(curves::exportWageTableCsv(home.dm(), curvefixture::workedExample(), 0, 1, QString()));
    ASSERT_EQ(home.dialogs.log.size(), 1u);
    EXPECT_EQ(home.dialogs.log[0].kind, platform::MessageKind::Error);
    EXPECT_TRUE(home.dialogs.log[0].text.contains(QStringLiteral("昇給カーブの設計.CSV"))) << s(home.dialogs.log[0].text);
}

TEST_F(WageTableOutputTest, PrintedWorkedExampleOnOnePage)
{
    ASSERT_TRUE(print(curvefixture::workedExample()));
    EXPECT_FALSE(home.dm().state.PreviewFile.isEmpty());
    EXPECT_EQ(pageBreaks(), 1);
    EXPECT_EQ(s(fieldTexts("NENDO").join(QLatin1Char('|'))), "1:2020 年度");
    EXPECT_EQ(s(fieldTexts("CORPNAME").join(QLatin1Char('|'))), "1:テスト工業");
    EXPECT_EQ(s(fieldTexts("TITLE").join(QLatin1Char('|'))), "1:昇給テスト");
    EXPECT_EQ(s(fieldTexts("YMD").join(QLatin1Char('|'))), "1:2020年06月15日　　P. 1");

    auto texts = [this](const char* field) {
        QStringList out;
        for (const Cell& c : column(field))
            out << QStringLiteral("%1/%2 %3").arg(c.page).arg(c.line).arg(c.text);
        return s(out.join(QLatin1Char('|')));
    };
    EXPECT_EQ(texts("NENREI1"), "1/-1 年　　齢|1/0 20|1/1 21|1/2 22|1/3 23|1/4 24|1/5 25|1/31 平均");
    EXPECT_EQ(texts("KIN1"), "1/-1 項　目　Ⅱ|1/0 200,000|1/1 202,470|1/2 204,940|1/3 207,410|1/4 209,880|1/5 212,345"
                             "|1/31 206,174");
    // The index column's average is the yearly step, 2,469, printed with a separator.
    EXPECT_EQ(texts("KAKU1"), "1/-1 格差|1/0 100|1/1 101|1/2 102|1/3 103|1/4 104|1/5 106|1/31 2,469");
    // Designs without rows get their headings and nothing else.
    EXPECT_EQ(texts("KIN5"), "1/-1 項　目　Ⅱ");
    // The x headings are centred, everything else right-aligned.
    for (const ReportOp& op : ops) {
        if (op.kind != ReportOp::Kind::Text)
            continue;
        // Only texts equal to the x caption count as x headings and are centred.
        const bool xHeading = op.text == page.xCaption;
        EXPECT_EQ(op.align, xHeading ? reports::Align::Center : reports::Align::Right) << s(op.text);
    }
}

TEST_F(WageTableOutputTest, PageBreaksOfLongTables)
{
    struct Case {
        const char* name;
        qint64 lastAge;
        int pages;              // pages printed
        int rowsOnLastPage;     // data lines of the last page
    };
    const Case cases[] = {
        {"20 to 60: 41 lines", 60, 2, 9},
        {"31 lines leave room for the averages", 50, 1, 31},
        {"32 lines: the averages on a page of their own", 51, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignGrid grid;
        // Design 2 rises 3,000 a year, so every age from 20 to lastAge gets its own line.
        setDesign(grid, 2, {{20, 200000}, {c.lastAge, 200000 + (c.lastAge - 20) * 3000}});
        ASSERT_TRUE(print(grid));
        EXPECT_EQ(pageBreaks(), c.pages);
        const std::vector<Cell> ages = column("NENREI2");
        int lastPageRows = 0;
        int firstPageRows = 0;
        for (const Cell& cell : ages) {
            // Headings and the averages are skipped so that only data lines are counted.
            if (cell.line < 0 || cell.text == QStringLiteral("平均"))
                continue;
            firstPageRows += cell.page == 1;
            lastPageRows += cell.page == c.pages;
        }
        // A single page holds all lastAge − 19 lines, and otherwise page 1 is full with 32.
        EXPECT_EQ(firstPageRows, c.pages == 1 ? c.lastAge - 19 : 32);
        if (c.pages > 1) {
            EXPECT_EQ(lastPageRows, c.rowsOnLastPage);
        }
        // The last age printed is the design's end, the averages close the last page on line 31.
        const Cell& averages = ages.back();
        EXPECT_EQ(s(averages.text), "平均");
        EXPECT_EQ(averages.page, c.pages);
        EXPECT_EQ(averages.line, 31);
        QString lastAge;
        for (const Cell& cell : ages)
            if (cell.line >= 0 && cell.text != QStringLiteral("平均"))
                lastAge = cell.text;
        // The last data line printed is the design's final age.
        EXPECT_EQ(s(lastAge), std::to_string(c.lastAge));
        // Every page has its header with its number.
        EXPECT_EQ(fieldTexts("YMD").size(), c.pages);
        // The last header's page number equals the page count.
        EXPECT_TRUE(fieldTexts("YMD").back().endsWith(QStringLiteral("P. ") + QString::number(c.pages)));
    }
}

} // namespace
