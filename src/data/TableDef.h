#pragma once
// A table described once: its name, its columns in physical order with their type and whether they
// are part of the key, and where each column lives in the row record. The generic operations of
// DbAccess.h and the schema are derived from these descriptions; no table has hand-written SQL for
// its inserts, updates or deletes.

#include <QString>
#include <initializer_list>
#include <variant>
#include <vector>

namespace data {

// What a checked update found instead of the record as it was read (DbAccess.h, UpdateChecked).
enum class Conflict { None, Changed, Deleted };

// Status fields that begin every row and set record: the outcome of the last operation on it.
struct OperationStatus {
    bool ok = false;
    QString message;   // the error text after a failure
    int rows = 0;      // rows read, or rows changed (-1 after a failed write)
    Conflict conflict = Conflict::None;   // after a refused checked update
};

// The change counter: a table with a column of this name counts the updates of each row. Every
// update through the table access layer adds one; a checked update writes only while the counter
// is the one read with the record.
inline const char* changeCounterName() { return "UPDCNT"; }

// A set record: the status of the read and the rows read, in the order returned.
template <class R>
struct RowSet : OperationStatus {
    std::vector<R> items;
};

// Column types as the tables define them: text, num (a number held as text), int, real.
enum class ColType { Text, Num, Int, Real };

enum class ReadRule {
    Plain,
    ZeroIfEmpty,   // an empty or null value reads as "0"
    RoundInt,      // read through the integer conversion (halves to even), held as floating point
    AsStored,      // a num column held as stored, even a text that is no number: its reader reports that
};

template <class R>
using FieldPtr = std::variant<QString R::*, qint64 R::*, double R::*>;

template <class R>
struct ColumnDef {
    const char* name;          // UTF-8 column name
    ColType type;
    bool key = false;          // part of the default WHERE condition
    FieldPtr<R> field;
    int group = 0;             // 0: a table column; n > 0: a view column read only with group n
    ReadRule rule = ReadRule::Plain;
};

template <class R>
struct TableDef {
    QString name;
    std::vector<ColumnDef<R>> columns;
    QString primaryKey;        // column list of the declared primary key, empty for none
    bool updateKeys = true;    // whether an update sets the key columns too
    // Rows that only mirror how a screen is set up (chart settings, plotted points): written also by
    // a copy of the program that opened the folder read-only.
    bool writableWhenReadOnly = false;
    int counterColumn = -1;    // the change counter's column, or -1
    std::vector<QString> names;

    // The statement texts of the writes, made once per table: a loop of inserts or updates then
    // binds values to one prepared statement and builds no text.
    QString insertSql;         // "Insert into T Values(?,...)"
    QString updateSql;         // "update T set C = ?,..." without its WHERE text
    QString keyWhereSql;       // " where K1 = ?  and  K2 = ?" over the key columns
    QString updateByKeySql;    // updateSql + keyWhereSql
    QString counterWhereSql;   // "  and  UPDCNT = ?" for a table with a change counter, else empty
    std::vector<int> writeColumns;    // the columns an insert binds, in order
    std::vector<int> updateColumns;   // the columns an update sets, in order
    std::vector<int> keyColumns;      // the key columns of the default WHERE text, in order

    TableDef(QString tableName, std::vector<ColumnDef<R>> cols, QString pk = {}, bool updKeys = true)
        : name(std::move(tableName)), columns(std::move(cols)), primaryKey(std::move(pk)), updateKeys(updKeys)
    {
        names.reserve(columns.size());
        for (const auto& c : columns)
            names.push_back(QString::fromUtf8(c.name));
        makeTexts();
    }
    // The same columns under another table name (the default marks and pens of the control database).
    TableDef renamed(QString other) const
    {
        TableDef t = *this;
        t.name = std::move(other);
        t.makeTexts();
        return t;
    }

