// Round trips, errors and transactions of the table access layer.

#include "data/Common.h"
#include "data/DbAccess.h"
#include "data/EmployeePages.h"
#include "data/Schema.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace data;

namespace {

// Converts to std::string, so that the EXPECT_EQ checks below compare std::string values and print
// them when a check fails.
std::string s(const QString& q) { return q.toStdString(); }

// Builds a company row for year 2020 with every text column filled, the hour columns as decimal
// text and SAITEI as integer text. Two rows built with the same KCO share their key, which the
// duplicate tests depend on.
CompanyRow company(const QString& kco, const QString& name)
{
    CompanyRow r;
    r.KCO = kco;
    r.NENDO = QStringLiteral("2020");
    r.KNA = name;
    r.SDATE = QStringLiteral("20200615");
    r.FNK = QStringLiteral("9");
    r.KDATE = QStringLiteral("20090401");
    r.REKI = QStringLiteral("0");
    r.SYOTEIHH = QStringLiteral("7.5");
    r.SYOTEIDD = QStringLiteral("20.5");
    r.SYOTEIMM = QStringLiteral("153.75");
    r.SAITEI = QStringLiteral("1013");
    return r;
}

// Builds an employee of company 1 in 2020 whose code comes from the argument. The amounts are
// chosen so that the view test can check derived totals, e.g. 250000 + 12000 + 3000 = 265000.
EmployeeRow employee(qint64 sco)
{
    EmployeeRow e;
    e.KCO = QStringLiteral("1");
    e.SCO = QString::number(sco);
    e.NENDO = QStringLiteral("2020");
    e.SCOT = QStringLiteral("A-%1").arg(sco);
    e.SNA = QStringLiteral("山田　太郎");
    e.SEIHI = 19800401;
    e.NYUHI = 20030401;
    e.TCO = 3;
    e.TOUKYU = 3;
    e.GOUHOU = 12;
    e.TRITSU = 87.5;
    e.KKYU1 = 250000;
    e.KKYU2 = 12000;
    e.KKYU3 = 3000;
    e.TEATE1 = 10000;
    e.TEATE5 = 8000;
    e.NKKYU1 = 255000;
    e.NKKYU2 = 12000;
    e.NTEATE1 = 10000;
    e.SYOUYO = 600000;
    e.SYOUYO2 = 650000;
    e.SPATH = QStringLiteral("emp_1.jpg");
    return e;
}

} // namespace

TEST(AccessLayer, AllTextRowRoundTripKeepsQuotesAndJapanese)
{
    TestHome home;
    // The name holds single and double quotes, a comma, full-width and half-width kana and a
    // circled digit: each must come back unchanged through the write and the read.
    CompanyRow r = company(QStringLiteral("1"), QStringLiteral("O'Brien \"商事\", 株式会社 ｶﾙﾈｵ ①"));
    // Insert reports through the row itself: ok and rows are checked as well as the returned bool.
    ASSERT_TRUE(Insert(home.dm().controlDb, home.dm().controlQuery, true, r));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.rows, 1);

    // Only the key columns are set here, so every other text compared below can only have come
    // from the stored row.
    CompanyRow back;
    back.KCO = QStringLiteral("1");
    back.NENDO = QStringLiteral("2020");
    ASSERT_TRUE(SelectRow(home.dm().controlDb, home.dm().controlQuery, false, QStringLiteral("SELECT * FROM MKIGYOU1"), QString(), back));
    ASSERT_TRUE(back.ok);
    // Walks the table's column descriptors. std::get_if picks out only the columns whose member
    // pointer is a QString, so columns of any other type are skipped by this loop.
    for (size_t i = 0; i < CompanyRow::table().columns.size(); ++i) {
        if (auto m = std::get_if<QString CompanyRow::*>(&CompanyRow::table().columns[i].field))
            EXPECT_EQ(s(back.*(*m)), s(r.*(*m))) << CompanyRow::table().columns[i].name;
    }
    // A freshly inserted row reads back with UPDCNT 0.
    EXPECT_EQ(back.UPDCNT, 0);
}

TEST(AccessLayer, EmptyHourColumnsReadAsZero)
{
    TestHome home;
    // The raw statement writes '' or NULL into columns that the row class holds as text, bypassing
    // the layer's own insert.
    ASSERT_TRUE(home.dm().controlDb.executeRaw(QStringLiteral(
        "INSERT INTO MKIGYOU1 VALUES(5, 2020, 'x', '', 20200101, 9, 20090401, 0, NULL, '', NULL, NULL, 0)")));
    CompanyRow r;
    ASSERT_TRUE(SelectRow(home.dm().controlDb, home.dm().controlQuery, false, QStringLiteral("SELECT * FROM MKIGYOU1"),
                       QStringLiteral(" WHERE KCO = 5"), r));
    // Each of the four columns reads as "0" whether it was stored as '' or NULL, so the four
    // joined give "0000". PATH, by contrast, stays empty.
    EXPECT_EQ(s(r.SYOTEIHH + r.SYOTEIDD + r.SYOTEIMM + r.SAITEI), "0000");
    EXPECT_EQ(s(r.PATH), "");
}

