// The optimal wage screen and its result table on the small company of the plot tests, offscreen.

#include "analysis/PlotWindow.h"
#include "common/RightEdit.h"
#include "curves/SelectionControls.h"
#include "optimal/ResidualWindow.h"
#include "optimal/OptimalResultDialog.h"
#include "optimal/OptimalWageDialog.h"
#include "OptimalFixture.h"
#include "shell/OptimalScreens.h"
#include "shell/PanelScreens.h"
#include "support/Application.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace optimalfixture;

// Each test gets a fresh small company, a plot window and the optimal wage screen built on it,
// with Prepare already run. The members are destroyed in reverse order, so the screen goes before
// the plot window it was given.
class OptimalScreen : public testing::Test {
protected:
    void SetUp() override
    {
        // Widgets cannot be built before a QApplication exists, so this comes first.
        ensureApplication();
        plotfixture::makeCompany(home);
        plot = std::make_unique<analysis::PlotWindow>(dm());
        screen = std::make_unique<optimal::OptimalWageDialog>(dm(), plot.get());
        // The result dialog is not opened here; each analysis handed over only adds its employee
        // count to shown. For example, {4} means one calculation over the four employees of grades
        // 1..3.
        screen->showResult = [this](const optimal::OptimalAnalysis& a) { shown.push_back(int(a.employees.size())); };
        screen->Prepare();
    }
    data::DataModule& dm() { return home.dm(); }
    // Item I on age, grades 1..3, every mark.
    void chooseItemIOnAge()
    {
        screen->optY[0]->setChecked(true);
        screen->optX[0]->setChecked(true);
        screen->selection->optSalary[4]->setChecked(true);
        screen->selection->optSex[2]->setChecked(true);
        // The loop below sets all nine grade boxes itself, checking only the first three. A later
        // save stores this choice as TOUKYU "111000000".
        screen->selection->btnPlotAll->click();
        for (int i = 0; i < 9; ++i)
            screen->selection->optTokyu[i]->setChecked(i < 3);
    }

    TestHome home;
    std::unique_ptr<analysis::PlotWindow> plot;
    std::unique_ptr<optimal::OptimalWageDialog> screen;
    std::vector<int> shown;
};

TEST_F(OptimalScreen, PreparesFromANewChartRow)
{
    EXPECT_EQ(screen->size(), QSize(650, 524));
    EXPECT_TRUE(screen->optY[0]->isChecked());
    for (QCheckBox* box : screen->optX)
        EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(screen->optMark[0]->isChecked());
    EXPECT_TRUE(screen->selection->optSalary[0]->isChecked());   // work form 0 until the first save
    EXPECT_TRUE(screen->selection->optSex[0]->isChecked());
    EXPECT_TRUE(screen->optMark[2]->isHidden());
    EXPECT_EQ(screen->txtLevel1->text(), QStringLiteral("0"));
    EXPECT_EQ(screen->selection->optPlot[1]->text(), QStringLiteral("● 技術"));
    // The screen works on chart 1070, but the plot window has no chart to plot until an analysis
    // hands one over.
    EXPECT_EQ(plot->CurrentChartNo, 1070);
    EXPECT_EQ(plot->PlotChartNo, 0);
    EXPECT_EQ(dm().state.DataChanged, 0);
    // Preparing inserted exactly one row of chart 1070 with every flag of FCHK cleared.
    // DataChanged stays 0, so preparing is not counted as an edit.
    EXPECT_EQ(scalar(dm().yearDb, QStringLiteral("SELECT count(*) FROM MCHART WHERE CHCO = 1070 AND FCHK = '000000000'")), 1);
}

