#include "data/Schema.h"

#include "data/Common.h"
#include "data/Engine.h"
#include "data/Records.h"

#include <QFile>
#include <QFileInfo>

// Resources of a static library must be registered by name before first use.
static void registerSchemaResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)done;
}

namespace data {

namespace {

template <class R>
void add(QStringList& out, const TableDef<R>& t)
{
    out << createTableSql(t);
}

QStringList tableStatements(DatabaseKind kind)
{
    QStringList s;
    if (kind == DatabaseKind::Control) {
        add(s, InstallationRow::table());
        add(s, CompanyRow::table());
        add(s, MarkRow::defaultsTable());
        add(s, PenRow::defaultsTable());
        add(s, ModelDataRow::table());
        add(s, ModelWageRow::table());
        return s;
    }
    add(s, CompanySettingsRow::table());
    add(s, EmployeeRow::msyain1());
    add(s, EmployeeRow::msyain2());
    add(s, MarkRow::table());
    add(s, PenRow::table());
    add(s, ChartSettingsRow::table());
    add(s, PlotRow::table());
    add(s, CurvePointRow::table());
    add(s, WageTableStepRow::table());
    add(s, WageTableHeaderRow::table());
    add(s, TwoSegmentLineRow::table());
    add(s, ThreeSegmentLineRow::table());
    add(s, StepScaleRow::table());
    add(s, DesignCurveRow::table());
    add(s, PersonnelEvaluationRow::table());
    add(s, RoleEvaluationRow::table());
    add(s, WorkFormRow::table());
    add(s, CostOfLivingRow::table());
    add(s, BandRow::table());
    add(s, MatrixRow::table());
    add(s, MatrixCellRow::table());
    return s;
}

QStringList viewStatements()
{
    registerSchemaResources();
    QFile f(QStringLiteral(":/sql/views.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    QString current;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.trimmed() == QStringLiteral(";")) {
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
        } else if (!line.startsWith(QStringLiteral("--"))) {
            current += line + QLatin1Char('\n');
        }
    }
    return out;
}

// The column names of a table or view of the schema; empty when there is none.
QStringList columnsOf(Connection& c, const QString& schema, const QString& table)
{
    QStringList names;
    Query q(c);
    q.setSql(QStringLiteral("PRAGMA ") + schema + QStringLiteral(".table_info(\"") + table + QStringLiteral("\")"));
    if (q.open())
        for (; !q.eof(); q.next())
            names << q.textValue(1);
    return names;
}

// The name of a CREATE VIEW statement; empty for any other statement.
QString viewName(const QString& statement)
{
    static const QString head = QStringLiteral("CREATE VIEW ");
    if (!statement.startsWith(head, Qt::CaseInsensitive))
        return {};
    const int from = int(head.size());
    return statement.mid(from, statement.indexOf(QLatin1Char(' '), from) - from);
}

} // namespace

bool upgradeSchema(Connection& c, const QString& schema)
{
    // Server schemas exist only from the version that brought the change counter: they are made
    // with it, and their own version number guards what comes later. (Asking a server for the
    // columns of a table that is not there would also end the transaction the caller is in.)
    if (c.onServer())
        return true;
    const QString counter = QString::fromLatin1(changeCounterName());
    QStringList missing;
    for (const QString& table : {InstallationRow::table().name, CompanyRow::table().name, CompanySettingsRow::table().name,
                                 EmployeeRow::msyain1().name}) {
        const QStringList columns = columnsOf(c, schema, table);
        if (!columns.isEmpty() && !columns.contains(counter, Qt::CaseInsensitive))
            missing << table;
    }
    // The employee view shows the counter of MSYAIN1.
    const QStringList view = columnsOf(c, schema, QStringLiteral("VSYAIN"));
    const bool views = !view.isEmpty() && !view.contains(counter, Qt::CaseInsensitive);
    if (missing.isEmpty() && !views)
        return true;
    Transaction tx(c);
    if (!tx.started())
        return false;
    for (const QString& table : missing)
        if (!c.executeRaw(QStringLiteral("ALTER TABLE ") + schema + QStringLiteral(".\"") + table + QStringLiteral("\" ADD COLUMN ")
                          + counter + QStringLiteral(" INTEGER NOT NULL DEFAULT 0")))
            return false;
    if (views || missing.contains(EmployeeRow::msyain1().name)) {
        for (const QString& statement : viewStatements()) {
            const QString name = viewName(statement);
            if (name.isEmpty())
                continue;
            QString create = statement;
            create.insert(int(QStringLiteral("CREATE VIEW ").size()), schema + QLatin1Char('.'));
            if (!c.executeRaw(QStringLiteral("DROP VIEW IF EXISTS ") + schema + QLatin1Char('.') + name)
                || !c.executeRaw(create))
                return false;
        }
    }
    return tx.commit();
}

QStringList tableNames(DatabaseKind kind)
{
    QStringList names;
    for (const QString& s : tableStatements(kind)) {
        const int a = s.indexOf(QLatin1Char('"'));
        names << s.mid(a + 1, s.indexOf(QLatin1Char('"'), a + 1) - a - 1);
    }
    return names;
}

QStringList schemaStatements(DatabaseKind kind)
{
    QStringList s = tableStatements(kind);
    if (kind == DatabaseKind::FiscalYear)
        s << viewStatements();
    return s;
}

bool createSchema(Connection& c, DatabaseKind kind)
{
    Transaction tx(c);
    if (!tx.started())
        return false;
    for (const QString& sql : schemaStatements(kind))
        if (!c.executeRaw(sql))
            return false;
    return tx.commit();
}

bool createDatabaseFile(const QString& path, DatabaseKind kind, QString* error)
{
    if (databaseExists(path)) {
        if (error)
            *error = QStringLiteral("ファイルが既に存在します。 ") + path;
        return false;
    }
    const QString tmp = path + QStringLiteral(".tmp");
    removeDatabase(tmp);
    bool good = false;
    {
        Connection c;
        c.setDatabase(tmp);
        good = c.open(true) && createSchema(c, kind);
        if (!good && error)
            *error = DbErrorText(c);
        c.close();
    }
    if (good && !renameDatabase(tmp, path)) {
        good = false;
        if (error)
            *error = QStringLiteral("ファイルを作成できません。 ") + path;
    }
    if (!good)
        removeDatabase(tmp);
    return good;
}

bool checkDatabaseFile(const QString& path, DatabaseKind kind, QString* error)
{
    Connection c;
    c.setDatabase(path);
    if (!c.open()) {
        if (error)
            *error = DbErrorText(c);
        return false;
    }
    const QStringList present = c.tableNames();
    for (const QString& table : tableNames(kind)) {
        if (!present.contains(table, Qt::CaseInsensitive)) {
            if (error)
                *error = QStringLiteral("テーブル ") + table + QStringLiteral(" がありません。");
            return false;
        }
    }
    return true;
}

} // namespace data
