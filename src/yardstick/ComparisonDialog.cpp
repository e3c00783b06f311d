/*
 * Provides the screen both comparisons share: radio groups for the x item, y item and mark label,
 * plus the shared employee selection controls, read together into ComparisonSettings. Prepare must
 * run before each showing. It enables radios from the item tables, checks the defaults and loads
 * the stored settings with change tracking held off. Analysing checks the company precondition,
 * builds the plot rows under a progress dialog and saves the settings, and when employees were
 * found it opens the chart in the plot window. The two subclasses only set the object name and the
 * title.
 */
#include "yardstick/ComparisonDialog.h"

#include "analysis/WagePlotDialog.h"
#include "analysis/PlotWindow.h"
#include "common/ProgressDialog.h"
#include "common/ComboHelpers.h"
#include "common/EnterFocus.h"
#include "curves/SelectionControls.h"
#include "data/DataModule.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace yardstick {

namespace {

using analysis::settingsFrame;

// Widget object names and captions for one kind, indexed the same way as the item tables.
struct Names {
    const char* x[6];
    const char* y[6];
    int ySlot[6];           // where each y item stands in its frame, from the top
    const char* mark[4];
    const char* markCaptions[4];
};

const Names& namesOf(ComparisonKind kind)
{
    // In the cost-of-living names the slots equal the indices, so the y radios stand in index
    // order.
    static const Names living{
        {"optXNenrei", "optXKinzoku", "optXKeiken", "optXGouhou", "optXTassei", "optXSyokumuHyouka"},
        {"optYKoumoku1", "optYkoumoku2", "optYKoumoku3", "optYKihon", "optYSyotei", "optYNensyu"},
        {0, 1, 2, 3, 4, 5},
        {"optSeq", "optInput", "optZone", "optNodsp"},
        {"シーケンスＮｏ", "人事評価 記号", "等級ゾーン", "表示しない"},
    };
    // The model wage screen's items stand on the form as 項目Ⅰ, 項目Ⅱ, 基本給, 所定給, 年間賞与,
    // 年収; their index order is another.
    static const Names model{
        {"optXNenrei", "optXKinzoku", "optXKeiken", "optXGouhou", "optXTassei", "optXSyokumuHyouka"},
        {"optYKihon", "optYSyotei", "optYNensyu", "optYKoumoku1", "optYKoumoku2", "optYSyoyo"},
        {2, 3, 5, 0, 1, 4},
        {"optMarkSeq", "optMarkInput", "optMarkZone", "optMarkNodsp"},
        {"シーケンス Ｎｏ", "人事評価 記号", "等級ゾーン", "表示しない"},
    };
    return kind == ComparisonKind::CostOfLiving ? living : model;
}

} // namespace

ComparisonDialog::ComparisonDialog(ComparisonKind kind, data::DataModule& dm, analysis::PlotWindow* plotWindow, QWidget* parent)
    : QDialog(parent), kind_(kind), dm_(dm), plot_(plotWindow)
{
    buildControls();
    app::installEnterMovesFocus(this);
}

ComparisonDialog::~ComparisonDialog() = default;

CostOfLivingComparisonDialog::CostOfLivingComparisonDialog(data::DataModule& dm, analysis::PlotWindow* plotWindow, QWidget* parent)
    : ComparisonDialog(ComparisonKind::CostOfLiving, dm, plotWindow, parent)
{
    setObjectName(QStringLiteral("QK1030"));
    setWindowTitle(QStringLiteral("生計費との比較"));
}

ModelWageComparisonDialog::ModelWageComparisonDialog(data::DataModule& dm, analysis::PlotWindow* plotWindow, QWidget* parent)
    : ComparisonDialog(ComparisonKind::ModelWage, dm, plotWindow, parent)
{
    setObjectName(QStringLiteral("QK1040"));
    setWindowTitle(QStringLiteral("モデル賃金との比較"));
}

void ComparisonDialog::buildControls()
{
    const Names& names = namesOf(kind_);
    const auto& xItems = comparisonXItems(kind_);
    const auto& yItems = comparisonYItems(kind_);
    using curves::placed;

    // Each x radio sits 24 px below the one before it, so item 2 stands at y 70.
    QGroupBox* gx = settingsFrame(this, QStringLiteral("X軸　項目"), QRect(8, 8, 125, 176));
    for (int i = 0; i < 6; ++i)
        optX << placed<QRadioButton>(gx, QString::fromLatin1(names.x[i]), xItems[size_t(i)].axis.caption,
                                     QRect(14, 22 + 24 * i, 104, 20));
    QGroupBox* gy = settingsFrame(this, QStringLiteral("Y軸　項目"), QRect(141, 8, 125, 176));
    // Radios are appended in index order, so optY[i] matches the stored index, but each is placed
    // at its slot. For example, the model wage's 年間賞与, index 5, stands at slot 4, y 118.
    for (int i = 0; i < 6; ++i)
        optY << placed<QRadioButton>(gy, QString::fromLatin1(names.y[i]), yItems[size_t(i)].axis.caption,
                                     QRect(14, 22 + 24 * names.ySlot[i], 104, 20));

    // The selection controls report every change through setChanged, which ignores changes made
    // while loading.
    selection = std::make_unique<curves::SelectionControls>(
        this,
        curves::SelectionControls::Frames{QRect(274, 8, 125, 176), QRect(407, 8, 125, 86), QRect(8, 190, 258, 200),
                                          QRect(274, 190, 258, 200)},
        [this] { setChanged(); });

    // Mark label; the cost of living screen never offers the grade zone.
    QGroupBox* gm = settingsFrame(this, QStringLiteral("マークラベル"), QRect(407, 96, 125, 92));
    const bool zone = zoneLabelOffered(kind_);
    // slot advances past index 2 only when the zone is offered. Without it, 表示しない takes the zone's
    // place at y 54 instead of y 71.
    int slot = 0;
    for (int i = 0; i < 4; ++i) {
        optMark << placed<QRadioButton>(gm, QString::fromLatin1(names.mark[i]), QString::fromUtf8(names.markCaptions[i]),
                                        QRect(12, 20 + 17 * slot, 110, 17));
        if (i != 2 || zone)
            ++slot;
    }
    if (!zone)
        optMark[2]->hide();

    const analysis::SettingsFoot foot = analysis::addSettingsFoot(this, QStringLiteral("txtBikou"));
    txtTitle = foot.title;
    txtBikou = foot.explanation;
    btnAnalize = foot.analyse;
    btnClose = foot.close;

    connect(btnAnalize, &QPushButton::clicked, this, &ComparisonDialog::btnAnalizeClick);
    connect(btnClose, &QPushButton::clicked, this, &ComparisonDialog::btnCloseClick);
    connect(txtTitle, &QLineEdit::textChanged, this, &ComparisonDialog::setChanged);
}

