#pragma once
// The tables and views of both kinds of database, derived from the table descriptions of Records.h
// (the views and extra indexes come from resources/sql/views.sql).

#include <QString>
#include <QStringList>

namespace data {

class Connection;

enum class DatabaseKind { Control, FiscalYear };

// Table names of each kind of database, in creation order.
QStringList tableNames(DatabaseKind kind);
// The CREATE statements of every table, view and index of a kind of database.
QStringList schemaStatements(DatabaseKind kind);
// The tables added after the first version of each kind: a database that lacks one is still a
// database of its kind, and gets the table when it is opened (upgradeSchema).
QStringList tablesMadeWhenMissing(DatabaseKind kind);
// Creates the schema on an open, empty database; false with the error on the connection.
bool createSchema(Connection& c, DatabaseKind kind);
// Brings an open database made by an earlier version up to this one, in one transaction: every
// table added since (tablesMadeWhenMissing) that it lacks is made, every column a table lacks is
// added at its end (rows already there read it as 0 or an empty text), and the views are made again
// when a table changed or they lack a column they show. schema names an attached database ("main" for
// the connection's own). Works on database files and on a server's schemas alike. Does nothing on a
// database that is up to date or that is neither a control nor a fiscal-year database. False with
// the error on the connection (the transaction rolled back).
bool upgradeSchema(Connection& c, const QString& schema = QStringLiteral("main"));
// Makes a new, empty database file of the kind at path, under a temporary name renamed at the end,
// so that the path holds a whole database or nothing. Refuses to overwrite; error text on failure.
bool createDatabaseFile(const QString& path, DatabaseKind kind, QString* error);
// Whether the file at path is a database of the kind: it opens, and every table of the kind is in
// it. False with the reason in *error (when given) for a missing, empty, damaged or foreign file.
// Only reads.
bool checkDatabaseFile(const QString& path, DatabaseKind kind, QString* error);

} // namespace data
