/*
 * Builds the wage plot settings screen and the helpers that the chart settings screens share.
 * Prepare fills in the work form captions and the wage table list, makes chart 1010 current in the
 * plot window, and loads the saved chart row into the controls; loading_ keeps the change flag
 * untouched meanwhile. 分析 takes the checked x and y items, writes the plot rows under a progress
 * dialog, saves the settings and, when employees were found, opens the chart and accepts. 閉じる
 * saves, closes the plot window and rejects. rememberedX_ and rememberedY_ carry the axis items
 * that options() and every save use.
 */
#include "analysis/WagePlotDialog.h"

#include "analysis/ChartScale.h"
#include "analysis/PlotWindow.h"
#include "common/ProgressDialog.h"
#include "common/ComboHelpers.h"
#include "common/EnterFocus.h"
#include "data/DataModule.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace analysis {

// The frame is a child of parent, so Qt deletes it with parent. It is placed at absolute
// coordinates, with no layout.
QGroupBox* settingsFrame(QWidget* parent, const QString& title, QRect geometry)
{
    auto* g = new QGroupBox(title, parent);
    g->setGeometry(geometry);
    return g;
}

// The push button counterpart of option<>, kept outside the anonymous namespace so that other
// settings screens can use it.
QPushButton* namedButton(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}

// Places the foot at fixed coordinates below groups that end at y 390: the title row at y 400, the
// explanation from 432 to 560, and the buttons at 574. The two captions are owned by parent and
// not kept.
SettingsFoot addSettingsFoot(QWidget* parent, const QString& explanationName)
{
    SettingsFoot f{};
    (new QLabel(QStringLiteral("タイトル"), parent))->setGeometry(8, 402, 50, 22);
    f.title = new QLineEdit(parent);
    f.title->setObjectName(QStringLiteral("txtTitle"));
    f.title->setGeometry(62, 400, 470, 24);
    f.title->setMaxLength(40);
    (new QLabel(QStringLiteral("解説"), parent))->setGeometry(8, 432, 50, 22);
    f.explanation = new QPlainTextEdit(parent);
    f.explanation->setObjectName(explanationName);
    f.explanation->setGeometry(62, 432, 470, 128);
    f.analyse = namedButton(parent, "btnAnalize", QStringLiteral("分　析"), QRect(316, 574, 100, 32));
    f.close = namedButton(parent, "btnClose", QStringLiteral("閉じる"), QRect(432, 574, 100, 32));
    return f;
}

// A null plot window is ignored. PlotChartNo 0 marks that the window shows no chart yet.
void makeCurrentChart(PlotWindow* plot, int chartNo)
{
    if (plot) {
        plot->CurrentChartNo = chartNo;
        plot->PlotChartNo = 0;
    }
}

// Point labels are removed only when there are any, then the window is closed and its chart number
// cleared. A null window does nothing.
void closePlotWindow(PlotWindow* plot)
{
    if (!plot)
        return;
    if (plot->hasPointLabels())
        plot->RemovePointLabels();
    plot->close();
    plot->PlotChartNo = 0;
}

// LoadWageForms must run first, because the four captions are read from WageForms entries 1..4,
// one per optSalary button. With withNone the list starts with the none item, so index 0 exists
// even for a company without wage tables.
void showWorkFormsAndWageTables(data::DataModule& dm, const QList<QRadioButton*>& workForms, QComboBox* wageTables)
{
    app::LoadWageForms();
    for (int i = 0; i < 4; ++i)
        workForms[i]->setText(dm.state.WageForms[size_t(i + 1)].name);
    const CompanyKeys company = companyKeys(dm);
    app::FillComboFromSql(QStringLiteral("select CGCO || ' : ' || TITLE as COMBNAME from MCHINGIN Where KCO = ")
                              + company.kco + QStringLiteral(" and  NENDO = ") + company.nendo
                              + QStringLiteral(" order by CGCO"),
                          wageTables, true);
    wageTables->setCurrentIndex(0);
}

// Reads exactly nine marks and nine boxes, so both must have at least nine entries. A mark with no
// 0 gets an empty caption, and its palette is left as it was.
void showMarkCaptions(const data::DataModule& dm, const QList<QCheckBox*>& boxes)
{
    for (int j = 0; j < 9; ++j) {
        const data::CompanyMark& m = dm.state.CompanyMarks[size_t(j)];
        QCheckBox* box = boxes[j];
        if (m.no == 0) {
            box->setText(QString());
            continue;
        }
        box->setText(m.mark + QLatin1Char(' ') + m.legend);
        // Both text roles get the mark colour, so the caption shows in that colour whichever role
        // the style draws it with.
        QPalette pal = box->palette();
        pal.setColor(QPalette::WindowText, m.markColor);
        pal.setColor(QPalette::ButtonText, m.markColor);
        box->setPalette(pal);
    }
}

