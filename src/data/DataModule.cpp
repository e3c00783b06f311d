#include "data/DataModule.h"

#include "data/Common.h"
#include "data/Schema.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace data {

namespace {
DataModule* g_current = nullptr;
}

DataModule::DataModule(const QString& programDir)
{
    QString dir = QDir::fromNativeSeparators(programDir);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    state.ProgramDir = dir;
    state.DataDir = dir + QStringLiteral("DATA/");
    state.refreshToday();
    state.CurrentYear = state.TodayYear;
    previous_ = g_current;
    g_current = this;
}

DataModule::~DataModule()
{
    companyLock.close();   // releases every lock it holds
    nextYearDb.close();
    yearDb.close();
    controlDb.close();
    if (g_current == this)
        g_current = previous_;
}

DataModule& DataModule::current()
{
    Q_ASSERT(g_current);
    return *g_current;
}

bool DataModule::hasCurrent() { return g_current != nullptr; }

void DataModule::OpenDatabase(Connection& c, const QString& path)
{
    if (c.isOpen())
        c.close();
    c.setDatabase(path);
    if (!c.open()) {
        platform::dialogs().message(platform::MessageKind::Warning,
                                    QStringLiteral("データベースのオープンでエラーが発生しました。　") + path,
                                    platform::appTitle());
        return;
    }
    // A file of an earlier version gets what this one adds. A read-only copy leaves the file to the
    // copy that writes; it reads the missing change counters as 0.
    if (!state.ReadOnly && !upgradeSchema(c))
        ShowDbError(DbErrorText(c));
}

bool inYearAndControl(DataModule& dm, const std::function<bool(Connection& c, Query& q)>& work)
{
    Connection& c = dm.yearDb;
    c.clearErrors();
    AttachedDatabase control(c, dm.controlDatabasePath(), QStringLiteral("SEIGYO"));
    if (!control.attached()) {
        ShowDbError(DbErrorText(c));
        return false;
    }
    // Declared after the attachment: the statement ends and the transaction closes before the detach.
    Query q(c);
    Transaction tx(c);
    if (!tx.started()) {
        ShowDbError(DbErrorText(c));
        return false;
    }
    if (!work(c, q))
        return false;
    if (!tx.commit()) {
        ShowDbError(DbErrorText(c));
        return false;
    }
    return true;
}

QString readOnlyRefusal()
{
    return QStringLiteral("他のカルネオがこのプログラムフォルダを使用中のため、\r読み取り専用で開いています。\r")
        + QStringLiteral("登録・変更・削除はできません。");
}

bool refuseWriteWhenReadOnly()
{
    if (!g_current || !g_current->state.ReadOnly)
        return false;
    platform::dialogs().message(platform::MessageKind::Warning, readOnlyRefusal(), platform::appTitle());
    return true;
}

QList<int> fiscalYearsOf(const QString& dataDir)
{
    QList<int> years;
    auto take = [&](const QString& name, const QString& suffix) {
        if (!name.endsWith(suffix))
            return;
        // Only the names the program gives: the year's number as it writes it.
        const QString digits = name.left(name.size() - suffix.size());
        bool ok = false;
        const int year = digits.toInt(&ok);
        if (ok && year > 0 && QString::number(year) == digits)
            years << year;
    };
    if (const auto schemas = serverDatabasesOf(dataDir)) {
        for (const QString& name : *schemas)
            take(name, QStringLiteral("_data_mdb"));
    } else {
        for (const QString& name : QDir(dataDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (databaseExists(dataDir + name + QStringLiteral("/DATA.MDB")))
                take(name, QString());
    }
    std::sort(years.begin(), years.end());
    return years;
}

QString pendingYearPath(const QString& path) { return path + QStringLiteral(".new"); }

void settleInterruptedYear(const QString& path)
{
    const QString pending = pendingYearPath(path);
    if (databaseExists(path) || !databaseExists(pending))
        return;
    bool committed = false;
    {
        // Opening reads the file, which rolls back what an unfinished transaction left in it. The
        // update writes the company's MKIGYOU2 row first of the year's rows: a row means committed.
        Connection c;
        c.setDatabase(pending);
        if (c.open()) {
            Query q(c);
            q.setSql(QStringLiteral("SELECT count(*) FROM MKIGYOU2"));
            committed = q.open() && !q.eof() && q.intValue(0) > 0;
        }
    }
    if (committed)
        renameDatabase(pending, path);
    else
        removeDatabase(pending);
}

bool DataModule::OpenOrCreateDatabase(Connection& c, const QString& path, const QString& templ, bool mayCreate)
{
    // A year that an interrupted annual update committed but did not rename is put in place first:
    // opening would otherwise miss it, and creating would cover it with an empty template.
    settleInterruptedYear(path);
    auto say = [](const QString& text) {
        platform::dialogs().message(platform::MessageKind::Warning, text, platform::appTitle());
    };
    const QString missing = QStringLiteral("必要なデータベースが存在しません。");
    const QString cannot = QStringLiteral("データベースの作成が出来ません。");
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    // A database on a server needs no folder.
    const bool onServer = !serverUrlOf(path).isEmpty();
    if (!onServer && !QFileInfo::exists(folder)) {
        if (!mayCreate) {
            say(missing);
            return false;
        }
        if (!QDir().mkdir(folder)) {
            say(cannot);
            return false;
        }
    }
    if (!databaseExists(path)) {
        if (!mayCreate) {
            say(missing);
            return false;
        }
        // Copy under a temporary name and rename, so that an interrupted copy never leaves a half
        // database at the real path; the rename refuses to overwrite an existing one.
        const QString tmp = path + QStringLiteral(".tmp");
        removeDatabase(tmp);
        // A damaged or empty template would become a year database without tables.
        if (!checkDatabaseFile(templ, DatabaseKind::FiscalYear, nullptr) || !copyDatabase(templ, tmp)) {
            say(cannot);
            return false;
        }
        if (!renameDatabase(tmp, path)) {
            removeDatabase(tmp);
            say(cannot);
            return false;
        }
    }
    OpenDatabase(c, path);
    return c.isOpen();
}

void DataModule::RunSql(Query& q, const QString& sql, QChar kind)
{
    q.close();
    q.setSql(sql);
    bool good = true;
    if (kind == QLatin1Char('S'))
        good = q.open();
    else if (kind == QLatin1Char('E'))
        good = q.exec() >= 0;
    if (good)
        return;
    const auto& errs = q.connection().errors();
    const bool overflow = !errs.empty() && errs.front().description.contains(QStringLiteral("overflow"), Qt::CaseInsensitive);
    platform::dialogs().message(platform::MessageKind::Warning,
                                overflow ? QStringLiteral("ＳＱＬ処理でオーバーフローが発生しました。")
                                         : QStringLiteral("ＳＱＬ処理で不明なエラーが発生しました。"),
                                platform::appTitle());
}

} // namespace data
