// The program on a PostgreSQL server against bare libpq: reading every employee-view row through
// the table access layer (pg_view_read), writing N plot rows (pg_dchart_write) in one transaction,
// and the annual update of a company of N employees (pg_annual_update). The floor of each
// runs the statement text the engine sends (the same translation), with binary parameters and
// binary results read into native types only; the work is the layer with the records the program
// holds, the same as bench_data's.
//
// Needs a server: the address in KARUNEO_BENCH_PG, or KARUNEO_TEST_PG as scripts/pg-cluster sets it:
//
//     scripts/pg-cluster build/bench/bench_server [N ...]

#include "Figures.h"
#include "LayerWork.h"
#include "RolloverPlan.h"
#include "SyntheticCompany.h"
#include "data/DataModule.h"
#include "data/DatabaseCopy.h"
#include "data/EnginePg.h"
#include "data/Schema.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <endian.h>
#include <libpq-fe.h>
#include <map>
#include <memory>

namespace {

// KARUNEO_BENCH_PG wins over KARUNEO_TEST_PG; with neither set the result is empty, which main
// checks before it registers any figure.
QString serverUrl()
{
    QString url = qEnvironmentVariable("KARUNEO_BENCH_PG");
    if (url.isEmpty())
        url = qEnvironmentVariable("KARUNEO_TEST_PG");
    return url;
}

// Type codes of the server's built-in types (pg_type.oid).
constexpr Oid kInt2 = 21, kInt4 = 23, kInt8 = 20, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

// Copies the database at local into a new database at remote (a path under a mounted folder).
void copyToServer(const QString& local, const QString& remote, data::DatabaseKind kind)
{
    // The remote database is created before either connection opens, and rows are copied only once
    // both are open. Any failed step prints the message and exits with status 2, so no figure runs
    // against a partial copy.
    data::Connection from;
    data::Connection to;
    from.setDatabase(local);
    to.setDatabase(remote);
    std::vector<data::TableCount> counts;
    QString error;
    if (!data::createDatabaseFile(remote, kind, &error) || !from.open() || !to.open()
        || !data::copyDatabaseRows(from, to, kind, &counts, &error)) {
        std::fprintf(stderr, "bench_server: %s was not copied to the server: %s\n", local.toUtf8().constData(),
                     error.toUtf8().constData());
        std::exit(2);
    }
}

// Mounts dir on the server under the prefix, with nothing of the prefix left from an earlier run.
void mountEmpty(const QString& dir, const QString& prefix)
{
    // The folder is made first if it is missing. Schemas are dropped after the mount, over the
    // same dir, so each run starts with none from an earlier run.
    QDir().mkpath(dir);
    QString error;
    if (!data::mountServer(dir, serverUrl(), prefix, &error)) {
        std::fprintf(stderr, "bench_server: %s\n", error.toUtf8().constData());
        std::exit(2);
    }
    data::dropServerSchemas(dir);
}

// A synthetic company whose year database was copied to the server: the folder `dir` is mounted
// there, and yearDatabase() names the copy's schema.
class ServerCompany {
public:
    // The local company of n employees is built first. Its server/ subfolder is mounted under a
    // prefix from n, e.g. "bench1000_" for n = 1000, and only then is the year database copied to
    // its path under the mount.
    explicit ServerCompany(int n) : local_(n)
    {
        dir_ = local_.programDir() + QStringLiteral("server/");
        mountEmpty(dir_, QStringLiteral("bench%1_").arg(n));
        copyToServer(local_.yearDatabase(), yearDatabase(), data::DatabaseKind::FiscalYear);
    }
    // Undoes the constructor in reverse order: the copy's schemas are dropped while the folder is
    // still mounted, then it is unmounted. This runs when main clears companies().
    ~ServerCompany()
    {
        data::dropServerSchemas(dir_);
        data::unmountServer(dir_);
    }
    QString programDir() const { return dir_; }
    // The copy keeps the local layout (DATA/2020/DATA.MDB) under the mounted folder;
    // serverSchemaOf turns this path into the schema that connectFloor puts on the search path.
    QString yearDatabase() const { return dir_ + QStringLiteral("DATA/2020/DATA.MDB"); }
    int employees() const { return local_.employees(); }

private:
    bench::SyntheticCompany local_;
    QString dir_;
};

// One company per employee count, built on first use and shared by both sides of pg_view_read and
// pg_dchart_write. main clears the map after the run, so every destructor drops and unmounts
// before main returns.
std::map<int, std::unique_ptr<ServerCompany>>& companies()
{
    static std::map<int, std::unique_ptr<ServerCompany>> m;
    return m;
}

ServerCompany& company(int n)
{
    // operator[] inserts an empty pointer on the first request for n, which is then filled by
    // constructing the company.
    auto& c = companies()[n];
    if (!c)
        c = std::make_unique<ServerCompany>(n);
    return *c;
}

// A bare connection as the floors use it; with a database, its schema is the search path.
PGconn* connectFloor(const QString& database = {})
{
    // A failed connection exits with status 2. Setting the search path to the copy's quoted schema
    // lets the translated statement text name tables unqualified; with no database the path is
    // left as the server sets it.
    PGconn* conn = PQconnectdb(serverUrl().toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "bench_server: %s\n", PQerrorMessage(conn));
        std::exit(2);
    }
    if (!database.isEmpty()) {
        const QByteArray path = "SET search_path TO \"" + data::serverSchemaOf(database).toUtf8() + "\"";
        PQclear(PQexec(conn, path.constData()));
    }
    return conn;
}

