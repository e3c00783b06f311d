// The server engine: its dialect, the schema version, transactions that a failed statement ends,
// two connections on one row, and schemas that commit together.

#include "data/Common.h"
#include "data/DbAccess.h"
#include "data/EnginePg.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace data;

namespace {

std::string s(const QString& q) { return q.toStdString(); }

qint64 count(Connection& c, const QString& sql)
{
    Query q(c);
    q.setSql(sql);
    return q.open() && !q.eof() ? q.intValue(0) : -1;
}

} // namespace

TEST(ServerEngine, StatementsAreWrittenInTheServersDialect)
{
    const std::vector<std::pair<QString, QString>> aliases{{QStringLiteral("Y0"), QStringLiteral("t1_2019_data_mdb")}};
    struct Case { const char* in; const char* out; int params; };
    const Case cases[] = {
        {"SELECT * FROM T WHERE A = ? AND B = ?", "SELECT * FROM T WHERE A = $1 AND B = $2", 2},
        // Question marks and keywords inside texts, quoted names and comments stay as they are.
        {"SELECT 'a?b''?', X FROM T -- why?\nWHERE C = ?", "SELECT 'a?b''?', X FROM T -- why?\nWHERE C = $1", 1},
        {"CREATE TABLE \"MKIGYOU1\" (\"KCO\" NUMERIC, \"N\" INTEGER, \"R\" REAL, \"基準賃金\" REAL)",
         "CREATE TABLE \"mkigyou1\" (\"kco\" NUMERIC, \"n\" BIGINT, \"r\" DOUBLE PRECISION, \"基準賃金\" DOUBLE PRECISION)", 0},
        {"SELECT IFNULL(MAX(KCO), 0) FROM T", "SELECT COALESCE(MAX(KCO), 0) FROM T", 0},
        {"SELECT CAST(X AS INTEGER), 'INTEGER' FROM T", "SELECT CAST(X AS BIGINT), 'INTEGER' FROM T", 0},
        // An attached alias names its schema; the same word elsewhere is a plain name.
        {"INSERT INTO y0.MSYAIN1 SELECT * FROM Y0.MSYAIN2 WHERE Y0 = ?",
         "INSERT INTO \"t1_2019_data_mdb\".MSYAIN1 SELECT * FROM \"t1_2019_data_mdb\".MSYAIN2 WHERE Y0 = $1", 1},
        {"SELECT A.REALNAME, XINTEGER FROM T A", "SELECT A.REALNAME, XINTEGER FROM T A", 0},
    };
    for (const auto& c : cases) {
        const ServerSql out = translateForServer(QString::fromUtf8(c.in), aliases);
        EXPECT_EQ(out.text.toStdString(), c.out) << c.in;
        EXPECT_EQ(out.params, c.params) << c.in;
    }
}

TEST(ServerEngine, DatabaseOfAnUnknownSchemaVersionIsRefused)
{
    if (!testOnServer())
        GTEST_SKIP() << "server only";
    const QString server = qEnvironmentVariable("KARUNEO_TEST_PG");
    // A database of its own: the shared one must keep its version for the tests beside this one.
    ScratchServerDatabase scratch;
    ASSERT_FALSE(scratch.url().isEmpty());
    const QString url = scratch.url();
    TestHome home(false);
    const QString dir = home.dm().state.DataDir;
    QString err;

    // First use stores the version; the same program then opens it again.
    EXPECT_TRUE(mountServer(dir, url, QString(), &err)) << s(err);
    EXPECT_TRUE(mountServer(dir, url, QString(), &err)) << s(err);
    {
        Connection c;
        c.setDatabase(dir + QStringLiteral("SEIGYO.MDB"));
        ASSERT_TRUE(c.open(true));
        EXPECT_EQ(count(c, QStringLiteral("SELECT version FROM public.karuneo_schema")), kServerSchemaVersion);
        // A database of the first version is taken, and says from now on that it is of this one.
        ASSERT_TRUE(c.executeRaw(QStringLiteral("UPDATE public.karuneo_schema SET version = 1")));
    }
    EXPECT_TRUE(mountServer(dir, url, QString(), &err)) << s(err);
    {
        Connection c;
        c.setDatabase(dir + QStringLiteral("SEIGYO.MDB"));
        ASSERT_TRUE(c.open(true));
        EXPECT_EQ(count(c, QStringLiteral("SELECT version FROM public.karuneo_schema")), kServerSchemaVersion);
        ASSERT_TRUE(c.executeRaw(QStringLiteral("UPDATE public.karuneo_schema SET version = 99")));
    }
    EXPECT_FALSE(mountServer(dir, url, QString(), &err));
    EXPECT_EQ(s(err), s(QStringLiteral("このデータベースはこのプログラムでは扱えない版 (99) です。扱える版は %1 です。").arg(kServerSchemaVersion)));

    EXPECT_FALSE(mountServer(dir, serverUrlWithDatabase(server, QStringLiteral("nosuch_db")), QString(), &err));
    EXPECT_TRUE(err.startsWith(QStringLiteral("データベースサーバーに接続できません。"))) << s(err);

    unmountServer(dir);
}

