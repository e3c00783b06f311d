// The employee import and export: files as other programs write them, the register's checks on
// every row, refusal as a whole with the year database byte for byte unchanged, the update of
// existing codes, the remembered mapping, and export -> import as an identity. The command-line
// runners are driven here as well: they are the import's whole path without a window.

#include "MasterFixture.h"

#include "master/EmployeeImport.h"
#include "master/EmployeeImportDialog.h"
#include "platform/Cp932.h"
#include "platform/TableFile.h"
#include "shell/EmployeeCommands.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QPushButton>
#include <QTableWidget>
#include <QFile>
#include <QTextStream>

namespace {

// MASTER_FIXTURES is a string macro naming the folder of sample input files. The names passed here
// are ASCII, so Latin-1 decoding is enough.
QString fixture(const char* name) { return QStringLiteral(MASTER_FIXTURES "/") + QString::fromLatin1(name); }

// Returns the SHA-256 of the whole file, or an empty array if the file cannot be opened. Comparing
// the year database's hash before and after an import shows that not a byte changed.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class EmployeeImport : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        // Registers a work form and evaluations, so that the work-form and evaluation columns of
        // imported rows have codes to be checked against.
        addWorkFormAndEvaluations(dm());
    }

    // The year database file of 2020, the year every import here targets.
    QString yearDb() { return dm().yearDatabasePath(2020); }

    // The command line's import; its exit status, and what it wrote to stderr in *errText.
    int runImport(const QString& path, bool update = false, bool dryRun = false, QString* errText = nullptr, int sheet = 0)
    {
        QString outBuf, errBuf;
        QTextStream out(&outBuf), err(&errBuf);
        // Every import targets year 2020 and company 1. sheet picks a workbook sheet by index,
        // update allows codes that are already registered, and dryRun checks without storing.
        app::ImportCommand c;
        c.file = path;
        c.year = 2020;
        c.kco = 1;
        c.sheet = sheet;
        c.update = update;
        c.dryRun = dryRun;
        // Returns 0 when the file was taken and 1 when it was refused, as the tests below expect.
        const int rc = app::runEmployeeImport(dm(), c, out, err);
        // QTextStream buffers its writes, so err is flushed before errBuf is read; without the
        // flush the message could still be missing.
        err.flush();
        if (errText)
            *errText = errBuf;
        return rc;
    }

    QString write(const char* name, const QByteArray& bytes)
    {
        const QString p = home.path() + QString::fromLatin1(name);
        QFile f(p);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that
        // return void. Truncate makes the file start empty even if the name already exists.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return p;
    }

    data::EmployeeRow employee(int code)
    {
        data::EmployeeRow e;
        data::SelectRow(dm().yearDb, dm().yearQuery, false, QStringLiteral("select * from VSYAIN "),
                     QStringLiteral(" WHERE KCO = 1 AND NENDO = 2020 AND SCO = ") + QString::number(code), e);
        return e;
    }
    // Counts only company 1's rows, so no other company's employees affect the result.
    qint64 employees(const char* table)
    {
        return count2(QStringLiteral("select count(*) from ") + QString::fromLatin1(table) + QStringLiteral(" where KCO = 1"));
    }
};

