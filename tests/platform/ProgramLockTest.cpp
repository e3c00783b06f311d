// The lock of a program folder, held by another process (alive, ended, killed) and by this one.

#include "platform/ProgramLock.h"

#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using platform::ProgramLock;

namespace {

std::string s(const QString& q) { return q.toStdString(); }

// A child process holding the lock of dir until it is told to end or killed.
class Holder {
public:
    explicit Holder(const QString& dir)
    {
        process.start(QStringLiteral(LOCK_HOLDER), {dir});
        process.waitForStarted(-1);
        // Waits for the first line: the child holds the lock (or says why not).
        while (!process.canReadLine() && process.state() == QProcess::Running)
            process.waitForReadyRead(-1);
        firstLine = QString::fromUtf8(process.readLine()).trimmed();
    }
    ~Holder()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(-1);
        }
    }
    void end()
    {
        process.closeWriteChannel();
        process.waitForFinished(-1);
    }
    void kill()
    {
        process.kill();
        process.waitForFinished(-1);
    }
    qint64 pid() const { return process.processId(); }

    QProcess process;
    QString firstLine;
};

QByteArray fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A second copy finds the lock held and learns who holds it; once the holder ends, normally or
// killed, the next copy gets it, and knows when it took over a lock that was never released.
TEST(ProgramLock, SecondCopyIsToldWhoHoldsItAndEndedHoldersFreeIt)
{
    struct Case {
        const char* what;
        bool killed;
    } const cases[] = {{"ended normally", false}, {"killed", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        {
            Holder holder(dir.path());
            ASSERT_EQ(s(holder.firstLine), "LOCKED");

            ProgramLock second(dir.path());
            ASSERT_EQ(second.acquire(), ProgramLock::Outcome::Held);
            EXPECT_FALSE(second.acquired());
            const platform::LockHolder& h = second.holder();
            EXPECT_EQ(h.pid, holder.pid());
            EXPECT_EQ(s(h.host), s(QSysInfo::machineHostName()));
            EXPECT_EQ(s(h.user), s(ProgramLock::self().user));
            EXPECT_FALSE(h.user.isEmpty());
            ASSERT_TRUE(h.since.isValid());
            const QString text = platform::lockHeldText(h);
            for (const QString& part : {h.user, h.host, QString::number(h.pid), h.since.toString(QStringLiteral("yyyy/MM/dd HH:mm"))})
                EXPECT_TRUE(text.contains(part)) << s(text) << " lacks " << s(part);
            EXPECT_TRUE(text.startsWith(QStringLiteral("このプログラムフォルダは他のカルネオが使用中です。"))) << s(text);

            // Another process asking meanwhile is refused as well.
            Holder third(dir.path());
            EXPECT_EQ(s(third.firstLine), "HELD " + std::to_string(holder.pid()));

            if (c.killed)
                holder.kill();
            else
                holder.end();
        }
        ProgramLock next(dir.path());
        ASSERT_EQ(next.acquire(), ProgramLock::Outcome::Acquired) << s(next.error());
        EXPECT_TRUE(next.acquired());
        // A killed holder leaves its name in the file: the lock is taken over without asking.
        EXPECT_EQ(next.tookOver(), c.killed);
        EXPECT_EQ(next.holder().pid, qint64(::getpid()));
        const platform::LockHolder written = platform::parseLockFileText(fileText(next.path()));
        EXPECT_EQ(written.pid, qint64(::getpid()));
        EXPECT_EQ(s(written.host), s(QSysInfo::machineHostName()));
    }
}

// In one process too, a second lock object is refused while the first holds the lock; releasing
// empties the file and frees the lock for the other one.
TEST(ProgramLock, ReleaseFreesTheLockAndEmptiesTheFile)
{
    QTemporaryDir dir;
    ProgramLock first(dir.path());
    ASSERT_EQ(first.acquire(), ProgramLock::Outcome::Acquired);
    EXPECT_EQ(first.acquire(), ProgramLock::Outcome::Acquired) << "asking again keeps it";
    ProgramLock second(dir.path());
    EXPECT_EQ(second.acquire(), ProgramLock::Outcome::Held);
    EXPECT_EQ(second.holder().pid, qint64(::getpid()));
    first.release();
    EXPECT_FALSE(first.acquired());
    EXPECT_TRUE(fileText(first.path()).isEmpty());
    ASSERT_EQ(second.acquire(), ProgramLock::Outcome::Acquired);
    EXPECT_FALSE(second.tookOver()) << "a released lock names nobody";
}

// A folder where no lock file can be made fails with the path in the reason.
TEST(ProgramLock, FolderThatCannotHoldTheFileFails)
{
    QTemporaryDir dir;
    const QString missing = dir.path() + QStringLiteral("/no/such/folder");
    ProgramLock lock(missing);
    EXPECT_EQ(lock.acquire(), ProgramLock::Outcome::Failed);
    EXPECT_TRUE(lock.error().contains(missing)) << s(lock.error());
    EXPECT_FALSE(lock.acquired());
}
