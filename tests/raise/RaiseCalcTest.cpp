// The arithmetic of raise management without widgets: totals, the wage-table key and look-up, and
// saving one employee's raise.

#include "data/EmployeePages.h"
#include "RaiseFixture.h"
#include "raise/RaiseCalc.h"

using namespace fixture;
using namespace salary;

TEST(RaiseTotals, SumsAndRaisesOfTheItems)
{
    struct Case {
        const char* what;
        RaiseInput in;
        RaiseTotals out;
    };
    const qint64 big = 2000000000;   // three of them pass 32 bits
    // In the first case calcSteps is 10 + 5 = 15, each base after is base plus its raise (200000 +
    // 4000 = 204000), the allowance raise is after minus before (12000 − 10000 = 2000), the
    // scheduled pay is base sum plus allowance sum (235000 + 17000 = 252000), and the annual pay
    // is twelve times it (3024000).
    const Case cases[] = {
        {"raise of base pay and allowance",
         {10, 5, {200000, 30000, 0}, {4000, 1000, 0}, {10000, 5000, 0, 0, 0}, {12000, 5000, 0, 0, 0}},
         {15, {204000, 31000, 0}, 230000, 235000, 5000, {2000, 0, 0, 0, 0}, 15000, 17000, 2000, 245000, 252000, 7000,
          3024000}},
        {"a cut and an allowance that ends",
         {0, 0, {300000, 0, 0}, {-10000, 0, 0}, {0, 0, 0, 0, 8000}, {0, 0, 0, 0, 0}},
         {0, {290000, 0, 0}, 300000, 290000, -10000, {0, 0, 0, 0, -8000}, 8000, 0, -8000, 308000, 290000, -18000,
          3480000}},
        {"amounts beyond 32 bits",
         {300, 6, {big, big, big}, {big / 4, 0, 0}, {big, 0, 0, 0, 0}, {big, 0, 0, 0, 0}},
         {306, {big + big / 4, big, big}, 3 * big, 3 * big + big / 4, big / 4, {0, 0, 0, 0, 0}, big, big, 0, 4 * big,
          4 * big + big / 4, big / 4, 12 * (4 * big + big / 4)}},
    };
    // Each field of RaiseTotals is compared on its own, so a failure names the field, and
    // SCOPED_TRACE names the case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RaiseTotals t = raiseTotals(c.in);
        EXPECT_EQ(t.calcSteps, c.out.calcSteps);
        EXPECT_EQ(t.baseAfter, c.out.baseAfter);
        EXPECT_EQ(t.baseBeforeSum, c.out.baseBeforeSum);
        EXPECT_EQ(t.baseAfterSum, c.out.baseAfterSum);
        EXPECT_EQ(t.baseUpSum, c.out.baseUpSum);
        EXPECT_EQ(t.allowanceUp, c.out.allowanceUp);
        EXPECT_EQ(t.allowanceBeforeSum, c.out.allowanceBeforeSum);
        EXPECT_EQ(t.allowanceAfterSum, c.out.allowanceAfterSum);
        EXPECT_EQ(t.allowanceUpSum, c.out.allowanceUpSum);
        EXPECT_EQ(t.scheduledBefore, c.out.scheduledBefore);
        EXPECT_EQ(t.scheduledAfter, c.out.scheduledAfter);
        EXPECT_EQ(t.scheduledUp, c.out.scheduledUp);
        EXPECT_EQ(t.annualAfter, c.out.annualAfter);
    }
}

