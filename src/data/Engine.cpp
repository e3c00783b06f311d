/*
 * Gives one interface to a local SQLite file and to a database server reached through libpq,
 * chosen by whether the path carries a server URL. Connection owns the engine handle, a list of
 * errors with the newest first, a transaction depth that maps nested begin/commit onto savepoints,
 * and a cache of statements keyed by their text. Every Query registers with its Connection, so
 * that close(), rollback and attaching can reset or finalize statements that are still live. On a
 * server, Query fetches the whole result and turns column types into the file engine's storage
 * classes, so that callers read both backends the same way. AttachedDatabase, checkIntegrity and
 * compactDatabase are built on these two classes.
 */
#include "data/Engine.h"

#include "data/EnginePg.h"

#include <QFile>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <sqlite3.h>

namespace data {

QString resultCodeName(int code)
{
    // Masking keeps the primary code, so an extended code such as SQLITE_IOERR_READ (266) gives
    // "SQLITE_IOERR". The default case prints the unmasked number.
    switch (code & 0xff) {
    case SQLITE_OK: return QStringLiteral("SQLITE_OK");
    case SQLITE_ERROR: return QStringLiteral("SQLITE_ERROR");
    case SQLITE_INTERNAL: return QStringLiteral("SQLITE_INTERNAL");
    case SQLITE_PERM: return QStringLiteral("SQLITE_PERM");
    case SQLITE_ABORT: return QStringLiteral("SQLITE_ABORT");
    case SQLITE_BUSY: return QStringLiteral("SQLITE_BUSY");
    case SQLITE_LOCKED: return QStringLiteral("SQLITE_LOCKED");
    case SQLITE_NOMEM: return QStringLiteral("SQLITE_NOMEM");
    case SQLITE_READONLY: return QStringLiteral("SQLITE_READONLY");
    case SQLITE_INTERRUPT: return QStringLiteral("SQLITE_INTERRUPT");
    case SQLITE_IOERR: return QStringLiteral("SQLITE_IOERR");
    case SQLITE_CORRUPT: return QStringLiteral("SQLITE_CORRUPT");
    case SQLITE_NOTFOUND: return QStringLiteral("SQLITE_NOTFOUND");
    case SQLITE_FULL: return QStringLiteral("SQLITE_FULL");
    case SQLITE_CANTOPEN: return QStringLiteral("SQLITE_CANTOPEN");
    case SQLITE_PROTOCOL: return QStringLiteral("SQLITE_PROTOCOL");
    case SQLITE_SCHEMA: return QStringLiteral("SQLITE_SCHEMA");
    case SQLITE_TOOBIG: return QStringLiteral("SQLITE_TOOBIG");
    case SQLITE_CONSTRAINT: return QStringLiteral("SQLITE_CONSTRAINT");
    case SQLITE_MISMATCH: return QStringLiteral("SQLITE_MISMATCH");
    case SQLITE_MISUSE: return QStringLiteral("SQLITE_MISUSE");
    case SQLITE_RANGE: return QStringLiteral("SQLITE_RANGE");
    case SQLITE_NOTADB: return QStringLiteral("SQLITE_NOTADB");
    default: return QStringLiteral("SQLITE_%1").arg(code);
    }
}

// ---------------------------------------------------------------- Connection

Connection::Connection() = default;

Connection::~Connection()
{
    // The connection is closed first, and only then are the server statement handles still held by
    // live queries dropped.
    close();
    // Statements that outlive the connection object keep nothing of the server.
    for (Query* q : queries_)
        q->pgs_.reset();
}

void Connection::addError(const QString& state, const QString& description)
{
    // Each error goes to the front of the list, so errors().front() is always the most recent one,
    // and callers such as checkIntegrity rely on that.
    errors_.insert(errors_.begin(), DbError{state, description});
}

void Connection::addEngineError(int code)
{
    // Once a handle exists, its own message is more precise than the generic text for the code.
    QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(code));
    addError(resultCodeName(code), msg);
}