bool commandOk(PGresult* r)
{
    // Takes ownership of r and always clears it, so the caller must not touch r afterwards. Both a
    // command status and a row set count as success; anything else prints the server's message and
    // returns false.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "bench_server: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// The value is copied out with memcpy rather than read in place, then turned from network
// (big-endian) order to host order. The cast back to the signed width restores the sign before
// widening, e.g. bytes FF FE give 0xFFFE, then -2.
qint64 be16(const char* p) { std::int16_t v; std::memcpy(&v, p, 2); return std::int16_t(be16toh(std::uint16_t(v))); }
qint64 be32(const char* p) { std::int32_t v; std::memcpy(&v, p, 4); return std::int32_t(be32toh(std::uint32_t(v))); }
qint64 be64(const char* p) { std::int64_t v; std::memcpy(&v, p, 8); return std::int64_t(be64toh(std::uint64_t(v))); }
// Reuses be64 for the byte swap and reinterprets the 64 swapped bits as a double.
double beDouble(const char* p) { const std::uint64_t u = std::uint64_t(be64(p)); double d; std::memcpy(&d, &u, 8); return d; }

// A NUMERIC in the server's binary form (digit count, weight, sign, scale, base-10000 digits).
double numericValue(const char* p)
{
    // The header is four 16-bit fields, with digits starting at offset 8. weight is the power of
    // 10000 of the first digit. E.g. 12345.67 arrives as digits {1, 2345, 6700} with weight 1:
    // unit starts at 10000, so v = 10000 + 2345 + 0.67. The scale field at offset 6 is not read,
    // so the result is only as exact as a double.
    const int digits = int(be16(p));
    const int weight = int(be16(p + 2));
    const int sign = int(std::uint16_t(be16(p + 4)));
    double v = 0;
    double unit = 1;
    for (int i = 0; i < weight; ++i)
        unit *= 10000;
    for (int i = 0; i < digits; ++i, unit /= 10000)
        v += double(be16(p + 8 + 2 * i)) * unit;
    return sign == 0x4000 ? -v : v;
}

// Every value of every row of the statement, in binary, read in its native type.
int readAllFloor(PGconn* conn, const QByteArray& sql)
{
    // Result format 1 asks for every column in binary, with no parameters. On error -1 is
    // returned, which never equals an employee count, so the caller's check fails the run.
    PGresult* r = PQexecParams(conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 1);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "bench_server: %s\n", PQresultErrorMessage(r));
        PQclear(r);
        return -1;
    }
    const int rows = PQntuples(r);
    const int cols = PQnfields(r);
    // The column type codes are read once per column rather than once per cell.
    std::vector<Oid> types(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c)
        types[size_t(c)] = PQftype(r, c);
    qint64 integers = 0;
    double reals = 0;
    size_t textBytes = 0;
    for (int i = 0; i < rows; ++i)
        for (int c = 0; c < cols; ++c) {
            if (PQgetisnull(r, i, c))
                continue;
            const char* v = PQgetvalue(r, i, c);
            // Each cell is converted by its column's type, and the totals are kept so the
            // conversions can't be dropped by the optimiser; DoNotOptimize on the three totals
            // below has the same aim.
            switch (types[size_t(c)]) {
            case kInt2: integers += be16(v); break;
            case kInt4: integers += be32(v); break;
            case kInt8: integers += be64(v); break;
            case kFloat4: { const std::uint32_t u = std::uint32_t(be32(v)); float f; std::memcpy(&f, &u, 4); reals += f; break; }
            case kFloat8: reals += beDouble(v); break;
            case kNumeric: reals += numericValue(v); break;
            default:
                // Text as the server sends it (UTF-8), not converted.
                benchmark::DoNotOptimize(v);
                textBytes += size_t(PQgetlength(r, i, c));
                break;
            }
        }
    PQclear(r);
    benchmark::DoNotOptimize(integers);
    benchmark::DoNotOptimize(reals);
    benchmark::DoNotOptimize(textBytes);
    return rows;
}