TEST_F(OptimalScreen, CalculateShowsTheResultOrWhyNot)
{
    chooseItemIOnAge();
    screen->optX[0]->setChecked(false);
    screen->btnKeisan->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("説明変数を指定して下さい。")});
    EXPECT_TRUE(shown.empty());

    // The recorded dialog texts are cleared so the next expectation sees only the messages of the
    // following click.
    home.dialogs.clear();
    screen->optX[0]->setChecked(true);
    screen->btnKeisan->click();
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
    EXPECT_EQ(shown, std::vector<int>{4});

    // A linked employee: the result comes after the notice.
    ASSERT_TRUE(dm().yearDb.executeRaw(QStringLiteral("UPDATE MSYAIN1 SET JISEKI = 1 WHERE SCO = 101")));
    // The notice does not stop the calculation: shown grows to {4, 4}. The analysis is flagged as
    // linked, which canOptimise refuses for every target.
    screen->btnKeisan->click();
    EXPECT_EQ(home.dialogs.texts(),
              QStringList{QStringLiteral("分析データは賃金表又はマトリクスにリンクされたデータを含んでいます。")});
    EXPECT_EQ(shown, (std::vector<int>{4, 4}));
    EXPECT_TRUE(screen->lastAnalysis().linked);
    home.expectNoUnexpected();
}

TEST_F(OptimalScreen, AnalyseHandsOverToThePlotWindow)
{
    chooseItemIOnAge();
    screen->txtTitle->setText(QStringLiteral("最適賃金"));
    screen->txtLevel1->setText(QStringLiteral("10"));
    screen->txtLevel2->setText(QStringLiteral("-10"));
    // Analyse saves the screen's choices into chart 1070, gives the plot window four points and
    // closes the screen as accepted.
    screen->btnAnalize->click();
    EXPECT_EQ(plot->PlotChartNo, 1070);
    EXPECT_EQ(plot->windowTitle(), QStringLiteral("プロット　 【　最適賃金　】"));
    EXPECT_EQ(plot->plotData().chart.points.size(), 4u);
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    data::ChartSettingsRow row;
    ASSERT_TRUE(analysis::loadChartSettings(dm(), 1070, row));
    EXPECT_EQ(row.SJYUN1, 10);
    EXPECT_EQ(row.SJYUN2, -10);
    EXPECT_EQ(s(row.TOUKYU), "111000000");
    // The plot window is closed before the second Prepare, so the screen reloads from the saved
    // chart row alone.
    plot->close();

    // Prepared again, the screen shows what it saved.
    screen->Prepare();
    EXPECT_TRUE(screen->optX[0]->isChecked());
    EXPECT_FALSE(screen->optX[1]->isChecked());
    EXPECT_TRUE(screen->optY[0]->isChecked());
    EXPECT_TRUE(screen->selection->optSalary[4]->isChecked());
    EXPECT_TRUE(screen->selection->optTokyu[2]->isChecked());
    EXPECT_FALSE(screen->selection->optTokyu[3]->isChecked());
    EXPECT_EQ(screen->txtTitle->text(), QStringLiteral("最適賃金"));
    EXPECT_EQ(screen->txtLevel2->text(), QStringLiteral("-10"));

    // Nobody to plot: the message, and the screen stays.
    screen->selection->btnTokyuNothing->click();
    screen->btnAnalize->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("対象データデータがありません。")});
    EXPECT_EQ(plot->PlotChartNo, 0);
    home.expectNoUnexpected();
}

TEST_F(OptimalScreen, PercentageFieldsMustHoldNumbers)
{
    screen->show();
    for (RightEdit* field : {screen->txtLevel1, screen->txtLevel2}) {
        for (const char* text : {"", "1x", "12"}) {
            home.dialogs.clear();
            // Each field gets a focus-out event sent directly. An empty text counts as not a
            // number, the same as "1x".
            field->setText(QString::fromUtf8(text));
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(field, &out);
            if (QByteArray(text) == "12")
                EXPECT_TRUE(home.dialogs.texts().isEmpty());
            else
                EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("数値を入力してください。")}) << text;
        }
    }
    screen->hide();
}