TEST(AccessLayer, NumberColumnsRefuseTextThatIsNoNumber)
{
    struct Case { const char* value; };
    // The values cover empty text, letters, text shaped like a statement and a number with a
    // trailing letter. Each case builds its own TestHome, so the dialog log starts empty every
    // time.
    for (const Case c : {Case{""}, Case{"abc"}, Case{"1; DROP TABLE MKIGYOU1"}, Case{"12x"}}) {
        SCOPED_TRACE(c.value);
        TestHome home;
        CompanyRow r = company(QStringLiteral("1"), QStringLiteral("name"));
        r.SAITEI = QString::fromUtf8(c.value);
        EXPECT_FALSE(Insert(home.dm().controlDb, home.dm().controlQuery, true, r));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.rows, -1);
        ASSERT_EQ(home.dialogs.log.size(), 1u);
        // The refusal is shown exactly once, in a dialog with an empty caption whose text is the
        // row's message.
        EXPECT_TRUE(home.dialogs.log[0].caption.isEmpty());
        EXPECT_EQ(s(home.dialogs.log[0].text), s(r.message));
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("SQLITE_MISMATCH "))) << s(r.message);
        // The statement is part of the message, with the held text written as it is.
        EXPECT_TRUE(r.message.contains(QStringLiteral("Insert into MKIGYOU1 Values(1,2020,'name'"))) << s(r.message);
        // An empty value shows in the statement as nothing between two commas, just before the
        // final 0.
        if (QString::fromUtf8(c.value).isEmpty())
            EXPECT_TRUE(r.message.contains(QStringLiteral(",,0)"))) << s(r.message);
        // Nothing was stored. An empty result is no error for a row set: ok stays true with 0
        // rows.
        RowSet<CompanyRow> all;
        ASSERT_TRUE(SelectRows(home.dm().controlDb, home.dm().controlQuery, false, QStringLiteral("SELECT * FROM MKIGYOU1"), QString(), all));
        EXPECT_EQ(all.rows, 0);
        EXPECT_TRUE(all.ok);
    }
}

