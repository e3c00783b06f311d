#pragma once
// The server side of the engine (libpq): what Engine.cpp hands over when a connection's database
// is a schema on a PostgreSQL server. Only Engine.cpp and EnginePg.cpp include this.

#include "data/Engine.h"

#include <QByteArray>
#include <libpq-fe.h>
#include <utility>
#include <vector>

namespace data {

// A statement text in the server's dialect and the number of its parameters.
struct ServerSql {
    QByteArray text;
    int params = 0;
};

// Rewrites a statement written for SQLite: "?" becomes "$n"; INTEGER and REAL become BIGINT and
// DOUBLE PRECISION (SQLite's integers have 64 bits, its reals are doubles); IFNULL becomes COALESCE;
// quoted names are put in lower case, as the server folds unquoted ones; a name qualified by an
// attached alias ("Y0.MSYAIN1") gets the schema behind the alias. Texts in quotes and comments
// stay as they are.
ServerSql translateForServer(const QString& sql, const std::vector<std::pair<QString, QString>>& aliases);

// The engine's error of a failed server call, with the state names the program reacts to
// (SQLITE_BUSY for a lock wait that ran out or a deadlock, SQLITE_CONSTRAINT, ...).
DbError serverError(PGconn* conn, const PGresult* res);

struct PgLink {
    PGconn* conn = nullptr;
    QString schema;
    std::vector<std::pair<QString, QString>> aliases;   // attached alias -> schema
    qint64 changes = 0;
    int statementNumber = 0;
    ~PgLink();
    // Runs statements without parameters (already in the server's dialect); false with the error on c.
    bool run(Connection& c, const QByteArray& sql);
    // The search path: the connection's own schema first, then the attached ones.
    bool setSearchPath(Connection& c);
};

// The server schema that an attached name ("main", "Y0", ...) stands for on the link; a name that is
// no alias is taken as a schema name itself.
QString aliasedSchema(const PgLink& link, const QString& alias);

struct PgStatement {
    ServerSql sql;
    bool translated = false;
    std::vector<QByteArray> values;   // bound texts by position - 1
    std::vector<char> bound;          // whether the position holds a value (else null)
    QByteArray name;                  // the prepared statement's name once it runs a second time
    int runs = 0;
    PGresult* res = nullptr;
    int row = 0;
    int rows = 0;
    ~PgStatement();
    void clearResult();
    // Forgets the prepared form (the text must be translated again, e.g. after an attachment).
    void forget(PGconn* conn);
};

} // namespace data
