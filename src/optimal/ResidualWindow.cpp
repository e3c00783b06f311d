/*
 * Shows the residuals of the last optimal wage analysis. fill derives a ResidualAnalysis from the
 * analysis and the regression work area, then builds the chart model and the outlier order from it
 * and loads the outlier table. The canvas paints the chart, and it hit-tests clicks with
 * ResidualChartPainter over the same model and size. Table rows map through order_ to employee
 * indices. A clicked point or list row sets chosen_, and a double-click or the popup menu passes
 * that employee's SCO to the openPanel callback.
 */
#include "optimal/ResidualWindow.h"

#include "analysis/ChartPainter.h"
#include "common/ScreenLook.h"
#include "common/SharedRoutines.h"
#include "data/Common.h"
#include "optimal/OptimalResultDialog.h"
#include "panels/EmployeePanels.h"

#include <QAbstractTableModel>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace optimal {

namespace {

// The outlier list: one row per listed employee, in list order.
class OutlierModel : public QAbstractTableModel {
public:
    explicit OutlierModel(QObject* parent) : QAbstractTableModel(parent) {}

    // All row texts are built up front with outlierRow. order maps each list row to an index in
    // residuals->employees, so it must hold only valid indices. The pointer is kept for colouring,
    // so the analysis it points to must outlive the model or be given again through reset.
    void reset(const ResidualAnalysis* residuals, std::vector<int> order, QStringList headings)
    {
        beginResetModel();
        residuals_ = residuals;
        order_ = std::move(order);
        headings_ = std::move(headings);
        rows_.clear();
        for (int i : order_)
            rows_.push_back(outlierRow(residuals_->employees[size_t(i)]));
        endResetModel();
    }

    // The table is flat, so only the invisible root has rows. The column count follows the
    // headings.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(headings_.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        // A row shorter than the headings shows empty cells, because QStringList::value returns an
        // empty string past its end.
        if (role == Qt::DisplayRole)
            return rows_[size_t(index.row())].value(index.column());
        // Columns 4 and above are right-aligned; the first four are left-aligned.
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment((index.column() >= 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
        // The first column is dark blue for a positive standardised residual and dark red
        // otherwise, which includes exactly zero.
        if (role == Qt::ForegroundRole && index.column() == 0)
            return QColor(residuals_->employees[size_t(order_[size_t(index.row())])].standardised > 0 ? Qt::darkBlue : Qt::darkRed);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return headings_.value(section);
        return {};
    }

private:
    const ResidualAnalysis* residuals_ = nullptr;
    std::vector<int> order_;
    QStringList headings_;
    std::vector<QStringList> rows_;
};

} // namespace

// ---------------------------------------------------------------- canvas

ResidualCanvas::ResidualCanvas(ResidualWindow* window) : QWidget(window), window_(window)
{
    // With opaque painting Qt does not clear the background first, so the painter has to cover
    // every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(420, 300);
}

void ResidualCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A painter is built for each paint from the window's current model and the canvas size.
    ResidualChartPainter(window_->model_, size()).paint(p);
}

void ResidualCanvas::mousePressEvent(QMouseEvent* event)
{
    window_->canvasPressed(event->position().toPoint(), event->globalPosition().toPoint(), event->button());
}

// ---------------------------------------------------------------- window

ResidualWindow::ResidualWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ResidualWindow"));
    setWindowTitle(QStringLiteral("残差と外れ値"));
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(12);
    setFont(f);

    Chart = new ResidualCanvas(this);
    Chart->setObjectName(QStringLiteral("Chart"));

    auto* listPanel = new QWidget(this);
    labList = new QLabel(listPanel);
    labList->setObjectName(QStringLiteral("labList"));
    labList->setWordWrap(true);
    GridOutliers = new QTableView(listPanel);
    GridOutliers->setObjectName(QStringLiteral("GridOutliers"));
    GridOutliers->setModel(new OutlierModel(GridOutliers));
    GridOutliers->verticalHeader()->hide();
    GridOutliers->verticalHeader()->setDefaultSectionSize(18);
    GridOutliers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridOutliers->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridOutliers->setSelectionMode(QAbstractItemView::SingleSelection);
    app::applyRowHighlight(GridOutliers);
    GridOutliers->setContextMenuPolicy(Qt::CustomContextMenu);
    GridOutliers->horizontalHeader()->setStyleSheet(gridHeaderStyle());
    labNote = new QLabel(listPanel);
    labNote->setObjectName(QStringLiteral("labNote"));
    labNote->setWordWrap(true);
    auto* listLayout = new QVBoxLayout(listPanel);
    listLayout->setContentsMargins(4, 4, 4, 4);
    listLayout->addWidget(labList);
    listLayout->addWidget(GridOutliers, 1);
    listLayout->addWidget(labNote);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(Chart);
    split->addWidget(listPanel);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each menu item opens one panel kind for the chosen employee near the place where the menu
    // was shown.
    const std::pair<const char16_t*, int> items[] = {
        {u"プロフィール(&P)", panels::kind::Profile}, {u"人事考課(&J)", panels::kind::Evaluation},
        {u"キャリア(&C)", panels::kind::Career},       {u"賃金情報(&S)", panels::kind::WageInfo},
        {u"最適賃金(&F)", panels::kind::OptimalWage},  {u"イメージ(&I)", panels::kind::Image},
    };
    for (const auto& [text, kind] : items) {
        QAction* a = PopupMenu1->addAction(QString::fromUtf16(text));
        connect(a, &QAction::triggered, this, [this, kind = kind] { openChosenPanel(kind, menuPosition_); });
    }

    // A double-click opens the optimal wage panel near the mouse pointer.
    connect(GridOutliers, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        chooseListRow(index.row());
        openChosenPanel(panels::kind::OptimalWage, QCursor::pos());
    });
    connect(GridOutliers, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        const QModelIndex index = GridOutliers->indexAt(at);
        if (!index.isValid())
            return;
        chooseListRow(index.row());
        menuPosition_ = GridOutliers->viewport()->mapToGlobal(at);
        PopupMenu1->popup(menuPosition_);
    });

    resize(900, 720);
}

