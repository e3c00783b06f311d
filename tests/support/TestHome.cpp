/*
 * Sets up a temporary program folder per test and the server databases some tests need, and gives
 * tests helpers that break or compare databases. A TestHome builds a data module over its
 * temporary folder with a fixed today; when the process tests the server engine, it mounts the
 * data folder on a fresh schema prefix. Its destructor drops those schemas and unmounts only after
 * the data module is gone. ScratchServerDatabase mounts its own temporary folder to reach an admin
 * connection, creates a whole database through it, and drops that database before its schemas. The
 * trigger helpers pick their SQL by the connection's engine.
 */
#include "support/TestHome.h"

#include "common/SharedRoutines.h"
#include "data/Common.h"
#include "data/Schema.h"
#include "install/InstallData.h"

#include <QDir>
#include <sqlite3.h>
#include <QUuid>
#include <gtest/gtest.h>

// Only the exact value "pg" selects the server; unset or any other value keeps the tests on
// database files.
bool testOnServer() { return qEnvironmentVariable("KARUNEO_TEST_ENGINE") == QLatin1String("pg"); }

namespace {

// Skips every test of a server process that has no server to run on.
class ServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // A skip in a global environment's SetUp skips every test of the process, so a server run
        // without an address reports skips rather than failures.
        if (testOnServer() && qEnvironmentVariableIsEmpty("KARUNEO_TEST_PG"))
            GTEST_SKIP() << "KARUNEO_TEST_PG is not set: no server to test on (scripts/test starts one)";
    }
};

// Registering at static initialisation hands the environment to googletest before main runs any
// test; the pointer is kept only so that the call is made.
[[maybe_unused]] const auto* g_serverEnvironment = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

} // namespace