// The key is made only from grades 1 to 9 and steps 0 to 999 written as whole numbers. Spaces
// around them may stand, and the grade may carry a " : " label after its number. Zero, ten, signs,
// fractions, trailing words and empty text give no key.
TEST(WageKey, OnlyWholeGradesAndStepsInRangeMakeAKey)
{
    struct Case {
        const char* grade;
        const char* step;
        std::optional<std::pair<int, int>> key;
    } const cases[] = {
        {"3 : 第３等級", "15", std::pair{3, 15}},
        {"9", "0", std::pair{9, 0}},
        {" 1 ", " 999 ", std::pair{1, 999}},
        {"0 : 指定なし", "5", std::nullopt},
        {"10", "5", std::nullopt},
        {"-1", "5", std::nullopt},
        {"abc", "5", std::nullopt},
        {"3", "1000", std::nullopt},
        {"3", "-1", std::nullopt},
        {"3", "1.5", std::nullopt},
        {"3", "1 OR 1=1", std::nullopt},
        {"3", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grade) + " / " + c.step);
        const auto k = wageKey(QString::fromUtf8(c.grade), QString::fromUtf8(c.step));
        // ASSERT stops the case before the key is dereferenced when its presence is not what was
        // expected.
        ASSERT_EQ(k.has_value(), c.key.has_value());
        if (k) {
            EXPECT_EQ(k->grade, c.key->first);
            EXPECT_EQ(k->step, c.key->second);
        }
    }
}

namespace {

// Company 1 of 2019 open, with wage table 1 of three steps: KIN<g> of step s is 100000 + 1000 g + s.
class RaiseData : public ::testing::Test {
protected:
    // The employee's band and role evaluations are set up so the save test can see which of them
    // survive. Only role evaluation 1 has a YHYOUKA row of the year.
    void SetUp() override
    {
        data::EmployeeRow e = employee(1, 2019, 1);
        e.BANDID = 5;          // no such band
        e.YHYOUKA = 1;         // a role evaluation of the year
        e.NEWBANDID = 0;
        e.NEWYHYOUKA = 9;      // none
        buildCompany(home, {e});
        data::DataModule& dm = home.dm();
        dm.state.CompanyOpen = 1;
        dm.state.CurrentCompanyCode = 1;
        dm.state.CurrentYear = 2019;
        dm.state.CurrentCompany.KCO = QStringLiteral("1");
        dm.state.CurrentCompany.NENDO = QStringLiteral("2019");
        // Writes one DCHINGIN2 row per step 1 to 3 for table 1, with KIN1 to KIN9 holding the
        // amounts of grades 1 to 9. Grade 3 of step 2, for example, is 100000 + 3000 + 2 = 103002.
        for (int step = 1; step <= 3; ++step) {
            QString sql = QStringLiteral("INSERT INTO DCHINGIN2 (KCO, NENDO, SKCO, GOUHOU, KIN1, KIN2, KIN3, KIN4, KIN5, KIN6, "
                                         "KIN7, KIN8, KIN9) VALUES (1, 2019, 1, %1")
                              .arg(step);
            for (int g = 1; g <= 9; ++g)
                sql += QStringLiteral(", %1").arg(100000 + 1000 * g + step);
            ASSERT_TRUE(dm.yearDb.executeRaw(sql + QLatin1Char(')')));
        }
        ASSERT_TRUE(dm.yearDb.executeRaw(QStringLiteral("INSERT INTO YHYOUKA VALUES (1, 2019, 1, 'S')")));
    }
    // Every test of this fixture also fails if the home saw anything it did not expect.
    void TearDown() override { home.expectNoUnexpected(); }

    TestHome home;
};

} // namespace

