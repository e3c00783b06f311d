// Two connections on the same files, as two windows or two copies of the program have them: a save
// of a record read before another save is refused and the other save survives; files of an earlier
// version get the change counter; a read-only data module writes nothing.

#include "data/Common.h"
#include "data/DbAccess.h"
#include "data/Schema.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace data;

namespace {

// Converts a QString to a std::string so that gtest can print it in failure messages and compare
// it with EXPECT_EQ.
std::string s(const QString& q) { return q.toStdString(); }

QString text(Connection& c, const QString& sql)
{
    Query q(c);
    q.setSql(sql);
    return q.open() && !q.eof() ? q.textValue(0) : QStringLiteral("<none>");
}

// -1 when the statement fails or finds nothing.
qint64 scalar(Connection& c, const QString& sql)
{
    bool ok = false;
    const qint64 v = text(c, sql).toLongLong(&ok);
    return ok ? v : -1;
}

// Selects the single employee that employeeRow() creates. The leading space lets it be appended to
// a table or view name, and it is used for MSYAIN1, MSYAIN2 and VSYAIN alike.
const QString kEmployee = QStringLiteral(" WHERE NENDO = 2020 AND KCO = 1 AND SCO = 7");
// Selects the company row of company 1 for year 2020 that companyRow() and settingsRow() create,
// in MKIGYOU1 and MKIGYOU2.
const QString kCompany = QStringLiteral(" WHERE KCO = 1 AND NENDO = 2020");

// The key values here must match kEmployee. YAKU is the field that the save tests overwrite, and
// GAKU is checked later as the value kept in the second employee table.
EmployeeRow employeeRow()
{
    EmployeeRow e;
    e.KCO = QStringLiteral("1");
    e.SCO = QStringLiteral("7");
    e.NENDO = QStringLiteral("2020");
    e.SNA = QStringLiteral("山田　太郎");
    e.YAKU = QStringLiteral("課長");
    e.GAKU = QStringLiteral("大学");
    return e;
}

// Company 1 of 2020 with its number columns 0.
template <class R>
R companyYearRow(std::initializer_list<QString R::*> numbers)
{
    R r;
    r.KCO = QStringLiteral("1");
    r.NENDO = QStringLiteral("2020");
    r.KNA = QStringLiteral("甲社");
    // Only the listed members are set to "0"; every other member keeps the value a
    // default-constructed R gives it.
    for (QString R::*n : numbers)
        r.*n = QStringLiteral("0");
    return r;
}

// The MKIGYOU1 row that kCompany selects, with the listed members set to "0".
CompanyRow companyRow()
{
    return companyYearRow<CompanyRow>({&CompanyRow::SDATE, &CompanyRow::FNK, &CompanyRow::KDATE, &CompanyRow::REKI, &CompanyRow::SYOTEIHH,
                                     &CompanyRow::SYOTEIDD, &CompanyRow::SYOTEIMM, &CompanyRow::SAITEI});
}

// The MKIGYOU2 row that kCompany selects, with the listed members set to "0".
CompanySettingsRow settingsRow()
{
    return companyYearRow<CompanySettingsRow>({&CompanySettingsRow::CYOUSAHI, &CompanySettingsRow::BEARITSU, &CompanySettingsRow::MCCO, &CompanySettingsRow::MDCO,
                                     &CompanySettingsRow::FRSTKYU, &CompanySettingsRow::SKCO, &CompanySettingsRow::SYOUKYUHI, &CompanySettingsRow::FRSTKYUM,
                                     &CompanySettingsRow::FRENCM});
}

// The MSEIGYO row with CO 0, which the installation record's " WHERE CO = 0" selects. REKI1 gets a
// start value because it is the field the save tests overwrite.
InstallationRow installationRow()
{
    InstallationRow r;
    r.CO = QStringLiteral("0");
    r.NA = QStringLiteral("x");
    for (QString* n : {&r.FSEIHIN, &r.SNEN1, &r.STSUKI1, &r.SHI1, &r.SNEN2, &r.STSUKI2, &r.SHI2, &r.SNEN3, &r.STSUKI3,
                       &r.SHI3, &r.FREKI})
        *n = QStringLiteral("0");
    r.REKI1 = QStringLiteral("平成");
    return r;
}

// A reader and a saver of one record kind, split so that two connections can interleave.
struct Record {
    std::function<bool(Connection&, Query&)> create;
    std::function<bool(Connection&, Query&)> read;          // into the held record
    std::function<bool(Connection&, Query&, const QString&)> save;   // the held record with the field set
    std::function<bool(Connection&, Query&)> remove;
    std::function<const OperationStatus&()> status;
    QString fieldSql;
    bool control;
    const char* name;
};

template <class R>
Record makeRecord(const char* name, bool control, R fresh, QString select, QString where, QString R::*field,
                  QString fieldSql)
{
    // read, save and status capture this one shared row, so a save writes the copy the last read
    // filled, together with whatever the read brought with it. Each makeRecord call makes its own
    // row, so the two Records of a pair are independent copies.
    auto held = std::make_shared<R>();
    Record r;
    r.name = name;
    r.control = control;
    r.fieldSql = fieldSql;
    // fresh is copied into row on every call, so create inserts the same values each time. Only
    // the employee goes through its own insert function; every other kind uses the generic Insert.
    r.create = [fresh](Connection& c, Query& q) {
        R row = fresh;
        if constexpr (std::is_same_v<R, EmployeeRow>)
            return InsertEmployee(c, q, row);
        else
            return Insert(c, q, true, row);
    };
    r.read = [held, select, where](Connection& c, Query& q) {
        *held = R();
        return SelectRow(c, q, false, select, where, *held) && held->ok;
    };
    r.save = [held, where, field](Connection& c, Query& q, const QString& value) {
        (*held).*field = value;
        if constexpr (std::is_same_v<R, EmployeeRow>)
            return UpdateEmployeeChecked(c, q, where, *held);
        else
            return UpdateChecked(c, q, true, where, *held);
    };
    r.remove = [where](Connection& c, Query& q) {
        // The empty row only receives the status of the delete; the row that is deleted is chosen
        // by where.
        R none;
        if constexpr (std::is_same_v<R, EmployeeRow>)
            return DeleteEmployee(c, q, where, none);
        else
            return Delete(c, q, true, where, none);
    };
    // Returns a reference into the shared row, so it shows the outcome of whichever of read or
    // save ran last on this Record.
    r.status = [held]() -> const OperationStatus& { return *held; };
    return r;
}

// Each record a screen edits, twice: held by window A and by window B.
std::vector<std::pair<Record, Record>> records()
{
    std::vector<std::pair<Record, Record>> out;
    // make() runs twice, giving window A and window B each its own Record of the same kind. The
    // two calls are identical, so the unspecified order in which they are evaluated does not
    // matter.
    auto both = [&](auto make) { out.emplace_back(make(), make()); };
    both([] {
        return makeRecord<EmployeeRow>("employee", false, employeeRow(), QStringLiteral("SELECT * FROM VSYAIN"), kEmployee,
                                   &EmployeeRow::YAKU, QStringLiteral("SELECT YAKU FROM MSYAIN1") + kEmployee);
    });
    both([] {
        // Company and installation rows live in the control database, which is why control is
        // true; employee and settings rows live in the year database.
        return makeRecord<CompanyRow>("company", true, companyRow(), QStringLiteral("SELECT * FROM MKIGYOU1"), kCompany,
                                    &CompanyRow::KNA, QStringLiteral("SELECT KNA FROM MKIGYOU1") + kCompany);
    });
    both([] {
        return makeRecord<CompanySettingsRow>("settings", false, settingsRow(), QStringLiteral("SELECT * FROM MKIGYOU2"), kCompany,
                                    &CompanySettingsRow::TAIKEI, QStringLiteral("SELECT TAIKEI FROM MKIGYOU2") + kCompany);
    });
    both([] {
        return makeRecord<InstallationRow>("installation", true, installationRow(), QStringLiteral("SELECT * FROM MSEIGYO"),
                                    QStringLiteral(" WHERE CO = 0"), &InstallationRow::REKI1,
                                    QStringLiteral("SELECT REKI1 FROM MSEIGYO WHERE CO = 0"));
    });
    return out;
}

// home's data module plays window A with its own connections and queries. other is a second,
// separate connection on the same file and plays window B. The constructor opens year 2020 first,
// so the year file exists before openOther points at it.
struct TwoWindows {
    TestHome home;
    Connection other;
    std::unique_ptr<Query> otherQuery;

