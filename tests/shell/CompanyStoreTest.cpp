/*
 * Tests the company functions of the app layer directly, without any screen: the fiscal-year list,
 * code and blank parsing, registration, change, deletion, the next code, and opening a company
 * with or without the main window and under another user's hold. Each test builds a TestHome,
 * writes rows through addCompany, addDefaults or raw SQL, calls one app function, and then reads
 * both the control database (MKIGYOU1, default marks and pens) and the year database (MKIGYOU2,
 * MMARK, MGRAPH and the other company tables). Failures are forced by SQL triggers that
 * RAISE(ABORT); the tests then compare whole-table snapshots or row counts to show that nothing
 * was half written, and drop the trigger to show the same call then succeeds.
 */
#include "AppFixture.h"
#include "data/CompanyLock.h"
#include "data/Schema.h"
#include "install/InstallData.h"

#include <QFileInfo>

namespace {

// Turns the UTF-8 byte literals of the case tables into QString.
QString t(const char* utf8) { return QString::fromUtf8(utf8); }

// Default marks and pens of the control database, plus one row of another year that is no default.
void addDefaults(TestHome& home, int marks, int pens)
{
    data::DataModule& dm = home.dm();
    // Defaults are marked by KCO 0 and NENDO 9999, and each mark gets its own code and legend,
    // "部門1", "部門2" and so on, so single copied rows can be found later.
    for (int i = 1; i <= marks; ++i) {
        data::MarkRow m;
        m.KCO = QStringLiteral("0");
        m.NENDO = QStringLiteral("9999");
        m.MKCO = QString::number(i);
        m.MARK = QStringLiteral("●");
        m.HANREI = QStringLiteral("部門") + QString::number(i);
        m.MKCOLOR = QStringLiteral("clRed");
        m.MKSIZE = QStringLiteral("9");
        m.KCOLOR = QStringLiteral("clBlue");
        m.KSYURUI = QStringLiteral("0");
        m.KHABA = QStringLiteral("1");
        ASSERT_TRUE(data::Insert(dm.controlDb, dm.controlQuery, true, m, data::MarkRow::defaultsTable()));
    }
    // Pens follow the same pattern with KCO 0 and NENDO 9999, each with a distinct GSCO.
    for (int i = 1; i <= pens; ++i) {
        data::PenRow g;
        g.KCO = QStringLiteral("0");
        g.NENDO = QStringLiteral("9999");
        g.GSCO = QString::number(i);
        g.CCOLOR = QStringLiteral("clBlack");
        g.CSYURUI = QStringLiteral("0");
        g.CHABA = QStringLiteral("1");
        ASSERT_TRUE(data::Insert(dm.controlDb, dm.controlQuery, true, g, data::PenRow::defaultsTable()));
    }
    // A MMMARK row for 2020 rather than 9999; copying must leave it out, which the count of
    // exactly 3 checked at registration shows.
    ASSERT_TRUE(dm.controlDb.executeRaw(QStringLiteral("INSERT INTO MMMARK (KCO, NENDO, MKCO) VALUES (0, 2020, 1)")));
}

} // namespace

TEST(CompanyStore, FiscalYearsRunFrom2004ToNextYear)
{
    // The list runs from 2004 through the given year plus one: for 2020 that is 2004 to 2021, 18
    // entries.
    const QStringList y2020 = app::fiscalYears(2020);
    ASSERT_EQ(y2020.size(), 18);
    EXPECT_EQ(y2020.front(), QStringLiteral("2004"));
    EXPECT_EQ(y2020.back(), QStringLiteral("2021"));
    // For 2003 the end year is 2004, which gives one entry; for 2002 the end year 2003 lies before
    // 2004 and the list is empty.
    EXPECT_EQ(app::fiscalYears(2003), QStringList{QStringLiteral("2004")});
    EXPECT_TRUE(app::fiscalYears(2002).isEmpty());
}