// A file edited by hand can hold any text in a number column. Whether the row holds the column as
// text (MKIGYOU2, the keys and FY of MCHART) or as a number (the employee's dates), the read refuses
// it with the column and the value named, once, instead of handing on a value that counts as 0.
TEST(AccessLayer, ReadsRefuseStoredTextThatIsNoNumberInEveryNumberColumn)
{
    // refused says whether the read must fail. When it is false, no dialog may appear either.
    struct Case {
        const char* table;
        const char* column;
        const char* value;
        bool refused;
    } const cases[] = {
        {"MKIGYOU2", "CYOUSAHI", "abc", true},
        {"MKIGYOU2", "MDCO", "", true},
        {"MKIGYOU2", "BEARITSU", "2.5", false},   // a number written as text is still a number
        {"MCHART", "FY", "x1", true},
        {"MCHART", "KCO", "一", true},
        {"MCHART", "KNO", "abc", true},
        {"MSYAIN1", "SEIHI", "abc", true},
        {"MSYAIN1", "SCO", "A-1", true},
    };
    for (const Case& c : cases) {
        const QString table = QString::fromUtf8(c.table);
        const QString column = QString::fromUtf8(c.column);
        const QString value = QString::fromUtf8(c.value);
        SCOPED_TRACE(s(table + QLatin1Char('.') + column + QStringLiteral(" = '") + value + QLatin1Char('\'')));
        // Each case gets its own home and year database, so one case's edited row cannot reach the
        // next.
        TestHome home;
        ASSERT_TRUE(home.openYear(2020));
        auto& conn = home.dm().yearDb;
        auto& q = home.dm().yearQuery;
        // Only the key columns each table needs are given. Every other column keeps whatever the
        // table gives it until the UPDATE below sets the one under test.
        const QString keys = table == QStringLiteral("MCHART") ? QStringLiteral("(KCO, NENDO, CHCO, KNO) VALUES (1, 2020, 1010, 1)")
                                                              : table == QStringLiteral("MSYAIN1") ? QStringLiteral("(KCO, NENDO, SCO) VALUES (1, 2020, 7)")
                                                                                                   : QStringLiteral("(KCO, NENDO) VALUES (1, 2020)");
        ASSERT_TRUE(conn.executeRaw(QStringLiteral("INSERT INTO ") + table + QLatin1Char(' ') + keys));
        // The employee is read through the view of both parts, which are joined by their keys.
        const bool employee = table == QStringLiteral("MSYAIN1");
        if (employee) {
            ASSERT_TRUE(conn.executeRaw(QStringLiteral("INSERT INTO MSYAIN2 (KCO, NENDO, SCO) VALUES (1, 2020, 7)")));
        }
        // The employee's code is a join key of the view. Editing it in only one part would leave
        // the two parts unmatched, so for SCO both tables get the same text.
        for (const QString& edited : employee && column == QStringLiteral("SCO") ? QStringList{table, QStringLiteral("MSYAIN2")}
                                                                                 : QStringList{table}) {
            // The value is bound as a text parameter, so the stored value is exactly the given
            // text, with no conversion by the access layer.
            data::Query edit(conn);
            edit.setSql(QStringLiteral("UPDATE ") + edited + QStringLiteral(" SET ") + column + QStringLiteral(" = ?"));
            edit.bindText(1, value);
            // exec returns the number of changed rows, and the single inserted row must be the one
            // edited.
            ASSERT_EQ(edit.exec(), 1);
        }

        // Employees are read through VSYAIN, the other tables directly; every read is limited to
        // the year 2020.
        const QString select = QStringLiteral("SELECT * FROM ") + (employee ? QStringLiteral("VSYAIN") : table);
        const QString where = QStringLiteral(" WHERE NENDO = 2020");
        bool read = false;
        QString message;
        if (table == QStringLiteral("MKIGYOU2")) {
            CompanySettingsRow r;
            read = SelectRow(conn, q, false, select, where, r);
            message = r.message;
            if (read) {
                // Text that parses as a number passes, and the column keeps it as "2.5".
                EXPECT_EQ(s(r.BEARITSU), "2.5");
                EXPECT_TRUE(r.ok);
            }
        } else if (table == QStringLiteral("MCHART")) {
            ChartSettingsRow r;
            read = SelectRow(conn, q, false, select, where, r);
            message = r.message;
        } else {
            RowSet<EmployeeRow> r;
            read = SelectRows(conn, q, false, select, where, r);
            message = r.message;
        }
        // The read's result alone must tell refusal from success, whatever the row's ok field
        // says.
        EXPECT_EQ(read, !c.refused);
        if (!c.refused) {
            EXPECT_TRUE(home.dialogs.log.empty());
            continue;
        }
        ASSERT_EQ(home.dialogs.log.size(), 1u);
        EXPECT_EQ(s(home.dialogs.log[0].text), s(message));
        EXPECT_TRUE(message.startsWith(QStringLiteral("SQLITE_MISMATCH "))) << s(message);
        // The message names the column and quotes the stored value, e.g. "列 CYOUSAHI の値 'abc'".
        EXPECT_TRUE(message.contains(QStringLiteral("列 ") + column + QStringLiteral(" の値 '") + value + QLatin1Char('\'')))
            << s(message);
    }
}

TEST(AccessLayer, EngineErrorsAreShownOnceAndReturnFalse)
{
    TestHome home;
    CompanyRow r = company(QStringLiteral("1"), QStringLiteral("a"));
    ASSERT_TRUE(Insert(home.dm().controlDb, home.dm().controlQuery, true, r));
    CompanyRow dup = company(QStringLiteral("1"), QStringLiteral("b"));
    // Same KCO and NENDO as the first row, so the engine rejects the key and Insert returns false
    // with rows -1.
    EXPECT_FALSE(Insert(home.dm().controlDb, home.dm().controlQuery, true, dup));
    EXPECT_EQ(dup.rows, -1);
    ASSERT_EQ(home.dialogs.log.size(), 1u);
    EXPECT_TRUE(dup.message.startsWith(QStringLiteral("SQLITE_CONSTRAINT "))) << s(dup.message);

    // A read of a table that does not exist: the state and the engine's description, no statement.
    RowSet<CompanyRow> set;
    EXPECT_FALSE(SelectRows(home.dm().controlDb, home.dm().controlQuery, false, QStringLiteral("SELECT * FROM NOSUCH"), QString(), set));
    EXPECT_FALSE(set.ok);
    // The state prefix is SQLITE_ERROR on both engines, but the description after it is the
    // engine's own. On a server it comes in lower case: "relation "nosuch" does not exist".
    EXPECT_EQ(s(set.message), testOnServer() ? "SQLITE_ERROR relation \"nosuch\" does not exist" : "SQLITE_ERROR no such table: NOSUCH");
    // The second failure adds its own dialog, making two in all: one for each failing call.
    EXPECT_EQ(home.dialogs.log.size(), 2u);
}

