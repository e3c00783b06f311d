/*
 * Tests the evaluation-conversion screen and the two helpers behind it. checkEvaluationRows
 * returns the first refused cell (row, column, message) or nothing, and nextEvaluationRow builds
 * the row that is appended after the last one. The screen tests run on MasterTest's freshly
 * registered company 1 of 2020. They drive the dialog's grids with keys and button clicks, then
 * read MHYOUKA or YHYOUKA back through stored() to see what the save wrote. Each refusal is
 * checked three ways: the message recorded by home.dialogs, where the grid cursor lands, and
 * whether the stored rows stay unchanged.
 */
#include "MasterFixture.h"
#include "raise/EvaluationTable.h"
#include "raise/EvaluationConversionDialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>

using master::EvaluationRow;

namespace {

// Builds an EvaluationRow from UTF-8 literals in the order code, symbol, steps. Steps defaults to
// empty, which the check accepts as 0.
EvaluationRow row(const char* code, const char* symbol, const char* steps = "")
{
    return {QString::fromUtf8(code), QString::fromUtf8(symbol), QString::fromUtf8(steps)};
}

TEST(MasterEvaluationTable, RowsAreCheckedBeforeAnythingIsDeleted)
{
    // Each case gives the zero-based row and column the check points at (0 code, 1 symbol, 2
    // steps) and its message. With duplicates, the first row of the pair is reported. A row
    // without a code is never stored, yet its symbol still counts against the coded rows' symbols.
    struct Case {
        const char* name;
        std::vector<EvaluationRow> rows;
        int row;
        int column;
        const char* message;
    } cases[] = {
        {"symbol missing", {row("1", "S", "3"), row("2", "", "1")}, 1, 1, "評価記号を入力して下さい。"},
        {"same code", {row("1", "S"), row("1", "A")}, 0, 0, "評価コードが重複しています。"},
        {"same symbol", {row("1", "A"), row("2", "A")}, 0, 1, "評価記号が重複しています。"},
        {"code-less row with a coded row's symbol", {row("1", "A"), row("", "A")}, 0, 1, "評価記号が重複しています。"},
        {"code that is no number", {row("1", "S"), row("B", "A")}, 1, 0, "数値を入力して下さい。"},
        {"symbol outside CP932", {row("1", "𠮷")}, 0, 1, "「𠮷」はShift-JIS(CP932)で書けない文字です。"},
        {"steps that are no number", {row("1", "S", "3"), row("2", "A", "x")}, 1, 2, "数値を入力して下さい。"},
        {"steps with a fraction", {row("1", "S", "1.5")}, 0, 2, "数値を入力して下さい。"},
    };
    // Each case's name goes into the failure output, so a failing entry can be told apart inside
    // the loop.
    for (const Case& c : cases) {
        const auto refusal = master::checkEvaluationRows(c.rows);
        ASSERT_TRUE(refusal.has_value()) << c.name;
        EXPECT_EQ(refusal->row, c.row) << c.name;
        EXPECT_EQ(refusal->column, c.column) << c.name;
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.message)) << c.name;
    }
    // The middle row has neither code nor symbol and non-numeric steps, and still passes: rows
    // without a code are not checked for steps.
    EXPECT_FALSE(master::checkEvaluationRows({row("1", "S", "3"), row("", "", "x"), row("2", "A", "")}).has_value())
        << "rows without code are not stored; empty steps are 0";
    EXPECT_FALSE(master::checkEvaluationRows({row("1", "〜")}).has_value()) << "the wave dash of input methods";
    // The NUL is appended with QChar(0) because a C string literal would end at it. It gets its
    // own message, separate from the CP932 check.
    const auto nul = master::checkEvaluationRows({{QStringLiteral("1"), QStringLiteral("S") + QChar(0), QString()}});
    ASSERT_TRUE(nul.has_value());
    EXPECT_EQ(nul->message, QStringLiteral("NUL文字(U+0000)は使えません。"));
    EXPECT_FALSE(master::checkEvaluationRows({row("1", "a"), row("2", "A")}).has_value()) << "exact texts";
}

TEST(MasterEvaluationTable, TheAddedRowTakesTheNextCodeAndOneStep)
{
    bool converted = false;
    // From a last row with code 4, the next row gets code 5, an empty symbol and 1 step, and
    // converted is set true. A code of "X" does not parse, so the whole row is empty and converted
    // is false.
    EXPECT_EQ(master::nextEvaluationRow(row("4", "B", "0"), &converted), row("5", "", "1"));
    EXPECT_TRUE(converted);
    EXPECT_EQ(master::nextEvaluationRow(row("X", "B", "0"), &converted), row("", "", ""));
    EXPECT_FALSE(converted);
}

