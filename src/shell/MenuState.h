#pragma once
// Which items of the main window's menu are usable. The decision depends on two facts only: whether
// a company is open, and whether its set-up is complete (basic settings saved, at least one work form,
// at least one evaluation). The main window copies the result onto its menu items and tool buttons.

#include <array>
#include <cstddef>

namespace data {
class DataModule;
}

namespace app {

// Every menu item of the main window that has a function, in menu order.
enum class MenuItem {
    New, Open, Close, Change, Delete, BasicSettings, WorkForms, Evaluation, Compact, Connection, Exit, // プロジェクト
    Employees, EmployeeImport, EmployeeExport, CostOfLiving, ModelData, ModelWages,                  // データ入力
    WagePlot, RaiseCurveAnalysis, CostOfLivingComparison, ModelWageComparison, RaiseCurveDesign,
    OptimalWage,                                                                                      // プロット分析
    RaiseManagement, AnnualUpdate,                                                                    // 昇給管理
    PersonalReport, WageReport, GroupWageReport, GroupRaiseReport,                                    // レポート
    Guide, Help, Version,                                                                             // ヘルプ
    Count
};

inline constexpr std::size_t menuItemCount = std::size_t(MenuItem::Count);

struct MenuState {
    std::array<bool, menuItemCount> enabled{};
    bool isEnabled(MenuItem item) const { return enabled[std::size_t(item)]; }
};

// The enabled state of every item. setupComplete is only looked at when a company is open. readOnly:
// another copy of the program writes to the folder; the items that do nothing but write (company
// registration, change and deletion, compaction, the connection setting, the employee import, the
// annual update) are off. The connection setting is usable with or without a company open.
MenuState menuStateFor(bool noCompany, bool setupComplete, bool readOnly = false);

// Whether the open company (CurrentCompanyCode, CurrentYear of the data module's state) is set up completely:
// its MKIGYOU1 row exists with FNK other than 9 (a new company keeps 9 until its basic settings are
// saved), and it has at least one SalaryName row and one MHYOUKA row. Read errors are shown by the
// table access layer and count as incomplete.
bool companySetupComplete(data::DataModule& dm);

} // namespace app