TEST(CompanyStore, CodesAndBlanks)
{
    // Leading blanks are skipped and the digits before any separator are the code; text with no
    // leading digits gives 0, and so does "0 : なし".
    struct Case {
        const char* text;
        int code;
    } cases[] = {{"12 : 東京都", 12}, {"7", 7}, {"  3 : x", 3}, {"", 0}, {"abc : x", 0}, {"0 : なし", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(app::leadingCode(t(c.text)), c.code) << c.text;
    // Blanks and control characters go, a full-width blank is part of the name.
    EXPECT_EQ(app::trimBlanks(t(" \t株式会社　\r\n")), t("株式会社　"));
}

TEST(CompanyStore, RegistrationStoresTheDefaultsAndCopiesMarksAndPens)
{
    TestHome home;
    addDefaults(home, 3, 2);
    ASSERT_TRUE(home.openYear(2020));
    data::DataModule& dm = home.dm();
    app::CompanyInput in;
    // The surrounding ASCII blanks are trimmed away, so the name is stored as "甲社".
    in.name = QStringLiteral("  甲社  ");
    in.gradeNames = app::defaultGradeNames();
    in.modelCode = 2;
    in.livingCode = 5;
    in.syoteiHH = QStringLiteral("7.5");
    // The code is passed in by the caller; registration uses it as given, and maxCompanyCode
    // returns it afterwards.
    ASSERT_TRUE(app::registerCompany(dm, 2020, 4, in));

    data::CompanyRow k1;
    ASSERT_TRUE(data::SelectRow(dm.controlDb, dm.controlQuery, false, QStringLiteral("select * from MKIGYOU1"),
                             QStringLiteral(" where KCO = 4 and NENDO = 2020"), k1));
    ASSERT_TRUE(k1.ok);
    EXPECT_EQ(k1.KNA, QStringLiteral("甲社"));
    EXPECT_EQ(k1.FNK, QStringLiteral("9"));
    EXPECT_EQ(k1.KDATE, QStringLiteral("20090401"));
    EXPECT_EQ(k1.REKI, QStringLiteral("0"));
    EXPECT_EQ(k1.SDATE, QStringLiteral("20200615"));   // the fiscal year with today's month and day
    EXPECT_EQ(k1.SYOTEIHH, QStringLiteral("7.5"));
    EXPECT_EQ(k1.SAITEI, QStringLiteral("0"));

    data::CompanySettingsRow k2;
    ASSERT_TRUE(data::SelectRow(dm.yearDb, dm.yearQuery, false, QStringLiteral("select * from MKIGYOU2"),
                             QStringLiteral(" where KCO = 4 and NENDO = 2020"), k2));
    ASSERT_TRUE(k2.ok);
    EXPECT_EQ(k2.KNA, QStringLiteral("甲社"));
    EXPECT_EQ(k2.TK01, QStringLiteral("第１等級"));
    EXPECT_EQ(k2.TK09, QStringLiteral("第９等級"));
    EXPECT_EQ(k2.MDCO, QStringLiteral("2"));
    EXPECT_EQ(k2.SKCO, QStringLiteral("5"));
    EXPECT_EQ(k2.FRSTKYU, QStringLiteral("0"));

    // The 3 default marks and 2 default pens are copied under the new company's code and year with
    // their fields, such as the legend and colour, unchanged.
    EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT COUNT(*) FROM MMARK WHERE KCO = 4 AND NENDO = 2020")), 3);
    EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT COUNT(*) FROM MMARK")), 3) << "only the defaults of 9999";
    EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT COUNT(*) FROM MMARK WHERE HANREI = '部門2' AND MKCOLOR = 'clRed'")), 1);
    EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT COUNT(*) FROM MGRAPH WHERE KCO = 4 AND NENDO = 2020")), 2);
    EXPECT_EQ(app::maxCompanyCode(dm), 4);
    home.expectNoUnexpected();
}

TEST(CompanyStore, NamesAreStoredAsTypedWhateverTheyHold)
{
    TestHome home;
    ASSERT_TRUE(home.openYear(2020));
    data::DataModule& dm = home.dm();
    // The names hold quotes, a semicolon with SQL words, 60 characters of one kanji, and the LIKE
    // wildcards % and _; each must come back from both databases exactly as given.
    const QString names[] = {
        QStringLiteral("O'Reilly, \"Japan\"; DROP TABLE MKIGYOU1; --"),
        QString(60, QChar(0x6F22)),   // 60 × 漢
        QStringLiteral("株式会社　カルネオ（テスト）％_"),
    };
    int kco = 0;
    for (const QString& name : names) {
        app::CompanyInput in;
        in.name = name;
        // The pre-increment gives the three names codes 1, 2 and 3, and each read looks up the row
        // by its own code.
        ASSERT_TRUE(app::registerCompany(dm, 2020, ++kco, in)) << s(name);
        data::CompanyRow k1;
        ASSERT_TRUE(data::SelectRow(dm.controlDb, dm.controlQuery, false, QStringLiteral("select * from MKIGYOU1"),
                                 QStringLiteral(" where KCO = ") + QString::number(kco), k1));
        EXPECT_EQ(k1.KNA, name);
        data::CompanySettingsRow k2;
        ASSERT_TRUE(data::SelectRow(dm.yearDb, dm.yearQuery, false, QStringLiteral("select * from MKIGYOU2"),
                                 QStringLiteral(" where KCO = ") + QString::number(kco), k2));
        EXPECT_EQ(k2.KNA, name);
    }
    home.expectNoUnexpected();
}

TEST(CompanyStore, NextCodeContinuesTheHighestCodeOfAllYears)
{
    TestHome home;
    // With no registry rows the highest code is 0.
    EXPECT_EQ(app::maxCompanyCode(home.dm()), 0) << "empty registry";
    addCompany(home, 2019, 1, QStringLiteral("甲社"));
    addCompany(home, 2019, 7, QStringLiteral("乙社"));
    addCompany(home, 2020, 3, QStringLiteral("丙社"));
    // Codes 1 and 7 of 2019 and code 3 of 2020 give 7, the highest across all years, not 3, the
    // highest of 2020 alone.
    EXPECT_EQ(app::maxCompanyCode(home.dm()), 7);
}

TEST(CompanyStore, ChangeKeepsWhatTheScreenShowsAndResetsTheRest)
{
    TestHome home;
    addCompany(home, 2020, 1, QStringLiteral("甲社"));
    data::DataModule& dm = home.dm();
    // Fields that the company screen doesn't show are set to values other than their defaults, so
    // the reset after the change can be seen.
    ASSERT_TRUE(dm.yearDb.executeRaw(QStringLiteral(
        "UPDATE MKIGYOU2 SET CYOUSAHI = 20200401, BEARITSU = 1.5, TAIKEI = 'x', KKNA1 = 'a', KKNA2 = 'b', KKNA3 = 'c', "
        "TNA1 = 'd', TNA5 = 'e', MCCO = 3, FRSTKYU = 2, SYOUKYUHI = 20200401, FRSTKYUM = 2, FRENCM = 1")));
    app::CompanyInput in;
    in.name = QStringLiteral("甲社 新");
    in.gradeNames = app::defaultGradeNames();
    in.gradeNames[2] = QStringLiteral("主任");
    in.modelCode = 1;
    in.livingCode = 2;
    in.saitei = QStringLiteral("1013");
    ASSERT_TRUE(app::changeCompany(dm, 2020, 1, in));

    data::CompanySettingsRow k2;
    ASSERT_TRUE(data::SelectRow(dm.yearDb, dm.yearQuery, false, QStringLiteral("select * from MKIGYOU2"),
                             QStringLiteral(" where KCO = 1"), k2));
    EXPECT_EQ(k2.KNA, QStringLiteral("甲社 新"));
    EXPECT_EQ(k2.TK03, QStringLiteral("主任"));
    EXPECT_EQ(k2.MDCO, QStringLiteral("1"));
    EXPECT_EQ(k2.SKCO, QStringLiteral("2"));
    // After the change the numeric fields that aren't on the screen read "0", and the text fields
    // below read empty.
    for (const QString* zero : {&k2.CYOUSAHI, &k2.BEARITSU, &k2.MCCO, &k2.FRSTKYU, &k2.SYOUKYUHI, &k2.FRSTKYUM, &k2.FRENCM})
        EXPECT_EQ(*zero, QStringLiteral("0"));
    for (const QString* empty : {&k2.TAIKEI, &k2.KKNA1, &k2.KKNA2, &k2.KKNA3, &k2.TNA1, &k2.TNA5})
        EXPECT_TRUE(empty->isEmpty());

    data::CompanyRow k1;
    ASSERT_TRUE(data::SelectRow(dm.controlDb, dm.controlQuery, false, QStringLiteral("select * from MKIGYOU1"),
                             QStringLiteral(" where KCO = 1"), k1));
    EXPECT_EQ(k1.KNA, QStringLiteral("甲社 新"));
    EXPECT_EQ(k1.SAITEI, QStringLiteral("1013"));
    // FNK keeps the 9 that registration stored, because changeCompany doesn't write it.
    EXPECT_EQ(k1.FNK, QStringLiteral("9")) << "the basic-settings flag is not the company screen's";
    home.expectNoUnexpected();
}

// A failure in either database, at any step, leaves both as they were: no company is listed in the
// control database that its year's database does not hold, and a change never leaves the two rows
// telling different names. After the cause is gone the same action goes through.
TEST(CompanyStore, RegistrationAndChangeAreAllOrNothingAcrossBothDatabases)
{
    struct Case {
        const char* name;
        // A change is refused by an UPDATE trigger and a registration by an INSERT trigger;
        // inControl picks which connection the trigger is created on.
        bool change;          // change company 1, else register company 2
        bool inControl;       // where the refusing trigger sits
        const char* table;
    } const cases[] = {
        {"register: the registry row", false, true, "MKIGYOU1"},
        {"register: the settings row", false, false, "MKIGYOU2"},
        {"register: a mark", false, false, "MMARK"},
        {"register: a pen, the last step", false, false, "MGRAPH"},
        {"change: the registry row", true, true, "MKIGYOU1"},
        {"change: the settings row, the last step", true, false, "MKIGYOU2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHome home;
        addDefaults(home, 2, 2);
        addCompany(home, 2020, 1, QStringLiteral("甲社"));
        data::DataModule& dm = home.dm();
        // The reference picks the connection for the trigger here and for dropping it after the
        // failed call.
        data::Connection& db = c.inControl ? dm.controlDb : dm.yearDb;
        const QString table = QString::fromUtf8(c.table);
        ASSERT_TRUE(db.executeRaw(QStringLiteral("CREATE TRIGGER refuse BEFORE ") + (c.change ? QStringLiteral("UPDATE") : QStringLiteral("INSERT"))
                                  + QStringLiteral(" ON ") + table + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        // Takes a snapshot of both connections: for each of the four tables it joins
        // "KCO,NENDO,KNA" (or an empty name) of every row in sorted order into one string. A table
        // that doesn't open on a connection adds nothing, so any row added or renamed by a partly
        // done call changes the list.
        auto everything = [&] {
            QStringList rows;
            for (data::Connection* conn : {&dm.controlDb, &dm.yearDb}) {
                for (const QString& t : {QStringLiteral("MKIGYOU1"), QStringLiteral("MKIGYOU2"), QStringLiteral("MMARK"), QStringLiteral("MGRAPH")}) {
                    data::Query q(*conn);
                    q.setSql(QStringLiteral("SELECT group_concat(r, '|') FROM (SELECT KCO || ',' || NENDO || ',' || IFNULL(")
                             + (t.startsWith(QStringLiteral("MKIGYOU")) ? QStringLiteral("KNA") : QStringLiteral("''"))
                             + QStringLiteral(", '') AS r FROM ") + t + QStringLiteral(" ORDER BY 1)"));
                    if (q.open() && !q.eof())
                        rows << t + QLatin1Char('=') + q.textValue(0);
                }
            }
            return rows;
        };
        const QStringList before = everything();
        // A non-empty snapshot is needed, or the comparison after the failure would prove nothing.
        ASSERT_FALSE(before.isEmpty());

        app::CompanyInput in;
        in.name = QStringLiteral("乙社");
        in.gradeNames = app::defaultGradeNames();
        // Change always works on company 1 and registration always writes company 2, both in 2020
        // and with the name "乙社".
        auto act = [&] { return c.change ? app::changeCompany(dm, 2020, 1, in) : app::registerCompany(dm, 2020, 2, in); };
        // The failed call returns false and shows exactly one message carrying the trigger's text,
        // and both databases match the snapshot.
        EXPECT_FALSE(act());
        ASSERT_EQ(home.dialogs.log.size(), 1u) << s(home.dialogs.texts().join(u'|'));
        EXPECT_TRUE(home.dialogs.log[0].text.contains(QStringLiteral("refused"))) << s(home.dialogs.log[0].text);
        EXPECT_EQ(everything(), before);

        // With the trigger gone the same call succeeds without any message, and both the registry
        // row and the settings row carry the new name.
        ASSERT_TRUE(db.executeRaw(QStringLiteral("DROP TRIGGER refuse")));
        home.dialogs.clear();
        EXPECT_TRUE(act());
        EXPECT_TRUE(home.dialogs.log.empty()) << s(home.dialogs.texts().join(u'|'));
        const int kco = c.change ? 1 : 2;
        EXPECT_EQ(scalar(dm.controlDb, QStringLiteral("SELECT COUNT(*) FROM MKIGYOU1 WHERE KNA = '乙社' AND KCO = %1").arg(kco)), 1);
        EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT COUNT(*) FROM MKIGYOU2 WHERE KNA = '乙社' AND KCO = %1").arg(kco)), 1);
        home.expectNoUnexpected();
    }
}

// ---------------------------------------------------------------- deletion

namespace {

// Tables of the fiscal-year database that hold company rows.
QStringList companyTables(data::Connection& c)
{
    QStringList out;
    for (const QString& table : data::tableNames(data::DatabaseKind::FiscalYear)) {
        data::Query q(c);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('") + table + QStringLiteral("') WHERE name = 'KCO'"));
        if (q.open() && q.intValue(0) == 1)
            out << table;
    }
    return out;
}

// Fixture for deleteCompany with two companies in 2020 and company 1 also in 2019, so a test can
// check that only one company and one year are removed.
class CompanyDeletion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Company 1 in 2019 and 2020, company 2 in 2020; a row in every company table of both years.
        addCompany(home, 2019, 1, QStringLiteral("甲社"));
        fillEveryTable(1, 2019);
        addCompany(home, 2020, 1, QStringLiteral("甲社"));
        addCompany(home, 2020, 2, QStringLiteral("乙社"));
        fillEveryTable(1, 2020);
        fillEveryTable(2, 2020);
        tables = companyTables(dm().yearDb);
        // At least 19 tables must have rows, or the checks below would cover too little of the
        // schema.
        ASSERT_GE(tables.size(), 19);
    }

    data::DataModule& dm() { return home.dm(); }

    // Gives every company table of the year database open at that moment one row holding only KCO
    // and NENDO; SetUp calls it after addCompany for the same year.
    void fillEveryTable(int kco, int year)
    {
        for (const QString& table : companyTables(dm().yearDb)) {
            if (table == QStringLiteral("MKIGYOU2"))
                continue;   // registration made it
            ASSERT_TRUE(dm().yearDb.executeRaw(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (KCO, NENDO) VALUES (")
                                             + QString::number(kco) + QStringLiteral(", ") + QString::number(year)
                                             + QStringLiteral(")")))
                << s(table);
        }
    }

    // Counts a company's rows in the year database that is open now; it reads home.fdm directly
    // because dm() isn't const.
    qint64 rows(const QString& table, int kco) const
    {
        return scalar(home.fdm->yearDb, QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE KCO = ")
                                          + QString::number(kco));
    }
    // Counts the registry rows of one company and year in the control database.
    qint64 registry(int kco, int year) const
    {
        return scalar(home.fdm->controlDb, QStringLiteral("SELECT COUNT(*) FROM MKIGYOU1 WHERE KCO = ") + QString::number(kco)
                                          + QStringLiteral(" AND NENDO = ") + QString::number(year));
    }

    TestHome home;
    QStringList tables;
};

} // namespace

TEST_F(CompanyDeletion, RemovesTheCompanyFromEveryTableOfThatYearOnly)
{
    // Deleting company 1 of 2020 must empty its rows in every company table and leave company 2's
    // rows and the 2019 registry row in place.
    ASSERT_TRUE(app::deleteCompany(dm(), 2020, 1));
    for (const QString& table : tables) {
        EXPECT_EQ(rows(table, 1), 0) << s(table);
        EXPECT_GE(rows(table, 2), 1) << s(table) << ": the other company keeps its rows";
    }
    EXPECT_EQ(registry(1, 2020), 0);
    EXPECT_EQ(registry(1, 2019), 1);
    EXPECT_EQ(registry(2, 2020), 1);

    // The other year's database is untouched.
    ASSERT_TRUE(home.openYear(2019));
    for (const QString& table : tables)
        EXPECT_GE(rows(table, 1), 1) << "2019 " << s(table);
    home.expectNoUnexpected();
}

// A failure anywhere, in the year's database or in the control database, leaves everything in place.
TEST_F(CompanyDeletion, IsAllOrNothingAcrossBothDatabases)
{
    struct Case {
        const char* name;
        data::Connection* database;
        const char* table;
    } cases[] = {
        {"last table of the year", &dm().yearDb, "MSEIKEI"},
        {"a table in the middle", &dm().yearDb, "DCHINGIN2"},
        {"the registry in the control database", &dm().controlDb, "MKIGYOU1"},
    };
    for (const Case& c : cases) {
        const QString table = QString::fromUtf8(c.table);
        // A BEFORE DELETE trigger raising ABORT makes that table's delete fail with "refused".
        ASSERT_TRUE(c.database->executeRaw(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON ") + table
                                           + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        home.dialogs.clear();
        EXPECT_FALSE(app::deleteCompany(dm(), 2020, 1)) << c.name;
        // Other messages may come first, so only the last one is checked for the trigger's text.
        ASSERT_FALSE(home.dialogs.log.empty()) << c.name;
        EXPECT_TRUE(home.dialogs.log.back().text.contains(QStringLiteral("refused"))) << s(home.dialogs.log.back().text);
        for (const QString& t : tables)
            EXPECT_GE(rows(t, 1), 1) << c.name << ": " << s(t);
        EXPECT_EQ(registry(1, 2020), 1) << c.name;
        // The trigger is dropped after each case so that the next case fails only at its own
        // table.
        ASSERT_TRUE(c.database->executeRaw(QStringLiteral("DROP TRIGGER refuse")));
    }
    // Nothing was left locked or attached: the deletion now goes through.
    EXPECT_TRUE(app::deleteCompany(dm(), 2020, 1));
    EXPECT_EQ(registry(1, 2020), 0);
    home.expectNoUnexpected();
}

// A run without the main window (--report, the employee commands) opens the control database and
// its era table itself: without them the company's settings and name read as empty.
TEST(CompanyStore, OpeningWithoutTheWindowReadsTheControlDatabaseFirst)
{
    // With false the home leaves the control database closed, as the next assertions check.
    TestHome home(false);
    QString error;
    ASSERT_TRUE(data::prepareProgramFolder(home.path(), &error)) << error.toStdString();
    data::DataModule& dm = home.dm();
    ASSERT_FALSE(dm.controlDb.isOpen());
    // The open returns Opened and fills the company name and the first era entry, both of which
    // come from the control database.
    EXPECT_EQ(app::openCompanyWithoutWindow(dm, 2020, 1), app::CompanyOpening::Opened);
    EXPECT_FALSE(dm.state.CurrentCompanyName.isEmpty());
    EXPECT_FALSE(dm.state.EraTable[0].name.isEmpty());
    // Code 99 has no registry row, so the result is NoCompany.
    EXPECT_EQ(app::openCompanyWithoutWindow(dm, 2020, 99), app::CompanyOpening::NoCompany);
    home.expectNoUnexpected();
}

// On a server an open company is held and the one open before is let go. A company that another
// user is rolling over does not open (nothing changes, nothing is shown; the screen says why) until
// the update has ended. On database files nothing is held and the company simply opens.
TEST(CompanyStore, ACompanyBeingRolledOverOpensOnceTheUpdateHasEnded)
{
    TestHome home;
    addCompany(home, 2020, 1, QStringLiteral("甲社"));
    addCompany(home, 2020, 2, QStringLiteral("乙社"));
    data::DataModule& dm = home.dm();
    // On database files no hold is taken, so each holdsCompany check compares with this flag
    // rather than with true.
    const bool server = dm.controlDb.onServer();
    ASSERT_EQ(app::openCompany(dm, 2020, 1), app::CompanyOpening::Opened);
    EXPECT_EQ(data::holdsCompany(dm, 1), server);
    if (server) {
        // A second DataModule on the same home acts as another user, who holds company 2
        // exclusively until the end of this block.
        data::DataModule other(home.path());
        const data::ExclusiveCompany rolling(other, 2);
        ASSERT_TRUE(rolling.acquired());
        // InUse leaves everything as it was: company 1 stays current, stays held, and no message
        // is shown.
        EXPECT_EQ(app::openCompany(dm, 2020, 2), app::CompanyOpening::InUse);
        EXPECT_EQ(dm.state.CurrentCompanyCode, 1);
        EXPECT_EQ(dm.state.CurrentCompany.KNA, QStringLiteral("甲社"));
        EXPECT_TRUE(data::holdsCompany(dm, 1));
        EXPECT_TRUE(home.dialogs.texts().isEmpty());
    }
    EXPECT_EQ(app::companyInUseText(),
              QStringLiteral("他のユーザーがこの企業を年次更新中です。年次更新が終わってから、再度企業を選択してください。"));
    // The other user's hold was released when the block ended, so company 2 now opens; on a server
    // it is held and company 1 is let go.
    ASSERT_EQ(app::openCompany(dm, 2020, 2), app::CompanyOpening::Opened);
    EXPECT_EQ(dm.state.CurrentCompany.KNA, QStringLiteral("乙社"));
    EXPECT_EQ(data::holdsCompany(dm, 2), server);
    EXPECT_FALSE(data::holdsCompany(dm, 1));
    home.expectNoUnexpected();
}
