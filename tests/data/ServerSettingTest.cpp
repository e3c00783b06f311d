// The connection setting without its dialog: addresses made from the fields and read back into
// them, the addresses refused, the INI file, and which address a start uses.

#include "data/ServerSetting.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using data::ServerSetting;

std::string s(const QString& q) { return q.toStdString(); }

// Builds a setting with useServer set. sslMode defaults to "prefer", which the first cases show is
// left out of the address, just as port 5432 is.
ServerSetting server(const QString& host, int port, const QString& database, const QString& user,
                     const QString& sslMode = QStringLiteral("prefer"))
{
    ServerSetting r;
    r.useServer = true;
    r.host = host;
    r.port = port;
    r.database = database;
    r.user = user;
    r.sslMode = sslMode;
    return r;
}

// Fields and their address, both ways: the address made from the fields reads back as the same fields.
TEST(ServerSetting, AddressesFromFieldsAndBack)
{
    // Each case pairs fields with the exact address that serverUrl must produce for them.
    const struct {
        const char* what;
        ServerSetting fields;
        const char* url;
    } cases[] = {
        {"default port and TLS left out", server(QStringLiteral("dbhost"), 5432, QStringLiteral("karuneo"), QStringLiteral("karuneo")),
         "postgresql://karuneo@dbhost/karuneo"},
        {"another port, verified TLS", server(QStringLiteral("db.example.jp"), 6543, QStringLiteral("k"), QStringLiteral("u"),
                                              QStringLiteral("verify-full")),
         "postgresql://u@db.example.jp:6543/k?sslmode=verify-full"},
        {"IPv6 address in brackets", server(QStringLiteral("::1"), 5433, QStringLiteral("k"), QString(), QStringLiteral("disable")),
         "postgresql://[::1]:5433/k?sslmode=disable"},
        {"socket folder, no user", server(QStringLiteral("/var/run/postgresql"), 5432, QStringLiteral("k"), QString()),
         "postgresql://%2Fvar%2Frun%2Fpostgresql/k"},
        {"no host: libpq's default", server(QString(), 5432, QStringLiteral("k"), QString()), "postgresql:///k"},
        {"Japanese and reserved characters", server(QStringLiteral("dbhost"), 5432, QStringLiteral("給与@2020/本社"),
                                                    QStringLiteral("経理 課:1")),
         "postgresql://%E7%B5%8C%E7%90%86%20%E8%AA%B2%3A1@dbhost/%E7%B5%A6%E4%B8%8E%402020%2F%E6%9C%AC%E7%A4%BE"},
    };
    // Each direction is checked: serverUrl must give the exact text, and parseServerUrl must turn
    // that text back into fields equal to the originals.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases show the rules. The user part and the "@" are omitted for an empty user, an
        // IPv6 host is bracketed, and the slashes of a socket folder are percent-encoded. Reserved
        // characters such as "@", "/", ":" and space in the user or database name are also
        // percent-encoded, so they cannot be read as delimiters.
        EXPECT_EQ(s(data::serverUrl(c.fields)), c.url);
        const auto back = data::parseServerUrl(QString::fromUtf8(c.url));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.fields);
    }
    // A default setting, which means the folder's files, has no address at all.
    EXPECT_TRUE(data::serverUrl(ServerSetting{}).isEmpty()) << "the folder's files have no address";
}

