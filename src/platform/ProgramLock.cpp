#include "platform/ProgramLock.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

QString userName()
{
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

bool processAlive(qint64 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QByteArray readAll(int fd)
{
    QByteArray out;
    char buf[1024];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n <= 0)
            break;
        out.append(buf, qsizetype(n));
        at += n;
        if (out.size() > 64 * 1024)
            break;
    }
    return out;
}

} // namespace

QByteArray lockFileText(const LockHolder& h)
{
    QByteArray t;
    t += "user=" + h.user.toUtf8() + '\n';
    t += "host=" + h.host.toUtf8() + '\n';
    t += "pid=" + QByteArray::number(h.pid) + '\n';
    t += "since=" + h.since.toString(Qt::ISODate).toUtf8() + '\n';
    return t;
}

LockHolder parseLockFileText(const QByteArray& text)
{
    LockHolder h;
    for (const QByteArray& line : text.split('\n')) {
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        const QString value = QString::fromUtf8(line.mid(eq + 1)).trimmed();
        if (key == "user")
            h.user = value;
        else if (key == "host")
            h.host = value;
        else if (key == "pid")
            h.pid = value.toLongLong();
        else if (key == "since")
            h.since = QDateTime::fromString(value, Qt::ISODate);
    }
    return h;
}

QString lockHeldText(const LockHolder& h)
{
    const QString unknown = QStringLiteral("不明");
    return QStringLiteral("このプログラムフォルダは他のカルネオが使用中です。\r")
        + QStringLiteral("ユーザー：") + (h.user.isEmpty() ? unknown : h.user) + QStringLiteral("\r")
        + QStringLiteral("コンピュータ：") + (h.host.isEmpty() ? unknown : h.host)
        + (h.pid > 0 ? QStringLiteral("（プロセス ") + QString::number(h.pid) + QStringLiteral("）") : QString())
        + QStringLiteral("\r") + QStringLiteral("使用開始：")
        + (h.since.isValid() ? h.since.toString(QStringLiteral("yyyy/MM/dd HH:mm")) : unknown);
}

QString lockHeldQuestion(const LockHolder& h)
{
    return lockHeldText(h) + QStringLiteral("\r\r読み取り専用で開きますか？\r")
        + QStringLiteral("（読み取り専用では登録・変更・削除はできません）\r")
        + QStringLiteral("【はい】:読み取り専用で開きます。\r") + QStringLiteral("【いいえ】:終了します。");
}

ProgramLock::ProgramLock(const QString& programDir)
    : path_(QDir(programDir).filePath(fileName()))
{
}

ProgramLock::~ProgramLock() { release(); }

LockHolder ProgramLock::self()
{
    LockHolder h;
    h.user = userName();
    h.host = QSysInfo::machineHostName();
    h.pid = qint64(::getpid());
    h.since = QDateTime::currentDateTime();
    return h;
}

ProgramLock::Outcome ProgramLock::acquire()
{
    if (fd_ >= 0)
        return Outcome::Acquired;
    error_.clear();
    tookOver_ = false;
    holder_ = {};
    const QByteArray name = QFile::encodeName(path_);
    // Not inherited by programs started from here (the browser of the help, the print system), so
    // that the lock ends with this process.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = path_ + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return Outcome::Failed;
    }
    const LockHolder before = parseLockFileText(readAll(fd));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        if (why == EWOULDBLOCK || why == EINTR) {
            ::close(fd);
            holder_ = before;
            return Outcome::Held;
        }
        // A file system without locks: the file alone tells. A holder of this host whose process
        // has ended left it behind; any other named holder is taken as alive.
        const bool named = before.pid > 0 || !before.host.isEmpty();
        const bool gone = before.host == QSysInfo::machineHostName() && !processAlive(before.pid);
        if (named && !gone) {
            ::close(fd);
            holder_ = before;
            return Outcome::Held;
        }
    }
    // Held now. A name still in the file is that of a copy that ended without releasing.
    tookOver_ = before.pid > 0 && before.pid != qint64(::getpid());
    holder_ = self();
    const QByteArray text = lockFileText(holder_);
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text.constData(), size_t(text.size()), 0) != ssize_t(text.size())) {
        error_ = path_ + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return Outcome::Failed;
    }
    fd_ = fd;
    return Outcome::Acquired;
}

void ProgramLock::release()
{
    if (fd_ < 0)
        return;
    // The file stays: removing it would let a copy that opened it just before lock a file that no
    // longer has a name while another copy locks a new one.
    if (::ftruncate(fd_, 0) != 0) {
        // Nothing to do: the name left in the file is that of an ended process, taken over later.
    }
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

} // namespace platform