// Opens the evaluation-conversion dialog on the test company, prepares it and makes it the active
// window before each test. The tests then read its grids right away.
class MasterEvaluationScreen : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        screen = std::make_unique<salary::EvaluationConversionDialog>(dm());
        screen->Prepare();
        showActive(screen.get());
    }
    // Returns each row of company 1 for 2020 as "SKCO/HCO/HKIGOU/SGOUSU", ordered by code, so the
    // grid's visual order does not matter. YHYOUKA's query selects literal zeros for the first and
    // last fields to keep one format. For example, "0/1/S/0" is SKCO 0, code 1, symbol S and 0
    // steps.
    QStringList stored(const QString& table)
    {
        QStringList out;
        data::Query q(dm().yearDb);
        q.setSql(table == QStringLiteral("MHYOUKA")
                     ? QStringLiteral("select SKCO, HCO, HKIGOU, SGOUSU from MHYOUKA where KCO = 1 and NENDO = 2020 order by HCO")
                     : QStringLiteral("select 0, HCO, HKIGOU, 0 from YHYOUKA where KCO = 1 and NENDO = 2020 order by HCO"));
        // A query that fails to open gives an empty list, the same as an empty table.
        if (q.open())
            while (!q.eof()) {
                out << q.textValue(0) + QLatin1Char('/') + q.textValue(1) + QLatin1Char('/') + q.textValue(2)
                           + QLatin1Char('/') + q.textValue(3);
                q.next();
            }
        return out;
    }
    // Types into the cell under the cursor and ends it with Enter, as the user does.
    void typeEnter(const QString& text)
    {
        for (QChar ch : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();   // the cell editor commits on the next round
        QApplication::processEvents();
    }
    std::unique_ptr<salary::EvaluationConversionDialog> screen;
};

// A new table shows one row, code 1 with 0 steps, with the cursor on its symbol. The S is typed
// without Enter, and the save still reads it from the open editor. No dialog text means the save
// passed its checks.
TEST_F(MasterEvaluationScreen, AnEmptyTableStartsWithCodeOneAndSavesIt)
{
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("評価の変換"));
    EXPECT_EQ(screen->size(), QSize(340, 473));
    EXPECT_EQ(screen->cmbChingin->currentText(), QStringLiteral("0 : なし"));
    ASSERT_EQ(screen->Grid->rows(), std::vector<EvaluationRow>{row("1", "", "0")});
    EXPECT_EQ(screen->Grid->currentColumn(), 1) << "the cursor on the symbol";
    screen->Grid->setFocus();
    QTest::keyClicks(screen->Grid, QStringLiteral("S"));
    screen->btnAdd->click();
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("MHYOUKA")), QStringList{QStringLiteral("0/1/S/0")});
}

// Enter on a symbol moves to the same row's steps. Enter on the last row's steps appends a row
// with the next code and 1 step, puts the cursor on its symbol, and the vertical header shows the
// code.
TEST_F(MasterEvaluationScreen, EnterWalksTheRowAndAddsTheNextCodeAtTheEnd)
{
    screen->Grid->setFocus();
    typeEnter(QStringLiteral("S"));   // the symbol, then on to the steps
    EXPECT_EQ(screen->Grid->currentRow(), 0);
    EXPECT_EQ(screen->Grid->currentColumn(), 2);
    typeEnter(QStringLiteral("5"));   // the steps of the last row: a row is added
    ASSERT_EQ(screen->Grid->rowCount(), 2);
    EXPECT_EQ(screen->Grid->rows()[1], row("2", "", "1"));
    EXPECT_EQ(screen->Grid->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
    EXPECT_EQ(screen->Grid->currentRow(), 1);
    EXPECT_EQ(screen->Grid->currentColumn(), 1);
    typeEnter(QStringLiteral("A"));
    typeEnter(QString());   // one step kept; the third row is added
    ASSERT_EQ(screen->Grid->rowCount(), 3);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("B"));
    screen->btnAdd->click();   // the cell being typed in counts
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
    // The added rows keep their default 1 step because Enter was pressed on their steps without
    // typing anything.
    EXPECT_EQ(stored(QStringLiteral("MHYOUKA")),
              (QStringList{QStringLiteral("0/1/S/5"), QStringLiteral("0/2/A/1"), QStringLiteral("0/3/B/1")}));

    // Enter from the steps of a row that is not the last goes to the next row's symbol.
    screen->Grid->goTo(0, 2);
    screen->Grid->setFocus();
    typeEnter(QString());
    EXPECT_EQ(screen->Grid->currentRow(), 1);
    EXPECT_EQ(screen->Grid->currentColumn(), 1);
    // Only Enter on the last row's steps appends a row, so the count stays at three.
    EXPECT_EQ(screen->Grid->rowCount(), 3);
}

TEST_F(MasterEvaluationScreen, ACodeThatIsNoNumberStillAddsARowButTellsSo)
{
    // With code "X", Enter on the steps still appends an all-empty row and shows a numeric-input
    // error. The later save is refused with a different message by the code check, and MHYOUKA
    // stays empty.
    screen->Grid->setRows({row("X", "A", "0")});
    screen->Grid->goTo(0, 2);
    screen->Grid->setFocus();
    typeEnter(QString());
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("数値の入力エラーです。")});
    ASSERT_EQ(screen->Grid->rowCount(), 2);
    EXPECT_EQ(screen->Grid->rows()[1], row("", "", ""));
    home.dialogs.clear();
    screen->btnAdd->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("数値を入力して下さい。")});
    EXPECT_TRUE(stored(QStringLiteral("MHYOUKA")).isEmpty()) << "refused before the old rows are deleted";
}