TEST_F(EmployeeImport, SpreadsheetCsvInCp932IsStoredInBothTables)
{
    QString err;
    ASSERT_EQ(runImport(fixture("employees-cp932.csv"), false, false, &err), 0) << s(err);
    // Each employee gets one row in MSYAIN1 and one in MSYAIN2.
    EXPECT_EQ(employees("MSYAIN1"), 3);
    EXPECT_EQ(employees("MSYAIN2"), 3);

    const data::EmployeeRow a = employee(101);
    EXPECT_EQ(a.SNA, QStringLiteral("山田　太郎"));
    EXPECT_EQ(a.SCOT, QStringLiteral("A-101"));
    EXPECT_EQ(a.SEIHI, 19750401);
    EXPECT_EQ(a.NYUHI, 19980401);
    // Quoted fields keep their embedded comma and their CRLF line break.
    EXPECT_EQ(a.YAKU, QStringLiteral("部長, 営業"));
    EXPECT_EQ(a.GAKU, QStringLiteral("大学\r\n経済学部"));
    EXPECT_EQ(a.TOUKYU, 5);
    EXPECT_EQ(a.TCO, 5);
    EXPECT_EQ(a.MCO, 1);
    EXPECT_EQ(a.KKYU1, 412000);    // "412,000" as the spreadsheet formatted it
    EXPECT_EQ(a.TEATE1, 30000);    // "30,000円"
    EXPECT_EQ(a.SYOUYO, 800000);
    EXPECT_DOUBLE_EQ(a.SRITSU, 1.25);
    EXPECT_EQ(a.SYOTEI, 442000);   // the register's totals
    EXPECT_EQ(a.NENSYU, 442000 * 12 + 800000);
    EXPECT_FALSE(a.NEWDAY1.isEmpty());

    const data::EmployeeRow b = employee(102);
    EXPECT_EQ(b.SEIBETSU, 1);
    EXPECT_EQ(b.SYOUYO, 450000);
    // Full-width digits in the code; a CP932 extension character in the name.
    const data::EmployeeRow c = employee(103);
    EXPECT_EQ(c.SNA, QStringLiteral("髙橋　一郎"));
    EXPECT_EQ(c.SEIHI, 20000229);
    EXPECT_EQ(c.MCO, 0);
}

TEST_F(EmployeeImport, WorkbookOfAnotherProgramFirstOrChosenSheet)
{
    QString err;
    ASSERT_EQ(runImport(fixture("employees.xlsx"), false, false, &err), 0) << s(err);
    EXPECT_EQ(employees("MSYAIN1"), 3);
    const data::EmployeeRow a = employee(201);
    EXPECT_EQ(a.SNA, QStringLiteral("鈴木　次郎"));
    EXPECT_EQ(a.SEIHI, 19800615);   // a date cell
    EXPECT_EQ(a.NKKYU1, 326000);
    EXPECT_EQ(a.UPK, 6000);
    EXPECT_DOUBLE_EQ(a.SRITSU, 1.5);
    EXPECT_EQ(employee(202).TEATE1, 0);   // an empty cell keeps the default
    EXPECT_EQ(employee(202).SEIBETSU, 1);

    // Sheet index 1 reads the second sheet. Its codes differ from the first sheet's, so no update
    // is needed.
    ASSERT_EQ(runImport(fixture("employees.xlsx"), false, false, &err, 1), 0) << s(err);
    EXPECT_EQ(employee(301).SNA, QStringLiteral("別シート　五郎"));
}

TEST_F(EmployeeImport, ExistingCodesAreUpdatedOnlyWhenAskedAndKeepUnmappedFields)
{
    // Stores code 5 with a name and a YAKU. The later files map only the code and 基本給1.
    ASSERT_EQ(runImport(write("first.csv", QStringLiteral("社員コード,氏名,役職,基本給1\n5,山本,係長,200000\n").toUtf8())), 0);
    const QString second = write("second.csv", QStringLiteral("社員コード,基本給1\n5,210000\n6,190000\n").toUtf8());
    const QString third = write("third.csv", QStringLiteral("社員コード,基本給1\n5,210000\n").toUtf8());
    QString err;
    const QByteArray before = fileHash(yearDb());
    EXPECT_EQ(runImport(third, false, false, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("既に登録されている社員コードが1件あります（最初は2行目）"))) << s(err);
    EXPECT_EQ(fileHash(yearDb()), before);

    // Row 6 is new and has no name: refused, nothing stored.
    EXPECT_EQ(runImport(second, true, false, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("3行目 氏名: 氏名は必ず入力してください。"))) << s(err);
    EXPECT_EQ(fileHash(yearDb()), before);

    EXPECT_EQ(runImport(third, true, true, &err), 0);   // dry run
    EXPECT_EQ(fileHash(yearDb()), before);
    EXPECT_EQ(runImport(third, true, false, &err), 0) << s(err);
    const data::EmployeeRow e = employee(5);
    EXPECT_EQ(e.KKYU1, 210000);
    EXPECT_EQ(e.SNA, QStringLiteral("山本"));
    EXPECT_EQ(e.YAKU, QStringLiteral("係長"));
    // The update rewrites code 5 in place rather than adding a second MSYAIN2 row.
    EXPECT_EQ(employees("MSYAIN2"), 1);
}