bool Connection::open(bool create)
{
    // An open connection returns true at once and keeps its errors.
    if (isOpen())
        return true;
    errors_.clear();
    depth_ = 0;
    if (!serverUrlOf(path_).isEmpty())
        return openServer(create);
    sqlite3* db = nullptr;
    const QByteArray file = QFile::encodeName(path_);
    // SQLITE_OPEN_NOMUTEX means the engine takes no per-connection lock, so a Connection must be
    // used from one thread at a time.
    int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0), nullptr);
    if (rc != SQLITE_OK) {
        addError(resultCodeName(rc), db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    // Extended codes are turned off so that engine results are primary codes. The busy timeout
    // waits up to 5000 ms for another process's lock before reporting SQLITE_BUSY.
    sqlite3_extended_result_codes(db_, 0);
    sqlite3_busy_timeout(db_, 5000);
    // Opening is lazy in the engine: touch the schema so that a file that is no database, or a
    // damaged one, fails here and not at the first statement.
    if (!executeRaw(QStringLiteral("PRAGMA journal_mode=DELETE; SELECT count(*) FROM sqlite_master;"))) {
        // The errors of the failed check are kept across close() so that the caller can still read
        // them.
        auto errs = errors_;
        close();
        errors_ = errs;
        return false;
    }
    return true;
}

void Connection::close()
{
    if (pg_) {
        // Statements are finalized before the server connection is dropped, and an open
        // transaction is rolled back explicitly.
        finalizeQueries();
        if (depth_ > 0)
            PQclear(PQexec(pg_->conn, "ROLLBACK"));
        depth_ = 0;
        pg_.reset();
        return;
    }
    if (!db_)
        return;
    // The statements are finalized first because sqlite3_close_v2 only defers the close while
    // prepared statements remain.
    finalizeQueries();
    if (depth_ > 0)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    depth_ = 0;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool Connection::executeRaw(const QString& sql)
{
    // On a server, the text is first translated using the attached-schema aliases. On a file,
    // sqlite3_exec runs every statement in the text in turn.
    if (pg_)
        return pg_->run(*this, translateForServer(sql, pg_->aliases).text);
    if (!db_) {
        addError(resultCodeName(SQLITE_MISUSE), QStringLiteral("データベースが開かれていません。"));
        return false;
    }
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        addError(resultCodeName(rc), err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_free(err);
        return false;
    }
    return true;
}

Query& Connection::statement(const QString& sql)
{
    // The same table description passes the same text object: found without comparing the text.
    if (lastStatement_ && lastStatementText_.constData() == sql.constData() && lastStatementText_.size() == sql.size())
        return *lastStatement_;
    // statements_ owns one Query per distinct text, and each is created and given its SQL only
    // once.
    auto& slot = statements_[sql];
    if (!slot) {
        slot = std::make_unique<Query>(*this);
        slot->setSql(sql);
    }
    lastStatementText_ = sql;
    lastStatement_ = slot.get();
    return *slot;
}

qint64 Connection::changes() const
{
    if (pg_)
        return pg_->changes;
    // With no open handle the count is 0.
    return db_ ? sqlite3_changes64(db_) : 0;
}

QStringList Connection::tableNames()
{
    QStringList names;
    Query q(*this);
    q.setSql(pg_ ? QStringLiteral("SELECT table_name FROM information_schema.tables"
                                  " WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'")
                 : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    // If opening the statement fails, the error is recorded on the connection and an empty list is
    // returned.
    if (q.open())
        for (; !q.eof(); q.next())
            names << q.textValue(0);
    return names;
}

QStringList Connection::columnNames(const QString& schema, const QString& table)
{
    QStringList names;
    Query q(*this);
    if (pg_) {
        q.setSql(QStringLiteral("SELECT column_name FROM information_schema.columns"
                                " WHERE table_schema = ? AND table_name = ? ORDER BY ordinal_position"));
        q.bindText(1, aliasedSchema(*pg_, schema));
        // The server stores unquoted names in lower case, so the table name is lowered to match
        // information_schema.
        q.bindText(2, table.toLower());
    } else {
        q.setSql(QStringLiteral("PRAGMA ") + schema + QStringLiteral(".table_info(\"") + table + QStringLiteral("\")"));
    }
    if (q.open())
        for (; !q.eof(); q.next())
            names << q.textValue(pg_ ? 0 : 1);
    return names;
}

bool Connection::beginTrans()
{
    // Beginning a transaction opens the connection if needed.
    if (!isOpen() && !open())
        return false;
    // The server takes row locks as it writes; the file engine takes its write lock at once.
    const QString sql = depth_ == 0 ? (pg_ ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"))
                                    : QStringLiteral("SAVEPOINT k%1").arg(depth_);
    // The depth only grows once the statement has succeeded. For example, depth 0 runs BEGIN and
    // becomes 1, then depth 1 runs SAVEPOINT k1 and becomes 2.
    if (!executeRaw(sql))
        return false;
    ++depth_;
    return true;
}

bool Connection::commitTrans()
{
    if (!isOpen() || depth_ == 0) {
        addError(resultCodeName(SQLITE_MISUSE), QStringLiteral("トランザクションが開始されていません。"));
        return false;
    }
    if (depth_ == 1 && pg_) {
        // The depth is reset before COMMIT, so the transaction counts as ended whether or not the
        // commit works.
        depth_ = 0;
        PGresult* r = PQexec(pg_->conn, "COMMIT");
        const bool failed = PQresultStatus(r) != PGRES_COMMAND_OK;
        // After a failed statement the server ends the transaction with a rollback and says so
        // only by the command's status.
        const bool rolledBack = !failed && qstrcmp(PQcmdStatus(r), "ROLLBACK") == 0;
        if (failed) {
            const DbError e = serverError(pg_->conn, r);
            addError(e.state, e.description);
        } else if (rolledBack) {
            addError(resultCodeName(SQLITE_ABORT), QStringLiteral("トランザクションの途中でエラーが発生したため、取り消されました。"));
        }
        PQclear(r);
        return !failed && !rolledBack;
    }
    if (depth_ == 1) {
        if (!executeRaw(QStringLiteral("COMMIT"))) {
            // A failed commit (disk full, say) leaves nothing half-written: roll everything back.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            depth_ = 0;
            return false;
        }
        depth_ = 0;
        return true;
    }
    // Committing at depth 2 lowers the depth to 1 and releases k1, the savepoint that beginTrans
    // made at that depth.
    --depth_;
    return executeRaw(QStringLiteral("RELEASE k%1").arg(depth_));
}

void Connection::rollbackTrans()
{
    if (!isOpen() || depth_ == 0)
        return;
    // Statements still running would keep the engine from rolling back.
    for (Query* q : queries_)
        q->close();
    if (pg_) {
        --depth_;
        const QByteArray sql = depth_ == 0 ? QByteArrayLiteral("ROLLBACK")
                                           : QStringLiteral("ROLLBACK TO k%1; RELEASE k%1").arg(depth_).toUtf8();
        PQclear(PQexec(pg_->conn, sql.constData()));
        return;
    }
    if (depth_ == 1) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        depth_ = 0;
        return;
    }
    --depth_;
    // The same savepoint numbering as commitTrans is used, so each begin is matched by exactly one
    // commit or rollback.
    const QByteArray sp = QStringLiteral("ROLLBACK TO k%1; RELEASE k%1").arg(depth_).toUtf8();
    sqlite3_exec(db_, sp.constData(), nullptr, nullptr, nullptr);
}

void Connection::registerQuery(Query* q) { queries_.push_back(q); }

void Connection::unregisterQuery(Query* q)
{
    // Every registration of q is removed, so no later close or rollback touches a destroyed Query.
    queries_.erase(std::remove(queries_.begin(), queries_.end(), q), queries_.end());
}

void Connection::finalizeQueries()
{
    for (Query* q : queries_)
        q->finalize();
}

// ---------------------------------------------------------------- Query

Query::Query(Connection& c) : conn_(&c) { conn_->registerQuery(this); }

Query::~Query()
{
    finalize();
    conn_->unregisterQuery(this);
}

// Drops the prepared statement on both backends and leaves the Query ready to prepare again from
// sql_.
void Query::finalize()
{
    if (pgs_) {
        pgs_->clearResult();
        // When the connection is already gone, null is passed so that the statement is forgotten
        // locally only.
        pgs_->forget(conn_->pg_ ? conn_->pg_->conn : nullptr);
        pgs_.reset();
    }
    if (stmt_)
        sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    active_ = false;
    eof_ = true;
}

void Query::setSql(const QString& sql)
{
    close();
    // Setting the same text again keeps the existing prepared statement. Any other text discards
    // it, so the next prepare() compiles the new SQL.
    if (sql == sql_ && (stmt_ || pgs_))
        return;
    finalize();
    sql_ = sql;
}

bool Query::prepare()
{
    // Statements are prepared lazily, by the first bind, open() or exec().
    if (stmt_ || pgs_)
        return true;
    if (!conn_->isOpen()) {
        conn_->addError(resultCodeName(SQLITE_MISUSE), QStringLiteral("データベースが開かれていません。"));
        return false;
    }
    if (conn_->pg_) {
        // The server prepares when the statement runs (see runServer); here it only gets a place.
        pgs_ = std::make_unique<PgStatement>();
        return true;
    }
    const QByteArray text = sql_.toUtf8();
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(conn_->db_, text.constData(), int(text.size()), &stmt_, &tail);
    if (rc != SQLITE_OK) {
        conn_->addEngineError(rc);
        stmt_ = nullptr;
        return false;
    }
    // The engine returns SQLITE_OK with no statement when the text holds only whitespace or
    // comments.
    if (!stmt_) {
        conn_->addError(resultCodeName(SQLITE_MISUSE), QStringLiteral("SQL文が空です。"));
        return false;
    }
    return true;
}

namespace {

// The place of a parameter on a server statement (1-based i); null when i is out of range.
QByteArray* serverSlot(PgStatement& s, int i)
{
    // Parameter positions are 1-based, so 0 and negative positions are refused.
    if (i < 1)
        return nullptr;
    // Binding position 5 first grows both arrays to 5 entries, with the unbound entries left
    // marked 0.
    if (size_t(i) > s.values.size()) {
        s.values.resize(size_t(i));
        s.bound.resize(size_t(i), 0);
    }
    // The slot is marked as set here. bindNull clears the mark afterwards, and a 0 mark stands for
    // NULL.
    s.bound[size_t(i - 1)] = 1;
    return &s.values[size_t(i - 1)];
}

} // namespace

void Query::bindNull(int i)
{
    if (!prepare())
        return;
    if (pgs_) {
        if (serverSlot(*pgs_, i))
            pgs_->bound[size_t(i - 1)] = 0;
        return;
    }
    sqlite3_bind_null(stmt_, i);
}

void Query::bindInt(int i, qint64 v)
{
    if (!prepare())
        return;
    if (pgs_) {
        if (QByteArray* slot = serverSlot(*pgs_, i))
            slot->setNum(v);
        return;
    }
    sqlite3_bind_int64(stmt_, i, v);
}

void Query::bindReal(int i, double v)
{
    if (!prepare())
        return;
    if (pgs_) {
        if (QByteArray* slot = serverSlot(*pgs_, i)) {
            // The shortest text that reads back as the same double.
            char buf[32];
            const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
            *slot = QByteArray(buf, end - buf);
        }
        return;
    }
    sqlite3_bind_double(stmt_, i, v);
}

namespace {

// UTF-8 of a text into a buffer that keeps its capacity from one row to the next.
void encodeUtf8(const QString& v, QByteArray& out)
{
    const qsizetype n = v.size();
    // No UTF-16 unit needs more than 3 bytes, because a surrogate pair (2 units) needs 4, so n·3
    // is always enough and the size is trimmed at the end. For example, 'é' (U+00E9) becomes C3
    // A9.
    out.resize(n * 3);
    char* p = out.data();
    const char16_t* s = reinterpret_cast<const char16_t*>(v.constData());
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = s[i];
        if (c < 0x80) {
            *p++ = char(c);
            continue;
        }
        if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            c = QChar::surrogateToUcs4(char16_t(c), s[++i]);
            *p++ = char(0xF0 | (c >> 18));
            *p++ = char(0x80 | ((c >> 12) & 0x3F));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
            continue;
        }
        if (QChar::isSurrogate(c))
            c = 0xFFFD;   // a lone half of a pair, as Qt's own conversion writes it
        *p++ = char(0xE0 | (c >> 12));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    }
    out.resize(p - out.constData());
}

} // namespace

void Query::bindText(int i, const QString& v)
{
    if (!prepare() || i < 1)
        return;
    if (pgs_) {
        if (QByteArray* slot = serverSlot(*pgs_, i))
            encodeUtf8(v, *slot);
        return;
    }
    // Each position has its own buffer in texts_, so binding one parameter never overwrites
    // another that the engine still points to.
    if (size_t(i) >= texts_.size())
        texts_.resize(size_t(i) + 1);
    // The engine reads the buffer when the statement runs; it stays as it is until this position is
    // bound again (moving the vector keeps each buffer's storage).
    QByteArray& u = texts_[size_t(i)];
    encodeUtf8(v, u);
    sqlite3_bind_text(stmt_, i, u.constData(), int(u.size()), SQLITE_STATIC);
}

bool Query::open()
{
    close();
    if (!prepare())
        return false;
    if (pgs_) {
        // On a server the statement runs and its whole result is fetched now, and eof() is already
        // true when no rows came back.
        if (!runServer(true, nullptr))
            return false;
        active_ = true;
        eof_ = pgs_->rows == 0;
        return true;
    }
    active_ = true;
    eof_ = false;
    // On a file, the first row is stepped at once so that eof() and the values are valid right
    // after open(). If that step fails, the statement is reset.
    if (!next()) {
        close();
        return false;
    }
    return true;
}

// Returns false only when a file-engine step fails. Calling next() at the end, or on a Query that
// is not open, does nothing.
bool Query::next()
{
    if (pgs_) {
        // On a server, moving to the next row only advances the index into the result that was
        // already fetched.
        if (active_ && !eof_ && ++pgs_->row >= pgs_->rows)
            eof_ = true;
        return true;
    }
    if (!stmt_ || !active_ || eof_)
        return true;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE) {
        eof_ = true;
        return true;
    }
    conn_->addEngineError(rc);
    eof_ = true;
    return false;
}

