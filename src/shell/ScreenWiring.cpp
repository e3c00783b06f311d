#include "shell/ScreenWiring.h"

#include "data/DataModule.h"
#include "raise/TQK3010.h"
#include "raise/TQK3030.h"
#include "shell/AnalysisScreens.h"
#include "shell/CurveScreens.h"
#include "shell/MasterScreens.h"
#include "shell/OptimalScreens.h"
#include "shell/PanelScreens.h"
#include "shell/ReportScreens.h"
#include "shell/TfrmConnection.h"
#include "shell/TfrmGuide.h"
#include "shell/TfrmVersion.h"
#include "shell/TQK0000.h"
#include "shell/YardstickScreens.h"

namespace app {

namespace {

// Screens made for each use: created, prepared, shown modally, destroyed on return.
template <class Screen>
void showModal(TQK0000& main, data::TFDM& dm)
{
    Screen screen(dm, &main);
    screen.Prepare();
    screen.exec();
}

void showRaiseManagement(TQK0000& main, data::TFDM& dm)
{
    salary::TQK3010 screen(dm, &main);
    // Its 標語 button opens the evaluation conversion over it.
    screen.setEvaluationOpener([&screen] { master::runTQK3020(&screen); });
    screen.Prepare();
    screen.exec();
}

} // namespace

void connectScreens(TQK0000& main, data::TFDM& dm)
{
    main.setScreenOpener(MenuItem::Base, [&main] { master::runTQK0070(&main); });
    main.setScreenOpener(MenuItem::SalaryName, [&main] { master::runTfrmSalaryName(&main); });
    main.setScreenOpener(MenuItem::Hyouka, [&main] { master::runTQK3020(&main); });
    main.setScreenOpener(MenuItem::Worker, [&main] { master::runTQK0030(&main); });
    main.setScreenOpener(MenuItem::WorkerImport, [&main] { master::runEmployeeImport(&main); });
    main.setScreenOpener(MenuItem::WorkerExport, [&main] { master::runEmployeeExport(&main); });
    // The plot window and the wage plot live as long as the main window.
    analysis::installAnalysisScreens(main);
    panels::installEmployeePanels(*analysis::installAnalysisScreens(main).plotWindow);
    optimal::installOptimalScreens(main, *analysis::installAnalysisScreens(main).plotWindow);
    curves::installCurveScreens(main, *analysis::installAnalysisScreens(main).plotWindow);
    yardstick::installYardstickScreens(main, *analysis::installAnalysisScreens(main).plotWindow);
    main.setScreenOpener(MenuItem::SalaryInput, [&main, &dm] { showRaiseManagement(main, dm); });
    main.setScreenOpener(MenuItem::NendoUpdate, [&main, &dm] { showModal<salary::TQK3030>(main, dm); });
    reports::installReportScreens(main);
    main.setScreenOpener(MenuItem::BeforeUse, [&main, &dm] { runTfrmGuide(dm.state.ProgramDir, &main); });
    main.setScreenOpener(MenuItem::Version, [&main] { TfrmVersion(&main).exec(); });
    main.setScreenOpener(MenuItem::Connection, [&main, &dm] {
        TfrmConnection(dm.state.ProgramDir, data::serverUrlOf(dm.controlDatabasePath()), &main).exec();
    });
}

} // namespace app