TEST(ServerEngine, FailedStatementEndsTheTransactionAndTheCommitSaysSo)
{
    if (!testOnServer())
        GTEST_SKIP() << "server only";
    TestHome home;
    Connection& c = home.dm().controlDb;
    ASSERT_TRUE(c.executeRaw(QStringLiteral("INSERT INTO MDEL (MDCO, MDNA) VALUES (1, 'a')")));
    ASSERT_TRUE(c.executeRaw(QStringLiteral("CREATE UNIQUE INDEX UX_MDEL ON MDEL (MDCO)")));
    ASSERT_TRUE(c.beginTrans());
    EXPECT_TRUE(c.executeRaw(QStringLiteral("INSERT INTO MDEL (MDCO, MDNA) VALUES (2, 'b')")));
    EXPECT_FALSE(c.executeRaw(QStringLiteral("INSERT INTO MDEL (MDCO, MDNA) VALUES (1, 'c')")));
    EXPECT_EQ(s(c.errors().front().state), "SQLITE_CONSTRAINT");
    // The server ended the transaction at the failure: its commit is a rollback, reported as a failure.
    EXPECT_FALSE(c.commitTrans());
    EXPECT_EQ(c.transactionDepth(), 0);
    EXPECT_EQ(count(c, QStringLiteral("SELECT count(*) FROM MDEL")), 1);
}

TEST(ServerEngine, SecondConnectionOnALockedRowWaitsThenIsTold)
{
    if (!testOnServer())
        GTEST_SKIP() << "server only";
    TestHome home;
    Connection& a = home.dm().controlDb;
    ASSERT_TRUE(a.executeRaw(QStringLiteral("INSERT INTO MDEL (MDCO, MDNA) VALUES (1, 'a')")));
    Connection b;
    b.setDatabase(home.dm().controlDatabasePath());
    ASSERT_TRUE(b.open());
    ASSERT_TRUE(b.executeRaw(QStringLiteral("SET lock_timeout = 200")));

    ASSERT_TRUE(a.beginTrans());
    ASSERT_TRUE(a.executeRaw(QStringLiteral("UPDATE MDEL SET MDNA = 'A' WHERE MDCO = 1")));
    EXPECT_FALSE(b.executeRaw(QStringLiteral("UPDATE MDEL SET MDNA = 'B' WHERE MDCO = 1")));
    EXPECT_TRUE(DbErrorText(b).startsWith(QStringLiteral("データは他のプログラムまたはウィンドウで使用中です。"))) << s(DbErrorText(b));
    // Another row is free meanwhile, and the held one is free after the commit.
    ASSERT_TRUE(b.executeRaw(QStringLiteral("INSERT INTO MDEL (MDCO, MDNA) VALUES (2, 'b')")));
    ASSERT_TRUE(a.commitTrans());
    EXPECT_TRUE(b.executeRaw(QStringLiteral("UPDATE MDEL SET MDNA = 'B' WHERE MDCO = 1")));
    Query q(a);
    q.setSql(QStringLiteral("SELECT MDNA FROM MDEL ORDER BY MDCO"));
    ASSERT_TRUE(q.open());
    EXPECT_EQ(s(q.textValue(0)), "B");
}

TEST(ServerEngine, AttachedSchemasCommitTogetherOrNotAtAll)
{
    if (!testOnServer())
        GTEST_SKIP() << "server only";
    TestHome home;
    ASSERT_TRUE(home.openYear(2020));
    Connection& c = home.dm().yearDb;
    const QString insertControl = QStringLiteral("INSERT INTO SEIGYO.MDEL (MDCO, MDNA) VALUES (?, 'm')");
    const QString insertYear = QStringLiteral("INSERT INTO MKIGYOU2 (KCO, NENDO) VALUES (?, 2020)");
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit);
        AttachedDatabase control(c, home.dm().controlDatabasePath(), QStringLiteral("SEIGYO"));
        ASSERT_TRUE(control.attached());
        // A table only the attached database has is found by its plain name as well.
        EXPECT_EQ(count(c, QStringLiteral("SELECT count(*) FROM MKIGYOU1")), 0);
        Transaction tx(c);
        ASSERT_TRUE(tx.started());
        Query q(c);
        for (const QString& sql : {insertControl, insertYear}) {
            q.setSql(sql);
            q.bindInt(1, 7);
            ASSERT_EQ(q.exec(), 1);
        }
        if (commit)
            EXPECT_TRUE(tx.commit());
        else
            tx.rollback();
    }
    EXPECT_EQ(count(home.dm().controlDb, QStringLiteral("SELECT count(*) FROM MDEL")), 1);
    EXPECT_EQ(count(c, QStringLiteral("SELECT count(*) FROM MKIGYOU2")), 1);
    // Detached again: the alias means nothing any more.
    Query q(c);
    q.setSql(QStringLiteral("SELECT count(*) FROM SEIGYO.MDEL"));
    EXPECT_FALSE(q.open());
}

TEST(ServerEngine, CompactionIsTheServersOwn)
{
    if (!testOnServer())
        GTEST_SKIP() << "server only";
    TestHome home;
    DataModule& dm = home.dm();
    ASSERT_TRUE(dm.controlDb.executeRaw(QStringLiteral("INSERT INTO MDEL (MDCO, MDNA) VALUES (1, 'モデル')")));
    DbError err;
    // No copy of a schema into a file: the server vacuums and analyses the schema's tables in place.
    EXPECT_FALSE(compactDatabase(dm.controlDatabasePath(), dm.state.DataDir + QStringLiteral("SEIGYO.bak"), &err));
    EXPECT_FALSE(databaseExists(dm.state.DataDir + QStringLiteral("SEIGYO.bak")));
    EXPECT_TRUE(serverMaintenance(dm.controlDatabasePath(), &err)) << s(err.description);
    EXPECT_EQ(count(dm.controlDb, QStringLiteral("SELECT count(*) FROM MDEL")), 1);
    EXPECT_TRUE(checkIntegrity(dm.controlDatabasePath(), &err));
    EXPECT_FALSE(serverMaintenance(dm.state.DataDir + QStringLiteral("NONE.MDB"), &err));
    EXPECT_FALSE(checkIntegrity(dm.state.DataDir + QStringLiteral("NONE.MDB"), &err));
}