qint64 Query::exec()
{
    close();
    if (!prepare())
        return -1;
    if (pgs_) {
        qint64 n = -1;
        return runServer(false, &n) ? n : -1;
    }
    int rc = sqlite3_step(stmt_);
    // Any rows produced are stepped through and discarded, so statements that return rows also run
    // to completion.
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt_);
    qint64 n = -1;
    if (rc == SQLITE_DONE)
        n = sqlite3_changes64(conn_->db_);
    else
        conn_->addEngineError(rc);
    // Resetting makes the statement reusable while keeping its bindings. The result is -1 on
    // failure, otherwise the number of rows changed.
    sqlite3_reset(stmt_);
    return n;
}

void Query::close()
{
    // Bindings stay: they are set before open() or exec(), which reset the statement first.
    if (stmt_)
        sqlite3_reset(stmt_);
    if (pgs_)
        pgs_->clearResult();
    active_ = false;
    eof_ = true;
}

namespace {

// Type numbers of the server's built-in types.
enum : Oid { kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
             kNumeric = 1700 };

// Whether a numeric text has no fraction ("12", "12.000"): the file engine holds such a value as an integer.
bool integralText(const char* p)
{
    // For example, "12.000" gives true, "12.5" gives false, and "1e5" or "NaN" give false.
    const char* dot = std::strchr(p, '.');
    if (!dot)
        return !std::strpbrk(p, "eEN");   // no exponent, not NaN
    for (const char* q = dot + 1; *q; ++q)
        if (*q != '0')
            return false;
    return true;
}

} // namespace

