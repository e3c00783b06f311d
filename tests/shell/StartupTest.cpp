// The program started as a user starts it, in a child process: what it says and the exit status
// when there is no display.

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::string s(const QString& q) { return q.toStdString(); }

struct Run {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString out;
    QString err;
};

// Runs the program with no display at all: no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM.
Run runWithoutDisplay(const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(KARUNEO_EXE), arguments);
    Run r;
    if (!program.waitForFinished(-1))
        return r;
    r.status = program.exitStatus();
    r.code = program.exitCode();
    r.out = QString::fromUtf8(program.readAllStandardOutput());
    r.err = QString::fromUtf8(program.readAllStandardError());
    return r;
}

} // namespace

TEST(Startup, WithoutADisplayTheWindowModeSaysWhatToDoAndExitsWithOne)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    for (const QStringList& args : {QStringList{QStringLiteral("--home"), home.path()},
                                    QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("--no-splash")}}) {
        SCOPED_TRACE(s(args.join(u' ')));
        const Run r = runWithoutDisplay(args);
        EXPECT_EQ(r.status, QProcess::NormalExit) << "no abort";
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("画面(ディスプレイ)が見つかりません。"))) << s(r.err);
        EXPECT_TRUE(r.err.contains(QStringLiteral("No display was found"))) << s(r.err);
        for (const char* option : {"--init", "--screenshots DIR", "--version"})
            EXPECT_TRUE(r.err.contains(QString::fromLatin1(option))) << option;
        EXPECT_FALSE(r.err.contains(QStringLiteral("reinstall"))) << "not Qt's advice";
    }
    EXPECT_TRUE(QDir(home.path()).isEmpty()) << "nothing is prepared for a window that cannot open";

    // What the message offers does run without a display.
    const Run version = runWithoutDisplay({QStringLiteral("--version")});
    EXPECT_EQ(version.status, QProcess::NormalExit);
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("karuneo "))) << s(version.out);
}