class ResultScreen : public OptimalScreen {
protected:
    // optY[target] replaces the target chosen by chooseItemIOnAge. The assert makes sure exactly
    // one analysis was handed over before the result dialog is built from it and from
    // analysis::regressionWorkArea().
    void run(int target)
    {
        chooseItemIOnAge();
        screen->optY[target]->setChecked(true);
        screen->btnKeisan->click();
        ASSERT_EQ(shown.size(), 1u);
        result = std::make_unique<optimal::OptimalResultDialog>(dm(), screen->lastAnalysis(), analysis::regressionWorkArea());
    }
    std::unique_ptr<optimal::OptimalResultDialog> result;
};

TEST_F(ResultScreen, GridStatusAndButtons)
{
    run(0);
    const QAbstractItemModel* grid = result->Grid->model();
    EXPECT_EQ(grid->columnCount(), 9);
    // The rows are the employees, one blank, total, average, blank, intercept, one row per
    // coefficient and three statistics, minus the header. With 4 employees and 1 coefficient that
    // is 4 + 1 + 9 - 1 = 13.
    EXPECT_EQ(grid->rowCount(), 4 + 1 + 9 - 1);   // the heading row is the grid's header
    EXPECT_EQ(grid->headerData(4, Qt::Horizontal).toString(), QStringLiteral("項　目　Ⅰ"));
    EXPECT_EQ(grid->headerData(5, Qt::Horizontal).toString(), QStringLiteral("年齢"));
    EXPECT_TRUE(grid->headerData(4, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_EQ(grid->index(0, 0).data().toString(), QStringLiteral("101"));
    EXPECT_EQ(grid->index(0, 4).data().toString(), QStringLiteral("253,000"));
    EXPECT_TRUE(grid->index(0, 4).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_FALSE(grid->index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    // Row 12 is the last of the 13 rows: the adjusted R2 line.
    EXPECT_EQ(grid->index(4 + 8, 2).data().toString(), QStringLiteral("補正  R2"));
    EXPECT_EQ(result->StatusBar1->currentMessage(), analysis::regressionWorkArea().statistics.judgement);
    EXPECT_FALSE(result->StatusBar1->currentMessage().isEmpty());
    EXPECT_TRUE(result->btnUPDATE->isEnabled());

    // CSV, then 最適化 answered Yes: it writes once and disables itself.
    ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("CSV")));
    result->btnCSV->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("分析結果をCSVに出力しました。")});
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("CSV/最適賃金の分析結果.CSV")));
    // The answer is queued before the click so the confirmation question returns Yes without user
    // input.
    home.dialogs.answer(true);
    result->btnUPDATE->click();
    EXPECT_FALSE(result->btnUPDATE->isEnabled());
    // Target 0 is written with SAVENO 1, so every one of the four analysed employees carries it.
    EXPECT_EQ(scalar(dm().yearDb, QStringLiteral("SELECT count(*) FROM MSYAIN2 WHERE SAVENO = 1")), 4);

    // Escape asks for the reset; No leaves everything.
    home.dialogs.clear();
    home.dialogs.answer(false);
    // Escape asks the reset question. The queued No leaves the four saved rows as they are.
    QTest::keyClick(result.get(), Qt::Key_Escape);
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("最適賃金の設定をリセットしますか？")});
    EXPECT_EQ(scalar(dm().yearDb, QStringLiteral("SELECT count(*) FROM MSYAIN2 WHERE SAVENO = 1")), 4);
    home.dialogs.answer(true);
    // A Yes to the reset clears SAVENO on every row and closes the dialog as accepted.
    result->btnReset->click();
    EXPECT_EQ(scalar(dm().yearDb, QStringLiteral("SELECT count(*) FROM MSYAIN2 WHERE SAVENO <> 0")), 0);
    EXPECT_EQ(result->result(), QDialog::Accepted);
    home.expectNoUnexpected();
}