// Before a server result exists, or without a statement, the count is 0.
int Query::columnCount() const
{
    if (pgs_)
        return pgs_->res ? PQnfields(pgs_->res) : 0;
    return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

QString Query::columnName(int i) const
{
    if (pgs_)
        return pgs_->res ? QString::fromUtf8(PQfname(pgs_->res, i)) : QString();
    return stmt_ ? QString::fromUtf8(sqlite3_column_name(stmt_, i)) : QString();
}

int Query::columnIndex(const QString& name) const
{
    const int n = columnCount();
    // The first match wins, and names are compared without regard to case; -1 means no column has
    // that name.
    for (int i = 0; i < n; ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Query::storageType(int i) const
{
    // The file engine reports the type of the current row's value, not the declared column type.
    if (!pgs_)
        return sqlite3_column_type(stmt_, i);
    const PgStatement& s = *pgs_;
    // With no result, or once past the last row, every column reads as NULL.
    if (!s.res || s.row >= s.rows || PQgetisnull(s.res, s.row, i))
        return SQLITE_NULL;
    switch (PQftype(s.res, i)) {
    case kBool: case kInt2: case kInt4: case kInt8: case kOid: return SQLITE_INTEGER;
    case kFloat4: case kFloat8: return SQLITE_FLOAT;
    // A numeric with no fraction counts as an integer because the file engine would have stored it
    // as one.
    case kNumeric: return integralText(PQgetvalue(s.res, s.row, i)) ? SQLITE_INTEGER : SQLITE_FLOAT;
    case kBytea: return SQLITE_BLOB;
    default: return SQLITE_TEXT;
    }
}

bool Query::isNull(int i) const { return storageType(i) == SQLITE_NULL; }

qint64 Query::intValue(int i) const
{
    if (!pgs_)
        return sqlite3_column_int64(stmt_, i);
    const int type = storageType(i);
    if (type == SQLITE_NULL)
        return 0;
    const char* p = PQgetvalue(pgs_->res, pgs_->row, i);
    if (PQftype(pgs_->res, i) == kBool)
        return *p == 't' ? 1 : 0;
    if (type == SQLITE_INTEGER)
        return std::strtoll(p, nullptr, 10);
    // A fractional numeric is truncated, so "12.7" reads as 12.
    return qint64(std::strtod(p, nullptr));
}

double Query::realValue(int i) const
{
    if (!pgs_)
        return sqlite3_column_double(stmt_, i);
    if (storageType(i) == SQLITE_NULL)
        return 0;
    if (PQftype(pgs_->res, i) == kBool)
        return intValue(i);
    return std::strtod(PQgetvalue(pgs_->res, pgs_->row, i), nullptr);
}

QString Query::textValue(int i) const
{
    if (pgs_) {
        const int type = storageType(i);
        if (type == SQLITE_NULL)
            return QString();
        const char* p = PQgetvalue(pgs_->res, pgs_->row, i);
        if (type == SQLITE_INTEGER && PQftype(pgs_->res, i) == kNumeric)
            return QString::number(std::strtoll(p, nullptr, 10));   // "12.00" reads as "12", as stored by the file engine
        if (PQftype(pgs_->res, i) == kBool)
            return QString::number(intValue(i));
        return QString::fromUtf8(p, PQgetlength(pgs_->res, pgs_->row, i));
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    if (!p)
        return QString();
    return QString::fromUtf8(p, sqlite3_column_bytes(stmt_, i));
}

QVariant Query::value(int i) const
{
    // An index out of range, a closed Query or a position past the end all give an invalid
    // QVariant.
    if (!active_ || eof_ || i < 0 || i >= columnCount())
        return QVariant();
    if (pgs_) {
        switch (storageType(i)) {
        case SQLITE_INTEGER: return QVariant(intValue(i));
        case SQLITE_FLOAT: return QVariant(realValue(i));
        case SQLITE_TEXT: return QVariant(textValue(i));
        case SQLITE_BLOB: {
            size_t n = 0;
            // bytea arrives as escaped text and is unescaped into a buffer that libpq allocates,
            // which is copied and then freed.
            unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(pgs_->res, pgs_->row, i)), &n);
            QByteArray bytes(reinterpret_cast<const char*>(b), qsizetype(n));
            PQfreemem(b);
            return QVariant(bytes);
        }
        default: return QVariant();
        }
    }
    if (!stmt_)
        return QVariant();
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT: return QVariant(textValue(i));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)),
                                   sqlite3_column_bytes(stmt_, i)));
    default: return QVariant();
    }
}

