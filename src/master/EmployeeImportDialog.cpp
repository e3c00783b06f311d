/*
 * Lets the user import employees from a CSV/text file or a workbook sheet: map its columns to the
 * register's fields, check every row, see a preview and the refused rows, then store. A chosen
 * file goes through loadFile, then readTable, which fills the mapping from rememberedMapping, then
 * btnCheckClick, which builds plan_ with planEmployeeImport, then showPlan, which enables 取込 only
 * for an acceptable plan. The dialog keeps table_ (the file as read), path_ and plan_ between
 * these steps, and filling_ marks combo changes made by the code rather than the user.
 */
#include "master/EmployeeImportDialog.h"

#include "common/ScreenLook.h"
#include "data/DataModule.h"
#include "platform/BusyCursor.h"
#include "platform/Cp932.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace master {

namespace {

// The preview shows at most this many records; with 150 records only the first 20 appear, while
// the issues grid still lists every refused row.
constexpr int previewRows = 20;

void inform(const QString& text) { platform::dialogs().information(text, platform::appTitle()); }

// Builds the three read-only grids the same way: no row numbers, no editing, one selected row at a
// time.
QTableWidget* grid(QWidget* parent, const char* name, const QStringList& headings)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setColumnCount(int(headings.size()));
    g->setHorizontalHeaderLabels(headings);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    app::applyRowHighlight(g);
    return g;
}

// Index 0 of every mapping combo; index i above 0 stands for file column i-1, which fillMapping
// and mapping() both rely on.
QString notMapped() { return QStringLiteral("（取り込まない）"); }

} // namespace

EmployeeImportDialog::EmployeeImportDialog(data::DataModule& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("TfrmEmployeeImport"));
    setWindowTitle(QStringLiteral("社員データの取込"));

    txtFile = new QLineEdit(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setReadOnly(true);
    btnFile = new QPushButton(QStringLiteral("参　照"), this);
    btnFile->setObjectName(QStringLiteral("btnFile"));
    cmbSheet = new QComboBox(this);
    cmbSheet->setObjectName(QStringLiteral("cmbSheet"));
    cmbSheet->setMinimumWidth(120);
    cmbSheet->setEnabled(false);
    labInfo = new QLabel(this);
    labInfo->setObjectName(QStringLiteral("labInfo"));

    // One row per field in ImportField order; column 1 holds that field's combo of file columns.
    GridMapping = grid(this, "GridMapping", {QStringLiteral("項目"), QStringLiteral("ファイルの列")});
    GridMapping->setRowCount(importFieldCount);
    for (int f = 0; f < importFieldCount; ++f) {
        GridMapping->setItem(f, 0, new QTableWidgetItem(importFieldName(ImportField(f))));
        auto* box = new QComboBox(GridMapping);
        box->setObjectName(QStringLiteral("cmbColumn_") + importFieldColumn(ImportField(f)));
        GridMapping->setCellWidget(f, 1, box);
        // A user's change disables 取込 until the file is checked again; changes made while filling_
        // is set come from fillMapping and leave the button alone.
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!filling_)
                btnImport->setEnabled(false);   // a changed mapping is checked again first
        });
    }
    GridMapping->setColumnWidth(0, 110);
    GridMapping->setColumnWidth(1, 170);
    GridMapping->setMinimumWidth(300);

    GridPreview = grid(this, "GridPreview", exportHeader());
    GridIssues = grid(this, "GridIssues", {QStringLiteral("行"), QStringLiteral("列"), QStringLiteral("内容")});
    GridIssues->setColumnWidth(0, 50);
    GridIssues->setColumnWidth(1, 110);
    GridIssues->horizontalHeader()->setStretchLastSection(true);

    btnCheck = new QPushButton(QStringLiteral("確　認"), this);
    btnCheck->setObjectName(QStringLiteral("btnCheck"));
    btnSaveIssues = new QPushButton(QStringLiteral("エラー一覧の保存"), this);
    btnSaveIssues->setObjectName(QStringLiteral("btnSaveIssues"));
    btnImport = new QPushButton(QStringLiteral("取　込"), this);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnClose = new QPushButton(QStringLiteral("閉じる"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // None of the buttons becomes the dialog's default, so Enter does not start a check or an
    // import.
    for (QPushButton* b : {btnFile, btnCheck, btnSaveIssues, btnImport, btnClose})
        b->setAutoDefault(false);
    // Nothing can be checked or imported until a table has been read.
    btnCheck->setEnabled(false);
    btnSaveIssues->setEnabled(false);
    btnImport->setEnabled(false);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("ファイル"), this));
    fileRow->addWidget(txtFile, 1);
    fileRow->addWidget(btnFile);
    fileRow->addWidget(new QLabel(QStringLiteral("シート"), this));
    fileRow->addWidget(cmbSheet);

    auto* previewBox = new QGroupBox(QStringLiteral("取り込まれる内容（先頭%1行）").arg(previewRows), this);
    (new QVBoxLayout(previewBox))->addWidget(GridPreview);
    auto* issuesBox = new QGroupBox(QStringLiteral("取り込めない行"), this);
    (new QVBoxLayout(issuesBox))->addWidget(GridIssues);
    auto* right = new QVBoxLayout;
    right->addWidget(previewBox, 3);
    right->addWidget(issuesBox, 2);
    auto* mappingBox = new QGroupBox(QStringLiteral("列の対応"), this);
    (new QVBoxLayout(mappingBox))->addWidget(GridMapping);
    auto* body = new QHBoxLayout;
    body->addWidget(mappingBox);
    body->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(labInfo, 1);
    buttons->addWidget(btnCheck);
    buttons->addWidget(btnSaveIssues);
    buttons->addWidget(btnImport);
    buttons->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(980, 620);

    connect(btnFile, &QPushButton::clicked, this, &EmployeeImportDialog::btnFileClick);
    connect(btnCheck, &QPushButton::clicked, this, &EmployeeImportDialog::btnCheckClick);
    connect(btnSaveIssues, &QPushButton::clicked, this, &EmployeeImportDialog::btnSaveIssuesClick);
    connect(btnImport, &QPushButton::clicked, this, &EmployeeImportDialog::btnImportClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires only on the user's choice, not on clear or addItems in loadFile; the chosen
    // sheet of path_ is read again and checked, and a failed read keeps the previous table_.
    connect(cmbSheet, &QComboBox::activated, this, [this](int sheet) {
        if (readTable(path_, sheet))
            btnCheckClick();
    });
}

