#pragma once
// One program folder, one writer. The copy of the program that writes to a program folder holds an
// operating-system lock on the file "karuneo.lock" in it and writes into the file who it is (user,
// host, process id, start time). A second copy finds the lock held and reads from the file who holds
// it. The kernel frees the lock when the holder ends, crash included, so a lock left by a crashed copy
// is simply taken over; where the file system offers no locks, a lock of this host whose process is
// gone counts as left behind.

#include <QDateTime>
#include <QString>

namespace platform {

struct LockHolder {
    QString user;
    QString host;
    qint64 pid = 0;
    QDateTime since;   // local time of the holder's start
};

class ProgramLock {
public:
    enum class Outcome { Acquired, Held, Failed };

    explicit ProgramLock(const QString& programDir);
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    // Takes the lock when nobody holds it (a lock left by a process that ended is taken over).
    // Held: holder() tells who has it. Failed: the folder or file cannot be used; error() says why.
    Outcome acquire();
    // Ends the lock; the file stays, emptied.
    void release();

    bool acquired() const { return fd_ >= 0; }
    // After Acquired: whether the file named an earlier holder that had ended without releasing.
    bool tookOver() const { return tookOver_; }
    const LockHolder& holder() const { return holder_; }
    const QString& error() const { return error_; }
    QString path() const { return path_; }

    static QString fileName() { return QStringLiteral("karuneo.lock"); }
    // This process as a holder.
    static LockHolder self();

private:
    QString path_;
    int fd_ = -1;
    bool tookOver_ = false;
    LockHolder holder_;
    QString error_;
};

// The text of the lock file and back.
QByteArray lockFileText(const LockHolder& h);
LockHolder parseLockFileText(const QByteArray& text);

// "このプログラムフォルダは他のカルネオが使用中です。" with who holds it and since when.
QString lockHeldText(const LockHolder& h);
// The same followed by the question whether to open it read-only (はい) or quit (いいえ).
QString lockHeldQuestion(const LockHolder& h);

} // namespace platform