TEST(AccessLayer, SelectWithoutRowIsNoError)
{
    TestHome home;
    CompanyRow r;
    // A single-row read that finds nothing still returns true. Only ok false and rows 0 tell that
    // no row came.
    ASSERT_TRUE(SelectRow(home.dm().controlDb, home.dm().controlQuery, false, QStringLiteral("SELECT * FROM MKIGYOU1"),
                       QStringLiteral(" WHERE KCO = 99"), r));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.rows, 0);
    RowSet<MarkRow> set;
    // For a row set, zero rows is a normal result: ok stays true, unlike the single-row read
    // above.
    ASSERT_TRUE(SelectRows(home.dm().controlDb, home.dm().controlQuery, false, QStringLiteral("SELECT * FROM MMMARK"), QString(), set));
    EXPECT_TRUE(set.ok);
    EXPECT_EQ(set.rows, 0);
    // Neither empty read may show a dialog.
    EXPECT_TRUE(home.dialogs.log.empty());
}

TEST(AccessLayer, UpdateDeleteAndSaveByKey)
{
    TestHome home;
    auto& c = home.dm().controlDb;
    auto& q = home.dm().controlQuery;
    MarkRow m;
    m.KCO = QStringLiteral("0");
    m.NENDO = QStringLiteral("9999");
    m.MKCO = QStringLiteral("1");
    m.MARK = QStringLiteral("●");
    m.MKSIZE = QStringLiteral("9");
    m.KSYURUI = QStringLiteral("0");
    m.KHABA = QStringLiteral("1");
    // Save inserts a missing row, then updates it.
    ASSERT_TRUE(Save(c, q, true, QString(), m, MarkRow::defaultsTable()));
    m.MARK = QStringLiteral("■");
    // The row now exists, so this second Save changes it instead of adding one. rows counts the
    // one changed row.
    ASSERT_TRUE(Save(c, q, true, QString(), m, MarkRow::defaultsTable()));
    EXPECT_EQ(m.rows, 1);
    RowSet<MarkRow> set;
    ASSERT_TRUE(SelectRows(c, q, false, QStringLiteral("SELECT * FROM MMMARK"), QString(), set));
    ASSERT_EQ(set.rows, 1);
    EXPECT_EQ(s(set.items[0].MARK), "■");
    // Update by an explicit WHERE that matches nothing changes nothing and is no error.
    ASSERT_TRUE(Update(c, q, true, QStringLiteral(" where MKCO = 5"), m, MarkRow::defaultsTable()));
    EXPECT_EQ(m.rows, 0);
    // With an empty WHERE, the delete finds its row from the row's own values and removes exactly
    // one.
    ASSERT_TRUE(Delete(c, q, true, QString(), m, MarkRow::defaultsTable()));
    EXPECT_EQ(m.rows, 1);
    ASSERT_TRUE(SelectRows(c, q, false, QStringLiteral("SELECT * FROM MMMARK"), QString(), set));
    EXPECT_EQ(set.rows, 0);
}

TEST(AccessLayer, TypedRowsRoundTripAndRoundHalfToEven)
{
    TestHome home;
    ASSERT_TRUE(home.openYear(2020));
    auto& c = home.dm().yearDb;
    auto& q = home.dm().yearQuery;
    DesignCurveRow d;
    d.KCO = QStringLiteral("1");
    d.NENDO = QStringLiteral("2020");
    d.SDCO = QStringLiteral("2");
    d.X = 1;
    d.Y = 2;
    // SKIN3 at .4 rounds down as usual; only exact halves go to the even neighbour.
    d.SKIN1 = 200000.5;   // halves go to the even neighbour
    d.SKIN2 = 200001.5;
    d.SKIN3 = 199999.4;
    d.HANREI = QStringLiteral("設計'1'");
    // HANREI holds single quotes, so the stored text must keep them as written.
    ASSERT_TRUE(Insert(c, q, true, d));
    DesignCurveRow back;
    back.KCO = d.KCO;
    back.NENDO = d.NENDO;
    back.SDCO = d.SDCO;
    ASSERT_TRUE(SelectRow(c, q, false, QStringLiteral("SELECT * FROM DSPDRAW"), QString(), back));
    ASSERT_TRUE(back.ok);
    // 200000.5 rounds to 200000 and 200001.5 to 200002, each to its even neighbour, and 199999.4
    // to 199999.
    EXPECT_EQ(back.SKIN1, 200000.0);
    EXPECT_EQ(back.SKIN2, 200002.0);
    EXPECT_EQ(back.SKIN3, 199999.0);
    EXPECT_EQ(s(back.HANREI), "設計'1'");
    EXPECT_EQ(back.X, 1);
}

