// The data store: schema, engine, table access layer and conversions.

#include "data/Common.h"
#include "data/DbAccess.h"
#include "data/Schema.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <map>

using namespace data;

namespace {

// Converts a QString to std::string so that gtest can compare it and print it in failure messages.
std::string s(const QString& q) { return q.toStdString(); }

// Column names of every table in physical order, as the tables are documented (written out here
// independently of the descriptions the program builds its schema from).
const std::map<std::string, std::string> kExpectedColumns = {
        {"MSEIGYO", "CO NA FSEIHIN INSTDATE ENDDATE PATH REKI1 SNEN1 STSUKI1 SHI1 REKI2 SNEN2 STSUKI2 SHI2 REKI3 SNEN3 STSUKI3 SHI3 FREKI UPDCNT"},
        {"MKIGYOU1", "KCO NENDO KNA PATH SDATE FNK KDATE REKI SYOTEIHH SYOTEIDD SYOTEIMM SAITEI UPDCNT"},
        {"MMMARK", "KCO NENDO MKCO MARK HANREI MKCOLOR MKSIZE KCOLOR KSYURUI KHABA"},
        {"MMGRAPH", "KCO NENDO GSCO CCOLOR CSYURUI CHABA"},
        {"MDEL", "MDCO MDNA DEDOKORO TCHIIKI JSU CJITEN GYOUSYU KIBO BIKOU"},
        {"MDCHINGIN", "MDCO MCCO NENREI KNENSU KKIN SKIN SYOUYO NENSYU SENSYU KKNENSU"},
        {"MKIGYOU2", "KCO NENDO KNA CYOUSAHI BEARITSU TAIKEI KKNA1 KKNA2 KKNA3 TNA1 TNA2 TNA3 TNA4 TNA5 MCCO MDCO TK01 TK02 TK03 TK04 TK05 TK06 TK07 TK08 TK09 FRSTKYU SKCO SYOUKYUHI FRSTKYUM FRENCM UPDCNT"},
        {"MSYAIN1", "KCO HSCO SCO NENDO SCOT SNA SEIHI NYUHI YAKU SKCO TCO NENREI KINZOKU NENSU SIKAKUGO JISEKI TRITSU NENKYU SYOKUKYU KIHONKYU SYOTEIKYU SRITSU SYOUYO NENSYU MCO MNA MLINK BANDID YHYOUKA MZONE NEWBANDID NEWYHYOUKA NEWMZONE NEWDAY1 UPDCNT"},
        {"MSYAIN2", "KCO SCO NENDO SEIBETSU TOUKYU GOUHOU SM1 SM2 GAKU SENKOU KSIKAKU KEIKEN THI ZONEX TENSU HCO UPK UPT KKYU1 KKYU2 KKYU3 TEATE1 TEATE2 TEATE3 TEATE4 TEATE5 NKKYU1 NKKYU2 NKKYU3 NTEATE1 NTEATE2 NTEATE3 NTEATE4 NTEATE5 NSRITSU SYOUYO2 NNENSYU NTOUKYU SGOUHOU NGOUHOU FSKCHK HCO1 HNA1 HCO2 HNA2 HCO3 HNA3 SYOTEI NSYOTEI SPATH FITNO FITNAME FITKIN FITJITSU SAVENO SAVEKIN UPKIN1 UPKIN2 UPKIN3"},
        {"MMARK", "KCO NENDO MKCO MARK HANREI MKCOLOR MKSIZE KCOLOR KSYURUI KHABA"},
        {"MGRAPH", "KCO NENDO GSCO CCOLOR CSYURUI CHABA"},
        {"MCHART", "CHCO KCO NENDO KNO FCHK TOUKYU TITLE FX FY MARKR X1 X2 Y1 Y2 FKINJI CGRAPH SJYUN1 SJYUN2 SJYUN3 SJYUN4 TOUKYU1 KAISETSU MIBUN SKCO XNAME YNAME XUNIT YUNIT XPITCH YPITCH SEX"},
        {"DCHART", "SCO SNA LABELN MARKL F1 F2 F3 F4 F5 X Y NO MKCO GTOP GLEFT"},
        {"DCHINGIN", "KCO NENDO SDCO X Y NO SNENREI SKIN PITCH SRITSU KAKUSA"},
        {"DCHINGIN2", "KCO NENDO SKCO GOUHOU KIN1 KS1 KIN2 KS2 KIN3 KS3 KIN4 KS4 KIN5 KS5 KIN6 KS6 KIN7 KS7 KIN8 KS8 KIN9 KS9"},
        {"MCHINGIN", "KCO NENDO CGCO TKSU GOUSU KSENTAKUF UKAKIF MARUMEF TITLE SKCO K2CO K3CO GOUHOU1 GOUHOU2"},
        {"DKSEN2", "KCO NENDO K2CO TKNO SGOUSU SKIN C1GOUSU C1KIN EGOUSU EKIN KRITSU"},
        {"DKSEN3", "KCO NENDO K3CO TKNO SGOUSU SKIN C1GOUSU C1KIN C2GOUSU C2KIN EGOUSU EKIN KRITSU"},
        {"DSCALE", "KCO NENDO SKCO TKNO TKNA RITSU1 KKIN RITSU2 SPKIN RNKIN"},
        {"DSPDRAW", "KCO NENDO SDCO X Y FCHKS FREN SNENREI1 SKIN1 SNENREI2 SKIN2 SNENREI3 SKIN3 SNENREI4 SKIN4 SNENREI5 SKIN5 SNENREI6 SKIN6 KAISETSU HANREI SETSUMEI SCOLOR SSYURUI SHABA"},
        {"MHYOUKA", "KCO NENDO SKCO HCO HKIGOU SGOUSU"},
        {"YHYOUKA", "KCO NENDO HCO HKIGOU"},
        {"SALARYNAME", "KCO NENDO SALARYID SALARYNAME TEIGI KIHON1 KIHON2 KIHON3 TEATE1 TEATE2 TEATE3 TEATE4 TEATE5"},
        {"MSEIKEI", "KCO NENDO SKCO SNIN SNENREI SEIKEIHI YURITSU STRITSU TNRITSU KKRITSU DEDOKORO TCHIIKI CJITEN NSUCHI"},
        {"BANDM", "KCO NENDO BANDID BANDNAME BANDTEIGI MATRIXID TITLE MARUME 基準賃金 下限率 上限率 スプレッド レンジ 下限額1 上限額1 下限額2 上限額2 下限額3 上限額3 下限額4 上限額4 下限額5 上限額5"},
        {"MATRIXID", "KCO NENDO MATRIXID NAME TEIGI ZONESU"},
        {"MATRIXCELL", "KCO NENDO MATRIXID YHYOUKA UP1 UP2 UP3 UP4 UP5"},
};

// The names are upper-cased, so a result such as "kco" compares equal to the upper-case lists
// above, while Japanese names such as 基準賃金 pass through unchanged.
QStringList actualColumns(Connection& c, const QString& table)
{
    // The names of the result of an empty read, as either engine gives them (the server in lower case).
    Query q(c);
    // The condition is never true, so no rows come back, but the statement still describes every
    // result column in order.
    q.setSql(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 0 = 1"));
    QStringList out;
    // A table that cannot be read gives an empty list instead of stopping the test; the caller's
    // string comparison then reports the mismatch.
    if (!q.open())
        return out;
    for (int i = 0; i < q.columnCount(); ++i)
        out << q.columnName(i).toUpper();
    return out;
}

// Renders the record field that a column describes as text. c.field holds one of several
// member-pointer types; std::visit reads r.*m and converts it by the member's type: a QString is
// returned as it is, a qint64 goes through QString::number, and any other type goes through
// realText. For example, a qint64 field holding 4 gives "4", which compares directly with the
// inserted value.
template <class R>
QString fieldText(const R& r, const ColumnDef<R>& c)
{
    return std::visit(
        [&](auto m) -> QString {
            using T = std::decay_t<decltype(r.*m)>;
            // if constexpr discards the other branches for each alternative, so each member type
            // compiles only the conversion that is valid for it.
            if constexpr (std::is_same_v<T, QString>)
                return r.*m;
            else if constexpr (std::is_same_v<T, qint64>)
                return QString::number(r.*m);
            else
                return realText(r.*m);
        },
        c.field);
}

// Inserts one row by position with plain SQL (no column list, as the program's inserts are
// written) and reads it back through the access layer: each record field must hold the value
// that was put at its column's position.
template <class R>
void checkPositionalInsert(Connection& c, const TableDef<R>& t)
{
    // Puts the table name on every failure reported below.
    SCOPED_TRACE(s(t.name));
    QStringList values;
    std::vector<QString> expect;
    // pos is the 1-based position among the columns whose group is 0; other columns get no value,
    // and the same filter in the check loop keeps expect[i] aligned with them.
    int pos = 0;
    for (const auto& col : t.columns) {
        if (col.group != 0)
            continue;
        ++pos;
        // Each value encodes its position. A text column at position 3 gets 'v3' and a numeric
        // column at position 4 gets 4, so a field filled from the wrong column shows a different
        // number.
        if (col.type == ColType::Text) {
            values << QStringLiteral("'v%1'").arg(pos);
            expect.push_back(QStringLiteral("v%1").arg(pos));
        } else {
            values << QString::number(pos);
            expect.push_back(QString::number(pos));
        }
    }
    // Emptying the table first lets the read-back see exactly the one row inserted here, which the
    // row count check below requires.
    ASSERT_TRUE(c.executeRaw(QStringLiteral("DELETE FROM \"") + t.name + QStringLiteral("\"")));
    // There is no column list, so the values bind to the table's columns strictly by position; the
    // error text is printed if the engine refuses the row.
    ASSERT_TRUE(c.executeRaw(QStringLiteral("INSERT INTO \"") + t.name + QStringLiteral("\" VALUES(")
                             + values.join(QLatin1Char(',')) + QStringLiteral(")")))
        << s(DbErrorText(c));
    Query q(c);
    RowSet<R> set;
    // Reads the row back through the access layer into RowSet<R>, which fills the record fields
    // from the result columns.
    ASSERT_TRUE(SelectRows(c, q, false, QStringLiteral("SELECT * FROM \"") + t.name + QStringLiteral("\""), QString(), set));
    ASSERT_EQ(set.rows, 1);
    int i = 0;
    for (size_t k = 0; k < t.columns.size(); ++k) {
        const auto& col = t.columns[k];
        if (col.group != 0)
            continue;
        // i advances only on group-0 columns, in step with the order in which expect was filled.
        QString want = expect[i++];
        // The value is replaced with "0" only when the expected text is empty.
        if (col.rule == ReadRule::ZeroIfEmpty && want.isEmpty())
            want = QStringLiteral("0");
        // The message names the column, so a shifted mapping shows which field went wrong.
        EXPECT_EQ(s(fieldText(set.items[0], col)), s(want)) << "column " << col.name;
    }
}

} // namespace

// The year 2020 is opened so that both the control connection and the fiscal-year connection
// exist. The columns of each table, joined by single spaces, must equal the expected string
// exactly, so the names and their physical order are both checked.
TEST(Schema, EveryTableHasItsColumnsInOrder)
{
    TestHome home;
    ASSERT_TRUE(home.openYear(2020));
    for (auto kind : {DatabaseKind::Control, DatabaseKind::FiscalYear}) {
        Connection& c = kind == DatabaseKind::Control ? home.dm().controlDb : home.dm().yearDb;
        for (const QString& table : tableNames(kind)) {
            SCOPED_TRACE(s(table));
            auto it = kExpectedColumns.find(s(table));
            // A table that has no entry in kExpectedColumns fails here instead of being skipped.
            ASSERT_NE(it, kExpectedColumns.end());
            EXPECT_EQ(s(actualColumns(c, table).join(QLatin1Char(' '))), it->second);
        }
    }
    // The lookup above only proves that each table has an entry. With equal counts, and table
    // names that are distinct across the two kinds, every expected entry is also matched by some
    // table.
    EXPECT_EQ(tableNames(DatabaseKind::Control).size() + tableNames(DatabaseKind::FiscalYear).size(),
              kExpectedColumns.size());
}

// The template file is opened directly by its path, not through openYear. Every fiscal-year table
// in it must hold zero rows, and each of the four views must open.
TEST(Schema, TemplateHoldsTablesAndViewsButNoRows)
{
    TestHome home;
    Connection c;
    c.setDatabase(home.dm().templatePath());
    ASSERT_TRUE(c.open());
    for (const QString& t : tableNames(DatabaseKind::FiscalYear)) {
        Query q(c);
        q.setSql(QStringLiteral("SELECT count(*) FROM ") + t);
        ASSERT_TRUE(q.open()) << s(t);
        EXPECT_EQ(q.intValue(0), 0) << s(t);
    }
    for (const char* view : {"VSYAIN", "VBANDM", "VBANDM2", "VMATRIXCELL"}) {
        Query q(c);
        q.setSql(QStringLiteral("SELECT * FROM ") + QString::fromUtf8(view));
        // Only opening is checked here; the view columns are checked in the next test.
        EXPECT_TRUE(q.open()) << view << " " << s(DbErrorText(c));
    }
}

// Each view must contain the listed names in any order; columns that are not listed are allowed.
TEST(Schema, ViewsReturnTheirColumnsUnderTheirNames)
{
    TestHome home;
    ASSERT_TRUE(home.openYear(2020));
    struct Case { const char* view; const char* mustHave; };
    const Case cases[] = {
        {"VSYAIN", "KCO SCO NENDO SNA SEIHI TOUKYU HCO UPKIN3 HKIGOU MATRIXID KIN NKIN HYOUKA SGOUSU BANDNAME"},
        {"VBANDM", "KCO NENDO BANDID BANDNAME MATRIXID TITLE MARUME 基準賃金 上限額5 NAME ZONESU MATRIXNAME BANDTEIGI YHYOUKA UP1 UP5"},
        {"VBANDM2", "KCO NENDO BANDID BANDNAME MATRIXID 下限額1 NAME ZONESU MATRIXNAME BANDTEIGI"},
        {"VMATRIXCELL", "KCO NENDO MATRIXID YHYOUKA UP1 UP5 TEIGI NAME YHYOUKANAME ZONESU BANDID BANDNAME"},
    };
    for (const auto& c : cases) {
        // actualColumns upper-cases the names, so lower-case names from the server still match the
        // lists.
        const QStringList cols = actualColumns(home.dm().yearDb, QString::fromUtf8(c.view));
        for (const QString& want : QString::fromUtf8(c.mustHave).split(QLatin1Char(' ')))
            EXPECT_TRUE(cols.contains(want)) << c.view << " lacks " << s(want);
    }
}

// Each table definition gets one positional insert on the connection that holds it. MarkRow and
// PenRow are checked twice, once through defaultsTable on the control database and once through
// table on the year database.
TEST(AccessLayer, PositionalInsertsLandInTheRecordFields)
{
    TestHome home;
    ASSERT_TRUE(home.openYear(2020));
    Connection& ctl = home.dm().controlDb;
    Connection& year = home.dm().yearDb;
    checkPositionalInsert(ctl, InstallationRow::table());
    checkPositionalInsert(ctl, CompanyRow::table());
    checkPositionalInsert(ctl, MarkRow::defaultsTable());
    checkPositionalInsert(ctl, PenRow::defaultsTable());
    checkPositionalInsert(ctl, ModelDataRow::table());
    checkPositionalInsert(ctl, ModelWageRow::table());
    checkPositionalInsert(year, CompanySettingsRow::table());
    checkPositionalInsert(year, MarkRow::table());
    checkPositionalInsert(year, PenRow::table());
    checkPositionalInsert(year, ChartSettingsRow::table());
    checkPositionalInsert(year, PlotRow::table());
    checkPositionalInsert(year, CurvePointRow::table());
    checkPositionalInsert(year, WageTableStepRow::table());
    checkPositionalInsert(year, WageTableHeaderRow::table());
    checkPositionalInsert(year, TwoSegmentLineRow::table());
    checkPositionalInsert(year, ThreeSegmentLineRow::table());
    checkPositionalInsert(year, StepScaleRow::table());
    checkPositionalInsert(year, DesignCurveRow::table());
    checkPositionalInsert(year, PersonnelEvaluationRow::table());
    checkPositionalInsert(year, RoleEvaluationRow::table());
    checkPositionalInsert(year, WorkFormRow::table());
    checkPositionalInsert(year, CostOfLivingRow::table());
    checkPositionalInsert(year, BandRow::table());
    checkPositionalInsert(year, MatrixRow::table());
    checkPositionalInsert(year, MatrixCellRow::table());
    // No dialog may be logged during any of the inserts; on failure, all the logged texts are
    // printed.
    EXPECT_TRUE(home.dialogs.log.empty()) << s(home.dialogs.texts().join(QLatin1Char('\n')));
}

namespace {

// The statement of a table as an earlier version made it: without its last column, unless that is
// part of the key (then unchanged). *dropped names the column left out.
QString withoutLastColumn(const QString& create, QString* dropped)
{
    // open is the first '(' after the table name, and body runs up to the last ')'. For example,
    // CREATE TABLE "T" ("A" NUMERIC, "B" REAL, PRIMARY KEY ("A")) gives the body "A" NUMERIC, "B"
    // REAL, PRIMARY KEY ("A").
    const qsizetype open = create.indexOf(QLatin1Char('('));
    const QString body = create.mid(open + 1, create.lastIndexOf(QLatin1Char(')')) - open - 1);
    // The items at the top level: column definitions, then the key clause with commas of its own.
    QStringList items;
    // depth counts open parentheses, so commas inside a nested pair such as the key's column list
    // do not split items. The example splits into "A" NUMERIC, "B" REAL and PRIMARY KEY ("A").
    int depth = 0;
    QString item;
    for (QChar ch : body) {
        if (ch == QLatin1Char('('))
            ++depth;
        else if (ch == QLatin1Char(')'))
            --depth;
        if (ch == QLatin1Char(',') && depth == 0) {
            items << item.trimmed();
            item.clear();
        } else {
            item += ch;
        }
    }
    // The text after the last top-level comma is the final item.
    items << item.trimmed();
    const QString key = items.last().startsWith(QStringLiteral("PRIMARY KEY")) ? items.last() : QString();
    // When a key clause ends the list, the column to drop is the item just before it; in the
    // example last is 1.
    const qsizetype last = key.isEmpty() ? items.size() - 1 : items.size() - 2;
    // The name is the text between the first two double quotes of that item; in the example this
    // is B.
    const QString name = items[last].section(QLatin1Char('"'), 1, 1);
    // When the key text contains the name, the statement is returned unchanged and *dropped is not
    // written, so the caller must start with an empty string.
    if (key.contains(name))
        return create;
    *dropped = name;
    items.removeAt(last);
    // The statement is rebuilt as the prefix through '(' plus the remaining items joined by ", "
    // and a closing ')'. The example becomes CREATE TABLE "T" ("A" NUMERIC, PRIMARY KEY ("A")).
    return create.left(open + 1) + items.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

// A database written by an earlier version (tables without the columns added since, the tables
// added since missing, no views) is still a database of its kind, and opening it brings it up to
// this version in one step: every table with every column, rows already there reading the added
// columns as 0, the views made again; a second upgrade changes nothing. On both engines.
TEST(Schema, AnEarlierVersionGetsWhatWasAddedSince)
{
    TestHome home;
    ASSERT_TRUE(home.openYear(2020));
    // The old files go in the year folders 2039 and 2040 under DataDir, apart from the 2020
    // databases that home already has open.
    const QString dir = home.dm().state.DataDir;
    struct Case {
        DatabaseKind kind;
        QString path;
        Connection* current;   // a database of this version, to compare with
        QString row;           // a row written by the earlier version
    };
    // Each row names only KCO, NENDO and KNA, so every other column, including the change counter,
    // is left to the database.
    const std::vector<Case> cases = {
        {DatabaseKind::Control, dir + QStringLiteral("2039/SEIGYO.MDB"), &home.dm().controlDb,
         QStringLiteral("INSERT INTO MKIGYOU1 (KCO, NENDO, KNA) VALUES (1, 2020, '甲社')")},
        {DatabaseKind::FiscalYear, dir + QStringLiteral("2040/DATA.MDB"), &home.dm().yearDb,
         QStringLiteral("INSERT INTO MKIGYOU2 (KCO, NENDO, KNA) VALUES (1, 2020, '甲社')")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(s(k.path));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(k.path).path()));
        // Tables listed as made when missing are not created at all, which imitates the tables
        // added since.
        const QStringList later = tablesMadeWhenMissing(k.kind);
        QStringList droppedColumns;
        {
            Connection old;
            old.setDatabase(k.path);
            ASSERT_TRUE(old.open(true)) << s(DbErrorText(old));
            for (const QString& sql : schemaStatements(k.kind)) {
                // Views are left out, because the earlier database had none.
                if (sql.startsWith(QStringLiteral("CREATE VIEW")))
                    continue;
                QString statement = sql;
                // Only CREATE TABLE statements are changed; any other statement runs as the schema
                // gives it.
                if (sql.startsWith(QStringLiteral("CREATE TABLE"))) {
                    // The table name is the text between the first two double quotes of the
                    // statement.
                    const QString table = sql.section(QLatin1Char('"'), 1, 1);
                    if (later.contains(table))
                        continue;
                    QString dropped;
                    statement = withoutLastColumn(sql, &dropped);
                    if (!dropped.isEmpty())
                        droppedColumns << table + QLatin1Char('.') + dropped;
                }
                ASSERT_TRUE(old.executeRaw(statement)) << s(DbErrorText(old)) << "\n" << s(statement);
            }
            ASSERT_TRUE(old.executeRaw(k.row)) << s(DbErrorText(old));
        }
        // At least one table must have lost a column; otherwise the upgrade would have no column
        // to add and the test would prove nothing.
        EXPECT_FALSE(droppedColumns.isEmpty());
        QString reason;
        // The shortened file must still be accepted as a database of its kind; the reason is
        // printed if it is not.
        EXPECT_TRUE(checkDatabaseFile(k.path, k.kind, &reason)) << s(reason);

        Connection c;
        c.setDatabase(k.path);
        ASSERT_TRUE(c.open());
        // The second pass runs the upgrade on an already upgraded file and must leave every
        // table's columns equal to the current database's columns.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "upgrade" : "again");
            ASSERT_TRUE(upgradeSchema(c)) << s(DbErrorText(c));
            for (const QString& table : tableNames(k.kind))
                EXPECT_EQ(s(actualColumns(c, table).join(QLatin1Char(' '))), s(actualColumns(*k.current, table).join(QLatin1Char(' '))))
                    << s(table);
        }
        // The row of the earlier version reads its added columns (the change counter among them) as 0.
        Query q(c);
        // The control case reads MKIGYOU1 through CompanyRow. The fiscal-year case reads MKIGYOU2
        // through CompanySettingsRow and also requires that the view VSYAIN, made again by the
        // upgrade, can be opened.
        if (k.kind == DatabaseKind::Control) {
            RowSet<CompanyRow> rows;
            ASSERT_TRUE(SelectRows(c, q, false, QStringLiteral("SELECT * FROM MKIGYOU1"), QString(), rows));
            ASSERT_EQ(rows.rows, 1);
            EXPECT_EQ(s(rows.items[0].KNA), "甲社");
            EXPECT_EQ(rows.items[0].UPDCNT, 0);
        } else {
            RowSet<CompanySettingsRow> rows;
            ASSERT_TRUE(SelectRows(c, q, false, QStringLiteral("SELECT * FROM MKIGYOU2"), QString(), rows));
            ASSERT_EQ(rows.rows, 1);
            EXPECT_EQ(s(rows.items[0].KNA), "甲社");
            EXPECT_EQ(rows.items[0].UPDCNT, 0);
            q.setSql(QStringLiteral("SELECT count(*) FROM VSYAIN"));
            EXPECT_TRUE(q.open()) << s(DbErrorText(c));
        }
    }
    home.expectNoUnexpected();
}