TEST_F(ResultScreen, FailuresKeepTheOptimisationAvailable)
{
    run(0);
    // The trigger refuses only the row of employee 105 once it is given a save number. The
    // optimisation fails part way, after the other rows were already updated.
    ASSERT_TRUE(createFailingTrigger(dm().yearDb, QStringLiteral("fail"), QStringLiteral("BEFORE UPDATE"), QStringLiteral("MSYAIN2"),
                                     QStringLiteral("NEW.SCO = 105 AND NEW.SAVENO <> 0"), QStringLiteral("locked")));
    home.dialogs.answer(true);
    result->btnUPDATE->click();
    EXPECT_TRUE(result->btnUPDATE->isEnabled());
    // The button stays enabled after the failure, so the user can try again.
    ASSERT_EQ(home.dialogs.texts().size(), 2);   // the question and the data layer's error
    EXPECT_TRUE(home.dialogs.texts()[1].contains(QStringLiteral("locked")));

    // The FIT columns changed since: the count no longer matches.
    ASSERT_TRUE(dm().yearDb.executeRaw(QStringLiteral("UPDATE MSYAIN2 SET FITNO = 0 WHERE SCO = 101")));
    home.dialogs.clear();
    home.dialogs.answer(true);
    // Clearing FITNO on one analysed row changes the count of rows that carry this analysis, so
    // the write is refused before anything is updated.
    result->btnUPDATE->click();
    EXPECT_EQ(home.dialogs.texts(),
              (QStringList{QStringLiteral("最適賃金を社員マスタに更新しますか？"), QStringLiteral("処理件数エラーです。")}));
    EXPECT_TRUE(result->btnUPDATE->isEnabled());

    // Nothing was saved: the reset says so and closes.
    home.dialogs.clear();
    home.dialogs.answer(true);
    result->btnReset->click();
    EXPECT_EQ(home.dialogs.texts(), (QStringList{QStringLiteral("最適賃金の設定をリセットしますか？"),
                                                 QStringLiteral("リセットするデータは存在しません。")}));
    EXPECT_EQ(result->result(), QDialog::Accepted);

    // The CSV folder is missing: an error, no confirmation.
    home.dialogs.clear();
    // This test never created the CSV folder, so the export fails. Only the error is shown, not
    // the success message.
    result->btnCSV->click();
    ASSERT_EQ(home.dialogs.texts().size(), 1);
    EXPECT_TRUE(home.dialogs.texts()[0].startsWith(QStringLiteral("分析結果をCSVに出力できませんでした。")));
    home.expectNoUnexpected();
}