TEST(AccessLayer, FetchOrCreateMakesTheChartRowOnce)
{
    TestHome home;
    ASSERT_TRUE(home.openYear(2020));
    ChartSettingsRow ch;
    ch.KCO = QStringLiteral("1");
    ch.NENDO = QStringLiteral("2020");
    ch.CHCO = QStringLiteral("1010");
    ch.KNO = 1;
    ch.XNAME = QStringLiteral("年齢");
    ch.SEX = 2;
    // No row exists yet, so one is created. Fields set beforehand, such as XNAME, are kept, and
    // FCHK gets nine zeros.
    ASSERT_TRUE(FetchOrCreate(home.dm().yearDb, home.dm().yearQuery, true, ch));
    EXPECT_EQ(s(ch.FCHK), "000000000");
    EXPECT_EQ(s(ch.XNAME), "年齢");
    ch.TITLE = QStringLiteral("changed");
    ASSERT_TRUE(Update(home.dm().yearDb, home.dm().yearQuery, true, QString(), ch));
    ChartSettingsRow again;
    again.KCO = ch.KCO;
    again.NENDO = ch.NENDO;
    again.CHCO = ch.CHCO;
    again.KNO = 1;
    // The row exists now, so it is read and not replaced. TITLE from the update and SEX from the
    // first call come back.
    ASSERT_TRUE(FetchOrCreate(home.dm().yearDb, home.dm().yearQuery, true, again));
    EXPECT_EQ(s(again.TITLE), "changed");
    EXPECT_EQ(again.SEX, 2);
    RowSet<ChartSettingsRow> all;
    ASSERT_TRUE(SelectRows(home.dm().yearDb, home.dm().yearQuery, false, QStringLiteral("SELECT * FROM MCHART"), QString(), all));
    // The two calls together left exactly one chart row.
    EXPECT_EQ(all.rows, 1);
}

TEST(Employees, ViewReadDerivesAmountsAndRecomputesAges)
{
    TestHome home;
    ASSERT_TRUE(home.openYear(2020));
    // With AgeByToday at 0, ages are counted to AgeReferenceDate rather than to the current date.
    home.dm().state.AgeByToday = 0;
    home.dm().state.AgeReferenceDate = 20200401;
    EmployeeRow e = employee(7);
    e.NENREI = 99;   // stored values are ignored on reading
    ASSERT_TRUE(InsertEmployee(home.dm().yearDb, home.dm().yearQuery, e));
    RowSet<EmployeeRow> set;
    ASSERT_TRUE(SelectRows(home.dm().yearDb, home.dm().yearQuery, false, QStringLiteral("SELECT * FROM VSYAIN"),
                        QStringLiteral(" WHERE KCO = 1 AND NENDO = 2020"), set));
    ASSERT_EQ(set.rows, 1);
    const EmployeeRow& r = set.items[0];
    EXPECT_EQ(s(r.SNA), "山田　太郎");
    EXPECT_EQ(r.NENREI, 40);     // born 1980-04-01, counted to 2020-04-01: the birthday counts
    // Service counted the same way: joined 2003-04-01, reference 2020-04-01, gives 17 years.
    EXPECT_EQ(r.KINZOKU, 17);
    // 250000 + 12000 + 3000 = 265000 for the base, and adding allowances 10000 + 8000 gives 283000
    // scheduled.
    EXPECT_EQ(r.BaseTotal, 265000);
    EXPECT_EQ(r.ScheduledPay, 283000);
    // Twelve months of scheduled pay plus both bonuses: 3,396,000 + 1,250,000 = 4,646,000.
    EXPECT_EQ(r.AnnualIncome, 283000 * 12 + 600000 + 650000);
    // The new amounts use only what employee() sets: 255000 + 12000 = 267000, then + 10000 =
    // 277000.
    EXPECT_EQ(r.BaseTotalAfter, 267000);
    EXPECT_EQ(r.ScheduledPayAfter, 277000);
    EXPECT_DOUBLE_EQ(r.TRITSU, 87.5);
    EXPECT_EQ(s(r.SPATH), "emp_1.jpg");

    // One day before the birthday the employee is a year younger.
    home.dm().state.AgeReferenceDate = 20200331;
    ASSERT_TRUE(SelectRows(home.dm().yearDb, home.dm().yearQuery, false, QStringLiteral("SELECT * FROM VSYAIN"), QString(), set));
    // Born 1980-04-01 and counted to 2020-03-31, the fortieth birthday is not reached yet.
    EXPECT_EQ(set.items[0].NENREI, 39);
    // The derived amounts come only with the view.
    ASSERT_TRUE(SelectRows(home.dm().yearDb, home.dm().yearQuery, false,
                        QStringLiteral("SELECT * FROM MSYAIN1 A JOIN MSYAIN2 B USING (KCO, SCO, NENDO)"), QString(), set));
    // The same row read through a plain join of the two tables gets no derived amounts, so
    // BaseTotal stays 0.
    EXPECT_EQ(set.items[0].BaseTotal, 0);
}

