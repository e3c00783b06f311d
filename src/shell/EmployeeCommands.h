#pragma once
// The employee import and export of the command line (--import-employees, --export-employees): the
// same checks and writes as the import dialog, without a window. Messages go to err (the data
// layer's error boxes included), a summary to out.

#include <QString>

class QTextStream;

namespace data {
class DataModule;
}

namespace app {

struct ImportCommand {
    QString file;
    int year = 0;
    int kco = 0;
    int sheet = 0;          // workbooks: the sheet read (0 = the first)
    bool update = false;    // existing employee codes are updated; without it a file holding one is refused
    bool dryRun = false;    // check only, store nothing
};

// Exit status: 0 stored (or, with dryRun, acceptable), 1 refused or failed (nothing stored).
// The refused rows are listed on err as "行 N 列: 内容".
int runEmployeeImport(data::DataModule& dm, const ImportCommand& command, QTextStream& out, QTextStream& err);

// Writes the employees of company kco in year to file (UTF-8 with BOM, or CP932). 0 when written.
int runEmployeeExport(data::DataModule& dm, const QString& file, int year, int kco, bool cp932, QTextStream& out,
                      QTextStream& err);

} // namespace app
