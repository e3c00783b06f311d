// The wage plot screen and the plot window on a small company, offscreen: the options, the plot
// rows, the hand-over, the chart on the window, the axis fields with their messages, the navigation.

#include "analysis/SpinButton.h"
#include "analysis/WagePlotDialog.h"
#include "analysis/PlotWindow.h"
#include "common/RightEdit.h"
#include "data/Common.h"
#include "install/InstallData.h"
#include "PlotFixture.h"
#include "UiFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>

namespace {

using analysis::WagePlotDialog;
using analysis::PlotWindow;

// Runs one SQL query and returns the first column of its first row as an integer, or -1 when the
// query cannot be opened or returns no rows. The callers compare it against counts and codes that
// are never negative, so -1 reads as a failed query.
qint64 scalar(data::Connection& c, const QString& sql)
{
    data::Query q(c);
    q.setSql(sql);
    // Returns -1 straight away, without calling close(), for both a failed open and an empty
    // result.
    if (!q.open() || q.eof())
        return -1;
    const qint64 v = q.intValue(0);
    q.close();
    return v;
}

// Each test gets a fresh TestHome holding the small plot company, one work form row, a PlotWindow,
// and a WagePlotDialog that hands its results over to that window. Prepare() runs in SetUp, so
// every test starts from the screen as it looks after loading the saved settings.
class WagePlotScreen : public testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        plotfixture::makeCompany(home);
        // This work form row (SALARYID 1, 正社員) supplies the caption of the first salary option,
        // which the preparation test checks.
        data::WorkFormRow form;
        form.KCO = QStringLiteral("1");
        form.NENDO = QStringLiteral("2020");
        form.SALARYID = QStringLiteral("1");
        form.SALARYNAME = QStringLiteral("正社員");
        ASSERT_TRUE(data::Insert(home.dm().yearDb, home.dm().yearQuery, true, form));
        // The plot window is created first because the dialog is constructed with a pointer to it
        // and hands the analysed chart over to it.
        plot = std::make_unique<PlotWindow>(home.dm());
        screen = std::make_unique<WagePlotDialog>(home.dm(), plot.get());
        screen->Prepare();
    }

    // Every mark, grade, work form and both sexes; age against item I, titled.
    void chooseEveryone()
    {
        // btnPlotAll sets all nine mark flags, which are saved as FCHK '111111111' (see the
        // no-match test). optSalary[4] and optSex[2] select every work form and both sexes.
        screen->btnPlotAll->click();
        screen->btnTokyuAll->click();
        screen->optSalary[4]->setChecked(true);
        screen->optSex[2]->setChecked(true);
        screen->optX[0]->setChecked(true);
        screen->optY[0]->setChecked(true);
        screen->txtTitle->setText(QStringLiteral("年齢別賃金"));
    }

    // The analysis must hand chart 1010 over to the window. showNormal and a fixed 1000×700 size
    // let ChartPainter, built from plot->size(), compute the same positions as the canvas.
    // processEvents lets layout and painting finish before any pixel is read.
    void analyse()
    {
        chooseEveryone();
        screen->btnAnalize->click();
        ASSERT_EQ(plot->PlotChartNo, 1010);
        plot->showNormal();
        plot->resize(1000, 700);
        QApplication::processEvents();
    }

    // Focus moves into a field, the text is typed, and the focus leaves to the next field.
    void typeAndLeave(QLineEdit* field, const QString& text, QWidget* next)
    {
        // The window is activated so that focus changes are real; the out-of-range and non-numeric
        // checks only run when focus leaves the field. selectAll makes the typed text replace the
        // old value instead of adding to it.
        plot->activateWindow();
        QApplication::setActiveWindow(plot.get());
        field->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        field->selectAll();
        QTest::keyClicks(field, text);
        // Moving focus to the next field is what triggers the check. On a rejected value, focus
        // goes back into the field (see the axis test).
        next->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    TestHome home;
    std::unique_ptr<PlotWindow> plot;
    std::unique_ptr<WagePlotDialog> screen;
};

