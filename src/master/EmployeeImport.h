#pragma once
// Employees in and out of files: the register's fields as the columns of a CSV file or a workbook,
// the mapping of a file's columns to them, the check of every row by the register's own checks, the
// store of a whole file in one transaction, and the export that an import reads back unchanged.
//
// A file is taken whole or not at all: the check lists every bad row (line, column, message) and the
// store runs only for a file without any; it inserts the new employee codes and updates the existing
// ones (only when told to), MSYAIN1 and MSYAIN2 together.

#include "data/Records.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace data {
class DataModule;
}
namespace platform {
struct TextTable;
}

namespace master {

// The fields of the register a file can carry, in the order the export writes them.
enum class ImportField {
    Code, Number, Name, Sex, Birth, Hire, Position, WorkForm, Education, Major, Qualifications,
    Assignment, Appointment, Grade, AbilityPoints, AchievementRate, Evaluation,
    PastEvaluation1, PastEvaluation2, PastEvaluation3, ExperienceYears, JobPoints, Mark, Picture,
    Base1, Base2, Base3, BaseAfter1, BaseAfter2, BaseAfter3,
    Allowance1, Allowance2, Allowance3, Allowance4, Allowance5,
    AllowanceAfter1, AllowanceAfter2, AllowanceAfter3, AllowanceAfter4, AllowanceAfter5,
    Bonus1, Bonus2, RetirementRate, RaiseHistory1, RaiseHistory2, RaiseHistory3,
    Count
};
inline constexpr int importFieldCount = int(ImportField::Count);

// The column name the export writes and the import recognises ("社員コード", "基本給1", ...).
QString importFieldName(ImportField f);
// The table column the field is stored in ("SCO", "KKYU1", ...), also recognised as a column name.
QString importFieldColumn(ImportField f);

// For each field, the file column (0-based) it is read from; -1: not read (a new employee keeps the
// register's default, an existing one what it has).
using ImportMapping = std::array<int, importFieldCount>;
ImportMapping emptyMapping();

// Columns named like a field (its name or its table column; case, blanks and character width do
// not matter), each field taken from the first such column.
ImportMapping automaticMapping(const QStringList& header);

// The mapping last used for company kco, by column name, on this header: fields whose remembered
// column the header has are mapped to it, the others as automaticMapping does. Kept in
// programDir/DATA/IMPORT.INI.
ImportMapping rememberedMapping(const QString& programDir, int kco, const QStringList& header);
void rememberMapping(const QString& programDir, int kco, const QStringList& header, const ImportMapping& m);

// A refused row: its line in the file, the column (the file's name for it) and the message.
struct ImportIssue {
    int line = 0;
    QString column;
    QString message;
};

struct ImportPlan {
    std::vector<data::EmployeeRow> records;   // the rows as they will be stored, in file order
    std::vector<bool> existing;           // per record: its code is registered already
    int newCount = 0;
    int existingCount = 0;
    int firstExistingLine = 0;            // the line of the first row of an existing code
    std::vector<ImportIssue> issues;      // every refused row of the file
    QString refusal;                      // why the file as a whole cannot be taken (no code column, no rows)
    bool acceptable() const { return refusal.isEmpty() && issues.empty(); }
};

// Checks every row of table as the register checks its fields (codes that must exist, dates,
// numbers, lengths, CP932), into records for the open company and year. Amounts may carry
// separators, "円" and "¥"; numbers, codes and dates may be written in full-width characters;
// dates are yyyy/mm/dd (also with "-", "." or 年月日, or yyyymmdd), empty or 0 for none; sex is
// 男 / 女 (or 0 / 1). A row with a different number of fields than the header, a code given twice
// and an empty code are refused too. Reads the employees of the open company (false result shown
// by the data layer: refusal set).
ImportPlan planEmployeeImport(data::DataModule& dm, const platform::TextTable& table, const ImportMapping& mapping);

// Stores an acceptable plan in one transaction on the year's database: new codes inserted (with
// the fields a new registration starts with, NEWDAY1 = now), existing ones updated only with
// update; both tables of every employee or nothing. False when the plan is not acceptable, holds
// existing codes without update, or the database refused (shown; nothing stored).
bool storeEmployeeImport(data::DataModule& dm, ImportPlan& plan, bool update, const QDateTime& now);

// The refused rows as CSV text: a header "行,列,内容" and one line per issue.
QString importIssuesCsv(const std::vector<ImportIssue>& issues);

// ---- Export --------------------------------------------------------------------------------------------

QStringList exportHeader();
// The fields of one employee as the export writes them: codes and amounts as plain numbers, dates
// yyyy/MM/dd (empty for none), sex 男 / 女.
QStringList exportFields(const data::EmployeeRow& e);

// Writes every employee of the open company and year to path as CSV with exportHeader's columns: in
// CP932, or UTF-8 with BOM. False with *error set (nothing written) when the employees cannot be
// read or the file cannot be written (or, in CP932, a text cannot be written in it).
bool exportEmployeesCsv(data::DataModule& dm, const QString& path, bool cp932, QString* error);

// The same employees as a workbook (sheet "社員一覧", the same columns): codes and points as numbers,
// amounts in yen with separators, dates as dates, the header frozen. An import reads it back
// unchanged. False with *error set when nothing could be written.
bool exportEmployeesXlsx(data::DataModule& dm, const QString& path, QString* error);

} // namespace master
