/*
 * Builds the raise curve design screen: a grid of designs, each a column of x and amount point
 * pairs with a 設計 check and a legend button, for the chosen x and y items, plus selection and plot
 * display settings. Choosing another x or y item reloads the designs stored for that pair through
 * loadDesigns. 登録 stores the grid through registerDesigns, and 実行 refuses to run while changes are
 * unregistered. Column j uses tentative curve slot j + 1. showHeaders writes the chosen items into
 * the shared tentative curve state. The wage table print, CSV and Excel outputs all read the grid
 * as it stands on screen.
 */
#include "curves/RaiseCurveDesignDialog.h"

#include "analysis/ChartScale.h"
#include "analysis/WagePlotDialog.h"
#include "analysis/PlotWindow.h"
#include "analysis/TentativeCurves.h"
#include "common/ProgressDialog.h"
#include "common/ComboHelpers.h"
#include "common/EnterFocus.h"
#include "common/FieldExit.h"
#include "common/RightEdit.h"
#include "common/ScreenLook.h"
#include "common/TextRules.h"
#include "curves/CurveLegendDialog.h"
#include "curves/WageTableOutput.h"
#include "data/Common.h"
#include "data/DataModule.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "reports/PrintPreviewDialog.h"
#include "reports/ReportWriter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace curves {

namespace {

// Indexed with j + 1, so column 0 shows ０ and column 4 shows ５. Index 0 itself is not used by the
// columns.
const QString fullWidthDigits = QStringLiteral("０１２３４５");

// The integer a grid field holds: "," removed, 0 when empty or no number.
qint64 fieldValue(const QLineEdit* field)
{
    QString t = field->text();
    t.remove(QLatin1Char(','));
    // For example, "1,250,000" gives 1250000.
    return app::parseWholeNumber(t).value_or(0);
}

} // namespace

RaiseCurveDesignDialog::RaiseCurveDesignDialog(data::DataModule& dm, analysis::PlotWindow* plotWindow, QWidget* parent)
    : QDialog(parent), dm_(dm), plot_(plotWindow)
{
    setObjectName(QStringLiteral("QK1050"));
    setWindowTitle(QStringLiteral("昇給カーブの設計"));
    buildControls();
    app::installEnterMovesFocus(this);
    // The legend dialog edits the tentative slot in place, and a new modal dialog is made for each
    // use.
    openLegend = [this](int design) {
        CurveLegendDialog dialog(this);
        dialog.Prepare(design, analysis::tentativeCurves().slots[size_t(design)]);
        dialog.exec();
    };
    showPreview = [this] {
        reports::PrintPreviewDialog preview(this);
        preview.exec();
    };
}

RaiseCurveDesignDialog::~RaiseCurveDesignDialog() = default;