// The work side reads the view through DataModule on the same server copy. The age reference date
// is fixed at 20200401 before the database opens. Each iteration must return exactly one row per
// employee, or the run is marked failed.
void readWork(benchmark::State& state)
{
    auto& co = company(int(state.range(0)));
    data::DataModule dm(co.programDir());
    dm.state.AgeReferenceDate = 20200401;
    dm.OpenDatabase(dm.yearDb, co.yearDatabase());
    for (auto _ : state)
        if (bench::readEmployeeView(dm) != co.employees())
            state.SkipWithError("wrong row count");
}

// The floor runs the text the engine would send for the same view query. It is translated once,
// outside the timed loop, on a connection whose search path is the year copy's schema.
void readFloor(benchmark::State& state)
{
    auto& co = company(int(state.range(0)));
    PGconn* conn = connectFloor(co.yearDatabase());
    const QByteArray sql = data::translateForServer(bench::kViewSelect + bench::kViewWhere, {}).text;
    for (auto _ : state)
        if (readAllFloor(conn, sql) != co.employees())
            state.SkipWithError("wrong row count");
    PQfinish(conn);
}

// Each iteration writes one chart row per employee through the layer; a false result marks the run
// failed but the loop goes on.
void writeWork(benchmark::State& state)
{
    auto& co = company(int(state.range(0)));
    data::DataModule dm(co.programDir());
    dm.OpenDatabase(dm.yearDb, co.yearDatabase());
    const int n = co.employees();
    for (auto _ : state)
        if (!bench::writeChartRows(dm, n))
            state.SkipWithError("insert failed");
}

// One binary parameter in the type the server gives it.
struct Param {
    char bytes[32];
    int length = 0;
    int format = 1;
    const char* pointer = bytes;
};

// The value is encoded in the width the server chose for the parameter, big-endian; a value too
// wide for int2 or int4 is truncated by the casts. Any other type gets decimal text with format 0,
// e.g. 42 becomes "42" with length 2, and snprintf's return value is the length.
void setInteger(Param& p, Oid type, qint64 v)
{
    p.pointer = p.bytes;
    p.format = 1;
    if (type == kInt4) {
        const std::uint32_t u = htobe32(std::uint32_t(std::int32_t(v)));
        std::memcpy(p.bytes, &u, 4);
        p.length = 4;
    } else if (type == kInt2) {
        const std::uint16_t u = htobe16(std::uint16_t(std::int16_t(v)));
        std::memcpy(p.bytes, &u, 2);
        p.length = 2;
    } else if (type == kInt8) {
        const std::uint64_t u = htobe64(std::uint64_t(v));
        std::memcpy(p.bytes, &u, 8);
        p.length = 8;
    } else {   // NUMERIC and anything else: its text, which the server parses
        p.length = std::snprintf(p.bytes, sizeof p.bytes, "%lld", static_cast<long long>(v));
        p.format = 0;
    }
}

// Always writes an 8-byte float8 in network order with binary format.
void setReal(Param& p, double v)
{
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    u = htobe64(u);
    std::memcpy(p.bytes, &u, 8);
    p.length = 8;
    p.format = 1;
    p.pointer = p.bytes;
}

// Points at the caller's bytes without copying them, so that text must outlive the exec; format is
// left unchanged, and writeFloor forces text format for parameters 1 to 3.
void setText(Param& p, const char* text, int length)
{
    p.pointer = text;
    p.length = length;
}

// The insert is prepared once and the server is asked which type it gave each of the 15
// parameters, so integers are sent in those widths. Each iteration runs BEGIN, deletes every
// DCHART row and inserts n rows, all in one transaction; the delete keeps the row count the same
// from run to run.
void writeFloor(benchmark::State& state)
{
    using V = bench::ChartRowValues;
    auto& co = company(int(state.range(0)));
    PGconn* conn = connectFloor(co.yearDatabase());
    const int n = co.employees();
    const data::ServerSql insert =
        data::translateForServer(QStringLiteral("Insert into DCHART Values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"), {});
    const data::ServerSql erase = data::translateForServer(QStringLiteral("DELETE from DCHART  "), {});
    commandOk(PQprepare(conn, "floor_insert", insert.text.constData(), 15, nullptr));
    // The parameter types the server chose for the columns.
    PGresult* described = PQdescribePrepared(conn, "floor_insert");
    Oid types[15];
    for (int k = 0; k < 15; ++k)
        types[k] = PQparamtype(described, k);
    PQclear(described);
    const int nameBytes = int(std::strlen(V::name));
    Param p[15];
    // &q - p is q's index in p, so each parameter starts as an integer zero of its own type; those
    // never set in the loop stay zero.
    for (Param& q : p)
        setInteger(q, types[&q - p], 0);
    setText(p[3], "", 0);
    const char* values[15];
    int lengths[15];
    int formats[15];
    for (auto _ : state) {
        bool good = commandOk(PQexec(conn, "BEGIN")) && commandOk(PQexec(conn, erase.text.constData()));
        char label[24];
        // good ends the loop at the first failed insert. The label is the row number as decimal
        // text, e.g. i = 12 gives "12" with length 2.
        for (int i = 1; good && i <= n; ++i) {
            const int length = std::snprintf(label, sizeof label, "%d", i);
            setInteger(p[0], types[0], i);
            setText(p[1], V::name, nameBytes);
            setText(p[2], label, length);
            setInteger(p[4], types[4], V::f1(i));
            setReal(p[9], V::x(i));
            setReal(p[10], V::y(i));
            setInteger(p[11], types[11], i);
            setInteger(p[12], types[12], V::mkco(i));
            // The arrays are rebuilt for each row because the setters rewrite pointers and
            // lengths. Parameters 1 to 3 are sent as text whatever their Param says.
            for (int k = 0; k < 15; ++k) {
                values[k] = p[k].pointer;
                lengths[k] = p[k].length;
                formats[k] = (k == 1 || k == 2 || k == 3) ? 0 : p[k].format;
            }
            good = commandOk(PQexecPrepared(conn, "floor_insert", 15, values, lengths, formats, 1));
        }
        // COMMIT is sent only when every insert succeeded; otherwise, or when COMMIT fails, the
        // run is marked failed.
        if (!good || !commandOk(PQexec(conn, "COMMIT")))
            state.SkipWithError("insert failed");
    }
    PQfinish(conn);
}

