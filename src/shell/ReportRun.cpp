/*
 * Prints one report without a window and puts its document at a chosen path. runReport swaps the
 * dialogs service for a collecting one for the whole run, opens the company, loads the tables,
 * prints through the same report functions the screens use, and moves the document the print left
 * in dm.state.PreviewFile to the target. Every failure returns false with the collected messages.
 * The kind names and the mark range parser turn command-line text into the request's fields.
 */
#include "shell/ReportRun.h"

#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "reports/PersonalReport.h"
#include "reports/ReportJobs.h"
#include "shell/CompanyStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace app {

namespace {

// Collects the messages of the run instead of showing them, and answers no question.
class CollectingDialogs {
public:
    // The service in force is kept so the destructor restores it on every return path of
    // runReport, early failures included.
    CollectingDialogs() : previous_(&platform::dialogs())
    {
        scripted_.answerNoSilently = true;
        platform::setDialogs(&scripted_);
    }
    ~CollectingDialogs() { platform::setDialogs(previous_); }
    QStringList texts() const { return scripted_.texts(); }

private:
    platform::Dialogs* previous_;
    platform::ScriptedDialogs scripted_;
};

// Marks outside 1..9, such as the request's defaults -1 and 999 that mean every mark, give an
// empty text.
QString markText(int mark)
{
    return mark >= 1 && mark <= 9 ? itemName(MarkItemText(mark)) : QString();
}

// Moves the finished document to its place; a file there is replaced.
bool putInPlace(const QString& document, const QString& target, QString* why)
{
    const QString dir = QFileInfo(target).absolutePath();
    if (!QFileInfo(dir).isDir()) {
        *why = QStringLiteral("出力先のフォルダがありません。") + QDir::toNativeSeparators(dir);
        return false;
    }
    // A .part left by an earlier run is removed first, since QFile::copy does not overwrite an
    // existing file.
    QFile::remove(target + QStringLiteral(".part"));
    // Copied beside the target first and renamed, so a failure leaves no half-written file.
    if (!QFile::copy(document, target + QStringLiteral(".part"))) {
        *why = QStringLiteral("PDFファイルを書き込めません。") + QDir::toNativeSeparators(target);
        QFile::remove(target + QStringLiteral(".part"));
        return false;
    }
    // QFile::rename does not replace an existing file, so the old target goes just before the
    // rename; for /out/a.pdf the copy /out/a.pdf.part becomes /out/a.pdf.
    QFile::remove(target);
    if (!QFile::rename(target + QStringLiteral(".part"), target)) {
        *why = QStringLiteral("PDFファイルを書き込めません。") + QDir::toNativeSeparators(target);
        QFile::remove(target + QStringLiteral(".part"));
        return false;
    }
    return true;
}

} // namespace

QStringList reportRunKindNames()
{
    return {QStringLiteral("group-wage"), QStringLiteral("group-raise"), QStringLiteral("personal"),
            QStringLiteral("wage")};
}

std::optional<ReportRunKind> reportRunKind(const QString& name)
{
    // The index in the name list is taken as the enum value, so the list's order must match
    // ReportRunKind: "personal" at index 2 gives Personal.
    const qsizetype i = reportRunKindNames().indexOf(name);
    if (i < 0)
        return std::nullopt;
    return ReportRunKind(i);
}

bool parseMarkRange(const QString& text, int& start, int& end)
{
    // "2-5" splits into two parts and "3" into one, which then stands for both ends; three or more
    // parts, as in "1-2-3", are refused.
    const QStringList parts = text.split(u'-');
    if (parts.size() > 2)
        return false;
    bool ok1 = false, ok2 = false;
    const int a = parts[0].trimmed().toInt(&ok1);
    const int b = parts.size() == 2 ? parts[1].trimmed().toInt(&ok2) : a;
    if (parts.size() == 1)
        ok2 = ok1;
    // With a <= b, checking a >= 1 and b <= 9 bounds both ends: "3" gives 3..3, "5-2" and "0-4"
    // fail, and text that is not a number fails through ok1 or ok2.
    if (!ok1 || !ok2 || a < 1 || b > 9 || a > b)
        return false;
    start = a;
    end = b;
    return true;
}

bool runReport(data::DataModule& dm, const ReportRunRequest& request, QStringList* problems)
{
    CollectingDialogs messages;
    // Collected messages come first, then the extra reason. If neither gives a line, a general one
    // is added so a failure never leaves *problems empty. A null problems pointer only gets false.
    const auto fail = [&](const QString& extra = QString()) {
        if (problems) {
            *problems = messages.texts();
            if (!extra.isEmpty())
                *problems << extra;
            if (problems->isEmpty())
                *problems << QStringLiteral("帳票を作成できませんでした。");
        }
        return false;
    };
    switch (openCompanyWithoutWindow(dm, request.year, request.company)) {
    case CompanyOpening::Opened: break;
    case CompanyOpening::NoDatabase: return fail();
    case CompanyOpening::NoCompany: return fail(QStringLiteral("企業マスターが存在しません。"));
    case CompanyOpening::InUse: return fail(companyInUseText());
    }
    // The tables are loaded once the company is open and before any report is printed.
    LoadWageForms();
    LoadBandTable();
    LoadMatrixTable();
    LoadEvaluationSymbols();

    reports::SelectionRange range;
    range.markStart = request.markStart;
    range.markEnd = request.markEnd;
    range.markStartText = markText(request.markStart);
    range.markEndText = markText(request.markEnd);

    reports::ReportWriter writer;
    bool printed = false;
    switch (request.kind) {
    case ReportRunKind::GroupWage:
        printed = reports::printGroupReport(dm, writer, reports::GroupReportKind::Wage, range);
        break;
    case ReportRunKind::GroupRaise:
        printed = reports::printGroupReport(dm, writer, reports::GroupReportKind::Raise, range);
        break;
    case ReportRunKind::Personal:
        printed = reports::printPersonalReport(dm, writer, reports::PersonalReportKind::Personal, range);
        break;
    case ReportRunKind::Wage:
        printed = reports::printPersonalReport(dm, writer, reports::PersonalReportKind::Wage, range);
        break;
    }
    if (!printed)
        return fail();
    // The print leaves the path of its document in PreviewFile. It is cleared so nothing later
    // takes this document for one still to preview.
    const QString document = dm.state.PreviewFile;
    dm.state.PreviewFile.clear();
    QString why;
    const bool placed = putInPlace(document, request.pdf, &why);
    // The temporary document is removed whether or not it reached the target, since putInPlace
    // copies it rather than moving it.
    QFile::remove(document);
    if (!placed)
        return fail(why);
    return true;
}

} // namespace app
