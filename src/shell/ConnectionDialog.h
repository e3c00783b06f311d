#pragma once
// The connection dialog (プロジェクト → 接続設定): whether the program keeps its databases in the
// program folder's files or on a PostgreSQL server, and which server. The choice is stored in
// DATA/SERVER.INI of the program folder (data/ServerSetting.h) and takes effect on the next start.

#include "data/ServerSetting.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace app {

class ConnectionDialog : public QDialog {
    Q_OBJECT
public:
    // programDir: the folder whose setting is shown and stored; urlInUse: the server address this run
    // uses (empty for the folder's files), shown as such and taken as the starting point when
    // nothing is stored yet.
    ConnectionDialog(const QString& programDir, const QString& urlInUse, QWidget* parent = nullptr);

    // Fills the fields from the stored setting.
    void Prepare();
    // The setting as the fields show it.
    data::ServerSetting setting() const;
    void showSetting(const data::ServerSetting& s);

    void btnSaveClick();

    QRadioButton* rbFiles = nullptr;
    QRadioButton* rbServer = nullptr;
    QGroupBox* grpServer = nullptr;
    QLineEdit* txtHost = nullptr;
    QSpinBox* spnPort = nullptr;
    QLineEdit* txtDatabase = nullptr;
    QLineEdit* txtUser = nullptr;
    QComboBox* cmbSslMode = nullptr;
    QLabel* lblUrl = nullptr;
    QLabel* lblInUse = nullptr;
    QLabel* lblPassword = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void updateState();

    QString programDir_;
    QString urlInUse_;
};

} // namespace app
