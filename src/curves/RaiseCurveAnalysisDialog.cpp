#include "curves/RaiseCurveAnalysisDialog.h"

#include "analysis/ChartScale.h"
#include "analysis/WagePlotDialog.h"
#include "analysis/PlotWindow.h"
#include "common/ProgressDialog.h"
#include "common/ComboHelpers.h"
#include "common/EnterFocus.h"
#include "common/FieldExit.h"
#include "data/Common.h"
#include "data/DataModule.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace curves {

RaiseCurveAnalysisDialog::RaiseCurveAnalysisDialog(data::DataModule& dm, analysis::PlotWindow* plotWindow, QWidget* parent)
    : QDialog(parent), dm_(dm), plot_(plotWindow)
{
    setObjectName(QStringLiteral("QK1020"));
    setWindowTitle(QStringLiteral("昇給カーブの分析"));
    // The screen stays above other windows, which can include the plot window it opens charts in.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    buildControls();
    app::installEnterMovesFocus(this);
}

RaiseCurveAnalysisDialog::~RaiseCurveAnalysisDialog() = default;

void RaiseCurveAnalysisDialog::buildControls()
{
    auto* gx = placed<QGroupBox>(this, QStringLiteral("grpX"), QStringLiteral("X軸　項目"), QRect(8, 8, 120, 176));
    // The order matches raiseCurveXItems, because a button's position in optX is the item index
    // that is saved.
    const char* xNames[] = {"optXNenrei", "optXKinzoku", "optXKeiken", "optXGouhou", "optXTassei", "optXSyokumu"};
    for (int i = 0; i < 6; ++i)
        optX << placed<QRadioButton>(gx, QString::fromLatin1(xNames[i]), raiseCurveXItems()[size_t(i)].caption,
                                     QRect(12, 22 + 24 * i, 100, 20));
    auto* gy = placed<QGroupBox>(this, QStringLiteral("grpY"), QStringLiteral("Y軸　項目"), QRect(134, 8, 120, 176));
    for (int i = 0; i < 6; ++i)
        optY << placed<QRadioButton>(gy, QStringLiteral("optY%1").arg(i + 1), analysis::wagePlotYItems()[size_t(i)].caption,
                                     QRect(12, 22 + 24 * i, 100, 20));

    // The shared selection frames (sex, work form, marks, grades) are placed in these four
    // rectangles. Any change in them marks the data as changed.
    selection = std::make_unique<SelectionControls>(
        this,
        SelectionControls::Frames{QRect(260, 8, 120, 176), QRect(386, 8, 120, 88), QRect(8, 190, 290, 200),
                                  QRect(304, 190, 318, 200)},
        [this] { setChanged(); });

    auto* gm = placed<QGroupBox>(this, QStringLiteral("grpMark"), QStringLiteral("マークラベル"), QRect(386, 100, 120, 84));
    const char* markNames[] = {"optMarkSeq", "optMarkInput", "optMarkZone", "optMarkNodsp"};
    const char* markTexts[] = {"シーケンスＮｏ", "入力データ", "等級ゾーン", "表示しない"};
    // The hidden zone button and 表示しない share a row, so 表示しない fills the gap. Its index stays 3, so
    // the stored values keep their meaning.
    const int markRows[] = {0, 1, 2, 2};
    for (int i = 0; i < 4; ++i)
        optMark << placed<QRadioButton>(gm, QString::fromLatin1(markNames[i]), QString::fromUtf8(markTexts[i]),
                                        QRect(12, 18 + 21 * markRows[i], 104, 20));
    // raiseCurveOptionsFrom never yields mark label 2, so this button is never needed checked.
    optMark[2]->hide();

    auto* gd = placed<QGroupBox>(this, QStringLiteral("grpKinji"), QStringLiteral("近似式"), QRect(512, 8, 110, 64));
    optDegree << placed<QRadioButton>(gd, QStringLiteral("opt2Jisiki"), QStringLiteral("２次式"), QRect(12, 20, 90, 20));
    optDegree << placed<QRadioButton>(gd, QStringLiteral("opt3Jisiki"), QStringLiteral("３次式"), QRect(12, 40, 90, 20));
    auto* gg = placed<QGroupBox>(this, QStringLiteral("grpGraph"), QStringLiteral("グラフ"), QRect(512, 76, 110, 64));
    optGraph = placed<QRadioButton>(gg, QStringLiteral("optGraph"), QStringLiteral("個別表示"), QRect(12, 20, 90, 20));
    optGraphAll = placed<QRadioButton>(gg, QStringLiteral("optGraphAll"), QStringLiteral("全体表示"), QRect(12, 40, 90, 20));

    auto* gl = placed<QGroupBox>(this, QStringLiteral("grpLevel"), QStringLiteral("水準"), QRect(8, 396, 614, 50));
    for (int i = 0; i < 4; ++i) {
        placed<QLabel>(gl, QStringLiteral("lblLevel%1").arg(i + 1), QStringLiteral("水準%1").arg(i + 1),
                       QRect(12 + 150 * i, 20, 44, 22));
        auto* level = placed<QLineEdit>(gl, QStringLiteral("txtLevel%1").arg(i + 1), QString(),
                                        QRect(56 + 150 * i, 20, 64, 22));
        level->setAlignment(Qt::AlignRight);
        // Seven characters leave room for a signed decimal percentage.
        level->setMaxLength(7);
        placed<QLabel>(gl, QStringLiteral("lblPercent%1").arg(i + 1), QStringLiteral("％"), QRect(124 + 150 * i, 20, 20, 22));
        txtLevel << level;
    }

    placed<QLabel>(this, QStringLiteral("lblTitle"), QStringLiteral("タイトル"), QRect(8, 454, 56, 22));
    txtTitle = placed<QLineEdit>(this, QStringLiteral("txtTitle"), QString(), QRect(66, 452, 556, 24));
    txtTitle->setMaxLength(40);
    placed<QLabel>(this, QStringLiteral("lblBikou"), QStringLiteral("解説"), QRect(8, 484, 56, 22));
    txtBikou = new QPlainTextEdit(this);
    txtBikou->setObjectName(QStringLiteral("txtBikou"));
    txtBikou->setGeometry(66, 482, 556, 84);

    btnAnalize = placed<QPushButton>(this, QStringLiteral("btnAnalize"), QStringLiteral("分　析"), QRect(406, 578, 100, 32));
    btnClose = placed<QPushButton>(this, QStringLiteral("btnClose"), QStringLiteral("閉じる"), QRect(522, 578, 100, 32));
    // NoFocus keeps the field being edited focused when a button is clicked, so checkFocused() in
    // the handlers still sees that field. autoDefault off keeps Enter, which moves focus here,
    // from pressing a button.
    for (QPushButton* b : {btnAnalize, btnClose}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }

    connect(btnAnalize, &QPushButton::clicked, this, &RaiseCurveAnalysisDialog::btnAnalizeClick);
    connect(btnClose, &QPushButton::clicked, this, &RaiseCurveAnalysisDialog::btnCloseClick);
    // toggled fires for both the button that is unchecked and the one that is checked. Each change
    // therefore sets the flag, which is harmless.
    for (QRadioButton* r : optX + optY + optMark + optDegree + QList<QRadioButton*>{optGraph, optGraphAll})
        connect(r, &QRadioButton::toggled, this, &RaiseCurveAnalysisDialog::setChanged);
    connect(txtTitle, &QLineEdit::textChanged, this, &RaiseCurveAnalysisDialog::setChanged);
    connect(txtBikou, &QPlainTextEdit::textChanged, this, &RaiseCurveAnalysisDialog::setChanged);
    // The field exit check runs checkField when a watched field is left. Only the four level
    // fields are watched.
    fieldExit_ = new master::FieldExit(this, [this](QWidget* f) { return checkField(f); });
    for (QLineEdit* level : txtLevel) {
        connect(level, &QLineEdit::textChanged, this, &RaiseCurveAnalysisDialog::setChanged);
        fieldExit_->watch(level);
    }
}

