#pragma once
// The database engine: the only code that touches sqlite3 and libpq handles. One Connection per
// database (several can be ATTACHed to one connection so that they commit together); a Query is one
// statement on a connection, read forward-only. Everything runs on the user-interface thread.
//
// A database is named by its path. Normally that is an SQLite file. A folder can instead be mounted
// on a PostgreSQL server (mountServer): every database path under it then names a schema of one
// server database, and the same statements, written in SQLite's dialect, run there; the engine
// translates what differs (placeholders, types, attached names, transactions, error states).
//
// Failures never throw: they return false (or -1) and leave an entry in the connection's error
// list, whose first entry gives the state (the engine's result-code name, e.g. "SQLITE_CONSTRAINT")
// and the engine's description.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace data {

class Query;
struct PgLink;        // a server connection (EnginePg.cpp)
struct PgStatement;   // a statement on a server connection

struct DbError {
    QString state;        // result-code name, e.g. "SQLITE_CONSTRAINT"
    QString description;  // the engine's message
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The database file this connection opens.
    void setDatabase(const QString& path) { path_ = path; }
    const QString& database() const { return path_; }

    // Opens an existing database file read-write; a missing, damaged or non-database file fails.
    // With create, a missing file is made (an empty database).
    bool open(bool create = false);
    void close();
    bool isOpen() const { return db_ != nullptr || pg_ != nullptr; }
    // Whether the open database is a schema on a server (its path lies under a mounted folder).
    bool onServer() const { return pg_ != nullptr; }
    // Names of the tables (not views) of the open database; the server gives them in lower case.
    QStringList tableNames();
    // The columns of a table (or view) of the open database, or of a database attached to it
    // (schema "main" or the attached name), in their order; empty when there is no such table. The
    // server gives the names in lower case. Asking for a table that is not there is no error, also
    // inside a transaction.
    QStringList columnNames(const QString& schema, const QString& table);

    // Transactions nest: the outermost level is BEGIN/COMMIT, inner levels are savepoints, so an
    // inner rollback undoes only its own work and the outer level still decides.
    bool beginTrans();
    bool commitTrans();
    void rollbackTrans();
    int transactionDepth() const { return depth_; }

    // Runs statements that return no rows (PRAGMA, ATTACH, DDL); false with an error entry on failure.
    bool executeRaw(const QString& sql);
    // Rows changed by the last write statement on this connection.
    qint64 changes() const;

    const std::vector<DbError>& errors() const { return errors_; }
    void clearErrors() { errors_.clear(); }
    void addError(const QString& state, const QString& description);
    void addEngineError(int code);   // from the handle's current message

    sqlite3* handle() const { return db_; }

    // The statement of a fixed text (the insert or the update by key of a table), prepared once and
    // kept with the connection, so that a loop of writes builds no text and prepares nothing. The
    // texts are those of the table descriptions, a bounded set.
    Query& statement(const QString& sql);

private:
    friend class Query;
    friend class AttachedDatabase;
    bool openServer(bool create);
    void registerQuery(Query* q);
    void unregisterQuery(Query* q);
    void finalizeQueries();

    QString path_;
    sqlite3* db_ = nullptr;
    int depth_ = 0;
    std::vector<DbError> errors_;
    std::vector<Query*> queries_;
    // Declared last: destroyed first, while queries_ can still forget them.
    std::map<QString, std::unique_ptr<Query>> statements_;
    QString lastStatementText_;
    Query* lastStatement_ = nullptr;
    std::unique_ptr<PgLink> pg_;
};

// A statement on a connection. setSql() keeps the prepared statement when the text is unchanged,
// so a loop of inserts prepares once. Values are bound by position (1-based), never pasted in.
class Query {
public:
    explicit Query(Connection& c);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Connection& connection() const { return *conn_; }

    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }

    void bindNull(int i);
    void bindInt(int i, qint64 v);
    void bindReal(int i, double v);
    void bindText(int i, const QString& v);

    // Runs a row-returning statement and stands on the first row (eof() when there is none).
    bool open();
    bool eof() const { return eof_; }
    // Moves to the next row; false on an engine error (eof() then stays false).
    bool next();
    // Runs a statement that returns no rows; the affected-row count, or -1 on failure.
    qint64 exec();
    // Ends the statement (the prepared form is kept for the next run of the same text).
    void close();
    bool isActive() const { return active_; }

    int columnCount() const;
    QString columnName(int i) const;
    // Position of a column by name, ignoring case; -1 when the result has no such column.
    int columnIndex(const QString& name) const;

    // Values of the current row. value() is null-aware (a null column gives a null QVariant).
    QVariant value(int i) const;
    QVariant value(const QString& name) const;
    bool isNull(int i) const;
    int storageType(int i) const;   // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL
    qint64 intValue(int i) const;
    double realValue(int i) const;
    QString textValue(int i) const;