// An unknown name gives index -1, which value(int) turns into an invalid QVariant.
QVariant Query::value(const QString& name) const { return value(columnIndex(name)); }

// ---------------------------------------------------------------- attached databases

AttachedDatabase::AttachedDatabase(Connection& c, const QString& path, const QString& alias)
    : c_(c), alias_(alias)
{
    if (c_.pg_) {
        // On a server every database is a schema of the one database: the alias names the schema
        // in statements, and its tables are found by plain name after the connection's own.
        const QString schema = serverSchemaOf(path);
        // A schema can be attached only when it is on the same server as the connection and
        // already exists.
        if (schema.isEmpty() || serverUrlOf(path) != serverUrlOf(c_.path_) || !databaseExists(path)) {
            c_.addError(resultCodeName(SQLITE_CANTOPEN), QStringLiteral("データベースを結合できません。 ") + path);
            return;
        }
        c_.pg_->aliases.emplace_back(alias_, schema);
        // Resolution of table names changes with the search path, so each server statement already
        // prepared is forgotten and prepared again on its next run.
        for (Query* q : c_.queries_)
            if (q->pgs_)
                q->pgs_->forget(c_.pg_->conn);
        attached_ = c_.pg_->setSearchPath(c_);
        // If the search path cannot be set, the alias that was just added is removed, leaving the
        // alias list as it was.
        if (!attached_)
            c_.pg_->aliases.pop_back();
        return;
    }
    QString p = path;
    // Single quotes are doubled so that the path stays one SQL string literal.
    p.replace(QLatin1Char('\''), QStringLiteral("''"));
    attached_ = c_.executeRaw(QStringLiteral("ATTACH DATABASE '") + p + QStringLiteral("' AS ") + alias_);
    // If the journal mode cannot be set, the database is detached again and counts as not
    // attached.
    if (attached_ && !c_.executeRaw(QStringLiteral("PRAGMA ") + alias_ + QStringLiteral(".journal_mode=DELETE"))) {
        c_.executeRaw(QStringLiteral("DETACH DATABASE ") + alias_);
        attached_ = false;
    }
}