void ResidualWindow::fill(const OptimalAnalysis& analysis, const analysis::RegressionWorkArea& work,
                          const analysis::MarkSet& marks)
{
    // residuals_ is replaced before the table is reset, because the model keeps a pointer to it.
    residuals_ = residualAnalysis(analysis, work);
    // The first name in the work area is taken as the target name. With no names, the title and
    // headings get an empty name.
    const QString target = work.names.empty() ? QString() : nameOf(work.names.front());
    model_ = residualChartModel(residuals_, marks, target);
    order_ = outlierOrder(residuals_);
    // An index chosen in the earlier analysis would point into the new employee list, so no choice
    // is kept.
    chosen_ = -1;
    static_cast<OutlierModel*>(GridOutliers->model())->reset(&residuals_, order_, outlierHeadings(target));
    GridOutliers->resizeColumnsToContents();
    setWindowTitle(QStringLiteral("残差と外れ値　【　") + target + QStringLiteral("　】"));

    // There are three cases: no employees with residuals, residuals that could not be standardised
    // (so no outlier list), or the outlier counts.
    if (residuals_.employees.empty()) {
        labList->setText(QStringLiteral("残差を求められる分析結果がありません。最適賃金の分析をやり直してください。"));
        labNote->clear();
    } else if (!residuals_.standardised) {
        labList->setText(QStringLiteral("標準化残差を求められないため、外れ値の一覧はありません。"));
        labNote->setText(QStringLiteral("社員数が説明変数の数に比べて少ないか、全員が回帰式どおりの額です（回帰統計の読み方を参照）。"));
    } else {
        // The count line uses the size of the outlier order, then the above and below lists,
        // measured against all employees.
        labList->setText(QStringLiteral("標準化残差が ±2 を超える社員：") + QString::number(order_.size())
                         + QStringLiteral(" 人（モデルより高い ") + QString::number(residuals_.above.size())
                         + QStringLiteral(" 人、低い ") + QString::number(residuals_.below.size())
                         + QStringLiteral(" 人）　全 ") + QString::number(residuals_.employees.size()) + QStringLiteral(" 人中"));
        // The residual SD is shown in whole yen with thousands separators.
        labNote->setText(QStringLiteral("標準化残差は、残差を残差標準偏差（")
                         + app::formatNumber(QStringLiteral("#,##0"), residuals_.residualSD)
                         + QStringLiteral("円）と社員ごとのてこ比で割った値です。±2 を超える社員は、"
                                          "同じ条件の社員に比べて賃金が特に高い・低いと言えます。"
                                          "ダブルクリックで最適賃金パネル、右クリックで各パネルを開きます。"));
    }
    Chart->update();
}

void ResidualWindow::chooseListRow(int row)
{
    // Rows outside the outlier list are ignored. chosen_ holds the employee index, not the row
    // number.
    if (row < 0 || size_t(row) >= order_.size())
        return;
    chosen_ = order_[size_t(row)];
    GridOutliers->selectRow(row);
}

void ResidualWindow::choosePoint(int index)
{
    if (index < 0 || size_t(index) >= residuals_.employees.size())
        return;
    chosen_ = index;
    // A point that is not an outlier clears the list selection, so the list does not keep showing
    // another employee.
    const auto at = std::find(order_.begin(), order_.end(), index);
    if (at != order_.end())
        GridOutliers->selectRow(int(at - order_.begin()));
    else
        GridOutliers->clearSelection();
}

void ResidualWindow::openChosenPanel(int panelKind, QPoint position)
{
    if (chosen_ < 0 || size_t(chosen_) >= residuals_.employees.size() || !openPanel)
        return;
    // The panel gets the employee code as an integer, or 0 when SCO is not a number. It opens 35
    // pixels right of and 10 pixels below the given point.
    const qint64 code = data::parseIntText(residuals_.employees[size_t(chosen_)].SCO).value_or(0);
    openPanel(panelKind, int(code), position + QPoint(35, 10));
}

void ResidualWindow::canvasPressed(QPoint pixel, QPoint globalPosition, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    // The hit test uses a painter over the same model and the current canvas size, so pixels map
    // as they were drawn. A negative index means no point was hit.
    const int index = ResidualChartPainter(model_, Chart->size()).pointAt(pixel);
    if (index < 0)
        return;
    choosePoint(index);
    // The press position is kept so that a menu choice opens its panel near the clicked point.
    menuPosition_ = globalPosition;
    PopupMenu1->popup(menuPosition_);
}

}  // namespace optimal