void RaiseCurveAnalysisDialog::setChanged()
{
    // Changes made while settings are being loaded are not user edits.
    if (!loading_)
        dm_.state.DataChanged = 1;
}

bool RaiseCurveAnalysisDialog::checkField(QWidget* field)
{
    auto* level = qobject_cast<QLineEdit*>(field);
    // Any field other than a level field always passes.
    if (!level || !txtLevel.contains(level))
        return true;
    return app::CheckFloatEdit(level, 0, QString());
}

void RaiseCurveAnalysisDialog::Prepare()
{
    loading_ = true;
    setFixedSize(630, 620);
    // Hidden again on each Prepare so the zone choice can never be offered.
    optMark[2]->hide();
    selection->prepare(dm_, plot_, analysis::chart::RaiseCurve);
    // Without this reset, a later save of an optimal wage analysis could use the y item of an
    // analysis from an earlier opening.
    firstFitNo_.reset();
    LoadSettings();
    loading_ = false;
    // Cleared after loading, so only later user edits count as changes.
    dm_.state.DataChanged = 0;
}

void RaiseCurveAnalysisDialog::LoadSettings()
{
    data::ChartSettingsRow row;
    analysis::loadChartSettings(dm_, analysis::chart::RaiseCurve, row);
    const RaiseCurveOptions o = raiseCurveOptionsFrom(row);
    const analysis::WagePlotOptions& s = o.selection;
    txtTitle->setText(s.title);
    checkStored(optX, s.xItem);
    checkStored(optY, s.yItem);
    selection->show(dm_, s);
    checkStored(optMark, s.markLabel);
    checkStored(optDegree, o.degree);
    (o.perGroup ? optGraph : optGraphAll)->setChecked(true);
    for (int i = 0; i < 4; ++i)
        txtLevel[i]->setText(data::realText(o.levels[size_t(i)]));
    txtBikou->setPlainText(s.explanation);
}

