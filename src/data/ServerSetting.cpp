#include "data/ServerSetting.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace data {

namespace {

// Every key is read and written inside this group, so the reader and the writer must use the same
// name.
const QString kGroup = QStringLiteral("Connection");

// Percent-encodes the UTF-8 of a part, for example "my db" becomes "my%20db"; decoded reverses it.
QString encoded(const QString& part) { return QString::fromLatin1(QUrl::toPercentEncoding(part)); }
QString decoded(QStringView part) { return QUrl::fromPercentEncoding(part.toUtf8()); }

// Accepts only a whole integer from 1 to 65535: "5433" gives 5433, while "0", "70000", "abc" and
// "" give nothing.
std::optional<int> portOf(const QString& text)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

} // namespace

const QStringList& sslModes()
{
    static const QStringList modes = {QStringLiteral("disable"), QStringLiteral("allow"),     QStringLiteral("prefer"),
                                      QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return modes;
}

QString serverSettingPath(const QString& programDir) { return QDir(programDir).filePath(QStringLiteral("DATA/SERVER.INI")); }

// Keys that are missing read as empty strings, so any Engine value other than "postgresql" means
// the folder's files.
ServerSetting readServerSetting(const QString& programDir)
{
    ServerSetting s;
    const QString path = serverSettingPath(programDir);
    if (!QFileInfo::exists(path))
        return s;
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(kGroup);
    s.useServer = ini.value(QStringLiteral("Engine")).toString() == QLatin1String("postgresql");
    s.host = ini.value(QStringLiteral("Host")).toString();
    // A port that is unreadable or out of range keeps the default 5432.
    s.port = portOf(ini.value(QStringLiteral("Port")).toString()).value_or(s.port);
    s.database = ini.value(QStringLiteral("Database")).toString();
    s.user = ini.value(QStringLiteral("User")).toString();
    const QString mode = ini.value(QStringLiteral("SslMode")).toString();
    // An unknown or empty mode keeps "prefer".
    if (sslModes().contains(mode))
        s.sslMode = mode;
    return s;
}

bool writeServerSetting(const QString& programDir, const ServerSetting& setting, QString* error)
{
    const QString path = serverSettingPath(programDir);
    // The result of mkpath is not checked here; a folder that cannot be made shows up later as a
    // status error after sync.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(kGroup);
    ini.setValue(QStringLiteral("Engine"), setting.useServer ? QStringLiteral("postgresql") : QStringLiteral("files"));
    ini.setValue(QStringLiteral("Host"), setting.host);
    ini.setValue(QStringLiteral("Port"), setting.port);
    ini.setValue(QStringLiteral("Database"), setting.database);
    ini.setValue(QStringLiteral("User"), setting.user);
    ini.setValue(QStringLiteral("SslMode"), setting.sslMode);
    ini.endGroup();
    // Flushes the file now, so that status() reports whether the write worked.
    ini.sync();
    if (ini.status() == QSettings::NoError)
        return true;
    if (error)
        *error = QStringLiteral("接続設定を保存できませんでした。\r\n") + QDir::toNativeSeparators(path);
    return false;
}

// The first failing check decides the message. An empty host or user passes, because libpq then
// uses its default.
QString checkServerSetting(const ServerSetting& s)
{
    if (!s.useServer)
        return QString();
    if (s.database.trimmed().isEmpty())
        return QStringLiteral("データベース名を入力してください。");
    if (s.port < 1 || s.port > 65535)
        return QStringLiteral("ポート番号は 1～65535 の範囲で入力してください。");
    if (!sslModes().contains(s.sslMode))
        return QStringLiteral("TLS の設定を選択してください。");
    return QString();
}

QString serverUrl(const ServerSetting& s)
{
    if (!s.useServer)
        return QString();
    QString url = QStringLiteral("postgresql://");
    if (!s.user.isEmpty())
        url += encoded(s.user) + QLatin1Char('@');
    // An IPv6 address goes in brackets; a socket folder (a path) is percent-encoded as a whole.
    if (s.host.contains(QLatin1Char(':')) && !s.host.contains(QLatin1Char('/')))
        url += QLatin1Char('[') + s.host + QLatin1Char(']');
    else
        url += encoded(s.host);
    // The default port is left out, so port 5433 adds ":5433" and port 5432 adds nothing.
    if (s.port != 5432)
        url += QLatin1Char(':') + QString::number(s.port);
    url += QLatin1Char('/') + encoded(s.database);
    if (s.sslMode != QLatin1String("prefer"))
        url += QStringLiteral("?sslmode=") + s.sslMode;
    return url;
}

std::optional<ServerSetting> parseServerUrl(const QString& url)
{
    QString rest;
    // Schemes are matched without regard to case; rest stays null only when neither scheme
    // matches.
    for (const QString scheme : {QStringLiteral("postgresql://"), QStringLiteral("postgres://")})
        if (url.startsWith(scheme, Qt::CaseInsensitive))
            rest = url.mid(scheme.size());
    if (rest.isNull())
        return std::nullopt;
    ServerSetting s;
    s.useServer = true;
    const qsizetype question = rest.indexOf(QLatin1Char('?'));
    const QString query = question < 0 ? QString() : rest.mid(question + 1);
    if (question >= 0)
        rest.truncate(question);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    QString authority = slash < 0 ? rest : rest.left(slash);
    if (slash >= 0)
        s.database = decoded(QStringView(rest).mid(slash + 1));
    const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
    if (at >= 0) {
        const QString userInfo = authority.left(at);
        // When there is no ':', indexOf returns -1 and left keeps the whole user info as the user
        // name.
        s.user = decoded(QStringView(userInfo).left(userInfo.indexOf(QLatin1Char(':'))));   // the password stays out
        authority = authority.mid(at + 1);
    }
    QString port;
    // A bracketed IPv6 host: "[::1]:5433" gives host "::1" and port "5433". Any text after ']'
    // other than ":port" rejects the address.
    if (authority.startsWith(QLatin1Char('['))) {
        const qsizetype close = authority.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        s.host = authority.mid(1, close - 1);
        const QString after = authority.mid(close + 1);
        if (!after.isEmpty() && !after.startsWith(QLatin1Char(':')))
            return std::nullopt;
        port = after.mid(1);
    } else {
        // When there is no colon, left(-1) keeps the whole authority as the host.
        const qsizetype colon = authority.lastIndexOf(QLatin1Char(':'));
        s.host = decoded(QStringView(authority).left(colon));
        if (colon >= 0)
            port = authority.mid(colon + 1);
    }
    // Query parameters override the values taken from the authority. Unknown keys are ignored, but
    // a pair without '=' rejects the whole address.
    for (const QString& pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq < 0)
            return std::nullopt;
        const QString key = pair.left(eq);
        const QString value = decoded(QStringView(pair).mid(eq + 1));
        if (key == QLatin1String("host"))
            s.host = value;
        else if (key == QLatin1String("port"))
            port = value;
        else if (key == QLatin1String("dbname"))
            s.database = value;
        else if (key == QLatin1String("user"))
            s.user = value;
        else if (key == QLatin1String("sslmode")) {
            if (!sslModes().contains(value))
                return std::nullopt;
            s.sslMode = value;
        }
    }
    // The port is checked after the query, so a port parameter is checked too. An empty port keeps
    // 5432.
    if (!port.isEmpty()) {
        const auto p = portOf(port);
        if (!p)
            return std::nullopt;
        s.port = *p;
    }
    return s;
}

QString effectiveServerUrl(const QString& commandLine, const QString& programDir)
{
    // A command-line address is returned as given, without being parsed or checked.
    if (!commandLine.isEmpty())
        return commandLine;
    return serverUrl(readServerSetting(programDir));
}

} // namespace data
