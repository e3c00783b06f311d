/*
 * A top-level window showing one chart: a left entry panel with axis fields, spin buttons and
 * action buttons, and a ChartCanvas to its right that paints the chart through ChartPainter in
 * window coordinates. openChart sets the chart number and calls Prepare, which reloads PlotData
 * through loadPlotData, shows or hides the controls that depend on the chart, and fills the axis
 * fields. Axis entries are checked when a field loses focus or a spin button steps, and go
 * straight into the chart's scale. A click on a point opens the panel menu; other clicks open the
 * window menu or, on the raise-design chart, add a tentative point to the shared state from
 * tentativeCurves(). Printing, panels and the calling screens are reached through callbacks set
 * from outside.
 */
#include "analysis/PlotWindow.h"

#include "analysis/AnalysisEvaluation.h"
#include "analysis/ChartPictureDialog.h"
#include "analysis/Regression.h"
#include "analysis/SpinButton.h"
#include "analysis/TentativeCurves.h"
#include "analysis/AnalysisResultWindow.h"
#include "common/EnterFocus.h"
#include "common/RightEdit.h"
#include "data/Common.h"
#include "data/DataModule.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace analysis {

// ---------------------------------------------------------------- canvas

ChartCanvas::ChartCanvas(PlotWindow* window) : QWidget(window), window_(window)
{
    // paintEvent fills the whole rect white itself, so Qt need not clear the canvas first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void ChartCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The chart is laid out in window coordinates, the entry panel included.
    p.translate(-x(), 0);
    ChartPainter(window_->data_.chart, window_->size(), PlotWindow::panelWidth).paint(p);
}

void ChartCanvas::mousePressEvent(QMouseEvent* event)
{
    // Adding the canvas position gives window coordinates, the ones ChartPainter lays out in and
    // hit-tests with.
    window_->canvasPressed(event->position().toPoint() + pos(), event->globalPosition().toPoint(), event->button());
}

// ---------------------------------------------------------------- window

namespace {

QPushButton* button(QWidget* parent, const QString& text, QRect geometry)
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(geometry);
    return b;
}

QLabel* label(QWidget* parent, const QString& text, QRect geometry)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    return l;
}

} // namespace

PlotWindow::PlotWindow(data::DataModule& dm, QWidget* parent) : QWidget(parent, Qt::Window), dm_(dm)
{
    setObjectName(QStringLiteral("QK1100"));
    setWindowTitle(QStringLiteral("プロット"));
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(12);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    // buildControls places the panel and the canvas from width() and height(), so the size must be
    // set before it runs.
    resize(1024, 720);
    buildControls();
    // Both arrays are emptied so that a paint before the first Prepare draws empty series.
    resetSeries(data_.chart.employees);
    resetSeries(data_.chart.comparison);
    app::installEnterMovesFocus(this);
}

PlotWindow::~PlotWindow() = default;

