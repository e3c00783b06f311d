#pragma once
// Printing a finished document: the PDF file itself is handed to the print system (CUPS), which
// takes PDF as it is, so nothing is rendered again and the job is no larger than the file. Printing
// to a file writes the same PDF there (with a page range, a PDF of those pages, copied as they are,
// not drawn again). The print dialog's choices arrive as a PrintRequest.
//
// The whole document is sent to a job that is held until it is complete; only then is the job
// released to the printer, so that a cancel or a failure half-way never prints part of a report.

#include <QString>

namespace platform {
class Progress;
}

namespace reports {

struct PrintRequest {
    QString printer;        // the print system's name of the printer; empty: its default printer
    QString outputFile;     // not empty: print to this file instead of a printer
    QString title;          // name of the job
    int copies = 1;
    bool collate = true;
    int fromPage = 0;       // 0: from the first page
    int toPage = 0;         // 0: to the last page
};

enum class PrintOutcome { Printed, Cancelled, Failed };

// Prints pdf as requested; progress counts bytes sent or written. Failed: *error (when given) says
// why in the print system's or the file system's words. Cancelled: nothing was printed and no file
// was left behind (a file that was there before stays as it was).
PrintOutcome printPdf(const QString& pdf, const PrintRequest& request, platform::Progress& progress,
                      QString* error = nullptr);

} // namespace reports