TEST_F(WagePlotScreen, PreparationShowsTheCompanyAndTheSavedSettings)
{
    // After Prepare the window already knows which chart it is for (CurrentChartNo 1010), but
    // PlotChartNo stays 0 until an analysis hands a chart over.
    EXPECT_EQ(plot->CurrentChartNo, 1010);
    EXPECT_EQ(plot->PlotChartNo, 0);
    EXPECT_EQ(screen->size(), QSize(540, 620));
    EXPECT_EQ(screen->optSalary[0]->text(), QStringLiteral("正社員"));
    EXPECT_TRUE(screen->optMark[2]->isHidden());
    EXPECT_TRUE(screen->cmbChingin->isHidden());
    EXPECT_EQ(screen->cmbChingin->currentText(), QStringLiteral("0 : なし"));
    EXPECT_EQ(screen->txtTokyu[0]->text(), QStringLiteral("第１等級"));
    EXPECT_EQ(screen->optPlot[0]->text(), QStringLiteral("■ 営業"));
    EXPECT_EQ(screen->optPlot[3]->text(), QString());
    // A new chart row: no mark and no grade chosen, work form 1 and men (its stored zeros).
    EXPECT_EQ(scalar(home.dm().yearDb, QStringLiteral("SELECT COUNT(*) FROM MCHART WHERE CHCO = 1010")), 1);
    EXPECT_FALSE(screen->optPlot[0]->isChecked());
    EXPECT_FALSE(screen->optTokyu[0]->isChecked());
    EXPECT_TRUE(screen->optX[0]->isChecked());
    EXPECT_TRUE(screen->optY[0]->isChecked());
    EXPECT_TRUE(screen->optSalary[0]->isChecked());
    EXPECT_TRUE(screen->optSex[0]->isChecked());
    EXPECT_TRUE(screen->optMark[0]->isChecked());
    // Loading the settings does not mark data as changed; the first user action, the btnPlotAll
    // click, sets DataChanged to 1.
    EXPECT_EQ(home.dm().state.DataChanged, 0);
    screen->btnPlotAll->click();
    EXPECT_EQ(home.dm().state.DataChanged, 1);
}

TEST_F(WagePlotScreen, AnalysisWritesTheRowsAndShowsThemOnThePlotWindow)
{
    analyse();
    // The analysis writes one DCHART row per matching employee: five for the small company, with
    // employee 104 under mark code 3.
    EXPECT_EQ(scalar(home.dm().yearDb, QStringLiteral("SELECT COUNT(*) FROM DCHART")), 5);
    EXPECT_EQ(scalar(home.dm().yearDb, QStringLiteral("SELECT MKCO FROM DCHART WHERE SCO = 104")), 3);
    EXPECT_EQ(plot->windowTitle(), QStringLiteral("プロット　 【　年齢別賃金　】"));
    EXPECT_TRUE(plot->isVisible());
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->rememberedX(), 0);

    const analysis::ChartModel& c = plot->plotData().chart;
    ASSERT_EQ(c.points.size(), 5u);
    EXPECT_EQ(c.employees[0].n, 5);
    EXPECT_EQ(c.employees[2].n, 2);
    // The axis fields take the bounds worked out from the five points: ages 25 to 50 and pay 20 to
    // 40 万円.
    EXPECT_EQ(plot->txtXMin->text(), QStringLiteral("25"));
    EXPECT_EQ(plot->txtXMax->text(), QStringLiteral("50"));
    EXPECT_EQ(plot->txtYMin->text(), QStringLiteral("20"));
    EXPECT_EQ(plot->txtYMax->text(), QStringLiteral("40"));
    // The maximum-field spin goes up to 1.5 × the axis maximum (50 → 75). The minimum-field spin
    // is capped at the axis maximum (40). The large-value test shows the same rule: 30000 gives
    // 45000 and 30000.
    EXPECT_EQ(plot->spnXMax->maximum(), 75);
    EXPECT_EQ(plot->spnYMin->maximum(), 40);
    EXPECT_TRUE(plot->Label7->isHidden());
    EXPECT_FALSE(plot->mnAnalFit->isVisible());

    // The window's canvas shows each employee's mark where age and pay put it.
    const QImage canvas = plot->canvas()->grab().toImage();
    // Built from the same model, window size and panel width as the window, so its positions() are
    // the window's own pixels. Subtracting panelWidth turns a window pixel into a canvas pixel.
    const analysis::ChartPainter painter(c, plot->size(), PlotWindow::panelWidth);
    for (size_t i = 0; i < c.points.size(); ++i) {
        const QPoint at = painter.positions()[i] - QPoint(PlotWindow::panelWidth, 0);
        const QColor expected = plotfixture::markColors[size_t(c.points[i].markIndex)];
        // The pixel at each point's centre must be that mark's colour from plotfixture.markColors,
        // which shows the mark was drawn where its age and pay place it.
        EXPECT_EQ(canvas.pixelColor(at).rgb(), expected.rgb()) << "employee " << c.points[i].sco;
    }
    // 25.3 万円 at age 30 for employee 101.
    EXPECT_EQ(painter.positions()[0],
              QPoint(analysis::pixelX(painter.layout(), c.scale, 30), analysis::pixelY(painter.layout(), c.scale, 25.3)));
    // No dialog was raised beyond those the test expected.
    home.expectNoUnexpected();
}