void PlotWindow::buildControls()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Leaves 36 pixels below the panel; resizeEvent keeps the same gap.
    Panel1->setGeometry(0, 0, panelWidth, height() - 36);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    Panel1->setPalette(pal);
    Panel1->setAutoFillBackground(true);

    // Each axis field filters through this window, so losing focus triggers the axis check in
    // eventFilter.
    auto field = [this](const char* name, int y, int digits) {
        auto* e = new RightEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(4, y, 48, 22);
        e->setMaxLength(digits);
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
        e->installEventFilter(this);
        return e;
    };
    auto spin = [this](int y) {
        auto* s = new SpinButton(Panel1);
        s->setGeometry(53, y, 16, 22);
        return s;
    };
    Label1 = label(Panel1, QStringLiteral("X軸下限"), QRect(4, 6, 66, 16));
    // The X fields and the Y minimum take three digits, the Y maximum four; setSpinRanges widens
    // them when a spin maximum needs more.
    txtXMin = field("txtXMin", 22, 3);
    spnXMin = spin(22);
    Label2 = label(Panel1, QStringLiteral("X軸上限"), QRect(4, 50, 66, 16));
    txtXMax = field("txtXMax", 66, 3);
    spnXMax = spin(66);
    Label3 = label(Panel1, QStringLiteral("Y軸下限"), QRect(4, 94, 66, 16));
    txtYMin = field("txtYMin", 110, 3);
    spnYMin = spin(110);
    Label4 = label(Panel1, QStringLiteral("Y軸上限"), QRect(4, 138, 66, 16));
    txtYMax = field("txtYMax", 154, 4);
    spnYMax = spin(154);

    btnExec = button(Panel1, QStringLiteral("実　行"), QRect(4, 194, 65, 26));
    btnPrint = button(Panel1, QStringLiteral("印　刷"), QRect(4, 224, 65, 26));
    btnCopy = button(Panel1, QStringLiteral("コピー"), QRect(4, 254, 65, 26));
    btnBack = button(Panel1, QStringLiteral("後"), QRect(4, 284, 65, 26));
    // Where chart 1050 has its drawing controls; the two never show together.
    btnResidual = button(Panel1, QStringLiteral("残　差"), QRect(4, 330, 65, 26));
    btnResidual->setObjectName(QStringLiteral("btnResidual"));
    btnResidual->hide();

    // These share the spot of btnResidual; Prepare shows them only for the raise-design chart.
    Label7 = label(Panel1, QStringLiteral("描画番号"), QRect(4, 330, 66, 16));
    txtDispNo = new QLineEdit(QStringLiteral("0"), Panel1);
    txtDispNo->setGeometry(4, 346, 30, 22);
    txtDispNo->setObjectName(QStringLiteral("txtDispNo"));
    txtDispNo->setMaxLength(2);
    txtDispNo->setAlignment(Qt::AlignRight);
    txtDispNo->installEventFilter(this);
    btnImport = button(Panel1, QStringLiteral("取込"), QRect(4, 374, 65, 26));
    btn1Dlt = button(Panel1, QStringLiteral("１点消去"), QRect(4, 404, 65, 26));
    for (QWidget* w : std::initializer_list<QWidget*>{Label7, txtDispNo, btnImport, btn1Dlt})
        w->hide();

    connect(btnExec, &QPushButton::clicked, this, &PlotWindow::btnExecClick);
    connect(btnPrint, &QPushButton::clicked, this, &PlotWindow::btnPrintClick);
    connect(btnCopy, &QPushButton::clicked, this, &PlotWindow::btnCopyClick);
    connect(btnBack, &QPushButton::clicked, this, &PlotWindow::btnBackClick);
    connect(btnResidual, &QPushButton::clicked, this, &PlotWindow::mnResidualClick);
    connect(btnImport, &QPushButton::clicked, this, &PlotWindow::btnImportClick);
    connect(btn1Dlt, &QPushButton::clicked, this, &PlotWindow::btn1DltClick);
    // Each spin button hands its step to spinClicked for its own axis.
    connect(spnXMin, &SpinButton::clicked, this, [this](int s) { spinClicked(Axis::XMin, s); });
    connect(spnXMax, &SpinButton::clicked, this, [this](int s) { spinClicked(Axis::XMax, s); });
    connect(spnYMin, &SpinButton::clicked, this, [this](int s) { spinClicked(Axis::YMin, s); });
    connect(spnYMax, &SpinButton::clicked, this, [this](int s) { spinClicked(Axis::YMax, s); });

    canvas_ = new ChartCanvas(this);
    canvas_->setObjectName(QStringLiteral("Chart"));
    canvas_->setGeometry(panelWidth, 0, std::max(1, width() - panelWidth), height());
    canvas_->lower();

    // The point menu: the employee panels of the clicked point, and 終了. The matrix raise item
    // has no panel in this program and stays hidden.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto panelItem = [this](const QString& text, int panelNo) {
        QAction* a = PopupMenu1->addAction(text);
        // Each panel item passes its number to choosePanel; the hidden matrix item gets no number
        // and no handler.
        connect(a, &QAction::triggered, this, [this, panelNo] { choosePanel(panelNo); });
        return a;
    };
    mnProfile = panelItem(QStringLiteral("プロフィール(&P)"), 1);
    mnJinji = panelItem(QStringLiteral("人事考課(&J)"), 2);
    mnCarya = panelItem(QStringLiteral("キャリア(&C)"), 3);
    mnSalary = panelItem(QStringLiteral("賃金情報(&S)"), 4);
    mnMatrix = PopupMenu1->addAction(QStringLiteral("マトリクス昇給(&M)"));
    mnMatrix->setVisible(false);
    mnFit = panelItem(QStringLiteral("最適賃金(&F)"), 6);
    mnImage = panelItem(QStringLiteral("イメージ(&I)"), 7);
    mnPicture1 = PopupMenu1->addAction(QStringLiteral("図の保存(&G)"));
    connect(mnPicture1, &QAction::triggered, this, &PlotWindow::mnPictureClick);
    mnExit = PopupMenu1->addAction(QStringLiteral("終了(&Q)"));
    connect(mnExit, &QAction::triggered, this, &PlotWindow::mnExitClick);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    mnCopy = PopupMenu2->addAction(QStringLiteral("画面のコピー(&C)"));
    mnPrint = PopupMenu2->addAction(QStringLiteral("印刷する(&P)"));
    mnPicture = PopupMenu2->addAction(QStringLiteral("図の保存(&G)"));
    connect(mnPicture, &QAction::triggered, this, &PlotWindow::mnPictureClick);
    mnAnalize = PopupMenu2->addAction(QStringLiteral("分析評価結果(&A)"));
    mnAnalFit = PopupMenu2->addAction(QStringLiteral("最適賃金分析結果(&F)"));
    // Prepare shows this item for the optimal-wage chart only; mnResidual also needs showResiduals
    // to be set.
    mnAnalFit->setVisible(false);
    mnResidual = PopupMenu2->addAction(QStringLiteral("残差と外れ値(&R)"));
    mnResidual->setVisible(false);
    mnEnd = PopupMenu2->addAction(QStringLiteral("操作パネルに戻る(&B)"));
    connect(mnCopy, &QAction::triggered, this, &PlotWindow::btnCopyClick);
    connect(mnPrint, &QAction::triggered, this, &PlotWindow::btnPrintClick);
    connect(mnEnd, &QAction::triggered, this, &PlotWindow::mnEndClick);
    connect(mnAnalize, &QAction::triggered, this, &PlotWindow::mnAnalizeClick);
    connect(mnAnalFit, &QAction::triggered, this, &PlotWindow::mnAnalFitClick);
    connect(mnResidual, &QAction::triggered, this, &PlotWindow::mnResidualClick);
}

