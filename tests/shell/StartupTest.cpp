// The program started as a user starts it, in a child process: what it says and the exit status
// when there is no display, and when a window-less run finds a broken database.

#include "ProgramRun.h"
#include "data/ServerSetting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::string s(const QString& q) { return q.toStdString(); }

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s(path);
    f.write(bytes);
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

// The window-less runs on a program folder whose databases are broken: nobody sees a message box
// there, so the message the window would show goes to stderr and the run fails.
TEST(Startup, WindowlessRunsReportABrokenDatabaseAndFail)
{
    QTemporaryDir sound;
    {
        const ProgramRun init = runWithoutDisplay({QStringLiteral("--home"), sound.path(), QStringLiteral("--init")});
        ASSERT_EQ(init.code, 0) << s(init.err);
        EXPECT_FALSE(init.err.contains(QStringLiteral("データベース"))) << s(init.err);
    }
    const QString open = QStringLiteral("データベースのオープンでエラーが発生しました。　");
    const QString create = QStringLiteral("データベースの作成が出来ません。　");
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);

    struct Case {
        const char* what;
        const char* file;   // under DATA/
        int breakage;       // 0 empty file, 1 random bytes, 2 a folder in its place
        QString message;
    } const cases[] = {
        {"empty control database", "SEIGYO.MDB", 0, open},
        {"control database of random bytes", "SEIGYO.MDB", 1, open},
        {"a folder named like the control database", "SEIGYO.MDB", 2, open},
        {"empty template", "DATA.MDB", 0, create},
        {"year database of random bytes", "2020/DATA.MDB", 1, open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        copyFolder(sound.path(), home.path());
        const QString broken = home.path() + QStringLiteral("/DATA/") + QString::fromUtf8(c.file);
        switch (c.breakage) {
        case 0: writeFile(broken, QByteArray()); break;
        case 1: writeFile(broken, noise); break;
        default:
            ASSERT_TRUE(QFile::remove(broken));
            ASSERT_TRUE(QDir().mkpath(broken));
        }
        QTemporaryDir shots;
        const QStringList modes[] = {{QStringLiteral("--init")}, {QStringLiteral("--screenshots"), shots.path()}};
        for (const QStringList& mode : modes) {
            SCOPED_TRACE(s(mode.front()));
            const ProgramRun r = runWithoutDisplay(QStringList{QStringLiteral("--home"), home.path()} + mode);
            EXPECT_EQ(r.status, QProcess::NormalExit);
            EXPECT_EQ(r.code, 1) << s(r.err);
            EXPECT_TRUE(r.err.contains(c.message + QDir::cleanPath(broken))) << s(r.err);
        }
        EXPECT_TRUE(QDir(shots.path()).isEmpty()) << "no picture of a folder that cannot be used";
    }
}

// Without --server the stored connection setting decides where the databases are; --server on the
// command line wins over it. The servers here are not there (nothing listens on ports 1 and 2 of this
// computer), so which one was tried shows in the message of the failed connection.
TEST(Startup, TheStoredConnectionSettingIsUsedUnlessTheCommandLineNamesAServer)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    data::ServerSetting stored;
    stored.useServer = true;
    stored.host = QStringLiteral("127.0.0.1");
    stored.port = 1;
    stored.database = QStringLiteral("karuneo");
    ASSERT_TRUE(data::writeServerSetting(home.path(), stored, nullptr));
    const QStringList init = {QStringLiteral("--home"), home.path(), QStringLiteral("--init")};

    const ProgramRun fromSetting = runWithoutDisplay(init);
    EXPECT_EQ(fromSetting.code, 1);
    EXPECT_TRUE(fromSetting.err.contains(QStringLiteral("データベースサーバーに接続できません。"))) << s(fromSetting.err);
    EXPECT_TRUE(fromSetting.err.contains(QStringLiteral("port 1 failed"))) << s(fromSetting.err);
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/DATA/SEIGYO.MDB")));

    const ProgramRun fromCommandLine = runWithoutDisplay(init + QStringList{QStringLiteral("--server"), QStringLiteral("postgresql://127.0.0.1:2/karuneo")});
    EXPECT_EQ(fromCommandLine.code, 1);
    EXPECT_TRUE(fromCommandLine.err.contains(QStringLiteral("port 2 failed"))) << s(fromCommandLine.err);

    stored.useServer = false;
    ASSERT_TRUE(data::writeServerSetting(home.path(), stored, nullptr));
    const ProgramRun onFiles = runWithoutDisplay(init);
    EXPECT_EQ(onFiles.code, 0) << s(onFiles.err);
    EXPECT_TRUE(QFileInfo::exists(home.path() + QStringLiteral("/DATA/SEIGYO.MDB")));
}

