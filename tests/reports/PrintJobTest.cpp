// Printing a document: the PDF itself goes to a private print system (PrivateCups.h) with the
// print dialog's copies and pages, or is written to the chosen file; failures are reported and a
// cancel at any point prints nothing and leaves no file. A report of 10,000 pages comes out whole.

#include "PrivateCups.h"
#include "ReportsTestSupport.h"
#include "reports/PrintJob.h"
#include "reports/ReportWriter.h"
#include "support/CancelAtProgress.h"
#include "support/TestHome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using reports::PrintOutcome;
using reports::PrintRequest;
using reports::printPdf;

namespace {

// Returns an empty array when the file cannot be opened, so a missing output never equals the
// nonempty document.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every test talks to the private print system started in SetUp and writes its files under the
// test home. Tests are skipped, not failed, where the print daemon is absent.
class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        // GTEST_SKIP inside SetUp ends the setup, and the test body is then skipped.
        if (!PrivateCups::installed())
            GTEST_SKIP() << "cupsd is not installed (scripts/setup installs it)";
        // The print system must be running before any case, because captured(), waitForCapture()
        // and jobs() all read from it.
        ASSERT_TRUE(cups.start());
        // A document of four chunks of the transfer, so that a cancel can come between them.
        document = home.path() + QStringLiteral("document.pdf");
        // The file starts with a PDF header, but the rest is random hex lines, so it opens as a
        // file and cannot be parsed as a PDF. Each run gets different bytes, so a copy that
        // matches byte for byte can only have come from this file.
        QByteArray bytes = "%PDF-1.4\n";
        // The loop adds lines until the file passes 1,000,000 bytes, so a cancel at 300000 falls
        // inside the transfer and not at either end of it.
        while (bytes.size() < 1000000)
            bytes += QByteArray::number(QRandomGenerator::global()->generate64(), 16) + '\n';
        ASSERT_TRUE(writeText(document, bytes));
    }

    // Writes a report of pages pages with the writer, as the reports do; the document file.
    QString writeReport(int pages)
    {
        // The layout is written into the report folder first, so the writer finds it when
        // setFormName names it.
        const QString reportDir = home.path() + QStringLiteral("Report/");
        EXPECT_TRUE(QDir().mkpath(reportDir));
        EXPECT_TRUE(writeText(reportDir + QStringLiteral("Small.json"), smallLayoutJson()));
        reports::ReportWriter w;
        w.setFormName(reportDir + QStringLiteral("Small.json"));
        w.setImageFileName(reportDir + QStringLiteral("wkSmall.rdf"));
        w.setDocName(QStringLiteral("頁数試験"));
        EXPECT_TRUE(w.startJob());
        // Page n gets the name 社員n and the amount n*1000; for example, page 3 shows 社員3 and 3000.
        // Later checks find each page by its 社員n text.
        for (int page = 1; page <= pages; ++page) {
            w.setFieldText(QStringLiteral("TITLE"), QStringLiteral("社員一覧"));
            w.setFieldText(QStringLiteral("NAME"), QStringLiteral("社員") + QString::number(page));
            w.drawText(w.fieldRect(QStringLiteral("AMOUNT")), QString::number(page * 1000), reports::Align::Right);
            w.printPage();
            w.newPage();
        }
        EXPECT_TRUE(w.endJob());
        // Callers use the file name the writer reports after endJob, not the wkSmall.rdf name set
        // above.
        return w.imageFileName();
    }

    TestHome home{false};
    PrivateCups cups;
    QString document;
};

