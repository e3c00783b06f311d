// A program folder copied to a server and back from the command line: every row of every database
// arrives as it was, a refused copy changes nothing where it would have written, and a copy killed
// half-way leaves no program data behind and does not stand in the way of the next one.

#include "ProgramRun.h"

#include "data/Common.h"
#include "data/DataModule.h"
#include "data/Engine.h"
#include "install/InstallData.h"
#include "platform/ProgramLock.h"
#include "support/TestHome.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::string s(const QString& q) { return q.toStdString(); }

const QStringList databases = {QStringLiteral("SEIGYO.MDB"), QStringLiteral("DATA.MDB"), QStringLiteral("2019/DATA.MDB"),
                               QStringLiteral("2020/DATA.MDB")};

data::DatabaseKind kindOf(const QString& database)
{
    return database == QLatin1String("SEIGYO.MDB") ? data::DatabaseKind::Control : data::DatabaseKind::FiscalYear;
}

bool execute(const QString& path, const QString& sql)
{
    data::Connection c;
    c.setDatabase(path);
    const bool good = c.open() && c.executeRaw(sql);
    if (!good)
        ADD_FAILURE() << s(path) << ": " << s(data::DbErrorText(c));
    return good;
}

// A program folder as a new installation makes it (the sample companies of 2019 and 2020), with
// rows that hold every kind of value: Japanese texts with quotes and a line break, an integer beyond
// a double's exact range, reals, a fraction in a number column, nulls. Made once, copied by each test.
QString sampleFolder()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        QString err;
        if (!data::prepareProgramFolder(dir.path() + QStringLiteral("/"), &err)) {
            ADD_FAILURE() << s(err);
            return false;
        }
        const QString data = dir.path() + QStringLiteral("/DATA/");
        return execute(data + QStringLiteral("2020/DATA.MDB"),
                       QStringLiteral("INSERT INTO MSYAIN1 (KCO, SCO, NENDO, SNA, YAKU, KIHONKYU, TRITSU, SRITSU) VALUES "
                                      "(1, 901, 2020, '山田　太郎 \"代表\" ''取締役''', '部長\n兼 課長', 9007199254740993, 0.1, -2.5e-300), "
                                      "(1.5, 902, 2020, NULL, '', NULL, NULL, NULL)"))
            && execute(data + QStringLiteral("SEIGYO.MDB"), QStringLiteral("INSERT INTO MDEL (MDCO, MDNA) VALUES (99, 'ｶﾅ ①㈱ 𠮷野家')"));
    }();
    EXPECT_TRUE(made);
    return dir.path();
}

// A copy of the sample folder at a new place.
QString newSource(QTemporaryDir& at)
{
    copyFolder(sampleFolder(), at.path());
    return at.path();
}

qint64 rows(const QString& path, const QString& table)
{
    data::Connection c;
    c.setDatabase(path);
    if (!c.open())
        return -1;
    data::Query q(c);
    q.setSql(QStringLiteral("SELECT count(*) FROM ") + table);
    return q.open() && !q.eof() ? q.intValue(0) : -1;
}

// The server database at url, looked at from this process under a folder of its own.
class ServerView {
public:
    explicit ServerView(const QString& url)
    {
        QString err;
        dir_ = tmp_.path() + QStringLiteral("/DATA/");
        EXPECT_TRUE(data::mountServer(dir_, url, QString(), &err)) << s(err);
    }
    ~ServerView() { data::unmountServer(dir_); }
    QString path(const QString& database) const { return dir_ + database; }
    QStringList schemas() const
    {
        QStringList names = data::serverDatabasesOf(dir_).value_or(QStringList{QStringLiteral("(no answer)")});
        names.sort();
        return names;
    }
    // Every row of every program database that is there.
    QStringList dump() const
    {
        QStringList out;
        for (const QString& d : databases)
            if (data::databaseExists(path(d)))
                out << d << databaseDump(path(d), kindOf(d));
        return out;
    }

private:
    QTemporaryDir tmp_;
    QString dir_;
};

