/*
 * Builds and runs the connection dialog. The constructor lays out a choice between the program
 * folder's files and a PostgreSQL server, with the server fields in a group box, and ends by
 * calling Prepare. Prepare loads the stored setting, or the server in use when nothing is stored,
 * and passes it to showSetting, which fills the fields and calls updateState. Each field change
 * runs updateState again, which enables the server group only for the server choice and shows the
 * address built from setting(). btnSaveClick checks that same setting, writes it and closes the
 * dialog with accept.
 */
#include "shell/ConnectionDialog.h"

#include "platform/Dialogs.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace app {

namespace {

// What each of libpq's TLS modes means for the user.
QString sslModeText(const QString& mode)
{
    // Each text pairs with the mode at the same position in data::sslModes(), because the index
    // found there picks the text.
    static const QStringList texts = {
        QStringLiteral("暗号化しない"),
        QStringLiteral("サーバーが求めるときだけ暗号化"),
        QStringLiteral("使えれば暗号化（標準）"),
        QStringLiteral("必ず暗号化"),
        QStringLiteral("暗号化し、証明書を確認"),
        QStringLiteral("暗号化し、証明書とホスト名を確認"),
    };
    const qsizetype i = data::sslModes().indexOf(mode);
    // A mode not found in the list is shown as its name alone, followed by the full-width blank.
    return mode + QStringLiteral("　") + (i >= 0 ? texts.at(i) : QString());
}

} // namespace

ConnectionDialog::ConnectionDialog(const QString& programDir, const QString& urlInUse, QWidget* parent)
    : QDialog(parent), programDir_(programDir), urlInUse_(urlInUse)
{
    setObjectName(QStringLiteral("frmConnection"));
    setWindowTitle(QStringLiteral("接続設定"));

    rbFiles = new QRadioButton(QStringLiteral("プログラムフォルダーのファイル"), this);
    rbServer = new QRadioButton(QStringLiteral("PostgreSQL サーバー"), this);
    grpServer = new QGroupBox(QStringLiteral("サーバー"), this);
    txtHost = new QLineEdit(grpServer);
    txtHost->setPlaceholderText(QStringLiteral("dbhost"));
    spnPort = new QSpinBox(grpServer);
    // The port starts at 5432, PostgreSQL's usual port, until showSetting puts the stored one in.
    spnPort->setRange(1, 65535);
    spnPort->setValue(5432);
    txtDatabase = new QLineEdit(grpServer);
    txtUser = new QLineEdit(grpServer);
    cmbSslMode = new QComboBox(grpServer);
    // Each item shows the mode with its text, but its data holds the bare mode name; setting()
    // reads that name back and showSetting finds it with findData.
    for (const QString& mode : data::sslModes())
        cmbSslMode->addItem(sslModeText(mode), mode);
    auto* form = new QFormLayout(grpServer);
    form->addRow(QStringLiteral("ホスト"), txtHost);
    form->addRow(QStringLiteral("ポート"), spnPort);
    form->addRow(QStringLiteral("データベース"), txtDatabase);
    form->addRow(QStringLiteral("ユーザー"), txtUser);
    form->addRow(QStringLiteral("TLS"), cmbSslMode);

    lblUrl = new QLabel(this);
    // Selectable so the user can copy the address shown.
    lblUrl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblPassword = new QLabel(QStringLiteral("パスワードは保存しません。~/.pgpass または環境変数 PGPASSWORD に置くか、"
                                            "起動時に問い合わせがあったときに入力してください。"),
                             this);
    lblPassword->setWordWrap(true);
    lblInUse = new QLabel(this);
    lblInUse->setWordWrap(true);
    lblInUse->setTextInteractionFlags(Qt::TextSelectableByMouse);

    btnSave = new QPushButton(QStringLiteral("保存"), this);
    btnSave->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connect(btnSave, &QPushButton::clicked, this, &ConnectionDialog::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    for (QLineEdit* e : {txtHost, txtDatabase, txtUser})
        connect(e, &QLineEdit::textChanged, this, &ConnectionDialog::updateState);
    connect(spnPort, &QSpinBox::valueChanged, this, &ConnectionDialog::updateState);
    connect(cmbSslMode, &QComboBox::currentIndexChanged, this, &ConnectionDialog::updateState);
    // Only rbServer needs connecting: both buttons share a parent and are auto-exclusive, so
    // checking rbFiles unchecks rbServer and fires its toggled signal as well.
    connect(rbServer, &QRadioButton::toggled, this, &ConnectionDialog::updateState);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rbFiles);
    layout->addWidget(rbServer);
    layout->addWidget(grpServer);
    layout->addWidget(lblUrl);
    layout->addWidget(lblPassword);
    layout->addSpacing(6);
    layout->addWidget(lblInUse);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btnSave);
    row->addWidget(btnCancel);
    layout->addLayout(row);
    setFixedWidth(480);
    // Runs last, after every signal is connected, so the dialog opens showing the stored setting
    // and its address.
    Prepare();
}