TEST_F(MasterEvaluationScreen, RefusedRowsLeaveTheStoredTableAsItWas)
{
    // The first save stores two rows, which the refused save below must leave as they are.
    screen->Grid->setRows({row("1", "A", "2"), row("2", "B", "1")});
    screen->btnAdd->click();
    ASSERT_EQ(stored(QStringLiteral("MHYOUKA")).size(), 2);

    screen->Grid->setRows({row("1", "A", "2"), row("2", "A", "1"), row("3", "C", "0")});
    screen->btnAdd->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("評価記号が重複しています。")});
    EXPECT_EQ(stored(QStringLiteral("MHYOUKA")), (QStringList{QStringLiteral("0/1/A/2"), QStringLiteral("0/2/B/1")}));
    EXPECT_EQ(screen->Grid->currentRow(), 0);
    // The duplicate pair is rows 0 and 1, and the cursor goes to row 0, the first of the pair,
    // just as checkEvaluationRows reports it.
    EXPECT_EQ(screen->Grid->currentColumn(), 1) << "the cursor on the symbol at fault";

    // Rows removed from the grid are deleted: the save replaces the table.
    home.dialogs.clear();
    screen->Grid->setRows({row("2", "B", "3")});
    screen->btnAdd->click();
    EXPECT_EQ(stored(QStringLiteral("MHYOUKA")), QStringList{QStringLiteral("0/2/B/3")});
    // The one-row save removes code 1 from the table, and the grid is reloaded from what was
    // stored.
    EXPECT_EQ(screen->Grid->rows(), std::vector<EvaluationRow>{row("2", "B", "3")}) << "loaded again";
}

TEST_F(MasterEvaluationScreen, AColumnDraggedElsewhereIsStillReadByItsHeading)
{
    screen->Grid->setRows({row("1", "A", "2"), row("2", "B", "1")});
    // The steps column dragged in front of the symbol, and the second row above the first.
    screen->Grid->horizontalHeader()->moveSection(2, 1);
    screen->Grid->verticalHeader()->moveSection(1, 0);
    EXPECT_EQ(screen->Grid->rows(), (std::vector<EvaluationRow>{row("2", "B", "1"), row("1", "A", "2")}));
    screen->btnAdd->click();
    // s() turns the joined dialog texts into a std::string, so any unexpected message shows in the
    // failure output.
    EXPECT_TRUE(home.dialogs.texts().isEmpty()) << s(home.dialogs.texts().join(u'|'));
    EXPECT_EQ(stored(QStringLiteral("MHYOUKA")), (QStringList{QStringLiteral("0/1/A/2"), QStringLiteral("0/2/B/1")}));
}

TEST_F(MasterEvaluationScreen, StepsThatAreNoNumberAreRefusedAndNothingIsStored)
{
    screen->Grid->setRows({row("1", "A", "2")});
    screen->btnAdd->click();
    ASSERT_EQ(stored(QStringLiteral("MHYOUKA")), QStringList{QStringLiteral("0/1/A/2")});
    home.dialogs.clear();
    // The steps value "三" is not a number to the check. The row with code 1 was already stored and
    // must survive the refusal.
    screen->Grid->setRows({row("1", "A", "2"), row("2", "B", "三")});
    screen->Grid->horizontalHeader()->moveSection(2, 0);   // wherever the column stands
    screen->btnAdd->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("数値を入力して下さい。")});
    // The cursor is reported at logical column 2 even though the steps column now stands first.
    EXPECT_EQ(screen->Grid->currentRow(), 1);
    EXPECT_EQ(screen->Grid->currentColumn(), 2) << "the cursor on the faulty steps";
    EXPECT_EQ(stored(QStringLiteral("MHYOUKA")), QStringList{QStringLiteral("0/1/A/2")}) << "the stored table as it was";
}

TEST_F(MasterEvaluationScreen, RoleEvaluationsAreSavedForTheCompany)
{
    // The second page holds the role grid, with only code and symbol columns. Its save writes
    // YHYOUKA, and stored() shows the missing steps as 0.
    screen->PageControl->setCurrentIndex(1);
    EXPECT_EQ(screen->RoleGrid->columnCount(), 2);
    screen->RoleGrid->setRows({row("1", "上級"), row("2", "中級")});
    screen->btnAdd->click();
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("YHYOUKA")), (QStringList{QStringLiteral("0/1/上級/0"), QStringLiteral("0/2/中級/0")}));
    ASSERT_EQ(state().EvaluationSymbols.size(), 2u) << "the application's list is read again";
    EXPECT_EQ(state().EvaluationSymbols[1].HKIGOU, QStringLiteral("中級"));
    EXPECT_TRUE(stored(QStringLiteral("MHYOUKA")).isEmpty()) << "the personnel table is not touched";
}

} // namespace
