#pragma once
// The data work of the company screens: registering a company for a fiscal year, changing its master
// data and deleting it with everything it has in that year. The control database must be open on
// controlDb and the fiscal year's database on yearDb (the company dialog opens it). Errors are shown by the
// table access layer; a false result means something was not written.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace data {
class DataModule;
struct OperationStatus;
}

namespace app {

// What the company data screen lets the user enter.
struct CompanyInput {
    QString name;                       // stored with surrounding blanks removed
    std::array<QString, 9> gradeNames;  // grades 1..9, blanks removed
    int modelCode = 0;                  // MDCO
    int livingCode = 0;                 // SKCO
    QString syoteiHH = QStringLiteral("0");   // the four hour and wage fields, stored as entered
    QString syoteiDD = QStringLiteral("0");
    QString syoteiMM = QStringLiteral("0");
    QString saitei = QStringLiteral("0");
    // The change counters of the company's MKIGYOU1 and MKIGYOU2 rows as the screen read them: when
    // given, a change is written only while both rows are unchanged since.
    std::optional<qint64> counter1, counter2;
};

// The default names of grades 1..9: "第１等級".."第９等級".
std::array<QString, 9> defaultGradeNames();

// Removes the blanks and control characters around a text; full-width blanks are part of the text.
QString trimBlanks(const QString& s);

// The code of a code-list text: the part before its first blank as integer, 0 when that is no number.
int leadingCode(const QString& text);

// The fiscal years offered by the company dialog: 2004 up to todayYear + 1, ascending.
QStringList fiscalYears(int todayYear);

// The highest company code of all fiscal years (MAX(KCO) of MKIGYOU1); 0 when there is none.
int maxCompanyCode(data::DataModule& dm);

// Registers company kco for year: its MKIGYOU1 row (control database; FNK 9 until the basic settings
// are saved, KDATE 20090401), its MKIGYOU2 row and a copy of the default marks (MMMARK) and curve
// styles (MMGRAPH) as its MMARK and MGRAPH rows. All in one transaction over both databases: a
// failed step is shown and nothing is registered, so no company is listed that cannot be opened.
bool registerCompany(data::DataModule& dm, int year, int kco, const CompanyInput& in);

// Changes the name, codes, grade names and the hour and wage fields of company kco in year. The
// MKIGYOU2 settings that the company data screen does not show are reset to 0 or empty. Both rows
// change in one transaction, or neither (a missing row is reported as "企業マスターが存在しません。").
// When another user or window changed a row since the screen read it (the input's counters), nothing
// is written and the result is false without a message, the conflict in *refused (when given).
bool changeCompany(data::DataModule& dm, int year, int kco, const CompanyInput& in, data::OperationStatus* refused = nullptr);

// Deletes company kco of year: its rows in every table of the fiscal year's database and its MKIGYOU1
// row of that year, in one transaction over both databases, so that either all go or none.
bool deleteCompany(data::DataModule& dm, int year, int kco);

// Reads the installation settings (MSEIGYO, control database on controlDb) into the era table of the
// application state, as the main window does when it is made (SqlSelect and SqlWhere hold the read).
void loadEraTable(data::DataModule& dm);

enum class CompanyOpening { Opened, NoDatabase, NoCompany, InUse };
// Opens company kco of year as the company dialog does: the year's database on yearDb (never created;
// a failure has been shown), the application state from MKIGYOU1, MKIGYOU2, MMARK and YHYOUKA, and
// CompanyOpen = 1. NoCompany when the company has no MKIGYOU2 row in that year (nothing shown;
// the dialog says "企業マスターが存在しません。"). CurrentCompanyName becomes the registered name.
// On a server the company is held (data/CompanyLock.h) from here on; InUse, with nothing changed
// and nothing shown, while another user rolls it over (companyInUseText says so).
CompanyOpening openCompany(data::DataModule& dm, int year, int kco);
// What is said when a company cannot be opened because it is being rolled over.
QString companyInUseText();

// openCompany for a run without the main window (--report, the employee import and export): the
// control database on controlDb and its era table first, as the main window has them when it is made.
// NoDatabase also when the control database cannot be opened.
CompanyOpening openCompanyWithoutWindow(data::DataModule& dm, int year, int kco);

} // namespace app
