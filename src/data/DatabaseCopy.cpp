/*
 * Copies a whole database of one kind into another inside two transactions, one reading and one
 * writing. copyDatabaseRows walks the kind's table list and has copyTable stream each table
 * through one prepared insert built from the source's column names. It then recounts both sides
 * with rowCount before moving on. Any error or mismatch returns before the commit, so the
 * destination is committed only whole. The hook runs after every table, including a table skipped
 * because the source lacks it.
 */
#include "data/DatabaseCopy.h"

#include "data/Common.h"
#include "data/Engine.h"

#include <sqlite3.h>

namespace data {

namespace {

// The count of rows of a table; -1 when it cannot be read.
qint64 rowCount(Connection& c, const QString& table)
{
    // Used after copyTable to recount both sides; the -1 of an unreadable table fails the
    // comparison with the rows copied.
    Query q(c);
    q.setSql(QStringLiteral("SELECT count(*) FROM ") + table);
    return q.open() && !q.eof() ? q.intValue(0) : -1;
}

// Copies the rows of one table with one prepared insert; the rows written, or -1 with *error.
qint64 copyTable(Connection& from, Connection& to, const QString& table, QString* error)
{
    Query source(from);
    source.setSql(QStringLiteral("SELECT * FROM ") + table);
    if (!source.open()) {
        *error = table + QStringLiteral(": ") + DbErrorText(from);
        return -1;
    }
    const int n = source.columnCount();
    QString columns;
    QString marks;
    for (int i = 0; i < n; ++i) {
        // The columns come from the source's result: for source columns A and B this yields the
        // quoted list "A", "B" and the marks ?, ?. Quoting lets reserved words pass as column
        // names.
        columns += (i ? QStringLiteral(", \"") : QStringLiteral("\"")) + source.columnName(i) + QLatin1Char('"');
        marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
    }
    Query insert(to);
    insert.setSql(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns + QStringLiteral(") VALUES (") + marks
                  + QLatin1Char(')'));
    qint64 rows = 0;
    while (!source.eof()) {
        for (int i = 0; i < n; ++i) {
            // Each value is bound by the storage type it has in this row, not by the column's
            // declared type, so a column of mixed types copies every value as it is; blobs are
            // refused.
            switch (source.storageType(i)) {
            case SQLITE_NULL: insert.bindNull(i + 1); break;
            case SQLITE_INTEGER: insert.bindInt(i + 1, source.intValue(i)); break;
            case SQLITE_FLOAT: insert.bindReal(i + 1, source.realValue(i)); break;
            case SQLITE_TEXT: insert.bindText(i + 1, source.textValue(i)); break;
            default:
                *error = table + QStringLiteral(": 列 ") + source.columnName(i)
                         + QStringLiteral(" にコピーできない値 (バイナリデータ) があります。");
                return -1;
            }
        }
        // Exactly one row must be inserted per source row; anything else, including -1 for an
        // error, ends the copy.
        if (insert.exec() != 1) {
            *error = table + QStringLiteral(": ") + DbErrorText(to);
            return -1;
        }
        ++rows;
        // A false from next is an engine error while stepping; reaching the end is caught by eof
        // instead.
        if (!source.next()) {
            *error = table + QStringLiteral(": ") + DbErrorText(from);
            return -1;
        }
    }
    return rows;
}

} // namespace

bool copyDatabaseRows(Connection& from, Connection& to, DatabaseKind kind, std::vector<TableCount>* counts,
                      QString* error, const TableCopyHook& afterTable)
{
    QString why;
    // error may be null; the text is then dropped but the false result stands.
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    from.clearErrors();
    to.clearErrors();
    Transaction reading(from);
    // On a server every table is read as of one moment, whatever other users write meanwhile.
    if (!reading.started()
        || (from.onServer() && !from.executeRaw(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"))))
        return fail(DbErrorText(from));
    Transaction writing(to);
    if (!writing.started())
        return fail(DbErrorText(to));
    std::vector<TableCount> done;
    // A source of an earlier version may lack the tables added since: they stay empty in the copy.
    const QStringList later = tablesMadeWhenMissing(kind);
    // Source table names are read only when the kind has tables that may be missing, and they are
    // compared without case.
    const QStringList inSourceTables = later.isEmpty() ? QStringList() : from.tableNames();
    for (const QString& table : tableNames(kind)) {
        if (later.contains(table) && !inSourceTables.contains(table, Qt::CaseInsensitive)) {
            done.push_back(TableCount{table, 0});
            if (afterTable)
                afterTable(table);
            continue;
        }
        const qint64 rows = copyTable(from, to, table, &why);
        if (rows < 0)
            return fail(why);
        // Counted inside the same two transactions: the destination, empty before, must now hold
        // exactly rows, and the source must show the rows read, which the repeatable-read snapshot
        // keeps stable on a server.
        const qint64 inSource = rowCount(from, table);
        const qint64 inCopy = rowCount(to, table);
        if (inSource != rows || inCopy != rows)
            return fail(QStringLiteral("%1: 行数が一致しません (コピー元 %2 行、コピー先 %3 行)。").arg(table).arg(inSource).arg(inCopy));
        done.push_back(TableCount{table, rows});
        if (afterTable)
            afterTable(table);
    }
    if (!writing.commit())
        return fail(DbErrorText(to));
    // The reading transaction wrote nothing, so it is ended by a rollback, and only after the
    // write has committed.
    reading.rollback();
    if (counts)
        *counts = std::move(done);
    return true;
}

} // namespace data
