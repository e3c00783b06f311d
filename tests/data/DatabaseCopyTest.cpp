// Copying a database's rows through the engine, renaming databases together, and the list of
// fiscal years of a data folder; on either engine (the file engine, or schemas of the server).

#include "data/DatabaseCopy.h"
#include "data/Common.h"
#include "support/TestHome.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace data;

namespace {

std::string s(const QString& q) { return q.toStdString(); }

qint64 rows(const QString& path, const QString& table)
{
    Connection c;
    c.setDatabase(path);
    if (!c.open())
        return -1;
    Query q(c);
    q.setSql(QStringLiteral("SELECT count(*) FROM ") + table);
    return q.open() && !q.eof() ? q.intValue(0) : -1;
}

// A fiscal-year database holding the employees that show each kind of value, and an empty one of
// the same kind beside it, both open: the source and the destination of a copy.
struct CopyPair {
    TestHome home;
    QString from = home.dm().yearDatabasePath(2020);
    QString to = home.dm().state.DataDir + QStringLiteral("COPY.MDB");
    Connection a, b;

    ::testing::AssertionResult open()
    {
        data::DataModule& dm = home.dm();
        if (!dm.OpenOrCreateDatabase(dm.yearDb, from, dm.templatePath(), true))
            return ::testing::AssertionFailure() << "no year database";
        Connection& c = dm.yearDb;
        // Texts with Japanese, quotes and a line break; an integer beyond a double's exact range; reals
        // that print differently in every shortest form; a num column holding a fraction; nulls.
        const bool filled = c.executeRaw(QStringLiteral(
            "INSERT INTO MSYAIN1 (KCO, SCO, NENDO, SNA, YAKU, KIHONKYU, NENSYU, TRITSU, SRITSU) VALUES "
            "(1, 1, 2020, '山田　太郎 \"代表\" ''取締役''', '部長\n兼 課長', 9007199254740993, -5, 0.1, 1.0000000000000002), "
            "(1, 2, 2020, 'ｶﾅ ①㈱ 𠮷野家', '', 0, 0, -2.5e-300, 1e300), "
            "(2.25, 3, 2020, NULL, NULL, NULL, NULL, NULL, NULL)"))
            && c.executeRaw(QStringLiteral("INSERT INTO MSYAIN2 (KCO, SCO, NENDO, TOUKYU) VALUES (1, 1, 2020, 3), (1, 2, 2020, NULL)"));
        if (!filled)
            return ::testing::AssertionFailure() << s(DbErrorText(c));
        c.close();
        QString err;
        if (!createDatabaseFile(to, DatabaseKind::FiscalYear, &err))
            return ::testing::AssertionFailure() << s(err);
        a.setDatabase(from);
        b.setDatabase(to);
        if (!a.open() || !b.open())
            return ::testing::AssertionFailure() << "the databases do not open";
        return ::testing::AssertionSuccess();
    }
};

} // namespace

TEST(DatabaseCopy, EveryValueKeepsItsTypeAndItsExactValue)
{
    CopyPair p;
    ASSERT_TRUE(p.open());
    QString err;
    std::vector<TableCount> counts;
    QStringList seen;
    ASSERT_TRUE(copyDatabaseRows(p.a, p.b, DatabaseKind::FiscalYear, &counts, &err, [&](const QString& t) { seen << t; })) << s(err);
    p.a.close();
    p.b.close();

    const QStringList tables = tableNames(DatabaseKind::FiscalYear);
    EXPECT_EQ(seen, tables);
    ASSERT_EQ(counts.size(), size_t(tables.size()));
    for (size_t i = 0; i < counts.size(); ++i) {
        const QString t = tables[qsizetype(i)];
        EXPECT_EQ(s(counts[i].table), s(t));
        EXPECT_EQ(counts[i].rows, t == QLatin1String("MSYAIN1") ? 3 : t == QLatin1String("MSYAIN2") ? 2 : 0) << s(t);
    }
    const QStringList source = databaseDump(p.from, DatabaseKind::FiscalYear);
    EXPECT_EQ(databaseDump(p.to, DatabaseKind::FiscalYear), source);
    // The source holds what the comparison is about (else equal dumps would prove little).
    const QString all = source.join(QLatin1Char('\n'));
    for (const char* cell : {"KIHONKYU=i:9007199254740993", "TRITSU=r:0.10000000000000001", "SRITSU=r:1.0000000000000002",
                             "TRITSU=r:-2.5e-300", "KCO=r:2.25", "SNA=t:山田　太郎 \"代表\" '取締役'",
                             "YAKU=t:部長\n兼 課長", "SNA=t:ｶﾅ ①㈱ 𠮷野家", "YAKU=t:\x1f", "SNA=n", "UPDCNT=i:0"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(cell))) << cell;
}