struct BadFile {
    const char* name;
    QByteArray bytes;
    const char* message;   // part of what the import says
};

// Every bad input is refused with its reason, and the year database is byte for byte what it was.
TEST_F(EmployeeImport, BadFilesAreRefusedWithNothingChanged)
{
    // One employee exists beforehand, and every bad file below is imported with update allowed, so
    // a registered code is never what refuses it.
    ASSERT_EQ(runImport(write("base.csv", QStringLiteral("社員コード,氏名\n1,既存\n").toUtf8())), 0);
    const QByteArray header = QStringLiteral("社員コード,氏名,生年月日,資格等級,就労形態,評価本年,マーク,基本給1\n").toUtf8();
    QFile truncatedSource(fixture("employees.xlsx"));
    ASSERT_TRUE(truncatedSource.open(QIODevice::ReadOnly));
    const QByteArray workbook = truncatedSource.readAll();
    // Just over a million data rows. The reserve sizes the buffer at about 14 bytes a row, so
    // appending does not regrow it.
    QByteArray millionRows = "社員コード,氏名\n";
    millionRows.reserve(14 * 1000001);
    for (int i = 1; i <= 1000001; ++i)
        millionRows += QByteArray::number(i) + ",name\n";
    QByteArray euc("\xBC\xD2\xB0\xF7\xA5\xB3\xA1\xBC\xA5\xC9,\xBB\xE1\xCC\xBE\n1,\xBB\xB3\xC5\xC4\n");

    const std::vector<BadFile> cases = {
        {"empty.csv", QByteArray(), "ファイルが空です"},
        {"picture.csv", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20), "CSVファイルでもExcelファイル"},
        {"truncated.xlsx", workbook.left(workbook.size() * 2 / 3), "壊れているか、途中で切れています"},
        {"euc.csv", euc, "EUC-JP"},
        {"utf16.csv", QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(QStringLiteral("社員コード").utf16()), 10), "UTF-16"},
        {"columns.csv", header + "2,佐藤,1980/1/1,1,1,1,1,200000\n3,鈴木,1980/1/1\n", "3行目 : 列の数が見出しと違います（見出し8列、この行3列）"},
        {"duplicate.csv", header + "2,佐藤,,,,,,\n2,鈴木,,,,,,\n", "3行目 社員コード: 社員コード2は2行目と重複しています。"},
        {"field.csv", "社員コード,氏名\n2," + QByteArray(10 * 1024 * 1024, 'x') + "\n", "2行目に長すぎる項目があります"},
        {"million.csv", millionRows, "行数が多すぎます"},
        {"date.csv", header + "2,佐藤,1980/2/30,,,,,\n", "2行目 生年月日: 日付は 1985/04/01 の形で入力して下さい。"},
        {"grade.csv", header + "2,佐藤,,12,,,,\n", "2行目 資格等級: 存在しないコードです。"},
        {"workform.csv", header + "2,佐藤,,,3,,,\n", "2行目 就労形態: 存在しないコードです。"},
        {"evaluation.csv", header + "2,佐藤,,,,9,,\n", "2行目 評価本年: 存在しないコードです。"},
        {"money.csv", header + "2,佐藤,,,,,,123456789\n", "2行目 基本給1: 入力範囲外です。"},
        {"amount.csv", header + "2,佐藤,,,,,,12万\n", "2行目 基本給1: 数値を入力してください。"},
        {"name.csv", header + "2,佐藤佐藤佐藤佐藤佐藤佐藤佐藤佐藤佐藤佐藤佐藤,,,,,,\n", "2行目 氏名: 入力範囲外です。"},
        {"cp932.csv", header + QStringLiteral("2,𠮷田,,,,,,\n").toUtf8(), "2行目 氏名: 「𠮷」はShift-JIS(CP932)で書けない文字です。"},
        {"code.csv", header + "0,佐藤,,,,,,\n", "2行目 社員コード: ０は入力できません。"},
        {"nocode.csv", "番号,氏名\n2,佐藤\n", "社員コードの列が選ばれていません。"},
        {"headeronly.csv", header, "取り込む行がありません"},
    };
    const QByteArray before = fileHash(yearDb());
    for (const BadFile& c : cases) {
        QString err;
        // Each file is refused with exit status 1, even though update is allowed.
        EXPECT_EQ(runImport(write(c.name, c.bytes), true, false, &err), 1) << c.name;
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << c.name << ": " << s(err);
        EXPECT_EQ(fileHash(yearDb()), before) << c.name;
    }
    // Only the row stored from base.csv is left after every case.
    EXPECT_EQ(employees("MSYAIN1"), 1);
}