// ---------------------------------------------------------------- the annual update

constexpr int kSlice = 2000;
// The year the update writes: the NENDO of every carried row and the registry entry added for it.
constexpr int kNext = 2021;

// The synthetic company with its registry and settings rows, its control database, template and
// year 2020 copied to the server; updated from 2020 into 2021 and reset between the runs.
class ServerRollover {
public:
    // The rollover rows are added locally before anything is copied. The prefix "roll<n>_" differs
    // from ServerCompany's "bench<n>_", so both can be mounted for the same n. The control
    // database, the template and year 2020 are copied; the template and the year share the
    // FiscalYear kind.
    explicit ServerRollover(int n) : local_(n)
    {
        bench::addRolloverRows(local_);
        dir_ = local_.programDir() + QStringLiteral("server/");
        mountEmpty(dir_, QStringLiteral("roll%1_").arg(n));
        copyToServer(local_.controlDatabase(), control(), data::DatabaseKind::Control);
        copyToServer(local_.programDir() + QStringLiteral("DATA/DATA.MDB"), templ(), data::DatabaseKind::FiscalYear);
        copyToServer(local_.yearDatabase(), year(), data::DatabaseKind::FiscalYear);
    }
    // The map in rollover() is a function-local static that main never clears, so this runs during
    // static destruction after main returns.
    ~ServerRollover()
    {
        data::dropServerSchemas(dir_);
        data::unmountServer(dir_);
    }
    QString dir() const { return dir_; }
    QString control() const { return dir_ + QStringLiteral("DATA/SEIGYO.MDB"); }
    QString templ() const { return dir_ + QStringLiteral("DATA/DATA.MDB"); }
    QString year() const { return dir_ + QStringLiteral("DATA/2020/DATA.MDB"); }
    QString nextYear() const { return dir_ + QStringLiteral("DATA/2021/DATA.MDB"); }
    int employees() const { return local_.employees(); }

    // Undoes the last update: no database of 2021, no registration for it.
    void reset() const
    {
        // Both the finished 2021 database and its pending path are removed, so an update stopped
        // midway is undone as well. The registry rows for 2021 go last; a failure exits with
        // status 2 because later runs would start from a different state.
        data::removeDatabase(nextYear());
        data::removeDatabase(data::pendingYearPath(nextYear()));
        data::Connection c;
        c.setDatabase(control());
        if (!c.open() || !c.executeRaw(QStringLiteral("DELETE FROM MKIGYOU1 WHERE NENDO = 2021"))) {
            std::fprintf(stderr, "bench_server: the update was not undone\n");
            std::exit(2);
        }
    }

private:
    bench::SyntheticCompany local_;
    QString dir_;
};

// A cache separate from companies(), one rollover company per employee count, built on first
// request.
ServerRollover& rollover(int n)
{
    static std::map<int, std::unique_ptr<ServerRollover>> m;
    auto& c = m[n];
    if (!c)
        c = std::make_unique<ServerRollover>(n);
    return *c;
}

void rolloverWork(benchmark::State& state)
{
    ServerRollover& co = rollover(int(state.range(0)));
    // The layer's update runs through runUpdates, with reset passed as the step that undoes each
    // update.
    bench::runUpdates(state, co.dir(), [&co] { co.reset(); });
}

// Double quotes keep the schema or table name exactly as given, case included.
QByteArray quotedName(const QString& name) { return '"' + name.toUtf8() + '"'; }

// The rows of a statement in binary; null (with a message) on failure.
PGresult* selectBinary(PGconn* conn, const QByteArray& sql)
{
    // On success the caller owns the result and must clear it; the failure message includes the
    // statement text.
    PGresult* r = PQexecParams(conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 1);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "bench_server: %s: %s\n", PQresultErrorMessage(r), sql.constData());
        PQclear(r);
        return nullptr;
    }
    return r;
}