// The second tab: the summary of the same fit and its reading; the CSV carries both.
TEST_F(ResultScreen, SummaryTab)
{
    run(0);
    ASSERT_EQ(result->PageControl1->count(), 2);
    EXPECT_EQ(result->PageControl1->tabText(0), QStringLiteral("計算結果"));
    EXPECT_EQ(result->PageControl1->tabText(1), QStringLiteral("回帰統計"));
    const QAbstractItemModel* summary = result->GridSummary->model();
    const optimal::SummaryTable expected =
        optimal::buildSummaryTable(analysis::regressionWorkArea().summary, analysis::regressionWorkArea().names);
    // The first row of the expected table becomes the grid's header. Grid row r therefore shows
    // row r + 1 of the expected table: age is grid row 1 and expected row 2.
    ASSERT_EQ(summary->rowCount(), int(expected.rows.size()) - 1);
    EXPECT_EQ(summary->columnCount(), optimal::kSummaryColumns);
    for (int c = 0; c < optimal::kSummaryColumns; ++c)
        EXPECT_EQ(summary->headerData(c, Qt::Horizontal).toString(), expected.rows[0][size_t(c)].text);
    EXPECT_EQ(summary->index(1, 0).data().toString(), QStringLiteral("年齢"));
    EXPECT_EQ(summary->index(1, 4).data().toString(), expected.rows[2][4].text);
    EXPECT_TRUE(summary->index(1, 4).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    for (const QString& line : expected.readings)
        EXPECT_TRUE(result->txtReading->toPlainText().contains(line)) << s(line);

    ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("CSV")));
    result->btnCSV->click();
    QFile csv(home.path() + QStringLiteral("CSV/最適賃金の分析結果.CSV"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The file contains a line made of one empty quoted cell.
    EXPECT_TRUE(csv.readAll().contains(QByteArray("\r\n\"\"\r\n")));
}

// The four fixed columns are a second view laid over the grid: scrolled to the end, both show the
// same rows.
TEST_F(ResultScreen, FixedColumnsScrollWithTheGrid)
{
    run(0);
    // A fixed size and show() give both views real geometry. The processEvents calls let layout
    // and scrolling settle before anything is measured.
    result->resize(870, 300);
    result->show();
    QApplication::processEvents();
    result->Grid->scrollToBottom();
    QApplication::processEvents();
    auto* fixed = result->Grid->findChild<QTableView*>(QStringLiteral("GridFixed"));
    ASSERT_NE(fixed, nullptr);
    // The fixed view covers the grid's viewport plus the header, so its rows line up with the
    // grid's rows.
    EXPECT_EQ(fixed->geometry().height(), result->Grid->viewport()->height() + result->Grid->horizontalHeader()->height());
    // Sampling 2 pixels above the bottom edge of each viewport checks that both views end on the
    // same row.
    EXPECT_EQ(fixed->rowAt(fixed->viewport()->height() - 2), result->Grid->rowAt(result->Grid->viewport()->height() - 2));
    EXPECT_EQ(fixed->verticalScrollBar()->value(), result->Grid->verticalScrollBar()->value());
    result->hide();
}

TEST_F(ResultScreen, OnlyItemsOneTwoAndTheBonusCanBeWritten)
{
    for (int target : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(target);
        // run asserts exactly one handed-over analysis, so the list is emptied for each target.
        // Each pass also replaces the previous result dialog.
        shown.clear();
        run(target);
        // This agrees with canOptimise, which allows targets 0, 1 and 4 for an unlinked analysis.
        // Target 0 is checked in the grid test.
        EXPECT_EQ(result->btnUPDATE->isEnabled(), target == 1 || target == 4);
    }
}

// ---------------------------------------------------------------- residuals

TEST(ResidualScreen, ListsTheEmployeesAndOpensTheirPanels)
{
    ensureApplication();
    const OutlierAnalysis f;
    optimal::ResidualWindow w;
    std::vector<std::pair<int, int>> opened;   // panel kind, employee code
    // Opening a panel is replaced by recording the panel kind and the employee code.
    w.openPanel = [&opened](int kind, int code, QPoint) { opened.emplace_back(kind, code); };
    analysis::MarkSet marks;
    for (int i = 0; i < 3; ++i) {
        marks[size_t(i)].mark = QStringLiteral("●▲■").mid(i, 1);
        marks[size_t(i)].legend = QStringLiteral("グループ%1").arg(i + 1);
    }
    w.fill(f.analysis, f.work, marks);
    w.show();
    QApplication::processEvents();

    const optimal::ResidualAnalysis& r = w.residuals();
    const std::vector<int> order = optimal::outlierOrder(r);
    ASSERT_FALSE(order.empty());
    ASSERT_FALSE(r.above.empty());
    ASSERT_FALSE(r.below.empty());
    const QAbstractItemModel* list = w.GridOutliers->model();
    ASSERT_EQ(list->rowCount(), int(order.size()));
    EXPECT_EQ(list->headerData(4, Qt::Horizontal).toString(), QStringLiteral("項目Ⅰ"));
    for (int row = 0; row < list->rowCount(); ++row)
        EXPECT_EQ(list->index(row, 1).data().toString(), r.employees[size_t(order[size_t(row)])].SCO);
    EXPECT_EQ(list->index(0, 0).data().toString(), QStringLiteral("モデルより高い"));
    EXPECT_EQ(list->index(list->rowCount() - 1, 0).data().toString(), QStringLiteral("モデルより低い"));
    // Employees 4 and 17 were paid above the rule and 23 below. Those above are listed first, then
    // those below.
    EXPECT_EQ(order, (std::vector<int>{4, 17, 23}));
    EXPECT_TRUE(w.labList->text().contains(QStringLiteral("3 人（モデルより高い 2 人、低い 1 人）　全 30 人中")))
        << s(w.labList->text());
    EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("項目Ⅰ")));

    // A double click opens the optimal wage panel of that employee.
    const int last = list->rowCount() - 1;
    const QRect cell = w.GridOutliers->visualRect(list->index(last, 2));
    // The click selects the row before the double click, as a user's would.
    QTest::mouseClick(w.GridOutliers->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w.GridOutliers->viewport(), Qt::LeftButton, {}, cell.center());
    // The last row is index 23, whose code is 101 + 23 = 124.
    const int lastCode = r.employees[size_t(order.back())].SCO.toInt();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(6, lastCode));

    // A click on a point of the chart opens the panel menu for its employee.
    const optimal::ResidualChartPainter painter(w.chartModel(), w.Chart->size());
    const int first = order.front();
    QTest::mousePress(w.Chart, Qt::LeftButton, {}, painter.positions()[size_t(first)] - QPoint(3, 3));
    EXPECT_TRUE(w.PopupMenu1->isVisible());
    ASSERT_GE(w.chosenEmployee(), 0);
    w.PopupMenu1->hide();
    // The menu is hidden first, then its first entry is triggered directly; it opens panel kind 1
    // for the chosen employee.
    w.PopupMenu1->actions()[0]->trigger();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], std::make_pair(1, r.employees[size_t(w.chosenEmployee())].SCO.toInt()));
    // Choosing a point on the chart also selects that employee's row in the outlier list.
    EXPECT_EQ(w.GridOutliers->selectionModel()->selectedRows().value(0).row(),
              int(std::find(order.begin(), order.end(), w.chosenEmployee()) - order.begin()));
}