// Links 1 and 2 both look the table up and link 0 skips it. A missing grade or step text also
// skips, while a key with no matching row gives NotFound and an amount of 0.
TEST_F(RaiseData, TheWageTableIsLookedUpWithTheTypedGradeAndStep)
{
    struct Case {
        int link;
        const char* grade;
        const char* step;
        WageLookup outcome;
        qint64 amount;
    } const cases[] = {
        {2, "3 : 第３等級", "2", WageLookup::Found, 103002},
        {1, "9", "3", WageLookup::Found, 109003},
        {2, "3", "50", WageLookup::NotFound, 0},           // no row of that step
        {2, "12", "2", WageLookup::NotFound, 0},           // no such grade
        {2, "3", "2; DELETE FROM DCHINGIN2", WageLookup::NotFound, 0},
        {0, "3", "2", WageLookup::Skipped, 0},             // pay not linked to the table
        {2, "", "2", WageLookup::Skipped, 0},
        {2, "3", "", WageLookup::Skipped, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grade) + " / " + c.step);
        const WageLookupResult r = lookUpWage(c.link, 1, QString::fromUtf8(c.grade), QString::fromUtf8(c.step));
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.amount, c.amount);
    }
    // The step text that carries a second statement only fails the look-up. The table still holds
    // its three rows afterwards.
    EXPECT_EQ(Probe(home.dm().yearDatabasePath(2019)).scalar(QStringLiteral("SELECT count(*) FROM DCHINGIN2 WHERE SKCO = 1")), 3);
    // None of the look-ups, whatever their outcome, opens a dialog.
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
}

TEST_F(RaiseData, SavingWritesTheRaiseIntoBothRowsOfTheEmployee)
{
    RaiseDecision d;
    d.grade = 3;
    d.step = 10;
    d.evaluation = 2;
    d.newGrade = 4;
    d.addedSteps = 5;
    d.newStep = 2;
    d.promoted = true;
    // The base pay of 3000000000 passes 32 bits. The second base pay equals the table amount of
    // grade 3, step 2.
    d.amounts = {10, 5, {3000000000LL, 103002, 0}, {1000, 1000, 0}, {10000, 0, 0, 0, 0}, {11000, 0, 0, 0, 0}};
    d.bandId = 5;
    d.roleEvaluation = 1;
    d.newBandId = 0;
    d.newRoleEvaluation = 9;
    ASSERT_EQ(saveRaise(home.dm(), 1, d), SaveOutcome::Saved);

    Probe p(home.dm().yearDatabasePath(2019));
    auto value = [&](const char* column) {
        return p.scalar(QStringLiteral("SELECT %1 FROM MSYAIN1 JOIN MSYAIN2 USING (KCO, SCO, NENDO) WHERE KCO = 1 AND SCO = 1")
                            .arg(QString::fromUtf8(column)));
    };
    // The expected sums are NKKYU2 = 103002 + 1000 = 104002, SYOTEI = 3000000000 + 103002 + 10000
    // = 3000113002 and NSYOTEI = 3000001000 + 104002 + 11000 = 3000116002. UPK is the base raise
    // of 2000, and UPT is the allowance raise of 11000 − 10000 = 1000.
    const std::pair<const char*, qint64> expected[] = {
        {"TCO", 3}, {"TOUKYU", 2}, {"GOUHOU", 10}, {"HCO", 2}, {"NTOUKYU", 4}, {"SGOUHOU", 5}, {"NGOUHOU", 2},
        {"FSKCHK", 1}, {"KKYU1", 3000000000LL}, {"NKKYU1", 3000001000LL}, {"NKKYU2", 104002}, {"TEATE1", 10000},
        {"NTEATE1", 11000}, {"UPK", 2000}, {"UPT", 1000}, {"SYOTEI", 3000113002LL}, {"NSYOTEI", 3000116002LL},
        {"NNENSYU", 12 * 3000116002LL},
        // Band and role evaluations the year does not know are not kept.
        {"BANDID", 0}, {"YHYOUKA", 1}, {"NEWBANDID", 0}, {"NEWYHYOUKA", 0},
    };
    for (const auto& [column, v] : expected)
        EXPECT_EQ(value(column), v) << column;
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
}

TEST_F(RaiseData, SavingAnEmployeeThatIsGoneSaysSoAndWritesNothing)
{
    // The whole year database is fingerprinted, so any write at all, to any table, would show.
    const auto before = fingerprint(home.dm().yearDatabasePath(2019));
    EXPECT_EQ(saveRaise(home.dm(), 99, RaiseDecision{}), SaveOutcome::Missing);
    EXPECT_EQ(fingerprint(home.dm().yearDatabasePath(2019)), before);
}

