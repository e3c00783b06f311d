// Opening the screens that list every employee, for synthetic companies of 1,000, 10,000 and
// 100,000 employees: the employee register (register_open) and raise management (raise_open), each
// made, prepared and shown offscreen until its first rows are painted. The floor of each is the bare
// read of the rows the screen lists (the same SQL through the sqlite3 C API, native values only):
// what a screen that read its whole list before showing it could not go below. Target: under 300 ms
// at 100,000, whatever the floor. Sizes from the command line (see Figures.h).

#include "Figures.h"
#include "SyntheticCompany.h"
#include "data/DataModule.h"
#include "master/EmployeeRegisterDialog.h"
#include "platform/ScriptedDialogs.h"
#include "raise/RaiseManagementDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Opens the screen as the menu does (made, prepared, shown) and waits until it is painted.
template <class Screen>
void openWork(benchmark::State& state)
{
    auto& co = bench::sharedCompany(int(state.range(0)));
    data::DataModule dm(co.programDir());
    bench::openCompany(dm, co);
    platform::ScriptedDialogs dialogs;
    for (auto _ : state) {
        auto* screen = new Screen(dm);
        screen->Prepare();
        screen->show();
        QCoreApplication::processEvents();
        // The first rows are on the screen once the window has been painted.
        const QPixmap shown = screen->grab();
        benchmark::DoNotOptimize(shown.cacheKey());
        state.PauseTiming();
        dm.state.DataChanged = 0;
        screen->hide();
        delete screen;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (!dialogs.texts().isEmpty())
        std::fprintf(stderr, "messages: %s\n", dialogs.texts().join(QLatin1Char('|')).toUtf8().constData());
}

void listFloor(benchmark::State& state)
{
    auto& co = bench::sharedCompany(int(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open(co.yearDatabase().toUtf8().constData(), &db);
    for (auto _ : state)
        if (bench::readAllFloor(db, "SELECT * FROM VSYAIN WHERE NENDO = 2020 AND   KCO   = 1 ORDER BY KCO,SCO") != co.employees())
            state.SkipWithError("wrong row count");
    sqlite3_close(db);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Options o = bench::initialize(&argc, argv);
    bench::addFigure("register_open", listFloor, openWork<master::EmployeeRegisterDialog>, o);
    bench::addFigure("raise_open", listFloor, openWork<salary::RaiseManagementDialog>, o);
    return bench::run();
}