// The command-line report: every kind writes its PDF into the file given; wrong options and a
// failed run say why on stderr with a non-zero status and leave no file.
TEST(Startup, ReportRunWritesThePdfWithoutAWindow)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString out = home.path() + QStringLiteral("/out.pdf");
    for (const char* kind : {"group-wage", "group-raise", "personal", "wage"}) {
        SCOPED_TRACE(kind);
        QFile::remove(out);
        const ProgramRun r = runWithoutDisplay({QStringLiteral("--home"), home.path(), QStringLiteral("--report"),
                                                QString::fromLatin1(kind), QStringLiteral("--year"),
                                                QStringLiteral("2020"), QStringLiteral("--company"), QStringLiteral("1"),
                                                QStringLiteral("--pdf"), out});
        EXPECT_EQ(r.status, QProcess::NormalExit);
        EXPECT_EQ(r.code, 0) << s(r.err);
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(5) == "%PDF-");
        EXPECT_GT(f.size(), 1000);
    }
    // No document is left in the report folder.
    EXPECT_TRUE(QDir(home.path() + QStringLiteral("/Report")).entryList({QStringLiteral("wk*")}, QDir::Files).isEmpty());

    const struct {
        const char* name;
        QStringList args;
        int code;
        const char* says;
    } failures[] = {
        {"unknown kind", {QStringLiteral("--report"), QStringLiteral("salary")}, 2, "--report"},
        {"no year", {QStringLiteral("--report"), QStringLiteral("wage")}, 2, "--year"},
        {"wrong marks", {QStringLiteral("--report"), QStringLiteral("wage"), QStringLiteral("--year"), QStringLiteral("2020"),
                         QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--pdf"), out,
                         QStringLiteral("--marks"), QStringLiteral("3-1")}, 2, "--marks"},
        {"company not in the year", {QStringLiteral("--report"), QStringLiteral("wage"), QStringLiteral("--year"),
                                     QStringLiteral("2020"), QStringLiteral("--company"), QStringLiteral("99"),
                                     QStringLiteral("--pdf"), out}, 1, "企業マスターが存在しません。"},
        {"missing folder", {QStringLiteral("--report"), QStringLiteral("wage"), QStringLiteral("--year"),
                            QStringLiteral("2020"), QStringLiteral("--company"), QStringLiteral("1"),
                            QStringLiteral("--pdf"), home.path() + QStringLiteral("/no/out.pdf")}, 1, "出力先のフォルダがありません。"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        QFile::remove(out);
        const ProgramRun r = runWithoutDisplay(QStringList{QStringLiteral("--home"), home.path()} + f.args);
        EXPECT_EQ(r.code, f.code) << s(r.err);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(f.says))) << s(r.err);
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

// One writer per program folder: while a copy of the program has the folder open, the command-line
// runs that write refuse with who holds it and status 1, the runs that only read still work, and the
// lock of a killed copy is taken over by the next run.
TEST(Startup, WritingRunsRefuseAFolderAnotherCopyHolds)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QStringList at = {QStringLiteral("--home"), home.path()};
    ASSERT_EQ(runWithoutDisplay(at + QStringList{QStringLiteral("--init")}).code, 0);

    QProcess window;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    window.setProcessEnvironment(env);
    window.start(QStringLiteral(KARUNEO_EXE), at + QStringList{QStringLiteral("--no-splash")});
    ASSERT_TRUE(window.waitForStarted(-1));
    const QByteArray holder = "pid=" + QByteArray::number(window.processId()) + '\n';
    const QString lockPath = home.path() + QStringLiteral("/karuneo.lock");
    for (;;) {
        QFile f(lockPath);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(holder))
            break;
        ASSERT_EQ(window.state(), QProcess::Running) << "the window ended before it held the folder";
        window.waitForFinished(20);
    }

    const QString csv = home.path() + QStringLiteral("/out.csv");
    const QStringList company = {QStringLiteral("--year"), QStringLiteral("2020"), QStringLiteral("--company"), QStringLiteral("1")};
    QTemporaryDir shots;
    struct Run {
        const char* what;
        QStringList arguments;
        bool refused;
    } const runs[] = {
        {"export (reads)", QStringList{QStringLiteral("--export-employees"), csv} + company, false},
        {"import dry run (reads)", QStringList{QStringLiteral("--import-employees"), csv, QStringLiteral("--update"), QStringLiteral("--dry-run")}
             + company,
         false},
        {"init", {QStringLiteral("--init")}, true},
        {"import", QStringList{QStringLiteral("--import-employees"), csv, QStringLiteral("--update")} + company, true},
        {"screenshots", {QStringLiteral("--screenshots"), shots.path()}, true},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.what);
        const ProgramRun run = runWithoutDisplay(at + r.arguments);
        EXPECT_EQ(run.status, QProcess::NormalExit);
        if (r.refused) {
            EXPECT_EQ(run.code, 1) << s(run.err);
            EXPECT_TRUE(run.err.contains(QStringLiteral("このプログラムフォルダは他のカルネオが使用中です。"))) << s(run.err);
            EXPECT_TRUE(run.err.contains(QString::number(window.processId()))) << s(run.err);
        } else {
            EXPECT_EQ(run.code, 0) << s(run.err);
        }
    }
    EXPECT_TRUE(QDir(shots.path()).isEmpty());

    window.kill();
    window.waitForFinished(-1);
    const ProgramRun after = runWithoutDisplay(at + QStringList{QStringLiteral("--init")});
    EXPECT_EQ(after.code, 0) << "the killed copy's lock is taken over: " << s(after.err);
}
