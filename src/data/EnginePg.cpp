/*
 * Lets the engine keep a database as a schema on a PostgreSQL server instead of a file. A folder
 * is first mounted on a server (mountServer); from then on placeOf maps any path under it to a
 * lower-case schema name and the mount's admin connection. The database helpers here take the file
 * branch when no mount matches and the schema branch otherwise. A Connection opened on such a path
 * gets its own PgLink, and each Query translates its SQLite text with translateForServer once,
 * runs it, and prepares it on its second run. The mount list, the typed password and the password
 * flag are process-wide, and the mount list is only touched under g_mountLock.
 */
#include "data/EnginePg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace data {

// ---------------------------------------------------------------- dialect

namespace {

// Only ASCII letters, digits and '_' make a word, so names in other scripts (the Japanese column
// names of BANDM) pass through the last branch one character at a time and are never matched
// against aliases or type names.
bool identStart(QChar c) { return c.unicode() < 0x80 && (c.isLetter() || c == QLatin1Char('_')); }
bool identPart(QChar c) { return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == QLatin1Char('_')); }

// Wraps a name in double quotes so the server keeps its exact spelling; schema names made by
// placeOf are already lower case.
QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

} // namespace

// Walks the text once, copying it and changing only what lies outside quotes and comments. With
// the alias Y0 bound to schema k_y0, SELECT IFNULL(SKIN,0) FROM Y0.MSYAIN1 WHERE KCO = ? AND NENDO
// = ? becomes SELECT COALESCE(SKIN,0) FROM "k_y0".MSYAIN1 WHERE KCO = $1 AND NENDO = $2, with
// params 2. Each ? takes the next number in order of appearance, so callers bind values in that
// order.
ServerSql translateForServer(const QString& sql, const std::vector<std::pair<QString, QString>>& aliases)
{
    QString out;
    // A little room beyond the input, since $n and the longer type names make the text grow.
    out.reserve(sql.size() + 16);
    int params = 0;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar ch = sql[i];
        if (ch == QLatin1Char('\'')) {
            // A text literal, with '' for a quote inside it.
            qsizetype j = i + 1;
            // A doubled quote is stepped over as two characters so it does not end the literal; an
            // unclosed literal runs to the end of the text.
            while (j < n) {
                if (sql[j] == QLatin1Char('\'')) {
                    if (j + 1 < n && sql[j + 1] == QLatin1Char('\'')) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // The literal is copied with both quotes; std::min keeps the length inside the text
            // when no closing quote was found.
            out += QStringView(sql).mid(i, std::min(j + 1, n) - i);
            i = j + 1;
        } else if (ch == QLatin1Char('"')) {
            qsizetype j = sql.indexOf(QLatin1Char('"'), i + 1);
            if (j < 0)
                j = n;
            // The name inside is lowered and always closed again, so "Kco" becomes "kco" and
            // matches what the server makes of an unquoted Kco; a missing closing quote makes the
            // rest of the text the name.
            out += QLatin1Char('"') + sql.mid(i + 1, j - i - 1).toLower() + QLatin1Char('"');
            i = j + 1;
        } else if (ch == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // A -- comment is copied up to, but not including, its newline; i stops on the newline
            // so the last branch copies it, and a ? inside the comment is never numbered.
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (ch == QLatin1Char('?')) {
            // Numbering starts at $1, and params ends as the highest number used.
            out += QLatin1Char('$') + QString::number(++params);
            ++i;
        } else if (identStart(ch) && (i == 0 || !identPart(sql[i - 1]))) {
            qsizetype j = i + 1;
            while (j < n && identPart(sql[j]))
                ++j;
            const QStringView word = QStringView(sql).mid(i, j - i);
            bool done = false;
            // The alias is replaced only when the word is directly followed by a dot, compared
            // without case; a bare MAIN or Y0 elsewhere is left alone, and the dot and the table
            // name after it are copied by the following passes of the loop.
            if (j < n && sql[j] == QLatin1Char('.')) {
                for (const auto& [alias, schema] : aliases) {
                    if (word.compare(alias, Qt::CaseInsensitive) == 0) {
                        out += quoted(schema);
                        done = true;
                        break;
                    }
                }
            }
            if (!done) {
                // The whole word must match, so INTEGERS or REALTIME stay unchanged.
                if (word.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                    out += QLatin1String("BIGINT");
                else if (word.compare(QLatin1String("REAL"), Qt::CaseInsensitive) == 0)
                    out += QLatin1String("DOUBLE PRECISION");
                else if (word.compare(QLatin1String("IFNULL"), Qt::CaseInsensitive) == 0)
                    out += QLatin1String("COALESCE");
                else
                    out += word;
            }
            i = j;
        } else {
            out += ch;
            ++i;
        }
    }
    // The server gets UTF-8, the client encoding connectTo sets.
    return ServerSql{out.toUtf8(), params};
}

// The message is the result's primary error field, else the result's whole message, else the
// connection's; an empty text falls back to the connection's message again. The SQLSTATE class
// picks the state: integrity (23) and raise_exception (P0001) are constraints; lock not available,
// deadlock and serialization failure are busy; bad text representation and datatype mismatch are
// mismatch; disk full is full; class 42 is a plain error; no code, or class 08, means the
// connection is gone.
DbError serverError(PGconn* conn, const PGresult* res)
{
    const char* code = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QString text = primary ? QString::fromUtf8(primary)
                           : QString::fromUtf8(res ? PQresultErrorMessage(res) : PQerrorMessage(conn)).trimmed();
    if (text.isEmpty() && conn)
        text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    const QString sqlstate = code ? QString::fromLatin1(code) : QString();
    QString state;
    // A trigger's refusal (RAISE EXCEPTION) is a constraint, as the file engine's RAISE(ABORT) is.
    if (sqlstate.startsWith(QLatin1String("23")) || sqlstate == QLatin1String("P0001"))
        state = QStringLiteral("SQLITE_CONSTRAINT");
    else if (sqlstate == QLatin1String("55P03") || sqlstate == QLatin1String("40P01")
             || sqlstate == QLatin1String("40001"))
        state = QStringLiteral("SQLITE_BUSY");
    else if (sqlstate == QLatin1String("22P02") || sqlstate == QLatin1String("42804"))
        state = QStringLiteral("SQLITE_MISMATCH");
    else if (sqlstate == QLatin1String("53100"))
        state = QStringLiteral("SQLITE_FULL");
    else if (sqlstate.startsWith(QLatin1String("42")))
        state = QStringLiteral("SQLITE_ERROR");   // names and syntax, as the file engine reports them
    else if (sqlstate.isEmpty() || sqlstate.startsWith(QLatin1String("08")))
        state = QStringLiteral("SQLITE_CANTOPEN");
    else {
        // The program's own state names; the server's code stays in the description.
        state = QStringLiteral("SQLITE_ERROR");
        // Only this fallback appends the code: an internal error XX000 reads "... (SQLSTATE
        // XX000)".
        text += QStringLiteral(" (SQLSTATE ") + sqlstate + QLatin1Char(')');
    }
    // Numeric overflow ("bigint out of range") is told apart by its text, as the engine's own is.
    if (sqlstate == QLatin1String("22003") && !text.contains(QLatin1String("overflow")))
        text += QStringLiteral(" (overflow)");
    return DbError{state, text};
}

// ---------------------------------------------------------------- links and statements

PgLink::~PgLink()
{
    if (conn)
        PQfinish(conn);
}

// PQexec runs every statement in sql and reports on the last one. changes is only set by a command
// with a row count (INSERT, UPDATE, DELETE); a SELECT or a SET leaves the previous count in place.
bool PgLink::run(Connection& c, const QByteArray& sql)
{
    PGresult* r = PQexec(conn, sql.constData());
    const auto st = PQresultStatus(r);
    const bool good = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!good) {
        const DbError e = serverError(conn, r);
        c.addError(e.state, e.description);
    } else if (st == PGRES_COMMAND_OK && *PQcmdTuples(r)) {
        changes = std::strtoll(PQcmdTuples(r), nullptr, 10);
    }
    PQclear(r);
    return good;
}

// The alias main points at the link's own schema, so it is not listed twice. With schema k_a and
// aliases main to k_a and Y0 to k_b the statement is SET search_path TO "k_a","k_b".
bool PgLink::setSearchPath(Connection& c)
{
    QString path = quoted(schema);
    for (const auto& a : aliases)
        if (a.second != schema)
            path += QLatin1Char(',') + quoted(a.second);
    return run(c, (QStringLiteral("SET search_path TO ") + path).toUtf8());
}

PgStatement::~PgStatement() { clearResult(); }

// row and rows go to zero together with the result, so they never describe a result that was
// freed.
void PgStatement::clearResult()
{
    if (res)
        PQclear(res);
    res = nullptr;
    row = rows = 0;
}

void PgStatement::forget(PGconn* conn)
{
    // Skipped inside a failed transaction, where the server refuses every command until the
    // transaction ends; the name is cleared either way.
    if (!name.isEmpty() && conn && PQtransactionStatus(conn) != PQTRANS_INERROR) {
        // A statement prepared inside a failed transaction is gone with it; elsewhere it is freed.
        const QByteArray sql = QByteArrayLiteral("DEALLOCATE ") + name;
        PGresult* r = PQexec(conn, sql.constData());
        PQclear(r);
    }
    name.clear();
    // runs starts again from zero, so the text is sent plain once and only prepared on its next
    // second run; translated false makes the next runServer translate sql_ again with the link's
    // current aliases.
    runs = 0;
    translated = false;
}

namespace {

// Drops server notices, such as the one CREATE SCHEMA IF NOT EXISTS sends for an existing schema,
// which libpq would otherwise print on standard error.
void quietNotices(void*, const char*) {}

// The password the user typed for this run (memory only), and whether a connection failed for want
// of one.
QByteArray g_password;
bool g_wantedPassword = false;

PGconn* connectTo(const QString& url, QString* error)
{
    const QByteArray address = url.toUtf8();
    // The address is expanded first; the typed password, when there is one, comes after it and wins.
    const char* const keys[] = {"dbname", g_password.isNull() ? nullptr : "password", nullptr};
    const char* const values[] = {address.constData(), g_password.constData(), nullptr};
    // expand_dbname set to 1 makes libpq split a URI or key=value string given as dbname into its
    // parts.
    PGconn* pc = PQconnectdbParams(keys, values, 1);
    if (PQstatus(pc) != CONNECTION_OK) {
        // Only a failed connection sets the flag; a successful one leaves the last value as it
        // was.
        g_wantedPassword = PQconnectionNeedsPassword(pc) != 0;
        if (error)
            *error = QString::fromUtf8(PQerrorMessage(pc)).trimmed();
        PQfinish(pc);
        return nullptr;
    }
    // Every text in this file crosses libpq through toUtf8 and fromUtf8, so the session is set to
    // UTF8 whatever its default would be.
    PQsetClientEncoding(pc, "UTF8");
    PQsetNoticeProcessor(pc, quietNotices, nullptr);
    return pc;
}

// One statement without parameters on a bare connection; false with the server's text in *error.
bool runOn(PGconn* pc, const QString& sql, QString* error = nullptr, PGresult** keep = nullptr)
{
    PGresult* r = PQexec(pc, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    const bool good = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!good && error)
        *error = serverError(pc, r).description;
    if (good && keep)
        *keep = r;
    else
        PQclear(r);
    return good;
}

// Doubles each single quote: it's becomes 'it''s'.
QString literal(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// ---------------------------------------------------------------- mounts

struct Mount {
    // Always ends in '/', so a mount of /srv/a/ does not take the path /srv/ab/x.
    QString dir;      // with a trailing '/'
    QString url;
    QString prefix;
    // Opened by mountServer, closed by unmountServer or by a later mount of the same folder;
    // placeOf and mountConnection open it again if it is null.
    PGconn* admin = nullptr;   // for existence checks, copies and renames
};

std::mutex g_mountLock;
// A function-local static made on first use; every function shown here reaches it only while
// holding g_mountLock.
std::vector<Mount>& mounts()
{
    static std::vector<Mount> m;
    return m;
}

// The form mounts are stored under: C:\data\srv becomes C:/data/srv/, and /data/srv/ stays
// /data/srv/.
QString folderKey(const QString& dir)
{
    QString d = QDir::cleanPath(QDir::fromNativeSeparators(dir));
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

struct Place {
    QString url;
    QString schema;
    PGconn* admin = nullptr;
};

// Mounts are tried in the order they were added; the first whose folder starts the path wins. The
// schema is the prefix plus the rest of the path in lower case, each character other than an ASCII
// letter or digit turned into '_': folder /d/srv/, prefix k_ and path /d/srv/Sub/A.db give
// k_sub_a_db. A path under no mount gives an empty Place, whose empty url callers take to mean a
// file.
Place placeOf(const QString& path)
{
    const QString p = QDir::cleanPath(QDir::fromNativeSeparators(path));
    std::lock_guard lock(g_mountLock);
    for (Mount& m : mounts()) {
        if (!p.startsWith(m.dir))
            continue;
        QString schema = m.prefix;
        for (QChar ch : p.mid(m.dir.size()).toLower())
            schema += (ch.unicode() < 0x80 && ch.isLetterOrNumber()) ? ch : QLatin1Char('_');
        if (!m.admin)
            m.admin = connectTo(m.url, nullptr);
        return Place{m.url, schema, m.admin};
    }
    return {};
}

// A failed query also reads as absent.
bool schemaExists(PGconn* pc, const QString& schema)
{
    PGresult* r = nullptr;
    if (!runOn(pc, QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ") + literal(schema), nullptr, &r))
        return false;
    const bool there = PQntuples(r) > 0;
    PQclear(r);
    return there;
}

// The first column of each row as text; a failed query gives the same empty list as no rows.
QStringList column(PGconn* pc, const QString& sql)
{
    QStringList out;
    PGresult* r = nullptr;
    if (!runOn(pc, sql, nullptr, &r))
        return out;
    for (int i = 0; i < PQntuples(r); ++i)
        out << QString::fromUtf8(PQgetvalue(r, i, 0));
    PQclear(r);
    return out;
}

} // namespace

// Connects, checks and records the database's version, and only then adds or replaces the mount,
// keeping the connection as its admin connection. Each failure path closes the connection and
// leaves the mount list as it was.
bool mountServer(const QString& dir, const QString& url, const QString& schemaPrefix, QString* error)
{
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    QString why;
    PGconn* pc = connectTo(url, &why);
    if (!pc)
        return fail(QStringLiteral("データベースサーバーに接続できません。\r\n") + why);
    // The version is written once by the first program that uses the database; the lock keeps two
    // first starts from racing.
    PGresult* r = nullptr;
    // The three statements go in one PQexec, and BEGIN leaves the transaction open on pc, so the
    // following SELECT and INSERT run under the transaction-level advisory lock until COMMIT
    // releases it.
    const bool good = runOn(pc, QStringLiteral("BEGIN; SELECT pg_advisory_xact_lock(7270001);"
                                               " CREATE TABLE IF NOT EXISTS public.karuneo_schema (version integer NOT NULL);"), &why)
        && runOn(pc, QStringLiteral("SELECT version FROM public.karuneo_schema"), &why, &r);
    // An empty table means no program has written a version yet, so this one writes the version it
    // expects.
    int version = kServerSchemaVersion;
    if (good && PQntuples(r) > 0)
        version = std::atoi(PQgetvalue(r, 0, 0));
    else if (good)
        runOn(pc, QStringLiteral("INSERT INTO public.karuneo_schema VALUES (%1)").arg(kServerSchemaVersion), &why);
    if (r)
        PQclear(r);
    const bool committed = good && runOn(pc, QStringLiteral("COMMIT"), &why);
    if (!committed) {
        PQfinish(pc);
        return fail(QStringLiteral("データベースサーバーの準備ができません。\r\n") + why);
    }
    // A database of an earlier version is taken: each of its schemas is brought up to this one when
    // it is opened (upgradeSchema), and the version says so from now on, so that an earlier program
    // no longer writes into tables it does not know. A later version is refused.
    if (committed && version < kServerSchemaVersion) {
        // The WHERE keeps a version that another program raised meanwhile from being lowered.
        if (!runOn(pc, QStringLiteral("UPDATE public.karuneo_schema SET version = %1 WHERE version < %1").arg(kServerSchemaVersion), &why)) {
            PQfinish(pc);
            return fail(QStringLiteral("データベースサーバーの準備ができません。\r\n") + why);
        }
        version = kServerSchemaVersion;
    }
    // Only a stored version above kServerSchemaVersion can still differ here.
    if (version != kServerSchemaVersion) {
        PQfinish(pc);
        return fail(QStringLiteral("このデータベースはこのプログラムでは扱えない版 (%1) です。扱える版は %2 です。")
                        .arg(version)
                        .arg(kServerSchemaVersion));
    }
    // The prefix is stored lower-cased, like the rest of the name placeOf builds from the path.
    std::lock_guard lock(g_mountLock);
    const QString key = folderKey(dir);
    for (Mount& m : mounts()) {
        // Mounting a folder again replaces its entry and closes its old admin connection.
        if (m.dir == key) {
            if (m.admin)
                PQfinish(m.admin);
            m = Mount{key, url, schemaPrefix.toLower(), pc};
            return true;
        }
    }
    mounts().push_back(Mount{key, url, schemaPrefix.toLower(), pc});
    return true;
}

// Does nothing for a folder that is not mounted.
void unmountServer(const QString& dir)
{
    std::lock_guard lock(g_mountLock);
    const QString key = folderKey(dir);
    auto& all = mounts();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it->dir == key) {
            if (it->admin)
                PQfinish(it->admin);
            all.erase(it);
            return;
        }
    }
}

namespace {

// The connection of the mount of dir and its prefix; no connection when dir is no mount.
PGconn* mountConnection(const QString& dir, QString* prefix)
{
    std::lock_guard lock(g_mountLock);
    for (Mount& m : mounts())
        if (m.dir == folderKey(dir)) {
            *prefix = m.prefix;
            if (!m.admin)
                m.admin = connectTo(m.url, nullptr);
            return m.admin;
        }
    return nullptr;
}

// The schemas of the mount's prefix, with it; the server's own schemas are never among them.
QStringList prefixedSchemas(PGconn* pc, const QString& prefix)
{
    // '_' is a LIKE wildcard, so it is escaped with the default backslash: prefix k_ gives LIKE
    // 'k\_%', which takes k_a but not kxa.
    QString like = prefix;
    like.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return column(pc, QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname LIKE ") + literal(like + QLatin1Char('%'))
                          + QStringLiteral(" AND nspname NOT LIKE 'pg\\_%' AND nspname NOT IN ('information_schema', 'public')"
                                           " ORDER BY nspname"));
}

} // namespace

bool dropServerSchemas(const QString& dir)
{
    QString prefix;
    PGconn* pc = mountConnection(dir, &prefix);
    // Without a prefix this would take every schema of the database: only a prefixed mount drops.
    if (!pc || prefix.isEmpty())
        return false;
    bool good = true;
    for (const QString& s : prefixedSchemas(pc, prefix))
        good = runOn(pc, QStringLiteral("DROP SCHEMA ") + quoted(s) + QStringLiteral(" CASCADE")) && good;
    return good;
}

// nullopt (no mount, or no live connection) is told apart from an empty list (a mount with no
// schemas yet). Names lose the prefix: k_sub_a_db becomes sub_a_db.
std::optional<QStringList> serverDatabasesOf(const QString& dir)
{
    QString prefix;
    PGconn* pc = mountConnection(dir, &prefix);
    if (!pc || PQstatus(pc) != CONNECTION_OK)
        return std::nullopt;
    QStringList names;
    for (const QString& s : prefixedSchemas(pc, prefix))
        names << s.mid(prefix.size());
    return names;
}

bool tryLockServerForCopy(const QString& dir)
{
    QString prefix;
    PGconn* pc = mountConnection(dir, &prefix);
    if (!pc)
        return false;
    // A lock of the session: the server lets it go when the connection ends, however it ends. The
    // connection of a process that was just killed may take the server a moment to notice.
    const bool taken = runOn(pc, QStringLiteral("SET lock_timeout = 5000")) && runOn(pc, QStringLiteral("SELECT pg_advisory_lock(7270002)"));
    // Later statements on the shared admin connection then run without the timeout.
    runOn(pc, QStringLiteral("RESET lock_timeout"));
    return taken;
}

// Kept for the process only; every later connectTo sends it.
void setServerPassword(const QString& password) { g_password = password.toUtf8(); }

bool serverWantedPassword() { return g_wantedPassword; }

QString serverUrlOf(const QString& path) { return placeOf(path).url; }
QString serverSchemaOf(const QString& path) { return placeOf(path).schema; }

// A path under no mount is a file; under a mount it exists only when the server answers that the
// schema is there.
bool databaseExists(const QString& path)
{
    const Place p = placeOf(path);
    if (p.url.isEmpty())
        return QFileInfo::exists(path);
    return p.admin && schemaExists(p.admin, p.schema);
}

bool removeDatabase(const QString& path)
{
    const Place p = placeOf(path);
    if (p.url.isEmpty()) {
        // The -journal file is removed first; the result is true when the file is gone, also when
        // it never existed.
        QFile::remove(path + QStringLiteral("-journal"));
        return QFile::remove(path) || !QFileInfo::exists(path);
    }
    return p.admin && runOn(p.admin, QStringLiteral("DROP SCHEMA IF EXISTS ") + quoted(p.schema) + QStringLiteral(" CASCADE"));
}

bool renameDatabase(const QString& from, const QString& to)
{
    const Place a = placeOf(from);
    const Place b = placeOf(to);
    if (a.url.isEmpty() && b.url.isEmpty())
        return QFile::rename(from, to);
    // A rename between a file and a server, or between two servers, is refused.
    if (a.url != b.url || !a.admin)
        return false;
    return runOn(a.admin, QStringLiteral("ALTER SCHEMA ") + quoted(a.schema) + QStringLiteral(" RENAME TO ") + quoted(b.schema));
}

// Every rename must be of the same kind as the first. Files are renamed one by one, and on the
// first failure the earlier ones are turned back in reverse order; a target that already exists
// counts as a failure. Schemas are renamed in one transaction, so all or none take effect.
bool renameDatabases(const std::vector<std::pair<QString, QString>>& renames)
{
    if (renames.empty())
        return true;
    const Place first = placeOf(renames.front().first);
    if (first.url.isEmpty()) {
        std::vector<std::pair<QString, QString>> done;
        for (const auto& [from, to] : renames) {
            if (!serverUrlOf(from).isEmpty() || !serverUrlOf(to).isEmpty() || databaseExists(to) || !QFile::rename(from, to)) {
                for (auto it = done.rbegin(); it != done.rend(); ++it)
                    QFile::rename(it->second, it->first);
                return false;
            }
            done.emplace_back(from, to);
        }
        return true;
    }
    if (!first.admin)
        return false;
    QString sql = QStringLiteral("BEGIN;");
    for (const auto& [from, to] : renames) {
        const Place a = placeOf(from);
        const Place b = placeOf(to);
        // Refused before anything is sent, so nothing needs undoing.
        if (a.url != first.url || b.url != first.url)
            return false;
        sql += QStringLiteral(" ALTER SCHEMA ") + quoted(a.schema) + QStringLiteral(" RENAME TO ") + quoted(b.schema) + QLatin1Char(';');
    }
    if (runOn(first.admin, sql) && runOn(first.admin, QStringLiteral("COMMIT")))
        return true;
    // Ends the transaction left open when a statement inside it failed.
    runOn(first.admin, QStringLiteral("ROLLBACK"));
    return false;
}

bool copyDatabase(const QString& from, const QString& to)
{
    const Place a = placeOf(from);
    const Place b = placeOf(to);
    if (a.url.isEmpty() && b.url.isEmpty()) {
        if (!QFile::copy(from, to))
            return false;
        // Adds owner write permission so the copy can be written to.
        QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
        return true;
    }
    if (a.url != b.url || !a.admin || !schemaExists(a.admin, a.schema))
        return false;
    PGconn* pc = a.admin;
    const QString src = quoted(a.schema);
    const QString dst = quoted(b.schema);
    // One transaction: the copy is whole or absent.
    bool good = runOn(pc, QStringLiteral("BEGIN")) && runOn(pc, QStringLiteral("CREATE SCHEMA ") + dst);
    // Tables come in creation order (oid). LIKE ... INCLUDING ALL gives each the source's
    // defaults, constraints and indexes before its rows are copied.
    const QStringList tables = column(pc, QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                                                         " WHERE n.nspname = ") + literal(a.schema)
                                              + QStringLiteral(" AND c.relkind = 'r' ORDER BY c.oid"));
    for (const QString& t : tables) {
        if (!good)
            break;
        good = runOn(pc, QStringLiteral("CREATE TABLE ") + dst + QLatin1Char('.') + quoted(t) + QStringLiteral(" (LIKE ") + src
                             + QLatin1Char('.') + quoted(t) + QStringLiteral(" INCLUDING ALL)"))
            && runOn(pc, QStringLiteral("INSERT INTO ") + dst + QLatin1Char('.') + quoted(t) + QStringLiteral(" SELECT * FROM ") + src
                             + QLatin1Char('.') + quoted(t));
    }
    // Views read their tables by plain name: their text is taken with the source schema first
    // and made again with the copy's.
    if (good) {
        PGresult* r = nullptr;
        // pg_get_viewdef leaves out schema names only for tables visible on the search path, hence
        // src first; with dst first, CREATE VIEW reads the copied tables and places the view in
        // the copy. SET LOCAL lasts only until COMMIT or ROLLBACK.
        good = runOn(pc, QStringLiteral("SET LOCAL search_path TO ") + src)
            && runOn(pc, QStringLiteral("SELECT c.relname, pg_get_viewdef(c.oid) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                                        " WHERE n.nspname = ") + literal(a.schema)
                             + QStringLiteral(" AND c.relkind = 'v' ORDER BY c.oid"),
                     nullptr, &r)
            && runOn(pc, QStringLiteral("SET LOCAL search_path TO ") + dst);
        for (int i = 0; good && r && i < PQntuples(r); ++i)
            good = runOn(pc, QStringLiteral("CREATE VIEW ") + quoted(QString::fromUtf8(PQgetvalue(r, i, 0))) + QStringLiteral(" AS ")
                                 + QString::fromUtf8(PQgetvalue(r, i, 1)));
        if (r)
            PQclear(r);
    }
    if (good)
        return runOn(pc, QStringLiteral("COMMIT"));
    // A failure anywhere rolls everything back, the new schema included.
    runOn(pc, QStringLiteral("ROLLBACK"));
    return false;
}

bool serverMaintenance(const QString& path, DbError* error)
{
    const Place p = placeOf(path);
    // why keeps this text when the path is not a server database or the schema is missing, and
    // takes the last VACUUM error otherwise.
    QString why = QStringLiteral("サーバーのデータベースではありません。");
    bool good = !p.url.isEmpty() && p.admin && schemaExists(p.admin, p.schema);
    if (good) {
        // VACUUM runs outside a transaction, one table at a time.
        for (const QString& t : column(p.admin, QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = ") + literal(p.schema)))
            good = runOn(p.admin, QStringLiteral("VACUUM (ANALYZE) ") + quoted(p.schema) + QLatin1Char('.') + quoted(t), &why) && good;
    }
    if (!good && error)
        *error = DbError{QStringLiteral("SQLITE_ERROR"), why};
    return good;
}

QString aliasedSchema(const PgLink& link, const QString& alias)
{
    for (const auto& [name, schema] : link.aliases)
        if (name.compare(alias, Qt::CaseInsensitive) == 0)
            return schema;
    // Falls back to the lower-cased name, as the server folds an unquoted schema name.
    return alias.toLower();
}

// ---------------------------------------------------------------- Connection and Query on a server

bool Connection::openServer(bool create)
{
    const Place p = placeOf(path_);
    QString why;
    PGconn* pc = connectTo(p.url, &why);
    if (!pc) {
        addError(QStringLiteral("SQLITE_CANTOPEN"), QStringLiteral("データベースサーバーに接続できません。 ") + why);
        return false;
    }
    // If any step below fails, link goes out of scope and ~PgLink closes pc; pg_ is only set once
    // the schema, search path and lock timeout are in place.
    auto link = std::make_unique<PgLink>();
    link->conn = pc;
    link->schema = p.schema;
    // "main." names the connection's own database, as in the file engine.
    link->aliases.emplace_back(QStringLiteral("main"), p.schema);
    if (!schemaExists(pc, p.schema)) {
        // Without create, a missing schema is reported as SQLITE_CANTOPEN, as a missing file is.
        if (!create) {
            addError(QStringLiteral("SQLITE_CANTOPEN"), QStringLiteral("データベースがありません。 ") + p.schema);
            return false;
        }
        if (!link->run(*this, (QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + quoted(p.schema)).toUtf8()))
            return false;
    }
    // A row another user holds is waited for as the file engine waits for a locked file, then
    // reported as busy.
    if (!link->setSearchPath(*this) || !link->run(*this, QByteArrayLiteral("SET lock_timeout = 5000")))
        return false;
    pg_ = std::move(link);
    return true;
}

// Needs conn_->pg_ and pgs_ already set. Parameters go as text: a position not bound, or past the
// bound values, goes as NULL. With rows the result stays in the statement for reading; without it,
// the affected row count is stored on the link and returned through changed.
bool Query::runServer(bool rows, qint64* changed)
{
    PgLink& link = *conn_->pg_;
    PgStatement& s = *pgs_;
    if (!s.translated) {
        s.sql = translateForServer(sql_, link.aliases);
        s.translated = true;
    }
    const int n = s.sql.params;
    std::vector<const char*> values(size_t(n), nullptr);
    for (int i = 0; i < n && size_t(i) < s.values.size(); ++i)
        if (s.bound[size_t(i)])
            values[size_t(i)] = s.values[size_t(i)].constData();
    PGresult* r = nullptr;
    // A text run once goes as it is; run again, it is prepared under a name and reused.
    if (s.name.isEmpty() && ++s.runs >= 2) {
        const QByteArray name = QByteArrayLiteral("k") + QByteArray::number(++link.statementNumber);
        PGresult* p = PQprepare(link.conn, name.constData(), s.sql.text.constData(), n, nullptr);
        if (PQresultStatus(p) != PGRES_COMMAND_OK) {
            const DbError e = serverError(link.conn, p);
            PQclear(p);
            conn_->addError(e.state, e.description);
            return false;
        }
        PQclear(p);
        s.name = name;
    }
    if (!s.name.isEmpty())
        r = PQexecPrepared(link.conn, s.name.constData(), n, values.data(), nullptr, nullptr, 0);
    else
        r = PQexecParams(link.conn, s.sql.text.constData(), n, nullptr, values.data(), nullptr, nullptr, 0);
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        const DbError e = serverError(link.conn, r);
        PQclear(r);
        conn_->addError(e.state, e.description);
        return false;
    }
    if (rows) {
        // The statement's previous result is freed before the new one is kept; row starts at the
        // first row.
        s.clearResult();
        s.res = r;
        s.rows = PQntuples(r);
        s.row = 0;
        return true;
    }
    const char* count = PQcmdTuples(r);
    // An empty count, from a statement that reports none, is taken as 0.
    link.changes = *count ? std::strtoll(count, nullptr, 10) : 0;
    if (changed)
        *changed = link.changes;
    PQclear(r);
    return true;
}

} // namespace data
