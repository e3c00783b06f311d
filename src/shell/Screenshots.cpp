/*
 * Takes pictures of the program's windows for the --screenshots run. screenshots() pairs file
 * names with functions that each return a widget ready to show: either the main window or a new
 * widget parented to it. A function returns nullptr, with a log line, when the state it needs
 * cannot be reached. forEachScreen builds one main window wired as in normal use, runs the list in
 * order, shows each widget, lets events settle and hands it to a visitor. runScreenshots saves
 * each picture as PNG under a name carrying the screen scale.
 */
#include "shell/Screenshots.h"

#include "common/ProgressDialog.h"
#include "data/DataModule.h"
#include "raise/RaiseManagementDialog.h"
#include "raise/AnnualUpdateDialog.h"
#include "shell/AnalysisScreens.h"
#include "shell/CurveScreens.h"
#include "shell/MasterScreens.h"
#include "shell/OptimalScreens.h"
#include "shell/PanelScreens.h"
#include "shell/ReportScreens.h"
#include "shell/ScreenWiring.h"
#include "shell/GuideDialog.h"
#include "shell/ConnectionDialog.h"
#include "shell/VersionDialog.h"
#include "shell/MainWindow.h"
#include "shell/SplashWindow.h"
#include "shell/CompanyDialog.h"
#include "shell/CompanyDataDialog.h"
#include "shell/YardstickScreens.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTextStream>
#include <QWidget>
#include <vector>