TEST_F(WagePlotScreen, AClickOnAPointReportsItsRow)
{
    analyse();
    int reported = -1;
    // The window reports a left click on a point through this callback, with the index of that
    // point's row.
    plot->pointClicked = [&](int row, QPoint) { reported = row; };
    const analysis::ChartPainter painter(plot->plotData().chart, plot->size(), PlotWindow::panelWidth);
    const QPoint at = painter.positions()[3] - QPoint(PlotWindow::panelWidth, 0);
    QTest::mouseClick(plot->canvas(), Qt::RightButton, {}, at);
    EXPECT_EQ(reported, -1);   // points answer the left button only
    QTest::mouseClick(plot->canvas(), Qt::LeftButton, {}, at);
    EXPECT_EQ(reported, 3);
    EXPECT_EQ(plot->clickedRow(), 3);
    // A click on empty canvas at (5,5) reports nothing, so the last reported row stays 3.
    QTest::mouseClick(plot->canvas(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(reported, 3);
}

TEST_F(WagePlotScreen, AxisFieldsRefuseWhatIsNoNumberOrOutOfRange)
{
    analyse();
    // x maximum 50: its spin button runs 0 ... 75.
    typeAndLeave(plot->txtXMax, QStringLiteral("150"), plot->txtYMin);
    ASSERT_FALSE(home.dialogs.log.empty());
    // The range 0 ～ 75 in the message comes from the spin button's bounds, not from a fixed limit.
    EXPECT_EQ(home.dialogs.log.back().text, QStringLiteral("入力範囲外です。0 ～ 75の値を入力して下さい。"));
    // A rejected value leaves "0" in the field while the chart scale keeps its old maximum of 50,
    // and focus returns to the field.
    EXPECT_EQ(plot->txtXMax->text(), QStringLiteral("0"));
    EXPECT_EQ(plot->plotData().chart.scale.xMax, 50);
    EXPECT_EQ(QApplication::focusWidget(), plot->txtXMax);

    typeAndLeave(plot->txtYMax, QStringLiteral("abc"), plot->txtXMin);
    // Text that is not a number gets a different message, and the field gets its previous value
    // (40) back.
    EXPECT_EQ(home.dialogs.log.back().text, QStringLiteral("数値を入力してください。"));
    EXPECT_EQ(plot->txtYMax->text(), QStringLiteral("40"));

    const size_t messages = home.dialogs.log.size();
    // A valid value raises no message. The scale takes it at once: yMax 60, and yRange 60 − 20 =
    // 40.
    typeAndLeave(plot->txtYMax, QStringLiteral("60"), plot->txtXMin);
    EXPECT_EQ(home.dialogs.log.size(), messages);
    EXPECT_EQ(plot->plotData().chart.scale.yMax, 60);
    EXPECT_EQ(plot->plotData().chart.scale.yRange, 40);

    // A spin click runs the same check with the next value.
    plot->spnXMin->upButton()->click();
    // A spin step goes through the same check as typing and moves the scale at once, from 25 to
    // 26.
    EXPECT_EQ(plot->txtXMin->text(), QStringLiteral("26"));
    EXPECT_EQ(plot->plotData().chart.scale.xMin, 26);
    plot->txtXMax->setText(QStringLiteral("75"));
    // With the field at its spin maximum of 75, a step up leaves the value at 75 and raises no
    // message.
    plot->spnXMax->upButton()->click();
    EXPECT_EQ(plot->txtXMax->text(), QStringLiteral("75"));   // held at the bound
    EXPECT_EQ(home.dialogs.log.size(), messages);

    // The new axis takes effect at 実行: the point at 32 万円 moves down.
    const analysis::ChartModel& c = plot->plotData().chart;
    // Clicking 実行 redraws the canvas with the new scale. Employee 102 (age 40, 32 万円, mark 2) must
    // now be found at the pixel the new y axis gives for 32.
    plot->btnExec->click();
    const QImage canvas = plot->canvas()->grab().toImage();
    const analysis::ChartPainter painter(c, plot->size(), PlotWindow::panelWidth);
    const analysis::ChartLayout& l = painter.layout();
    const QPoint at(analysis::pixelX(l, c.scale, 40) - PlotWindow::panelWidth, analysis::pixelY(l, c.scale, 32));
    EXPECT_EQ(canvas.pixelColor(at).rgb(), plotfixture::markColors[1].rgb());
}

TEST_F(WagePlotScreen, NoMatchingEmployeeKeepsTheScreenOpen)
{
    chooseEveryone();
    // btnTokyuNothing clears every grade, so no employee can match and the analysis has nothing to
    // plot.
    screen->btnTokyuNothing->click();
    screen->show();
    QApplication::setActiveWindow(screen.get());
    screen->btnAnalize->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("グラフに表示するデータがありません。")});
    // The hand-over does not happen: PlotChartNo stays 0, the window stays hidden, and the screen
    // stays open with focus on the title.
    EXPECT_EQ(plot->PlotChartNo, 0);
    EXPECT_FALSE(plot->isVisible());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(screen->txtTitle->hasFocus());
    // The settings are saved all the same.
    EXPECT_EQ(scalar(home.dm().yearDb, QStringLiteral("SELECT COUNT(*) FROM MCHART WHERE CHCO = 1010 AND TOUKYU = '000000000'"
                                                     " AND FCHK = '111111111'")),
              1);
}