TEST_F(EmployeeImport, EveryBadRowIsListed)
{
    const QByteArray file = QStringLiteral("社員コード,氏名,性別,生年月日\n"
                                           "2,佐藤,男,1980/1/1\n"
                                           "3,,女,1980/1/1\n"
                                           "4,田中,?,1980/13/1\n")
                                .toUtf8();
    platform::TextTable table;
    QString error;
    // The table is parsed from memory, and planEmployeeImport only plans. Nothing is written, and
    // every issue is collected instead of stopping at the first.
    ASSERT_TRUE(platform::readCsvTable(file, table, &error));
    const master::ImportPlan plan = master::planEmployeeImport(dm(), table, master::automaticMapping(table.header));
    // Row 4 has two issues, listed in column order, so there are three issues in all.
    ASSERT_EQ(plan.issues.size(), 3u);
    EXPECT_EQ(plan.issues[0].line, 3);
    EXPECT_EQ(plan.issues[0].column, QStringLiteral("氏名"));
    EXPECT_EQ(plan.issues[1].line, 4);
    EXPECT_EQ(plan.issues[1].column, QStringLiteral("性別"));
    EXPECT_EQ(plan.issues[2].column, QStringLiteral("生年月日"));
    // The issue list is a CSV with a header row and CRLF line ends.
    EXPECT_EQ(master::importIssuesCsv(plan.issues),
              QStringLiteral("行,列,内容\r\n3,氏名,氏名は必ず入力してください。\r\n"
                             "4,性別,性別は「男」か「女」で入力して下さい。\r\n"
                             "4,生年月日,日付は 1985/04/01 の形で入力して下さい。\r\n"));
}

TEST_F(EmployeeImport, MappingByNameAndRememberedPerCompany)
{
    const QStringList header = {QStringLiteral("ＳＣＯ"), QStringLiteral("氏 名"), QStringLiteral("給与"), QStringLiteral("入社年月日")};
    // Full-width letters match their half-width form, and blanks inside a header are ignored. A
    // header with no match, such as 給与, maps to -1.
    master::ImportMapping m = master::automaticMapping(header);
    EXPECT_EQ(m[size_t(master::ImportField::Code)], 0);   // the table column, in full width
    EXPECT_EQ(m[size_t(master::ImportField::Name)], 1);   // blanks do not count
    EXPECT_EQ(m[size_t(master::ImportField::Base1)], -1);
    EXPECT_EQ(m[size_t(master::ImportField::Hire)], 3);

    m[size_t(master::ImportField::Base1)] = 2;
    m[size_t(master::ImportField::Hire)] = -1;
    // Stored under the home folder for company 1, keyed by header names rather than by positions.
    master::rememberMapping(home.path(), 1, header, m);
    // The same columns in another order: found by name; a field left out stays out.
    const QStringList moved = {QStringLiteral("入社年月日"), QStringLiteral("給与"), QStringLiteral("ＳＣＯ"), QStringLiteral("氏 名")};
    const master::ImportMapping again = master::rememberedMapping(home.path(), 1, moved);
    EXPECT_EQ(again[size_t(master::ImportField::Base1)], 1);
    EXPECT_EQ(again[size_t(master::ImportField::Code)], 2);
    // Hire was set to -1 by hand, and that choice wins over the automatic match of its header.
    EXPECT_EQ(again[size_t(master::ImportField::Hire)], -1);
    // Another company has its own.
    EXPECT_EQ(master::rememberedMapping(home.path(), 2, moved)[size_t(master::ImportField::Base1)], -1);
}