const QStringList copiedSchemas = {QStringLiteral("2019_data_mdb"), QStringLiteral("2020_data_mdb"), QStringLiteral("data_mdb"),
                                   QStringLiteral("seigyo_mdb")};

// Every file under a folder with a hash of its bytes.
QStringList folderState(const QString& dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QByteArray hash;
        if (QFileInfo(path).isFile() && f.open(QIODevice::ReadOnly))
            hash = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
        out << QDir(dir).relativeFilePath(path) + QLatin1Char(' ') + QString::fromLatin1(hash);
    }
    out.sort();
    return out;
}

ProgramRun copyTo(const QString& home, const QString& url)
{
    return runWithoutDisplay({QStringLiteral("--copy-to-server"), QStringLiteral("--server"), url, QStringLiteral("--home"), home});
}

ProgramRun copyFrom(const QString& url, const QString& dir)
{
    return runWithoutDisplay({QStringLiteral("--copy-from-server"), dir, QStringLiteral("--server"), url});
}

} // namespace

TEST(ServerCopy, AFolderGoesToTheServerAndBackWithEveryRowAsItWas)
{
    if (!testOnServer())
        GTEST_SKIP() << "server only";
    ScratchServerDatabase db;
    ASSERT_FALSE(db.url().isEmpty());
    QTemporaryDir at;
    const QString home = newSource(at);
    const QString data = home + QStringLiteral("/DATA/");

    const ProgramRun up = copyTo(home, db.url());
    ASSERT_EQ(up.code, 0) << s(up.err);
    // One line per table of each database, with the rows the source holds.
    QStringList expected;
    for (const QString& d : databases)
        for (const QString& t : data::tableNames(kindOf(d)))
            expected << QStringLiteral("%1 %2 %3 rows").arg(d, t).arg(rows(data + d, t));
    EXPECT_EQ(up.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    EXPECT_TRUE(up.out.contains(QStringLiteral("2020/DATA.MDB MSYAIN1 ")));
    EXPECT_GT(rows(data + QStringLiteral("2020/DATA.MDB"), QStringLiteral("MSYAIN1")), 2);

    {
        // On the server under their own names, no temporary copy left, the values in the server's types.
        ServerView server(db.url());
        EXPECT_EQ(server.schemas(), copiedSchemas);
        const QString year = server.dump().join(QLatin1Char('\n'));
        for (const char* cell : {"SNA=t:山田　太郎 \"代表\" '取締役'", "YAKU=t:部長\n兼 課長", "KIHONKYU=i:9007199254740993",
                                 "TRITSU=r:0.10000000000000001", "SRITSU=r:-2.5e-300", "KCO=r:1.5", "SNA=n", "MDNA=t:ｶﾅ ①㈱ 𠮷野家"})
            EXPECT_TRUE(year.contains(QString::fromUtf8(cell))) << cell;
    }

    QTemporaryDir back;
    const QString dir = back.path() + QStringLiteral("/new");
    const ProgramRun down = copyFrom(db.url(), dir);
    ASSERT_EQ(down.code, 0) << s(down.err);
    EXPECT_EQ(down.out, up.out);
    for (const QString& d : databases) {
        SCOPED_TRACE(s(d));
        const QStringList original = databaseDump(data + d, kindOf(d));
        // The template holds no rows; every other database does.
        EXPECT_EQ(original.isEmpty(), d == QLatin1String("DATA.MDB"));
        EXPECT_EQ(databaseDump(dir + QStringLiteral("/DATA/") + d, kindOf(d)), original);
    }
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/DATA.copy")));

    // The program takes the folder it got as it is (and installs no sample data into it).
    const ProgramRun use = runWithoutDisplay({QStringLiteral("--home"), dir, QStringLiteral("--init")});
    EXPECT_EQ(use.code, 0) << s(use.err);
    EXPECT_EQ(databaseDump(dir + QStringLiteral("/DATA/SEIGYO.MDB"), data::DatabaseKind::Control),
              databaseDump(data + QStringLiteral("SEIGYO.MDB"), data::DatabaseKind::Control));
}

// Each refusal says why with status 1 (2 for wrong options), and the server or the folder it would
// have written to is as it was.
TEST(ServerCopy, ARefusedCopyLeavesTheTargetAsItWas)
{
    if (!testOnServer())
        GTEST_SKIP() << "server only";
    ScratchServerDatabase full;
    ScratchServerDatabase empty;
    ASSERT_FALSE(full.url().isEmpty() || empty.url().isEmpty());
    QTemporaryDir at;
    const QString home = newSource(at);
    ASSERT_EQ(copyTo(home, full.url()).code, 0);

    QTemporaryDir brokenAt;
    const QString broken = newSource(brokenAt);
    {
        QFile f(broken + QStringLiteral("/DATA/2019/DATA.MDB"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    QTemporaryDir other;
    const QString fresh = other.path() + QStringLiteral("/fresh");
    const QString unreachable = QStringLiteral("postgresql:///nosuch?host=") + other.path() + QStringLiteral("&port=1");
    const QString server = QStringLiteral("--server");

    struct Case {
        const char* what;
        QStringList arguments;
        int code;
        QString says;
    } const cases[] = {
        {"to a server that holds the program's data", {QStringLiteral("--copy-to-server"), server, full.url(), QStringLiteral("--home"), home},
         1, QStringLiteral("サーバーのデータベースには既にカルネオのデータがあります。上書きしないため、コピーしません。")},
        {"from a folder that is not there",
         {QStringLiteral("--copy-to-server"), server, empty.url(), QStringLiteral("--home"), other.path() + QStringLiteral("/none")}, 1,
         QStringLiteral("コピー元のプログラムフォルダにカルネオのデータがありません。")},
        {"from a folder with a broken database", {QStringLiteral("--copy-to-server"), server, empty.url(), QStringLiteral("--home"), broken},
         1, QStringLiteral("データベースのオープンでエラーが発生しました。　") + QDir::cleanPath(broken + QStringLiteral("/DATA/2019/DATA.MDB"))},
        {"to a server that cannot be reached", {QStringLiteral("--copy-to-server"), server, unreachable, QStringLiteral("--home"), home}, 1,
         QStringLiteral("データベースサーバーに接続できません。")},
        {"into a folder that holds the program's data", {QStringLiteral("--copy-from-server"), home, server, full.url()}, 1,
         QStringLiteral("コピー先のフォルダには既にカルネオのデータがあります。上書きしないため、コピーしません。")},
        {"from a server without the program's data", {QStringLiteral("--copy-from-server"), fresh, server, empty.url()}, 1,
         QStringLiteral("サーバーのデータベースにカルネオのデータがありません。")},
        {"without a server", {QStringLiteral("--copy-to-server"), QStringLiteral("--home"), home}, 2, QStringLiteral("--server URL")},
        {"both ways at once", {QStringLiteral("--copy-to-server"), QStringLiteral("--copy-from-server"), fresh, server, empty.url()}, 2,
         QStringLiteral("--server URL")},
        {"a folder given twice", {QStringLiteral("--copy-from-server"), fresh, QStringLiteral("--home"), home, server, empty.url()}, 2,
         QStringLiteral("--server URL")},
        {"with another run", {QStringLiteral("--copy-to-server"), QStringLiteral("--init"), QStringLiteral("--home"), home, server, empty.url()},
         2, QStringLiteral("--server URL")},
    };
    ServerView fullView(full.url());
    ServerView emptyView(empty.url());
    const QStringList fullBefore = fullView.dump();
    const QStringList homeBefore = folderState(home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun r = runWithoutDisplay(c.arguments);
        EXPECT_EQ(r.status, QProcess::NormalExit);
        EXPECT_EQ(r.code, c.code) << s(r.err);
        EXPECT_TRUE(r.err.contains(c.says)) << s(r.err);
        EXPECT_TRUE(r.out.isEmpty()) << s(r.out);
        EXPECT_EQ(fullView.schemas(), copiedSchemas);
        EXPECT_EQ(fullView.dump(), fullBefore);
        EXPECT_EQ(emptyView.schemas(), QStringList());
        EXPECT_EQ(folderState(home), homeBefore);
        EXPECT_FALSE(QFileInfo::exists(fresh));
    }

    // A folder another copy of the program works in is not copied.
    platform::ProgramLock lock(home + QStringLiteral("/"));
    ASSERT_EQ(lock.acquire(), platform::ProgramLock::Outcome::Acquired);
    const ProgramRun r = copyTo(home, empty.url());
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("このプログラムフォルダは他のカルネオが使用中です。"))) << s(r.err);
    EXPECT_EQ(emptyView.schemas(), QStringList());
}

// A copy killed half-way (after the first table, after the last one just before the copies are put
// in place) leaves no program data where it was writing, and the next copy runs through.
TEST(ServerCopy, AKilledCopyLeavesNoDataAndTheNextCopySucceeds)
{
    if (!testOnServer())
        GTEST_SKIP() << "server only";
    const QString lastYearTable = data::tableNames(data::DatabaseKind::FiscalYear).last();
    struct Case {
        const char* what;
        bool toServer;
        QString database;
        QString table;
    } const cases[] = {
        {"to the server, after the first table", true, QStringLiteral("SEIGYO.MDB"), data::tableNames(data::DatabaseKind::Control).first()},
        {"to the server, after the last table", true, QStringLiteral("2020/DATA.MDB"), lastYearTable},
        {"from the server, half-way", false, QStringLiteral("2019/DATA.MDB"), QStringLiteral("MSYAIN1")},
        {"from the server, after the last table", false, QStringLiteral("2020/DATA.MDB"), lastYearTable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchServerDatabase db;
        ASSERT_FALSE(db.url().isEmpty());
        QTemporaryDir at;
        const QString home = newSource(at);
        const QString dir = at.path() + QStringLiteral("/copied");
        if (!c.toServer) {
            ASSERT_EQ(copyTo(home, db.url()).code, 0);
        }

        QProcess child;
        child.start(QStringLiteral(COPY_CHILD),
                    {c.toServer ? QStringLiteral("to") : QStringLiteral("from"), c.toServer ? home : dir, db.url(), c.database, c.table});
        ASSERT_TRUE(child.waitForStarted());
        while (!child.canReadLine() && child.state() == QProcess::Running)
            child.waitForReadyRead(10000);
        ASSERT_EQ(child.readLine().trimmed(), QByteArray("PAUSED")) << child.readAllStandardError().toStdString();
        child.kill();
        ASSERT_TRUE(child.waitForFinished());
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

        ServerView server(db.url());
        if (c.toServer) {
            // Only copies under temporary names are there, which the program never reads.
            for (const QString& name : server.schemas()) {
                EXPECT_TRUE(name.startsWith(QLatin1String("copy_"))) << s(name);
            }
            EXPECT_FALSE(server.schemas().isEmpty()) << "the copy was killed before it wrote anything";
            const ProgramRun again = copyTo(home, db.url());
            EXPECT_EQ(again.code, 0) << s(again.err);
        } else {
            EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/DATA")));
            EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/DATA.copy"))) << "the copy was killed before it wrote anything";
            const ProgramRun again = copyFrom(db.url(), dir);
            EXPECT_EQ(again.code, 0) << s(again.err);
            EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/DATA.copy")));
            for (const QString& d : databases) {
                EXPECT_EQ(databaseDump(dir + QStringLiteral("/DATA/") + d, kindOf(d)),
                          databaseDump(home + QStringLiteral("/DATA/") + d, kindOf(d)))
                    << s(d);
            }
        }
        EXPECT_EQ(server.schemas(), copiedSchemas);
        for (const QString& d : databases) {
            EXPECT_EQ(databaseDump(server.path(d), kindOf(d)), databaseDump(home + QStringLiteral("/DATA/") + d, kindOf(d))) << s(d);
        }
    }
}