void PlotWindow::setCallingScreen(int chartNo, CallingScreen screen)
{
    // One entry per chart number; a later call for the same chart replaces the earlier one.
    callers_[chartNo] = std::move(screen);
}

void PlotWindow::openChart(int chartNo, const QString& title)
{
    PlotChartNo = chartNo;
    setWindowTitle(QStringLiteral("プロット　 【　") + title + QStringLiteral("　】"));
    showMaximized();
    Prepare();
}

void PlotWindow::Prepare()
{
    platform::BusyCursor busy;
    clickedRow_ = -1;
    // Replaces all earlier chart data; clickedRow_ is reset first because it would index the old
    // points.
    data_ = loadPlotData(dm_, PlotChartNo);
    // loadPlotData has already drawn the stored curves into the comparison series; clearing the
    // entered points means points from an earlier visit do not carry over.
    tentativeCurves().points.clear();

    const bool design = PlotChartNo == chart::RaiseDesign;
    for (QWidget* w : std::initializer_list<QWidget*>{Label7, txtDispNo, btnImport, btn1Dlt})
        w->setVisible(design);
    btnPrint->show();

    // Ranges come first because this also sets the fields' maximum lengths, and QLineEdit cuts
    // existing text to a new maximum length; showScale then writes into fields already wide
    // enough.
    setSpinRanges();
    showScale();
    mnAnalFit->setVisible(PlotChartNo == chart::OptimalWage);
    const bool residuals = PlotChartNo == chart::OptimalWage && bool(showResiduals);
    mnResidual->setVisible(residuals);
    btnResidual->setVisible(residuals);
    // repaint rather than update, so the chart is drawn while the busy cursor is still shown.
    canvas_->repaint();
}

void PlotWindow::RemovePointLabels()
{
    // Clears the plotted points themselves and drops the clicked row, whose index would otherwise
    // point past the empty list.
    data_.chart.points.clear();
    clickedRow_ = -1;
    canvas_->update();
}

void PlotWindow::ClosePanels()
{
    // Each window is closed only if it exists; closePanels lets the caller close the panels it
    // opened.
    if (analysisWindow_)
        analysisWindow_->close();
    if (residualWindow_)
        residualWindow_->close();
    if (closePanels)
        closePanels();
}

qint64& PlotWindow::axisValue(Axis axis)
{
    // Returns a reference into the scale, so callers write the axis value in place; YMax leaves
    // the switch and reaches the final return.
    ChartScale& s = data_.chart.scale;
    switch (axis) {
    case Axis::XMin: return s.xMin;
    case Axis::XMax: return s.xMax;
    case Axis::YMin: return s.yMin;
    case Axis::YMax: break;
    }
    return s.yMax;
}