// The dialog: a file read and checked at once, its preview, the question for existing codes, the
// refused rows saved as a file, and the mapping remembered for the next file of the company.
TEST_F(EmployeeImport, DialogPreviewsAsksOnceAndSavesTheIssues)
{
    // Code 101 is registered first, so one row of the fixture file will be an update.
    ASSERT_EQ(runImport(write("base.csv", QStringLiteral("社員コード,氏名\n101,旧姓\n").toUtf8())), 0);
    master::EmployeeImportDialog dialog(dm());
    ASSERT_TRUE(dialog.loadFile(fixture("employees-cp932.csv")));
    EXPECT_EQ(dialog.GridPreview->rowCount(), 3);
    EXPECT_EQ(dialog.GridPreview->item(0, 2)->text(), QStringLiteral("山田　太郎"));
    // Preview columns follow ImportField order, and the amount is shown without its separator.
    EXPECT_EQ(dialog.GridPreview->item(0, int(master::ImportField::Base1))->text(), QStringLiteral("412000"));
    EXPECT_EQ(dialog.GridIssues->rowCount(), 0);
    ASSERT_TRUE(dialog.btnImport->isEnabled());

    // Asked once for the registered code 101; No stores nothing.
    const QByteArray before = fileHash(yearDb());
    // answer sets the reply to the next question box. Answering No cancels the whole import.
    home.dialogs.answer(false);
    dialog.btnImport->click();
    EXPECT_EQ(fileHash(yearDb()), before);
    home.dialogs.answer(true);
    dialog.btnImport->click();
    // Two new rows plus the updated 101 give three employees.
    EXPECT_EQ(employees("MSYAIN1"), 3);
    EXPECT_EQ(employee(101).SNA, QStringLiteral("山田　太郎"));
    EXPECT_TRUE(home.dialogs.texts().contains(QStringLiteral("取り込みました。（新規2件、更新1件）")))
        << s(home.dialogs.texts().join(u'|'));

    // A file with bad rows: listed, not importable, the list saved in CP932.
    ASSERT_TRUE(dialog.loadFile(write("bad.csv", QStringLiteral("番号,氏名,生年月日\n7,佐藤,1980/2/30\n8,,\n").toUtf8())));
    // The code column has another name: mapped by hand, as the user does.
    auto* codeBox = static_cast<QComboBox*>(dialog.GridMapping->cellWidget(int(master::ImportField::Code), 1));
    // No header here matches the code column, so its box starts at index 0, with no column chosen.
    // Index 1 picks the file's first column, 番号.
    EXPECT_EQ(codeBox->currentIndex(), 0);
    codeBox->setCurrentIndex(1);
    // Changing the mapping disables import until the file is checked again.
    EXPECT_FALSE(dialog.btnImport->isEnabled());
    dialog.btnCheck->click();
    ASSERT_EQ(dialog.GridIssues->rowCount(), 2);
    EXPECT_EQ(dialog.GridIssues->item(0, 1)->text(), QStringLiteral("生年月日"));
    EXPECT_FALSE(dialog.btnImport->isEnabled());
    const QString saved = home.path() + QStringLiteral("issues.csv");
    // answerFile supplies the path that the save dialog would return.
    home.dialogs.answerFile(saved);
    dialog.btnSaveIssues->click();
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The saved list is in CP932, so it is decoded before being compared with the issue text.
    EXPECT_EQ(platform::decodeCp932(f.readAll()), master::importIssuesCsv(dialog.plan().issues));

    // After a good import of that layout its hand-made mapping comes back.
    ASSERT_TRUE(dialog.loadFile(write("good.csv", QStringLiteral("番号,氏名\n9,伊藤\n").toUtf8())));
    // The header is the same as the earlier bad file's, so the same hand mapping applies.
    codeBox->setCurrentIndex(1);
    dialog.btnCheck->click();
    dialog.btnImport->click();
    EXPECT_EQ(employee(9).SNA, QStringLiteral("伊藤"));
    // A fresh dialog, so the mapping can only come from what the successful import remembered. It
    // is found by name even though the columns are swapped.
    master::EmployeeImportDialog again(dm());
    ASSERT_TRUE(again.loadFile(write("next.csv", QStringLiteral("氏名,番号\n高木,10\n").toUtf8())));
    EXPECT_EQ(again.mapping()[size_t(master::ImportField::Code)], 1);
    EXPECT_TRUE(again.btnImport->isEnabled());
}