// The plot window of chart 1070 shows 残差 and opens the window installed for it, whose list opens
// the program's employee panels; going back closes them all.
TEST_F(OptimalScreen, ResidualsFromThePlotWindow)
{
    panels::installEmployeePanels(*plot);
    optimal::ResidualWindow* window = optimal::installResidualWindow(dm(), *plot, *screen);
    // A second install returns the same window instead of making another one.
    EXPECT_EQ(optimal::installResidualWindow(dm(), *plot, *screen), window);
    chooseItemIOnAge();
    screen->btnAnalize->click();
    ASSERT_EQ(plot->PlotChartNo, 1070);
    EXPECT_TRUE(plot->mnResidual->isVisible());
    EXPECT_FALSE(plot->btnResidual->isHidden());

    plot->btnResidual->click();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->residuals().employees.size(), screen->lastAnalysis().employees.size());
    // Choosing point 0 and opening kind 6 goes through the installed employee panels, so the
    // registry holds exactly one panel, for the first analysed employee.
    window->choosePoint(0);
    window->openChosenPanel(6, QPoint(10, 10));
    EXPECT_EQ(panels::panelRegistry().openCount(), 1);
    EXPECT_NE(panels::panelRegistry().find(6, screen->lastAnalysis().employees[0].SCO.toInt()), nullptr);

    // Going back hides the residual window and closes every panel it opened.
    plot->btnBackClick();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(panels::panelRegistry().openCount(), 0);

    // Other charts have no residuals.
    plot->PlotChartNo = 1010;
    plot->Prepare();
    EXPECT_FALSE(plot->mnResidual->isVisible());
    EXPECT_TRUE(plot->btnResidual->isHidden());
    plot->close();
}

} // namespace
