/*
 * Builds the modal company dialog: a year box, a three-column grid of the chosen fiscal year's
 * companies, an information line and four action buttons. Taking a year from the list sets
 * CurrentYear in the shared AppState and refills the grid, and grid clicks record the chosen row's
 * code, name and path. Each action button reads EditMode from that state. Registering, changing
 * and deleting open the year's database and pass control to the company data screen given by
 * setCompanyData, while opening a company sets CompanyOpen and accepts. done hides that screen and
 * then updates the main window's menus.
 */
#include "shell/CompanyDialog.h"

#include "common/ScreenLook.h"
#include "common/SharedRoutines.h"
#include "data/CompanyLock.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolders.h"
#include "shell/CompanyStore.h"
#include "shell/MainWindow.h"
#include "shell/CompanyDataDialog.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace app {

namespace {

// Shows an information message with the application title as its caption.
void inform(const QString& text) { platform::dialogs().information(text, platform::appTitle()); }

// Grid cells are enabled and selectable but never editable, and are centred vertically with the
// given horizontal alignment.
QTableWidgetItem* cell(const QString& text, Qt::Alignment align)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

CompanyDialog::CompanyDialog(data::DataModule& dm, MainWindow* mainWindow) : QDialog(mainWindow), dm_(dm), main_(mainWindow)
{
    setObjectName(QStringLiteral("TQK0010"));
    setModal(true);

    auto* yearLabel = new QLabel(QStringLiteral("年　　度"), this);
    cmbNendo = new QComboBox(this);
    cmbNendo->setObjectName(QStringLiteral("cmbNendo"));
    // NoInsert keeps typed years out of the list, the length limit allows four characters, and no
    // completer means a typed year is never filled out to a listed item.
    cmbNendo->setEditable(true);
    cmbNendo->setInsertPolicy(QComboBox::NoInsert);
    cmbNendo->lineEdit()->setMaxLength(4);
    cmbNendo->setCompleter(nullptr);
    // Focus and key events reach the box or its edit line, depending on where they come from.
    cmbNendo->installEventFilter(this);
    cmbNendo->lineEdit()->installEventFilter(this);
    cmbNendo->setFixedWidth(90);
    cmbNendo->setMaxVisibleItems(12);
    yearLabel->setBuddy(cmbNendo);
    // Typing a year does not choose it; only an item taken from the list does.
    connect(cmbNendo, &QComboBox::editTextChanged, this, [this] { cmbNendoTyped(); });
    connect(cmbNendo, &QComboBox::activated, this, &CompanyDialog::cmbNendoChosen);

    auto* gridLabel = new QLabel(QStringLiteral("企　　業"), this);
    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColumnCount(3);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setWordWrap(false);
    Grid->setTextElideMode(Qt::ElideNone);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    Grid->horizontalHeader()->setHighlightSections(false);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->verticalHeader()->setDefaultSectionSize(20);
    Grid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    Grid->verticalHeader()->setFixedWidth(30);
    Grid->verticalHeader()->setHighlightSections(false);
    app::applyRowHighlight(Grid);
    gridLabel->setBuddy(Grid);
    // Moving the current row by keyboard also records the chosen company, and cellClicked covers a
    // click on the row that is already current.
    connect(Grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { GridClick(row, column); });
    connect(Grid, &QTableWidget::cellClicked, this, &CompanyDialog::GridClick);

    Lbl_Info = new QLabel(this);
    Lbl_Info->setObjectName(QStringLiteral("Lbl_Info"));
    Lbl_Info->setAlignment(Qt::AlignCenter);
    Lbl_Info->setAutoFillBackground(true);
    Lbl_Info->setMinimumHeight(26);
    QPalette infoPal = Lbl_Info->palette();
    infoPal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    infoPal.setColor(QPalette::WindowText, Qt::white);
    Lbl_Info->setPalette(infoPal);

    // autoDefault is off, so a focused button does not become the dialog's default button for
    // Enter.
    auto makeButton = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        b->setMinimumSize(90, 30);
        return b;
    };
    btnAdd = makeButton("btnAdd", QStringLiteral("登録"));
    btnMnt = makeButton("btnMnt", QStringLiteral("修正"));
    btnDlt = makeButton("btnDlt", QStringLiteral("削除"));
    btnClose = makeButton("btnClose", QStringLiteral("閉じる"));
    connect(btnAdd, &QPushButton::clicked, this, &CompanyDialog::btnAddClick);
    connect(btnMnt, &QPushButton::clicked, this, &CompanyDialog::btnMntClick);
    connect(btnDlt, &QPushButton::clicked, this, &CompanyDialog::btnDltClick);
    connect(btnClose, &QPushButton::clicked, this, &CompanyDialog::btnCloseClick);

