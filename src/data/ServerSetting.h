#pragma once
// Where the program keeps its databases, as chosen in the connection dialog: the program folder's
// files (the default) or a PostgreSQL server. The choice is stored in DATA/SERVER.INI of the program
// folder and read at start; --server on the command line takes precedence over it. No password is
// ever stored: libpq finds it (~/.pgpass, PGPASSWORD), or the program asks for it once per run.

#include <QString>
#include <QStringList>
#include <optional>

namespace data {

struct ServerSetting {
    bool useServer = false;   // false: the program folder's files
    QString host;             // a name, an address, or a socket folder; empty: libpq's default
    int port = 5432;
    QString database;
    QString user;             // empty: libpq's default (the login name)
    QString sslMode = QStringLiteral("prefer");   // one of sslModes()

    bool operator==(const ServerSetting&) const = default;
};

// libpq's sslmode values, from no TLS to a verified server.
const QStringList& sslModes();

// programDir/DATA/SERVER.INI.
QString serverSettingPath(const QString& programDir);
// The stored setting; the default (the folder's files) when nothing is stored. A value that makes
// no sense (a port out of range, an unknown TLS mode) reads as its default.
ServerSetting readServerSetting(const QString& programDir);
// Stores the setting; false with the reason in *error when the file cannot be written.
bool writeServerSetting(const QString& programDir, const ServerSetting& setting, QString* error);
// What is wrong with a setting for a server, as the dialog says it; empty when it can be used.
QString checkServerSetting(const ServerSetting& setting);

// The setting as a libpq address, "postgresql://user@host:port/database?sslmode=require" (parts
// percent-encoded, default port and mode left out); empty for the folder's files.
QString serverUrl(const ServerSetting& setting);
// A postgresql:// (or postgres://) address in fields, host, port, dbname, user and sslmode also from
// its parameters; a password in it is dropped. Nothing for what is no such address.
std::optional<ServerSetting> parseServerUrl(const QString& url);

// The address the program uses: the command line's when given, else the stored setting's; empty for
// the folder's files.
QString effectiveServerUrl(const QString& commandLine, const QString& programDir);

} // namespace data