bool createFailingTrigger(data::Connection& c, const QString& name, const QString& timing, const QString& table,
                          const QString& condition, const QString& message)
{
    // The message is placed between single quotes as it stands, so it must not contain one; the
    // condition is the WHEN clause of the trigger.
    if (!c.onServer())
        return c.executeRaw(QStringLiteral("CREATE TRIGGER %1 %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                                .arg(name, timing, table, condition, message));
    // On the server the check lives in a function named like the trigger; RETURN NEW lets every
    // write the condition does not catch go ahead. Both statements go in one call.
    return c.executeRaw(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF %4 THEN "
                                       "RAISE EXCEPTION '%5'; END IF; RETURN NEW; END $$; "
                                       "CREATE TRIGGER %1 %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                            .arg(name, timing, table, condition, message));
}

bool dropFailingTrigger(data::Connection& c, const QString& name, const QString& table)
{
    if (!c.onServer())
        return c.executeRaw(QStringLiteral("DROP TRIGGER ") + name);
    // The server's DROP TRIGGER needs the table, and the function of the same name is dropped with
    // it.
    return c.executeRaw(QStringLiteral("DROP TRIGGER %1 ON %2; DROP FUNCTION %1()").arg(name, table));
}

QStringList databaseDump(const QString& path, data::DatabaseKind kind)
{
    QStringList out;
    data::Connection c;
    c.setDatabase(path);
    // An unopenable database fails the test and yields an empty dump.
    if (!c.open()) {
        ADD_FAILURE() << path.toStdString() << ": " << data::DbErrorText(c).toStdString();
        return out;
    }
    for (const QString& table : data::tableNames(kind)) {
        data::Query q(c);
        q.setSql(QStringLiteral("SELECT * FROM ") + table);
        // An unreadable table fails the test, but the remaining tables are still dumped.
        if (!q.open()) {
            ADD_FAILURE() << table.toStdString() << ": " << data::DbErrorText(c).toStdString();
            continue;
        }
        QStringList rows;
        for (; !q.eof(); q.next()) {
            QString row = table;
            for (int i = 0; i < q.columnCount(); ++i) {
                // The unit separator keeps values that contain '=' apart, and upper-case names
                // make columns reported in either case give the same text.
                row += QLatin1Char('\x1f') + q.columnName(i).toUpper() + QLatin1Char('=');
                switch (q.storageType(i)) {
                case SQLITE_NULL: row += QLatin1Char('n'); break;
                case SQLITE_INTEGER: row += QStringLiteral("i:") + QString::number(q.intValue(i)); break;
                // Seventeen significant digits print a double exactly enough that two dumps differ
                // only when the stored values do.
                case SQLITE_FLOAT: row += QStringLiteral("r:") + QString::number(q.realValue(i), 'g', 17); break;
                default: row += QStringLiteral("t:") + q.textValue(i); break;
                }
            }
            rows << row;
        }
        // Sorting makes the dump independent of the order in which the engine returns rows.
        rows.sort();
        out << rows;
    }
    return out;
}

QString serverUrlWithDatabase(const QString& url, const QString& name)
{
    QString u = url;
    const int slash = u.indexOf(QLatin1Char('/'), u.indexOf(QStringLiteral("//")) + 2);
    const int end = u.indexOf(QLatin1Char('?'), slash);
    return u.replace(slash + 1, (end < 0 ? u.size() : end) - slash - 1, name);
}

ScratchServerDatabase::ScratchServerDatabase()
{
    const QString server = qEnvironmentVariable("KARUNEO_TEST_PG");
    // Twelve hex digits of a fresh UUID keep the schemas and databases of tests running in
    // parallel apart.
    const QString id = QUuid::createUuid().toString(QUuid::Id128).left(12);
    QString err;
    // The statements that make and drop a database run on a schema of the shared test database.
    const QString dir = dir_.path() + QStringLiteral("/");
    if (!data::mountServer(dir, server, QStringLiteral("s") + id + QLatin1Char('_'), &err)) {
        ADD_FAILURE() << err.toStdString();
        return;
    }
    admin_ = std::make_unique<data::Connection>();
    admin_->setDatabase(dir + QStringLiteral("ADMIN"));
    name_ = QStringLiteral("scratch_") + id;
    // On failure the name is cleared, so the destructor drops no database but still drops the
    // schemas and unmounts, because admin_ is kept.
    if (!admin_->open(true) || !admin_->executeRaw(QStringLiteral("CREATE DATABASE ") + name_)) {
        ADD_FAILURE() << "no database of its own: " << data::DbErrorText(*admin_).toStdString();
        name_.clear();
        return;
    }
    url_ = serverUrlWithDatabase(server, name_);
}

ScratchServerDatabase::~ScratchServerDatabase()
{
    // A null admin_ means the mount failed, so there is nothing to drop or unmount.
    if (!admin_)
        return;
    // Connections the test left open to it are ended by the server.
    if (!name_.isEmpty()) {
        EXPECT_TRUE(admin_->executeRaw(QStringLiteral("DROP DATABASE ") + name_ + QStringLiteral(" WITH (FORCE)")))
            << data::DbErrorText(*admin_).toStdString();
    }
    // The admin connection is closed before its schemas are dropped and the folder unmounted.
    admin_.reset();
    const QString dir = dir_.path() + QStringLiteral("/");
    data::dropServerSchemas(dir);
    data::unmountServer(dir);
}

TestHome::TestHome(bool withControl)
{
    fdm = std::make_unique<data::DataModule>(tmp.path());
    // Fixing today makes ages and dates the same on every run; refreshToday puts it into effect.
    fdm->state.fixedToday = QDate(2020, 6, 15);
    fdm->state.refreshToday();
    QDir().mkpath(fdm->state.DataDir);
    if (testOnServer()) {
        QString err;
        const QString prefix = QStringLiteral("t") + QUuid::createUuid().toString(QUuid::Id128).left(12) + QLatin1Char('_');
        // On failure serverPrefix stays empty, so the destructor neither drops nor unmounts.
        if (data::mountServer(fdm->state.DataDir, qEnvironmentVariable("KARUNEO_TEST_PG"), prefix, &err))
            serverPrefix = prefix;
        else
            ADD_FAILURE() << err.toStdString();
    }
    if (withControl) {
        QString err;
        EXPECT_TRUE(data::createDatabaseFile(fdm->controlDatabasePath(), data::DatabaseKind::Control, &err)) << err.toStdString();
        EXPECT_TRUE(data::createDatabaseFile(fdm->templatePath(), data::DatabaseKind::FiscalYear, &err)) << err.toStdString();
        fdm->OpenDatabase(fdm->controlDb, fdm->controlDatabasePath());
    }
}

TestHome::~TestHome()
{
    // The data folder is copied out first because the module that holds it is destroyed next,
    // closing its databases before the schemas are dropped.
    const QString dataDir = fdm->state.DataDir;
    fdm.reset();
    if (!serverPrefix.isEmpty()) {
        data::dropServerSchemas(dataDir);
        data::unmountServer(dataDir);
    }
}

bool TestHome::openYear(int year)
{
    return fdm->OpenOrCreateDatabase(fdm->yearDb, fdm->yearDatabasePath(year), fdm->templatePath(), true);
}

void TestHome::expectNoUnexpected()
{
    for (const auto& m : dialogs.unexpected())
        ADD_FAILURE() << "unexpected dialog: " << m.text.toStdString();
}

::testing::AssertionResult TestHome::openInstalledSample()
{
    QString error;
    // Writes the installed data, sample companies included, into the temporary folder before
    // anything is opened.
    if (!data::prepareProgramFolder(path(), &error))
        return ::testing::AssertionFailure() << "program folder: " << error.toStdString();
    data::DataModule& dm = *fdm;
    dm.OpenDatabase(dm.controlDb, dm.controlDatabasePath());
    if (!openYear(2020))
        return ::testing::AssertionFailure() << "year 2020 does not open";
    data::AppState& st = dm.state;
    // Sets the state the company dialog leaves behind, so that the company load below finds
    // company 1 of 2020.
    st.CompanyOpen = 1;
    st.CurrentCompanyCode = 1;
    st.CurrentYear = 2020;
    st.AgeByToday = 1;
    st.CurrentCompany.KCO = QStringLiteral("1");
    st.CurrentCompany.NENDO = QStringLiteral("2020");
    if (!app::LoadCurrentCompany(st.CurrentCompany))
        return ::testing::AssertionFailure() << "company 1 of 2020 is not there";
    if (!app::LoadCompanyMarks(st.CompanyMarks, 8))
        return ::testing::AssertionFailure() << "the marks of company 1 do not load";
    return ::testing::AssertionSuccess();
}
