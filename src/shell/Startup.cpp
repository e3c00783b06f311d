#include "shell/Startup.h"

#include "data/DataModule.h"
#include "data/ServerSetting.h"
#include "install/InstallData.h"
#include "platform/ProgramFolders.h"
#include "platform/ProgramLock.h"
#include "platform/QtDialogs.h"
#include "platform/QtTranslations.h"
#include "platform/ScriptedDialogs.h"
#include "reports/ReportLayout.h"
#include "shell/EmployeeCommands.h"
#include "shell/GuideInstall.h"
#include "shell/ProgramIcon.h"
#include "shell/ReportRun.h"
#include "shell/Screenshots.h"
#include "shell/ScreenWiring.h"
#include "shell/ServerCopy.h"
#include "shell/MainWindow.h"
#include "shell/SplashWindow.h"
#include "Version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QInputDialog>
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
            || a == "--report" || a.startsWith("--report=") || a.startsWith("--import-employees")
            || a.startsWith("--export-employees") || a.startsWith("--copy-to-server") || a.startsWith("--copy-from-server")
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
    "  karuneo --report KIND ...   帳票をPDFファイルに出力します\n"
    "  karuneo --version           バージョンを表示します\n"
    "  karuneo --import-employees FILE --year Y --company K   社員データを取り込みます\n"
    "  karuneo --export-employees FILE --year Y --company K   社員データを書き出します\n"
    "  karuneo --copy-to-server --server URL [--home DIR]   プログラムフォルダのデータをサーバーへコピーします\n"
    "  karuneo --copy-from-server DIR --server URL   サーバーのデータを新しいプログラムフォルダへコピーします\n"
    "No display was found, so karuneo cannot open its window. Start it on a desktop (DISPLAY or\n"
    "WAYLAND_DISPLAY set), or use the options that need no display: --init, --screenshots DIR,\n"
    "--report KIND, --import-employees, --export-employees, --copy-to-server, --copy-from-server,\n"
    "--version.\n";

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

// Puts the program folder's databases on the server that the command line or, without --server, the
// stored connection setting names. A window run asks once for the password when the server wants one
// and libpq found none; when the stored setting's server cannot be used, it offers to start on the
// folder's files instead (the setting stays for the next start). False, with the reason on err, when
// the run cannot go on.
bool mountChosenServer(const platform::ProgramFolders& folders, const QString& commandLine, bool windowRun, QTextStream& err)
{
    const QString url = data::effectiveServerUrl(commandLine, folders.programDir);
    if (url.isEmpty())
        return true;
    QString error;
    bool mounted = data::mountServer(folders.dataDir, url, QString(), &error);
    if (!mounted && windowRun && data::serverWantedPassword()) {
        applyJapaneseFont();
        bool given = false;
        const QString password = QInputDialog::getText(
            nullptr, platform::appTitle(), QStringLiteral("データベースサーバーのパスワードを入力してください。\n") + url,
            QLineEdit::Password, QString(), &given);
        if (given) {
            data::setServerPassword(password);
            mounted = data::mountServer(folders.dataDir, url, QString(), &error);
        }
    }
    if (mounted)
        return true;
    err << platform::displayText(error) << Qt::endl;
    if (!windowRun || !commandLine.isEmpty())
        return false;
    applyJapaneseFont();
    platform::QtDialogs ask;
    return ask.question(error + QStringLiteral("\r\n\r\nプログラムフォルダーのデータで起動しますか？\r\n"
                                               "（接続設定は「プロジェクト」→「接続設定」で変更できます。）"),
                        platform::appTitle(), platform::Answer::No);
}

// The splash stays at least this long; meanwhile the program takes no input.
constexpr qint64 splashMilliseconds = 3000;