TEST_F(PrintJobTest, ThePrinterGetsTheDocumentItselfWithTheChosenCopiesAndPages)
{
    struct Case {
        const char* name;
        QString printer;
        int copies;
        int from, to;
        const char* args;   // what the printer was given besides the document
    };
    // An empty printer with from and to both 0 expects only copies=1 among the options. The named
    // printer case expects copies=3 first and page-ranges=2-3 somewhere after it.
    const std::vector<Case> cases = {
        {"default printer, one copy", QString(), 1, 0, 0, "copies=1"},
        {"named printer, three copies of pages 2 to 3", QStringLiteral("karuneo-capture"), 3, 2, 3, "page-ranges=2-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the previous capture keeps waitForCapture from seeing the earlier case's file.
        QFile::remove(cups.captured());
        PrintRequest r;
        r.printer = c.printer;
        r.title = QStringLiteral("社員個人情報");
        r.copies = c.copies;
        r.fromPage = c.from;
        r.toPage = c.to;
        QString error;
        // With -1 the progress is expected never to cancel. It only records how far the transfer
        // got.
        CancelAtProgress progress(-1);
        ASSERT_EQ(printPdf(document, r, progress, &error), PrintOutcome::Printed) << error.toStdString();
        // Progress is counted in bytes, so the last value reported must be the whole file size,
        // just over 1,000,000.
        EXPECT_EQ(progress.lastDone, QFileInfo(document).size());
        ASSERT_TRUE(cups.waitForCapture()) << cups.log().toStdString();
        // Equal bytes show the printer got the PDF itself and not a re-rendered copy.
        EXPECT_EQ(readAll(cups.captured()), readAll(document));
        const QByteArray args = cups.capturedArgs();
        // The options begin with the copies line; for three copies that is "copies=3\n".
        EXPECT_TRUE(args.startsWith(QByteArray("copies=" + QByteArray::number(c.copies) + "\n"))) << args.toStdString();
        EXPECT_TRUE(args.contains(c.args)) << args.toStdString();
    }
}

TEST_F(PrintJobTest, EveryFailureIsReported)
{
    struct Case {
        const char* name;
        QString file;
        QString printer;
        QString outputFile;
    };
    // The first three cases send to a printer and fail in the print system or while reading the
    // file. The last has no printer and writes into a folder that does not exist.
    const std::vector<Case> cases = {
        {"unknown printer", document, QStringLiteral("karuneo-none"), QString()},
        {"printer that accepts no jobs", document, QStringLiteral("karuneo-closed"), QString()},
        {"missing document", home.path() + QStringLiteral("none.pdf"), QStringLiteral("karuneo-capture"), QString()},
        {"file in a missing folder", document, QString(), home.path() + QStringLiteral("no/such/out.pdf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintRequest r;
        r.printer = c.printer;
        r.outputFile = c.outputFile;
        QString error;
        EXPECT_EQ(printPdf(c.file, r, platform::noProgress(), &error), PrintOutcome::Failed);
        EXPECT_FALSE(error.isEmpty());
    }
    // No failing case may leave anything at the capture printer.
    EXPECT_FALSE(QFileInfo::exists(cups.captured()));

    // No print system to talk to.
    cupsSetServer((home.path() + QStringLiteral("nothing.sock")).toUtf8().constData());
    QString error;
    // A default request has neither a printer nor an output file, so it goes to the default
    // printer, and with no server that fails.
    EXPECT_EQ(printPdf(document, PrintRequest{}, platform::noProgress(), &error), PrintOutcome::Failed);
    EXPECT_FALSE(error.isEmpty());
    cupsSetServer(cups.socket().toUtf8().constData());
}

TEST_F(PrintJobTest, CancelPrintsNothingWhereverItComes)
{
    const qint64 size = QFileInfo(document).size();
    // The cancel comes before the first byte (0), in the middle of the transfer (300000), or after
    // the last byte (size).
    for (const qint64 at : {qint64(0), qint64(300000), size}) {
        SCOPED_TRACE(at);
        CancelAtProgress progress(at);
        PrintRequest r;
        r.printer = QStringLiteral("karuneo-capture");
        // A null error pointer is accepted, because the message is optional.
        EXPECT_EQ(printPdf(document, r, progress, nullptr), PrintOutcome::Cancelled);
    }
    // Every job was cancelled before it was released, so the printer received nothing.
    const auto jobs = PrivateCups::jobs();
    // Three runs must give exactly three jobs, so each cancelled print still created one job on
    // the system.
    ASSERT_EQ(jobs.size(), 3u);
    for (const auto& [id, state] : jobs)
        EXPECT_EQ(state, IPP_JSTATE_CANCELED) << id;
    EXPECT_FALSE(QFileInfo::exists(cups.captured()));
}

TEST_F(PrintJobTest, PrintToFileWritesTheSameDocumentOrLeavesTheOldFile)
{
    const QString out = home.path() + QStringLiteral("printed.pdf");
    PrintRequest r;
    r.outputFile = out;
    ASSERT_EQ(printPdf(document, r, platform::noProgress(), nullptr), PrintOutcome::Printed);
    EXPECT_EQ(readAll(out), readAll(document));

    // The file is overwritten with a marker, so a cancelled print that touched it would show.
    ASSERT_TRUE(writeText(out, "earlier"));
    for (const qint64 at : {qint64(0), qint64(300000), QFileInfo(document).size()}) {
        SCOPED_TRACE(at);
        CancelAtProgress progress(at);
        EXPECT_EQ(printPdf(document, r, progress, nullptr), PrintOutcome::Cancelled);
        EXPECT_EQ(readAll(out), QByteArray("earlier"));
        // Only printed.pdf may match the pattern, so a cancel leaves no other file beside it.
        EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("printed*")}, QDir::Files),
                  QStringList({QStringLiteral("printed.pdf")}));
    }
}

