/*
 * Drives a new company from registration to full setup through the main window alone, checking the
 * control database and which menu actions are enabled along the way. Registering and then opening
 * the company both go through the company dialog, whose mode beginCompanyAction chooses before the
 * dialog is shown. Each settings screen is swapped in through setScreenOpener, so a menu click
 * builds the real dialog, fills it, saves it and closes it before the click returns. The employee
 * actions are checked after each screen to show that only the last of the three saves enables
 * them.
 */
#include "master/WorkFormsDialog.h"
#include "master/BasicSettingsDialog.h"
#include "MasterFixture.h"
#include "raise/EvaluationConversionDialog.h"
#include "shell/MenuState.h"
#include "shell/MainWindow.h"
#include "shell/CompanyDialog.h"
#include "shell/CompanyDataDialog.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using app::MenuItem;

namespace {

// A company registered and opened through the company dialog becomes complete once its basic
// settings, one work form and one evaluation have been saved from their screens; the main window
// then enables everything that works on employees.
TEST(MasterCompanySetup, SavingTheThreeSettingsScreensCompletesANewCompany)
{
    ensureApplication();
    TestHome home;
    installControlRows(home);
    data::DataModule& dm = home.dm();
    app::MainWindow main(dm);

    ASSERT_TRUE(main.beginCompanyAction(1));
    main.companyDialog()->show();
    main.companyDialog()->btnAdd->click();
    ASSERT_TRUE(main.companyData()->isVisible());
    main.companyData()->txtCorpName->setText(QStringLiteral("新設株式会社"));
    main.companyData()->btnAdd->click();
    // Adding the company writes exactly one MKIGYOU1 row for NENDO 2020.
    ASSERT_EQ(scalar(dm.controlDb, QStringLiteral("select count(*) from MKIGYOU1 where NENDO = 2020")), 1);

    ASSERT_TRUE(main.beginCompanyAction(4));
    main.companyDialog()->show();
    main.companyDialog()->btnAdd->click();
    ASSERT_EQ(dm.state.CompanyOpen, 1);
    // The code of the opened company is kept so that its MKIGYOU1 row can be found after the basic
    // settings are saved.
    const int kco = dm.state.CurrentCompanyCode;
    EXPECT_FALSE(app::companySetupComplete(dm));
    EXPECT_FALSE(main.action(MenuItem::Employees)->isEnabled());

    // The lambdas capture dm and main by reference. That holds because each one runs inside a menu
    // click below, while both objects are still alive.
    main.setScreenOpener(MenuItem::BasicSettings, [&] {
        master::BasicSettingsDialog screen(dm, &main);
        screen.Prepare();
        screen.show();
        screen.btnAdd->click();
        screen.btnClose->click();
    });
    main.setScreenOpener(MenuItem::WorkForms, [&] {
        master::WorkFormsDialog screen(dm, &main);
        screen.Prepare();
        screen.show();
        screen.chooseId(1);
        screen.txtName->setText(QStringLiteral("正社員"));
        screen.btnAdd->click();
        screen.btnClose->click();
    });
    main.setScreenOpener(MenuItem::Evaluation, [&] {
        salary::EvaluationConversionDialog screen(dm, &main);
        screen.Prepare();
        screen.show();
        screen.Grid->setRows({{QStringLiteral("1"), QStringLiteral("S"), QStringLiteral("3")}});
        screen.btnAdd->click();
        screen.btnClose->click();
    });

    main.mnBaseClick();
    EXPECT_EQ(textAt(dm.controlDb, QStringLiteral("select FNK from MKIGYOU1 where KCO = ") + QString::number(kco)),
              QStringLiteral("1"))
        << "saved as shown: a new company counts ages to today";
    // Basic settings alone, and then with work forms added, are not enough: the action stays
    // disabled until the evaluation screen is saved as well.
    EXPECT_FALSE(main.action(MenuItem::Employees)->isEnabled());
    main.mnSararyNameClick();
    EXPECT_FALSE(main.action(MenuItem::Employees)->isEnabled());
    main.mnHyoukaClick();

    EXPECT_TRUE(app::companySetupComplete(dm));
    for (MenuItem item : {MenuItem::Employees, MenuItem::WagePlot, MenuItem::OptimalWage, MenuItem::RaiseManagement,
                          MenuItem::AnnualUpdate, MenuItem::PersonalReport, MenuItem::GroupRaiseReport})
        EXPECT_TRUE(main.action(item)->isEnabled()) << int(item);
    EXPECT_TRUE(main.toolButton(MenuItem::Employees)->isEnabled());
    // None of the three screens may have raised a message box.
    EXPECT_TRUE(home.dialogs.texts().isEmpty()) << s(home.dialogs.texts().join(u'|'));
    home.expectNoUnexpected();
}

} // namespace