// The installed sample company, exported, emptied and imported again, exports the same bytes; in
// both encodings, and as an update of every employee.
TEST(EmployeeExport, ExportImportIsAnIdentity)
{
    ensureApplication();
    TestHome home(false);
    ASSERT_TRUE(home.openInstalledSample());
    data::DataModule& dm = home.dm();
    // Both encodings run the same cycle on the same data. It exports, imports as an update and
    // exports again, then empties the company, imports as new and exports once more.
    for (bool cp932 : {false, true}) {
        SCOPED_TRACE(cp932 ? "CP932" : "UTF-8");
        const QString first = home.path() + QStringLiteral("first.csv");
        const QString second = home.path() + QStringLiteral("second.csv");
        QString outBuf, errBuf;
        QTextStream out(&outBuf), err(&errBuf);
        ASSERT_EQ(app::runEmployeeExport(dm, first, 2020, 1, cp932, out, err), 0) << s(errBuf);
        QFile f1(first);
        ASSERT_TRUE(f1.open(QIODevice::ReadOnly));
        const QByteArray exported = f1.readAll();
        // Only the UTF-8 export starts with a byte-order mark.
        EXPECT_EQ(exported.startsWith("\xEF\xBB\xBF"), !cp932);
        const qint64 count = scalar(dm.yearDb, QStringLiteral("select count(*) from MSYAIN1 where KCO = 1"));
        // More than five employees, so the identity is shown on a real list rather than a trivial
        // one.
        ASSERT_GT(count, 5);

        app::ImportCommand c;
        c.file = first;
        c.year = 2020;
        c.kco = 1;
        c.update = true;
        // As an update, every code already exists, and every row is rewritten from the file.
        ASSERT_EQ(app::runEmployeeImport(dm, c, out, err), 0) << s(errBuf);
        ASSERT_EQ(app::runEmployeeExport(dm, second, 2020, 1, cp932, out, err), 0);
        QFile f2(second);
        ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
        EXPECT_EQ(f2.readAll(), exported) << "as an update";

        // Both tables are emptied for company 1, so the next import must create every row again.
        ASSERT_TRUE(dm.yearDb.executeRaw(QStringLiteral("delete from MSYAIN1 where KCO = 1; delete from MSYAIN2 where KCO = 1")));
        c.update = false;
        ASSERT_EQ(app::runEmployeeImport(dm, c, out, err), 0) << s(errBuf);
        // MSYAIN2 gets back as many rows as MSYAIN1 had before the delete.
        EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("select count(*) from MSYAIN2 where KCO = 1")), count);
        ASSERT_EQ(app::runEmployeeExport(dm, second, 2020, 1, cp932, out, err), 0);
        QFile f3(second);
        ASSERT_TRUE(f3.open(QIODevice::ReadOnly));
        EXPECT_EQ(f3.readAll(), exported) << "into an emptied company";
    }

    // The workbook export reads back to the same employees.
    const QString csv = home.path() + QStringLiteral("before.csv");
    const QString book = home.path() + QStringLiteral("list.xlsx");
    const QString after = home.path() + QStringLiteral("after.csv");
    QString outBuf, errBuf, error;
    QTextStream out(&outBuf), err(&errBuf);
    // This CSV export, taken before the delete, is the reference that the workbook round trip is
    // compared against.
    ASSERT_EQ(app::runEmployeeExport(dm, csv, 2020, 1, false, out, err), 0);
    ASSERT_TRUE(master::exportEmployeesXlsx(dm, book, &error)) << s(error);
    ASSERT_TRUE(dm.yearDb.executeRaw(QStringLiteral("delete from MSYAIN1 where KCO = 1; delete from MSYAIN2 where KCO = 1")));
    app::ImportCommand c;
    c.file = book;
    c.year = 2020;
    c.kco = 1;
    ASSERT_EQ(app::runEmployeeImport(dm, c, out, err), 0) << s(errBuf);
    ASSERT_EQ(app::runEmployeeExport(dm, after, 2020, 1, false, out, err), 0);
    QFile a(csv), b(after);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), a.readAll()) << "through the workbook";
    home.expectNoUnexpected();
}

} // namespace