RaiseCurveOptions RaiseCurveAnalysisDialog::options() const
{
    RaiseCurveOptions o;
    analysis::WagePlotOptions& s = o.selection;
    s.xItem = checkedIndex(optX, 0);
    s.yItem = checkedIndex(optY, 0);
    s.markLabel = checkedIndex(optMark, 0);
    selection->read(s);
    s.title = txtTitle->text();
    s.explanation = txtBikou->toPlainText();
    o.degree = checkedIndex(optDegree, 0);
    o.perGroup = optGraph->isChecked();
    for (int i = 0; i < 4; ++i)
        o.levels[size_t(i)] = data::parseRealText(txtLevel[i]->text()).value_or(0);
    return o;
}

void RaiseCurveAnalysisDialog::saveSettings()
{
    RaiseCurveOptions o = options();
    // For the optimal wage, the y item on screen is replaced by the one the plotted rows used. A
    // row carrying only FITNO is enough for optimalWageYItem; for example, FITNO 4 gives y item 3.
    if (o.selection.xItem == optimalWageItem) {
        // If no analysis since Prepare has found employees, nothing is saved at all, not even the
        // title.
        if (!firstFitNo_)
            return;
        data::EmployeeRow first;
        first.FITNO = *firstFitNo_;
        o.selection.yItem = optimalWageYItem(first).value_or(o.selection.yItem);
    }
    saveRaiseCurveSettings(dm_, o);
}

void RaiseCurveAnalysisDialog::btnAnalizeClick()
{
    if (!fieldExit_->checkFocused())
        return;
    // Stale point labels are removed before the plot rows are rewritten.
    if (plot_ && plot_->hasPointLabels())
        plot_->RemovePointLabels();
    platform::BusyCursor busy;
    // options() is read inside the callback, so the rows use the controls as they are at the
    // moment of the click.
    const RaiseCurveRows rows = app::runWithProgress(this, windowTitle(), app::plotRowsLabel(), [&](platform::Progress& p) {
        return buildRaiseCurveRows(dm_, options(), p);
    });
    const bool found = rows.ok && rows.employees > 0;
    // After a database error, the previous FITNO is kept. After an empty result it is cleared, so
    // saveSettings then skips an optimal wage save.
    if (rows.ok)
        firstFitNo_ = found ? rows.firstFitNo : std::nullopt;
    // The no-data message is shown only when the query itself succeeded.
    if (rows.ok && !found) {
        busy.end();
        platform::dialogs().information(QStringLiteral("グラフに表示するデータがありません。"), platform::appTitle());
    }
    // The settings are saved whatever the outcome of the analysis.
    saveSettings();
    busy.end();
    // When nothing is plotted, the screen stays open with focus on the title.
    if (!found) {
        txtTitle->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The chart opens before accept() closes the screen.
    if (plot_)
        plot_->openChart(analysis::chart::RaiseCurve, txtTitle->text());
    accept();
}

void RaiseCurveAnalysisDialog::btnCloseClick()
{
    if (!fieldExit_->checkFocused())
        return;
    // Closing also saves the settings, under the same optimal wage rule, and closes the plot
    // window.
    saveSettings();
    analysis::closePlotWindow(plot_);
    reject();
}

} // namespace curves