void RaiseCurveDesignDialog::buildControls()
{
    // Created before the fields so that each one can be watched as it is made.
    fieldExit_ = new master::FieldExit(this, [this](QWidget* f) { return checkField(f); });
    QFont headerFont = font();
    headerFont.setPixelSize(11);
    for (int j = 0; j < designCount; ++j) {
        const int left = 8 + 142 * j;
        const QString n = QString::number(j + 1);
        // Two labels per column, numbered in three digits: column j = 1 gets Label003 and
        // Label004.
        xHeaders[size_t(j)] = placed<QLabel>(this, QStringLiteral("Label%1").arg(2 * j + 1, 3, 10, QLatin1Char('0')),
                                             QString(), QRect(left, 8, 60, 18));
        yHeaders[size_t(j)] = placed<QLabel>(this, QStringLiteral("Label%1").arg(2 * j + 2, 3, 10, QLatin1Char('0')),
                                             QString(), QRect(left + 60, 8, 76, 18));
        for (QLabel* l : {xHeaders[size_t(j)], yHeaders[size_t(j)]}) {
            l->setFont(headerFont);
            l->setAlignment(Qt::AlignCenter);
        }
        for (int k = 0; k < designPoints; ++k) {
            // The column number comes first, then the point number: column 2, point 3 gives
            // txtNenrei23.
            const QString jk = n + QString::number(k + 1);
            auto* x = new RightEdit(this);
            x->setObjectName(QStringLiteral("txtNenrei") + jk);
            x->setGeometry(left, 30 + 25 * k, 56, 23);
            x->setMaxLength(2);
            auto* amount = new RightEdit(this);
            amount->setObjectName(QStringLiteral("txtSyokunou") + jk);
            amount->setGeometry(left + 60, 30 + 25 * k, 76, 23);
            // Eight digits formatted with commas need ten characters, as in 99,999,999.
            amount->setMaxLength(10);
            txtNenrei[size_t(j)][size_t(k)] = x;
            txtSyokunou[size_t(j)][size_t(k)] = amount;
            for (QLineEdit* f : {static_cast<QLineEdit*>(x), static_cast<QLineEdit*>(amount)}) {
                fieldExit_->watch(f);
                // textEdited fires only on user typing, so the setText calls during clearing and
                // loading do not mark the data as changed.
                connect(f, &QLineEdit::textEdited, this, &RaiseCurveDesignDialog::setChanged);
            }
        }
        chk[size_t(j)] = placed<QCheckBox>(this, QStringLiteral("chk") + n, QStringLiteral("設計") + fullWidthDigits.at(j + 1),
                                           QRect(left + 4, 182, 120, 20));
        connect(chk[size_t(j)], &QCheckBox::toggled, this, &RaiseCurveDesignDialog::setChanged);
        btnHanrei[size_t(j)] = placed<QPushButton>(this, QStringLiteral("btnHanrei") + n, QStringLiteral("凡　　例"),
                                                   QRect(left, 204, 136, 26));
        // Always marks the data as changed after the legend dialog closes, even when nothing in it
        // was edited. The tentative slot has to be registered again either way.
        connect(btnHanrei[size_t(j)], &QPushButton::clicked, this, [this, j] {
            if (openLegend)
                openLegend(j + 1);
            dm_.state.DataChanged = 1;
        });
    }

    btnAdd = placed<QPushButton>(this, QStringLiteral("btnAdd"), QStringLiteral("登　録"), QRect(720, 8, 132, 30));
    btnExec = placed<QPushButton>(this, QStringLiteral("btnExec"), QStringLiteral("実　行"), QRect(720, 44, 132, 30));
    btnSalaryList = placed<QPushButton>(this, QStringLiteral("btnSalaryList"), QStringLiteral("賃金表"), QRect(720, 80, 132, 30));
    btnFile = placed<QPushButton>(this, QStringLiteral("btnFile"), QStringLiteral("CSV出力"), QRect(720, 116, 132, 30));
    btnExcel = placed<QPushButton>(this, QStringLiteral("btnExcel"), QStringLiteral("Excel出力"), QRect(720, 152, 132, 30));
    btnClose = placed<QPushButton>(this, QStringLiteral("btnClose"), QStringLiteral("閉じる"), QRect(720, 200, 132, 30));

    auto* gx = placed<QGroupBox>(this, QStringLiteral("grpX"), QStringLiteral("X軸　項目"), QRect(8, 238, 118, 182));
    const char* xNames[] = {"optXNenrei", "optXKinzoku", "optXKeiken", "optXGouhou", "optXTassei", "optXSyokumu"};
    for (int i = 0; i < 6; ++i)
        optX << placed<QRadioButton>(gx, QString::fromLatin1(xNames[i]), designXItems()[size_t(i)].caption,
                                     QRect(12, 22 + 25 * i, 100, 20));
    auto* gy = placed<QGroupBox>(this, QStringLiteral("grpY"), QStringLiteral("Y軸　項目"), QRect(132, 238, 118, 182));
    const char* yNames[] = {"optYKoumoku1", "optYKoumoku2", "optYKoumoku3", "optYKihon", "optYSyotei", "optYNensyu"};
    for (int i = 0; i < 6; ++i)
        optY << placed<QRadioButton>(gy, QString::fromLatin1(yNames[i]), designYItems()[size_t(i)].caption,
                                     QRect(12, 22 + 25 * i, 100, 20));

    selection = std::make_unique<SelectionControls>(
        this,
        SelectionControls::Frames{QRect(256, 238, 118, 182), QRect(380, 238, 100, 86), QRect(486, 238, 366, 182),
                                  QRect(8, 426, 360, 186)},
        [this] { setChanged(); });
    auto* gl = placed<QGroupBox>(this, QStringLiteral("grpLabel"), QStringLiteral("プロット表示"), QRect(380, 330, 100, 90));
    optLabelFalse = placed<QRadioButton>(gl, QStringLiteral("optLabelFalse"), QStringLiteral("0 : しない"), QRect(12, 24, 84, 20));
    optLabelTrue = placed<QRadioButton>(gl, QStringLiteral("optLabelTrue"), QStringLiteral("1 : する"), QRect(12, 52, 84, 20));

    placed<QLabel>(this, QStringLiteral("lblTitle"), QStringLiteral("タイトル"), QRect(376, 430, 52, 22));
    txtTitle = placed<QLineEdit>(this, QStringLiteral("txtTitle"), QString(), QRect(430, 428, 422, 24));
    txtTitle->setMaxLength(40);
    fieldExit_->watch(txtTitle);   // the title is the first line of the CSV file
    placed<QLabel>(this, QStringLiteral("lblBikou"), QStringLiteral("解説"), QRect(376, 460, 52, 22));
    txtBikou = new QPlainTextEdit(this);
    txtBikou->setObjectName(QStringLiteral("txtBikou"));
    txtBikou->setGeometry(430, 458, 422, 154);

    for (QPushButton* b : {btnAdd, btnExec, btnSalaryList, btnFile, btnExcel, btnClose}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    for (QPushButton* b : btnHanrei) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    connect(btnAdd, &QPushButton::clicked, this, &RaiseCurveDesignDialog::btnAddClick);
    connect(btnExec, &QPushButton::clicked, this, &RaiseCurveDesignDialog::btnExecClick);
    connect(btnSalaryList, &QPushButton::clicked, this, &RaiseCurveDesignDialog::btnSalaryListClick);
    connect(btnFile, &QPushButton::clicked, this, &RaiseCurveDesignDialog::btnFileClick);
    connect(btnExcel, &QPushButton::clicked, this, &RaiseCurveDesignDialog::btnExcelClick);
    connect(btnClose, &QPushButton::clicked, this, &RaiseCurveDesignDialog::btnCloseClick);
    for (int i = 0; i < 6; ++i) {
        // clicked fires only on user action, not on setChecked during LoadSettings. The item
        // passed by reference is either xItem_ or yItem_.
        connect(optX[i], &QRadioButton::clicked, this, [this, i] { itemClicked(xItem_, i); });
        connect(optY[i], &QRadioButton::clicked, this, [this, i] { itemClicked(yItem_, i); });
    }
    for (QRadioButton* r : {optLabelFalse, optLabelTrue})
        connect(r, &QRadioButton::toggled, this, &RaiseCurveDesignDialog::setChanged);
    connect(txtTitle, &QLineEdit::textChanged, this, &RaiseCurveDesignDialog::setChanged);
    connect(txtBikou, &QPlainTextEdit::textChanged, this, &RaiseCurveDesignDialog::setChanged);
}

void RaiseCurveDesignDialog::setChanged()
{
    if (!loading_)
        dm_.state.DataChanged = 1;
}

bool RaiseCurveDesignDialog::checkField(QWidget* field)
{
    if (field == txtTitle) {
        // The title is checked for a length of up to 40. A refusal is shown as a warning, and the
        // field is not left.
        if (const auto refusal = master::freeTextRefusal(txtTitle->text(), 40)) {
            platform::dialogs().warning(*refusal, platform::appTitle());
            return false;
        }
        return true;
    }
    // A linear search finds which grid field is being left.
    for (int j = 0; j < designCount; ++j)
        for (int k = 0; k < designPoints; ++k) {
            if (field == txtNenrei[size_t(j)][size_t(k)])
                return app::CheckIntEdit(txtNenrei[size_t(j)][size_t(k)], 2, QString(), 0, 99);
            if (field == txtSyokunou[size_t(j)][size_t(k)])
                return app::CheckIntEdit(txtSyokunou[size_t(j)][size_t(k)], 8, QStringLiteral("#,##0"), 0, 99999999);
        }
    return true;
}

bool RaiseCurveDesignDialog::leaveFields()
{
    return fieldExit_->checkFocused();
}

void RaiseCurveDesignDialog::focusFirstPoint()
{
    txtNenrei[0][0]->setFocus(Qt::OtherFocusReason);
}

void RaiseCurveDesignDialog::Prepare()
{
    loading_ = true;
    // The selection frame and the explanation end at 612.
    setFixedSize(860, 612 + app::windowBottomMargin);
    // The selection frames load for the design chart code, not for the analysis chart.
    selection->prepare(dm_, plot_, analysis::chart::RaiseDesign);
    LoadSettings();
    loading_ = false;
    dm_.state.DataChanged = 0;
}

void RaiseCurveDesignDialog::LoadSettings()
{
    data::ChartSettingsRow row;
    analysis::loadChartSettings(dm_, analysis::chart::RaiseDesign, row);
    const DesignSettings d = designSettingsFrom(row);
    // While the stored items are checked, itemClicked is kept from reloading the grid.
    itemsEnabled_ = false;
    txtTitle->setText(d.selection.title);
    (d.plotDisplay == 1 ? optLabelTrue : optLabelFalse)->setChecked(true);
    selection->show(dm_, d.selection);
    checkStored(optX, d.selection.xItem);
    checkStored(optY, d.selection.yItem);
    // The items are taken from the buttons as actually checked.
    xItem_ = checkedIndex(optX, 0);
    yItem_ = checkedIndex(optY, 0);
    itemsEnabled_ = true;
    // The headers come first, so the tentative state already holds the items before the grid for
    // them is loaded.
    showHeaders();
    clearGrid();
    loadGrid();
}

void RaiseCurveDesignDialog::showHeaders()
{
    const QString x = optX[xItem_]->text();
    const QString y = optY[yItem_]->text();
    for (int j = 0; j < designCount; ++j) {
        // Each column header is the item caption followed by the column number in full width.
        xHeaders[size_t(j)]->setText(x + fullWidthDigits.at(j + 1));
        yHeaders[size_t(j)]->setText(y + fullWidthDigits.at(j + 1));
    }
    analysis::TentativeCurveState& spd = analysis::tentativeCurves();
    spd.xItem = xItem_;
    spd.yItem = yItem_;
}

void RaiseCurveDesignDialog::clearGrid()
{
    // The caller's loading_ state is restored, so it stays set when this runs inside Prepare.
    const bool was = loading_;
    loading_ = true;
    for (int j = 0; j < designCount; ++j) {
        for (int k = 0; k < designPoints; ++k) {
            txtNenrei[size_t(j)][size_t(k)]->setText(QStringLiteral("0"));
            txtSyokunou[size_t(j)][size_t(k)]->setText(QStringLiteral("0"));
        }
        chk[size_t(j)]->setChecked(false);
    }
    // The explanation is cleared too; loadGrid refills it only when a design is found.
    txtBikou->clear();
    loading_ = was;
}

void RaiseCurveDesignDialog::loadGrid()
{
    const bool was = loading_;
    loading_ = true;
    LoadedDesigns loaded;
    analysis::TentativeCurveState& spd = analysis::tentativeCurves();
    // The loader starts from the current tentative slots 1 onwards.
    for (int j = 0; j < designCount; ++j)
        loaded.slots[size_t(j)] = spd.slots[size_t(j + 1)];
    // On failure, the grid stays cleared.
    if (loadDesigns(dm_, xItem_, yItem_, loaded)) {
        for (int j = 0; j < designCount; ++j) {
            if (!loaded.found[size_t(j)])
                continue;
            const Design& d = loaded.grid[size_t(j)];
            chk[size_t(j)]->setChecked(d.inUse);
            for (int k = 0; k < designPoints; ++k) {
                txtNenrei[size_t(j)][size_t(k)]->setText(QString::number(d.x[size_t(k)]));
                txtSyokunou[size_t(j)][size_t(k)]->setText(
                    app::formatNumber(QStringLiteral("#,##0"), double(d.amount[size_t(k)])));
            }
            // Only slots of designs that were found are replaced. The others keep their tentative
            // values.
            spd.slots[size_t(j + 1)] = loaded.slots[size_t(j)];
        }
        // The explanation is restored only when at least one design was found.
        if (std::find(loaded.found.begin(), loaded.found.end(), true) != loaded.found.end())
            txtBikou->setPlainText(loaded.explanation);
    }
    loading_ = was;
    // After a reload, including one caused by changing an item, the grid counts as unchanged.
    // Unregistered edits to the previous grid are gone.
    dm_.state.DataChanged = 0;
}

void RaiseCurveDesignDialog::reloadGrid()
{
    clearGrid();
    loadGrid();
}

void RaiseCurveDesignDialog::itemClicked(int& item, int index)
{
    if (!itemsEnabled_)
        return;
    // Updates the x or y item that the reference was bound to.
    item = index;
    showHeaders();
    reloadGrid();
}

DesignGrid RaiseCurveDesignDialog::grid() const
{
    DesignGrid g;
    for (int j = 0; j < designCount; ++j) {
        Design& d = g[size_t(j)];
        d.inUse = chk[size_t(j)]->isChecked();
        for (int k = 0; k < designPoints; ++k) {
            d.x[size_t(k)] = fieldValue(txtNenrei[size_t(j)][size_t(k)]);
            d.amount[size_t(k)] = fieldValue(txtSyokunou[size_t(j)][size_t(k)]);
        }
    }
    return g;
}

DesignSettings RaiseCurveDesignDialog::settings() const
{
    DesignSettings d;
    d.selection.xItem = xItem_;
    d.selection.yItem = yItem_;
    selection->read(d.selection);
    d.selection.title = txtTitle->text();
    d.selection.explanation = txtBikou->toPlainText();
    // Stored as 1 when plots are shown, 0 otherwise.
    d.plotDisplay = optLabelTrue->isChecked() ? 1 : 0;
    return d;
}

void RaiseCurveDesignDialog::btnAddClick()
{
    if (!leaveFields())
        return;
    DesignRegistration r;
    r.xItem = xItem_;
    r.yItem = yItem_;
    r.grid = grid();
    r.explanation = txtBikou->toPlainText();
    const analysis::TentativeCurveState& spd = analysis::tentativeCurves();
    // The legends of all columns are registered together with the grid.
    for (int j = 0; j < designCount; ++j)
        r.slots[size_t(j)] = spd.slots[size_t(j + 1)];
    const bool registered = registerDesigns(dm_, r);
    // Focus returns to the first point either way. Only a successful registration clears the
    // changed flag.
    focusFirstPoint();
    if (registered)
        dm_.state.DataChanged = 0;
}

void RaiseCurveDesignDialog::btnExecClick()
{
    if (!leaveFields())
        return;
    // Legend edits and unregistered grid changes block the run until 登録 is pressed.
    if (dm_.state.DataChanged != 0) {
        platform::dialogs().information(QStringLiteral("ﾃﾞｰﾀが変更されています。登録　してください。"),
                                        platform::appTitle());
        focusFirstPoint();
        return;
    }
    if (plot_ && plot_->hasPointLabels())
        plot_->RemovePointLabels();
    // The settings are read once, before the busy cursor, and are used both for the rows and for
    // the save.
    const DesignSettings d = settings();
    platform::BusyCursor busy;
    const analysis::PlotRowsResult rows = app::runWithProgress(
        this, windowTitle(), app::plotRowsLabel(), [&](platform::Progress& p) { return buildDesignRows(dm_, d, p); });
    const bool found = rows.ok && rows.employees > 0;
    if (rows.ok && !found) {
        busy.end();
        platform::dialogs().information(QStringLiteral("グラフに表示するデータがありません。"), platform::appTitle());
    }
    // Saved whatever the outcome, as on the analysis screen.
    saveDesignSettings(dm_, d);
    busy.end();
    if (!found) {
        focusFirstPoint();
        return;
    }
    if (plot_)
        plot_->openChart(analysis::chart::RaiseDesign, txtTitle->text());
    accept();
}

void RaiseCurveDesignDialog::btnSalaryListClick()
{
    if (!leaveFields())
        return;
    data::AppState& st = dm_.state;
    // Today's date is refreshed before it is put on the page.
    st.refreshToday();
    WageTablePage page;
    page.yearLabel = app::YearLabel(st.EraDisplay, st.CurrentYear);
    page.companyName = st.CurrentCompanyName;
    page.title = txtTitle->text();
    page.today = st.TodayDate;
    page.xCaption = optX[xItem_]->text();
    page.yCaption = optY[yItem_]->text();
    reports::ReportWriter writer;
    // Printed from the grid on screen, whether or not it is registered. The preview appears only
    // when the writer's run left a preview file name set.
    printWageTable(dm_, writer, grid(), xItem_, yItem_, page);
    if (!st.PreviewFile.isEmpty() && showPreview)
        showPreview();
}

void RaiseCurveDesignDialog::btnFileClick()
{
    if (!leaveFields())
        return;
    const QString question = QStringLiteral("賃金表を") + dm_.state.ProgramDir + QStringLiteral("CSVへ出力します。")
        + QStringLiteral("\r\n") + QStringLiteral("よろしいですか？");
    // Declining the question writes nothing.
    if (!platform::dialogs().question(question, platform::appTitle()))
        return;
    exportWageTableCsv(dm_, grid(), xItem_, yItem_, txtTitle->text());
}

void RaiseCurveDesignDialog::btnExcelClick()
{
    if (!leaveFields())
        return;
    const QString path = platform::dialogs().saveFileName(
        QStringLiteral("賃金表のExcel出力"), dm_.state.ProgramDir + QStringLiteral("CSV/昇給カーブの設計.xlsx"),
        QStringLiteral("Excelファイル (*.xlsx)"));
    // An empty path means the save dialog was cancelled.
    if (!path.isEmpty())
        exportWageTableXlsx(dm_, grid(), xItem_, yItem_, txtTitle->text(), path);
}

void RaiseCurveDesignDialog::btnCloseClick()
{
    if (dm_.state.DataChanged != 0) {
        const QString text = QStringLiteral("ﾃﾞｰﾀが変更されています。") + QLatin1Char('\r')
            + QStringLiteral("【はい】:戻ります。") + QLatin1Char('\r') + QStringLiteral("【いいえ】:画面を閉じます。");
        // Yes returns to the screen. No closes it without registering the grid.
        if (platform::dialogs().question(text, QStringLiteral("確認"))) {
            focusFirstPoint();
            return;
        }
    }
    // Only the selection, item and display settings are saved here. The grid is stored only by 登録.
    saveDesignSettings(dm_, settings());
    analysis::closePlotWindow(plot_);
    reject();
}

} // namespace curves