// The file is read into a local table so a failed read leaves table_, the mapping and the label as
// they were; the warning names the file and the reader's error.
bool EmployeeImportDialog::readTable(const QString& path, int sheet)
{
    QString error;
    platform::TextTable table;
    bool read = false;
    {
        platform::BusyCursor busy;
        read = platform::readTableFile(path, sheet, table, &error);
    }
    if (!read) {
        platform::dialogs().warning(QFileInfo(path).fileName() + QStringLiteral("\r\n") + error, platform::appTitle());
        return false;
    }
    table_ = std::move(table);
    // For a text file the label gives the rows, the encoding and tab or comma; for a workbook, the
    // rows and the sheet name.
    labInfo->setText(table_.sheet.isEmpty()
                         ? QStringLiteral("%1行（%2、%3区切り）")
                               .arg(table_.rows.size())
                               .arg(table_.encoding,
                                    table_.separator == u'\t' ? QStringLiteral("タブ") : QStringLiteral("カンマ"))
                         : QStringLiteral("%1行（シート「%2」）").arg(table_.rows.size()).arg(table_.sheet));
    // The mapping last stored for this company, matched by column name against the new header.
    fillMapping(rememberedMapping(dm_.state.ProgramDir, dm_.state.CurrentCompanyCode, table_.header));
    // Only enables checking; the callers run the check themselves.
    btnCheck->setEnabled(true);
    return true;
}

bool EmployeeImportDialog::loadFile(const QString& path)
{
    // Only a workbook offers sheets, and the combo is usable only when there is more than one; the
    // first sheet (index 0) is read.
    const auto format = platform::tableFormatOf(path);
    filling_ = true;
    cmbSheet->clear();
    if (format == platform::TableFormat::Xlsx) {
        QString error;
        cmbSheet->addItems(platform::xlsxSheetNames(path, &error));
    }
    cmbSheet->setEnabled(cmbSheet->count() > 1);
    filling_ = false;
    path_ = path;
    txtFile->setText(path);
    // On a failed read both buttons are disabled, so no earlier plan can be imported under the new
    // file name.
    if (!readTable(path, 0)) {
        btnCheck->setEnabled(false);
        btnImport->setEnabled(false);
        return false;
    }
    btnCheckClick();
    return true;
}

// Every combo is refilled from the header as "（取り込まない）" followed by "n: name"; a mapping of -1
// selects index 0 and column 2 selects index 3 ("3: …"). filling_ keeps these changes from
// disabling 取込.
void EmployeeImportDialog::fillMapping(const ImportMapping& m)
{
    filling_ = true;
    for (int f = 0; f < importFieldCount; ++f) {
        auto* box = static_cast<QComboBox*>(GridMapping->cellWidget(f, 1));
        box->clear();
        box->addItem(notMapped());
        for (qsizetype c = 0; c < table_.header.size(); ++c)
            box->addItem(QStringLiteral("%1: %2").arg(c + 1).arg(table_.header.at(c)));
        box->setCurrentIndex(m[size_t(f)] + 1);
    }
    filling_ = false;
}

// The inverse of fillMapping: the combo index minus one, so index 0 gives -1 (not read).
ImportMapping EmployeeImportDialog::mapping() const
{
    ImportMapping m = emptyMapping();
    for (int f = 0; f < importFieldCount; ++f)
        m[size_t(f)] = static_cast<QComboBox*>(GridMapping->cellWidget(f, 1))->currentIndex() - 1;
    return m;
}

