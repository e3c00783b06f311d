#include "shell/ServerCopy.h"

#include "data/Common.h"
#include "data/DatabaseCopy.h"
#include "data/DataModule.h"
#include "data/Engine.h"
#include "install/InstallData.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolders.h"
#include "platform/ProgramLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <vector>

namespace app {

namespace {

// The prefix of the temporary names of the copies on the server.
const QString stagingPrefix = QStringLiteral("copy_");

struct Database {
    QString name;   // path under DATA/
    data::DatabaseKind kind;
};

// The databases of a data folder (files or a server mount): control, template, each fiscal year.
std::vector<Database> databasesOf(const QString& dataDir)
{
    std::vector<Database> list = {{QStringLiteral("SEIGYO.MDB"), data::DatabaseKind::Control},
                                  {QStringLiteral("DATA.MDB"), data::DatabaseKind::FiscalYear}};
    for (const int year : data::fiscalYearsOf(dataDir))
        list.push_back({QString::number(year) + QStringLiteral("/DATA.MDB"), data::DatabaseKind::FiscalYear});
    return list;
}

// The server database, mounted on a folder of its own for the length of a copy (so that its paths
// never meet the local folder's), with the server's lock of copies.
class ServerSide {
public:
    ~ServerSide()
    {
        if (mounted_)
            data::unmountServer(dataDir_);
    }

    bool mount(const QString& url, QString* error)
    {
        if (!dir_.isValid()) {
            *error = QStringLiteral("一時フォルダを作成できません。 ") + dir_.errorString();
            return false;
        }
        dataDir_ = dir_.path() + QStringLiteral("/DATA/");
        if (!data::mountServer(dataDir_, url, QString(), error))
            return false;
        mounted_ = true;
        if (!data::tryLockServerForCopy(dataDir_)) {
            *error = QStringLiteral("このサーバーのデータベースでは別のコピーが実行中です。終わってからもう一度実行してください。");
            return false;
        }
        return true;
    }

    const QString& dataDir() const { return dataDir_; }

    // Whether the control database, the template or a fiscal year is there.
    bool holdsProgramData() const
    {
        return data::databaseExists(dataDir_ + QStringLiteral("SEIGYO.MDB")) || data::databaseExists(dataDir_ + QStringLiteral("DATA.MDB"))
            || !data::fiscalYearsOf(dataDir_).isEmpty();
    }