// Printing pages of a report to a file writes a PDF of those pages only; a range past the end, a
// document the range cannot be read from and a cancel leave the file that was there.
TEST_F(PrintJobTest, PrintToFileWritesOnlyThePagesOfTheRange)
{
    const QString report = writeReport(5);
    ASSERT_FALSE(report.isEmpty());
    const QString out = home.path() + QStringLiteral("pages.pdf");
    const struct {
        int from, to;
        int first, last;   // pages of the report that the file holds
    } ranges[] = {{2, 4, 2, 4}, {4, 0, 4, 5}, {0, 2, 1, 2}, {3, 9, 3, 5}, {5, 5, 5, 5}};
    for (const auto& c : ranges) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.from).arg(c.to).toStdString());
        PrintRequest r;
        r.outputFile = out;
        r.fromPage = c.from;
        r.toPage = c.to;
        QString error;
        ASSERT_EQ(printPdf(report, r, platform::noProgress(), &error), PrintOutcome::Printed) << error.toStdString();
        const auto doc = openPdf(out);
        ASSERT_TRUE(doc);
        ASSERT_EQ(doc->numPages(), c.last - c.first + 1);
        // Page i must hold 社員(first+i); for range 2-4, i=0 must show 社員2.
        for (int i = 0; i < doc->numPages(); ++i)
            EXPECT_TRUE(pageText(*doc, i).contains(QStringLiteral("社員%1").arg(c.first + i))) << i;
    }

    ASSERT_TRUE(writeText(out, "earlier"));
    PrintRequest pastTheEnd;
    pastTheEnd.outputFile = out;
    pastTheEnd.fromPage = 6;
    pastTheEnd.toPage = 8;
    QString error;
    // A range starting at 6 in a 5-page report has no pages and fails with this fixed message.
    EXPECT_EQ(printPdf(report, pastTheEnd, platform::noProgress(), &error), PrintOutcome::Failed);
    EXPECT_EQ(error, QStringLiteral("印刷する頁がありません。"));
    // Picking pages from the random document fails because it cannot be parsed as a PDF, and the
    // message starts with the document's path.
    PrintRequest unreadable = pastTheEnd;
    unreadable.fromPage = 1;
    error.clear();
    EXPECT_EQ(printPdf(document, unreadable, platform::noProgress(), &error), PrintOutcome::Failed);
    EXPECT_TRUE(error.startsWith(document)) << error.toStdString();
    PrintRequest range = pastTheEnd;
    range.fromPage = 2;
    range.toPage = 4;
    // Cancelling once progress reaches 1 stops a page-range print, and the old file stays
    // untouched.
    CancelAtProgress progress(1);
    EXPECT_EQ(printPdf(report, range, progress, nullptr), PrintOutcome::Cancelled);
    EXPECT_EQ(readAll(out), QByteArray("earlier"));
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("pages*")}, QDir::Files), QStringList({QStringLiteral("pages.pdf")}));
    QFile::remove(report);
}

TEST_F(PrintJobTest, ReportOfTenThousandPagesIsPrintedWhole)
{
    const QString report = writeReport(10000);
    ASSERT_FALSE(report.isEmpty());
    const auto written = openPdf(report);
    ASSERT_TRUE(written);
    // The writer's own file must hold every page before printing is checked.
    ASSERT_EQ(written->numPages(), 10000);

    const QString out = home.path() + QStringLiteral("printed.pdf");
    PrintRequest toFile;
    toFile.outputFile = out;
    ASSERT_EQ(printPdf(report, toFile, platform::noProgress(), nullptr), PrintOutcome::Printed);
    PrintRequest toPrinter;
    toPrinter.printer = QStringLiteral("karuneo-capture");
    QString error;
    ASSERT_EQ(printPdf(report, toPrinter, platform::noProgress(), &error), PrintOutcome::Printed) << error.toStdString();
    ASSERT_TRUE(cups.waitForCapture()) << cups.log().toStdString();

    for (const QString& file : {out, cups.captured()}) {
        SCOPED_TRACE(file.toStdString());
        const auto doc = openPdf(file);
        ASSERT_TRUE(doc);
        ASSERT_EQ(doc->numPages(), 10000);
        // Index 9999 is the last page, so both texts show that nothing was cut off at the end.
        EXPECT_TRUE(pageText(*doc, 9999).contains(QStringLiteral("社員10000")));
        EXPECT_TRUE(pageText(*doc, 9999).contains(QStringLiteral("頁10000")));
        // The same document: no page is drawn again, so the size stays that of the report.
        EXPECT_EQ(QFileInfo(file).size(), QFileInfo(report).size());
    }
    QFile::remove(report);
}

} // namespace