namespace {

// Creates a radio button or check box in the group with its object name and place; every option
// control of this screen is made this way.
template <class Button>
Button* option(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* b = new Button(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}

// An index outside the group leaves the group as it is, so a bad stored index keeps whatever the
// group showed before.
void check(const QList<QRadioButton*>& buttons, int index)
{
    if (index >= 0 && index < buttons.size())
        buttons[index]->setChecked(true);
}

} // namespace

// All controls are built here; the data arrives only with Prepare().
WagePlotDialog::WagePlotDialog(data::DataModule& dm, PlotWindow* plotWindow, QWidget* parent) : QDialog(parent), dm_(dm), plot_(plotWindow)
{
    setObjectName(QStringLiteral("QK1010"));
    setWindowTitle(QStringLiteral("賃金プロット"));
    buildControls();
    app::installEnterMovesFocus(this);
}

void WagePlotDialog::buildControls()
{
    // Axis items.
    QGroupBox* gx = settingsFrame(this, QStringLiteral("X軸　項目"), QRect(8, 8, 125, 176));
    // The order of the names gives the stored index: optX[i] is x item i of wagePlotXItems(),
    // whose caption labels the button.
    const char* xNames[] = {"optXNenrei", "optXKinzoku", "optXKeiken", "optXGouhou", "optXTassei", "optXSyokumuHyouka"};
    for (int i = 0; i < 6; ++i)
        optX << option<QRadioButton>(gx, xNames[i], wagePlotXItems()[size_t(i)].caption, QRect(14, 22 + 24 * i, 100, 20));
    QGroupBox* gy = settingsFrame(this, QStringLiteral("Y軸　項目"), QRect(141, 8, 125, 176));
    const char* yNames[] = {"optYKoumoku1", "optYKoumoku2", "optYKoumoku3", "optYKihon", "optYSyotei", "optYNensyu"};
    for (int i = 0; i < 6; ++i)
        optY << option<QRadioButton>(gy, yNames[i], wagePlotYItems()[size_t(i)].caption, QRect(14, 22 + 24 * i, 100, 20));

    // Work form and sex.
    QGroupBox* gw = settingsFrame(this, QStringLiteral("就労形態"), QRect(274, 8, 125, 176));
    // The four work form captions stay empty until Prepare sets them from the company.
    // optSalary[4] is すべて, stored as 4.
    const char* wNames[] = {"optSalary1", "optSalary2", "optSalary3", "optSalary4"};
    for (int i = 0; i < 4; ++i)
        optSalary << option<QRadioButton>(gw, wNames[i], QString(), QRect(14, 22 + 24 * i, 104, 20));
    optSalary << option<QRadioButton>(gw, "optSalaryAll", QStringLiteral("すべて"), QRect(14, 22 + 24 * 4, 104, 20));
    QGroupBox* gs = settingsFrame(this, QStringLiteral("性別"), QRect(407, 8, 125, 88));
    optSex << option<QRadioButton>(gs, "optsex1", QStringLiteral("男性"), QRect(14, 20, 100, 20));
    optSex << option<QRadioButton>(gs, "optSex2", QStringLiteral("女性"), QRect(14, 42, 100, 20));
    optSex << option<QRadioButton>(gs, "optSex3", QStringLiteral("すべて"), QRect(14, 64, 100, 20));

    // Mark label; the grade zone is never offered here.
    QGroupBox* gm = settingsFrame(this, QStringLiteral("マークラベル"), QRect(407, 100, 125, 84));
    optMark << option<QRadioButton>(gm, "optMarkSeq", QStringLiteral("シーケンス No"), QRect(14, 18, 106, 20));
    optMark << option<QRadioButton>(gm, "optMarkInp", QStringLiteral("人事評価 記号"), QRect(14, 39, 106, 20));
    optMark << option<QRadioButton>(gm, "optMarkZone", QStringLiteral("等級ゾーン"), QRect(14, 60, 106, 20));
    // optMarkNodsp sits where the hidden zone button is, so the group shows three choices while
    // the indexes stay 0..3 as stored.
    optMark << option<QRadioButton>(gm, "optMarkNodsp", QStringLiteral("表示しない"), QRect(14, 60, 106, 20));
    optMark[2]->hide();

    // Plot marks.
    QGroupBox* gp = settingsFrame(this, QStringLiteral("プロットマーク"), QRect(8, 190, 258, 200));
    // The nine mark boxes start without captions; showMarkCaptions names them from the company's
    // marks.
    for (int i = 0; i < 9; ++i) {
        const QByteArray name = "optPlot" + QByteArray::number(i + 1);
        optPlot << option<QCheckBox>(gp, name.constData(), QString(), QRect(12, 20 + 19 * i, 160, 18));
    }
    btnPlotAll = namedButton(gp, "btnPlotAll", QStringLiteral("ﾌﾟﾛｯﾄ全"), QRect(180, 22, 70, 26));
    btnPlotNothing = namedButton(gp, "btnPlotNothing", QStringLiteral("ﾌﾟﾛｯﾄ無"), QRect(180, 52, 70, 26));

    // Grades with their names.
    QGroupBox* gt = settingsFrame(this, QStringLiteral("等級選択"), QRect(274, 190, 258, 200));
    for (int i = 0; i < 9; ++i) {
        const QByteArray name = "optTokyu" + QByteArray::number(i + 1);
        optTokyu << option<QCheckBox>(gt, name.constData(), QString::number(i + 1), QRect(12, 20 + 19 * i, 36, 18));
        // Each grade box has a read-only name field beside it that never takes focus;
        // showGradeNames fills it.
        auto* t = new QLineEdit(gt);
        t->setObjectName(QStringLiteral("txtTokyu") + QString::number(i + 1));
        t->setGeometry(50, 20 + 19 * i, 120, 18);
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        txtTokyu << t;
    }
    btnTokyuAll = namedButton(gt, "btnTokyuAll", QStringLiteral("等級全"), QRect(180, 22, 70, 26));
    btnTokyuNothing = namedButton(gt, "btnTokyuNothing", QStringLiteral("等級無"), QRect(180, 52, 70, 26));

    // The wage table combo is never shown or enabled. Still, the loaded code is selected in it,
    // and its current code decides the grade names and options().wageTable.
    cmbChingin = new QComboBox(this);
    cmbChingin->setObjectName(QStringLiteral("cmbChingin"));
    cmbChingin->setGeometry(274, 360, 200, 22);
    cmbChingin->hide();
    cmbChingin->setEnabled(false);

    // Title, explanation and the buttons.
    const SettingsFoot foot = addSettingsFoot(this, QStringLiteral("Memo1"));
    txtTitle = foot.title;
    Memo1 = foot.explanation;
    btnAnalize = foot.analyse;
    btnClose = foot.close;

    connect(btnAnalize, &QPushButton::clicked, this, &WagePlotDialog::btnAnalizeClick);
    connect(btnClose, &QPushButton::clicked, this, &WagePlotDialog::btnCloseClick);
    // The all/none buttons set every box and then mark the data changed. The single boxes and the
    // axis and mark radios are not connected to setChanged.
    connect(btnPlotAll, &QPushButton::clicked, this, [this] { app::SetAllChecked(optPlot, true); setChanged(); });
    connect(btnPlotNothing, &QPushButton::clicked, this, [this] { app::SetAllChecked(optPlot, false); setChanged(); });
    connect(btnTokyuAll, &QPushButton::clicked, this, [this] { app::SetAllChecked(optTokyu, true); setChanged(); });
    connect(btnTokyuNothing, &QPushButton::clicked, this, [this] { app::SetAllChecked(optTokyu, false); setChanged(); });
    connect(txtTitle, &QLineEdit::textChanged, this, &WagePlotDialog::setChanged);
    // clicked fires on user clicks, not on setChecked, so loading the settings does not reach
    // setChanged through these buttons.
    for (QRadioButton* r : optSalary + optSex)
        connect(r, &QRadioButton::clicked, this, &WagePlotDialog::setChanged);
    // This also fires when LoadSettings selects the stored code, which reloads the grade names.
    connect(cmbChingin, &QComboBox::currentIndexChanged, this, &WagePlotDialog::cmbChinginChange);
}

// Ignored while loading_ is set, so filling the controls in Prepare does not count as a user
// change.
void WagePlotDialog::setChanged()
{
    if (!loading_)
        dm_.state.DataChanged = 1;
}

// loading_ stays true for the whole fill, and DataChanged is cleared afterwards, so a freshly
// prepared screen counts as unchanged. The zone button is hidden again on every Prepare.
void WagePlotDialog::Prepare()
{
    loading_ = true;
    setFixedSize(540, 620);
    optMark[2]->hide();
    showWorkFormsAndWageTables(dm_, optSalary, cmbChingin);
    makeCurrentChart(plot_, chart::WagePlot);
    LoadSettings();
    loading_ = false;
    dm_.state.DataChanged = 0;
}

void WagePlotDialog::LoadSettings()
{
    rememberedX_ = rememberedY_ = 0;
    // The grade names start as the company's TK names; cmbChinginChange at the end replaces them
    // with those of the selected wage table.
    dm_.state.StepNames = dm_.state.CurrentCompany.TK;
    showGradeNames();

    data::ChartSettingsRow row;
    // The result is not checked; after an error (already shown) the controls are filled from
    // whatever row holds.
    loadChartSettings(dm_, chart::WagePlot, row);
    const WagePlotOptions o = wagePlotOptionsFrom(row);
    txtTitle->setText(o.title);
    Memo1->setPlainText(o.explanation);
    check(optX, o.xItem);
    check(optY, o.yItem);
    // The loaded axis items become the remembered ones, so options() and a close without any
    // analysis save them unchanged.
    rememberedX_ = o.xItem;
    rememberedY_ = o.yItem;
    check(optMark, o.markLabel);
    check(optSalary, o.workForm);
    app::SelectComboCode(cmbChingin, o.wageTable);
    // Plot marks and grades are set straight from the row's flag strings FCHK and TOUKYU, not from
    // o.plotMarks and o.grades.
    app::SetChecksFromFlags(optPlot, row.FCHK);
    app::SetChecksFromFlags(optTokyu, row.TOUKYU);
    check(optSex, o.sex);
    showMarkCaptions(dm_, optPlot);
    // Called explicitly, because selecting the code that is already current emits no index change,
    // yet the grade names must follow the selected table.
    cmbChinginChange();
}

void WagePlotDialog::showGradeNames()
{
    for (int i = 0; i < 9; ++i)
        txtTokyu[i]->setText(dm_.state.StepNames[size_t(i)]);
}

// Loads the step names for the selected wage table code (0 when nothing or none is selected), then
// shows them.
void WagePlotDialog::cmbChinginChange()
{
    app::LoadStepNames(app::ComboCode(cmbChingin));
    showGradeNames();
}

// x and y come from the remembered items, not from the checked buttons. A click on another axis
// item takes effect only once an analysis finds employees.
WagePlotOptions WagePlotDialog::options() const
{
    WagePlotOptions o;
    o.xItem = rememberedX_;
    o.yItem = rememberedY_;
    o.markLabel = app::FirstCheckedIndex(optMark);
    o.workForm = app::FirstCheckedIndex(optSalary);
    // If the button at the index FirstCheckedIndex returns is not checked, the work form is taken
    // as all (4); sex falls back to both (2) in the same way.
    if (!optSalary[o.workForm]->isChecked())
        o.workForm = 4;
    o.sex = app::FirstCheckedIndex(optSex);
    if (!optSex[o.sex]->isChecked())
        o.sex = 2;
    o.wageTable = app::ComboCode(cmbChingin);
    // The check boxes go through their flag string and back to give nine states each.
    o.plotMarks = app::statesFromFlags(app::FlagsFromChecks(optPlot), 9);
    o.grades = app::statesFromFlags(app::FlagsFromChecks(optTokyu), 9);
    o.title = txtTitle->text();
    o.explanation = Memo1->toPlainText();
    return o;
}

void WagePlotDialog::btnAnalizeClick()
{
    // The previous chart's point labels are removed before the new rows are written.
    if (plot_ && plot_->hasPointLabels())
        plot_->RemovePointLabels();
    // Unlike options(), the analysis uses the axis items checked now.
    WagePlotOptions o = options();
    o.xItem = app::FirstCheckedIndex(optX);
    o.yItem = app::FirstCheckedIndex(optY);
    o.markLabel = app::FirstCheckedIndex(optMark);

    platform::BusyCursor busy;
    // runWithProgress runs buildWagePlotRows with a progress dialog. rows.ok is false after both a
    // database error and a cancel, and neither case shows a message here.
    const PlotRowsResult rows = app::runWithProgress(this, windowTitle(), app::plotRowsLabel(),
                                                     [&](platform::Progress& p) { return buildWagePlotRows(dm_, o, p); });
    // Only a successful run with at least one employee counts as found. A run that is ok but has 0
    // employees shows the no-data message.
    const bool found = rows.ok && rows.employees > 0;
    if (found) {
        rememberedX_ = o.xItem;
        rememberedY_ = o.yItem;
    } else if (rows.ok) {
        // The busy cursor ends before the message box opens, so the box is not shown under it.
        busy.end();
        platform::dialogs().information(QStringLiteral("グラフに表示するデータがありません。"), platform::appTitle());
    }
    // Saved in every case, through options(): after a found run with the new axis items, otherwise
    // with the earlier remembered ones. For example, with remembered x 0, x 3 checked and nobody
    // matching, the row keeps x 0.
    saveWagePlotSettings(dm_, options());
    busy.end();
    // Without data the screen stays open, with the focus on the title.
    if (!found) {
        txtTitle->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (plot_)
        plot_->openChart(chart::WagePlot, txtTitle->text());
    // The modal run ends only after the plot window has been handed the chart.
    accept();
}

// The settings are saved before the plot window is closed; reject() then ends the modal run.
void WagePlotDialog::btnCloseClick()
{
    saveWagePlotSettings(dm_, options());
    closePlotWindow(plot_);
    reject();
}

} // namespace analysis