// Like commandOk, but it sends the statement text itself and prints that text with any error.
bool run(PGconn* conn, const QByteArray& sql)
{
    PGresult* r = PQexec(conn, sql.constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "bench_server: %s: %s\n", PQresultErrorMessage(r), sql.constData());
    PQclear(r);
    return ok;
}

// An integer of a binary result in whichever type the server gave the column.
qint64 integerOf(const PGresult* r, int row, int column)
{
    // A null cell gives 0. float8 and NUMERIC are cut toward zero by the cast, e.g. 3.9 gives 3;
    // float4 and any other type also give 0.
    if (PQgetisnull(r, row, column))
        return 0;
    const char* v = PQgetvalue(r, row, column);
    switch (PQftype(r, column)) {
    case kInt2: return be16(v);
    case kInt4: return be32(v);
    case kInt8: return be64(v);
    case kFloat8: return qint64(beDouble(v));
    case kNumeric: return qint64(numericValue(v));
    default: return 0;
    }
}

// A statement with its parameters: values passed on from a binary result as they are, or made
// in the type the server gave the parameter.
struct Bound {
    // Filled by describe from the prepared statement; integer and real encode by these.
    std::vector<Oid> types;
    // Owns the bytes for values made here; take instead points into a PGresult, which must stay
    // alive until exec.
    std::vector<Param> made;
    std::vector<const char*> values;
    std::vector<int> lengths, formats;

    // Must run before take, integer or real, since it sizes every vector to the statement's
    // parameter count. Resizing made here also keeps the pointers into its elements stable during
    // the binding calls that follow.
    void describe(PGconn* conn, const char* name)
    {
        PGresult* d = PQdescribePrepared(conn, name);
        const int n = PQnparams(d);
        types.resize(size_t(n));
        for (int k = 0; k < n; ++k)
            types[size_t(k)] = PQparamtype(d, k);
        PQclear(d);
        made.resize(size_t(n));
        values.resize(size_t(n));
        lengths.resize(size_t(n));
        formats.resize(size_t(n));
    }
    // Passes the cell's binary bytes straight on with no conversion. A null cell becomes a null
    // pointer, which libpq sends as SQL NULL.
    void take(int k, const PGresult* r, int row, int column)
    {
        const size_t i = size_t(k);
        values[i] = PQgetisnull(r, row, column) ? nullptr : PQgetvalue(r, row, column);
        lengths[i] = PQgetlength(r, row, column);
        formats[i] = 1;
    }
    void integer(int k, qint64 v)
    {
        const size_t i = size_t(k);
        setInteger(made[i], types[i], v);
        use(i);
    }
    // A float8 parameter gets binary bytes; any other type gets text with 17 significant digits,
    // enough for a double to read back unchanged, e.g. 0.0 becomes "0".
    void real(int k, double v)
    {
        const size_t i = size_t(k);
        if (types[i] == kFloat8) {
            setReal(made[i], v);
        } else {
            made[i].length = std::snprintf(made[i].bytes, sizeof made[i].bytes, "%.17g", v);
            made[i].format = 0;
            made[i].pointer = made[i].bytes;
        }
        use(i);
    }
    bool exec(PGconn* conn, const char* name)
    {
        return commandOk(PQexecPrepared(conn, name, int(values.size()), values.data(), lengths.data(), formats.data(), 1));
    }

private:
    // Copies the made slot into the three parallel arrays that exec hands to libpq.
    void use(size_t i)
    {
        values[i] = made[i].pointer;
        lengths[i] = made[i].length;
        formats[i] = made[i].format;
    }
};

// E.g. dollar(3) gives "$3"; rolloverUpdateSql uses it to number its placeholders.
std::string dollar(int k) { return "$" + std::to_string(k); }

// E.g. valuesList(3) gives "$1,$2,$3"; n = 0 gives an empty list.
QByteArray valuesList(int n)
{
    QByteArray s;
    for (int k = 1; k <= n; ++k)
        s += (k > 1 ? ",$" : "$") + QByteArray::number(k);
    return s;
}