private:
    friend class Connection;
    friend class AttachedDatabase;
    bool prepare();
    void finalize();
    bool runServer(bool rows, qint64* changed);

    Connection* conn_;
    QString sql_;
    std::vector<QByteArray> texts_;   // bound texts by position, kept until bound again
    sqlite3_stmt* stmt_ = nullptr;
    bool active_ = false;
    bool eof_ = true;
    std::unique_ptr<PgStatement> pgs_;
};

// RAII transaction: rolls back unless committed. Nested uses become savepoints.
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) { active_ = c_.beginTrans(); }
    ~Transaction() { if (active_) c_.rollbackTrans(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool started() const { return active_; }
    bool commit() { if (!active_) return false; active_ = false; return c_.commitTrans(); }
    void rollback() { if (active_) { active_ = false; c_.rollbackTrans(); } }
private:
    Connection& c_;
    bool active_ = false;
};

// Another database file attached to a connection under an alias for the length of a scope, in
// rollback-journal mode: a transaction that writes to several attached files then commits on all of
// them or on none. Detached again when the scope ends.
class AttachedDatabase {
public:
    AttachedDatabase(Connection& c, const QString& path, const QString& alias);
    ~AttachedDatabase();
    AttachedDatabase(const AttachedDatabase&) = delete;
    AttachedDatabase& operator=(const AttachedDatabase&) = delete;
    bool attached() const { return attached_; }

private:
    Connection& c_;
    QString alias_;
    bool attached_ = false;
};

// ---------------------------------------------------------------- databases on a server

// The version of the program's schema on a server. A database of a later version is refused; one of
// an earlier version is taken and its schemas are upgraded as they are opened.
//   1  the first version on a server (with the change counters)
//   2  the tables and columns added since are made when a schema is opened (upgradeSchema)
constexpr int kServerSchemaVersion = 2;

// Mounts the folder dir on the PostgreSQL database at url (a libpq connection string or URI; the
// password comes through libpq's own means: ~/.pgpass, PGPASSWORD, the URI). Every database path
// under dir then names the schema schemaPrefix + the path relative to dir, in lower case with
// every other character as '_' ("SEIGYO.MDB" -> "seigyo_mdb", "2020/DATA.MDB" -> "2020_data_mdb").
// Checks the connection and the schema version (stored on first use); false with a Japanese message.
bool mountServer(const QString& dir, const QString& url, const QString& schemaPrefix, QString* error);
// A password for the server connections made from now on in this process, when the user was asked
// for one (kept in memory only; it wins over ~/.pgpass and PGPASSWORD).
void setServerPassword(const QString& password);
// Whether the last connection to a server that failed did so because the server asked for a
// password and none was there.
bool serverWantedPassword();
// Forgets the mount of dir (nothing on the server changes).
void unmountServer(const QString& dir);
// Removes every schema of the mount of dir from the server (a test's own data); true when done.
bool dropServerSchemas(const QString& dir);
// The server's URL and the schema of a database path; empty when the path is no server database.
QString serverUrlOf(const QString& path);
QString serverSchemaOf(const QString& path);

// Database files and server schemas alike, by path.
bool databaseExists(const QString& path);
// Removes a database (a file with its journal, or a schema with everything in it).
bool removeDatabase(const QString& path);
// Renames a database; refuses when the destination exists.
bool renameDatabase(const QString& from, const QString& to);
// Copies a closed database to a new one (which must not exist): tables, rows, views and indexes.
bool copyDatabase(const QString& from, const QString& to);
// Renames several databases together, each refused when its destination exists. On a server the
// renames are one transaction: all of them happen or none. Files are renamed one after the other,
// and those already renamed are renamed back when one fails. All pairs must lie on one engine.
bool renameDatabases(const std::vector<std::pair<QString, QString>>& renames);
// The schemas of the server database mounted at dir, without the mount's prefix ("seigyo_mdb",
// "2020_data_mdb", ...); nothing when dir is no mount or the server cannot say. A name appended to
// dir is again a path of that schema (dir + "2020_data_mdb" names the schema "2020_data_mdb").
std::optional<QStringList> serverDatabasesOf(const QString& dir);
// Takes the server's lock of whole-folder copies on the connection of the mount of dir. It is held
// until the mount is forgotten or the process ends, a killed process included. Waits up to 5 s for
// another process that holds it; false when it still does (or dir is no mount).
bool tryLockServerForCopy(const QString& dir);

// The name of an engine result code ("SQLITE_BUSY", ...).
QString resultCodeName(int code);

// Rebuilds a closed database file into a new file (which must not exist) and checks the copy's
// integrity. False with the engine's message in *error on failure; the destination is then removed.
bool compactDatabase(const QString& source, const QString& destination, DbError* error);

// On a server, compaction is the server's own (VACUUM ANALYZE of the schema's tables) and leaves no
// copy; compactDatabase then refuses (false) and serverMaintenance does the work.
bool serverMaintenance(const QString& path, DbError* error);

// True when the file is an SQLite database that passes the engine's integrity check; for a
// database on a server, when the schema opens.
bool checkIntegrity(const QString& path, DbError* error);

} // namespace data