void ConnectionDialog::Prepare()
{
    data::ServerSetting s = data::readServerSetting(programDir_);
    // Nothing stored yet while a server is in use (given with --server): that server to start from.
    if (!QFileInfo::exists(data::serverSettingPath(programDir_)) && !urlInUse_.isEmpty())
        s = data::parseServerUrl(urlInUse_).value_or(s);
    showSetting(s);
    lblInUse->setText(QStringLiteral("現在の接続: ")
                      + (urlInUse_.isEmpty() ? QStringLiteral("プログラムフォルダーのファイル") : urlInUse_)
                      + QStringLiteral("\n変更は次回の起動から有効になります。起動時に --server を指定すると、そちらが優先されます。"));
}

void ConnectionDialog::showSetting(const data::ServerSetting& s)
{
    txtHost->setText(s.host);
    spnPort->setValue(s.port);
    txtDatabase->setText(s.database);
    txtUser->setText(s.user);
    // findData gives -1 for a stored mode that is not in the list; std::max turns that into the
    // first mode.
    cmbSslMode->setCurrentIndex(std::max(0, cmbSslMode->findData(s.sslMode)));
    (s.useServer ? rbServer : rbFiles)->setChecked(true);
    // Called directly because a field set to the value it already has, or a radio button that is
    // already checked, emits no change signal.
    updateState();
}

data::ServerSetting ConnectionDialog::setting() const
{
    data::ServerSetting s;
    s.useServer = rbServer->isChecked();
    // Trimmed here, so the address label, the check and the stored file all see the text without
    // surrounding blanks.
    s.host = txtHost->text().trimmed();
    s.port = spnPort->value();
    s.database = txtDatabase->text().trimmed();
    s.user = txtUser->text().trimmed();
    s.sslMode = cmbSslMode->currentData().toString();
    return s;
}

void ConnectionDialog::updateState()
{
    grpServer->setEnabled(rbServer->isChecked());
    const QString url = data::serverUrl(setting());
    // An empty address clears the label instead of showing the prefix alone.
    lblUrl->setText(url.isEmpty() ? QString() : QStringLiteral("接続先: ") + url);
}

void ConnectionDialog::btnSaveClick()
{
    const data::ServerSetting s = setting();
    const QString problem = data::checkServerSetting(s);
    if (!problem.isEmpty()) {
        platform::dialogs().warning(problem, platform::appTitle());
        // Focus goes to the database field whatever the problem was.
        txtDatabase->setFocus();
        return;
    }
    QString error;
    // When writing fails the dialog stays open with the fields as entered, so the user can try
    // again; Cancel closes it without writing.
    if (!data::writeServerSetting(programDir_, s, &error)) {
        platform::dialogs().error(error, platform::appTitle());
        return;
    }
    platform::dialogs().information(QStringLiteral("接続設定を保存しました。次回の起動から有効になります。"), platform::appTitle());
    accept();
}

} // namespace app