void EmployeeImportDialog::btnFileClick()
{
    // Opens in the program's CSV folder; an empty path (cancelled) leaves everything unchanged.
    const QString path = platform::dialogs().openFileName(
        QStringLiteral("取り込むファイルの選択"), dm_.state.ProgramDir + QStringLiteral("CSV"),
        QStringLiteral("CSV・Excelファイル (*.csv *.txt *.xlsx);;すべてのファイル (*)"));
    if (!path.isEmpty())
        loadFile(path);
}

// Replaces plan_ entirely with a fresh check of table_ under the mapping now in the combos.
void EmployeeImportDialog::btnCheckClick()
{
    {
        platform::BusyCursor busy;
        plan_ = planEmployeeImport(dm_, table_, mapping());
    }
    showPlan();
}

// Preview rows go through exportFields, so values appear as the export would write them.
void EmployeeImportDialog::showPlan()
{
    GridPreview->setRowCount(0);
    const int shown = std::min<int>(previewRows, int(plan_.records.size()));
    GridPreview->setRowCount(shown);
    for (int r = 0; r < shown; ++r) {
        const QStringList cells = exportFields(plan_.records[size_t(r)]);
        for (qsizetype c = 0; c < cells.size(); ++c)
            GridPreview->setItem(r, int(c), new QTableWidgetItem(cells.at(c)));
    }
    GridPreview->resizeColumnsToContents();

    GridIssues->setRowCount(0);
    // A refusal of the whole file takes a single row with only the message column filled;
    // otherwise there is one row per issue.
    if (!plan_.refusal.isEmpty()) {
        GridIssues->setRowCount(1);
        GridIssues->setItem(0, 2, new QTableWidgetItem(plan_.refusal));
    } else {
        GridIssues->setRowCount(int(plan_.issues.size()));
        for (size_t i = 0; i < plan_.issues.size(); ++i) {
            const ImportIssue& issue = plan_.issues[i];
            GridIssues->setItem(int(i), 0, new QTableWidgetItem(QString::number(issue.line)));
            GridIssues->setItem(int(i), 1, new QTableWidgetItem(issue.column));
            GridIssues->setItem(int(i), 2, new QTableWidgetItem(issue.message));
        }
    }
    btnSaveIssues->setEnabled(!plan_.issues.empty());
    // Import is possible only with no refusal and no refused row.
    btnImport->setEnabled(plan_.acceptable());
}

void EmployeeImportDialog::btnSaveIssuesClick()
{
    const QString path = platform::dialogs().saveFileName(QStringLiteral("エラー一覧の保存"),
                                                          dm_.state.ProgramDir + QStringLiteral("CSV/取込エラー.CSV"),
                                                          QStringLiteral("CSVファイル (*.csv)"));
    if (path.isEmpty())
        return;
    QString error;
    // The issues are written as CP932 CSV (行,列,内容); a write failure is shown and nothing else
    // changes.
    if (!platform::writeCp932File(path, importIssuesCsv(plan_.issues), &error))
        platform::dialogs().error(error, platform::appTitle());
}

void EmployeeImportDialog::btnImportClick()
{
    // Checks again first, so the plan stored always matches the current table_ and mapping, not an
    // earlier check.
    btnCheckClick();
    if (!plan_.acceptable()) {
        inform(plan_.refusal.isEmpty() ? QStringLiteral("取り込めない行が%1行あります。何も取り込んでいません。").arg(plan_.issues.size())
                                       : plan_.refusal);
        return;
    }
    bool update = false;
    // Existing codes need an explicit yes; storeEmployeeImport refuses them unless update is true,
    // and いいえ returns with nothing stored.
    if (plan_.existingCount > 0) {
        const QString text = QStringLiteral("既に登録されている社員が%1人います。").arg(plan_.existingCount) + QLatin1Char('\r')
            + QStringLiteral("【はい】:更新して取り込みます。") + QLatin1Char('\r') + QStringLiteral("【いいえ】:取り込みません。");
        if (!platform::dialogs().question(text, QStringLiteral("確認")))
            return;
        update = true;
    }
    // The counts are taken before storing, since plan_ is passed by reference to the store and
    // cleared afterwards.
    const int added = plan_.newCount;
    const int updated = plan_.existingCount;
    bool stored = false;
    {
        platform::BusyCursor busy;
        stored = storeEmployeeImport(dm_, plan_, update, QDateTime::currentDateTime());
    }
    if (!stored)
        return;   // the data layer has shown why; nothing was stored
    // The mapping is remembered only after a successful store, so a refused or failed import keeps
    // the one remembered before.
    rememberMapping(dm_.state.ProgramDir, dm_.state.CurrentCompanyCode, table_.header, mapping());
    inform(QStringLiteral("取り込みました。（新規%1件、更新%2件）").arg(added).arg(updated));
    // Clearing plan_ and disabling 取込 prevents the same file being stored twice without a new
    // check.
    btnImport->setEnabled(false);
    plan_ = ImportPlan();
}

} // namespace master