RightEdit* PlotWindow::axisField(Axis axis) const
{
    switch (axis) {
    case Axis::XMin: return txtXMin;
    case Axis::XMax: return txtXMax;
    case Axis::YMin: return txtYMin;
    case Axis::YMax: break;
    }
    return txtYMax;
}

SpinButton* PlotWindow::axisSpin(Axis axis) const
{
    switch (axis) {
    case Axis::XMin: return spnXMin;
    case Axis::XMax: return spnXMax;
    case Axis::YMin: return spnYMin;
    case Axis::YMax: break;
    }
    return spnYMax;
}

void PlotWindow::showScale()
{
    for (Axis a : {Axis::XMin, Axis::XMax, Axis::YMin, Axis::YMax})
        axisField(a)->setText(QString::number(axisValue(a)));
}

void PlotWindow::setSpinRanges()
{
    // Bounds derive from the current scale, so this must run after loadPlotData.
    const SpinBounds b = spinBoundsFor(data_.chart.scale);
    spnXMin->setRange(b.xMinLow, b.xMinHigh);
    spnXMax->setRange(b.xMaxLow, b.xMaxHigh);
    spnYMin->setRange(b.yMinLow, b.yMinHigh);
    spnYMax->setRange(b.yMaxLow, b.yMaxHigh);
    // The fields keep their three or four digits unless an axis needs more.
    const std::pair<RightEdit*, int> fields[] = {{txtXMin, 3}, {txtXMax, 3}, {txtYMin, 3}, {txtYMax, 4}};
    for (auto [field, digits] : fields) {
        const SpinButton* s = field == txtXMin ? spnXMin : field == txtXMax ? spnXMax : field == txtYMin ? spnYMin : spnYMax;
        // If the Y maximum spin allows 12000, its field takes five digits instead of four.
        field->setMaxLength(std::max<int>(digits, int(QString::number(s->maximum()).size())));
    }
}

bool PlotWindow::checkAxisField(Axis axis)
{
    RightEdit* field = axisField(axis);
    const SpinButton* spin = axisSpin(axis);
    qint64& value = axisValue(axis);
    // checkAxisEntry judges the typed text against the current value and the spin's bounds; the
    // field shows the returned text either way, so a rejected entry is rewritten before the
    // warning appears.
    const AxisEntryCheck c = checkAxisEntry(field->text(), value, spin->minimum(), spin->maximum());
    field->setText(c.shownText);
    if (!c.accepted) {
        platform::dialogs().warning(c.message, platform::appTitle());
        return false;
    }
    // Only an accepted entry reaches the scale.
    value = c.value;
    data_.chart.scale.updateRanges();
    return true;
}

void PlotWindow::spinClicked(Axis axis, int step)
{
    RightEdit* field = axisField(axis);
    const SpinButton* spin = axisSpin(axis);
    const auto typed = data::parseIntText(field->text());
    // Steps from the typed number clamped into the spin's range when the field parses, otherwise
    // from the stored axis value; a typed 950 with a maximum of 900 steps from 900.
    const qint64 from = typed ? std::clamp<qint64>(*typed, spin->minimum(), spin->maximum()) : axisValue(axis);
    field->setText(QString::number(spin->stepped(from, step)));
    // A rejected step keeps the focus in the field.
    if (!checkAxisField(axis))
        field->setFocus(Qt::OtherFocusReason);
}

bool PlotWindow::eventFilter(QObject* watched, QEvent* event)
{
    // checking_ stops a warning dialog, which moves the focus itself, from starting a second check
    // while the first runs; nothing is checked while the window is hidden.
    if (event->type() == QEvent::FocusOut && isVisible() && !checking_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only a move to another control counts as leaving; a message box taking the focus does not.
        const bool leaving = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (leaving && watched == txtDispNo) {
            checking_ = true;
            // Rejected drawing numbers take the focus back on the next event loop turn, as the
            // axis fields do.
            if (!checkDrawingNoField())
                QTimer::singleShot(0, txtDispNo, [this] { txtDispNo->setFocus(Qt::OtherFocusReason); });
            checking_ = false;
        } else if (leaving) {
            for (Axis a : {Axis::XMin, Axis::XMax, Axis::YMin, Axis::YMax}) {
                if (watched != axisField(a))
                    continue;
                checking_ = true;
                const bool good = checkAxisField(a);
                checking_ = false;
                if (!good) {
                    QWidget* field = axisField(a);
                    // The focus is still moving; take it back once that is over.
                    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
                }
            }
        }
    }
    // The event is never consumed, so the fields still handle their own focus-out.
    return QWidget::eventFilter(watched, event);
}