    TwoWindows()
    {
        EXPECT_TRUE(home.openYear(2020));
    }
    // The second connection on the file of the kind.
    void openOther(bool control)
    {
        // The old Query is built on other, so it is dropped before that connection is closed and
        // pointed at another file.
        otherQuery.reset();
        other.close();
        other.setDatabase(control ? home.dm().controlDatabasePath() : home.dm().yearDatabasePath(2020));
        // A failing ASSERT here returns only from openOther; the test body then goes on with
        // otherQuery null.
        ASSERT_TRUE(other.open());
        otherQuery = std::make_unique<Query>(other);
    }
    // Window A's connection and query for the record's database, as opposed to other and
    // otherQuery, which belong to window B.
    Connection& mine(bool control) { return control ? home.dm().controlDb : home.dm().yearDb; }
    Query& myQuery(bool control) { return control ? home.dm().controlQuery : home.dm().yearQuery; }
};

} // namespace

// A reads, B reads, A saves, B saves: B is refused as changed, A's value stays; B reads again and
// then saves. No database error box is shown for the refusal.
TEST(ChangeCounter, SaveOfARecordChangedMeanwhileIsRefusedAndTheOtherSaveSurvives)
{
    // Each kind gets a new TwoWindows, so its home, files and dialog log start from nothing.
    for (auto& [a, b] : records()) {
        SCOPED_TRACE(a.name);
        TwoWindows w;
        w.openOther(a.control);
        Connection& ca = w.mine(a.control);
        Query& qa = w.myQuery(a.control);
        Connection& cb = w.other;
        Query& qb = *w.otherQuery;
        ASSERT_TRUE(a.create(ca, qa));

        ASSERT_TRUE(a.read(ca, qa));
        ASSERT_TRUE(b.read(cb, qb));
        // A saves first. Nothing has changed the row since A read it, so the save is accepted with
        // no conflict.
        ASSERT_TRUE(a.save(ca, qa, QStringLiteral("部長"))) << s(a.status().message);
        EXPECT_EQ(a.status().conflict, Conflict::None);
        // B read before A's save, so B's copy is stale and is refused as Changed. The file keeps
        // A's value, and the refusal shows up only in the status, never as a dialog.
        EXPECT_FALSE(b.save(cb, qb, QStringLiteral("大学院")));
        EXPECT_EQ(b.status().conflict, Conflict::Changed);
        EXPECT_TRUE(b.status().message.contains(QStringLiteral("他のユーザーまたは他の画面でこのデータが変更されました。"))) << s(b.status().message);
        EXPECT_EQ(s(text(ca, a.fieldSql)), "部長") << "A's save survives";
        EXPECT_TRUE(w.home.dialogs.texts().isEmpty()) << s(w.home.dialogs.texts().join(QStringLiteral(" / ")));

        // A saves again without reading: its record stands as written.
        EXPECT_TRUE(a.save(ca, qa, QStringLiteral("本部長"))) << s(a.status().message);
        // B reads again and now sees A's latest save, so its save goes through. A still holds the
        // copy from before B's save, so A's next save is refused in turn.
        ASSERT_TRUE(b.read(cb, qb));
        EXPECT_TRUE(b.save(cb, qb, QStringLiteral("大学院"))) << "read again, B saves";
        EXPECT_EQ(s(text(ca, a.fieldSql)), "大学院");
        EXPECT_FALSE(a.save(ca, qa, QStringLiteral("社長"))) << "now A's copy is the old one";
        EXPECT_EQ(a.status().conflict, Conflict::Changed);
    }
}