    auto* top = new QHBoxLayout;
    top->addWidget(yearLabel);
    top->addWidget(cmbNendo);
    top->addStretch(1);
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(gridLabel, 0, Qt::AlignTop);
    gridRow->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {btnAdd, btnMnt, btnDlt, btnClose})
        buttons->addWidget(b);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 12, 14, 12);
    outer->setSpacing(10);
    outer->addLayout(top);
    outer->addLayout(gridRow, 1);
    outer->addWidget(Lbl_Info);
    outer->addLayout(buttons);
}

CompanyDialog::~CompanyDialog()
{
    // Leaving the edit line while the dialog goes must not reach the handlers any more.
    cmbNendo->blockSignals(true);
    Grid->blockSignals(true);
}

// Focus loss and Return or Enter on the year box or its edit line are handled here: the flag is
// set while the watched object handles the event itself, and an activated signal emitted meanwhile
// reaches cmbNendoChosen and is ignored. Returning true stops the event from being handled a
// second time.
bool CompanyDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbNendo || watched == cmbNendo->lineEdit()) {
        const bool typedText = event->type() == QEvent::FocusOut
            || (event->type() == QEvent::KeyPress
                && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return
                    || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter));
        if (typedText) {
            typedTextEvent_ = true;
            watched->event(event);
            typedTextEvent_ = false;
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CompanyDialog::setYears(const QStringList& years, const QString& current)
{
    // With signals blocked, clearing and refilling the box reaches neither cmbNendoTyped nor
    // cmbNendoChosen, so CurrentYear keeps its value.
    const QSignalBlocker block(cmbNendo);
    cmbNendo->clear();
    cmbNendo->addItems(years);
    const int i = years.indexOf(current);
    // When current is not in the list, indexOf gives -1 and no item is selected, but the edit text
    // still shows current.
    cmbNendo->setCurrentIndex(i);
    cmbNendo->setEditText(current);
}

void CompanyDialog::Prepare()
{
    setFixedSize(750, 566);
    Grid->setHorizontalHeaderLabels(
        {QStringLiteral("コード"), QStringLiteral("企　業　名"), QStringLiteral("パ　ス　名")});
    Grid->setColumnWidth(0, 60);
    Grid->setColumnWidth(1, 200);
    Grid->setColumnWidth(2, 250);
    // FillGrid reads the year already stored in CurrentYear, not the text of the year box.
    FillGrid();
    Lbl_Info->setText(QStringLiteral("サンプル企業は2019～2020年度に収録されています"));
}

void CompanyDialog::FillGrid()
{
    data::AppState& st = dm_.state;
    data::RowSet<data::CompanyRow> rows;
    data::SelectRows(dm_.controlDb, dm_.controlQuery, false, QStringLiteral("SELECT * FROM MKIGYOU1"),
                  QStringLiteral(" WHERE NENDO = ") + QString::number(st.CurrentYear) + QStringLiteral(" ORDER BY KCO"),
                  rows);
    {
        // Signals are blocked so that clearing and setting the current cell do not call GridClick
        // on a half-built grid; the chosen-row fields are set after the block instead.
        const QSignalBlocker block(Grid);
        Grid->clearContents();
        const int n = int(rows.items.size());
        // At least one row is kept, so three companies give rows labelled 1 to 3, and a year with
        // none gives one blank row with an empty label.
        Grid->setRowCount(std::max(n, 1));
        QStringList numbers;
        for (int i = 0; i < n; ++i) {
            const data::CompanyRow& r = rows.items[i];
            Grid->setItem(i, 0, cell(r.KCO, Qt::AlignRight));
            Grid->setItem(i, 1, cell(r.KNA, Qt::AlignLeft));
            // Every row shows the same data directory in the path column.
            Grid->setItem(i, 2, cell(platform::displayPath(st.DataDir), Qt::AlignLeft));
            numbers << QString::number(i + 1);
        }
        if (n == 0)
            numbers << QString();
        Grid->setVerticalHeaderLabels(numbers);
        Grid->setCurrentCell(0, 0);
    }
    // The highest code is taken over all years, so the next registered code follows every code
    // already in use.
    MaxCompanyCode = maxCompanyCode(dm_);
    // Registering leaves the chosen-row fields alone; otherwise the first row becomes the choice,
    // and an empty year gives code 0 with empty name and path, which the buttons treat as nothing
    // chosen.
    if (st.EditMode != 1) {
        const QTableWidgetItem* code = Grid->item(0, 0);
        CompanyGridCode = code ? code->text().toInt() : 0;
        CompanyGridName = Grid->item(0, 1) ? Grid->item(0, 1)->text() : QString();
        CompanyGridPath = Grid->item(0, 2) ? Grid->item(0, 2)->text() : QString();
    }
}

// Any typed change clears the year, so the buttons that need one do nothing until a year is taken
// from the list.
void CompanyDialog::cmbNendoTyped() { dm_.state.CurrentYear = 0; }

void CompanyDialog::cmbNendoChosen(int index)
{
    data::AppState& st = dm_.state;
    // The year is cleared first, so an invalid pick or one made while handling typed text leaves
    // no year chosen.
    st.CurrentYear = 0;
    if (index < 0 || typedTextEvent_)
        return;
    bool ok = false;
    const int year = cmbNendo->itemText(index).toInt(&ok);
    if (!ok)
        return;
    st.CurrentYear = year;
    FillGrid();
}

void CompanyDialog::GridClick(int row, int column)
{
    // The blank row of an empty year and invalid positions leave the previous choice in place.
    if (row < 0 || column < 0)
        return;
    auto text = [&](int c) { return Grid->item(row, c) ? Grid->item(row, c)->text() : QString(); };
    if (text(0).isEmpty() && text(1).isEmpty() && text(2).isEmpty())
        return;
    CompanyGridCode = text(0).toInt();
    // A code that does not parse as a number sets the code to 0 but keeps the previous name and
    // path.
    if (CompanyGridCode != 0) {
        CompanyGridName = text(1);
        CompanyGridPath = text(2);
        Grid->viewport()->update();
    }
}

void CompanyDialog::btnAddClick()
{
    // The same button registers in mode 1 and opens in mode 4, and does nothing in any other mode
    // or without a year.
    const int mode = dm_.state.EditMode;
    if (dm_.state.CurrentYear == 0)
        return;
    if (mode == 1)
        registerCompany();
    else if (mode == 4)
        selectCompany();
}

void CompanyDialog::registerCompany()
{
    data::AppState& st = dm_.state;
    const int year = st.CurrentYear;
    if (!dm_.OpenOrCreateDatabase(dm_.yearDb, dm_.yearDatabasePath(year), dm_.templatePath(), true))
        return;
    // The new code is one above the highest of all years, so a highest code of 12 gives 13.
    st.CurrentCompanyCode = MaxCompanyCode + 1;
    showCompanyData(1, st.CurrentCompanyCode);
}

void CompanyDialog::selectCompany()
{
    data::AppState& st = dm_.state;
    if (CompanyGridCode == 0) {
        inform(QStringLiteral("企業コードが選択されていません。"));
        return;
    }
    const int year = st.CurrentYear;
    // The outcomes are checked in order: no database stops silently, a company held elsewhere
    // shows the in-use text, and a missing company shows its message.
    const CompanyOpening opened = openCompany(dm_, year, CompanyGridCode);
    if (opened == CompanyOpening::NoDatabase)
        return;
    if (opened == CompanyOpening::InUse) {
        inform(companyInUseText());
        return;
    }
    // The name is stored before the missing-company check, so it holds the grid's name even when
    // opening fails there.
    st.CurrentCompanyName = CompanyGridName;
    if (opened == CompanyOpening::NoCompany) {
        inform(QStringLiteral("企業マスターが存在しません。"));
        return;
    }
    if (main_)
        main_->setWindowTitle(QStringLiteral("【　") + YearLabel(st.EraDisplay, year) + QStringLiteral(" 年度  :  ")
                              + st.CurrentCompanyName + QStringLiteral("　】 ") + platform::appTitle()
                              + data::readOnlyMark(st));

    // Opening a company is the only way CompanyOpen becomes 1; closing the dialog then enables the menus.
    st.CompanyOpen = 1;
    accept();
}

void CompanyDialog::btnMntClick()
{
    data::AppState& st = dm_.state;
    // Changing needs mode 2, a year and a chosen company; the database is opened without a
    // template and is not created.
    if (st.EditMode != 2 || st.CurrentYear == 0 || CompanyGridCode == 0)
        return;
    if (!dm_.OpenOrCreateDatabase(dm_.yearDb, dm_.yearDatabasePath(st.CurrentYear), QString(), false))
        return;
    st.EditMode = 2;
    st.CurrentCompanyCode = CompanyGridCode;
    showCompanyData(2, CompanyGridCode);
}

void CompanyDialog::btnDltClick()
{
    data::AppState& st = dm_.state;
    // Deleting needs mode 3 and a year, and passes whatever code the grid recorded.
    if (st.EditMode != 3 || st.CurrentYear == 0)
        return;
    if (!dm_.OpenOrCreateDatabase(dm_.yearDb, dm_.yearDatabasePath(st.CurrentYear), QString(), false))
        return;
    st.EditMode = 3;
    showCompanyData(3, CompanyGridCode);
}

void CompanyDialog::showCompanyData(int mode, int code)
{
    // Without a company data screen nothing happens.
    if (!companyData_)
        return;
    // The button, year and code are set before showing, and Prepare runs after show, so it reads
    // the filled fields on a visible screen.
    companyData_->setAction(mode);
    companyData_->txtNendo->setText(QString::number(dm_.state.CurrentYear));
    companyData_->txtCorpID->setText(QString::number(code));
    companyData_->show();
    companyData_->raise();
    companyData_->activateWindow();
    companyData_->Prepare();
}

void CompanyDialog::btnCloseClick()
{
    data::AppState& st = dm_.state;
    // When no company code is current, the mode, the open flag and the company hold are all
    // cleared; otherwise the state stays as it is.
    if (st.CurrentCompanyCode == 0) {
        st.EditMode = 0;
        st.CurrentCompanyCode = 0;
        st.CompanyOpen = 0;
        data::releaseCompany(dm_);
    }
    reject();
}

void CompanyDialog::done(int result)
{
    // The company data screen is hidden first so it does not stay open without this dialog.
    if (companyData_ && companyData_->isVisible())
        companyData_->hide();
    QDialog::done(result);
    // After closing, the menus are updated with whether no company is open.
    if (main_)
        main_->UpdateMenuState(dm_.state.CompanyOpen == 0);
}

} // namespace app
