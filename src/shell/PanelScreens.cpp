/*
 * Keeps track of the open employee panels, opens them from the plot window's point menu, and
 * builds the panel screenshots. PanelRegistry maps a (panel kind, employee code) pair to a
 * QPointer, so a panel that has been destroyed reads as null without the registry being told. One
 * function-local registry is shared by the plot window's panels and the residual window's panels.
 * openEmployeePanel consults the registry, reads the employee row, builds the panel for its kind,
 * registers it, shows it, and then shifts it onto the screen. The screenshot panels are built
 * directly and are neither registered nor moved.
 */
#include "shell/PanelScreens.h"

#include "analysis/PlotWindow.h"
#include "analysis/AnalysisResultWindow.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "panels/EmployeePanels.h"
#include "panels/PanelForms.h"
#include "shell/AnalysisScreens.h"
#include "shell/OptimalScreens.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QScreen>
#include <QTextStream>

namespace panels {

// ---------------------------------------------------------------- registry

QWidget* PanelRegistry::find(int panelKind, int employeeCode) const
{
    // A key can still be present after its panel is destroyed; data() then gives nullptr, so that
    // panel is simply opened again.
    auto it = open_.find({panelKind, employeeCode});
    return it == open_.end() ? nullptr : it->second.data();
}

void PanelRegistry::add(int panelKind, int employeeCode, QWidget* panel)
{
    // Entries of destroyed panels read as null; drop them as new ones come.
    std::erase_if(open_, [](const auto& entry) { return entry.second.isNull(); });
    open_[{panelKind, employeeCode}] = panel;
}

void PanelRegistry::closeAll()
{
    // The map is moved out and cleared before any panel is closed. Any registry call made while
    // the panels close then sees an empty map instead of the map being looped over.
    auto open = std::move(open_);
    open_.clear();
    for (auto& [key, panel] : open) {
        // Entries whose panel was already destroyed, for example while an earlier panel closed,
        // read as null and are skipped.
        if (panel) {
            panel->close();
            delete panel.data();
        }
        // Processes pending events after each panel, so the work left by its close runs before the
        // next panel is handled.
        QApplication::processEvents();
    }
}

int PanelRegistry::openCount() const
{
    int n = 0;
    for (const auto& [key, panel] : open_)
        n += !panel.isNull();
    return n;
}

PanelRegistry& panelRegistry()
{
    // A function-local static, created on the first call and shared by every caller.
    static PanelRegistry registry;
    return registry;
}

// ---------------------------------------------------------------- opening

namespace {

// The panel of a kind for an employee, filled from the row (empty when the employee is gone).
EmployeePanel* makePanel(data::DataModule& dm, int panelKind, int employeeCode, const data::EmployeeRow& row, QWidget* parent)
{
    // Kinds Profile, Evaluation, Career and WageInfo share InfoPanel, with texts chosen by kind;
    // any kind not listed gives nullptr.
    switch (panelKind) {
    case kind::Profile:
    case kind::Evaluation:
    case kind::Career:
    case kind::WageInfo: {
        auto* p = new InfoPanel(panelKind, employeeCode, parent);
        p->fill(infoPanelTexts(panelKind, row, dm.state));
        return p;
    }
    case kind::OptimalWage: {
        auto* p = new OptimalWagePanel(dm, employeeCode, parent);
        p->fill(row);
        return p;
    }
    case kind::Image: {
        auto* p = new PhotoPanel(employeeCode, parent);
        p->fill(row);
        return p;
    }
    default:
        return nullptr;
    }
}

} // namespace

QWidget* openEmployeePanel(data::DataModule& dm, PanelRegistry& registry, int panelKind, int employeeCode, QPoint topLeft,
                           QWidget* parent)
{
    if (QWidget* open = registry.find(panelKind, employeeCode))
        return open;
    data::EmployeeRow row;
    // A failed read leaves an empty row, so a panel for an employee who no longer exists opens
    // empty instead of failing.
    if (!readEmployee(dm, employeeCode, row))
        row = data::EmployeeRow{};
    EmployeePanel* panel = makePanel(dm, panelKind, employeeCode, row, parent);
    if (!panel)
        return nullptr;
    registry.add(panelKind, employeeCode, panel);
    panel->move(topLeft);
    panel->show();
    // Wholly on the screen that holds the plot window, whatever the point's place: the frame is known
    // once the panel is shown.
    if (const QScreen* screen = parent ? parent->screen() : panel->screen()) {
        const QRect frame = panel->frameGeometry();
        // Shifts the panel by the difference between the frame kept on screen and the current
        // frame. If keptOnScreen gave (1620, 100) for a frame at (1900, 100), the panel moves 280
        // to the left.
        panel->move(panel->pos() + (keptOnScreen(frame, screen->availableGeometry()) - frame.topLeft()));
    }
    return panel;
}

void installEmployeePanels(analysis::PlotWindow& plot)
{
    analysis::PlotWindow* window = &plot;
    plot.openPanel = [window](int panelKind, const analysis::PlotPoint& point, QPoint labelGlobal) {
        // The panel's corner is 35 right of and 10 below the clicked label, in screen coordinates.
        openEmployeePanel(data::DataModule::current(), panelRegistry(), panelKind, point.sco, labelGlobal + QPoint(35, 10),
                          window);
    };
    // Closes every registered panel, including those opened from the residual window, because both
    // use the same registry.
    plot.closePanels = [] { panelRegistry().closeAll(); };
}

// ---------------------------------------------------------------- screenshots

namespace {

// The first regular employee (work form 1) of the sample company with a grade and an optimal wage
// (with a photo when withPhoto): the panels then show each of their lines filled. The optimal wage
// is given by running the sample analysis first.
std::optional<int> sampleEmployee(app::ScreenshotSession& s, const char* file, bool withPhoto)
{
    // The sample analysis runs first, because the query below accepts only employees whose FITKIN
    // is non-zero.
    if (!optimal::runSampleAnalysis(s, file))
        return std::nullopt;
    data::EmployeeRow row;
    const data::OpenCompanySettings& c = s.dm.state.CurrentCompany;
    // The SQL is built from integers only. ORDER BY SCO puts the lowest employee code first. A
    // photo path is required only when withPhoto is set.
    if (!data::SelectRow(s.dm.yearDb, s.dm.yearQuery, false, QStringLiteral("SELECT * FROM VSYAIN"),
                      QStringLiteral(" WHERE NENDO = ") + QString::number(c.NENDO.toInt()) + QStringLiteral(" AND KCO = ")
                          + QString::number(c.KCO.toInt())
                          + QStringLiteral(" AND SM1 = 1 AND TOUKYU > 0 AND FITKIN <> 0")
                          + (withPhoto ? QStringLiteral(" AND SPATH <> ''") : QString()) + QStringLiteral(" ORDER BY SCO"),
                      row)
        || !row.ok) {
        app::screenshotLog() << file << " skipped: the sample company has no employee" << Qt::endl;
        return std::nullopt;
    }
    return int(row.SCO.toLongLong());
}

QWidget* panelShot(app::ScreenshotSession& s, int panelKind, const char* file)
{
    // Only the image panel needs an employee with a photo.
    const auto code = sampleEmployee(s, file, panelKind == kind::Image);
    if (!code)
        return nullptr;
    data::EmployeeRow row;
    readEmployee(s.dm, *code, row);
    // Made directly, not through openEmployeePanel, so the panel is neither registered nor moved;
    // the main window owns it.
    QWidget* panel = makePanel(s.dm, panelKind, *code, row, &s.main);
    // Clears delete-on-close, whatever the panel set, so closing the shot does not destroy the
    // widget that was returned.
    panel->setAttribute(Qt::WA_DeleteOnClose, false);
    return panel;
}

} // namespace

QWidget* analysisResultScreenshot(app::ScreenshotSession& s)
{
    // The result window belongs to the sample wage plot, so that plot is built first.
    if (!analysis::plotWindow1010Screenshot(s))
        return nullptr;
    analysis::PlotWindow* plot = analysis::installAnalysisScreens(s.main).plotWindow;
    plot->mnAnalizeClick();
    return plot->analysisWindow();
}

QWidget* profilePanelScreenshot(app::ScreenshotSession& s)
{
    return panelShot(s, kind::Profile, "TQK1101-sample.png");
}

QWidget* evaluationPanelScreenshot(app::ScreenshotSession& s)
{
    return panelShot(s, kind::Evaluation, "TQK1101-evaluation.png");
}

QWidget* careerPanelScreenshot(app::ScreenshotSession& s)
{
    return panelShot(s, kind::Career, "TQK1101-career.png");
}

QWidget* wageInfoPanelScreenshot(app::ScreenshotSession& s)
{
    return panelShot(s, kind::WageInfo, "TQK1101-wage.png");
}

QWidget* optimalWagePanelScreenshot(app::ScreenshotSession& s)
{
    return panelShot(s, kind::OptimalWage, "TFS1106-sample.png");
}

QWidget* imagePanelScreenshot(app::ScreenshotSession& s)
{
    return panelShot(s, kind::Image, "TQK1107-sample.png");
}


} // namespace panels
