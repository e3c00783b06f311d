/*
 * Connects the report menu items to their dialogs over one shared print preview, and builds the
 * report screenshots from the sample company. The menu openers make each dialog on the stack and
 * run it modally. The preview is found among the main window's direct children, or made there on
 * the first call. The screenshot functions open the sample company, load the tables and print into
 * dm.state.PreviewFile. They hand the result to previewPicture, which turns a written document
 * into a preview widget and deletes the file when that widget is destroyed.
 */
#include "shell/ReportScreens.h"

#include "analysis/PlotWindow.h"
#include "common/ComboHelpers.h"
#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "reports/ChartPrinting.h"
#include "reports/PersonalReport.h"
#include "reports/PrintPreviewDialog.h"
#include "reports/ReportJobs.h"
#include "reports/GroupReportDialog.h"
#include "reports/PersonalReportDialog.h"
#include "reports/WageReportDialog.h"
#include "shell/AnalysisScreens.h"
#include "shell/MenuState.h"
#include "shell/MainWindow.h"

#include <QComboBox>
#include <QFile>
#include <QTextStream>

namespace reports {

PrintPreviewDialog* printPreview(app::MainWindow& main)
{
    // Only direct children are searched, and the preview made here is one, so later calls find and
    // reuse it.
    auto* preview = main.findChild<PrintPreviewDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (!preview)
        preview = new PrintPreviewDialog(&main);
    return preview;
}

void installReportScreens(app::MainWindow& main)
{
    PrintPreviewDialog* preview = printPreview(main);
    // The openers capture main by reference and the preview by pointer; the preview is parented to
    // main.
    const auto group = [&main, preview] {
        // The kind was set by the menu handler before it came here.
        GroupReportDialog screen(main.dm(), preview, &main);
        screen.exec();
    };
    main.setScreenOpener(app::MenuItem::GroupWageReport, group);
    main.setScreenOpener(app::MenuItem::GroupRaiseReport, group);
    main.setScreenOpener(app::MenuItem::PersonalReport, [&main, preview] {
        PersonalReportDialog screen(main.dm(), preview, &main);
        screen.exec();
    });
    main.setScreenOpener(app::MenuItem::WageReport, [&main, preview] {
        WageReportDialog screen(main.dm(), preview, &main);
        screen.exec();
    });
    // The plot window's 印刷 button and menu item.
    installChartPrinting(*analysis::installAnalysisScreens(main).plotWindow);
}

namespace {

// Marks 1..3 of the sample company, every grade and work form.
void chooseFirstMarks(RangeDialog* screen)
{
    app::SelectComboCode(screen->cmbMarkSTart, 1);
    app::SelectComboCode(screen->cmbMarkEnd, 3);
}


template <class Screen>
Screen* reportScreen(app::ScreenshotSession& s, const char* fileName)
{
    if (!s.openSampleCompany(fileName))
        return nullptr;
    // No preview is passed because only the screen itself is pictured. It is parented to the main
    // window, so it goes when that window does.
    auto* screen = new Screen(s.dm, nullptr, &s.main);
    chooseFirstMarks(screen);
    return screen;
}

} // namespace

QWidget* previewPicture(app::ScreenshotSession& s, const char* fileName)
{
    // The path is copied now, so the removal on destroy deletes this document even if PreviewFile
    // changes later.
    const QString file = s.dm.state.PreviewFile;
    if (file.isEmpty()) {
        app::screenshotLog() << fileName << " skipped: no report was written" << Qt::endl;
        return nullptr;
    }
    auto* preview = new PrintPreviewDialog(&s.main);
    QObject::connect(preview, &QObject::destroyed, [file] { QFile::remove(file); });
    // The window is taken out of any maximised state so the resize to 900 x 1220 holds, a size the
    // page fits in at 100 %.
    preview->setWindowState(Qt::WindowNoState);
    preview->resize(900, 1220);
    return preview;
}

QWidget* groupReportScreenshot(app::ScreenshotSession& s)
{
    // The state value is set before the screen is made, as the group opener expects it to be.
    s.dm.state.GroupReportKind = 2;
    return reportScreen<GroupReportDialog>(s, "TQK0090-sample.png");
}

QWidget* groupReportPreviewScreenshot(app::ScreenshotSession& s)
{
    const char* name = "TfrmPrintPreview-0090.png";
    if (!s.openSampleCompany(name))
        return nullptr;
    s.dm.state.GroupReportKind = 2;
    // The dialog is built only for its default selection, which becomes the range of the printed
    // report. It is destroyed on return.
    GroupReportDialog screen(s.dm, nullptr, &s.main);
    ReportWriter w;
    app::LoadBandTable();
    app::LoadMatrixTable();
    app::LoadEvaluationSymbols();
    // A failed print clears PreviewFile, so previewPicture skips with a log line instead of
    // showing an earlier document.
    if (!printGroupReport(s.dm, w, GroupReportKind::Wage, screen.selection()))
        s.dm.state.PreviewFile.clear();
    return previewPicture(s, name);
}

QWidget* personalReportScreenshot(app::ScreenshotSession& s)
{
    return reportScreen<PersonalReportDialog>(s, "TQK5000-sample.png");
}

QWidget* wageReportScreenshot(app::ScreenshotSession& s)
{
    return reportScreen<WageReportDialog>(s, "TQK5010-sample.png");
}

namespace {

QWidget* personalPreview(app::ScreenshotSession& s, PersonalReportKind kind, const char* name)
{
    if (!s.openSampleCompany(name))
        return nullptr;
    app::LoadWageForms();
    app::LoadBandTable();
    app::LoadMatrixTable();
    app::LoadEvaluationSymbols();
    // Group 6 of the sample company: five employees on two pages, one with a photo on the first.
    SelectionRange r;
    // Start and end are both 6. The texts come from the same lookup markText uses in a
    // command-line run.
    r.markStart = r.markEnd = 6;
    r.markStartText = r.markEndText = app::itemName(app::MarkItemText(6));
    ReportWriter w;
    if (!printPersonalReport(s.dm, w, kind, r))
        s.dm.state.PreviewFile.clear();
    return previewPicture(s, name);
}

} // namespace

QWidget* personalReportPreviewScreenshot(app::ScreenshotSession& s)
{
    return personalPreview(s, PersonalReportKind::Personal, "TfrmPrintPreview-5000.png");
}

QWidget* wageReportPreviewScreenshot(app::ScreenshotSession& s)
{
    return personalPreview(s, PersonalReportKind::Wage, "TfrmPrintPreview-5010.png");
}


} // namespace reports