TEST(Employees, ViewLooksUpEvaluationBandAndWageTable)
{
    TestHome home;
    ASSERT_TRUE(home.openYear(2020));
    auto& c = home.dm().yearDb;
    // Lookup rows keyed to match the employee below: evaluation 2, rating 3, band 4 and wage table
    // 1 with steps 12 and 17.
    ASSERT_TRUE(c.executeRaw(QStringLiteral(
        "INSERT INTO MHYOUKA VALUES(1, 2020, 1, 2, 'A', 5);"
        "INSERT INTO YHYOUKA VALUES(1, 2020, 3, '優');"
        "INSERT INTO BANDM (KCO, NENDO, BANDID, BANDNAME, MATRIXID) VALUES(1, 2020, 4, 'バンドD', 6);"
        "INSERT INTO DCHINGIN2 (KCO, NENDO, SKCO, GOUHOU, KIN3, KIN4) VALUES(1, 2020, 1, 12, 230000, 250000);"
        "INSERT INTO DCHINGIN2 (KCO, NENDO, SKCO, GOUHOU, KIN3, KIN4) VALUES(1, 2020, 1, 17, 240000, 262000);")));
    EmployeeRow e = employee(1);
    e.SKCO = 1;
    e.HCO = 2;
    e.YHYOUKA = 3;
    e.BANDID = 4;
    e.NGOUHOU = 17;
    e.NTOUKYU = 4;
    ASSERT_TRUE(InsertEmployee(c, home.dm().yearQuery, e));
    RowSet<EmployeeRow> set;
    ASSERT_TRUE(SelectRows(c, home.dm().yearQuery, false, QStringLiteral("SELECT * FROM VSYAIN"), QString(), set));
    ASSERT_EQ(set.rows, 1);
    const EmployeeRow& r = set.items[0];
    // HCO 2 finds the MHYOUKA row carrying 'A' and 5 steps.
    EXPECT_EQ(s(r.HKIGOU), "A");
    EXPECT_EQ(r.SGOUSU, 5);
    EXPECT_EQ(s(r.HYOUKA), "優");
    EXPECT_EQ(s(r.BANDNAME), "バンドD");
    EXPECT_EQ(r.MATRIXID, 6);
    EXPECT_EQ(r.KIN, 230000);    // grade 3, step 12
    EXPECT_EQ(r.NKIN, 262000);   // new grade 4, new step 17
}

TEST(Employees, CombinedWritesAreBothOrNeither)
{
    TestHome home;
    ASSERT_TRUE(home.openYear(2020));
    auto& c = home.dm().yearDb;
    // A second part that already exists makes the insert of the second table fail.
    ASSERT_TRUE(c.executeRaw(QStringLiteral("INSERT INTO MSYAIN2 (KCO, SCO, NENDO) VALUES(1, 9, 2020)")));
    // The first part of employee 9 is new, but the second part's key already exists.
    EmployeeRow e = employee(9);
    EXPECT_FALSE(InsertEmployee(c, home.dm().yearQuery, e));
    EXPECT_EQ(e.rows, -1);
    EXPECT_EQ(home.dialogs.log.size(), 1u);
    Query q(c);
    q.setSql(QStringLiteral("SELECT count(*) FROM MSYAIN1"));
    ASSERT_TRUE(q.open());
    // The failed second insert must also undo the first table's row, so MSYAIN1 holds nothing.
    EXPECT_EQ(q.intValue(0), 0) << "the first part must not stay behind";
    // The query is closed before it is given a new statement further down.
    q.close();

    // Update and delete of a stored employee change both parts.
    EmployeeRow ok = employee(10);
    ASSERT_TRUE(InsertEmployee(c, home.dm().yearQuery, ok));
    ok.SNA = QStringLiteral("新しい名前");
    ok.KKYU1 = 300000;
    // One call changes both parts: the name lives in one table, and KKYU1 is read back through the
    // view.
    ASSERT_TRUE(UpdateEmployee(c, home.dm().yearQuery, QString(), ok));
    EXPECT_EQ(ok.rows, 1);
    EmployeeRow back;
    back.KCO = ok.KCO;
    back.SCO = ok.SCO;
    back.NENDO = ok.NENDO;
    ASSERT_TRUE(SelectRow(c, home.dm().yearQuery, false, QStringLiteral("SELECT * FROM VSYAIN"), QString(), back));
    EXPECT_EQ(s(back.SNA), "新しい名前");
    EXPECT_EQ(back.KKYU1, 300000);
    ASSERT_TRUE(DeleteEmployee(c, home.dm().yearQuery, QString(), ok));
    // Counts what is left of employee 10 in either table; both counts must be 0 after the delete.
    q.setSql(QStringLiteral("SELECT (SELECT count(*) FROM MSYAIN1 WHERE SCO = 10) + (SELECT count(*) FROM MSYAIN2 WHERE SCO = 10)"));
    ASSERT_TRUE(q.open());
    EXPECT_EQ(q.intValue(0), 0);
}

