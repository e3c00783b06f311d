#include "shell/Startup.h"

#include "data/DataModule.h"
#include "install/InstallData.h"
#include "platform/ProgramFolders.h"
#include "platform/QtDialogs.h"
#include "platform/QtTranslations.h"
#include "platform/ScriptedDialogs.h"
#include "reports/ReportLayout.h"
#include "shell/GuideInstall.h"
#include "shell/ProgramIcon.h"
#include "shell/Screenshots.h"
#include "shell/ScreenWiring.h"
#include "shell/TQK0000.h"
#include "shell/TQK0001Lite.h"
#include "Version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QTemporaryFile>
#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <memory>

namespace app {

namespace {

// Runs without a window need no display: they use the offscreen platform.
bool windowless(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--init" || a == "--version" || a == "--screenshots" || a.startsWith("--screenshots=")
            || a == "--help" || a == "-h")
            return true;
    }
    return false;
}

// A run with a window needs a display. Without one, Qt would end the program with its own advice to
// reinstall it (and a core dump); the program says instead what was missing and what runs without a
// display. Only when Qt chooses the platform itself: QT_QPA_PLATFORM or -platform are left to Qt.
bool platformLeftToQt(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "-platform")
            return false;
    return true;
}

const char* const noDisplayMessage =
    "画面(ディスプレイ)が見つかりません。カルネオのウィンドウを開けません。\n"
    "ウィンドウなしで使えるのは次のオプションです:\n"
    "  karuneo --init              プログラムフォルダ(データベース、サンプル企業)を準備します\n"
    "  karuneo --screenshots DIR   全画面をPNGファイルに出力します\n"
    "  karuneo --version           バージョンを表示します\n"
    "No display was found, so karuneo cannot open its window. Start it on a desktop (DISPLAY or\n"
    "WAYLAND_DISPLAY set), or use the options that need no display: --init, --screenshots DIR, --version.\n";

// The value of --screenshot-scale when the run takes screenshots ("1" without it); empty otherwise. Read before the
// application object exists, since the scale must be in place before any window is made.
QByteArray screenshotScale(int argc, char** argv)
{
    bool shots = false;
    QByteArray scale;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--screenshots" || a.startsWith("--screenshots="))
            shots = true;
        else if (a == "--screenshot-scale" && i + 1 < argc)
            scale = argv[++i];
        else if (a.startsWith("--screenshot-scale="))
            scale = a.mid(int(sizeof("--screenshot-scale=")) - 1);
    }
    return shots ? (scale.isEmpty() ? QByteArray("1") : scale) : QByteArray();
}

bool validScale(const QByteArray& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && v >= 0.5 && v <= 4;
}

// The screens were laid out for a Japanese gothic of 9 points; IPAPGothic has its metrics.
void applyJapaneseFont()
{
    const QString family = QStringLiteral("IPAPGothic");
    if (QFontDatabase::families().contains(family))
        QApplication::setFont(QFont(family, 9));
}

// The splash stays at least this long; meanwhile the program takes no input.
constexpr qint64 splashMilliseconds = 3000;

int runWindow(const platform::ProgramFolders& folders, bool splash)
{
    data::TFDM dm(folders.programDir);
    platform::QtDialogs dialogs;
    TQK0000 main(dm);
    connectScreens(main, dm);

    std::unique_ptr<TQK0001Lite> picture;
    QElapsedTimer shown;
    if (splash) {
        picture = std::make_unique<TQK0001Lite>();
        picture->show();
        picture->repaint();
        shown.start();
        // Paint and expose events are handled so the picture shows; clicks and keys wait.
        while (shown.elapsed() <= splashMilliseconds) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(15);
        }
    }
    main.showMaximized();
    picture.reset();
    return QApplication::exec();
}

int runScreenshotMode(const platform::ProgramFolders& folders, const QString& dir)
{
    data::TFDM dm(folders.programDir);
    // The pictures must not depend on the day they are taken, and nobody is there to answer.
    dm.state.fixedToday = QDate(2020, 6, 15);
    dm.state.refreshToday();
    platform::ScriptedDialogs dialogs;
    dialogs.answerNoSilently = true;
    return runScreenshots(dm, dir);
}

} // namespace