AttachedDatabase::~AttachedDatabase()
{
    if (attached_ && c_.pg_) {
        auto& a = c_.pg_->aliases;
        // Every alias entry with this name is removed before the search path is rebuilt without
        // it.
        a.erase(std::remove_if(a.begin(), a.end(), [&](const auto& e) { return e.first == alias_; }), a.end());
        for (Query* q : c_.queries_)
            if (q->pgs_)
                q->pgs_->forget(c_.pg_->conn);
        c_.pg_->setSearchPath(c_);
        return;
    }
    // A connection that is already closed has nothing left to detach.
    if (attached_ && c_.isOpen())
        c_.executeRaw(QStringLiteral("DETACH DATABASE ") + alias_);
}

// ---------------------------------------------------------------- maintenance

bool checkIntegrity(const QString& path, DbError* error)
{
    Connection c;
    c.setDatabase(path);
    if (!serverUrlOf(path).isEmpty()) {
        // The server keeps its own storage whole; a schema that opens is sound.
        if (c.open())
            return true;
        if (error)
            *error = c.errors().front();
        return false;
    }
    auto fail = [&](const QString& state, const QString& text) {
        if (error)
            *error = DbError{state, text};
        return false;
    };
    if (!c.open())
        return fail(c.errors().front().state, c.errors().front().description);
    Query q(c);
    q.setSql(QStringLiteral("PRAGMA integrity_check"));
    if (!q.open())
        return fail(c.errors().front().state, c.errors().front().description);
    // A sound database returns a single row, "ok". An empty result also fails, with empty text.
    const QString result = q.eof() ? QString() : q.textValue(0);
    q.close();
    if (result != QStringLiteral("ok"))
        return fail(resultCodeName(SQLITE_CORRUPT), result);
    return true;
}