void ComparisonDialog::setChanged()
{
    // Edits mark the open data as changed, except those Prepare makes while loading.
    if (!loading_)
        dm_.state.DataChanged = 1;
}

void ComparisonDialog::Prepare()
{
    loading_ = true;
    setFixedSize(kind_ == ComparisonKind::CostOfLiving ? 540 : 550, 620);
    if (!zoneLabelOffered(kind_))
        optMark[2]->hide();
    selection->prepare(dm_, plot_, chartNumber(kind_));
    const auto& xItems = comparisonXItems(kind_);
    const auto& yItems = comparisonYItems(kind_);
    for (int i = 0; i < 6; ++i) {
        optX[i]->setEnabled(xItems[size_t(i)].enabled);
        optY[i]->setEnabled(yItems[size_t(i)].enabled);
    }
    // The defaults are checked first, and LoadSettings then checks the stored items.
    optX[defaultXItem(kind_)]->setChecked(true);
    optY[defaultYItem(kind_)]->setChecked(true);
    LoadSettings();
    loading_ = false;
    // Cleared after loading, so opening the screen by itself does not count as a change.
    dm_.state.DataChanged = 0;
}

void ComparisonDialog::LoadSettings()
{
    // loaded_ is replaced whether or not the read succeeds.
    loadComparisonSettings(dm_, kind_, loaded_);
    const analysis::WagePlotOptions& o = loaded_.options;
    txtTitle->setText(o.title);
    txtBikou->setPlainText(o.explanation);
    curves::checkStored(optX, o.xItem);
    curves::checkStored(optY, o.yItem);
    curves::checkStored(optMark, o.markLabel);
    selection->show(dm_, o);
}

ComparisonSettings ComparisonDialog::settings() const
{
    // Starts from the loaded settings, so the fit degree, curve setting and levels, which have no
    // controls here, pass through unchanged.
    ComparisonSettings s = loaded_;
    analysis::WagePlotOptions& o = s.options;
    o.xItem = curves::checkedIndex(optX, defaultXItem(kind_));
    o.yItem = curves::checkedIndex(optY, defaultYItem(kind_));
    // If no mark radio is checked, the label is 0.
    o.markLabel = curves::checkedIndex(optMark, 0);
    selection->read(o);
    o.title = txtTitle->text();
    o.explanation = txtBikou->toPlainText();
    return s;
}

void ComparisonDialog::btnAnalizeClick()
{
    // An empty message means the company has the required code.
    const QString refusal = comparisonPrecondition(kind_, dm_.state.CurrentCompany);
    if (!refusal.isEmpty()) {
        platform::dialogs().information(refusal, platform::appTitle());
        return;
    }
    // Point labels already on the plot are removed before the rows are rebuilt.
    if (plot_ && plot_->hasPointLabels())
        plot_->RemovePointLabels();
    const ComparisonSettings s = settings();
    platform::BusyCursor busy;
    const analysis::PlotRowsResult rows = app::runWithProgress(this, windowTitle(), app::plotRowsLabel(), [&](platform::Progress& p) {
        return buildComparisonRows(dm_, kind_, s.options, p);
    });
    // Counts as found only when the build succeeded with at least one employee. The no-data
    // message appears only for a successful empty result.
    const bool found = rows.ok && rows.employees > 0;
    if (!found && rows.ok) {
        // The cursor is restored before the message box so that it is not busy over the box.
        busy.end();
        platform::dialogs().information(QStringLiteral("グラフに表示するデータがありません。"), platform::appTitle());
    }
    // Saved whenever the precondition passed, whether or not any employees were found.
    saveComparisonSettings(dm_, kind_, s);
    busy.end();
    // With nothing to plot, the dialog stays open with focus in the title.
    if (!found) {
        txtTitle->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (plot_)
        plot_->openChart(chartNumber(kind_), txtTitle->text());
    // Accepting ends the exec that the opener started, after the chart has opened.
    accept();
}

void ComparisonDialog::btnCloseClick()
{
    // Close also saves the settings, then closes the plot window before rejecting.
    saveComparisonSettings(dm_, kind_, settings());
    analysis::closePlotWindow(plot_);
    reject();
}

} // namespace yardstick
