#pragma once
// The table access layer: Insert, Update, Delete, SelectRow, SelectRows, Save and FetchOrCreate for every
// table, as one generic engine driven by the table descriptions of Records.h.
//
// Contract of every operation: true on success. On a database error the error text (state +
// description, plus the statement for inserts and updates) is shown once in the database error box,
// the record gets ok = false and the text in message, writes get rows = -1, and the result is false;
// nothing propagates. With the transaction flag the operation runs in its own transaction (a savepoint
// when the caller already holds one) and is rolled back on failure.
//
// Values of inserts and updates are bound, never pasted into the SQL text. A num or int column held as
// text must hold a number: an empty or non-numeric text fails like an engine error and stores nothing.
// WHERE texts come from the caller, built only from numbers the program holds; an empty WHERE text
// means "the key columns of the row" (bound as well).

#include "data/Common.h"
#include "data/Engine.h"
#include "data/Records.h"

#include <QString>
#include <optional>
#include <type_traits>

namespace data {

namespace detail {

// Binds one value; false with *error set when a numeric column holds no number.
bool bindTextColumn(Query& q, int pos, ColType type, const QString& value, const QString& column, QString* error);
QString displayValue(ColType type, const QString& v);
QString displayValue(qint64 v);
QString displayValue(double v);

// The error path shared by every operation: compose, roll back, show, and fill the status fields.
void failOperation(Connection& c, bool write, const QString& statement, const QString& conversionError,
                   OperationStatus& status);
void succeedOperation(OperationStatus& status, int rows);

// The reference date of ages: today or the open company's reference date.
int currentAgeReference();

// A write refused because another copy of the program writes to the folder: says so once and fills
// the status as a failed write. False (nothing said) when writing is allowed.
bool refuseReadOnly(bool writableWhenReadOnly, OperationStatus& status);

// The status of a checked update that found the record changed or gone.
void refuseConflict(Conflict conflict, OperationStatus& status);

template <class R>
bool bindColumn(Query& q, int pos, const ColumnDef<R>& c, const QString& name, const R& row, QString* error)
{
    if (auto m = std::get_if<QString R::*>(&c.field))
        return bindTextColumn(q, pos, c.type, row.*(*m), name, error);
    if (auto m = std::get_if<qint64 R::*>(&c.field)) {
        q.bindInt(pos, row.*(*m));
        return true;
    }
    q.bindReal(pos, row.*(std::get<double R::*>(c.field)));
    return true;
}

// A value as the statement of an error message shows it.
template <class R>
QString columnDisplay(const ColumnDef<R>& c, const R& row)
{
    if (auto m = std::get_if<QString R::*>(&c.field))
        return displayValue(c.type, row.*(*m));
    if (auto m = std::get_if<qint64 R::*>(&c.field))
        return displayValue(row.*(*m));
    return displayValue(row.*(std::get<double R::*>(c.field)));
}

// The key columns of the default WHERE text, bound from firstPos on.
template <class R>
bool bindKeys(Query& q, int firstPos, const TableDef<R>& t, const R& row, QString* error)
{
    int pos = firstPos;
    for (int i : t.keyColumns)
        if (!bindColumn(q, pos++, t.columns[size_t(i)], t.names[size_t(i)], row, error))
            return false;
    return true;
}

// The default WHERE text with the key values written out, for error messages.
template <class R>
QString keyWhereDisplay(const TableDef<R>& t, const R& row)
{
    QString w = t.keyWhereSql;
    for (int i : t.keyColumns)
        w.replace(w.indexOf(QLatin1Char('?')), 1, columnDisplay(t.columns[size_t(i)], row));
    return w;
}

// The statement of a failed insert or update with its values written out, as the error text shows
// it. Made only after a failure: a row that succeeds costs no text.
template <class R>
QString insertDisplay(const TableDef<R>& t, const R& row)
{
    QString d = QStringLiteral("Insert into ") + t.name + QStringLiteral(" Values(");
    for (size_t k = 0; k < t.writeColumns.size(); ++k)
        d += (k ? QStringLiteral(",") : QString()) + columnDisplay(t.columns[size_t(t.writeColumns[k])], row);
    return d + QLatin1Char(')');
}

template <class R>
QString updateDisplay(const TableDef<R>& t, const R& row, const QString& where)
{
    QString d = QStringLiteral("update ") + t.name + QStringLiteral(" set ");
    for (size_t k = 0; k < t.updateColumns.size(); ++k) {
        const int i = t.updateColumns[k];
        d += (k ? QStringLiteral(",") : QString()) + t.names[size_t(i)] + QStringLiteral(" = ")
            + columnDisplay(t.columns[size_t(i)], row);
    }
    return d + (where.isEmpty() ? keyWhereDisplay(t, row) : where);
}

// Reads the current row of q into r through the resolved column positions.
template <class R>
bool readRow(const Query& q, const TableDef<R>& t, const std::vector<int>& pos, R& r, QString* error)
{
    for (size_t i = 0; i < t.columns.size(); ++i) {
        const int p = pos[i];
        if (p < 0)
            continue;
        const ColumnDef<R>& c = t.columns[i];
        const int st = q.storageType(p);
        if (auto m = std::get_if<QString R::*>(&c.field)) {
            QString v;
            if (st == 1 /*INTEGER*/)
                v = QString::number(q.intValue(p));
            else if (st == 2 /*FLOAT*/)
                v = c.rule == ReadRule::RoundInt ? QString::number(qint64(roundHalfEven(q.realValue(p))))
                                                 : realText(q.realValue(p));
            else if (st != 5 /*NULL*/)
                v = q.textValue(p);
            if (c.rule == ReadRule::ZeroIfEmpty && v.isEmpty())
                v = QStringLiteral("0");
            // A number held as text must be one: a file edited by hand could hold any text there,
            // which would later count as 0 unnoticed. Refused as the typed columns refuse it.
            if (c.type == ColType::Num && c.rule != ReadRule::AsStored && (st == 3 /*TEXT*/ || st == 4 /*BLOB*/)
                && !parseRealText(v)) {
                *error = QStringLiteral("列 ") + t.names[i] + QStringLiteral(" の値 '") + v
                    + QStringLiteral("' を数値に変換できません。");
                return false;
            }
            r.*(*m) = std::move(v);
        } else if (auto m = std::get_if<qint64 R::*>(&c.field)) {
            if (st == 1)
                r.*(*m) = q.intValue(p);
            else if (st == 5)
                r.*(*m) = 0;
            else {
                auto v = VariantToInt(q.value(p));
                if (!v) {
                    *error = QStringLiteral("列 ") + t.names[i] + QStringLiteral(" の値 '") + q.textValue(p)
                        + QStringLiteral("' を整数に変換できません。");
                    return false;
                }
                r.*(*m) = *v;
            }
        } else {
            double d = 0;
            if (st == 1 || st == 2)
                d = q.realValue(p);
            else if (st != 5) {
                auto v = VariantToFloat(q.value(p));
                if (!v) {
                    *error = QStringLiteral("列 ") + t.names[i] + QStringLiteral(" の値 '") + q.textValue(p)
                        + QStringLiteral("' を数値に変換できません。");
                    return false;
                }
                d = *v;
            }
            r.*(std::get<double R::*>(c.field)) = c.rule == ReadRule::RoundInt ? roundHalfEven(d) : d;
        }
    }
    return true;
}

template <class R>
unsigned groupsOf(const QString& select)
{
    if constexpr (requires { R::viewGroups(select); })
        return R::viewGroups(select);
    else
        return 0;
}

// Resolves, once per statement, where each column of the record stands in the result.
// With chosen set, the statement reads chosen columns: a column of the record that the result does
// not have is not read and keeps the value a new record has.
template <class R>
bool resolveColumns(const Query& q, const TableDef<R>& t, unsigned groups, std::vector<int>& pos, QString* error,
                    bool chosen = false)
{
    pos.assign(t.columns.size(), -1);
    for (size_t i = 0; i < t.columns.size(); ++i) {
        const int g = t.columns[i].group;
        if (g != 0 && !(groups & (1u << g)))
            continue;
        pos[i] = q.columnIndex(t.names[i]);
        // A file of an earlier version, or a read of chosen columns, has no change counter: 0.
        if (pos[i] < 0 && (chosen || int(i) == t.counterColumn))
            continue;
        if (pos[i] < 0) {
            *error = QStringLiteral("列 ") + t.names[i] + QStringLiteral(" が見つかりません。");
            return false;
        }
    }
    return true;
}

template <class R>
void afterRead(R& r, unsigned groups, int reference)
{
    if constexpr (requires { R::afterRead(r, groups, reference); })
        R::afterRead(r, groups, reference);
}

} // namespace detail

// Insert(row): "Insert into T Values(...)" in column order, on the connection's prepared statement
// of the table.
template <class R>
bool Insert(Connection& c, Query& q, bool trans, R& row, const TableDef<R>& t = R::table())
{
    row.rows = 0;
    if (detail::refuseReadOnly(t.writableWhenReadOnly, row))
        return false;
    c.clearErrors();
    std::optional<Transaction> tx;
    if (trans && !tx.emplace(c).started()) {
        detail::failOperation(c, true, detail::insertDisplay(t, row), QString(), row);
        return false;
    }
    Query& w = c.statement(t.insertSql);
    QString convError;
    int pos = 1;
    for (int i : t.writeColumns)
        if (!detail::bindColumn(w, pos++, t.columns[size_t(i)], t.names[size_t(i)], row, &convError))
            break;
    qint64 changed = -1;
    if (convError.isEmpty())
        changed = w.exec();
    if (changed < 0 || (tx && !tx->commit())) {
        w.close();
        q.close();
        tx.reset();
        detail::failOperation(c, true, detail::insertDisplay(t, row), convError, row);
        return false;
    }
    detail::succeedOperation(row, int(changed));
    return true;
}

namespace detail {

// Whether the record of a refused checked update is still there: by the WHERE text, or by the key
// columns of the row when it is empty. Nothing when the read fails.
template <class R>
std::optional<bool> recordExists(Query& q, const QString& where, const R& row, const TableDef<R>& t)
{
    q.setSql(QStringLiteral("SELECT count(*) FROM ") + t.name + (where.isEmpty() ? t.keyWhereSql : where));
    QString error;
    if (where.isEmpty() && !bindKeys(q, 1, t, row, &error))
        return std::nullopt;
    std::optional<bool> found;
    if (q.open() && !q.eof())
        found = q.intValue(0) > 0;
    q.close();
    return found;
}

template <class R>
bool runUpdate(Connection& c, Query& q, bool trans, const QString& where, R& row, const TableDef<R>& t, bool checked)
{
    row.rows = 0;
    row.conflict = Conflict::None;
    if (refuseReadOnly(t.writableWhenReadOnly, row))
        return false;
    c.clearErrors();
    std::optional<Transaction> tx;
    if (trans && !tx.emplace(c).started()) {
        failOperation(c, true, updateDisplay(t, row, where), QString(), row);
        return false;
    }
    checked = checked && t.counterColumn >= 0;
    Query* w = &q;
    if (where.isEmpty())
        w = &c.statement(checked ? t.updateByKeySql + t.counterWhereSql : t.updateByKeySql);
    else
        q.setSql(t.updateSql + where + (checked ? t.counterWhereSql : QString()));
    QString convError;
    int pos = 1;
    for (int i : t.updateColumns)
        if (!bindColumn(*w, pos++, t.columns[size_t(i)], t.names[size_t(i)], row, &convError))
            break;
    if (convError.isEmpty() && where.isEmpty())
        pos = bindKeys(*w, pos, t, row, &convError) ? pos + int(t.keyColumns.size()) : pos;
    qint64* counter = checked ? &(row.*(std::get<qint64 R::*>(t.columns[size_t(t.counterColumn)].field))) : nullptr;
    if (convError.isEmpty() && counter)
        w->bindInt(pos, *counter);
    qint64 changed = -1;
    if (convError.isEmpty())
        changed = w->exec();
    if (changed == 0 && counter) {
        // Changed or deleted by another connection since the record was read: nothing is written.
        w->close();
        const std::optional<bool> there = recordExists(q, where, row, t);
        if (!there) {
            tx.reset();
            failOperation(c, false, QString(), QString(), row);
            row.rows = -1;
            return false;
        }
        tx.reset();
        refuseConflict(*there ? Conflict::Changed : Conflict::Deleted, row);
        return false;
    }
    if (changed < 0 || (tx && !tx->commit())) {
        w->close();
        tx.reset();
        failOperation(c, true, updateDisplay(t, row, where), convError, row);
        return false;
    }
    if (counter)
        ++*counter;   // the record now stands as written: a second save of it needs no new read
    succeedOperation(row, int(changed));
    return true;
}

} // namespace detail

// Update(where, row): every column (keys included unless the table says otherwise) then the WHERE
// text; with an empty WHERE text, by the key columns of the row on the table's prepared statement.
// A table with a change counter gets it counted up in every row changed.
template <class R>
bool Update(Connection& c, Query& q, bool trans, const QString& where, R& row, const TableDef<R>& t = R::table())
{
    return detail::runUpdate(c, q, trans, where, row, t, false);
}

// UpdateChecked(where, row): Update of one record as it was read, for a screen that saves what it
// showed. The row is written only while its change counter is still the one read with it; when
// another connection saved or deleted it since, nothing is written and the result is false with
// conflict set to Changed or Deleted, no message shown (the caller ends its transaction, then
// asks askReload). After a save the record's counter is that of the row written.
template <class R>
bool UpdateChecked(Connection& c, Query& q, bool trans, const QString& where, R& row, const TableDef<R>& t = R::table())
{
    return detail::runUpdate(c, q, trans, where, row, t, true);
}

// After a checked update refused with a conflict: tells the user that another user or window
// changed (or deleted) the record since it was read and nothing was saved, and asks whether to read
// it again. True for はい (the screen shows the record anew; what was typed is dropped), false for
// いいえ (the screen stays as it is) and when there was no conflict.
bool askReload(const OperationStatus& status);

// Delete(where, row): "DELETE from T " + WHERE text.
template <class R>
bool Delete(Connection& c, Query& q, bool trans, const QString& where, R& row, const TableDef<R>& t = R::table())
{
    row.rows = 0;
    if (detail::refuseReadOnly(t.writableWhenReadOnly, row))
        return false;
    c.clearErrors();
    const QString w = where.isEmpty() ? t.keyWhereSql : where;
    const QString sql = QStringLiteral("DELETE from ") + t.name + QLatin1Char(' ') + w;
    std::optional<Transaction> tx;
    if (trans && !tx.emplace(c).started()) {
        detail::failOperation(c, true, sql, QString(), row);
        return false;
    }
    q.setSql(sql);
    QString convError;
    if (where.isEmpty())
        detail::bindKeys(q, 1, t, row, &convError);
    qint64 changed = -1;
    if (convError.isEmpty())
        changed = q.exec();
    if (changed < 0 || (tx && !tx->commit())) {
        q.close();
        // Deletes show only the engine's text, as reads do.
        detail::failOperation(c, false, QString(), convError, row);
        row.rows = -1;
        return false;
    }
    detail::succeedOperation(row, int(changed));
    return true;
}

namespace detail {

// Runs a read and hands each row to sink(row) until it returns false. The common part of SelectRow and SelectRows.
template <class R, class Sink>
bool runRead(Connection& c, Query& q, bool trans, const QString& select, const QString& where, const R* keysFrom,
             OperationStatus& status, Sink sink, std::vector<R>* into = nullptr, bool chosenColumns = false)
{
    const TableDef<R>& t = R::table();
    c.clearErrors();
    const unsigned groups = groupsOf<R>(select);
    const int reference = currentAgeReference();
    std::optional<Transaction> tx;
    if (trans && !tx.emplace(c).started()) {
        failOperation(c, false, QString(), QString(), status);
        return false;
    }
    QString w = where;
    if (w.isEmpty() && keysFrom) {
        const TableDef<R>& writeTable = [&]() -> const TableDef<R>& {
            if constexpr (requires { R::msyain1(); })
                return R::msyain1();
            else
                return t;
        }();
        w = writeTable.keyWhereSql;
        q.setSql(select + w);
        QString err;
        if (!bindKeys(q, 1, writeTable, *keysFrom, &err)) {
            failOperation(c, false, QString(), err, status);
            return false;
        }
    } else {
        q.setSql(select + w);
    }
    QString error;
    std::vector<int> pos;
    bool good = q.open();
    if (good && !q.eof())
        good = resolveColumns(q, t, groups, pos, &error, chosenColumns);
    while (good && !q.eof()) {
        if (into) {
            // Read in place: no row is built and moved.
            R& r = into->emplace_back();
            if (!readRow(q, t, pos, r, &error)) {
                into->pop_back();
                good = false;
                break;
            }
            afterRead(r, groups, reference);
        } else {
            R r;
            if (!readRow(q, t, pos, r, &error)) {
                good = false;
                break;
            }
            afterRead(r, groups, reference);
            if (!sink(std::move(r)))
                break;
        }
        good = q.next();
    }
    q.close();
    if (!good || (tx && !tx->commit())) {
        tx.reset();
        failOperation(c, false, QString(), error, status);
        return false;
    }
    return true;
}

} // namespace detail

// Select(select, where, row): the first row of SELECT + WHERE into row; ok = false, rows = 0 (and a true
// result) when nothing was found. An empty WHERE text selects by the key columns of the row.
template <class R>
bool SelectRow(Connection& c, Query& q, bool trans, const QString& select, const QString& where, R& row)
{
    row.ok = false;
    row.rows = 0;
    const R keys = row;
    bool found = false;
    const bool good = detail::runRead<R>(c, q, trans, select, where, where.isEmpty() ? &keys : nullptr, row,
                                         [&](R&& r) {
                                             static_cast<R&>(row) = std::move(r);
                                             found = true;
                                             return false;
                                         });
    if (!good)
        return false;
    row.ok = found;
    row.message.clear();
    row.rows = found ? 1 : 0;
    return true;
}

// Selects(select, where, set): every row of SELECT + WHERE, in order. An empty WHERE runs SELECT alone.
template <class R>
bool SelectRows(Connection& c, Query& q, bool trans, const QString& select, const QString& where, RowSet<R>& set)
{
    set.ok = false;
    set.rows = 0;
    set.items.clear();
    const bool good = detail::runRead<R>(c, q, trans, select, where, nullptr, set, [](R&&) { return true; }, &set.items);
    if (!good)
        return false;
    set.ok = true;
    set.message.clear();
    set.rows = int(set.items.size());
    return true;
}

// SelectEach(select, where, sink): every row of SELECT + WHERE handed to sink(R&&) as it is read,
// without keeping them; sink returns false to stop early. For reads too large to hold at once.
// With chosenColumns, select names chosen columns ("SELECT SCO, SNA FROM ..."): a column of R that
// it leaves out keeps the value a new R has (a read of a few columns of a wide view).
template <class R, class Sink>
bool SelectEach(Connection& c, Query& q, bool trans, const QString& select, const QString& where, OperationStatus& status,
                Sink sink, bool chosenColumns = false)
{
    status.ok = false;
    status.rows = 0;
    int count = 0;
    const bool good = detail::runRead<R>(
        c, q, trans, select, where, nullptr, status,
        [&](R&& r) {
            ++count;
            return sink(std::move(r));
        },
        nullptr, chosenColumns);
    if (!good)
        return false;
    status.ok = true;
    status.message.clear();
    status.rows = count;
    return true;
}

// SelectIntegers(sql, values): the first column of every row of sql as integers (null as 0), in
// order; for lists of codes. A value that is no whole number fails as a read does.
bool SelectIntegers(Connection& c, Query& q, const QString& sql, std::vector<qint64>& values, OperationStatus& status);

// Save(where, row): Update, and Insert when the update changed no row.
template <class R>
bool Save(Connection& c, Query& q, bool trans, const QString& where, R& row, const TableDef<R>& t = R::table())
{
    std::optional<Transaction> tx;
    if (trans && !tx.emplace(c).started()) {
        detail::failOperation(c, true, QString(), QString(), row);
        return false;
    }
    if (!Update(c, q, false, where, row, t))
        return false;
    if (row.rows < 1 && !Insert(c, q, false, row, t))
        return false;
    if (tx && !tx->commit()) {
        detail::failOperation(c, true, QString(), QString(), row);
        return false;
    }
    return true;
}

// MCHART: the row of (NENDO, KCO, CHCO, KNO) of the given row, created with defaults when missing.
bool FetchOrCreate(Connection& c, Query& q, bool trans, ChartSettingsRow& row);

// Employees: MSYAIN1 and MSYAIN2 written together in one transaction, both or neither.
bool InsertEmployee(Connection& c, Query& q, EmployeeRow& row);
bool UpdateEmployee(Connection& c, Query& q, const QString& where, EmployeeRow& row);
// The same for an employee a screen read and shows: refused with a conflict (UpdateChecked) when
// another connection changed or deleted the employee since row was read. The optimal wage
// analysis's results are left as stored (EmployeeRow::msyain2Edited).
bool UpdateEmployeeChecked(Connection& c, Query& q, const QString& where, EmployeeRow& row);
bool DeleteEmployee(Connection& c, Query& q, const QString& where, EmployeeRow& row);

} // namespace data
