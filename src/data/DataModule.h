#pragma once
// The data module: the three connections of the process with their queries, the application state,
// and the operations that open databases and run single statements with the program's messages.
//
// controlDb is the control database (SEIGYO.MDB), yearDb the database of the open fiscal year, nextYearDb the
// database of the following year (annual update only). One data module is current at a time; the
// program makes one at start, each test makes its own on a temporary program folder.

#include "data/AppState.h"
#include "data/Engine.h"

#include <QString>
#include <functional>

namespace data {

class DataModule {
public:
    explicit DataModule(const QString& programDir);
    ~DataModule();
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;

    static DataModule& current();
    static bool hasCurrent();

    AppState state;

    Connection controlDb;
    Connection yearDb;
    Connection nextYearDb;
    Query controlQuery{controlDb};
    Query yearQuery{yearDb};
    Query yearSecondQuery{yearDb};
    Query nextYearQuery{nextYearDb};

    // On a server: the session that holds the open company and the annual update's exclusive lock
    // (CompanyLock.h), and the code of the company it holds (0 for none). Unused on database files.
    Connection companyLock;
    int heldCompany = 0;

    // Paths of the databases.
    QString controlDatabasePath() const { return state.DataDir + QStringLiteral("SEIGYO.MDB"); }
    QString templatePath() const { return state.DataDir + QStringLiteral("DATA.MDB"); }
    QString yearDatabasePath(int year) const
    {
        return state.DataDir + QString::number(year) + QStringLiteral("/DATA.MDB");
    }

    // Closes the connection if open and opens path; a failure shows
    // "データベースのオープンでエラーが発生しました。　" + path and leaves it closed.
    void OpenDatabase(Connection& c, const QString& path);
    // Opens path, creating its folder (one level) and copying the template into it when allowed;
    // never overwrites a file, never copies a template that is no fiscal-year database. What an
    // interrupted annual update left pending for path is settled first. False after the message of
    // the failing step.
    bool OpenOrCreateDatabase(Connection& c, const QString& path, const QString& templatePath, bool mayCreate);
    // Runs one statement: kind 'S' opens it (the caller walks the rows), 'E' executes it, any other
    // kind only sets the text. A failure shows the overflow or the general SQL message; nothing more.
    void RunSql(Query& q, const QString& sql, QChar kind);

private:
    DataModule* previous_ = nullptr;
};

// "（読み取り専用）" after the window title while another copy writes to the folder; else empty.
inline QString readOnlyMark(const AppState& st) { return st.ReadOnly ? QStringLiteral("（読み取り専用）") : QString(); }

// The message of every write refused in read-only mode.
QString readOnlyRefusal();
// When the current data module is read-only: says so (readOnlyRefusal) and returns true.
bool refuseWriteWhenReadOnly();

// Runs work in one transaction on yearDb, the fiscal year's database, with the control database
// attached to it as "SEIGYO" for the length of the work (tables only the control database has are
// found by their plain names): the two files change together or neither does. work returns false
// after its failing step has shown the error; everything is then rolled back. False after any
// failure, shown once.
bool inYearAndControl(DataModule& dm, const std::function<bool(Connection& c, Query& q)>& work);

// The fiscal years that have a database under the data folder dataDir (DATA/<year>/DATA.MDB, or
// its schema on the server mounted at dataDir), in ascending order.
QList<int> fiscalYearsOf(const QString& dataDir);

// The name under which a new fiscal-year database at path is filled before it gets its real name
// (the annual update commits into it and then renames it).
QString pendingYearPath(const QString& path);

// Finishes what an annual update into the year database at path left behind when the process ended
// between its commit and the rename: a pending database that holds committed data gets the real
// name, one that does not is removed. Does nothing when path exists or nothing is pending. Run
// wherever a year database is opened or created, so that committed data is never stranded.
void settleInterruptedYear(const QString& path);

} // namespace data