    // The same table with more columns counted as its key, so that a delete or update by key binds
    // them too (the statement texts are made anew for them).
    TableDef withKeys(std::initializer_list<const char*> more) const
    {
        TableDef t = *this;
        for (const char* k : more)
            for (size_t i = 0; i < t.columns.size(); ++i)
                if (t.names[i] == QLatin1String(k))
                    t.columns[i].key = true;
        t.makeTexts();
        return t;
    }

    // The same table without some of its columns, so that an update leaves them as they are (the
    // statement texts are made anew without them).
    TableDef without(std::initializer_list<const char*> left) const
    {
        TableDef t = *this;
        t.columns.clear();
        t.names.clear();
        for (size_t i = 0; i < columns.size(); ++i) {
            bool keep = true;
            for (const char* name : left)
                keep = keep && names[i] != QLatin1String(name);
            if (keep) {
                t.columns.push_back(columns[i]);
                t.names.push_back(names[i]);
            }
        }
        t.makeTexts();
        return t;
    }

private:
    void makeTexts()
    {
        writeColumns.clear();
        updateColumns.clear();
        keyColumns.clear();
        counterColumn = -1;
        insertSql = QStringLiteral("Insert into ") + name + QStringLiteral(" Values(");
        updateSql = QStringLiteral("update ") + name + QStringLiteral(" set ");
        keyWhereSql.clear();
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].group != 0)
                continue;
            insertSql += writeColumns.empty() ? QStringLiteral("?") : QStringLiteral(",?");
            writeColumns.push_back(int(i));
            if (names[i] == QLatin1String(changeCounterName())) {
                counterColumn = int(i);   // counted up by the statement, never set from the record
                continue;
            }
            if (updateKeys || !columns[i].key) {
                if (!updateColumns.empty())
                    updateSql += QLatin1Char(',');
                updateSql += names[i] + QStringLiteral(" = ?");
                updateColumns.push_back(int(i));
            }
            if (columns[i].key) {
                keyWhereSql += (keyColumns.empty() ? QStringLiteral(" where ") : QStringLiteral("  and  ")) + names[i]
                    + QStringLiteral(" = ?");
                keyColumns.push_back(int(i));
            }
        }
        insertSql += QLatin1Char(')');
        counterWhereSql.clear();
        if (counterColumn >= 0) {
            const QString name = names[size_t(counterColumn)];
            updateSql += (updateColumns.empty() ? QString() : QStringLiteral(",")) + name + QStringLiteral(" = ") + name
                + QStringLiteral(" + 1");
            counterWhereSql = QStringLiteral("  and  ") + name + QStringLiteral(" = ?");
        }
        updateByKeySql = updateSql + keyWhereSql;
    }
};

// Schema text of one table: CREATE TABLE with the columns of group 0.
template <class R>
QString createTableSql(const TableDef<R>& t)
{
    QString sql = QStringLiteral("CREATE TABLE \"") + t.name + QStringLiteral("\" (");
    bool first = true;
    for (size_t i = 0; i < t.columns.size(); ++i) {
        if (t.columns[i].group != 0)
            continue;
        if (!first)
            sql += QStringLiteral(", ");
        first = false;
        sql += QLatin1Char('"') + t.names[i] + QLatin1Char('"');
        switch (t.columns[i].type) {
        case ColType::Text: sql += QStringLiteral(" TEXT"); break;
        case ColType::Num: sql += QStringLiteral(" NUMERIC"); break;
        case ColType::Int:
            sql += int(i) == t.counterColumn ? QStringLiteral(" INTEGER NOT NULL DEFAULT 0") : QStringLiteral(" INTEGER");
            break;
        case ColType::Real: sql += QStringLiteral(" REAL"); break;
        }
    }
    if (!t.primaryKey.isEmpty())
        sql += QStringLiteral(", PRIMARY KEY (") + t.primaryKey + QLatin1Char(')');
    sql += QLatin1Char(')');
    return sql;
}

} // namespace data
