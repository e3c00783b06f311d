#pragma once
// Fixtures of the raise tests: a small company of fiscal year 2019 with rows in every table it owns
// and employees made for the raise rules, fingerprints of database files, and SQL checks that compare
// a table of two years.

#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "data/Schema.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

// Messages in failure output as text, not as bytes.
inline void PrintTo(const QString& q, std::ostream* os) { *os << '"' << q.toStdString() << '"'; }

namespace fixture {

inline std::string s(const QString& q) { return q.toStdString(); }

inline void ensureApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_raise";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// A connection of its own on one database (a file or a server schema), others attached by name,
// for looking at the databases independently of the program's connections.
class Probe {
public:
    explicit Probe(const QString& path)
    {
        c.setDatabase(path);
        EXPECT_TRUE(c.open()) << s(path);
    }
    ~Probe()
    {
        while (!attached.empty())
            attached.pop_back();
    }
    void attach(const QString& path, const QString& name)
    {
        attached.push_back(std::make_unique<data::AttachedDatabase>(c, path, name));
        EXPECT_TRUE(attached.back()->attached()) << s(path);
    }
    // The first column of the first row; -1 when the statement fails or finds nothing.
    qint64 scalar(const QString& sql)
    {
        data::Query q(c);
        q.setSql(sql);
        if (!q.open() || q.eof()) {
            ADD_FAILURE() << "no result: " << s(sql);
            return -1;
        }
        const qint64 v = q.intValue(0);
        q.close();
        return v;
    }
    QString text(const QString& sql)
    {
        data::Query q(c);
        q.setSql(sql);
        if (!q.open() || q.eof())
            return QStringLiteral("<none>");
        const QString v = q.isNull(0) ? QStringLiteral("<null>") : q.textValue(0);
        q.close();
        return v;
    }
    // Column names of a table of a schema ("main" or an attached name), in order, in upper case.
    QStringList columns(const QString& schema, const QString& table)
    {
        QStringList names;
        data::Query q(c);
        q.setSql(QStringLiteral("SELECT * FROM ") + schema + QLatin1Char('.') + table + QStringLiteral(" WHERE 0 = 1"));
        if (q.open())
            for (int i = 0; i < q.columnCount(); ++i)
                names << q.columnName(i).toUpper();
        q.close();
        return names;
    }

    data::Connection c;
    // Declared after the connection: detached before it closes.
    std::vector<std::unique_ptr<data::AttachedDatabase>> attached;
};

// The table of a fiscal year's database under another schema name.
inline QString quotedList(const QStringList& names)
{
    QStringList q;
    for (const QString& n : names)
        q << QLatin1Char('"') + n + QLatin1Char('"');
    return q.join(QLatin1Char(','));
}

// Rows of table in schema a under condition ca that have no equal row in schema b under cb (and the
// other way round), comparing every column except those left out. 0 means equal as sets.
inline qint64 differingRows(Probe& p, const QString& table, const QString& a, const QString& ca, const QString& b,
                            const QString& cb, const QStringList& leftOut)
{
    QStringList cols = p.columns(a, table);
    for (const QString& l : leftOut)
        cols.removeAll(l);
    const QString list = quotedList(cols);
    auto side = [&](const QString& schema, const QString& cond) -> QString {
        return QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + schema + QLatin1Char('.') + table
            + QStringLiteral(" WHERE ") + cond;
    };
    return p.scalar(QStringLiteral("SELECT count(*) FROM (") + side(a, ca) + QStringLiteral(" EXCEPT ") + side(b, cb)
                    + QStringLiteral(") AS d"))
        + p.scalar(QStringLiteral("SELECT count(*) FROM (") + side(b, cb) + QStringLiteral(" EXCEPT ") + side(a, ca)
                   + QStringLiteral(") AS d"));
}

// SHA-256 of a file's bytes, or "missing". For a schema on a server: of the rows of every table.
inline std::string fingerprint(const QString& path)
{
    if (!data::serverUrlOf(path).isEmpty()) {
        if (!data::databaseExists(path))
            return "missing";
        data::Connection c;
        c.setDatabase(path);
        if (!c.open())
            return "unreadable";
        QStringList tables = c.tableNames();
        tables.sort();
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QString& t : tables) {
            data::Query q(c);
            q.setSql(QStringLiteral("SELECT string_agg(t::text, '|' ORDER BY t::text) FROM ") + t + QStringLiteral(" t"));
            if (!q.open())
                return "unreadable";
            h.addData((t + QLatin1Char(':') + q.textValue(0) + QLatin1Char('\n')).toUtf8());
        }
        return h.result().toHex().toStdString();
    }
    QFile f(path);
    if (!f.exists())
        return "missing";
    if (!f.open(QIODevice::ReadOnly))
        return "unreadable";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex().toStdString();
}