// A table that cannot be written ends the copy: the destination keeps none of the rows, also not
// those of the tables copied before.
TEST(DatabaseCopy, AFailedTableLeavesTheDestinationEmpty)
{
    CopyPair p;
    ASSERT_TRUE(p.open());
    QString err;
    ASSERT_TRUE(createFailingTrigger(p.b, QStringLiteral("refuse_second"), QStringLiteral("BEFORE INSERT"), QStringLiteral("MSYAIN2"),
                                     QStringLiteral("NEW.SCO = 2"), QStringLiteral("refused")));
    std::vector<TableCount> counts;
    EXPECT_FALSE(copyDatabaseRows(p.a, p.b, DatabaseKind::FiscalYear, &counts, &err));
    EXPECT_TRUE(err.startsWith(QStringLiteral("MSYAIN2: SQLITE_CONSTRAINT"))) << s(err);
    EXPECT_TRUE(counts.empty());
    EXPECT_EQ(p.b.transactionDepth(), 0);
    EXPECT_EQ(p.a.transactionDepth(), 0);
    p.a.close();
    p.b.close();
    EXPECT_EQ(rows(p.to, QStringLiteral("MSYAIN1")), 0);
    EXPECT_EQ(rows(p.to, QStringLiteral("MSYAIN2")), 0);
    EXPECT_EQ(rows(p.from, QStringLiteral("MSYAIN1")), 3);
}

// Several renames happen together or not at all; an existing destination is never replaced.
TEST(DatabaseCopy, RenamesHappenTogetherOrNotAtAll)
{
    TestHome home;
    const QString dir = home.dm().state.DataDir;
    const QString a = dir + QStringLiteral("A.MDB"), b = dir + QStringLiteral("B.MDB"), c = dir + QStringLiteral("C.MDB");
    QString err;
    for (const QString& p : {a, b, c})
        ASSERT_TRUE(createDatabaseFile(p, DatabaseKind::Control, &err)) << s(err);
    const QString a2 = dir + QStringLiteral("A2.MDB"), b2 = dir + QStringLiteral("B2.MDB");

    EXPECT_FALSE(renameDatabases({{a, a2}, {b, c}}));
    for (const QString& p : {a, b, c})
        EXPECT_TRUE(databaseExists(p)) << s(p);
    EXPECT_FALSE(databaseExists(a2));

    EXPECT_TRUE(renameDatabases({{a, a2}, {b, b2}}));
    EXPECT_FALSE(databaseExists(a));
    EXPECT_FALSE(databaseExists(b));
    EXPECT_TRUE(databaseExists(a2));
    EXPECT_TRUE(databaseExists(b2));
    EXPECT_GE(rows(a2, QStringLiteral("MDEL")), 0) << "the renamed database opens";
}

// Only the databases at the names the program gives a year count as fiscal years.
TEST(DatabaseCopy, FiscalYearsAreTheYearFoldersWithADatabase)
{
    TestHome home;
    const QString dir = home.dm().state.DataDir;
    QString err;
    for (const char* name : {"2020/DATA.MDB", "2019/DATA.MDB", "abc/DATA.MDB", "02021/DATA.MDB", "2018/DATA.MDB.new", "2017/OTHER.MDB"}) {
        const QString path = dir + QString::fromUtf8(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_TRUE(createDatabaseFile(path, DatabaseKind::FiscalYear, &err)) << s(err);
    }
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("2022")));
    EXPECT_EQ(fiscalYearsOf(dir), (QList<int>{2019, 2020}));
}