TEST_F(WagePlotScreen, RememberedItemsAreSavedOnClose)
{
    chooseEveryone();
    // The x item is remembered only when an analysis runs, so FX below is still "0" even though
    // option 3 is selected.
    screen->optX[3]->setChecked(true);   // not analysed: the remembered x item stays
    screen->optMark[3]->setChecked(true);
    screen->optSalary[0]->click();
    screen->optSex[1]->click();
    screen->txtTitle->setText(QStringLiteral("閉じる前"));
    screen->btnClose->click();
    data::ChartSettingsRow row;
    ASSERT_TRUE(analysis::loadChartSettings(home.dm(), 1010, row));
    EXPECT_EQ(row.FX, QStringLiteral("0"));
    EXPECT_EQ(row.MARKR, 3);
    EXPECT_EQ(row.MIBUN, 0);
    EXPECT_EQ(row.SEX, 1);
    EXPECT_EQ(row.TITLE, QStringLiteral("閉じる前"));
    EXPECT_EQ(row.XNAME, QStringLiteral("年　　齢"));

    // The next preparation shows what was saved.
    screen->Prepare();
    EXPECT_TRUE(screen->optMark[3]->isChecked());
    EXPECT_TRUE(screen->optSalary[0]->isChecked());
    EXPECT_TRUE(screen->optSex[1]->isChecked());
    // optPlot[8] is the ninth mark, checked because btnPlotAll in chooseEveryone set all nine mark
    // flags.
    EXPECT_TRUE(screen->optPlot[8]->isChecked());
    EXPECT_EQ(screen->txtTitle->text(), QStringLiteral("閉じる前"));
}

