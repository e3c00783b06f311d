#include "shell/MenuState.h"

#include "data/DataModule.h"
#include "data/DbAccess.h"

#include <initializer_list>

namespace app {

MenuState menuStateFor(bool noCompany, bool setupComplete, bool readOnly)
{
    MenuState s;
    const bool open = !noCompany;
    const bool ready = open && setupComplete;
    auto set = [&](std::initializer_list<MenuItem> items, bool value) {
        for (MenuItem i : items)
            s.enabled[std::size_t(i)] = value;
    };
    // Company administration works only with no company open; the company's own settings only
    // with one open; everything that analyses or prints employees also needs the set-up complete.
    set({MenuItem::New, MenuItem::Open, MenuItem::Change, MenuItem::Delete, MenuItem::Compact}, noCompany);
    set({MenuItem::Close, MenuItem::BasicSettings, MenuItem::WorkForms, MenuItem::Evaluation, MenuItem::CostOfLiving,
         MenuItem::ModelData, MenuItem::ModelWages},
        open);
    set({MenuItem::Employees, MenuItem::EmployeeImport, MenuItem::EmployeeExport, MenuItem::WagePlot, MenuItem::RaiseCurveAnalysis, MenuItem::CostOfLivingComparison,
         MenuItem::ModelWageComparison, MenuItem::RaiseCurveDesign, MenuItem::OptimalWage, MenuItem::RaiseManagement,
         MenuItem::AnnualUpdate, MenuItem::PersonalReport, MenuItem::WageReport, MenuItem::GroupWageReport,
         MenuItem::GroupRaiseReport},
        ready);
    set({MenuItem::Connection, MenuItem::Exit, MenuItem::Guide, MenuItem::Help, MenuItem::Version}, true);
    // The screens that also show data stay open to reading; their saves are refused by the table
    // access layer.
    if (readOnly)
        set({MenuItem::New, MenuItem::Change, MenuItem::Delete, MenuItem::Compact, MenuItem::Connection, MenuItem::EmployeeImport,
             MenuItem::AnnualUpdate},
            false);
    return s;
}

bool companySetupComplete(data::DataModule& dm)
{
    const data::AppState& st = dm.state;
    // Built from the integers the program holds, never from text.
    const QString where = QStringLiteral(" WHERE NENDO = ") + QString::number(st.CurrentYear)
        + QStringLiteral("   AND KCO   = ") + QString::number(st.CurrentCompanyCode);

    data::CompanyRow kigyo;
    if (!data::SelectRow(dm.controlDb, dm.controlQuery, false, QStringLiteral("select * from MKIGYOU1"), where, kigyo) || !kigyo.ok)
        return false;
    if (kigyo.FNK.trimmed() == QStringLiteral("9"))
        return false;

    data::WorkFormRow salary;
    if (!data::SelectRow(dm.yearDb, dm.yearQuery, false, QStringLiteral("select * from SalaryName"), where, salary) || !salary.ok)
        return false;

    data::PersonnelEvaluationRow hyouka;
    if (!data::SelectRow(dm.yearDb, dm.yearQuery, false, QStringLiteral("select * from MHYOUKA"), where, hyouka) || !hyouka.ok)
        return false;

    // The band and matrix tables only ever served the hidden band-design menu, which has no function
    // here, so they are not read.
    return true;
}

} // namespace app
