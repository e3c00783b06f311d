// The program started as a user starts it, in a child process: what it says and the exit status
// when there is no display.

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::string s(const QString& q) { return q.toStdString(); }

struct ProgramRun {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString out;
    QString err;
};

// Runs the program without a display: no WAYLAND_DISPLAY, no QT_QPA_PLATFORM, and DISPLAY as given
// (none when empty).
ProgramRun runWithoutDisplay(const QStringList& arguments, const QString& display = QString())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(KARUNEO_EXE), arguments);
    ProgramRun r;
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
    const struct {
        QStringList args;
        QString display;
    } cases[] = {
        {{QStringLiteral("--home"), home.path()}, QString()},
        {{QStringLiteral("--home"), home.path(), QStringLiteral("--no-splash")}, QString()},
        // DISPLAY names an X server that is not there (a closed remote session, say).
        {{QStringLiteral("--home"), home.path(), QStringLiteral("--no-splash")}, QStringLiteral(":4711")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(s(c.args.join(u' ') + QStringLiteral(" DISPLAY=") + c.display));
        const ProgramRun r = runWithoutDisplay(c.args, c.display);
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
    const ProgramRun version = runWithoutDisplay({QStringLiteral("--version")});
    EXPECT_EQ(version.status, QProcess::NormalExit);
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("karuneo "))) << s(version.out);
}