// A reads, B deletes, A saves: refused as deleted, and nothing is made again.
TEST(ChangeCounter, SaveOfARecordDeletedMeanwhileIsRefused)
{
    // The same sequence runs for every kind, each in a new TwoWindows.
    for (auto& [a, b] : records()) {
        SCOPED_TRACE(a.name);
        TwoWindows w;
        w.openOther(a.control);
        Connection& ca = w.mine(a.control);
        Query& qa = w.myQuery(a.control);
        ASSERT_TRUE(a.create(ca, qa));
        ASSERT_TRUE(a.read(ca, qa));
        // B deletes the row through the second connection while A still holds the copy it read.
        ASSERT_TRUE(b.remove(w.other, *w.otherQuery));
        EXPECT_FALSE(a.save(ca, qa, QStringLiteral("部長")));
        EXPECT_EQ(a.status().conflict, Conflict::Deleted);
        EXPECT_TRUE(a.status().message.contains(QStringLiteral("削除されました"))) << s(a.status().message);
        EXPECT_EQ(s(text(ca, a.fieldSql)), "<none>");
    }
}

// The employee is one record over two tables: a refused save leaves the second table alone too,
// and any update through the layer, also one not checked, makes copies read before it stale.
TEST(ChangeCounter, EmployeeBothTablesAndUncheckedUpdatesCount)
{
    TwoWindows w;
    w.openOther(false);
    DataModule& dm = w.home.dm();
    EmployeeRow e = employeeRow();
    ASSERT_TRUE(InsertEmployee(dm.yearDb, dm.yearQuery, e));

    EmployeeRow held;
    ASSERT_TRUE(SelectRow(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM VSYAIN"), kEmployee, held));
    // A row that has just been inserted starts with counter 0.
    ASSERT_EQ(held.UPDCNT, 0);

    // Another window's plain update (as the annual update or an import writes) counts as a change.
    EmployeeRow other;
    ASSERT_TRUE(SelectRow(w.other, *w.otherQuery, false, QStringLiteral("SELECT * FROM VSYAIN"), kEmployee, other));
    other.KKYU1 = 300000;
    // This is the unchecked update, yet the counter of the stored row still becomes 1, as the next
    // check proves.
    ASSERT_TRUE(UpdateEmployee(w.other, *w.otherQuery, kEmployee, other));
    EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT UPDCNT FROM MSYAIN1") + kEmployee), 1);

    held.GAKU = QStringLiteral("高校");   // MSYAIN2
    held.YAKU = QStringLiteral("部長");   // MSYAIN1
    // held still carries counter 0 while the stored row has 1, so the checked save is refused.
    // Neither MSYAIN2 nor MSYAIN1 takes its values, and the other window's KKYU1 survives.
    EXPECT_FALSE(UpdateEmployeeChecked(dm.yearDb, dm.yearQuery, kEmployee, held));
    EXPECT_EQ(held.conflict, Conflict::Changed);
    EXPECT_EQ(held.UPDCNT, 0) << "the record keeps the counter it was read with";
    EXPECT_EQ(s(text(dm.yearDb, QStringLiteral("SELECT GAKU FROM MSYAIN2") + kEmployee)), "大学");
    EXPECT_EQ(s(text(dm.yearDb, QStringLiteral("SELECT YAKU FROM MSYAIN1") + kEmployee)), "課長");
    EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT KKYU1 FROM MSYAIN2") + kEmployee), 300000);
    // After the refusal, no transaction is left open on the year connection.
    EXPECT_EQ(dm.yearDb.transactionDepth(), 0);
}

// A file written before the change counter existed opens with the column added (0 in every row)
// and the employee view showing it; the checked save works on it at once.
TEST(ChangeCounter, FilesOfAnEarlierVersionGetTheCounter)
{
    TestHome home;
    DataModule& dm = home.dm();
    // The exact text of the counter column as it appears in schemaStatements. Removing it,
    // together with the view's A.UPDCNT line, gives a schema without the counter. If the schema's
    // formatting ever changes, the check on the next lines fails instead of a wrong old file being
    // built.
    const QString counterColumn = QStringLiteral(", \"UPDCNT\" INTEGER NOT NULL DEFAULT 0");
    auto makeOld = [&](const QString& path, DatabaseKind kind) {
        QFile::remove(path);
        Connection c;
        c.setDatabase(path);
        ASSERT_TRUE(c.open(true));
        for (QString sql : schemaStatements(kind)) {
            sql.remove(counterColumn);
            sql.remove(QStringLiteral("    A.UPDCNT,\n"));
            ASSERT_FALSE(sql.contains(QStringLiteral("UPDCNT"))) << s(sql);
            ASSERT_TRUE(c.executeRaw(sql)) << s(DbErrorText(c));
        }
        // The inserted rows name only columns that exist without the counter, in the tables of
        // each kind.
        if (kind == DatabaseKind::FiscalYear) {
            ASSERT_TRUE(c.executeRaw(QStringLiteral("INSERT INTO MSYAIN1 (KCO, SCO, NENDO, SNA, YAKU) VALUES (1, 7, 2020, '山田', '課長')")));
            ASSERT_TRUE(c.executeRaw(QStringLiteral("INSERT INTO MSYAIN2 (KCO, SCO, NENDO, GAKU) VALUES (1, 7, 2020, '大学')")));
        } else {
            ASSERT_TRUE(c.executeRaw(QStringLiteral("INSERT INTO MKIGYOU1 (KCO, NENDO, KNA) VALUES (1, 2020, '甲社')")));
        }
    };
    // The control database is closed before its file is removed and rebuilt as an old file.
    dm.controlDb.close();
    makeOld(dm.controlDatabasePath(), DatabaseKind::Control);
    // makeOld writes the file directly, so the year folder has to exist first.
    ASSERT_TRUE(QDir().mkpath(dm.state.DataDir + QStringLiteral("2020")));
    makeOld(dm.yearDatabasePath(2020), DatabaseKind::FiscalYear);

    // Reopening control and year through the data module is what must add the column, without
    // showing any dialog.
    dm.OpenDatabase(dm.controlDb, dm.controlDatabasePath());
    ASSERT_TRUE(home.openYear(2020));
    home.expectNoUnexpected();
    EXPECT_TRUE(home.dialogs.texts().isEmpty()) << s(home.dialogs.texts().join(QStringLiteral(" / ")));
    for (const char* table : {"MSEIGYO", "MKIGYOU1"})
        EXPECT_EQ(scalar(dm.controlDb, QStringLiteral("SELECT count(*) FROM pragma_table_info('%1') WHERE name = 'UPDCNT'")
                                      .arg(QLatin1String(table))),
                  1)
            << table;
    for (const char* table : {"MKIGYOU2", "MSYAIN1", "VSYAIN"})
        EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT count(*) FROM pragma_table_info('%1') WHERE name = 'UPDCNT'")
                                      .arg(QLatin1String(table))),
                  1)
            << table;
    // MSYAIN2 gets no counter; the employee's counter is kept in MSYAIN1 and shown through VSYAIN.
    EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT count(*) FROM pragma_table_info('MSYAIN2') WHERE name = 'UPDCNT'")), 0);

    EmployeeRow e;
    ASSERT_TRUE(SelectRow(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM VSYAIN"), kEmployee, e));
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.UPDCNT, 0);
    e.YAKU = QStringLiteral("部長");
    // The counter added to old rows is 0, which matches the copy just read, so the save is
    // accepted and raises the counter to 1.
    EXPECT_TRUE(UpdateEmployeeChecked(dm.yearDb, dm.yearQuery, kEmployee, e)) << s(e.message);
    EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT UPDCNT FROM VSYAIN") + kEmployee), 1);

    // Opening again changes nothing more.
    dm.OpenDatabase(dm.yearDb, dm.yearDatabasePath(2020));
    // The second open keeps the counter at 1 and shows no dialog, so the column is not added a
    // second time and existing values are not reset.
    EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT UPDCNT FROM MSYAIN1") + kEmployee), 1);
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
}

// A data module opened read-only (another copy writes to the folder) refuses every write of the
// layer with its message and writes nothing; the rows that only mirror a chart are still written.
TEST(ChangeCounter, ReadOnlyRefusesWritesButNotTheChartRows)
{
    TestHome home;
    DataModule& dm = home.dm();
    ASSERT_TRUE(home.openYear(2020));
    EmployeeRow e = employeeRow();
    ASSERT_TRUE(InsertEmployee(dm.yearDb, dm.yearQuery, e));
    // ReadOnly is set only after the employee exists, so the setup insert still goes through.
    dm.state.ReadOnly = true;

    EmployeeRow held;
    ASSERT_TRUE(SelectRow(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM VSYAIN"), kEmployee, held));
    held.YAKU = QStringLiteral("部長");
    EmployeeRow added = employeeRow();
    added.SCO = QStringLiteral("8");
    CompanyRow company = companyRow();
    // Each entry performs one write of the layer and copies the status of the row it used into st.
    const std::pair<const char*, std::function<bool(OperationStatus&)>> writes[] = {
        {"checked update", [&](OperationStatus& st) { bool r = UpdateEmployeeChecked(dm.yearDb, dm.yearQuery, kEmployee, held); st = held; return r; }},
        {"update", [&](OperationStatus& st) { bool r = UpdateEmployee(dm.yearDb, dm.yearQuery, kEmployee, held); st = held; return r; }},
        {"insert", [&](OperationStatus& st) { bool r = InsertEmployee(dm.yearDb, dm.yearQuery, added); st = added; return r; }},
        {"delete", [&](OperationStatus& st) { EmployeeRow n; bool r = DeleteEmployee(dm.yearDb, dm.yearQuery, kEmployee, n); st = n; return r; }},
        {"save", [&](OperationStatus& st) { bool r = Save(dm.controlDb, dm.controlQuery, true, kCompany, company); st = company; return r; }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        // Clearing before each write lets the check below count exactly one dialog for each
        // refused write.
        home.dialogs.clear();
        OperationStatus st;
        EXPECT_FALSE(write(st));
        EXPECT_EQ(st.rows, -1);
        EXPECT_EQ(s(st.message), s(readOnlyRefusal()));
        ASSERT_EQ(home.dialogs.texts().size(), 1);
        EXPECT_EQ(s(home.dialogs.texts().front()), s(readOnlyRefusal()));
    }
    // Nothing reached the files: YAKU is unchanged, the insert of employee 8 left one row, and the
    // refused company save left MKIGYOU1 empty.
    EXPECT_EQ(s(text(dm.yearDb, QStringLiteral("SELECT YAKU FROM MSYAIN1") + kEmployee)), "課長");
    EXPECT_EQ(scalar(dm.yearDb, QStringLiteral("SELECT count(*) FROM MSYAIN1")), 1);
    EXPECT_EQ(scalar(dm.controlDb, QStringLiteral("SELECT count(*) FROM MKIGYOU1")), 0);

    // Plot points and chart settings are still written while ReadOnly is set, and they show no
    // dialog.
    home.dialogs.clear();
    PlotRow point;
    point.SCO = QStringLiteral("7");
    point.NO = 1;
    EXPECT_TRUE(Insert(dm.yearDb, dm.yearQuery, true, point)) << s(point.message);
    ChartSettingsRow chart;
    chart.CHCO = chart.KCO = QStringLiteral("1");
    chart.NENDO = QStringLiteral("2020");
    chart.KNO = 1;
    EXPECT_TRUE(FetchOrCreate(dm.yearDb, dm.yearQuery, true, chart)) << s(chart.message);
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
}
