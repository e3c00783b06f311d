#pragma once
// Who has a company open, on a shared server. Opening a company takes a shared lock of it (the
// server's advisory locks, on a key the server hashes from the company code and the databases'
// schema); closing it or opening another releases it. The annual update takes the company's
// exclusive lock for as long as it runs, so it never rolls over a company that another user is
// working on, and nobody opens a company while it is being rolled over.
//
// Each data module holds its locks on a server session of its own, separate from the connections
// of the databases (which are closed and opened again as years change). The exclusive lock is taken
// on that same session, so a user's own open company does not stand in the way of the user's own
// annual update. Both locks wait for other sessions as long as the engine waits for a row (5 s).
//
// On database files nothing is locked here: the folder lock already lets one copy of the program
// write at a time.

namespace data {

class DataModule;

// Takes the shared lock of company kco for dm and then releases the company held before. False when
// the server refused it, with the company held before still held: the company is being rolled over
// (lockWaitRanOut) or the server failed (the engine's error is on dm.companyLock). True on database
// files.
bool holdCompany(DataModule& dm, int kco);
// Releases the company dm holds, if any.
void releaseCompany(DataModule& dm);
// Whether dm holds the shared lock of company kco on a server (never on database files).
bool holdsCompany(const DataModule& dm, int kco);
// Whether the last lock of dm that failed did so because another session held the company until
// the wait ran out.
bool lockWaitRanOut(const DataModule& dm);

// The exclusive lock of a company for the length of a scope.
class ExclusiveCompany {
public:
    ExclusiveCompany(DataModule& dm, int kco);
    ~ExclusiveCompany();
    ExclusiveCompany(const ExclusiveCompany&) = delete;
    ExclusiveCompany& operator=(const ExclusiveCompany&) = delete;

    // Whether the scope has the company to itself (always on database files).
    bool acquired() const { return acquired_; }
    // Not acquired because another session held the company until the wait ran out; otherwise the
    // server failed (its error is on dm.companyLock).
    bool inUse() const { return inUse_; }

private:
    DataModule& dm_;
    int kco_;
    bool acquired_ = false;
    bool inUse_ = false;
    bool locked_ = false;
};

} // namespace data
