/*
 * Shows the personnel and role evaluations on two tabs and saves the page in front. EvaluationGrid
 * keeps two kinds of index apart: rows are addressed by their position on the screen, and columns
 * by what they hold (kCode, kSymbol, kSteps). The headers translate each way, so dragged rows and
 * columns still read and write the right cells. Enter walks the cells and appends rows through
 * nextEvaluationRow. On 登録 the dialog commits any open edit, checks with checkEvaluationRows,
 * stores with saveEvaluationRows and reloads through loadEvaluationRows.
 */
#include "raise/EvaluationConversionDialog.h"

#include "common/ComboHelpers.h"
#include "common/EnterFocus.h"
#include "common/ScreenLook.h"
#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

namespace salary {

namespace {

void warn(const QString& text) { platform::dialogs().warning(text, platform::appTitle()); }

constexpr int kCode = EvaluationGrid::kCode;
constexpr int kSymbol = EvaluationGrid::kSymbol;
constexpr int kSteps = EvaluationGrid::kSteps;

// Codes and steps are numbers (right-aligned, typed without the input method); the symbol is text
// (left-aligned, typed with the input method on).
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only line-edit editors are adjusted; any other editor the base delegate makes is
        // returned as it is.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const bool symbol = index.column() == kSymbol;
            line->setAlignment(symbol ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            line->setInputMethodHints(symbol ? Qt::ImhNone
                                             : Qt::ImhPreferNumbers | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
        }
        return editor;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Alignment follows what the column holds, so a dragged column keeps its alignment.
        option->displayAlignment = (index.column() == kSymbol ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    }
};

} // namespace

// ---------------------------------------------------------------- the grid

EvaluationGrid::EvaluationGrid(EvaluationKind kind, QWidget* parent) : QTableWidget(parent), kind_(kind)
{
    // A role grid has two columns, so kSteps lies outside it and every steps read gives an empty
    // text.
    const bool steps = kind == EvaluationKind::Personnel;
    setColumnCount(steps ? 3 : 2);
    QStringList titles{QStringLiteral("コード"), QStringLiteral("評価記号")};
    if (steps)
        titles << QStringLiteral("加点数");
    setHorizontalHeaderLabels(titles);
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, 70);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Columns can be dragged; the code uses a column's screen position only when Enter walks
    // right.
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    // The row numbers stand in the fixed first column; rows are dragged by it.
    verticalHeader()->setFixedWidth(30);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setDefaultSectionSize(24);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionsMovable(true);
    verticalHeader()->setHighlightSections(false);
    setItemDelegate(new CellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    app::applyRowHighlight(this);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
}

QString EvaluationGrid::cellText(int visualRow, int column) const
{
    if (column >= columnCount())
        return QString();
    // visualRow is a screen position, and the header gives the row shown there. A cell that was
    // never created reads as empty.
    const QTableWidgetItem* it = item(verticalHeader()->logicalIndex(visualRow), column);
    return it ? it->text() : QString();
}

void EvaluationGrid::setCell(int logicalRow, int logicalColumn, const QString& text)
{
    if (QTableWidgetItem* it = item(logicalRow, logicalColumn))
        it->setText(text);
    else
        setItem(logicalRow, logicalColumn, new QTableWidgetItem(text));
}

std::vector<EvaluationRow> EvaluationGrid::rows() const
{
    std::vector<EvaluationRow> out;
    out.reserve(size_t(rowCount()));
    for (int r = 0; r < rowCount(); ++r)
        out.push_back({cellText(r, kCode), cellText(r, kSymbol), cellText(r, kSteps)});
    return out;
}

void EvaluationGrid::setRows(const std::vector<EvaluationRow>& rows)
{
    // Empties every cell first, then lays the rows out top to bottom as they stand on the screen.
    clearContents();
    setRowCount(0);
    // Each entry r goes into whichever row is shown at position r, so the order holds even if the
    // header still keeps rows moved.
    setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const EvaluationRow& e = rows[size_t(r)];
        const int row = verticalHeader()->logicalIndex(r);
        setCell(row, kCode, e.code);
        setCell(row, kSymbol, e.symbol);
        if (columnCount() > kSteps)
            setCell(row, kSteps, e.steps);
    }
    goTo(0, kSymbol);
}

void EvaluationGrid::goTo(int row, int column)
{
    // A position outside the rows is ignored, as when setRows gets no rows and row 0 does not
    // exist.
    if (row < 0 || row >= rowCount())
        return;
    // setCurrentCell takes the logical row and column; only the row needs translating, because
    // column is already logical.
    setCurrentCell(verticalHeader()->logicalIndex(row), column);
}