TEST_F(WagePlotScreen, BackEndAndClose)
{
    analyse();
    int reopened = 0, closed = 0;
    // The window is given chart 1010 together with two callbacks: the first runs on btnBack, the
    // second on mnEnd.
    plot->setCallingScreen(1010, {[&] { ++reopened; }, [&] { ++closed; }});
    plot->btnBack->click();
    EXPECT_EQ(reopened, 1);
    EXPECT_EQ(closed, 0);
    // btnBack only calls the first callback; the plot window stays visible.
    EXPECT_TRUE(plot->isVisible());

    plot->mnEnd->trigger();
    EXPECT_EQ(closed, 1);
    // mnEnd calls the second callback, resets PlotChartNo to 0, hides the window and drops the
    // point labels.
    EXPECT_EQ(plot->PlotChartNo, 0);
    EXPECT_FALSE(plot->isVisible());
    EXPECT_FALSE(plot->hasPointLabels());

    // A new hand-over, then closing the window by itself.
    screen->Prepare();
    analyse();
    EXPECT_TRUE(plot->hasPointLabels());
    // Closing the window directly resets PlotChartNo and drops the labels in the same way.
    plot->close();
    EXPECT_EQ(plot->PlotChartNo, 0);
    EXPECT_FALSE(plot->hasPointLabels());
}

TEST_F(WagePlotScreen, CopyPutsTheChartOnTheClipboard)
{
    analyse();
    plot->btnCopy->click();
    const QImage copied = QGuiApplication::clipboard()->image();
    // The copied image is 4 pixels narrower and 4 pixels shorter than the window. More than 20
    // pixels in mark 1's colour show the points are in it.
    EXPECT_EQ(copied.size(), plot->size() - QSize(4, 4));
    EXPECT_GT(countColor(copied, copied.rect(), plotfixture::markColors[0]), 20);
}

} // namespace

