#pragma once
// The employee import (社員データの取込): a CSV file or a workbook sheet, its columns mapped to the
// register's fields (remembered per company), a preview of the first rows as they will be stored,
// the list of refused rows (savable as a CSV file), and the import of the whole file in one
// transaction. The reading, checking and storing are master/EmployeeImport's; this screen only
// shows them.

#include "master/EmployeeImport.h"
#include "platform/TableFile.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace data {
class DataModule;
}

namespace master {

class EmployeeImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit EmployeeImportDialog(data::DataModule& dm, QWidget* parent = nullptr);

    // Reads the file (and the sheet chosen in cmbSheet for a workbook), maps its columns as last
    // time for the company and checks it. False after the message when it cannot be read.
    bool loadFile(const QString& path);

    QLineEdit* txtFile = nullptr;
    QPushButton* btnFile = nullptr;
    QComboBox* cmbSheet = nullptr;
    QLabel* labInfo = nullptr;
    QTableWidget* GridMapping = nullptr;   // one row per field: its name and the file's column
    QTableWidget* GridPreview = nullptr;   // the first rows as they will be stored
    QTableWidget* GridIssues = nullptr;    // 行, 列, 内容
    QPushButton* btnCheck = nullptr;
    QPushButton* btnSaveIssues = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnClose = nullptr;

    // The mapping as the boxes show it.
    ImportMapping mapping() const;
    const ImportPlan& plan() const { return plan_; }

public Q_SLOTS:
    void btnFileClick();
    void btnCheckClick();
    void btnSaveIssuesClick();
    void btnImportClick();

private:
    bool readTable(const QString& path, int sheet);
    void fillMapping(const ImportMapping& m);
    void showPlan();

    data::DataModule& dm_;
    platform::TextTable table_;
    ImportPlan plan_;
    QString path_;
    bool filling_ = false;
};

} // namespace master
