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

// A table as the schema makes it and as the upgrade completes it.
struct TableSpec {
    QString name;
    QString createSql;
    QStringList columns;      // the table's own columns, in order
    QStringList addClauses;   // per column: how the upgrade adds it to a table that lacks it
    bool madeWhenMissing;     // added after the first version: a database without it gets it on open
};

template <class R>
TableSpec specOf(const TableDef<R>& t, bool madeWhenMissing)
{
    TableSpec spec{t.name, createTableSql(t), {}, {}, madeWhenMissing};
    for (size_t i = 0; i < t.columns.size(); ++i) {
        if (t.columns[i].group != 0)
            continue;
        const QString name = QLatin1Char('"') + t.names[i] + QLatin1Char('"');
        spec.columns << t.names[i];
        // Rows that were there before the column read as 0 or as an empty text.
        switch (t.columns[i].type) {
        case ColType::Text: spec.addClauses << name + QStringLiteral(" TEXT DEFAULT ''"); break;
        case ColType::Num: spec.addClauses << name + QStringLiteral(" NUMERIC DEFAULT 0"); break;
        case ColType::Int:
            spec.addClauses << name
                    + (int(i) == t.counterColumn ? QStringLiteral(" INTEGER NOT NULL DEFAULT 0") : QStringLiteral(" INTEGER DEFAULT 0"));
            break;
        case ColType::Real: spec.addClauses << name + QStringLiteral(" REAL DEFAULT 0"); break;
        }
    }
    return spec;
}

// The tables of the first version; a file without one of them is no database of its kind.
template <class R>
void add(std::vector<TableSpec>& out, const TableDef<R>& t)
{
    out.push_back(specOf(t, false));
}

// A table added later: created when a database of an earlier version is opened.
template <class R>
[[maybe_unused]] void addLater(std::vector<TableSpec>& out, const TableDef<R>& t)
{
    out.push_back(specOf(t, true));
}

std::vector<TableSpec> tableSpecs(DatabaseKind kind)
{
    std::vector<TableSpec> s;
    if (kind == DatabaseKind::Control) {
        add(s, InstallationRow::table());
        add(s, CompanyRow::table());
        add(s, MarkRow::defaultsTable());
        add(s, PenRow::defaultsTable());
        add(s, ModelDataRow::table());
        add(s, ModelWageRow::table());
        // Tables added later go here and below with addLater(s, ...).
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

QStringList tableStatements(DatabaseKind kind)
{
    QStringList s;
    for (const TableSpec& t : tableSpecs(kind))
        s << t.createSql;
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

// The name of a CREATE VIEW statement; empty for any other statement.
QString viewName(const QString& statement)
{
    static const QString head = QStringLiteral("CREATE VIEW ");
    if (!statement.startsWith(head, Qt::CaseInsensitive))
        return {};
    const int from = int(head.size());
    return statement.mid(from, statement.indexOf(QLatin1Char(' '), from) - from);
}

bool containsName(const QStringList& names, const QString& name) { return names.contains(name, Qt::CaseInsensitive); }

} // namespace

bool upgradeSchema(Connection& c, const QString& schema)
{
    // Which kind of database this is: the control database has the installation settings, a
    // fiscal-year database the company settings. Anything else is left alone.
    DatabaseKind kind = DatabaseKind::Control;
    if (c.columnNames(schema, InstallationRow::table().name).isEmpty()) {
        if (c.columnNames(schema, CompanySettingsRow::table().name).isEmpty())
            return true;
        kind = DatabaseKind::FiscalYear;
    }
    const QString prefix = schema + QLatin1Char('.');
    QStringList statements;
    for (const TableSpec& t : tableSpecs(kind)) {
        const QStringList present = c.columnNames(schema, t.name);
        if (present.isEmpty()) {
            // A table of the first version is missing only from a file that is no whole database;
            // the checks of the folder name such a file. Tables added later are made here.
            if (t.madeWhenMissing) {
                QString create = t.createSql;
                create.insert(int(QStringLiteral("CREATE TABLE ").size()), prefix);
                statements << create;
            }
            continue;
        }
        for (qsizetype i = 0; i < t.columns.size(); ++i)
            if (!containsName(present, t.columns[i]))
                statements << QStringLiteral("ALTER TABLE ") + prefix + QLatin1Char('"') + t.name + QStringLiteral("\" ADD COLUMN ")
                        + t.addClauses[i];
    }
    // The views show columns of the tables: made again when a table changed, or when a view lacks
    // the employee's change counter (files of the version before it).
    bool views = false;
    if (kind == DatabaseKind::FiscalYear) {
        const QStringList view = c.columnNames(schema, QStringLiteral("VSYAIN"));
        views = !statements.isEmpty() || view.isEmpty() || !containsName(view, QString::fromLatin1(changeCounterName()));
    }
    if (statements.isEmpty() && !views)
        return true;
    Transaction tx(c);
    if (!tx.started())
        return false;
    for (const QString& sql : statements)
        if (!c.executeRaw(sql))
            return false;
    if (views) {
        // A view may read another: all are dropped, the later ones first, before any is made again.
        const QStringList all = viewStatements();
        for (qsizetype i = all.size() - 1; i >= 0; --i) {
            const QString name = viewName(all[i]);
            if (!name.isEmpty() && !c.executeRaw(QStringLiteral("DROP VIEW IF EXISTS ") + prefix + name))
                return false;
        }
        for (const QString& statement : all) {
            if (viewName(statement).isEmpty())
                continue;
            QString create = statement;
            create.insert(int(QStringLiteral("CREATE VIEW ").size()), prefix);
            if (!c.executeRaw(create))
                return false;
        }
    }
    return tx.commit();
}

QStringList tablesMadeWhenMissing(DatabaseKind kind)
{
    QStringList names;
    for (const TableSpec& t : tableSpecs(kind))
        if (t.madeWhenMissing)
            names << t.name;
    return names;
}

QStringList tableNames(DatabaseKind kind)
{
    QStringList names;
    for (const TableSpec& t : tableSpecs(kind))
        names << t.name;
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
    for (const TableSpec& t : tableSpecs(kind)) {
        const QString& table = t.name;
        if (!t.madeWhenMissing && !present.contains(table, Qt::CaseInsensitive)) {
            if (error)
                *error = QStringLiteral("テーブル ") + table + QStringLiteral(" がありません。");
            return false;
        }
    }
    return true;
}

} // namespace data