bool compactDatabase(const QString& source, const QString& destination, DbError* error)
{
    if (!serverUrlOf(source).isEmpty()) {
        if (error)
            *error = DbError{resultCodeName(SQLITE_MISUSE), QStringLiteral("サーバーのデータベースはサーバーで最適化します。")};
        return false;
    }
    // An existing destination is never overwritten.
    if (QFile::exists(destination)) {
        if (error)
            *error = DbError{resultCodeName(SQLITE_CANTOPEN), QStringLiteral("出力先のファイルが既に存在します。 ") + destination};
        return false;
    }
    Connection c;
    c.setDatabase(source);
    if (!c.open()) {
        if (error)
            *error = c.errors().front();
        return false;
    }
    QString dest = destination;
    dest.replace(QLatin1Char('\''), QStringLiteral("''"));
    // VACUUM INTO writes a compacted copy of the source. If it fails, any partial output file is
    // removed.
    if (!c.executeRaw(QStringLiteral("VACUUM INTO '") + dest + QStringLiteral("'"))) {
        if (error)
            *error = c.errors().front();
        c.close();
        QFile::remove(destination);
        return false;
    }
    c.close();
    // The new copy is opened on its own connection and checked, and it is removed if the check
    // fails.
    if (!checkIntegrity(destination, error)) {
        QFile::remove(destination);
        return false;
    }
    return true;
}

} // namespace data
