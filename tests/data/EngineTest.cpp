// The engine, the data module's open operations and the common conversions.

#include "data/Common.h"
#include "data/DbAccess.h"
#include "data/Schema.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace data;

namespace {
// Converts a QString to a std::string for gtest output and comparisons.
std::string s(const QString& q) { return q.toStdString(); }

// A failing ASSERT here returns only from writeFile; the calling test goes on and fails at its
// later checks.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

// Three paths that are not a usable database: a file of 4096 'x' bytes, the template cut to its
// first 100 bytes, and a path with no file. Each must leave yearDb closed and produce exactly one
// dialog whose text ends in the path.
TEST(DataModule, OpenReportsFilesThatAreNoDatabase)
{
    TestHome home;
    const QString garbage = home.dm().state.DataDir + QStringLiteral("GARBAGE.MDB");
    writeFile(garbage, QByteArray(4096, 'x'));
    // A real database cut short after its header page.
    const QString damaged = home.dm().state.DataDir + QStringLiteral("DAMAGED.MDB");
    QFile tmpl(home.dm().templatePath());
    ASSERT_TRUE(tmpl.open(QIODevice::ReadOnly));
    writeFile(damaged, tmpl.read(100));
    const QString missing = home.dm().state.DataDir + QStringLiteral("NONE.MDB");
    for (const QString& path : {garbage, damaged, missing}) {
        SCOPED_TRACE(s(path));
        home.dialogs.clear();
        home.dm().OpenDatabase(home.dm().yearDb, path);
        EXPECT_FALSE(home.dm().yearDb.isOpen());
        ASSERT_EQ(home.dialogs.log.size(), 1u);
        EXPECT_EQ(s(home.dialogs.log[0].text), s(QStringLiteral("データベースのオープンでエラーが発生しました。　") + path));
        EXPECT_EQ(s(home.dialogs.log[0].caption), "カルネオ　フリー版");
    }
    // Opening the missing path must not have created the file.
    EXPECT_FALSE(QFile::exists(missing)) << "opening must not create a file";
}

TEST(DataModule, OpenOrCreateDatabaseCases)
{
    TestHome home;
    DataModule& dm = home.dm();
    const QString y2021 = dm.yearDatabasePath(2021);
    const QString missingText = QStringLiteral("必要なデータベースが存在しません。");

    // Without the may-create flag a missing folder or file is reported and nothing is made.
    EXPECT_FALSE(dm.OpenOrCreateDatabase(dm.yearDb, y2021, dm.templatePath(), false));
    // A missing folder gives exactly one dialog with the missing-database text and creates no
    // folder.
    EXPECT_EQ(s(home.dialogs.texts().join(QLatin1Char('|'))), s(missingText));
    EXPECT_FALSE(QDir(dm.state.DataDir + QStringLiteral("2021")).exists());
    QDir().mkdir(dm.state.DataDir + QStringLiteral("2021"));
    // An existing folder without the file is refused the same way, which adds a second dialog to
    // the log.
    EXPECT_FALSE(dm.OpenOrCreateDatabase(dm.yearDb, y2021, dm.templatePath(), false));
    EXPECT_EQ(home.dialogs.log.size(), 2u);
    // The folder is removed so that the create case below starts with no folder at all.
    QDir(dm.state.DataDir + QStringLiteral("2021")).removeRecursively();

    // With it the folder is created and the template copied; no temporary file stays.
    home.dialogs.clear();
    ASSERT_TRUE(dm.OpenOrCreateDatabase(dm.yearDb, y2021, dm.templatePath(), true));
    EXPECT_TRUE(dm.yearDb.isOpen());
    EXPECT_TRUE(home.dialogs.log.empty());
    // On the server engine the database is not a file in the folder, so its existence and the
    // absence of a ".tmp" leftover are checked through databaseExists. On the file engine, the
    // folder must hold DATA.MDB and nothing else.
    if (testOnServer()) {
        EXPECT_TRUE(databaseExists(y2021));
        EXPECT_FALSE(databaseExists(y2021 + QStringLiteral(".tmp")));
    } else {
        EXPECT_EQ(QDir(dm.state.DataDir + QStringLiteral("2021")).entryList(QDir::Files), QStringList{QStringLiteral("DATA.MDB")});
    }

    // An existing file is opened, never overwritten by the template.
    CompanySettingsRow k;
    k.KCO = QStringLiteral("1");
    k.NENDO = QStringLiteral("2021");
    for (auto* f : {&k.CYOUSAHI, &k.BEARITSU, &k.MCCO, &k.MDCO, &k.FRSTKYU, &k.SKCO, &k.SYOUKYUHI, &k.FRSTKYUM, &k.FRENCM})
        *f = QStringLiteral("0");
    ASSERT_TRUE(Insert(dm.yearDb, dm.yearQuery, true, k));
    // The row inserted just before is still there after this second call, so the existing file was
    // opened and not replaced by the template.
    ASSERT_TRUE(dm.OpenOrCreateDatabase(dm.yearDb, y2021, dm.templatePath(), true));
    RowSet<CompanySettingsRow> set;
    ASSERT_TRUE(SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM MKIGYOU2"), QString(), set));
    EXPECT_EQ(set.rows, 1);

    // A template that cannot be copied: "データベースの作成が出来ません。"
    home.dialogs.clear();
    // The template path does not exist, so the copy fails, the create-error dialog appears and no
    // year 2022 file is left.
    EXPECT_FALSE(dm.OpenOrCreateDatabase(dm.yearDb, dm.yearDatabasePath(2022), dm.state.DataDir + QStringLiteral("NOPE.MDB"), true));
    EXPECT_EQ(s(home.dialogs.texts().join(QLatin1Char('|'))), "データベースの作成が出来ません。");
    EXPECT_FALSE(QFile::exists(dm.yearDatabasePath(2022)));
}

TEST(DataModule, RunSqlShowsItsMessagesAndGoesOn)
{
    TestHome home;
    DataModule& dm = home.dm();
    // Max over an empty table still returns one row, whose value is null.
    dm.RunSql(dm.controlQuery, QStringLiteral("SELECT Max(KCO) FROM MKIGYOU1"), QLatin1Char('S'));
    ASSERT_FALSE(dm.controlQuery.eof());
    EXPECT_TRUE(dm.controlQuery.value(0).isNull());   // an empty table gives null
    dm.RunSql(dm.controlQuery, QStringLiteral("SELECT * FROM NOSUCH"), QLatin1Char('S'));
    // An integer that leaves 64 bits: the file engine's sum refuses it; the server sums into a
    // decimal and refuses it only when it is made an integer again.
    dm.RunSql(dm.controlQuery,
              testOnServer() ? QStringLiteral("SELECT CAST(sum(x) AS INTEGER) FROM (SELECT 9223372036854775807 AS x UNION ALL SELECT 1) AS t")
                             : QStringLiteral("SELECT sum(x) FROM (SELECT 9223372036854775807 AS x UNION ALL SELECT 1)"),
              QLatin1Char('S'));
    // The dialogs appear in call order: the unknown error for the missing table, then the overflow
    // for the sum. Each failure shows its dialog and RunSql returns normally.
    EXPECT_EQ(s(home.dialogs.texts().join(QLatin1Char('|'))),
              "ＳＱＬ処理で不明なエラーが発生しました。|ＳＱＬ処理でオーバーフローが発生しました。");
    // Deleting from an empty table succeeds, so the dialog count stays at 2.
    dm.RunSql(dm.controlQuery, QStringLiteral("DELETE FROM MKIGYOU1"), QLatin1Char('E'));
    EXPECT_EQ(home.dialogs.log.size(), 2u);
}

TEST(Engine, CompactionWritesACheckedCopy)
{
    TestHome home;
    DataModule& dm = home.dm();
    // The inserted row lets the test check that the compacted copy carries the data.
    ASSERT_TRUE(dm.controlDb.executeRaw(QStringLiteral("INSERT INTO MDEL (MDCO, MDNA) VALUES(1, 'モデル')")));
    // The control database is closed before it is compacted.
    dm.controlDb.close();
    const QString bak = dm.state.DataDir + QStringLiteral("SEIGYO.bak");
    DbError err;
    ASSERT_TRUE(compactDatabase(dm.controlDatabasePath(), bak, &err)) << s(err.description);
    EXPECT_TRUE(checkIntegrity(bak, &err));
    Connection c;
    c.setDatabase(bak);
    ASSERT_TRUE(c.open());
    Query q(c);
    q.setSql(QStringLiteral("SELECT MDNA FROM MDEL"));
    ASSERT_TRUE(q.open());
    EXPECT_EQ(s(q.textValue(0)), "モデル");
    q.close();
    c.close();
    // The destination must not exist yet.
    EXPECT_FALSE(compactDatabase(dm.controlDatabasePath(), bak, &err));
    // A file that is no database is refused and leaves no copy.
    const QString junk = dm.state.DataDir + QStringLiteral("JUNK.MDB");
    writeFile(junk, QByteArray(2048, 'z'));
    // A file of 2048 'z' bytes is refused, and no JUNK.bak is left behind.
    EXPECT_FALSE(compactDatabase(junk, dm.state.DataDir + QStringLiteral("JUNK.bak"), &err));
    EXPECT_FALSE(QFile::exists(dm.state.DataDir + QStringLiteral("JUNK.bak")));
}

TEST(Common, YearsToReference)
{
    struct Case { int date; int reference; int years; };
    const Case cases[] = {
        {19800401, 20090401, 29}, {19800402, 20090401, 28}, {20090501, 20090401, -1},
        {0, 20090401, 0},         {19600229, 20200228, 59}, {19600229, 20200229, 60},
        {20090401, 20090401, 0},  {19991231, 20000101, 0},
    };
    // yearsBetween counts whole years: a year counts only once the month and day of the reference
    // reach those of the date, so one day later in the date gives 28 instead of 29. A date after
    // the reference gives -1, and date 0 gives 0. A Feb 29 date gives 59 to Feb 28 and 60 to Feb
    // 29.
    for (const auto& c : cases)
        EXPECT_EQ(yearsBetween(c.date, c.reference), c.years) << c.date << " to " << c.reference;

    TestHome home(false);
    // With AgeByToday 0, ages are counted to AgeReferenceDate. With 1 they are counted to the
    // test's today, so a birthday one day after today's month and day gives 39 instead of 40.
    home.dm().state.AgeByToday = 0;
    home.dm().state.AgeReferenceDate = 20090401;
    EXPECT_EQ(YearsToReference(19800401), 29);
    home.dm().state.AgeByToday = 1;   // today is 2020-06-15 in tests
    EXPECT_EQ(YearsToReference(19800401), 40);
    EXPECT_EQ(YearsToReference(19800616), 39);
}

TEST(Common, Conversions)
{
    // A divisor of 1e-13 gives 0 while 1e-12 divides normally, so the cut-off lies between the
    // two.
    EXPECT_EQ(SafeDiv(1, 1e-13), 0.0);
    EXPECT_EQ(SafeDiv(1, 1e-12), 1e12);
    EXPECT_EQ(SafeDiv(-6, 3), -2.0);
    EXPECT_EQ(s(ZeroIfEmpty(VariantToText(QVariant()))), "0");
    EXPECT_EQ(s(VariantToText(QVariant(2.5))), "2.5");
    EXPECT_EQ(s(VariantToText(QVariant(qint64(20090401)))), "20090401");

    struct IntCase { QVariant in; std::optional<qint64> out; };
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Null gives
    // 0, while empty or non-numeric text gives no value.
    const IntCase ints[] = {
        {QVariant(), 0}, {QVariant(2.5), 2}, {QVariant(3.5), 4}, {QVariant(-2.5), -2},
        {QVariant(QStringLiteral("42")), 42}, {QVariant(QStringLiteral("abc")), std::nullopt},
        {QVariant(QStringLiteral("")), std::nullopt},
    };
    for (const auto& c : ints)
        EXPECT_EQ(VariantToInt(c.in), c.out) << s(c.in.toString());

    struct DateCase { const char* text; QDate date; };
    // A month or day that does not exist, "0" and non-digits all give an invalid QDate; Feb 29 is
    // accepted in a leap year.
    const DateCase dates[] = {
        {"20090401", QDate(2009, 4, 1)}, {"20200231", QDate()}, {"0", QDate()},
        {"abc", QDate()},                {"20201301", QDate()}, {"20200229", QDate(2020, 2, 29)},
    };
    for (const auto& c : dates)
        EXPECT_EQ(DateFromYmd(QString::fromUtf8(c.text)), c.date) << c.text;
}

TEST(Common, ErrorTextOfALockedDatabaseSaysItIsInUseThenGivesTheEngineText)
{
    const QString inUse = QStringLiteral("データは他のプログラムまたはウィンドウで使用中です。しばらくしてから、もう一度実行して下さい。\r\n");
    const struct {
        const char* state;
        const char* description;
        QString text;
    } cases[] = {
        {"SQLITE_BUSY", "database is locked", inUse + QStringLiteral("SQLITE_BUSY database is locked")},
        {"SQLITE_LOCKED", "database table is locked", inUse + QStringLiteral("SQLITE_LOCKED database table is locked")},
        {"SQLITE_CONSTRAINT", "UNIQUE constraint failed: MSYAIN1.SCO",
         QStringLiteral("SQLITE_CONSTRAINT UNIQUE constraint failed: MSYAIN1.SCO")},
    };
    // Only the BUSY and LOCKED states get the in-use sentence and CRLF in front. Every state is
    // followed by a space and the engine's description.
    for (const auto& c : cases)
        EXPECT_EQ(DbErrorText(DbError{QString::fromUtf8(c.state), QString::fromUtf8(c.description)}), c.text) << c.state;
}
