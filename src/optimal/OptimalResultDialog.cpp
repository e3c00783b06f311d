/*
 * Shows the result table of an optimal wage analysis in a grid whose first four columns stay
 * pinned while scrolling sideways. A regression summary page is added when there is a summary, and
 * buttons export a CSV or a workbook, write the optimal wages to the employee master, or undo that
 * write. The constructor builds the table once, and ResultModel and SummaryModel read it by
 * reference, so the dialog's table_ has to outlive both views. The pinned columns are a second
 * QTableView over the same model and selection, laid on the grid's left edge. Resizes and
 * event-filter calls to placeFixedColumns keep it in place. Closing, and a reset that meets no
 * database error, end the dialog with accept().
 */
#include "optimal/OptimalResultDialog.h"

#include "common/ScreenLook.h"
#include "data/DataModule.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace optimal {

namespace {

// The columns No, 社員ｺｰﾄﾞ, 社員名 and 役職 are pinned and shaded. Every later column is right-aligned.
constexpr int kFixedColumns = 4;
// The same colour as the header style: 166, 202, 240 is #A6CAF0.
const QColor kSkyBlue(166, 202, 240);

// The table as the grid reads it: row 0 as the header, the fixed columns sky blue, the columns
// from 4 on right-aligned. The texts are made once; a large company costs no item per cell.
class ResultModel : public QAbstractTableModel {
public:
    // Only a reference to the table is held; the texts themselves are never copied per cell.
    ResultModel(const ResultTable& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Row 0 of the table is the header, so model row r reads table row r + 1. An empty table
        // gives no rows instead of −1.
        return parent.isValid() ? 0 : std::max(0, int(table_.rows.size()) - 1);
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : table_.columns; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        // value() gives an empty string for a column past the row's end.
        case Qt::DisplayRole: return table_.rows[size_t(index.row() + 1)].value(index.column());
        case Qt::TextAlignmentRole: return alignment(index.column());
        case Qt::BackgroundRole: return index.column() < kFixedColumns ? QVariant(kSkyBlue) : QVariant();
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // No vertical header text: that header is hidden in every view.
        if (orientation != Qt::Horizontal || table_.rows.empty())
            return {};
        if (role == Qt::DisplayRole)
            return table_.rows[0].value(section);
        if (role == Qt::TextAlignmentRole)
            return alignment(section);
        return {};
    }

private:
    // Used for both cells and headings, so a heading lines up with its column.
    static QVariant alignment(int column)
    {
        return QVariant::fromValue(Qt::Alignment((column >= kFixedColumns ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }

    const ResultTable& table_;
};

// The summary as the grid reads it: row 0 as the header, the item column sky blue and left, the
// figures right-aligned.
class SummaryModel : public QAbstractTableModel {
public:
    SummaryModel(const SummaryTable& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // As in ResultModel, row 0 is taken out for the header.
        return parent.isValid() ? 0 : std::max(0, int(table_.rows.size()) - 1);
    }
    // The column count is fixed by kSummaryColumns. A summary row with fewer cells shows empty
    // text in the rest.
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kSummaryColumns; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const SummaryRow& row = table_.rows[size_t(index.row() + 1)];
        switch (role) {
        case Qt::DisplayRole: return size_t(index.column()) < row.size() ? row[size_t(index.column())].text : QString();
        case Qt::TextAlignmentRole: return alignment(index.column());
        case Qt::BackgroundRole: return index.column() == 0 ? QVariant(kSkyBlue) : QVariant();
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || table_.rows.empty())
            return {};
        if (role == Qt::DisplayRole)
            return size_t(section) < table_.rows[0].size() ? table_.rows[0][size_t(section)].text : QString();
        if (role == Qt::TextAlignmentRole)
            return alignment(section);
        return {};
    }

private:
    static QVariant alignment(int column)
    {
        return QVariant::fromValue(Qt::Alignment((column > 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }

    const SummaryTable& table_;
};

} // namespace

QString gridHeaderStyle()
{
    return QStringLiteral("QHeaderView::section { background-color: #A6CAF0; border: 1px solid #808080; padding: 0 2px; }");
}

// The table is built here from the analysis and work area. FormCreate has to run before the status
// bar and the 最適化 button are used.
OptimalResultDialog::OptimalResultDialog(data::DataModule& dm, const OptimalAnalysis& analysis, const analysis::RegressionWorkArea& work,
                   QWidget* parent)
    : QDialog(parent), dm_(dm), analysis_(analysis), programDir_(dm.state.ProgramDir),
      table_(buildResultTable(analysis, work))
{
    setObjectName(QStringLiteral("FQK1071"));
    setWindowTitle(QStringLiteral("最適賃金の計算結果"));
    FormCreate();
    StatusBar1->showMessage(work.statistics.judgement);
    // An analysis canOptimise refuses leaves 最適化 disabled from the start.
    btnUPDATE->setEnabled(canOptimise(analysis));
}

void OptimalResultDialog::FormCreate()
{
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(new ResultModel(table_, Grid));
    Grid->verticalHeader()->hide();
    // Both grids use rows of 18 pixels so that their rows line up side by side.
    Grid->verticalHeader()->setDefaultSectionSize(18);
    Grid->verticalHeader()->setMinimumSectionSize(18);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    app::applyRowHighlight(Grid);
    Grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    Grid->horizontalHeader()->setStyleSheet(gridHeaderStyle());
    Grid->horizontalHeader()->setHighlightSections(false);
    // The widths of the table, widened where the titles of this analysis need more. The cells are
    // not measured: a table of 100,000 employees opens without looking at its rows.
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each column takes the larger of its table width and its heading's need plus 4. A 70-pixel
    // column whose heading needs 90 becomes 94.
    for (int c = 0; c < table_.columns; ++c) {
        const int width = c < int(table_.widths.size()) ? table_.widths[size_t(c)] : 60;
        Grid->setColumnWidth(c, std::max(width, Grid->horizontalHeader()->sectionSizeHint(c) + 4));
    }

    // The fixed columns: a second view of the same cells laid over the left of the grid.
    fixed_ = new QTableView(Grid);
    fixed_->setObjectName(QStringLiteral("GridFixed"));
    // Sharing the model and the selection model shows a selected row in both views at once.
    fixed_->setModel(Grid->model());
    fixed_->setFocusPolicy(Qt::NoFocus);
    app::applyRowHighlight(fixed_);
    fixed_->verticalHeader()->hide();
    fixed_->verticalHeader()->setDefaultSectionSize(18);
    fixed_->verticalHeader()->setMinimumSectionSize(18);
    fixed_->horizontalHeader()->setStyleSheet(Grid->horizontalHeader()->styleSheet());
    fixed_->horizontalHeader()->setHighlightSections(false);
    fixed_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixed_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fixed_->setSelectionModel(Grid->selectionModel());
    fixed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setFrameShape(QFrame::NoFrame);
    fixed_->setStyleSheet(QStringLiteral("QTableView { border-right: 1px solid #808080; }"));
    // The pinned widths are copied from Grid, so this loop has to follow the one that sizes Grid's
    // columns.
    for (int c = 0; c < table_.columns; ++c) {
        fixed_->setColumnHidden(c, c >= kFixedColumns);
        if (c < kFixedColumns)
            fixed_->setColumnWidth(c, Grid->columnWidth(c));
    }
    Grid->viewport()->stackUnder(fixed_);
    // Scrolling either view scrolls the other. setValue with an unchanged value emits nothing, so
    // the pair does not loop.
    connect(Grid->verticalScrollBar(), &QAbstractSlider::valueChanged, fixed_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(fixed_->verticalScrollBar(), &QAbstractSlider::valueChanged, Grid->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // The overlay follows the viewport: the grid's own Resize reaches a filter before the grid has
    // laid out its viewport, which in a tab page happens only then.
    Grid->installEventFilter(this);
    Grid->viewport()->installEventFilter(this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(Grid, QStringLiteral("計算結果"));
    // Without a summary there is no second tab, and GridSummary and txtReading are never created.
    if (!table_.summary.rows.empty())
        PageControl1->addTab(makeSummaryPage(), QStringLiteral("回帰統計"));

    btnCSV = new QPushButton(QStringLiteral("CSV"), this);
    btnCSV->setObjectName(QStringLiteral("btnCSV"));
    btnXLSX = new QPushButton(QStringLiteral("Excel"), this);
    btnXLSX->setObjectName(QStringLiteral("btnXLSX"));
    btnReset = new QPushButton(QStringLiteral("リセット"), this);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    btnUPDATE = new QPushButton(QStringLiteral("最適化"), this);
    btnUPDATE->setObjectName(QStringLiteral("btnUPDATE"));
    btnCloce = new QPushButton(QStringLiteral("閉じる"), this);
    btnCloce->setObjectName(QStringLiteral("btnCloce"));
    for (QPushButton* b : {btnCSV, btnXLSX, btnReset, btnUPDATE, btnCloce}) {
        b->setFixedSize(96, 30);
        // Buttons that are not auto-default do not become the dialog's default, so Enter presses
        // none of them.
        b->setAutoDefault(false);
    }

    auto* panel = new QWidget(this);
    auto* buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(8, 6, 8, 6);
    buttons->addWidget(btnCSV);
    buttons->addWidget(btnXLSX);
    buttons->addWidget(btnReset);
    buttons->addWidget(btnUPDATE);
    buttons->addStretch();
    buttons->addWidget(btnCloce);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(panel);
    layout->addWidget(StatusBar1);

    connect(btnCSV, &QPushButton::clicked, this, &OptimalResultDialog::btnCSVClick);
    connect(btnXLSX, &QPushButton::clicked, this, &OptimalResultDialog::btnXLSXClick);
    connect(btnReset, &QPushButton::clicked, this, &OptimalResultDialog::btnResetClick);
    connect(btnUPDATE, &QPushButton::clicked, this, &OptimalResultDialog::btnUPDATEClick);
    connect(btnCloce, &QPushButton::clicked, this, &OptimalResultDialog::btnCloceClick);

    resize(870, 500);
}

QWidget* OptimalResultDialog::makeSummaryPage()
{
    auto* page = new QWidget;
    GridSummary = new QTableView(page);
    GridSummary->setObjectName(QStringLiteral("GridSummary"));
    GridSummary->setModel(new SummaryModel(table_.summary, GridSummary));
    GridSummary->verticalHeader()->hide();
    GridSummary->verticalHeader()->setDefaultSectionSize(18);
    GridSummary->verticalHeader()->setMinimumSectionSize(18);
    GridSummary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridSummary->setSelectionMode(QAbstractItemView::SingleSelection);
    app::applyRowHighlight(GridSummary);
    GridSummary->horizontalHeader()->setStyleSheet(Grid->horizontalHeader()->styleSheet());
    GridSummary->horizontalHeader()->setHighlightSections(false);
    // The columns are fitted to their contents and then widened by 8 pixels for padding.
    GridSummary->resizeColumnsToContents();
    for (int c = 0; c < kSummaryColumns; ++c)
        GridSummary->setColumnWidth(c, GridSummary->columnWidth(c) + 8);
    // The whole table without scrolling where the screen allows (up to nine attributes need more).
    const int rows = GridSummary->model()->rowCount();
    // For 10 rows under a 20-pixel header this asks 10 × 18 + 20 + 4 = 204 pixels; any taller
    // table is capped at 260 and scrolls.
    GridSummary->setMinimumHeight(std::min(260, rows * 18 + GridSummary->horizontalHeader()->sizeHint().height() + 4));

    auto* readingTitle = new QLabel(QStringLiteral("読み方"), page);
    txtReading = new QPlainTextEdit(page);
    txtReading->setObjectName(QStringLiteral("txtReading"));
    txtReading->setReadOnly(true);
    QString reading;
    for (const QString& line : table_.summary.readings)
        reading += QStringLiteral("・") + line + QLatin1Char('\n');
    txtReading->setPlainText(reading.trimmed());

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(GridSummary, 1);
    layout->addWidget(readingTitle);
    layout->addWidget(txtReading, 1);
    return page;
}

void OptimalResultDialog::placeFixedColumns()
{
    // Resize events can arrive before FormCreate has made the overlay.
    if (!fixed_)
        return;
    // The overlay is as wide as Grid's first four columns and as tall as its header plus viewport.
    // It is inset by the frame width so Grid's border stays visible.
    int width = 0;
    for (int c = 0; c < kFixedColumns && c < table_.columns; ++c)
        width += Grid->columnWidth(c);
    fixed_->horizontalHeader()->setFixedHeight(Grid->horizontalHeader()->height());
    fixed_->setGeometry(Grid->frameWidth(), Grid->frameWidth(), width,
                        Grid->viewport()->height() + Grid->horizontalHeader()->height());
}

void OptimalResultDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The base handler runs first so that the sizes read in placeFixedColumns are the new ones.
    placeFixedColumns();
}

bool OptimalResultDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Show covers the first layout inside the tab page. A viewport resize covers every later
    // change of the grid's size.
    if ((watched == Grid && event->type() == QEvent::Show) || (watched == Grid->viewport() && event->type() == QEvent::Resize))
        placeFixedColumns();
    return QDialog::eventFilter(watched, event);
}

void OptimalResultDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape asks for the reset instead of closing the screen.
    if (event->key() == Qt::Key_Escape) {
        btnResetClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void OptimalResultDialog::btnCSVClick()
{
    // The busy cursor ends before the message box so the box is not shown under it.
    platform::BusyCursor busy;
    QString error;
    const bool written = writeResultCsv(programDir_, table_, &error);
    busy.end();
    if (written)
        platform::dialogs().information(QStringLiteral("分析結果をCSVに出力しました。"), platform::appTitle());
    else
        platform::dialogs().error(QStringLiteral("分析結果をCSVに出力できませんでした。\r\n") + error, platform::appTitle());
}

void OptimalResultDialog::btnXLSXClick()
{
    // The suggested file sits in the same CSV folder as the CSV output. An empty path means the
    // user cancelled.
    const QString path = platform::dialogs().saveFileName(
        QStringLiteral("分析結果のExcel出力"), programDir_ + QStringLiteral("CSV/最適賃金の分析結果.xlsx"),
        QStringLiteral("Excelファイル (*.xlsx)"));
    if (path.isEmpty())
        return;
    platform::BusyCursor busy;
    QString error;
    const bool written = writeResultXlsx(path, table_, &error);
    busy.end();
    if (written)
        platform::dialogs().information(QStringLiteral("分析結果をExcelファイルに出力しました。"), platform::appTitle());
    else
        platform::dialogs().error(QStringLiteral("分析結果をExcelファイルに出力できませんでした。\r\n") + error,
                                  platform::appTitle());
}

void OptimalResultDialog::btnUPDATEClick()
{
    if (!platform::dialogs().question(QStringLiteral("最適賃金を社員マスタに更新しますか？"), platform::appTitle()))
        return;
    platform::BusyCursor busy;
    const WriteStatus status = optimiseWages(dm_, analysis_);
    busy.end();
    switch (status) {
    case WriteStatus::Done:
        // After a successful write the button goes disabled, so this dialog cannot write the same
        // analysis a second time.
        btnUPDATE->setEnabled(false);
        break;
    case WriteStatus::CountMismatch:
        // Nothing was written: the employees carrying this analysis differ from those shown.
        platform::dialogs().warning(QStringLiteral("処理件数エラーです。"), platform::appTitle());
        break;
    default:
        break;   // a database error has been shown; the button stays for another try
    }
}

void OptimalResultDialog::btnResetClick()
{
    if (!platform::dialogs().question(QStringLiteral("最適賃金の設定をリセットしますか？"), platform::appTitle()))
        return;
    platform::BusyCursor busy;
    const WriteStatus status = resetWages(dm_);
    busy.end();
    // An empty save still closes the dialog after the notice, just as a successful reset does.
    if (status == WriteStatus::NothingSaved)
        platform::dialogs().information(QStringLiteral("リセットするデータは存在しません。"), platform::appTitle());
    if (status == WriteStatus::DatabaseError)
        return;   // shown; the screen stays so that the user can try again
    accept();
}

void OptimalResultDialog::btnCloceClick()
{
    // Closing counts as acceptance, the same as a finished reset.
    accept();
}

}  // namespace optimal