// Addresses written by hand: parameters, the other scheme name, a password (never taken), and what
// is refused.
TEST(ServerSetting, AddressesWrittenByHand)
{
    // A case with std::nullopt expects the address to be refused; any other case expects exactly
    // those fields.
    const struct {
        const char* url;
        std::optional<ServerSetting> fields;
    } cases[] = {
        {"postgres://u:secret@h/d", server(QStringLiteral("h"), 5432, QStringLiteral("d"), QStringLiteral("u"))},
        {"postgresql:///d?host=/tmp/sock&port=5999&user=me&sslmode=require",
         server(QStringLiteral("/tmp/sock"), 5999, QStringLiteral("d"), QStringLiteral("me"), QStringLiteral("require"))},
        {"postgresql://h?dbname=d&application_name=x", server(QStringLiteral("h"), 5432, QStringLiteral("d"), QString())},
        {"POSTGRESQL://h:5433/d", server(QStringLiteral("h"), 5433, QStringLiteral("d"), QString())},
        {"host=h dbname=d", std::nullopt},
        {"mysql://h/d", std::nullopt},
        {"postgresql://h:port/d", std::nullopt},
        {"postgresql://h:70000/d", std::nullopt},
        {"postgresql://h/d?sslmode=maybe", std::nullopt},
        {"postgresql://[::1/d", std::nullopt},
        {"postgresql://h/d?novalue", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Optionals compare equal only if both are empty or both hold equal settings, so a refused
        // address must give nullopt.
        EXPECT_EQ(data::parseServerUrl(QString::fromUtf8(c.url)), c.fields);
    }
}

// checkServerSetting returns an empty string when the fields are acceptable and otherwise the
// message to show. An empty user is accepted, a database name of only spaces counts as missing,
// port 0 is outside 1 to 65535, and "on" is not a known TLS mode.
TEST(ServerSetting, ChecksOfTheFields)
{
    EXPECT_EQ(data::checkServerSetting(ServerSetting{}), QString()) << "the folder's files need nothing";
    EXPECT_EQ(data::checkServerSetting(server(QStringLiteral("h"), 5432, QStringLiteral("d"), QString())), QString());
    EXPECT_EQ(data::checkServerSetting(server(QStringLiteral("h"), 5432, QStringLiteral("  "), QStringLiteral("u"))),
              QStringLiteral("データベース名を入力してください。"));
    EXPECT_EQ(data::checkServerSetting(server(QStringLiteral("h"), 0, QStringLiteral("d"), QString())),
              QStringLiteral("ポート番号は 1～65535 の範囲で入力してください。"));
    EXPECT_EQ(data::checkServerSetting(server(QStringLiteral("h"), 5432, QStringLiteral("d"), QString(), QStringLiteral("on"))),
              QStringLiteral("TLS の設定を選択してください。"));
}

// DATA/SERVER.INI: nothing stored reads as the folder's files; what is written reads back, without
// any password; values that make no sense read as their defaults.
TEST(ServerSetting, StoredInTheProgramFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // A folder with nothing stored reads as the default setting.
    EXPECT_EQ(data::readServerSetting(home.path()), ServerSetting{});
    EXPECT_EQ(data::serverSettingPath(home.path()), home.path() + QStringLiteral("/DATA/SERVER.INI"));

    const ServerSetting stored = server(QStringLiteral("dbhost"), 6543, QStringLiteral("給与"), QStringLiteral("経理"),
                                        QStringLiteral("verify-ca"));
    QString error;
    // writeServerSetting returns false and fills error when it cannot store the setting.
    ASSERT_TRUE(data::writeServerSetting(home.path(), stored, &error)) << s(error);
    EXPECT_EQ(data::readServerSetting(home.path()), stored);
    QSettings ini(data::serverSettingPath(home.path()), QSettings::IniFormat);
    // Exactly six keys are stored and none of them mentions a password, whatever its case.
    EXPECT_EQ(ini.allKeys().size(), 6) << s(ini.allKeys().join(u','));
    for (const QString& key : ini.allKeys())
        EXPECT_FALSE(key.contains(QStringLiteral("pass"), Qt::CaseInsensitive)) << s(key);

    // Back to the files: the server's fields are kept for another time.
    ServerSetting files = stored;
    files.useServer = false;
    // Turning useServer off still writes the server fields, so reading back gives the host, port
    // and the rest unchanged.
    ASSERT_TRUE(data::writeServerSetting(home.path(), files, &error));
    EXPECT_EQ(data::readServerSetting(home.path()), files);

    // Invalid values are written straight into the INI file, and sync flushes them to disk before
    // the next read.
    ini.setValue(QStringLiteral("Connection/Port"), QStringLiteral("abc"));
    ini.setValue(QStringLiteral("Connection/SslMode"), QStringLiteral("sometimes"));
    ini.sync();
    // A port that is not a number reads as 5432 and an unknown TLS mode reads as "prefer", while
    // the valid host is kept.
    const ServerSetting odd = data::readServerSetting(home.path());
    EXPECT_EQ(odd.port, 5432);
    EXPECT_EQ(s(odd.sslMode), "prefer");
    EXPECT_EQ(s(odd.host), "dbhost");
}

// The address a start uses: --server when given, else the stored server, else none (the files).
TEST(ServerSetting, TheCommandLineWinsOverTheStoredSetting)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString given = QStringLiteral("postgresql://other/db");
    // Without --server and with nothing stored there is no address, so the folder's files are
    // used.
    EXPECT_EQ(data::effectiveServerUrl(QString(), home.path()), QString());
    EXPECT_EQ(data::effectiveServerUrl(given, home.path()), given);
    // A null error pointer is accepted. The stored setting then gives its own address, with the
    // default port and "prefer" left out, but a given address is still returned unchanged.
    ASSERT_TRUE(data::writeServerSetting(home.path(), server(QStringLiteral("dbhost"), 5432, QStringLiteral("k"), QString()), nullptr));
    EXPECT_EQ(s(data::effectiveServerUrl(QString(), home.path())), "postgresql://dbhost/k");
    EXPECT_EQ(data::effectiveServerUrl(given, home.path()), given);
}

} // namespace
