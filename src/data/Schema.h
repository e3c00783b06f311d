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
// Creates the schema on an open, empty database; false with the error on the connection.
bool createSchema(Connection& c, DatabaseKind kind);
// Brings an open database made by an earlier version up to this one, in one transaction: the tables
// of the change counter get the column (0 in every row) and the views that show it are made again.
// schema names an attached database ("main" for the connection's own file). Does nothing on a
// database that is up to date or that has none of the tables. False with the error on the
// connection.
bool upgradeSchema(Connection& c, const QString& schema = QStringLiteral("main"));
// Makes a new, empty database file of the kind at path, under a temporary name renamed at the end,
// so that the path holds a whole database or nothing. Refuses to overwrite; error text on failure.
bool createDatabaseFile(const QString& path, DatabaseKind kind, QString* error);
// Whether the file at path is a database of the kind: it opens, and every table of the kind is in
// it. False with the reason in *error (when given) for a missing, empty, damaged or foreign file.
// Only reads.
bool checkDatabaseFile(const QString& path, DatabaseKind kind, QString* error);

} // namespace data
