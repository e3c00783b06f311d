/*
 * Builds and runs the optimal wage screen. buildControls places the controls at fixed geometries,
 * Prepare fills them from the stored chart 1070 row, and options() reads them back into an
 * OptimalOptions. 計算 runs runOptimalAnalysis under a progress window and then shows the result
 * table. 分析 runs the analysis and then buildOptimalPlotRows under one progress window, and opens
 * the chart in the plot window. 閉じる saves the settings and closes the plot window. Text edits set
 * the data module's DataChanged except while settings load, and each percentage field is checked
 * when the focus leaves it.
 */
#include "optimal/OptimalWageDialog.h"

#include "analysis/ChartScale.h"
#include "analysis/WagePlotDialog.h"
#include "analysis/PlotWindow.h"
#include "common/ProgressDialog.h"
#include "common/ComboHelpers.h"
#include "common/EnterFocus.h"
#include "common/RightEdit.h"
#include "common/ScreenLook.h"
#include "curves/SelectionControls.h"
#include "data/Common.h"
#include "data/DataModule.h"
#include "optimal/OptimalResultDialog.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace optimal {

namespace {

using analysis::settingsFrame;
using curves::checkedIndex;
using curves::placed;

// Object names are plain ASCII, so the Latin-1 conversion keeps them as written.
QString n(const char* name) { return QString::fromLatin1(name); }

} // namespace