namespace {

TEST_F(WagePlotScreen, LargeAxisValuesKeepTheirDigits)
{
    // A y value far beyond the four digits the field was laid out for, and beyond the 16-bit bounds.
    analyse();
    data::DataModule& dm = home.dm();
    // DCHART is updated directly, so reopening the chart reads the new value without running the
    // analysis again.
    ASSERT_TRUE(dm.yearDb.executeRaw(QStringLiteral("UPDATE DCHART SET Y = 29999.5 WHERE SCO = 104")));
    plot->openChart(1010, QStringLiteral("年収"));
    // 29999.5 gives a y maximum of 30000. Its spin then reaches 30000 × 1.5 = 45000, and the
    // minimum spin is capped at 30000.
    EXPECT_EQ(plot->plotData().chart.scale.yMax, 30000);
    EXPECT_EQ(plot->txtYMax->text(), QStringLiteral("30000"));
    EXPECT_EQ(plot->spnYMax->maximum(), 45000);
    EXPECT_EQ(plot->spnYMin->maximum(), 30000);
    plot->txtYMax->setText(QStringLiteral("44999"));
    // A step up from 44999 reaches the bound of 45000, and a further step leaves the value at
    // 45000.
    plot->spnYMax->upButton()->click();
    EXPECT_EQ(plot->plotData().chart.scale.yMax, 45000);
    plot->spnYMax->upButton()->click();
    EXPECT_EQ(plot->txtYMax->text(), QStringLiteral("45000"));
    home.expectNoUnexpected();
}

TEST_F(WagePlotScreen, AmountsBeyondThirtyTwoBitsGetAnAxisThatReachesThem)
{
    // 30 trillion yen is 3,000,000,000 万円, beyond the 32-bit range of an axis value.
    data::DataModule& dm = home.dm();
    // Y is the sum of the pay items divided by 10000 (see the sample test), so 30000000000000 yen
    // becomes 3000000000 on the axis.
    ASSERT_TRUE(dm.yearDb.executeRaw(QStringLiteral("UPDATE MSYAIN2 SET KKYU1 = 30000000000000 WHERE SCO = 104")));
    analyse();
    const analysis::ChartScale& scale = plot->plotData().chart.scale;
    EXPECT_EQ(scale.yMin, 20);
    EXPECT_EQ(scale.yMax, 3000000000LL);
    // yRange is yMax − yMin = 3000000000 − 20 = 2999999980.
    EXPECT_EQ(scale.yRange, 2999999980LL);
    EXPECT_EQ(plot->txtYMin->text(), QStringLiteral("20"));
    EXPECT_EQ(plot->txtYMax->text(), QStringLiteral("3000000000"));
    EXPECT_EQ(plot->spnYMax->maximum(), 4500000000LL);

    // The point lies on the chart, at the top of the y axis.
    const analysis::ChartModel& c = plot->plotData().chart;
    const analysis::ChartPainter painter(c, plot->size(), PlotWindow::panelWidth);
    const analysis::ChartLayout& l = painter.layout();
    // A value equal to yMax maps to the top of the data area, dataBottom − dataHeight.
    EXPECT_EQ(analysis::pixelY(l, c.scale, 3000000000.0), l.dataBottom - l.dataHeight);

    // An axis value beyond 32 bits can be typed, and stepped.
    typeAndLeave(plot->txtYMax, QStringLiteral("4000000000"), plot->txtXMin);
    // scale is a reference taken before typing, so it sees the window update the same ChartScale
    // in place.
    EXPECT_EQ(scale.yMax, 4000000000LL);
    plot->spnYMax->upButton()->click();
    // A spin step of 1 works above the 32-bit range too: 4000000000 → 4000000001.
    EXPECT_EQ(scale.yMax, 4000000001LL);
    home.expectNoUnexpected();
}

// The wage plot of sample company 1 in 2020 as the installation makes it, checked against the
// employee view read directly.
TEST(SampleCompanyWagePlot, RowsSeriesAxesAndMarks)
{
    ensureApplication();
    TestHome home(false);
    // Opens the sample data that the installation creates, in place of the small fixture company.
    ASSERT_TRUE(home.openInstalledSample());
    data::DataModule& dm = home.dm();

    PlotWindow plot(dm);
    WagePlotDialog screen(dm, &plot);
    screen.Prepare();
    screen.btnPlotAll->click();
    screen.btnTokyuAll->click();
    screen.optSalary[4]->setChecked(true);
    screen.optSex[2]->setChecked(true);
    screen.optX[0]->setChecked(true);
    screen.optY[2]->setChecked(true);   // base pay
    screen.btnAnalize->click();
    ASSERT_EQ(plot.PlotChartNo, 1010);
    plot.showNormal();
    plot.resize(1200, 760);
    QApplication::processEvents();

    // Ages counted to today (2020-06-15) when the rows were written.
    const int reference = 20200615;
    struct Employee {
        qint64 sco, birth, mark, basePay;
    };
    std::vector<Employee> expected;
    {
        data::Query q(dm.yearDb);
        // The expected employees are those whose TCO and MCO both lie in 1..9, in SCO order. Their
        // count and order must match the DCHART rows one to one in NO order, and the expected pay
        // is the sum of the three base pay items.
        q.setSql(QStringLiteral("SELECT SCO, SEIHI, MCO, KKYU1 + KKYU2 + KKYU3 FROM VSYAIN WHERE KCO = 1 AND NENDO = 2020"
                                " AND TCO BETWEEN 1 AND 9 AND MCO BETWEEN 1 AND 9 ORDER BY SCO"));
        ASSERT_TRUE(q.open());
        for (; !q.eof(); q.next())
            expected.push_back({q.intValue(0), q.intValue(1), q.intValue(2), q.intValue(3)});
        q.close();
    }
    // More than 20 employees ensures the comparison covers a real population.
    ASSERT_GT(expected.size(), 20u);

    data::RowSet<data::PlotRow> rows;
    ASSERT_TRUE(data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM DCHART"),
                              QStringLiteral(" order by NO"), rows));
    ASSERT_EQ(rows.items.size(), expected.size());
    std::map<qint64, int> perMark;
    double minX = 1e9, maxX = -1e9;
    for (size_t i = 0; i < expected.size(); ++i) {
        const data::PlotRow& r = rows.items[i];
        const Employee& e = expected[i];
        SCOPED_TRACE(e.sco);
        EXPECT_EQ(r.SCO, QString::number(e.sco));
        EXPECT_EQ(r.NO, qint64(i) + 1);
        EXPECT_EQ(r.MKCO, e.mark);
        EXPECT_EQ(r.MARKL, r.SCO);
        // X is the whole years from birth to the reference day, as given by data::yearsBetween.
        EXPECT_DOUBLE_EQ(r.X, data::yearsBetween(int(e.birth), reference));
        EXPECT_DOUBLE_EQ(r.Y, double(e.basePay) / 10000);
        ++perMark[e.mark];
        minX = std::min(minX, r.X);
        maxX = std::max(maxX, r.X);
    }

