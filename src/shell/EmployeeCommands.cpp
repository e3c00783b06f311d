/*
 * Runs the employee import and export from the command line, without the main window. Each run
 * keeps a ConsoleMessages alive for its whole length and opens the company through openForCommand.
 * It returns 0 on success, or 1 after writing the reason to err. The import reads the table file
 * and plans with the column mapping remembered for the company. It stops on a refusal, on any row
 * that cannot be taken, or on existing codes without --update, and it stores only when it is not a
 * dry run.
 */
#include "shell/EmployeeCommands.h"

#include "data/DataModule.h"
#include "master/EmployeeImport.h"
#include "platform/ScriptedDialogs.h"
#include "platform/TableFile.h"
#include "shell/CompanyStore.h"

#include <QDateTime>
#include <QTextStream>

namespace app {

namespace {

// Nobody answers a box without a window: what the data layer would show is written to err.
// The service installed before is installed again afterwards.
class ConsoleMessages {
public:
    explicit ConsoleMessages(QTextStream& err) : err_(err) { dialogs_.answerNoSilently = true; }
    ~ConsoleMessages()
    {
        // Flushed before the earlier service is restored, so messages logged at the end still
        // reach err.
        flush();
        platform::setDialogs(previous_);
    }
    void flush()
    {
        // Texts are written in the order they were logged, and the log is then cleared so that a
        // second flush repeats nothing.
        for (const auto& m : dialogs_.log)
            err_ << m.text << Qt::endl;
        dialogs_.log.clear();
    }

private:
    QTextStream& err_;
    // Taken when the object is made, before any change of service, and handed back to setDialogs
    // in the destructor.
    platform::Dialogs* previous_ = &platform::dialogs();
    platform::ScriptedDialogs dialogs_;
};

bool openForCommand(data::DataModule& dm, int year, int kco, QTextStream& err)
{
    switch (openCompanyWithoutWindow(dm, year, kco)) {
    case CompanyOpening::Opened: return true;
    // Nothing is written here: the data layer has already reported why the database could not be
    // opened.
    case CompanyOpening::NoDatabase: return false;
    case CompanyOpening::NoCompany:
        err << QStringLiteral("%1年度に企業コード%2の企業はありません。").arg(year).arg(kco) << Qt::endl;
        return false;
    case CompanyOpening::InUse: err << companyInUseText() << Qt::endl; return false;
    }
    // Reached only for a value outside the enum.
    return false;
}

} // namespace

int runEmployeeImport(data::DataModule& dm, const ImportCommand& command, QTextStream& out, QTextStream& err)
{
    ConsoleMessages messages(err);
    platform::TextTable table;
    QString error;
    // The file is read before the company is opened, so an unreadable file fails without touching
    // any database.
    if (!platform::readTableFile(command.file, command.sheet, table, &error)) {
        err << command.file << QStringLiteral(": ") << error << Qt::endl;
        return 1;
    }
    if (!openForCommand(dm, command.year, command.kco, err))
        return 1;
    const master::ImportMapping mapping =
        master::rememberedMapping(dm.state.ProgramDir, command.kco, table.header);
    master::ImportPlan plan = master::planEmployeeImport(dm, table, mapping);
    if (!plan.refusal.isEmpty()) {
        err << plan.refusal << Qt::endl;
        return 1;
    }
    // A single problem row stops the whole import; each problem is listed with its line, column
    // and message.
    if (!plan.issues.empty()) {
        err << QStringLiteral("取り込めない行が%1行あります。何も取り込んでいません。").arg(plan.issues.size()) << Qt::endl;
        for (const master::ImportIssue& i : plan.issues)
            err << QStringLiteral("%1行目 %2: %3").arg(i.line).arg(i.column, i.message) << Qt::endl;
        return 1;
    }
    if (plan.existingCount > 0 && !command.update) {
        err << QStringLiteral("既に登録されている社員コードが%1件あります（最初は%2行目）。更新するには --update "
                              "を付けて下さい。何も取り込んでいません。")
                   .arg(plan.existingCount)
                   .arg(plan.firstExistingLine)
            << Qt::endl;
        return 1;
    }
    // The dry run comes after every check, so the counts it reports are those a real run would
    // store.
    if (command.dryRun) {
        out << QStringLiteral("確認のみ: 新規%1件、更新%2件を取り込めます。").arg(plan.newCount).arg(plan.existingCount)
            << Qt::endl;
        return 0;
    }
    if (!master::storeEmployeeImport(dm, plan, command.update, QDateTime::currentDateTime())) {
        err << QStringLiteral("取込に失敗しました。何も取り込んでいません。") << Qt::endl;
        return 1;
    }
    out << QStringLiteral("取り込みました: 新規%1件、更新%2件").arg(plan.newCount).arg(plan.existingCount) << Qt::endl;
    return 0;
}

int runEmployeeExport(data::DataModule& dm, const QString& file, int year, int kco, bool cp932, QTextStream& out,
                      QTextStream& err)
{
    ConsoleMessages messages(err);
    if (!openForCommand(dm, year, kco, err))
        return 1;
    QString error;
    // A failed write leaves the reason in error, which is written to err as it stands.
    if (!master::exportEmployeesCsv(dm, file, cp932, &error)) {
        err << error << Qt::endl;
        return 1;
    }
    out << QStringLiteral("書き出しました: ") << file << Qt::endl;
    return 0;
}

} // namespace app