void EvaluationGrid::enterPressed()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    // Both indexes become screen positions, so last means the rightmost column on screen,
    // whichever value that column holds.
    const int row = verticalHeader()->visualIndex(current.row());
    const int column = horizontalHeader()->visualIndex(current.column());
    const int last = columnCount() - 1;
    if (row == rowCount() - 1 && column == last) {
        bool converted = false;
        // The new code comes from this row's code. Code "5" gives a row with code "6" and steps
        // "1"; a code that is no number gives empty code and steps.
        EvaluationRow next = master::nextEvaluationRow({cellText(row, kCode), QString(), QString()}, &converted);
        if (kind_ != EvaluationKind::Personnel)
            next.steps.clear();
        const int added = rowCount();
        // The row is appended as the highest logical row and then reached through its screen
        // position, which can differ once rows were moved.
        insertRow(added);
        setCell(added, kCode, next.code);
        setCell(added, kSymbol, QString());
        if (columnCount() > kSteps)
            setCell(added, kSteps, next.steps);
        goTo(verticalHeader()->visualIndex(added), kSymbol);
        // The row is added even when the code was no number, with an empty code; the message comes
        // after the cursor has moved.
        if (!converted)
            warn(QStringLiteral("数値の入力エラーです。"));
        return;
    }
    if (column < last)
        goTo(row, horizontalHeader()->logicalIndex(column + 1));
    else
        goTo(row + 1, kSymbol);
}

void EvaluationGrid::commitEditing()
{
    if (QWidget* editor = indexWidget(currentIndex()); editor && state() == EditingState) {
        commitData(editor);
        // The qualified call with NoHint skips this class's closeEditor, so committing before a
        // save neither moves the cursor nor adds a row.
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void EvaluationGrid::keyPressEvent(QKeyEvent* event)
{
    // Outside editing Enter moves on here; during editing the editor handles Enter, and
    // closeEditor below moves on afterwards.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        enterPressed();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void EvaluationGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableWidget::closeEditor(editor, hint);
    // Enter in a cell being edited commits it (the hint says so) and then moves on as Enter does.
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        enterPressed();
}

// ---------------------------------------------------------------- the screen

EvaluationConversionDialog::EvaluationConversionDialog(data::DataModule& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("TQK3020"));
    setWindowTitle(QStringLiteral("評価の変換"));

    cmbChingin = new QComboBox(this);
    cmbChingin->setObjectName(QStringLiteral("cmbChingin"));
    // The wage table list is never shown; its chosen entry only supplies wageTable().
    cmbChingin->hide();

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    Grid = new EvaluationGrid(EvaluationKind::Personnel, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    RoleGrid = new EvaluationGrid(EvaluationKind::Role, this);
    RoleGrid->setObjectName(QStringLiteral("RoleGrid"));
    PageControl->addTab(Grid, QStringLiteral("人事評価"));
    PageControl->addTab(RoleGrid, QStringLiteral("役割評価"));

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        // The buttons never take the focus, so clicking 登録 does not end a cell edit through focus
        // loss; btnAddClick commits that edit itself.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(90, 30);
        return b;
    };
    btnAdd = button("btnAdd", QStringLiteral("登　録"));
    btnClose = button("btnClose", QStringLiteral("閉じる"));
    connect(btnAdd, &QPushButton::clicked, this, &EvaluationConversionDialog::btnAddClick);
    connect(btnClose, &QPushButton::clicked, this, &EvaluationConversionDialog::btnCloseClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnClose);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->addWidget(PageControl, 1);
    outer->addLayout(buttons);

    app::installEnterMovesFocus(this);
    setFixedSize(340, 473);
}

int EvaluationConversionDialog::wageTable() const { return app::ComboCode(cmbChingin); }

void EvaluationConversionDialog::Prepare()
{
    const data::AppState& st = dm_.state;
    app::FillComboFromSql(QStringLiteral("select CGCO || ' : ' || TITLE as COMBNAME from MCHINGIN where KCO = ")
                              + QString::number(st.CurrentCompanyCode) + QStringLiteral(" and Nendo = ")
                              + QString::number(st.CurrentYear) + QStringLiteral(" order by CGCO"),
                          cmbChingin, true);
    // The first entry is chosen, and both grids below load for its code.
    cmbChingin->setCurrentIndex(0);
    load(Grid);
    load(RoleGrid);
    PageControl->setCurrentIndex(0);
    Grid->setFocus();
}

void EvaluationConversionDialog::load(EvaluationGrid* grid)
{
    grid->setRows(master::loadEvaluationRows(dm_, grid->kind(), wageTable()));
}

void EvaluationConversionDialog::btnAddClick()
{
    // Only the page in front is checked and saved; the other page keeps any unsaved edits.
    EvaluationGrid* grid = PageControl->currentIndex() == 0 ? Grid : RoleGrid;
    grid->commitEditing();
    const std::vector<EvaluationRow> rows = grid->rows();
    // A refusal's row is a screen position, because rows() is in screen order, and its column is
    // 0, 1 or 2, matching kCode, kSymbol and kSteps; that is exactly what goTo takes.
    if (const auto refusal = master::checkEvaluationRows(rows)) {
        warn(refusal->message);
        grid->goTo(refusal->row, refusal->column);
        grid->setFocus();
        return;
    }
    if (!master::saveEvaluationRows(dm_, grid->kind(), wageTable(), rows))
        return;   // shown; the stored table is unchanged and the grid keeps what was typed
    if (grid->kind() == EvaluationKind::Role)
        app::LoadEvaluationSymbols();   // the application's list of role evaluation symbols
    // Reloading shows the table as stored, without the code-less rows, which were not saved.
    load(grid);
}

void EvaluationConversionDialog::btnCloseClick() { accept(); }

} // namespace salary
