/*
 * Sends a finished PDF either to a file or to a CUPS printer, without rendering it again. printPdf
 * opens the document and picks the path. writeToFile copies it into a QSaveFile that is committed
 * only at the end; for a page range it copies a PDF of just those pages, which pageRange builds
 * with qpdf. sendToPrinter creates a held CUPS job, streams the bytes in chunks and releases the
 * job only after every byte has arrived. Both paths step the progress once per chunk and turn a
 * cancel into Cancelled without leaving output behind.
 */
#include "reports/PrintJob.h"

#include "platform/Progress.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <cups/cups.h>
#include <exception>
#include <memory>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace reports {

namespace {

// Bytes read and sent per step; because progress is checked once per chunk, a cancel takes effect
// within 256 KiB.
constexpr qint64 kChunk = 256 * 1024;

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString cupsError() { return QString::fromUtf8(cupsLastErrorString()); }

// The pages fromPage..toPage of the document as a PDF of their own (the same page objects, nothing
// drawn again). Empty with *error set when the document cannot be read or the range holds no page.
QByteArray pageRange(const QString& pdf, const PrintRequest& r, platform::Progress& progress, bool* cancelled,
                     QString* error)
{
    *cancelled = false;
    try {
        QPDF in;
        in.setSuppressWarnings(true);
        in.processFile(QFile::encodeName(pdf).constData());
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(in).getAllPages();
        // Pages are counted from 1, a toPage of 0 means the last page, and a toPage past the end
        // is clamped. Example: 5 pages, fromPage 2, toPage 9 gives first 2 and last 5.
        const int last = r.toPage > 0 ? qMin(r.toPage, int(pages.size())) : int(pages.size());
        const int first = qMax(1, r.fromPage);
        if (first > last) {
            setError(error, QStringLiteral("印刷する頁がありません。"));
            return {};
        }
        QPDF out;
        out.emptyPDF();
        QPDFPageDocumentHelper outPages(out);
        for (int page = first; page <= last; ++page) {
            // Here progress counts pages copied, not bytes: for pages 2..5 it steps 0, 1, 2, 3 of
            // 4.
            if (!progress.step(page - first, last - first + 1)) {
                *cancelled = true;
                return {};
            }
            // The false argument appends after the pages already added, so the output keeps the
            // input's order.
            outPages.addPage(pages[size_t(page - 1)], false);
        }
        QPDFWriter writer(out);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        // The bytes are copied out of qpdf's buffer into the QByteArray before the writer and
        // buffer go out of scope.
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
    } catch (const std::exception& e) {
        setError(error, pdf + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()));
        return {};
    }
}

