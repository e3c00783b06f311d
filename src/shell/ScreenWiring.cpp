/*
 * Registers, for each menu item of the main window, the function that opens its screen. Master
 * screens open through the master run functions. The raise screens are made on the stack, prepared
 * and shown modally. The analysis, panel, optimal, curve, yardstick and report groups install
 * their own openers. The analysis screens are installed first because the other groups attach to
 * the plot window they provide; every opener captures main and dm by reference, so both must
 * outlive the openers.
 */
#include "shell/ScreenWiring.h"

#include "data/DataModule.h"
#include "raise/RaiseManagementDialog.h"
#include "raise/AnnualUpdateDialog.h"
#include "shell/AnalysisScreens.h"
#include "shell/CurveScreens.h"
#include "shell/MasterScreens.h"
#include "shell/OptimalScreens.h"
#include "shell/PanelScreens.h"
#include "shell/ReportScreens.h"
#include "shell/ConnectionDialog.h"
#include "shell/GuideDialog.h"
#include "shell/VersionDialog.h"
#include "shell/MainWindow.h"
#include "shell/YardstickScreens.h"

namespace app {

namespace {

// Screens made for each use: created, prepared, shown modally, destroyed on return.
template <class Screen>
void showModal(MainWindow& main, data::DataModule& dm)
{
    // Prepare runs before exec so the screen is filled before it shows; the screen is destroyed
    // when exec returns.
    Screen screen(dm, &main);
    screen.Prepare();
    screen.exec();
}

void showRaiseManagement(MainWindow& main, data::DataModule& dm)
{
    salary::RaiseManagementDialog screen(dm, &main);
    // Its 標語 button opens the evaluation conversion over it.
    screen.setEvaluationOpener([&screen] { master::runEvaluationConversionDialog(&screen); });
    screen.Prepare();
    screen.exec();
}

} // namespace

void connectScreens(MainWindow& main, data::DataModule& dm)
{
    main.setScreenOpener(MenuItem::BasicSettings, [&main] { master::runBasicSettingsDialog(&main); });
    main.setScreenOpener(MenuItem::WorkForms, [&main] { master::runWorkFormsDialog(&main); });
    main.setScreenOpener(MenuItem::Evaluation, [&main] { master::runEvaluationConversionDialog(&main); });
    main.setScreenOpener(MenuItem::Employees, [&main] { master::runEmployeeRegisterDialog(&main); });
    main.setScreenOpener(MenuItem::EmployeeImport, [&main] { master::runEmployeeImport(&main); });
    main.setScreenOpener(MenuItem::EmployeeExport, [&main] { master::runEmployeeExport(&main); });
    // The plot window and the wage plot live as long as the main window.
    analysis::installAnalysisScreens(main);
    panels::installEmployeePanels(*analysis::installAnalysisScreens(main).plotWindow);
    optimal::installOptimalScreens(main, *analysis::installAnalysisScreens(main).plotWindow);
    curves::installCurveScreens(main, *analysis::installAnalysisScreens(main).plotWindow);
    yardstick::installYardstickScreens(main, *analysis::installAnalysisScreens(main).plotWindow);
    main.setScreenOpener(MenuItem::RaiseManagement, [&main, &dm] { showRaiseManagement(main, dm); });
    main.setScreenOpener(MenuItem::AnnualUpdate, [&main, &dm] { showModal<salary::AnnualUpdateDialog>(main, dm); });
    reports::installReportScreens(main);
    // The guide dialog gets the program folder, where the guide's files are looked for.
    main.setScreenOpener(MenuItem::Guide, [&main, &dm] { runGuideDialog(dm.state.ProgramDir, &main); });
    main.setScreenOpener(MenuItem::Version, [&main] { VersionDialog(&main).exec(); });
    main.setScreenOpener(MenuItem::Connection, [&main, &dm] {
        // The server address is derived from the control database path each time the dialog opens,
        // so it follows the connection in use at that moment.
        ConnectionDialog(dm.state.ProgramDir, data::serverUrlOf(dm.controlDatabasePath()), &main).exec();
    });
}

} // namespace app