// File name (from DATA/ on) and fingerprint of each file.
inline std::map<std::string, std::string> fingerprints(const QStringList& paths)
{
    std::map<std::string, std::string> m;
    for (const QString& p : paths)
        m[s(p.mid(p.indexOf(QStringLiteral("DATA/"))))] = fingerprint(p);
    return m;
}

// The tables a company owns in a fiscal year's database that the annual update copies.
inline QStringList copiedTables()
{
    return {QStringLiteral("MKIGYOU2"), QStringLiteral("MGRAPH"),    QStringLiteral("MHYOUKA"),
            QStringLiteral("MMARK"),    QStringLiteral("MCHART"),    QStringLiteral("DSPDRAW"),
            QStringLiteral("MCHINGIN"), QStringLiteral("DSCALE"),    QStringLiteral("DKSEN2"),
            QStringLiteral("DKSEN3"),   QStringLiteral("YHYOUKA"),   QStringLiteral("BANDM"),
            QStringLiteral("MATRIXID"), QStringLiteral("MATRIXCELL"), QStringLiteral("SALARYNAME"),
            QStringLiteral("DCHINGIN2")};
}

// Fills one table with invented rows for (kco, year): a value per column from the row number, so
// that rows differ in every column. Tables keyed by company and year alone get one row.
inline void inventRows(data::Connection& c, const QString& table, int kco, int year, int firstRow, int count)
{
    struct Col {
        QString name, type;
        int pk;
    };
    std::vector<Col> cols;
    {
        data::Query q(c);
        // Name, declared type (as the file engine names it) and place in the primary key.
        q.setSql(c.onServer()
                     ? QString(QStringLiteral("SELECT 0, upper(c.column_name::text), CASE c.data_type WHEN 'text' THEN 'TEXT' "
                                      "WHEN 'double precision' THEN 'REAL' WHEN 'bigint' THEN 'INTEGER' ELSE 'NUMERIC' END, "
                                      "0, NULL, COALESCE(k.ordinal_position, 0) FROM information_schema.columns c "
                                      "LEFT JOIN information_schema.key_column_usage k ON k.table_schema = c.table_schema "
                                      "AND k.table_name = c.table_name AND k.column_name = c.column_name "
                                      "WHERE c.table_schema = current_schema() AND c.table_name = lower('")
                         + table + QStringLiteral("') ORDER BY c.ordinal_position"))
                     : QString(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')')));
        ASSERT_TRUE(q.open());
        for (; !q.eof(); q.next())
            cols.push_back({q.textValue(1), q.textValue(2), int(q.intValue(5))});
        q.close();
    }
    int keys = 0;
    for (const Col& col : cols)
        keys += col.pk > 0 ? 1 : 0;
    if (keys == 2)
        count = 1;
    QStringList marks;
    for (size_t i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    data::Query q(c);
    for (int r = firstRow; r < firstRow + count; ++r) {
        q.setSql(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES(") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
        for (size_t i = 0; i < cols.size(); ++i) {
            const int pos = int(i) + 1;
            const Col& col = cols[i];
            if (col.name == QStringLiteral("KCO"))
                q.bindInt(pos, kco);
            else if (col.name == QStringLiteral("NENDO"))
                q.bindInt(pos, year);
            else if (col.type == QStringLiteral("TEXT"))
                q.bindText(pos, QStringLiteral("値%1の%2").arg(r).arg(i));
            else if (col.type == QStringLiteral("REAL"))
                q.bindReal(pos, 1000.0 * r + double(i));   // whole: some are held as whole numbers
            else
                q.bindInt(pos, 1000 * r + qint64(i));
        }
        ASSERT_GE(q.exec(), 0) << s(table) << " " << s(c.errors().empty() ? QString() : c.errors().front().description);
    }
}

inline data::CompanyRow registry(int kco, int year, const QString& name)
{
    data::CompanyRow r;
    r.KCO = QString::number(kco);
    r.NENDO = QString::number(year);
    r.KNA = name;
    r.PATH = QString();
    r.SDATE = QStringLiteral("20190401");
    r.FNK = QStringLiteral("0");
    r.KDATE = QStringLiteral("20090401");
    r.REKI = QStringLiteral("1");
    r.SYOTEIHH = QStringLiteral("8");
    r.SYOTEIDD = QStringLiteral("20");
    r.SYOTEIMM = QStringLiteral("160");
    r.SAITEI = QStringLiteral("1013");
    return r;
}

// An employee of company kco in year with plausible values; the cases change what they are about.
inline data::EmployeeRow employee(int kco, int year, int sco)
{
    data::EmployeeRow e;
    e.KCO = QString::number(kco);
    e.SCO = QString::number(sco);
    e.NENDO = QString::number(year);
    e.SCOT = QStringLiteral("E%1").arg(sco, 4, 10, QLatin1Char('0'));
    e.SNA = QStringLiteral("社員　%1").arg(sco);
    e.SEIHI = 19800401;
    e.NYUHI = 20030401;
    e.SKCO = 1;
    e.TCO = 2;
    e.TRITSU = 95.5;
    e.SYOUYO = 600000;
    e.MCO = 1;
    e.SEIBETSU = 1;
    e.TOUKYU = 2;
    e.GOUHOU = 10;
    e.SM1 = 1;
    e.SPATH = QStringLiteral("p%1.jpg").arg(sco);
    e.KKYU1 = 200000;
    e.TEATE1 = 10000;
    e.NKKYU1 = 200000;
    e.NTEATE1 = 10000;
    e.SYOUYO2 = 700000;
    e.SYOTEI = 210000;
    e.NEWDAY1 = QStringLiteral("2019-04-01 09:00:00");
    return e;
}

// The small company of these tests: companies 1 and 2 registered for 2019 (and company 1 for 2018)
// in the control database; in the database of 2019 rows of every table for each (company 1 twice
// where the key allows), cost-of-living rows of both companies, evaluations "S" (code 1) and "A"
// (code 2) of wage table 1, and the employees given. yearDb stays on 2019.
inline void buildCompany(TestHome& home, const std::vector<data::EmployeeRow>& employees)
{
    data::DataModule& dm = home.dm();
    dm.state.AgeByToday = 1;
    for (data::CompanyRow r : {registry(1, 2019, QStringLiteral("甲製作所")), registry(2, 2019, QStringLiteral("乙商店")),
                             registry(1, 2018, QStringLiteral("甲製作所"))})
        ASSERT_TRUE(data::Insert(dm.controlDb, dm.controlQuery, true, r));
    ASSERT_TRUE(home.openYear(2019));
    data::Transaction tx(dm.yearDb);
    QStringList tables = copiedTables();
    tables << QStringLiteral("MSEIKEI") << QStringLiteral("DCHINGIN");
    for (const QString& t : tables) {
        inventRows(dm.yearDb, t, 1, 2019, 1, 2);
        inventRows(dm.yearDb, t, 2, 2019, 3, 1);
        inventRows(dm.yearDb, t, 1, 2018, 4, 1);
    }
    for (auto [code, symbol] : {std::pair{1, "S"}, std::pair{2, "A"}}) {
        data::PersonnelEvaluationRow h;
        h.KCO = QStringLiteral("1");
        h.NENDO = QStringLiteral("2019");
        h.SKCO = QStringLiteral("1");
        h.HCO = QString::number(code);
        h.HKIGOU = QString::fromUtf8(symbol);
        h.SGOUSU = QString::number(7 - code);
        ASSERT_TRUE(data::Insert(dm.yearDb, dm.yearSecondQuery, false, h));
    }
    for (data::EmployeeRow e : employees)
        ASSERT_TRUE(data::InsertEmployee(dm.yearDb, dm.yearSecondQuery, e));
    ASSERT_TRUE(tx.commit());
}

} // namespace fixture