OptimalWageDialog::OptimalWageDialog(data::DataModule& dm, analysis::PlotWindow* plotWindow, QWidget* parent)
    : QDialog(parent), dm_(dm), plot_(plotWindow)
{
    setObjectName(QStringLiteral("QK1070"));
    setWindowTitle(QStringLiteral("最適賃金"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    buildControls();
    app::installEnterMovesFocus(this);
}

OptimalWageDialog::~OptimalWageDialog() = default;

void OptimalWageDialog::buildControls()
{
    (new QLabel(QStringLiteral("タイトル"), this))->setGeometry(8, 10, 50, 22);
    txtTitle = placed<QLineEdit>(this, n("txtTitle"), QString(), QRect(60, 8, 420, 24));
    txtTitle->setMaxLength(40);
    optGraph = placed<QCheckBox>(this, n("optGraph"), QStringLiteral("   グラフ表示"), QRect(500, 8, 142, 24));
    optGraph->setLayoutDirection(Qt::RightToLeft);   // the caption on the left
    (new QLabel(QStringLiteral("解説"), this))->setGeometry(8, 38, 50, 22);
    txtBikou = new QPlainTextEdit(this);
    txtBikou->setObjectName(n("txtBikou"));
    txtBikou->setGeometry(60, 36, 582, 40);
    txtBikou->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The attribute check boxes are stacked 22 pixels apart in caption order, so optX[i] stands
    // for attribute i of attributeValue and of OptimalOptions::attributes.
    QGroupBox* gx = settingsFrame(this, QStringLiteral("X軸　説明変数"), QRect(8, 82, 124, 226));
    const char* xNames[] = {"optXNenrei", "optXKinzoku", "optXKeiken", "optXTaiNensuu", "optXSikaku",
                            "optXGouhou", "optXTassei", "optXSyokumu", "optXJinji"};
    for (int i = 0; i < kAttributeCount; ++i)
        optX << placed<QCheckBox>(gx, n(xNames[i]), attributeCaptions()[size_t(i)], QRect(12, 20 + 22 * i, 108, 20));

    // The target radios follow the order of targetItems(), so the checked index is the target
    // number 0..5.
    QGroupBox* gy = settingsFrame(this, QStringLiteral("Y軸　目的変数"), QRect(138, 82, 130, 160));
    const char* yNames[] = {"optYKoumoku1", "optYKoumoku2", "optYKihon", "optYSyotei", "optYSyouyo", "optYNensyu"};
    for (int i = 0; i < kTargetCount; ++i)
        optY << placed<QRadioButton>(gy, n(yNames[i]), targetItems()[size_t(i)].caption, QRect(12, 20 + 22 * i, 112, 20));

    QGroupBox* gm = settingsFrame(this, QStringLiteral("マークラベル"), QRect(138, 246, 130, 84));
    optMark << placed<QRadioButton>(gm, n("optMarkSeq"), QStringLiteral("シーケンスＮｏ"), QRect(10, 18, 116, 20));
    optMark << placed<QRadioButton>(gm, n("optMarkInput"), QStringLiteral("入力データ"), QRect(10, 39, 116, 20));
    optMark << placed<QRadioButton>(gm, n("optMarkZone"), QStringLiteral("等級ゾーン"), QRect(10, 60, 116, 20));
    // 表示しない takes the place of 等級ゾーン, which is hidden here and again in Prepare. Keeping all four
    // buttons keeps the indices 0..3, so a stored mark label number still matches its position in
    // the list.
    optMark << placed<QRadioButton>(gm, n("optMarkNodsp"), QStringLiteral("表示しない"), QRect(10, 60, 116, 20));
    optMark[2]->hide();

    selection = std::make_unique<curves::SelectionControls>(
        this,
        curves::SelectionControls::Frames{QRect(8, 312, 124, 146), QRect(138, 334, 130, 86), QRect(274, 82, 368, 196),
                                          QRect(274, 282, 368, 196)},
        [this] { setChanged(); });

    QGroupBox* ga = settingsFrame(this, QStringLiteral("最適エリア"), QRect(8, 462, 260, 52));
    txtLevel1 = new RightEdit(ga);
    txtLevel2 = new RightEdit(ga);
    RightEdit* levels[] = {txtLevel1, txtLevel2};
    const QString labels[] = {QStringLiteral("上限"), QStringLiteral("下限")};
    // Each percentage field takes at most three characters, has its input method turned off, and
    // has its focus-out events filtered by this dialog for checkLevel.
    for (int i = 0; i < 2; ++i) {
        const int left = 8 + 126 * i;
        (new QLabel(labels[i], ga))->setGeometry(left, 20, 28, 22);
        levels[i]->setObjectName(QStringLiteral("txtLevel") + QString::number(i + 1));
        levels[i]->setGeometry(left + 30, 20, 36, 22);
        levels[i]->setMaxLength(3);
        levels[i]->setAttribute(Qt::WA_InputMethodEnabled, false);
        levels[i]->installEventFilter(this);
        (new QLabel(QStringLiteral("％ライン"), ga))->setGeometry(left + 70, 20, 52, 22);
    }
    optMark[0]->setChecked(true);
    optY[0]->setChecked(true);

    btnKeisan = placed<QPushButton>(this, n("btnKeisan"), QStringLiteral("計　算"), QRect(346, 484, 92, 30));
    btnAnalize = placed<QPushButton>(this, n("btnAnalize"), QStringLiteral("分　析"), QRect(446, 484, 92, 30));
    btnClose = placed<QPushButton>(this, n("btnClose"), QStringLiteral("閉じる"), QRect(550, 484, 92, 30));

    connect(btnKeisan, &QPushButton::clicked, this, &OptimalWageDialog::btnKeisanClick);
    connect(btnAnalize, &QPushButton::clicked, this, &OptimalWageDialog::btnAnalizeClick);
    connect(btnClose, &QPushButton::clicked, this, &OptimalWageDialog::btnCloseClick);
    for (QLineEdit* e : {txtTitle, static_cast<QLineEdit*>(txtLevel1), static_cast<QLineEdit*>(txtLevel2)})
        connect(e, &QLineEdit::textChanged, this, &OptimalWageDialog::setChanged);
    connect(txtBikou, &QPlainTextEdit::textChanged, this, &OptimalWageDialog::setChanged);
}

void OptimalWageDialog::setChanged()
{
    // LoadSettings sets the controls, and that fires their change signals; loading_ keeps those
    // signals from marking the data as changed.
    if (!loading_)
        dm_.state.DataChanged = 1;
}

void OptimalWageDialog::Prepare()
{
    // loading_ is raised before the controls are filled and DataChanged is reset afterwards, so a
    // freshly prepared screen counts as unchanged.
    loading_ = true;
    // The lowest frame and the buttons end at 514.
    setFixedSize(650, 514 + app::windowBottomMargin);
    optMark[2]->hide();
    selection->prepare(dm_, plot_, analysis::chart::OptimalWage);
    LoadSettings();
    loading_ = false;
    dm_.state.DataChanged = 0;
}

void OptimalWageDialog::LoadSettings()
{
    data::ChartSettingsRow row;
    analysis::loadChartSettings(dm_, analysis::chart::OptimalWage, row);
    // A stored target outside 0..5 arrives here as 0, so checkStored gets a valid radio index for
    // the target.
    const OptimalOptions o = optimalOptionsFrom(row);
    txtTitle->setText(o.common.title);
    txtBikou->setPlainText(o.common.explanation);
    for (int i = 0; i < kAttributeCount; ++i)
        optX[i]->setChecked(o.attributes[size_t(i)]);
    curves::checkStored(optY, o.target);
    curves::checkStored(optMark, o.common.markLabel);
    optGraph->setChecked(o.graph);
    txtLevel1->setText(data::realText(o.upper));
    txtLevel2->setText(data::realText(o.lower));
    selection->show(dm_, o.common);
}

OptimalOptions OptimalWageDialog::options() const
{
    OptimalOptions o;
    o.common.markLabel = checkedIndex(optMark, 0);
    selection->read(o.common);
    o.common.title = txtTitle->text();
    o.common.explanation = txtBikou->toPlainText();
    o.target = checkedIndex(optY, 0);
    for (int i = 0; i < kAttributeCount; ++i)
        o.attributes[size_t(i)] = optX[i]->isChecked();
    o.graph = optGraph->isChecked();
    // Percentage text that does not parse reads as 0.
    o.upper = data::parseRealText(txtLevel1->text()).value_or(0);
    o.lower = data::parseRealText(txtLevel2->text()).value_or(0);
    return o;
}

RunResult OptimalWageDialog::runAnalysis(platform::Progress& progress)
{
    platform::BusyCursor busy;
    return runOptimalAnalysis(dm_, options(), analysis_, analysis::regressionWorkArea(), progress);
}

bool OptimalWageDialog::analysisDone(const RunResult& r)
{
    // Only a refusal is shown here. A database error is reported by the table access layer and a
    // cancel shows nothing, so both of these just return false.
    if (r.status == RunStatus::Refused)
        platform::dialogs().warning(r.message, platform::appTitle());
    return r.status == RunStatus::Done;
}

void OptimalWageDialog::btnKeisanClick()
{
    // runWithProgress shows a progress window, hands it to runAnalysis and returns the RunResult.
    // Any refusal message therefore appears after that window has closed.
    if (!analysisDone(app::runWithProgress(this, windowTitle(), QString(),
                                           [this](platform::Progress& p) { return runAnalysis(p); })))
        return;
    if (analysis_.linked)
        platform::dialogs().information(QStringLiteral("分析データは賃金表又はマトリクスにリンクされたデータを含んでいます。"),
                                        platform::appTitle());
    // A showResult hook, when set, replaces the modal OptimalResultDialog.
    if (showResult) {
        showResult(analysis_);
        return;
    }
    OptimalResultDialog result(dm_, analysis_, analysis::regressionWorkArea(), this);
    result.exec();
}

void OptimalWageDialog::btnAnalizeClick()
{
    // Point labels left on the plot from an earlier chart are removed before the rows are rebuilt.
    if (plot_ && plot_->hasPointLabels())
        plot_->RemovePointLabels();
    // One progress for both steps: the analysis, then the plot rows.
    const OptimalOptions o = options();
    RunResult run;
    analysis::PlotRowsResult rows;
    {
        // The progress dialog lives only inside this block, so it is gone before any warning or
        // information box appears.
        app::ProgressDialog progress(this, windowTitle());
        run = runAnalysis(progress);
        // The plot rows are built only after a successful analysis, because they are made from the
        // FITKIN and FITJITSU values that the analysis writes.
        if (run.status == RunStatus::Done) {
            platform::BusyCursor busy;
            progress.setLabel(app::plotRowsLabel());
            rows = buildOptimalPlotRows(dm_, o, progress);
        }
    }
    // A failed run, or a failure while building the rows, ends here without opening the chart.
    if (!analysisDone(run) || !rows.ok)
        return;
    if (rows.employees == 0) {
        platform::dialogs().information(QStringLiteral("グラフに表示するデータがありません。"), platform::appTitle());
        txtTitle->setFocus(Qt::OtherFocusReason);
        return;
    }
    saveOptimalSettings(dm_, o);
    if (plot_)
        plot_->openChart(analysis::chart::OptimalWage, txtTitle->text());
    accept();
}

void OptimalWageDialog::btnCloseClick()
{
    // Closing saves the current options whether or not they changed, then closes the plot window.
    saveOptimalSettings(dm_, options());
    analysis::closePlotWindow(plot_);
    reject();
}

bool OptimalWageDialog::checkLevel(RightEdit* field)
{
    // checking_ marks a check in progress, so a focus-out caused by the check itself, such as its
    // message box, is not checked again.
    checking_ = true;
    const bool good = app::CheckFloatEdit(field, 0, QString());
    checking_ = false;
    return good;
}

bool OptimalWageDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus leaving one of the two percentage fields of the visible screen is checked.
    if (event->type() == QEvent::FocusOut && isVisible() && !checking_
        && (watched == txtLevel1 || watched == txtLevel2)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only a move to another control counts as leaving; a message box taking the focus does not.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            auto* field = static_cast<RightEdit*>(watched);
            // The refocus is deferred to the event loop so that the focus change now under way
            // finishes first and does not override it.
            if (!checkLevel(field))
                QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace optimal