// Copies the rows of a table from one schema to the other with the new year (unless keepYear);
// every other value passed on in binary as read.
bool copyTable(PGconn* conn, const QByteArray& from, const QByteArray& to, const QByteArray& table,
               const QByteArray& where, bool keepYear = false)
{
    // The insert is positional, one placeholder per selected column, so both schemas must list the
    // table's columns in the same order, as the LIKE copies in copySchema do. PQfnumber looks up
    // the lowercase column name and gives -1 when the table has none, so then no column is
    // replaced.
    PGresult* r = selectBinary(conn, "SELECT * FROM " + from + "." + table + where);
    if (!r)
        return false;
    const int cols = PQnfields(r);
    const int year = PQfnumber(r, "nendo");
    bool good = commandOk(PQprepare(conn, "copy_row", QByteArray("Insert into " + to + "." + table + " Values(" + valuesList(cols) + ")").constData(),
                                    cols, nullptr));
    Bound b;
    b.describe(conn, "copy_row");
    for (int row = 0; good && row < PQntuples(r); ++row) {
        for (int k = 0; k < cols; ++k) {
            if (k == year && !keepYear)
                b.integer(k, kNext);
            else
                b.take(k, r, row, k);
        }
        good = b.exec(conn, "copy_row");
    }
    PQclear(r);
    // The statement name copy_row is deallocated even after a failed row, so the next table can
    // prepare the same name.
    return run(conn, "DEALLOCATE copy_row") && good;
}