PrintOutcome writeToFile(QFile& in, const PrintRequest& r, platform::Progress& progress, QString* error)
{
    // A print range takes only its pages; the whole document is copied as it is.
    QByteArray part;
    QBuffer partFile;
    // Either bound being set means a range; with both at 0 the file is copied unchanged.
    if (r.fromPage > 0 || r.toPage > 0) {
        bool cancelled = false;
        part = pageRange(in.fileName(), r, progress, &cancelled, error);
        if (cancelled)
            return PrintOutcome::Cancelled;
        if (part.isEmpty())
            return PrintOutcome::Failed;
        partFile.setBuffer(&part);
        partFile.open(QIODevice::ReadOnly);
    }
    // part is non-empty only when a range was cut, so an empty part selects the opened file
    // itself.
    QIODevice& source = part.isEmpty() ? static_cast<QIODevice&>(in) : partFile;

    // The file appears whole or not at all: it is written beside its place and renamed at the end.
    QSaveFile out(r.outputFile);
    if (!out.open(QIODevice::WriteOnly)) {
        setError(error, r.outputFile + QStringLiteral(": ") + out.errorString());
        return PrintOutcome::Failed;
    }
    const qint64 size = source.size();
    qint64 done = 0;
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    while (!source.atEnd()) {
        // Stepped before each read with the bytes done so far. The step after the loop reports
        // completion and gives one last chance to cancel before the commit.
        if (!progress.step(done, size)) {
            // After cancelWriting the temporary file is discarded instead of renamed, so any
            // earlier file at outputFile stays as it was.
            out.cancelWriting();
            return PrintOutcome::Cancelled;
        }
        const qint64 n = source.read(buffer.get(), kChunk);
        if (n < 0 || out.write(buffer.get(), n) != n) {
            setError(error, r.outputFile + QStringLiteral(": ") + (n < 0 ? source.errorString() : out.errorString()));
            out.cancelWriting();
            return PrintOutcome::Failed;
        }
        done += n;
    }
    if (!progress.step(size, size)) {
        out.cancelWriting();
        return PrintOutcome::Cancelled;
    }
    if (!out.commit()) {
        setError(error, r.outputFile + QStringLiteral(": ") + out.errorString());
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Printed;
}

// An IPP request on a job: release it to the printer, or cancel it.
bool jobRequest(ipp_op_t op, int job)
{
    ipp_t* request = ippNewRequest(op);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/");
    // Any status up to IPP_STATUS_OK_CONFLICTING counts as success; a missing response counts as
    // failure.
    const bool ok = response && cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
    ippDelete(response);
    return ok;
}

PrintOutcome sendToPrinter(QFile& in, const PrintRequest& r, platform::Progress& progress, QString* error)
{
    QByteArray printer = r.printer.toUtf8();
    // An empty printer name resolves to the scheduler's default destination. Its name is copied
    // before the destination is freed.
    if (printer.isEmpty()) {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
        if (!dest) {
            setError(error, QStringLiteral("プリンタがありません。") + cupsError());
            return PrintOutcome::Failed;
        }
        printer = QByteArray(dest->name);
        cupsFreeDests(1, dest);
    }

    int numOptions = 0;
    cups_option_t* options = nullptr;
    // A copies value below 1 is sent as 1.
    numOptions = cupsAddOption("copies", QByteArray::number(qMax(1, r.copies)).constData(), numOptions, &options);
    numOptions = cupsAddOption("collate", r.collate ? "true" : "false", numOptions, &options);
    if (r.fromPage > 0 || r.toPage > 0) {
        // An open end is sent as "from-". Example: fromPage 3, toPage 0 gives "3-"; fromPage 0,
        // toPage 4 gives "1-4".
        const QByteArray range = QByteArray::number(qMax(1, r.fromPage)) + '-'
                                 + (r.toPage > 0 ? QByteArray::number(r.toPage) : QByteArray());
        numOptions = cupsAddOption("page-ranges", range.constData(), numOptions, &options);
    }
    // Held until the whole document has arrived.
    numOptions = cupsAddOption("job-hold-until", "indefinite", numOptions, &options);
    const QByteArray title = r.title.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.constData(), title.constData(), numOptions, options);
    cupsFreeOptions(numOptions, options);
    if (job <= 0) {
        setError(error, cupsError());
        return PrintOutcome::Failed;
    }

    // Cancels the held job. Only a failure records its reason; a cancel leaves *error untouched.
    const auto abandon = [&](PrintOutcome outcome, const QString& why) {
        if (outcome == PrintOutcome::Failed)
            setError(error, why);
        jobRequest(IPP_OP_CANCEL_JOB, job);
        return outcome;
    };
    // The last argument marks this as the job's only document.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.constData(), job, title.constData(), CUPS_FORMAT_PDF, 1)
        != HTTP_STATUS_CONTINUE)
        return abandon(PrintOutcome::Failed, cupsError());
    const qint64 size = in.size();
    qint64 done = 0;
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    bool cancelled = false;
    QString failure;
    while (!in.atEnd()) {
        if (!progress.step(done, size)) {
            cancelled = true;
            break;
        }
        const qint64 n = in.read(buffer.get(), kChunk);
        if (n < 0) {
            failure = in.errorString();
            break;
        }
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer.get(), size_t(n)) != HTTP_STATUS_CONTINUE) {
            failure = cupsError();
            break;
        }
        done += n;
    }
    // The request is ended in any case; a job that is cancelled or failed stays held and is removed.
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.constData()) == IPP_STATUS_OK;
    // A cancel during the loop abandons the job. So does a cancel at the final step to size, which
    // is taken only when progress is not already cancelled.
    if (cancelled || (!progress.cancelled() && !progress.step(size, size)))
        return abandon(PrintOutcome::Cancelled, QString());
    if (!failure.isEmpty() || !finished)
        return abandon(PrintOutcome::Failed, failure.isEmpty() ? cupsError() : failure);
    // Only now, with the document complete, is the hold lifted so the printer starts.
    if (!jobRequest(IPP_OP_RELEASE_JOB, job))
        return abandon(PrintOutcome::Failed, cupsError());
    return PrintOutcome::Printed;
}

} // namespace

PrintOutcome printPdf(const QString& pdf, const PrintRequest& request, platform::Progress& progress, QString* error)
{
    QFile in(pdf);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, pdf + QStringLiteral(": ") + in.errorString());
        return PrintOutcome::Failed;
    }
    // A non-empty outputFile takes precedence over any printer name.
    if (!request.outputFile.isEmpty())
        return writeToFile(in, request, progress, error);
    return sendToPrinter(in, request, progress, error);
}

} // namespace reports
