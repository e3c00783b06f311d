// The connection dialog (接続設定): what it shows, what it stores in DATA/SERVER.INI, and what it
// refuses.

#include "data/ServerSetting.h"
#include "platform/ScriptedDialogs.h"
#include "shell/ConnectionDialog.h"
#include "support/Application.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

std::string s(const QString& q) { return q.toStdString(); }

class ConnectionDialog : public testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(home.isValid());
    }
    QString ini() const { return data::serverSettingPath(home.path()); }

    QTemporaryDir home;
    platform::ScriptedDialogs dialogs;
};

// A new folder: the files are chosen and the server's fields are off. The user chooses a server,
// types its fields (the address follows them) and saves: the setting is stored, the message says
// when it takes effect, the dialog closes.
TEST_F(ConnectionDialog, StoresTheServerTypedIn)
{
    app::ConnectionDialog d(home.path(), QString());
    EXPECT_TRUE(d.rbFiles->isChecked());
    EXPECT_FALSE(d.grpServer->isEnabled());
    EXPECT_TRUE(d.lblInUse->text().startsWith(QStringLiteral("現在の接続: プログラムフォルダーのファイル")));

    d.show();
    d.rbServer->click();
    EXPECT_TRUE(d.grpServer->isEnabled());
    QTest::keyClicks(d.txtHost, QStringLiteral("dbhost"));
    d.spnPort->setValue(6543);
    QTest::keyClicks(d.txtDatabase, QStringLiteral("karuneo"));
    QTest::keyClicks(d.txtUser, QStringLiteral("keiri"));
    d.cmbSslMode->setCurrentIndex(d.cmbSslMode->findData(QStringLiteral("verify-full")));
    EXPECT_EQ(s(d.lblUrl->text()), "接続先: postgresql://keiri@dbhost:6543/karuneo?sslmode=verify-full");

    QTest::mouseClick(d.btnSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("接続設定を保存しました。次回の起動から有効になります。")});
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const data::ServerSetting stored = data::readServerSetting(home.path());
    EXPECT_TRUE(stored.useServer);
    EXPECT_EQ(s(data::serverUrl(stored)), "postgresql://keiri@dbhost:6543/karuneo?sslmode=verify-full");

    // Opened again, it shows what is stored; back to the files.
    app::ConnectionDialog again(home.path(), QString());
    EXPECT_TRUE(again.rbServer->isChecked());
    EXPECT_EQ(s(again.txtHost->text()), "dbhost");
    EXPECT_EQ(again.spnPort->value(), 6543);
    again.rbFiles->setChecked(true);
    EXPECT_TRUE(again.lblUrl->text().isEmpty());
    again.btnSaveClick();
    EXPECT_FALSE(data::readServerSetting(home.path()).useServer);
}

// A server without a database name is refused with a message; nothing is stored, the dialog stays.
TEST_F(ConnectionDialog, RefusesAServerWithoutADatabase)
{
    app::ConnectionDialog d(home.path(), QString());
    d.rbServer->setChecked(true);
    d.txtHost->setText(QStringLiteral("dbhost"));
    d.btnSaveClick();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("データベース名を入力してください。")});
    EXPECT_EQ(dialogs.log.at(0).kind, platform::MessageKind::Warning);
    EXPECT_FALSE(QFileInfo::exists(ini()));
    EXPECT_NE(d.result(), QDialog::Accepted);
}

// Started with --server and nothing stored yet: the dialog starts from the server in use, and says
// which one that is. A stored setting comes first.
TEST_F(ConnectionDialog, StartsFromTheServerInUse)
{
    const QString inUse = QStringLiteral("postgresql://karuneo@srv:5433/team?sslmode=require");
    {
        app::ConnectionDialog d(home.path(), inUse);
        EXPECT_TRUE(d.rbServer->isChecked());
        EXPECT_EQ(s(d.txtHost->text()), "srv");
        EXPECT_EQ(d.spnPort->value(), 5433);
        EXPECT_EQ(s(d.txtDatabase->text()), "team");
        EXPECT_EQ(s(d.txtUser->text()), "karuneo");
        EXPECT_EQ(s(d.cmbSslMode->currentData().toString()), "require");
        EXPECT_TRUE(d.lblInUse->text().startsWith(QStringLiteral("現在の接続: ") + inUse));
    }
    ASSERT_TRUE(data::writeServerSetting(home.path(), data::ServerSetting{}, nullptr));
    app::ConnectionDialog d(home.path(), inUse);
    EXPECT_TRUE(d.rbFiles->isChecked());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

} // namespace