int runProgram(int argc, char** argv)
{
    const bool withoutWindow = windowless(argc, argv);
    const bool guardDisplay = !withoutWindow && platformLeftToQt(argc, argv);
    if (withoutWindow) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (guardDisplay) {
        const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
        if (!x11 && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            fputs(noDisplayMessage, stderr);
            return 1;
        }
        // An X display that does not answer ends in the offscreen platform instead of an abort.
        if (x11 && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    }
    // Screenshots at a scale are taken as a screen of that many device pixels per point shows them.
    const QByteArray scale = screenshotScale(argc, argv);
    std::unique_ptr<QTemporaryFile> scaledScreen;
    if (validScale(scale))
        scaledScreen = prepareScaledScreen(scale);
    QApplication application(argc, argv);
    if (guardDisplay) {
        qunsetenv("QT_QPA_PLATFORM");   // programs started from here choose their own
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            fputs(noDisplayMessage, stderr);
            return 1;
        }
    }
    // Qt's own dialogs and menus read in Japanese like the rest of the program.
    platform::installQtTranslations();
    QApplication::setApplicationName(QStringLiteral("karuneo"));
    QApplication::setApplicationVersion(QStringLiteral(KARUNEO_VERSION));
    // Every window (plot windows, previews, dialogs) shows the program's icon; the desktop entry's
    // name lets the window system group them under the entry.
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopFileName));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("カルネオ　フリー版"));
    parser.addHelpOption();
    const QCommandLineOption versionOpt(QStringLiteral("version"), QStringLiteral("バージョンを表示して終了します。"));
    const QCommandLineOption homeOpt(QStringLiteral("home"), QStringLiteral("プログラムフォルダ"), QStringLiteral("DIR"));
    const QCommandLineOption initOpt(QStringLiteral("init"), QStringLiteral("プログラムフォルダを準備して終了します。"));
    const QCommandLineOption noSplashOpt(QStringLiteral("no-splash"), QStringLiteral("起動画面を表示しません。"));
    const QCommandLineOption shotsOpt(QStringLiteral("screenshots"), QStringLiteral("全画面をPNGに出力して終了します。"),
                                      QStringLiteral("DIR"));
    const QCommandLineOption scaleOpt(QStringLiteral("screenshot-scale"),
                                      QStringLiteral("画面の拡大率 (0.5～4、既定 1) で PNG を出力します。"), QStringLiteral("N"));
    parser.addOptions({versionOpt, homeOpt, initOpt, noSplashOpt, shotsOpt, scaleOpt});
    parser.process(application);

    QTextStream out(stdout);
    QTextStream err(stderr);
    if (parser.isSet(scaleOpt) && !validScale(parser.value(scaleOpt).toUtf8())) {
        err << "--screenshot-scale: 0.5～4 の数値を指定してください。" << Qt::endl;
        return 2;
    }
    if (parser.isSet(versionOpt)) {
        out << "karuneo " << KARUNEO_VERSION << Qt::endl;
        return 0;
    }
    const auto folders = platform::ProgramFolders::forHome(parser.value(homeOpt));
    QString error;
    if (!data::prepareProgramFolder(folders.programDir, &error)) {
        err << error << Qt::endl;
        if (parser.isSet(initOpt))
            return 1;
    }
    if (!reports::installReportLayouts(folders.reportDir, &error)) {
        err << error << Qt::endl;
        if (parser.isSet(initOpt))
            return 1;
    }
    if (!installGuide(folders.programDir, &error)) {
        err << error << Qt::endl;
        if (parser.isSet(initOpt))
            return 1;
    }
    if (parser.isSet(initOpt) || parser.isSet(shotsOpt)) {
        // Without a window nobody sees a message box: a database of the folder that cannot be used
        // is reported here with the message the window would show for it, and the run fails.
        QStringList problems;
        if (!data::checkProgramFolder(folders.programDir, &problems)) {
            for (const QString& p : problems)
                err << p << Qt::endl;
            return 1;
        }
    }
    if (parser.isSet(initOpt))
        return 0;

    applyJapaneseFont();
    if (parser.isSet(shotsOpt))
        return runScreenshotMode(folders, parser.value(shotsOpt));
    return runWindow(folders, !parser.isSet(noSplashOpt));
}

} // namespace app