int runWindow(const platform::ProgramFolders& folders, bool splash, bool readOnly)
{
    data::DataModule dm(folders.programDir);
    dm.state.ReadOnly = readOnly;
    platform::QtDialogs dialogs;
    MainWindow main(dm);
    connectScreens(main, dm);

    std::unique_ptr<SplashWindow> picture;
    QElapsedTimer shown;
    if (splash) {
        picture = std::make_unique<SplashWindow>();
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
    data::DataModule dm(folders.programDir);
    // The pictures must not depend on the day they are taken, and nobody is there to answer.
    dm.state.fixedToday = QDate(2020, 6, 15);
    dm.state.refreshToday();
    platform::ScriptedDialogs dialogs;
    dialogs.answerNoSilently = true;
    return runScreenshots(dm, dir);
}

// --report: the report as a PDF file, without a window. Exit status 0, 1 when it failed (the
// messages go to stderr), 2 for wrong options.
int runReportMode(const platform::ProgramFolders& folders, const QCommandLineParser& parser,
                  const QCommandLineOption& report, const QCommandLineOption& year, const QCommandLineOption& company,
                  const QCommandLineOption& pdf, const QCommandLineOption& marks, QTextStream& err)
{
    ReportRunRequest request;
    const auto kind = reportRunKind(parser.value(report));
    bool yearOk = false, companyOk = false;
    request.year = parser.value(year).toInt(&yearOk);
    request.company = parser.value(company).toInt(&companyOk);
    request.pdf = parser.value(pdf);
    QString wrong;
    if (!kind)
        wrong = QStringLiteral("--report: ") + reportRunKindNames().join(QStringLiteral(", "))
                + QStringLiteral(" のいずれかを指定してください。");
    else if (!yearOk || request.year <= 0)
        wrong = QStringLiteral("--year: 年度を指定してください。");
    else if (!companyOk || request.company <= 0)
        wrong = QStringLiteral("--company: 企業コードを指定してください。");
    else if (request.pdf.isEmpty())
        wrong = QStringLiteral("--pdf: 出力するPDFファイルを指定してください。");
    else if (parser.isSet(marks) && !parseMarkRange(parser.value(marks), request.markStart, request.markEnd))
        wrong = QStringLiteral("--marks: マーク番号 (1～9) を M または M-N で指定してください。");
    if (!wrong.isEmpty()) {
        err << wrong << Qt::endl;
        return 2;
    }
    request.kind = *kind;
    data::DataModule dm(folders.programDir);
    QStringList problems;
    if (!runReport(dm, request, &problems)) {
        for (const QString& p : problems)
            err << p << Qt::endl;
        return 1;
    }
    return 0;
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
    const QCommandLineOption reportOpt(QStringLiteral("report"),
                                       QStringLiteral("帳票 (group-wage, group-raise, personal, wage) をPDFに出力して終了します。"),
                                       QStringLiteral("KIND"));
    const QCommandLineOption pdfOpt(QStringLiteral("pdf"), QStringLiteral("--report の出力先PDFファイル"), QStringLiteral("FILE"));
    const QCommandLineOption marksOpt(QStringLiteral("marks"), QStringLiteral("--report のマーク (M または M-N、既定は全員)"),
                                      QStringLiteral("M-N"));
    const QCommandLineOption importOpt(QStringLiteral("import-employees"),
                                       QStringLiteral("社員データをCSVまたはExcel(.xlsx)ファイルから取り込んで終了します。"),
                                       QStringLiteral("FILE"));
    const QCommandLineOption exportOpt(QStringLiteral("export-employees"),
                                       QStringLiteral("社員データをCSVファイルに書き出して終了します。"), QStringLiteral("FILE"));
    const QCommandLineOption yearOpt(QStringLiteral("year"), QStringLiteral("帳票・取込・書出の年度"), QStringLiteral("Y"));
    const QCommandLineOption companyOpt(QStringLiteral("company"), QStringLiteral("帳票・取込・書出の企業コード"),
                                        QStringLiteral("K"));
    const QCommandLineOption updateOpt(QStringLiteral("update"), QStringLiteral("取込: 登録済みの社員コードを更新します。"));
    const QCommandLineOption dryRunOpt(QStringLiteral("dry-run"), QStringLiteral("取込: 確認だけして何も書き込みません。"));
    const QCommandLineOption sheetOpt(QStringLiteral("sheet"), QStringLiteral("取込: Excelファイルのシート番号 (1～)"),
                                      QStringLiteral("N"));
    const QCommandLineOption serverOpt(QStringLiteral("server"),
                                       QStringLiteral("データを PostgreSQL サーバーのデータベースに置きます (例: postgresql://host/db)。"
                                                      "パスワードは ~/.pgpass または環境変数 PGPASSWORD で渡します。"),
                                       QStringLiteral("URL"));
    const QCommandLineOption copyToOpt(QStringLiteral("copy-to-server"),
                                       QStringLiteral("プログラムフォルダ (--home) のデータベースを --server のデータベースへコピーして終了します。"
                                                      "写真はコピーしません。"));
    const QCommandLineOption copyFromOpt(QStringLiteral("copy-from-server"),
                                         QStringLiteral("--server のデータベースを新しいプログラムフォルダ DIR へコピーして終了します。"
                                                        "写真はコピーしません。"),
                                         QStringLiteral("DIR"));
    const QCommandLineOption cp932Opt(QStringLiteral("cp932"), QStringLiteral("書出: Shift-JIS(CP932)で書き出します (既定 UTF-8)。"));
    parser.addOptions({versionOpt, homeOpt, initOpt, noSplashOpt, shotsOpt, scaleOpt, reportOpt, pdfOpt, marksOpt,
                       importOpt, exportOpt, yearOpt, companyOpt, updateOpt, dryRunOpt, sheetOpt, cp932Opt, serverOpt,
                       copyToOpt, copyFromOpt});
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
    if (parser.isSet(copyToOpt) || parser.isSet(copyFromOpt)) {
        // A copy is a run of its own: the folder it reads or writes is never the server's mount.
        const bool otherMode = parser.isSet(initOpt) || parser.isSet(shotsOpt) || parser.isSet(reportOpt)
            || parser.isSet(importOpt) || parser.isSet(exportOpt);
        const bool both = parser.isSet(copyToOpt) && parser.isSet(copyFromOpt);
        if (both || otherMode || parser.value(serverOpt).isEmpty()
            || (parser.isSet(copyFromOpt) && (parser.value(copyFromOpt).isEmpty() || parser.isSet(homeOpt)))) {
            err << "--copy-to-server [--home DIR] または --copy-from-server DIR のどちらか一つと、--server URL "
                   "を指定してください (ほかの処理とは一緒に指定できません)。"
                << Qt::endl;
            return 2;
        }
        if (parser.isSet(copyToOpt))
            return copyFolderToServer(parser.value(homeOpt), parser.value(serverOpt), out, err);
        return copyServerToFolder(parser.value(serverOpt), parser.value(copyFromOpt), out, err);
    }
    const bool dataCommand = parser.isSet(importOpt) || parser.isSet(exportOpt);
    int year = 0;
    int kco = 0;
    int sheet = 1;
    if (dataCommand) {
        bool yearOk = false;
        bool kcoOk = false;
        bool sheetOk = true;
        year = parser.value(yearOpt).toInt(&yearOk);
        kco = parser.value(companyOpt).toInt(&kcoOk);
        if (parser.isSet(sheetOpt))
            sheet = parser.value(sheetOpt).toInt(&sheetOk);
        if (parser.isSet(importOpt) == parser.isSet(exportOpt) || !yearOk || !kcoOk || kco <= 0 || !sheetOk || sheet < 1) {
            err << "--import-employees FILE または --export-employees FILE のどちらか一つと、--year Y --company K "
                   "を指定してください。"
                << Qt::endl;
            return 2;
        }
    }
    const auto folders = platform::ProgramFolders::forHome(parser.value(homeOpt));
    QString error;
    const bool windowRun = !parser.isSet(initOpt) && !parser.isSet(shotsOpt) && !parser.isSet(reportOpt) && !dataCommand;
    // With a server, the databases of the program folder are schemas of the server's database;
    // reports, pictures and settings files stay in the folder.
    if (!mountChosenServer(folders, parser.value(serverOpt), windowRun, err))
        return 1;

    // One writer per program folder. The runs that write hold the lock to their end; the runs that
    // only read hold it while the folder is prepared, and leave the preparing to the holder when
    // another copy has it.
    const bool writes = parser.isSet(initOpt) || parser.isSet(shotsOpt) || windowRun
        || (parser.isSet(importOpt) && !parser.isSet(dryRunOpt));
    platform::ProgramLock lock(folders.programDir);
    QDir().mkpath(folders.programDir);
    const platform::ProgramLock::Outcome locking = lock.acquire();
    bool readOnly = false;
    if (locking == platform::ProgramLock::Outcome::Failed) {
        err << lock.error() << Qt::endl;
        if (writes)
            return 1;
    } else if (locking == platform::ProgramLock::Outcome::Held) {
        if (windowRun) {
            applyJapaneseFont();
            platform::QtDialogs ask;
            if (!ask.question(platform::lockHeldQuestion(lock.holder()), platform::appTitle(), platform::Answer::No))
                return 0;
            readOnly = true;
        } else if (writes) {
            err << platform::displayText(platform::lockHeldText(lock.holder())) << Qt::endl
                << "書き込みを伴う処理のため実行できません。" << Qt::endl;
            return 1;
        }
    }
    if (lock.acquired()) {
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
        if (!writes)
            lock.release();
    }
    if (parser.isSet(initOpt) || parser.isSet(shotsOpt) || parser.isSet(reportOpt) || dataCommand) {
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
    if (dataCommand) {
        data::DataModule dm(folders.programDir);
        if (parser.isSet(exportOpt))
            return runEmployeeExport(dm, parser.value(exportOpt), year, kco, parser.isSet(cp932Opt), out, err);
        ImportCommand command;
        command.file = parser.value(importOpt);
        command.year = year;
        command.kco = kco;
        command.sheet = sheet - 1;
        command.update = parser.isSet(updateOpt);
        command.dryRun = parser.isSet(dryRunOpt);
        return runEmployeeImport(dm, command, out, err);
    }

    if (parser.isSet(reportOpt))
        return runReportMode(folders, parser, reportOpt, yearOpt, companyOpt, pdfOpt, marksOpt, err);
    applyJapaneseFont();
    if (parser.isSet(shotsOpt))
        return runScreenshotMode(folders, parser.value(shotsOpt));
    return runWindow(folders, !parser.isSet(noSplashOpt), readOnly);
}

} // namespace app