void PlotWindow::btnExecClick()
{
    platform::BusyCursor busy;
    // Execute only repaints: accepted axis entries are already in the scale.
    canvas_->repaint();
}

void PlotWindow::btnPrintClick()
{
    // Printing is left to the printChart callback; with none set the button does nothing.
    if (printChart)
        printChart();
}

QImage PlotWindow::copyImage() const
{
    return chartCopyImage(data_.chart, size(), panelWidth);
}

void PlotWindow::btnCopyClick()
{
    QGuiApplication::clipboard()->setImage(copyImage());
}

bool PlotWindow::savePicture(const QString& path, ChartPictureFormat format, int dpi)
{
    QString error;
    bool saved = false;
    {
        // Scoped so the busy cursor is gone before any error dialog appears.
        platform::BusyCursor busy;
        saved = saveChartPicture(data_.chart, size(), panelWidth, data_.chart.settings.TITLE, path, format, dpi, &error);
    }
    if (!saved)
        platform::dialogs().error(error, platform::appTitle());
    return saved;
}

void PlotWindow::mnPictureClick()
{
    const QString title = data_.chart.settings.TITLE.trimmed();
    // Proposes ProgramDir plus the trimmed chart title, or "chart" when the title is blank, with a
    // .png extension.
    ChartPictureDialog dialog(dm_.state.ProgramDir + (title.isEmpty() ? QStringLiteral("chart") : title)
                                  + QStringLiteral(".png"),
                              this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (savePicture(dialog.path(), dialog.format(), dialog.dpi()))
        platform::dialogs().information(QStringLiteral("図を保存しました。"), platform::appTitle());
}

void PlotWindow::btnBackClick()
{
    ClosePanels();
    // Back looks the caller up by PlotChartNo and only reopens it; this window is not closed.
    auto it = callers_.find(PlotChartNo);
    if (it != callers_.end() && it->second.reopen)
        it->second.reopen();
}

void PlotWindow::mnEndClick()
{
    ClosePanels();
    if (hasPointLabels())
        RemovePointLabels();
    // End looks the caller up by CurrentChartNo rather than PlotChartNo, then closes the window;
    // closeEvent runs ClosePanels and RemovePointLabels once more.
    auto it = callers_.find(CurrentChartNo);
    if (it != callers_.end() && it->second.close)
        it->second.close();
    PlotChartNo = 0;
    close();
}

void PlotWindow::mnExitClick()
{
    close();
}

void PlotWindow::closeEvent(QCloseEvent* event)
{
    // Every way of closing passes through here, the window frame included, so the chart number
    // goes to 0 and panels and points are cleared each time.
    PlotChartNo = 0;
    ClosePanels();
    RemovePointLabels();
    QWidget::closeEvent(event);
}

void PlotWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps the 36-pixel gap under the panel without going negative; the canvas stays at least 1
    // pixel wide.
    Panel1->setGeometry(0, 0, panelWidth, std::max(0, height() - 36));
    canvas_->setGeometry(panelWidth, 0, std::max(1, width() - panelWidth), height());
    canvas_->update();
}

void PlotWindow::canvasPressed(QPoint windowPixel, QPoint globalPosition, Qt::MouseButton button)
{
    // Built with the same chart, size and panel width as painting, so hit-testing matches what is
    // on screen.
    const ChartPainter painter(data_.chart, size(), panelWidth);
    const int row = painter.pointAt(windowPixel);
    if (row >= 0) {
        // A point answers the left button only; its menu opens beside its label.
        if (button != Qt::LeftButton)
            return;
        clickedRow_ = row;
        // clickedLabel_ is set before the menu opens because choosePanel and pointClicked pass it
        // on.
        clickedLabel_ = mapToGlobal(painter.markRect(row).topLeft());
        // The clicked employee's code is stored on the hidden matrix item.
        mnMatrix->setData(data_.chart.points[size_t(row)].sco);
        PopupMenu1->popup(pointMenuPosition());
        if (pointClicked)
            pointClicked(row, clickedLabel_);
        return;
    }
    // Off any point, the right button opens the window menu, and any other button enters a
    // tentative point on the raise-design chart; elsewhere nothing happens.
    if (button == Qt::RightButton)
        PopupMenu2->popup(globalPosition);
    else if (PlotChartNo == chart::RaiseDesign)
        enterTentativePoint(windowPixel, globalPosition);
}