    const analysis::ChartModel& c = plot.plotData().chart;
    EXPECT_EQ(c.employees[0].n, int(expected.size()));
    for (int g = 1; g <= 9; ++g)
        EXPECT_EQ(c.employees[size_t(g)].n, perMark[g]) << "group " << g;
    // Axes on multiples of 5 around the points.
    EXPECT_EQ(c.scale.xMin % 5, 0);
    EXPECT_LE(c.scale.xMin, minX);
    EXPECT_GT(c.scale.xMin + 5, minX);
    EXPECT_GE(c.scale.xMax, maxX);
    EXPECT_LT(c.scale.xMax - 5, maxX);
    EXPECT_LE(c.scale.yMin, c.employees[0].minY);
    EXPECT_GE(c.scale.yMax, c.employees[0].maxY);

    // Every point on top at its own pixel shows its mark's colour there, when the symbol is solid.
    const QImage canvas = plot.canvas()->grab().toImage();
    const analysis::ChartPainter painter(c, plot.size(), PlotWindow::panelWidth);
    int checked = 0;
    for (size_t i = 0; i < c.points.size(); ++i) {
        const data::CompanyMark& mark = c.employeeMarks[size_t(c.points[i].markIndex)];
        // Only solid symbols are checked, since hollow ones can leave the centre pixel unfilled. A
        // point is skipped when pointAt at its position returns a different index, that is, when
        // another point is found there first.
        if (!QStringLiteral("●■▲◆★").contains(mark.mark) || painter.pointAt(painter.positions()[i]) != int(i))
            continue;
        const QPoint at = painter.positions()[i] - QPoint(PlotWindow::panelWidth, 0);
        EXPECT_EQ(canvas.pixelColor(at).rgb(), mark.markColor.rgb()) << "employee " << c.points[i].sco;
        ++checked;
    }
    // More than ten checked points shows that the filter above did not skip almost every point.
    EXPECT_GT(checked, 10);
}

} // namespace