// The template copied into a new schema, as the engine copies a database: its tables with their
// rows, then its views made again over the copy's tables.
bool copySchema(PGconn* conn, const QString& fromSchema, const QString& toSchema)
{
    // Everything runs in one transaction that is rolled back on any failure. Ordinary tables
    // (relkind 'r') are taken in oid order, each made with LIKE … INCLUDING ALL and filled from
    // the source.
    const QByteArray src = quotedName(fromSchema);
    const QByteArray dst = quotedName(toSchema);
    // The schema as a string literal, compared with pg_namespace.nspname.
    const QByteArray in = "'" + fromSchema.toUtf8() + "'";
    bool good = run(conn, "BEGIN") && run(conn, "CREATE SCHEMA " + dst);
    PGresult* tables = PQexec(conn, QByteArray("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                                     " WHERE n.nspname = " + in + " AND c.relkind = 'r' ORDER BY c.oid").constData());
    for (int i = 0; good && i < PQntuples(tables); ++i) {
        const QByteArray t = quotedName(QString::fromUtf8(PQgetvalue(tables, i, 0)));
        good = run(conn, "CREATE TABLE " + dst + "." + t + " (LIKE " + src + "." + t + " INCLUDING ALL)")
            && run(conn, "INSERT INTO " + dst + "." + t + " SELECT * FROM " + src + "." + t);
    }
    PQclear(tables);
    // With the source as the search path, pg_get_viewdef leaves the source's own tables
    // unqualified. Switching to the new schema makes each CREATE VIEW resolve them to the copy's
    // tables. SET LOCAL lasts only until the transaction ends.
    good = good && run(conn, "SET LOCAL search_path TO " + src);
    PGresult* views = good ? PQexec(conn, QByteArray("SELECT c.relname, pg_get_viewdef(c.oid) FROM pg_class c JOIN pg_namespace n ON "
                                           "n.oid = c.relnamespace WHERE n.nspname = " + in + " AND c.relkind = 'v' ORDER BY c.oid")
                                              .constData())
                           : nullptr;
    good = good && run(conn, "SET LOCAL search_path TO " + dst);
    for (int i = 0; good && views && i < PQntuples(views); ++i)
        good = run(conn, "CREATE VIEW " + quotedName(QString::fromUtf8(PQgetvalue(views, i, 0))) + " AS "
                             + QByteArray(PQgetvalue(views, i, 1)));
    if (views)
        PQclear(views);
    return good ? run(conn, "COMMIT") : (run(conn, "ROLLBACK"), false);
}

// The columns of a table in order, in upper case as the program names them.
std::vector<std::string> columnsOf(PGconn* conn, const QByteArray& schema, const QByteArray& table)
{
    // The name is cast to regclass to find the table; attnum > 0 leaves out system columns, and
    // dropped columns are skipped. The order is the one the positional inserts rely on.
    std::vector<std::string> names;
    PGresult* r = PQexec(conn, QByteArray("SELECT attname FROM pg_attribute WHERE attrelid = '" + schema + "." + table
                                + "'::regclass AND attnum > 0 AND NOT attisdropped ORDER BY attnum").constData());
    for (int i = 0; i < PQntuples(r); ++i)
        names.push_back(QByteArray(PQgetvalue(r, i, 0)).toUpper().toStdString());
    PQclear(r);
    return names;
}

// The employees: each row of the view written back to year Y with age and service recomputed,
// then inserted into year Y + 1 with the rules of the update applied (bench/RolloverPlan.h).
bool carryEmployees(PGconn* conn, const QByteArray& y0, const QByteArray& y1, const QByteArray& where)
{
    using A = bench::RolloverAction;
    const std::vector<std::string> t1 = columnsOf(conn, y0, "msyain1");
    const std::vector<std::string> t2 = columnsOf(conn, y0, "msyain2");
    // up1 and up2 rewrite year Y's rows through rolloverUpdateSql, and in1 and in2 insert into
    // year Y + 1 with one placeholder per column. They are prepared with no types, so describe
    // reads the types the server inferred.
    const struct {
        const char* name;
        std::string sql;
    } statements[4] = {
        {"up1", bench::rolloverUpdateSql(y0.toStdString() + ".MSYAIN1", t1, dollar)},
        {"up2", bench::rolloverUpdateSql(y0.toStdString() + ".MSYAIN2", t2, dollar)},
        {"in1", "Insert into " + y1.toStdString() + ".MSYAIN1 Values(" + valuesList(int(t1.size())).toStdString() + ")"},
        {"in2", "Insert into " + y1.toStdString() + ".MSYAIN2 Values(" + valuesList(int(t2.size())).toStdString() + ")"},
    };
    Bound bound[4];
    for (int i = 0; i < 4; ++i) {
        if (!commandOk(PQprepare(conn, statements[i].name, statements[i].sql.c_str(), 0, nullptr)))
            return false;
        bound[i].describe(conn, statements[i].name);
    }
    bench::RolloverPlan plan;
    bool planned = false;
    qint64 last = 0;
    bool firstSlice = true;
    bool good = true;
    // Keyset slices ordered by SCO: each takes up to kSlice rows past the last SCO seen. E.g. 4500
    // employees give slices of 2000, 2000 and 500, and a slice shorter than kSlice ends the loop.
    // where must begin with WHERE, since " AND SCO >" is appended to it.
    for (;;) {
        PGresult* sel = selectBinary(conn, "SELECT * FROM " + y0 + ".VSYAIN " + where
                                               + (firstSlice ? QByteArray() : " AND SCO > " + QByteArray::number(last))
                                               + " ORDER BY SCO LIMIT " + QByteArray::number(kSlice));
        if (!sel)
            return false;
        // The plan is made once, from the first slice's column positions, and reused for every
        // later slice.
        if (!planned) {
            std::map<std::string, int> at;
            for (int i = 0; i < PQnfields(sel); ++i)
                at[QByteArray(PQfname(sel, i)).toUpper().toStdString()] = i;
            plan = bench::planRollover(t1, t2, at);
            planned = true;
        }
        const int rows = PQntuples(sel);
        for (int row = 0; good && row < rows; ++row) {
            auto i64 = [&](int column) { return integerOf(sel, row, column); };
            last = i64(plan.sco);
            // Age and service are measured at the first day of the next year, 20210401.
            const int reference = 20210401;
            const qint64 age = bench::yearsBetween(int(i64(plan.seihi)), reference);
            const qint64 service = bench::yearsBetween(int(i64(plan.nyuhi)), reference);
            // A nonzero NTOUKYU makes TakeIfSaved read savedColumn instead of column.
            const bool saved = i64(plan.ntoukyu) != 0;
            qint64 sumBefore = 0, sumAfter = 0;
            // Raise is the change in the eight-column sum, e.g. before 250000 and after 262000
            // gives 12000.
            for (int k = 0; k < 8; ++k) {
                sumBefore += i64(plan.before[k]);
                sumAfter += i64(plan.after[k]);
            }
            auto bind = [&](Bound& b, int k, const A& a) {
                switch (a.kind) {
                case A::Take: b.take(k, sel, row, a.column); break;
                case A::TakeIfSaved: b.take(k, sel, row, saved ? a.savedColumn : a.column); break;
                case A::Age: b.integer(k, age); break;
                case A::Service: b.integer(k, service); break;
                case A::Year: b.integer(k, kNext); break;
                case A::Zero: b.integer(k, 0); break;
                case A::RealZero: b.real(k, 0.0); break;
                case A::Raise: b.integer(k, sumAfter - sumBefore); break;
                }
            };
            // The order is fixed: the two year Y updates first, then the two year Y + 1 inserts,
            // each executed for this row before the next row.
            const std::vector<A>* actions[4] = {&plan.write1, &plan.write2, &plan.next1, &plan.next2};
            for (int i = 0; good && i < 4; ++i) {
                int k = 0;
                for (const A& a : *actions[i])
                    bind(bound[i], k++, a);
                // The update's key placeholders come after the value ones, in the order KCO, SCO,
                // NENDO.
                if (i < 2) {   // the keys of year Y's row
                    bound[i].take(k++, sel, row, plan.kco);
                    bound[i].take(k++, sel, row, plan.sco);
                    bound[i].take(k++, sel, row, plan.nendo);
                }
                good = bound[i].exec(conn, statements[i].name);
            }
        }
        PQclear(sel);
        firstSlice = false;
        if (!good || rows < kSlice)
            break;
    }
    // DEALLOCATE ALL frees up1, up2, in1 and in2, so a later update can prepare the same names
    // again.
    return run(conn, "DEALLOCATE ALL") && good;
}

// The connection has no search path, since every name here is schema-qualified. Each iteration
// resets untimed, copies the template into the pending schema in its own committed transaction,
// then fills it and the registry in a second transaction. The schema is renamed to the next year's
// name only after that commits. The row-count check is untimed too.
void rolloverFloor(benchmark::State& state)
{
    ServerRollover& co = rollover(int(state.range(0)));
    PGconn* conn = connectFloor();
    const QString pending = data::serverSchemaOf(data::pendingYearPath(co.nextYear()));
    const QByteArray ctl = quotedName(data::serverSchemaOf(co.control()));
    const QByteArray y0 = quotedName(data::serverSchemaOf(co.year()));
    const QByteArray y1 = quotedName(pending);
    // Only rows of year 2020 and company code 1 are carried.
    const QByteArray w1 = " WHERE NENDO = 2020   AND KCO   = 1";
    for (auto _ : state) {
        state.PauseTiming();
        co.reset();
        state.ResumeTiming();
        bool good = copySchema(conn, data::serverSchemaOf(co.templ()), pending) && run(conn, "BEGIN");
        // The registration of the next year.
        if (good) {
            PGresult* r = selectBinary(conn, "SELECT * FROM " + ctl + ".MKIGYOU1" + w1);
            // One placeholder per MKIGYOU1 column. Each row is copied as it is, then parameter 1
            // is set to the next year and parameter 4 to 20210401.
            good = r && commandOk(PQprepare(conn, "registry", QByteArray("Insert into " + ctl + ".MKIGYOU1 Values(" + valuesList(PQnfields(r)) + ")").constData(), 0, nullptr));
            Bound b;
            if (good)
                b.describe(conn, "registry");
            for (int row = 0; good && row < PQntuples(r); ++row) {
                for (int k = 0; k < PQnfields(r); ++k)
                    b.take(k, r, row, k);
                b.integer(1, kNext);
                b.integer(4, 20210401);
                good = b.exec(conn, "registry");
            }
            if (r)
                PQclear(r);
            good = good && run(conn, "DEALLOCATE registry");
        }
        for (const char* t : {"MKIGYOU2", "MGRAPH", "MHYOUKA", "MMARK"})
            good = good && copyTable(conn, y0, y1, t, w1);
        // The template's MSEIKEI rows are removed, then every year-2020 row is copied with its
        // year kept; the single space as where means no filter.
        good = good && run(conn, "DELETE from " + y1 + ".MSEIKEI  ") && copyTable(conn, y0, y1, "MSEIKEI", " ", true);
        for (const char* t : {"MCHART", "DSPDRAW", "MCHINGIN", "DSCALE", "DKSEN2", "DKSEN3"})
            good = good && copyTable(conn, y0, y1, t, w1);
        good = good && carryEmployees(conn, y0, y1, w1);
        for (const char* t : {"YHYOUKA", "BANDM", "MATRIXID", "MATRIXCELL", "SALARYNAME", "DCHINGIN2"})
            good = good && copyTable(conn, y0, y1, t, w1);
        // The rename runs only after COMMIT succeeds, so the final name appears only for a
        // complete update.
        good = good && run(conn, "COMMIT")
            && run(conn, "ALTER SCHEMA " + y1 + " RENAME TO " + quotedName(data::serverSchemaOf(co.nextYear())));
        if (!good) {
            run(conn, "ROLLBACK");
            state.SkipWithError("update failed");
            break;
        }
        state.PauseTiming();
        // Every employee must reach the next year's MSYAIN2 with NENDO 2021, or the run stops.
        PGresult* carried = PQexec(conn, QByteArray("SELECT COUNT(*) FROM " + quotedName(data::serverSchemaOf(co.nextYear()))
                                                    + ".MSYAIN2 WHERE NENDO = 2021").constData());
        const bool all = PQresultStatus(carried) == PGRES_TUPLES_OK && QByteArray(PQgetvalue(carried, 0, 0)).toInt() == co.employees();
        PQclear(carried);
        state.ResumeTiming();
        if (!all) {
            state.SkipWithError("the floor did not carry every employee");
            break;
        }
    }
    PQfinish(conn);
    // A final reset leaves the server copy as the constructor made it.
    co.reset();
}

} // namespace

// Exits with 2 before registering anything when there is no server. Each figure pairs a floor with
// its work under one name, and companies() is cleared after the run so the ServerCompany
// destructors drop and unmount.
int main(int argc, char** argv)
{
    if (serverUrl().isEmpty()) {
        std::fprintf(stderr, "bench_server: no server (set KARUNEO_BENCH_PG, or run it under scripts/pg-cluster)\n");
        return 2;
    }
    const bench::Options o = bench::initialize(&argc, argv);
    bench::addFigure("pg_view_read", readFloor, readWork, o);
    bench::addFigure("pg_dchart_write", writeFloor, writeWork, o);
    // Each run starts from the company as it was: one update per repetition, its reset not timed.
    bench::addFigure("pg_annual_update", rolloverFloor, rolloverWork, o, {},
                     [](benchmark::internal::Benchmark* b) { b->Iterations(1)->UseRealTime(); });
    const int status = bench::run();
    companies().clear();
    return status;
}