// The raise decided on an employee as the screen read it is not saved over a change another user
// or window made since: nothing is written and the conflict comes back; with the counter read
// anew the raise is saved.
TEST_F(RaiseData, ARaiseOfAnEmployeeChangedSinceItWasShownIsRefused)
{
    data::DataModule& dm = home.dm();
    const QString where = QStringLiteral(" WHERE KCO = 1 AND NENDO = 2019 AND SCO = 1");
    // Reads UPDCNT, the counter the save compares with the decision's counter.
    auto counter = [&] {
        return Probe(dm.yearDatabasePath(2019)).scalar(QStringLiteral("SELECT UPDCNT FROM MSYAIN1") + where);
    };
    const qint64 shown = counter();
    {
        // Another window changes the employee's name.
        data::EmployeeRow other;
        ASSERT_TRUE(data::SelectRow(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM VSYAIN"), where, other));
        other.SNA = QStringLiteral("別の窓");
        // The checked update of another window moves the counter past the value shown.
        ASSERT_TRUE(data::UpdateEmployeeChecked(dm.yearDb, dm.yearQuery, where, other));
    }
    const auto before = fingerprint(dm.yearDatabasePath(2019));
    RaiseDecision d;
    d.grade = 3;
    d.newGrade = 4;
    d.counter = shown;
    data::OperationStatus refused;
    // The save with the stale counter returns Conflict and fills the status passed in. It writes
    // nothing and opens no dialog.
    EXPECT_EQ(saveRaise(dm, 1, d, &refused), SaveOutcome::Conflict);
    EXPECT_EQ(refused.conflict, data::Conflict::Changed);
    EXPECT_EQ(fingerprint(dm.yearDatabasePath(2019)), before);
    EXPECT_TRUE(home.dialogs.texts().isEmpty()) << "the screen asks, not the save";

    // Once the current counter is read back, the same decision saves.
    d.counter = counter();
    EXPECT_EQ(saveRaise(dm, 1, d, &refused), SaveOutcome::Saved);
    Probe p(dm.yearDatabasePath(2019));
    EXPECT_EQ(p.scalar(QStringLiteral("SELECT NTOUKYU FROM MSYAIN2") + where), 4);
    // The save wrote only the raise, so the name the other window gave is kept.
    EXPECT_EQ(p.text(QStringLiteral("SELECT SNA FROM MSYAIN1") + where), QStringLiteral("別の窓"));
}

TEST_F(RaiseData, TheListHoldsTheEmployeesOfTheGradeChosen)
{
    data::DataModule& dm = home.dm();
    // Adds employee 2 with grade 5 and employee 3 with grade 2, both without SCOT.
    for (int sco : {2, 3}) {
        data::EmployeeRow e = employee(1, 2019, sco);
        e.TOUKYU = sco == 2 ? 5 : 2;
        e.SCOT.clear();
        ASSERT_TRUE(data::InsertEmployee(dm.yearDb, dm.yearSecondQuery, e));
    }
    dm.state.AgeByToday = 1;
    data::EmployeePages list(dm);
    // Loading with grade 0 lists all three employees in code order.
    ASSERT_TRUE(list.load(0));
    ASSERT_EQ(list.count(), 3);
    const RaiseListRow first = raiseListRow(list.row(0));
    EXPECT_EQ(first.sco, 1);
    EXPECT_EQ(first.age, 40);
    EXPECT_EQ(first.service, 17);
    EXPECT_EQ(raiseListRow(list.row(2)).age, 0);   // no employee number: no age shown
    // Loading with grade 2 keeps employees 1 and 3 and leaves out employee 2 of grade 5.
    ASSERT_TRUE(list.load(2));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.code(0), 1);
    EXPECT_EQ(list.code(1), 3);
    EXPECT_EQ(raiseListRow(list.row(1)).sco, 3);
}