namespace app {

namespace {

// ---------------------------------------------------------------- the screens

QWidget* splash(ScreenshotSession& s)
{
    // Owned by the main window, so it goes when the run ends.
    return new SplashWindow(&s.main);
}

QWidget* mainEmpty(ScreenshotSession& s)
{
    // The company is closed first so the main window shows its state with nothing open.
    s.closeCompany();
    return &s.main;
}

QWidget* mainSample(ScreenshotSession& s)
{
    if (!s.openSampleCompany("TQK0000-sample.png"))
        return nullptr;
    return &s.main;
}

QWidget* companyOpen(ScreenshotSession& s)
{
    s.closeCompany();
    // This is the same action code openSampleCompany uses, but stopped before a company is picked,
    // so the dialog itself is pictured.
    s.main.beginCompanyAction(4);
    return s.main.companyDialog();
}

QWidget* companyNew(ScreenshotSession& s)
{
    s.closeCompany();
    s.main.beginCompanyAction(1);
    return s.main.companyDialog();
}

QWidget* companyChange(ScreenshotSession& s)
{
    s.closeCompany();
    s.main.beginCompanyAction(2);
    CompanyDialog* dialog = s.main.companyDialog();
    // A zero CompanyGridCode is taken as no company listed, so there is nothing to change.
    if (dialog->CompanyGridCode == 0) {
        screenshotLog() << "TQK0020-change.png skipped: no company in fiscal year 2020" << Qt::endl;
        return nullptr;
    }
    // btnMntClick leads on to the companyData screen that this entry returns.
    dialog->btnMntClick();
    return s.main.companyData();
}

// A screen made for each use, prepared over the open sample company; owned by the main window.
template <class Screen>
QWidget* preparedScreen(ScreenshotSession& s, const char* fileName)
{
    if (!s.openSampleCompany(fileName))
        return nullptr;
    // The screen is parented to the main window, so it is destroyed with it at the end of the run.
    // Prepare fills it before it is shown.
    auto* screen = new Screen(s.dm, &s.main);
    screen->Prepare();
    return screen;
}

// A screen of the master data made over the open sample company.
QWidget* masterScreen(ScreenshotSession& s, const char* fileName, QWidget* (*make)(QWidget*, int), int tab)
{
    // The make function receives the main window as parent and, in this overload, the tab to show:
    // 0, 1 and 2 for the three basic settings pictures.
    if (!s.openSampleCompany(fileName))
        return nullptr;
    return make(&s.main, tab);
}

QWidget* masterScreen(ScreenshotSession& s, const char* fileName, QWidget* (*make)(QWidget*))
{
    if (!s.openSampleCompany(fileName))
        return nullptr;
    return make(&s.main);
}

QWidget* guideIndex(ScreenshotSession& s)
{
    auto* guide = new GuideDialog(s.dm.state.ProgramDir, &s.main);
    // When showIndex reports false, the dialog is deleted here because nothing else would take it.
    if (!guide->showIndex()) {
        screenshotLog() << "TfrmGuide-index.png skipped: the guide is not in the program folder" << Qt::endl;
        delete guide;
        return nullptr;
    }
    return guide;
}

// The progress window of long work, as a report of 100,000 employees shows it part of the way.
QWidget* progressScreenshot(ScreenshotSession& s)
{
    auto* d = new ProgressDialog(&s.main, QStringLiteral("グループ別社員賃金レポート"), 0);
    // The dialog deletes itself if it is closed; otherwise the main window, its parent, deletes
    // it.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setLabel(QStringLiteral("帳票を作成しています。"));
    // The fixed step values place the bar part of the way, with no report actually running.
    d->step(41250, 100000);
    return d;
}

// Qt's own dialogs as the dialogs service opens them: they read in Japanese with Qt's catalogue.
QWidget* colorDialog(ScreenshotSession& s) { return new QColorDialog(QColor(0x33, 0x66, 0xcc), &s.main); }

// The print dialog over a printer of its own (which must be there before the dialog is made).
struct PrinterHolder {
    QPrinter shownPrinter;
};
// PrinterHolder is listed before QPrintDialog, and base classes are built in that order. So the
// printer exists before the dialog takes its address, and it is destroyed after the dialog.
class PrintDialogPicture : private PrinterHolder, public QPrintDialog {
public:
    explicit PrintDialogPicture(QWidget* parent) : QPrintDialog(&shownPrinter, parent) {}
};

QWidget* printDialog(ScreenshotSession& s) { return new PrintDialogPicture(&s.main); }

// The screens, in the order they are taken. One line per screen and state.
const std::vector<Screenshot>& screenshots()
{
    // The list is built once on first use and run in this order. Entries that go through
    // openSampleCompany reopen the company themselves, so they start from a fresh opening rather
    // than from what the previous entry left.
    static const std::vector<Screenshot> list = {
        {"TQK0001Lite-start.png", splash},
        {"TQK0000-empty.png", mainEmpty},
        {"TQK0000-sample.png", mainSample},
        {"TQK0010-open.png", companyOpen},
        {"TQK0010-new.png", companyNew},
        {"TQK0020-change.png", companyChange},
        {"TQK0070-sample.png", [](ScreenshotSession& s) { return masterScreen(s, "TQK0070-sample.png", master::makeBasicSettingsDialogForScreenshot, 0); }},
        {"TQK0070-marks.png", [](ScreenshotSession& s) { return masterScreen(s, "TQK0070-marks.png", master::makeBasicSettingsDialogForScreenshot, 1); }},
        {"TQK0070-pens.png", [](ScreenshotSession& s) { return masterScreen(s, "TQK0070-pens.png", master::makeBasicSettingsDialogForScreenshot, 2); }},
        {"TfrmSalaryName-sample.png", [](ScreenshotSession& s) { return masterScreen(s, "TfrmSalaryName-sample.png", master::makeWorkFormsDialogForScreenshot); }},
        {"TQK3020-sample.png", [](ScreenshotSession& s) { return masterScreen(s, "TQK3020-sample.png", master::makeEvaluationConversionDialogForScreenshot); }},
        {"TQK0030-sample.png", [](ScreenshotSession& s) { return masterScreen(s, "TQK0030-sample.png", master::makeEmployeeRegisterDialogForScreenshot, 0); }},
        {"TQK0030-pay.png", [](ScreenshotSession& s) { return masterScreen(s, "TQK0030-pay.png", master::makeEmployeeRegisterDialogForScreenshot, 1); }},
        // 賃金情報２ shows the optimal wage once an analysis has given the employee one.
        {"TQK0030-optimal.png", [](ScreenshotSession& s) -> QWidget* {
             // When the analysis fails, the entry is skipped; otherwise the register opens on tab
             // 2.
             if (!optimal::runSampleAnalysis(s, "TQK0030-optimal.png"))
                 return nullptr;
             return master::makeEmployeeRegisterDialogForScreenshot(&s.main, 2);
         }},
        {"TfrmEmployeeImport-sample.png", [](ScreenshotSession& s) { return masterScreen(s, "TfrmEmployeeImport-sample.png", master::makeEmployeeImportDialogForScreenshot); }},
        {"TQK1010-sample.png", analysis::wagePlotScreenshot},
        {"TQK1100-1010.png", analysis::plotWindow1010Screenshot},
        {"TQK1020-sample.png", curves::raiseCurveScreenshot},
        {"TQK1100-1020.png", curves::plotWindow1020Screenshot},
        {"TQK1050-sample.png", curves::raiseDesignScreenshot},
        {"TQK1051-sample.png", curves::legendScreenshot},
        {"TQK1100-1050.png", curves::plotWindow1050Screenshot},
        {"TfrmPrintPreview-sekkei.png", curves::wageTablePreviewScreenshot},
        {"TQK0050-sample.png", yardstick::costOfLivingScreenshot},
        {"TQK0080-sample.png", yardstick::modelDataScreenshot},
        {"TQK0060-sample.png", yardstick::modelWageScreenshot},
        {"TQK1030-sample.png", yardstick::livingComparisonScreenshot},
        {"TQK1040-sample.png", yardstick::modelComparisonScreenshot},
        {"TQK1100-1030.png", yardstick::plotWindow1030Screenshot},
        {"TQK1100-1040.png", yardstick::plotWindow1040Screenshot},
        {"TQK1070-sample.png", optimal::optimalWageScreenshot},
        {"TFQK1071-sample.png", optimal::optimalResultScreenshot},
        {"TFQK1071-summary.png", optimal::optimalSummaryScreenshot},
        {"TQK1100-1070.png", optimal::plotWindow1070Screenshot},
        {"ResidualWindow-sample.png", optimal::residualWindowScreenshot},
        {"TQK1102-1010.png", panels::analysisResultScreenshot},
        {"TQK1101-sample.png", panels::profilePanelScreenshot},
        {"TQK1101-evaluation.png", panels::evaluationPanelScreenshot},
        {"TQK1101-career.png", panels::careerPanelScreenshot},
        {"TQK1101-wage.png", panels::wageInfoPanelScreenshot},
        {"TFS1106-sample.png", panels::optimalWagePanelScreenshot},
        {"TQK1107-sample.png", panels::imagePanelScreenshot},
        {"TQK3010-sample.png", [](ScreenshotSession& s) { return preparedScreen<salary::RaiseManagementDialog>(s, "TQK3010-sample.png"); }},
        {"TQK3030-empty.png", [](ScreenshotSession& s) { return preparedScreen<salary::AnnualUpdateDialog>(s, "TQK3030-empty.png"); }},
        {"TQK0090-sample.png", reports::groupReportScreenshot},
        {"TfrmPrintPreview-0090.png", reports::groupReportPreviewScreenshot},
        {"TQK5000-sample.png", reports::personalReportScreenshot},
        {"TfrmPrintPreview-5000.png", reports::personalReportPreviewScreenshot},
        {"TQK5010-sample.png", reports::wageReportScreenshot},
        {"TfrmPrintPreview-5010.png", reports::wageReportPreviewScreenshot},
        {"ProgressDialog-report.png", progressScreenshot},
        {"TfrmGuide-index.png", guideIndex},
        {"TQK0000-version.png", [](ScreenshotSession& s) -> QWidget* { return new VersionDialog(&s.main); }},
        {"TfrmConnection-files.png", [](ScreenshotSession& s) -> QWidget* { return new ConnectionDialog(s.dm.state.ProgramDir, QString(), &s.main); }},
        // The server's fields filled in (nothing is stored: the dialog is only shown).
        {"TfrmConnection-server.png", [](ScreenshotSession& s) -> QWidget* {
             auto* d = new ConnectionDialog(s.dm.state.ProgramDir, QString(), &s.main);
             // A URL that does not parse falls back to an empty ServerSetting, so the dialog is
             // still pictured.
             d->showSetting(data::parseServerUrl(QStringLiteral("postgresql://karuneo@dbhost/karuneo?sslmode=verify-full")).value_or(data::ServerSetting{}));
             return d;
         }},
        {"QColorDialog-ja.png", colorDialog},
        {"QPrintDialog-ja.png", printDialog},
    };
    return list;
}

} // namespace

QTextStream& screenshotLog()
{
    // One stream on standard error serves every skip and error line; Qt::endl at each line's end
    // flushes it.
    static QTextStream s(stderr);
    return s;
}

std::unique_ptr<QTemporaryFile> prepareScaledScreen(const QByteArray& scale)
{
    // Both variables are read when the application starts, so this must run before the
    // QApplication is made.
    qputenv("QT_SCALE_FACTOR", scale);
    // The offscreen platform's screen is 800 x 800 device pixels unless told otherwise, smaller than
    // a desk's screen: windows would be cut to it (a print preview to less than its page). The run
    // takes a screen of 1600 x 1200 points; at a scale it gets as many more device pixels, so that
    // a window filling the screen is as large in points as at 1.
    auto config = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/karuneo-screen-XXXXXX.json"));
    // With scale "2" the screen is 3200 x 2400 device pixels, which is still 1600 x 1200 points.
    const double factor = scale.toDouble();
    // Returns nullptr when the file cannot be opened, written or flushed. The flush puts the JSON
    // on disk before the platform reads the file by name.
    if (!config->open()
        || config->write(QStringLiteral(R"({"screens": [{"name": "screenshots", "width": %1, "height": %2}]})")
                             .arg(qRound(1600 * factor))
                             .arg(qRound(1200 * factor))
                             .toUtf8())
               < 0
        || !config->flush())
        return nullptr;
    // The configuration is passed by file name. The caller must keep the returned file alive until
    // the platform has read it, since QTemporaryFile removes its file when destroyed.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config->fileName()));
    return config;
}

QString pictureSuffix(qreal ratio)
{
    // Ratio 1 gives no suffix, 2 gives "@2x" and 1.5 gives "@1.5x".
    if (ratio == 1.0)
        return {};
    return QLatin1Char('@') + QString::number(ratio) + QLatin1Char('x');
}

void settleEvents()
{
    // Several passes are made because handling one batch of events can post more, such as layout
    // and paint after a show or resize.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

QWidget* plotWindowPicture(QWidget* plot, bool handedOver, const char* fileName, const char* why)
{
    // Either a missing plot or handedOver being false skips the entry and logs why.
    if (!plot || !handedOver) {
        screenshotLog() << fileName << " skipped: " << why << Qt::endl;
        return nullptr;
    }
    // showNormal undoes a maximised or minimised state so the fixed 1200 x 760 size holds.
    plot->showNormal();
    plot->resize(1200, 760);
    settleEvents();
    return plot;
}

bool ScreenshotSession::openSampleCompany()
{
    // Closing first makes every caller start from a fresh opening of the same company.
    closeCompany();
    if (!main.beginCompanyAction(4))
        return false;
    CompanyDialog* dialog = main.companyDialog();
    // A zero CompanyGridCode means there is no company to pick. The dialog is hidden so it does
    // not stay over the next pictures.
    if (dialog->CompanyGridCode == 0) {
        dialog->hide();
        return false;
    }
    dialog->btnAddClick();
    dialog->hide();
    // Success is read from the state after btnAddClick, not from the call itself.
    return dm.state.CompanyOpen != 0;
}

bool ScreenshotSession::openSampleCompany(const char* fileName)
{
    if (openSampleCompany())
        return true;
    // The log line names the picture that is skipped, so a short run shows which files are
    // missing.
    screenshotLog() << fileName << " skipped: no company in fiscal year 2020" << Qt::endl;
    return false;
}

void ScreenshotSession::closeCompany() { main.mnCloseClick(); }

void forEachScreen(data::DataModule& dm, const std::function<void(const QString& fileName, QWidget& screen)>& visit)
{
    // The main window lives on the stack for the whole run; the widgets the entries parent to it
    // go with it when this returns.
    MainWindow main(dm);
    connectScreens(main, dm);
    // The main window is sized and shown before any entry, since most pictures are made over it.
    main.resize(1200, 720);
    main.show();
    settleEvents();
    ScreenshotSession session{dm, main};
    for (const Screenshot& shot : screenshots()) {
        QWidget* w = shot.render(session);
        // nullptr means the entry was skipped and has already logged why.
        if (!w)
            continue;
        w->show();
        settleEvents();
        visit(QString::fromUtf8(shot.fileName), *w);
        // The main window stays shown as the backdrop. Every other widget is hidden before the
        // next entry, so pictures do not overlap.
        if (w != &main)
            w->hide();
        settleEvents();
    }
}

int runScreenshots(data::DataModule& dm, const QString& dir)
{
    // The folder is made with any missing parents; if that fails, no picture is taken.
    if (!QDir().mkpath(dir)) {
        screenshotLog() << "cannot create " << dir << Qt::endl;
        return 1;
    }
    int result = 0;
    // One failed save makes the run return 1, but the remaining pictures are still written.
    forEachScreen(dm, [&](const QString& fileName, QWidget& w) {
        // Taken at a screen scale other than 1, the pictures are named "TQK0000-sample@2x.png", so
        // that both sets can lie side by side in one folder.
        QString name = fileName;
        // The ratio is read from the widget itself, so it follows the scale the run was started
        // with.
        name.insert(name.lastIndexOf(QLatin1Char('.')), pictureSuffix(w.devicePixelRatio()));
        const QString file = QDir(dir).filePath(name);
        if (!w.grab().save(file, "PNG")) {
            screenshotLog() << "cannot write " << file << Qt::endl;
            result = 1;
        }
    });
    return result;
}

} // namespace app