    // Removes the copies under temporary names, also those of a copy that was killed (the lock
    // says that no other copy is running).
    void removeStaging() const
    {
        for (const QString& name : data::serverDatabasesOf(dataDir_).value_or(QStringList()))
            if (name.startsWith(stagingPrefix))
                data::removeDatabase(dataDir_ + name);
    }

private:
    QTemporaryDir dir_;
    QString dataDir_;
    bool mounted_ = false;
};

struct CopyStep {
    Database db;
    QString source;
    QString copy;   // the temporary name
};

struct CopiedTable {
    QString database;
    data::TableCount count;
};

// Copies each source database into a new database at its temporary name. False with the reason.
bool copyDatabases(const std::vector<CopyStep>& steps, std::vector<CopiedTable>* copied, QString* error,
                   const FolderCopyHook& afterTable)
{
    for (const CopyStep& step : steps) {
        if (data::serverUrlOf(step.copy).isEmpty() && !QDir().mkpath(QFileInfo(step.copy).absolutePath())) {
            *error = QStringLiteral("フォルダを作成できません。 ") + QFileInfo(step.copy).absolutePath();
            return false;
        }
        if (!data::createDatabaseFile(step.copy, step.db.kind, error))
            return false;
        data::Connection from;
        data::Connection to;
        from.setDatabase(step.source);
        to.setDatabase(step.copy);
        if (!from.open()) {
            *error = step.db.name + QStringLiteral(": ") + data::DbErrorText(from);
            return false;
        }
        if (!to.open()) {
            *error = step.db.name + QStringLiteral(": ") + data::DbErrorText(to);
            return false;
        }
        std::vector<data::TableCount> counts;
        QString why;
        const bool good = data::copyDatabaseRows(from, to, step.db.kind, &counts, &why, [&](const QString& table) {
            if (afterTable)
                afterTable(step.db.name, table);
        });
        if (!good) {
            *error = step.db.name + QStringLiteral(" ") + why;
            return false;
        }
        for (const data::TableCount& c : counts)
            copied->push_back(CopiedTable{step.db.name, c});
    }
    return true;
}

void printCounts(const std::vector<CopiedTable>& copied, QTextStream& out)
{
    for (const CopiedTable& c : copied)
        out << c.database << ' ' << c.count.table << ' ' << c.count.rows << " rows\n";
    out.flush();
}

int refuse(QTextStream& err, const QString& text)
{
    err << platform::displayText(text) << Qt::endl;
    return 1;
}

// Takes the lock of the program folder; false after saying who holds it or why it cannot be taken.
bool lockFolder(platform::ProgramLock& lock, QTextStream& err)
{
    switch (lock.acquire()) {
    case platform::ProgramLock::Outcome::Acquired: return true;
    case platform::ProgramLock::Outcome::Held:
        refuse(err, platform::lockHeldText(lock.holder()) + QStringLiteral("\nコピー中にデータが変わらないよう、使用中のフォルダはコピーしません。"));
        return false;
    case platform::ProgramLock::Outcome::Failed: refuse(err, lock.error()); return false;
    }
    return false;
}

const QString serverHoldsData = QStringLiteral("サーバーのデータベースには既にカルネオのデータがあります。上書きしないため、コピーしません。");
const QString folderHoldsData = QStringLiteral("コピー先のフォルダには既にカルネオのデータがあります。上書きしないため、コピーしません。 ");

// Whether the folder DATA/ exists with anything in it (or something else stands at its name).
bool holdsData(const QString& dataDir)
{
    const QFileInfo info(QDir::cleanPath(dataDir));
    return info.exists() && (!info.isDir() || !QDir(dataDir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
}

} // namespace

int copyFolderToServer(const QString& programDir, const QString& url, QTextStream& out, QTextStream& err,
                       const FolderCopyHook& afterTable)
{
    const auto folders = platform::ProgramFolders::forHome(programDir);
    if (!data::databaseExists(folders.dataDir + QStringLiteral("SEIGYO.MDB")))
        return refuse(err, QStringLiteral("コピー元のプログラムフォルダにカルネオのデータがありません。 ") + folders.dataDir);
    platform::ProgramLock lock(folders.programDir);
    if (!lockFolder(lock, err))
        return 1;
    QStringList problems;
    if (!data::checkProgramFolder(folders.programDir, &problems))
        return refuse(err, problems.join(QLatin1Char('\n')) + QStringLiteral("\nコピー元のデータベースが使えないため、コピーしません。"));

    ServerSide server;
    QString why;
    if (!server.mount(url, &why))
        return refuse(err, why);
    if (server.holdsProgramData())
        return refuse(err, serverHoldsData);
    server.removeStaging();

    std::vector<CopyStep> steps;
    std::vector<std::pair<QString, QString>> renames;
    for (const Database& db : databasesOf(folders.dataDir)) {
        const QString copy = server.dataDir() + stagingPrefix + db.name;
        steps.push_back(CopyStep{db, folders.dataDir + db.name, copy});
        renames.emplace_back(copy, server.dataDir() + db.name);
    }
    std::vector<CopiedTable> copied;
    if (!copyDatabases(steps, &copied, &why, afterTable)) {
        server.removeStaging();
        return refuse(err, why + QStringLiteral("\nコピーできませんでした。サーバーにはデータを残していません。"));
    }
    if (!data::renameDatabases(renames)) {
        const bool other = server.holdsProgramData();
        server.removeStaging();
        return refuse(err, other ? serverHoldsData
                                 : QStringLiteral("コピーしたデータベースの名前を変更できません。サーバーにはデータを残していません。"));
    }
    printCounts(copied, out);
    return 0;
}

int copyServerToFolder(const QString& url, const QString& programDir, QTextStream& out, QTextStream& err,
                       const FolderCopyHook& afterTable)
{
    const auto folders = platform::ProgramFolders::forHome(programDir);
    if (holdsData(folders.dataDir))
        return refuse(err, folderHoldsData + folders.dataDir);
    const bool made = !QFileInfo::exists(folders.programDir);
    if (!QDir().mkpath(folders.programDir))
        return refuse(err, QStringLiteral("フォルダを作成できません。 ") + folders.programDir);
    platform::ProgramLock lock(folders.programDir);
    // A folder this run made goes again when nothing was copied into it.
    auto removeMade = [&] {
        if (!made)
            return;
        lock.release();
        QFile::remove(lock.path());
        QDir().rmdir(folders.programDir);
    };
    if (!lockFolder(lock, err)) {
        removeMade();
        return 1;
    }
    auto fail = [&](const QString& text) {
        removeMade();
        return refuse(err, text);
    };
    // Another copy of the program may have written it before the lock was ours.
    if (holdsData(folders.dataDir))
        return fail(folderHoldsData + folders.dataDir);

    ServerSide server;
    QString why;
    if (!server.mount(url, &why))
        return fail(why);
    if (!data::databaseExists(server.dataDir() + QStringLiteral("SEIGYO.MDB")))
        return fail(QStringLiteral("サーバーのデータベースにカルネオのデータがありません。"));
    const QString staging = QDir::cleanPath(folders.programDir + QStringLiteral("DATA.copy")) + QLatin1Char('/');
    std::vector<CopyStep> steps;
    QStringList problems;
    for (const Database& db : databasesOf(server.dataDir())) {
        QString reason;
        if (!data::checkDatabaseFile(server.dataDir() + db.name, db.kind, &reason))
            problems << db.name + QStringLiteral(": ") + reason;
        steps.push_back(CopyStep{db, server.dataDir() + db.name, staging + db.name});
    }
    if (!problems.isEmpty())
        return fail(problems.join(QLatin1Char('\n')) + QStringLiteral("\nサーバーのデータベースが使えないため、コピーしません。"));

    // What a killed copy left under the temporary name is ours to remove: the folder is locked.
    QDir(staging).removeRecursively();
    std::vector<CopiedTable> copied;
    if (!copyDatabases(steps, &copied, &why, afterTable)) {
        QDir(staging).removeRecursively();
        return fail(why + QStringLiteral("\nコピーできませんでした。コピー先にはデータを残していません。"));
    }
    // An empty DATA/ gives way to the copy; the rename puts every database in place at once.
    const QString target = QDir::cleanPath(folders.dataDir);
    QDir().rmdir(target);
    if (!QDir().rename(QDir::cleanPath(staging), target)) {
        QDir(staging).removeRecursively();
        return fail(QStringLiteral("コピーしたフォルダの名前を変更できません。 ") + target);
    }
    printCounts(copied, out);
    return 0;
}

} // namespace app
