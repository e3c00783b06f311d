/*
 * Tests the rule that turns three flags (no company, set-up complete, read-only) into enabled menu
 * items, and companySetupComplete, which works out the set-up flag for the current company and
 * year. The item groups below are combined with unite and without into the expected set. Each case
 * checks every MenuItem, so an item enabled outside its groups also fails. The set-up tests add
 * companies to a TestHome and complete the steps one at a time.
 */
#include "AppFixture.h"
#include "shell/MenuState.h"

#include <set>

using app::MenuItem;

namespace {

using Items = std::set<MenuItem>;

// Enabled in every state unless read-only; read-only takes Connection away.
const Items always = {MenuItem::Connection, MenuItem::Exit, MenuItem::Guide, MenuItem::Help, MenuItem::Version};
// Enabled only while no company is open.
const Items administration = {MenuItem::New, MenuItem::Open, MenuItem::Change, MenuItem::Delete, MenuItem::Compact};
// Enabled while a company is open, whether or not its set-up is complete.
const Items companySettings = {MenuItem::Close,  MenuItem::BasicSettings,      MenuItem::WorkForms, MenuItem::Evaluation,
                               MenuItem::CostOfLiving, MenuItem::ModelData, MenuItem::ModelWages};
// Enabled only when a company is open and its set-up is complete.
const Items analysis = {MenuItem::Employees,      MenuItem::EmployeeImport,    MenuItem::EmployeeExport,
                        MenuItem::WagePlot,  MenuItem::RaiseCurveAnalysis,
                        MenuItem::CostOfLivingComparison,  MenuItem::ModelWageComparison, MenuItem::RaiseCurveDesign,
                        MenuItem::OptimalWage,         MenuItem::RaiseManagement,     MenuItem::AnnualUpdate,
                        MenuItem::PersonalReport,    MenuItem::WageReport,        MenuItem::GroupWageReport,
                        MenuItem::GroupRaiseReport};

// The union of the groups; an item in several groups appears once, because Items is a set.
Items unite(std::initializer_list<Items> parts)
{
    Items all;
    for (const Items& p : parts)
        all.insert(p.begin(), p.end());
    return all;
}

// Takes the set by value and erases each item of off; items that are not in it are ignored.
Items without(Items all, const Items& off)
{
    for (MenuItem i : off)
        all.erase(i);
    return all;
}

// What a copy that opened the folder read-only cannot use at all.
const Items writing = {MenuItem::New, MenuItem::Change, MenuItem::Delete, MenuItem::Compact, MenuItem::Connection, MenuItem::EmployeeImport,
                       MenuItem::AnnualUpdate};

// The three flags go to menuStateFor in this order. readOnly defaults to false, so the first four
// cases leave it out.
struct StateCase {
    const char* name;
    bool noCompany;
    bool setupComplete;
    Items enabled;
    bool readOnly = false;
};

} // namespace

TEST(MenuState, EnabledItemsFollowCompanyAndSetup)
{
    const StateCase cases[] = {
        {"no company", true, false, unite({always, administration})},
        // Without a company the set-up flag means nothing.
        {"no company, flag set", true, true, unite({always, administration})},
        {"open, set-up incomplete", false, false, unite({always, companySettings})},
        {"open, set-up complete", false, true, unite({always, companySettings, analysis})},
        // Read-only: the screens stay open to reading, the items that only write are off.
        {"read-only, no company", true, false, without(unite({always, administration}), writing), true},
        {"read-only, open, set-up complete", false, true, without(unite({always, companySettings, analysis}), writing),
         true},
    };
    for (const StateCase& c : cases) {
        const app::MenuState state = app::menuStateFor(c.noCompany, c.setupComplete, c.readOnly);
        // Walks every item by index, not only the expected ones, so anything enabled by mistake is
        // caught.
        for (std::size_t i = 0; i < app::menuItemCount; ++i) {
            const auto item = MenuItem(i);
            EXPECT_EQ(state.isEnabled(item), c.enabled.count(item) == 1) << c.name << ", item " << i;
        }
    }
}

// Each step of the set-up alone leaves the company incomplete; only all three together complete it,
// and another company's rows never count.
TEST(MenuState, SetupIsCompleteOnlyWithSettingsWorkFormAndEvaluation)
{
    // Two companies in 2020, so the test can show that another company's completed set-up does not
    // count.
    TestHome home;
    addCompany(home, 2020, 1, QStringLiteral("甲社"));
    addCompany(home, 2020, 2, QStringLiteral("乙社"));
    data::AppState& st = home.dm().state;
    st.CurrentYear = 2020;
    st.CurrentCompanyCode = 1;
    EXPECT_FALSE(app::companySetupComplete(home.dm())) << "a new company";

    // Completes company 2 while the current company stays 1.
    completeSetup(home, 2020, 2);
    EXPECT_FALSE(app::companySetupComplete(home.dm())) << "only the other company is complete";

    completeStep(home, 2020, 1, SetupStep::BasicSettings);
    EXPECT_FALSE(app::companySetupComplete(home.dm())) << "basic settings only";
    completeStep(home, 2020, 1, SetupStep::WorkForm);
    EXPECT_FALSE(app::companySetupComplete(home.dm())) << "no evaluation yet";
    completeStep(home, 2020, 1, SetupStep::Evaluation);
    EXPECT_TRUE(app::companySetupComplete(home.dm()));

    // Company 1 has no row in 2021, so changing only the year makes the set-up incomplete again.
    st.CurrentYear = 2021;
    EXPECT_FALSE(app::companySetupComplete(home.dm())) << "no MKIGYOU1 row in that year";
    home.expectNoUnexpected();
}

// Basic settings are required: the other two steps without them leave the company incomplete.
TEST(MenuState, WorkFormAndEvaluationWithoutBasicSettingsStayIncomplete)
{
    TestHome home;
    addCompany(home, 2020, 1, QStringLiteral("甲社"));
    completeStep(home, 2020, 1, SetupStep::WorkForm);
    completeStep(home, 2020, 1, SetupStep::Evaluation);
    home.dm().state.CurrentYear = 2020;
    home.dm().state.CurrentCompanyCode = 1;
    EXPECT_FALSE(app::companySetupComplete(home.dm()));
}
