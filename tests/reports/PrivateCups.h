#pragma once
// A print system of the test's own: a CUPS scheduler started from a temporary folder, listening
// on a socket there only, with printers whose backend keeps what it receives in a file (with the
// copies and options it was given), so that a test can check what would have reached the printer.
// It runs as the user the tests run as and is stopped with the fixture; the program's libcups is
// pointed at it. Skips the test when the scheduler is not installed (scripts/setup installs it).
//
// Printers: "karuneo-capture" (captures into captured()), "karuneo-closed" (accepts no jobs).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cups/cups.h>
#include <gtest/gtest.h>

class PrivateCups {
public:
    static constexpr const char* daemon = "/usr/sbin/cupsd";

    static bool installed() { return QFileInfo(QString::fromLatin1(daemon)).isExecutable(); }

    // Starts the scheduler; false (with a test failure) when it did not come up.
    bool start()
    {
        const QString root = dir_.path();
        for (const char* sub : {"conf", "spool", "cache", "state", "log", "bin/backend", "out"})
            if (!QDir().mkpath(root + u'/' + QString::fromLatin1(sub)))
                return false;
        // The scheduler's helpers and filters are the installed ones; the backend is ours.
        QFile::link(QStringLiteral("/usr/lib/cups/daemon"), root + QStringLiteral("/bin/daemon"));
        QFile::link(QStringLiteral("/usr/lib/cups/filter"), root + QStringLiteral("/bin/filter"));
        const QString backend = root + QStringLiteral("/bin/backend/capture");
        write(backend, "#!/bin/sh\n"
                       "[ $# -eq 0 ] && exit 0\n"
                       "out=\"${DEVICE_URI#capture:}\"\n"
                       "printf '%s\\n' \"copies=$4\" \"$5\" > \"$out.args\"\n"
                       "if [ $# -ge 6 ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
                       "mv \"$out.part\" \"$out\"\n");
        // Owner only: the scheduler then runs it as the owner, who can write into this folder.
        QFile::setPermissions(backend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        socket_ = root + QStringLiteral("/cups.sock");
        write(root + QStringLiteral("/conf/cupsd.conf"),
              "Listen " + socket_.toUtf8() + "\n"
              "LogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n");
        const QByteArray r = root.toUtf8();
        write(root + QStringLiteral("/conf/cups-files.conf"),
              "ServerRoot " + r + "/conf\nServerBin " + r + "/bin\nRequestRoot " + r + "/spool\nCacheDir " + r
                  + "/cache\nStateDir " + r + "/state\nTempDir " + r + "/spool\nAccessLog " + r
                  + "/log/access_log\nErrorLog " + r + "/log/error_log\nPageLog " + r + "/log/page_log\n");
        // Queues without a driver take the document as it is.
        write(root + QStringLiteral("/conf/printers.conf"),
              "<DefaultPrinter karuneo-capture>\nDeviceURI capture:" + r + "/out/captured\nState Idle\nAccepting Yes\n"
              "</DefaultPrinter>\n"
              "<Printer karuneo-closed>\nDeviceURI capture:" + r + "/out/closed\nState Idle\nAccepting No\n</Printer>\n");

        process_.setProgram(QString::fromLatin1(daemon));
        process_.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/conf/cupsd.conf"),
                               QStringLiteral("-s"), root + QStringLiteral("/conf/cups-files.conf")});
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start();
        if (!process_.waitForStarted()) {
            ADD_FAILURE() << "cupsd did not start";
            return false;
        }
        // The scheduler is up once its socket answers.
        for (int i = 0; i < 400 && !QFileInfo::exists(socket_); ++i)
            QThread::msleep(25);
        if (!QFileInfo::exists(socket_)) {
            ADD_FAILURE() << "cupsd did not listen: " << process_.readAll().toStdString() << log().toStdString();
            return false;
        }
        cupsSetServer(socket_.toUtf8().constData());
        return true;
    }

    ~PrivateCups()
    {
        cupsSetServer(nullptr);
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(10000))
                process_.kill();
            process_.waitForFinished();
        }
    }

    QString socket() const { return socket_; }
    QString captured() const { return dir_.path() + QStringLiteral("/out/captured"); }
    QByteArray capturedArgs() const { return read(captured() + QStringLiteral(".args")); }
    QString log() const { return QString::fromUtf8(read(dir_.path() + QStringLiteral("/log/error_log"))); }

    // Waits until the printer has received a job (the backend renames its file when done).
    bool waitForCapture() const
    {
        for (int i = 0; i < 2400 && !QFileInfo::exists(captured()); ++i)
            QTest::qWait(25);
        return QFileInfo::exists(captured());
    }

    // The state of a job of this scheduler (IPP_JSTATE_...); 0 when it is not known.
    static int jobState(int job)
    {
        cups_job_t* jobs = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
        int state = 0;
        for (int i = 0; i < n; ++i)
            if (jobs[i].id == job)
                state = jobs[i].state;
        cupsFreeJobs(n, jobs);
        return state;
    }

    // Every job the scheduler knows, as (id, state).
    static std::vector<std::pair<int, int>> jobs()
    {
        cups_job_t* list = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < n; ++i)
            out.emplace_back(list[i].id, int(list[i].state));
        cupsFreeJobs(n, list);
        return out;
    }

private:
    static void write(const QString& path, const QByteArray& text)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    QProcess process_;
    QString socket_;
};