TEST(Employees, PagesListEveryEmployeeInCodeOrderAndReadOnlyWhatIsAskedFor)
{
    TestHome home;
    ASSERT_TRUE(home.openYear(2020));
    auto& dm = home.dm();
    dm.state.CurrentCompanyCode = 1;
    dm.state.CurrentYear = 2020;
    // Codes not in the order of insertion, over more than two pages, half of them in grade 4.
    constexpr int n = 2 * EmployeePages::kPage + 5;
    {
        // One transaction around all the inserts; the codes are written from highest to lowest.
        Transaction tx(dm.yearDb);
        for (int i = n; i >= 1; --i) {
            EmployeeRow e = employee(i * 10);
            e.SNA = QStringLiteral("社員%1").arg(i * 10);
            // Odd i gets grade 4. n = 2 × kPage + 5 is odd, so (n + 1) / 2 employees land in grade
            // 4.
            e.TOUKYU = i % 2 ? 4 : 3;
            ASSERT_TRUE(InsertEmployee(dm.yearDb, dm.yearQuery, e));
        }
        ASSERT_TRUE(tx.commit());
    }
    EmployeePages pages(dm);
    // load(0) lists every employee whatever the grade, as the count of n shows.
    ASSERT_TRUE(pages.load(0));
    ASSERT_EQ(pages.count(), n);
    // Rows at both edges of the first page boundary and at the very end. Row r holds code (r + 1)
    // × 10, whatever the order of insertion.
    struct Case { int row; qint64 code; } const cases[] = {
        {0, 10}, {EmployeePages::kPage - 1, EmployeePages::kPage * 10}, {EmployeePages::kPage, (EmployeePages::kPage + 1) * 10},
        {n - 1, n * 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(pages.code(c.row), c.code);
        EXPECT_EQ(pages.rowOf(c.code), c.row);
        const EmployeeRow& e = pages.row(c.row);
        EXPECT_EQ(e.SCO, QString::number(c.code));
        EXPECT_EQ(e.SNA, QStringLiteral("社員%1").arg(c.code));
        EXPECT_EQ(e.KKYU1, 250000);
    }
    // 15 lies between two stored codes, so no row has it.
    EXPECT_EQ(pages.rowOf(15), -1);
    // Reading past the end returns an empty record rather than failing.
    EXPECT_TRUE(pages.row(n).SCO.isEmpty()) << "past the end: an empty record";

    // A page once read is kept until it is forgotten; then it shows the stored row again.
    const QString code = pages.row(3).SCO;
    // The change goes straight to the table, bypassing the pages object.
    ASSERT_TRUE(dm.yearDb.executeRaw(QStringLiteral("UPDATE MSYAIN1 SET SNA = '変更後' WHERE SCO = ") + code));
    // Row 3 was read before the change, so its page still shows the old name.
    EXPECT_EQ(pages.row(3).SNA, QStringLiteral("社員") + code);
    // Forgetting row 3 drops the kept copy; the next read fetches the stored row again.
    pages.forget(3);
    EXPECT_EQ(pages.row(3).SNA, QStringLiteral("変更後"));

    // One grade: only its employees, still in code order.
    ASSERT_TRUE(pages.load(4));
    // Reloading with grade 4 replaces the whole list; only grade-4 employees are counted.
    ASSERT_EQ(pages.count(), (n + 1) / 2);
    for (int i = 0; i < pages.count(); ++i) {
        EXPECT_EQ(pages.row(i).TOUKYU, 4);
        if (i > 0) {
            // Codes must rise strictly along the rows.
            EXPECT_LT(pages.code(i - 1), pages.code(i));
        }
    }
    EXPECT_TRUE(home.dialogs.log.empty());
}

TEST(AccessLayer, RowAfterRowBindsEachRowsOwnTexts)
{
    // The insert statement is prepared once and its text buffers are reused: every row must still
    // get its own texts, whatever their length and characters.
    TestHome home;
    ASSERT_TRUE(home.openYear(2020));
    auto& c = home.dm().yearDb;
    // The names cover a short one after a long one, an empty QString, a character outside the
    // basic plane and a quote, and end with the longest.
    const QString names[] = {QStringLiteral("佐藤　太郎"), QStringLiteral("A"), QString(),
                             QStringLiteral("𠮷野家 ñ é – 〜 O'Brien"), QStringLiteral("a much longer name than any before it")};
    {
        Transaction tx(c);
        int no = 0;
        for (const QString& name : names) {
            PlotRow r;
            r.SCO = QString::number(++no);
            r.SNA = name;
            r.LABELN = name + name;
            r.NO = no;
            // Each row is written with its own texts; rows reports the one row added.
            ASSERT_TRUE(Insert(c, home.dm().yearQuery, false, r));
            EXPECT_EQ(r.rows, 1);
        }
        ASSERT_TRUE(tx.commit());
    }
    RowSet<PlotRow> set;
    // NO was numbered 1 to 5 in insertion order, so ORDER BY NO returns the rows in the order of
    // names.
    ASSERT_TRUE(SelectRows(c, home.dm().yearQuery, false, QStringLiteral("SELECT * FROM DCHART ORDER BY NO"), QString(), set));
    ASSERT_EQ(set.rows, int(std::size(names)));
    for (int i = 0; i < set.rows; ++i) {
        EXPECT_EQ(s(set.items[size_t(i)].SNA), s(names[i]));
        EXPECT_EQ(s(set.items[size_t(i)].LABELN), s(names[i] + names[i]));
    }
}

TEST(Transactions, InnerRollbackKeepsOuterWorkAndOuterRollbackUndoesAll)
{
    TestHome home;
    auto& c = home.dm().controlDb;
    auto& q = home.dm().controlQuery;
    {
        // The outer transaction wraps three inserts; each insert has its own savepoint inside it.
        Transaction outer(c);
        CompanyRow a = company(QStringLiteral("1"), QStringLiteral("a"));
        ASSERT_TRUE(Insert(c, q, true, a));
        CompanyRow bad = company(QStringLiteral("1"), QStringLiteral("dup"));
        EXPECT_FALSE(Insert(c, q, true, bad));   // its own savepoint is rolled back
        CompanyRow b = company(QStringLiteral("2"), QStringLiteral("b"));
        ASSERT_TRUE(Insert(c, q, true, b));
        // Rows 1 and 2 are kept after the commit; the duplicate left nothing behind.
        ASSERT_TRUE(outer.commit());
    }
    RowSet<CompanyRow> set;
    ASSERT_TRUE(SelectRows(c, q, false, QStringLiteral("SELECT * FROM MKIGYOU1 ORDER BY KCO"), QString(), set));
    EXPECT_EQ(set.rows, 2);
    {
        // Leaving the block without commit rolls the transaction back, so row 3 is not kept.
        Transaction outer(c);
        CompanyRow d = company(QStringLiteral("3"), QStringLiteral("c"));
        ASSERT_TRUE(Insert(c, q, true, d));
    }   // not committed: rolled back
    ASSERT_TRUE(SelectRows(c, q, false, QStringLiteral("SELECT * FROM MKIGYOU1"), QString(), set));
    // Still only the two rows committed earlier.
    EXPECT_EQ(set.rows, 2);
}

TEST(Transactions, FullDiskLeavesNothingHalfWritten)
{
    TestHome home;
    ASSERT_TRUE(home.openYear(2020));
    auto& c = home.dm().yearDb;
    Query pages(c);
    // Reads the current size in pages, so the limit below leaves room for three more.
    pages.setSql(QStringLiteral("PRAGMA page_count"));
    ASSERT_TRUE(pages.open());
    const qint64 now = pages.intValue(0);
    pages.close();
    // The database may grow by a few pages only: a bulk write runs out of room half-way.
    ASSERT_TRUE(c.executeRaw(QStringLiteral("PRAGMA max_page_count = %1").arg(now + 3)));
    bool failed = false;
    {
        // Each row holds 200 kana of text, so the three spare pages run out long before 2000 rows.
        Transaction tx(c);
        for (int i = 0; i < 2000 && !failed; ++i) {
            PlotRow d;
            d.SCO = QString::number(i);
            d.SNA = QString(200, QChar(u'あ'));
            failed = !Insert(c, home.dm().yearQuery, false, d);
        }
        // The transaction is committed only when every insert succeeded; after a failure it ends
        // uncommitted.
        if (!failed)
            tx.commit();
    }
    ASSERT_TRUE(failed);
    // The last dialog is the one shown for the failing insert.
    EXPECT_TRUE(home.dialogs.log.back().text.startsWith(QStringLiteral("SQLITE_FULL"))) << s(home.dialogs.log.back().text);
    Query q(c);
    q.setSql(QStringLiteral("SELECT count(*) FROM DCHART"));
    ASSERT_TRUE(q.open());
    // Rows written before the failure are gone too: none of the bulk write stays.
    EXPECT_EQ(q.intValue(0), 0);
}