void PlotWindow::choosePanel(int panelNo)
{
    // Guards against a stale row, such as one left after RemovePointLabels emptied the points
    // while the menu was open.
    if (clickedRow_ < 0 || size_t(clickedRow_) >= data_.chart.points.size())
        return;
    lastPanelNo_ = panelNo;
    if (openPanel)
        openPanel(panelNo, data_.chart.points[size_t(clickedRow_)], clickedLabel_);
}

AnalysisResultWindow* PlotWindow::analysisWindow()
{
    // Created on first use with this window as its Qt parent; later calls reuse the same window.
    if (!analysisWindow_)
        analysisWindow_ = new AnalysisResultWindow(this);
    return analysisWindow_;
}

void PlotWindow::mnAnalizeClick()
{
    // The texts are rebuilt from the current data on each click.
    const AnalysisTexts texts = buildAnalysisTexts(dm_, data_);
    AnalysisResultWindow* w = analysisWindow();
    w->fill(analysisWindowTexts(PlotChartNo, data_.xItem, texts));
    w->show();
    w->raise();
}

void PlotWindow::mnAnalFitClick()
{
    // The item is visible only for the optimal-wage chart; the check also covers a trigger from
    // anywhere else.
    if (PlotChartNo != chart::OptimalWage)
        return;
    AnalysisResultWindow* w = analysisWindow();
    w->fill(regressionResultTexts(regressionWorkArea()));
    w->show();
    w->raise();
}

void PlotWindow::mnResidualClick()
{
    if (PlotChartNo != chart::OptimalWage || !showResiduals)
        return;
    // The returned window is kept so ClosePanels can close it.
    residualWindow_ = showResiduals();
}

void PlotWindow::enterTentativePoint(QPoint windowPixel, QPoint globalPosition)
{
    TentativeCurveState& state = tentativeCurves();
    // A non-empty refusal, judged from the drawing number text and the count of points entered,
    // stops the entry.
    const QString refusal = pointEntryRefusal(txtDispNo->text(), int(state.points.size()));
    if (!refusal.isEmpty()) {
        platform::dialogs().warning(refusal, platform::appTitle());
        return;
    }
    const ChartPainter painter(data_.chart, size(), panelWidth);
    // A click that clickToPoint maps to no chart point is ignored without a message.
    auto point = clickToPoint(painter.layout(), data_.chart.scale, windowPixel);
    if (!point)
        return;
    // The point also remembers the global screen position of the click.
    point->screen = globalPosition;
    state.points.push_back(*point);
    canvas_->update();
}

bool PlotWindow::checkDrawingNoField()
{
    TentativeCurveState& state = tentativeCurves();
    // As with the axis fields, the field shows the returned text and only an accepted number
    // updates state.drawingNo.
    const DrawingNoCheck c = checkDrawingNo(txtDispNo->text(), state.drawingNo);
    txtDispNo->setText(c.shownText);
    if (!c.accepted) {
        platform::dialogs().warning(c.message, platform::appTitle());
        return false;
    }
    state.drawingNo = c.drawingNo;
    return true;
}

void PlotWindow::btn1DltClick()
{
    TentativeCurveState& state = tentativeCurves();
    if (state.points.empty()) {
        platform::dialogs().information(QStringLiteral("消去する点はありません。"), platform::appTitle());
        return;
    }
    // Only the most recently entered point is removed.
    state.points.pop_back();
    canvas_->update();
}

void PlotWindow::btnImportClick()
{
    TentativeCurveState& state = tentativeCurves();
    // The lambda scopes the busy cursor to the import, so it is gone before any warning.
    const ImportOutcome out = [&] {
        platform::BusyCursor busy;
        return importTentativeCurve(dm_, state, txtDispNo->text());
    }();
    if (!out.message.isEmpty()) {
        platform::dialogs().warning(out.message, platform::appTitle());
        return;
    }
    platform::BusyCursor busy;
    // The chart shows what the table holds, after a failed write too.
    loadTentativeCurves(dm_, state, data_.chart.comparison, data_.chart.settings.FKINJI != 0);
    // Only a successful import resets the drawing number to 0, clears the entered points, calls
    // designCurveImported and marks the data changed.
    if (out.imported) {
        txtDispNo->setText(QStringLiteral("0"));
        state.points.clear();
        if (designCurveImported)
            designCurveImported();
        dm_.state.DataChanged = 1;
    }
    // Repainted in every case that reaches here, so reloaded curves show even when nothing was
    // imported.
    canvas_->repaint();
}

} // namespace analysis
