#include "raise/AnnualUpdate.h"

#include "data/Common.h"
#include "data/CompanyLock.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "data/Schema.h"
#include "platform/Dialogs.h"
#include "platform/Progress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>
#include <optional>

namespace salary {

namespace {

using data::Connection;
using data::Query;

// Schema names on the update's connection: the control database is "main".
const QString kControl = QStringLiteral("main.");
const QString kFrom = QStringLiteral("Y0.");
const QString kTo = QStringLiteral("Y1.");

// Employees are read in slices by code, so that a company of any size needs little memory.
constexpr int kSlice = 2000;

QString num(qint64 n) { return QString::number(n); }

using data::pendingYearPath;

void removeDatabaseFile(const QString& path)
{
    data::removeDatabase(path);
}

// Copies the company's rows of one table from year Y to Y + 1, with the new year.
template <class R>
bool copyTable(Connection& c, Query& q, const QString& where, const QString& nextYear)
{
    const data::TableDef<R>& table = R::table();
    data::RowSet<R> rows;
    if (!data::SelectRows(c, q, false, QStringLiteral("SELECT * FROM ") + kFrom + table.name, where, rows))
        return false;
    const data::TableDef<R> target = table.renamed(kTo + table.name);
    for (R& r : rows.items) {
        r.NENDO = nextYear;
        if (!data::Insert(c, q, false, r, target))
            return false;
    }
    return true;
}

// The cost-of-living table of Y + 1 becomes that of year Y's database, all companies, rows unchanged.
bool replaceCostOfLiving(Connection& c, Query& q)
{
    const data::TableDef<data::CostOfLivingRow> target = data::CostOfLivingRow::table().renamed(kTo + QStringLiteral("MSEIKEI"));
    data::CostOfLivingRow none;
    if (!data::Delete(c, q, false, QStringLiteral(" "), none, target))
        return false;
    data::RowSet<data::CostOfLivingRow> rows;
    if (!data::SelectRows(c, q, false, QStringLiteral("SELECT * FROM ") + kFrom + QStringLiteral("MSEIKEI"), QStringLiteral(" "),
                       rows))
        return false;
    for (data::CostOfLivingRow& r : rows.items)
        if (!data::Insert(c, q, false, r, target))
            return false;
    return true;
}

// The company's registry row of Y + 1: that of year Y with the new year and today as its date.
bool registerNextYear(Connection& c, Query& q, const QString& where, const QString& nextYear, int today)
{
    const data::TableDef<data::CompanyRow> table = data::CompanyRow::table().renamed(kControl + QStringLiteral("MKIGYOU1"));
    data::RowSet<data::CompanyRow> rows;
    if (!data::SelectRows(c, q, false, QStringLiteral("SELECT * FROM ") + table.name, where, rows))
        return false;
    for (data::CompanyRow& r : rows.items) {
        r.NENDO = nextYear;
        r.SDATE = num(today);
        if (!data::Insert(c, q, false, r, table))
            return false;
    }
    return true;
}

// Every employee of the company: written back to year Y as read (the reader has recomputed age and
// length of service at the reference date, so year Y keeps those values), then carried into Y + 1.
// Both writes take the record of one read: the write-back leaves it as it was read, so reading the
// employees a second time would give the same values.
// user counts the employees carried; false (nothing shown) once it was cancelled.
bool carryEmployees(Connection& c, Query& q, int year, int kco, qint64& count, platform::Progress& user)
{
    // One statement each, so that every one is prepared once for all employees.
    Query back1Query(c), back2Query(c), next1Query(c), next2Query(c);
    const data::TableDef<data::EmployeeRow> back1 = data::EmployeeRow::msyain1().renamed(kFrom + QStringLiteral("MSYAIN1"));
    const data::TableDef<data::EmployeeRow> back2 = data::EmployeeRow::msyain2().renamed(kFrom + QStringLiteral("MSYAIN2"));
    const data::TableDef<data::EmployeeRow> next1 = data::EmployeeRow::msyain1().renamed(kTo + QStringLiteral("MSYAIN1"));
    const data::TableDef<data::EmployeeRow> next2 = data::EmployeeRow::msyain2().renamed(kTo + QStringLiteral("MSYAIN2"));
    const QString select = QStringLiteral("SELECT * FROM ") + kFrom + QStringLiteral("VSYAIN ");
    const QString where = QStringLiteral(" WHERE NENDO = ") + num(year) + QStringLiteral("   AND KCO   = ") + num(kco);
    qint64 after = std::numeric_limits<qint64>::min();
    for (;;) {
        data::RowSet<data::EmployeeRow> slice;
        const QString from = after == std::numeric_limits<qint64>::min()
            ? QString()
            : QStringLiteral(" AND SCO > ") + num(after);
        if (!data::SelectRows(c, q, false, select,
                           where + from + QStringLiteral(" ORDER BY SCO LIMIT ") + num(kSlice), slice))
            return false;
        for (data::EmployeeRow& e : slice.items) {
            if (!user.step(count, 0))
                return false;
            const auto code = data::parseIntText(e.SCO);
            if (!code) {
                // The slices advance by code; a code that is no number cannot be placed among them.
                data::ShowDbError(QStringLiteral("社員コード '") + e.SCO + QStringLiteral("' が数値ではありません。"));
                return false;
            }
            after = *code;
            // The key columns of the record select the row it came from.
            if (!data::Update(c, back1Query, false, QString(), e, back1)
                || !data::Update(c, back2Query, false, QString(), e, back2))
                return false;
            carryEmployee(e, year + 1);
            if (!data::Insert(c, next1Query, false, e, next1) || !data::Insert(c, next2Query, false, e, next2))
                return false;
            ++count;
        }
        if (slice.rows < kSlice)
            return true;
    }
}

// Whether "SELECT * FROM table" + where finds a row; false also after a read error (shown).
template <class R>
bool found(Connection& c, const QString& table, const QString& where)
{
    Query q(c);
    R row;
    return data::SelectRow(c, q, false, QStringLiteral("SELECT * FROM ") + table, where, row) && row.ok;
}

void warn(const QString& text) { platform::dialogs().message(platform::MessageKind::Warning, text, platform::appTitle()); }

// Copies the template to the pending name of a new year's database (and its folder when missing).
// On failure the message is shown and nothing is left behind.
bool makePendingDatabase(const QString& templ, const QString& path, bool& madeFolder)
{
    const QString folder = QFileInfo(path).absolutePath();
    madeFolder = false;
    // A database on a server needs no folder.
    if (data::serverUrlOf(path).isEmpty() && !QFileInfo::exists(folder)) {
        if (!QDir().mkdir(folder)) {
            warn(QStringLiteral("データベースの作成が出来ません。"));
            return false;
        }
        madeFolder = true;
    }
    const QString pending = pendingYearPath(path);
    removeDatabaseFile(pending);
    if (!data::copyDatabase(templ, pending)) {
        warn(QStringLiteral("データベースの作成が出来ません。"));
        if (madeFolder)
            QDir().rmdir(folder);
        return false;
    }
    return true;
}

} // namespace

bool isRolloverYear(qint64 year) { return year >= 1000 && year <= 9998; }

QString rolloverMessage(RolloverOutcome outcome)
{
    switch (outcome) {
    case RolloverOutcome::Done: return QStringLiteral("年次更新が終了しました。");
    case RolloverOutcome::InvalidYear: return QStringLiteral("入力範囲外です。");
    case RolloverOutcome::AlreadyExists:
        return QStringLiteral("既にデータが存在します。企業データ　を削除してから、再度年次更新を行ってください。");
    case RolloverOutcome::NoCompanyData:
        return QStringLiteral("指定した年度の企業データが存在しません。年度と企業名を確認してください。");
    case RolloverOutcome::InUse:
        return QStringLiteral("他のユーザーがこの企業を使用中です。他のユーザーが企業を閉じてから、再度年次更新を行ってください。");
    case RolloverOutcome::Failed:
    case RolloverOutcome::Cancelled: break;
    }
    return QString();
}

void carryEmployee(data::EmployeeRow& e, int nextYear)
{
    // The amounts of year Y as the reader derived them, taken before anything changes.
    const qint64 raise = e.ScheduledPayAfter - e.ScheduledPay;
    e.NENDO = num(nextYear);
    e.NENSYU = e.NNENSYU;
    // An employee whose raise was never saved has no new grade: grade and step stay as they are.
    if (e.NTOUKYU != 0) {
        e.TCO = e.NTOUKYU;
        e.GOUHOU = e.NGOUHOU;
    }
    e.UPK = 0;
    e.UPT = 0;
    e.KKYU1 = e.NKKYU1;
    e.KKYU2 = e.NKKYU2;
    e.KKYU3 = e.NKKYU3;
    e.TEATE1 = e.NTEATE1;
    e.TEATE2 = e.NTEATE2;
    e.TEATE3 = e.NTEATE3;
    e.TEATE4 = e.NTEATE4;
    e.TEATE5 = e.NTEATE5;
    e.SRITSU = 0.0;
    e.NNENSYU = 0;
    e.SGOUHOU = 0;
    e.FSKCHK = 0;
    e.HCO3 = e.HCO2;
    e.HNA3 = e.HNA2;
    e.HCO2 = e.HCO1;
    e.HNA2 = e.HNA1;
    e.HCO1 = e.HCO;
    e.HNA1 = e.HKIGOU;
    e.SYOTEIKYU = e.NSYOTEI;
    e.NSYOTEI = 0;
    e.UPKIN3 = e.UPKIN2;
    e.UPKIN2 = e.UPKIN1;
    e.UPKIN1 = raise;
}

RolloverResult AnnualUpdate(data::DataModule& dm, int year, int kco, const RolloverProgress& progress)
{
    return AnnualUpdate(dm, year, kco, progress, platform::noProgress());
}

RolloverResult AnnualUpdate(data::DataModule& dm, int year, int kco, const RolloverProgress& progress,
                            platform::Progress& user)
{
    RolloverResult result;
    if (!isRolloverYear(year)) {
        result.outcome = RolloverOutcome::InvalidYear;
        return result;
    }
    // Nobody else has the company open until the update has ended; released when it returns.
    const data::ExclusiveCompany exclusive(dm, kco);
    if (!exclusive.acquired()) {
        if (exclusive.inUse())
            result.outcome = RolloverOutcome::InUse;
        else
            data::ShowDbError(data::DbErrorText(dm.companyLock));
        return result;
    }
    const int nextYear = year + 1;
    const QString fromPath = dm.yearDatabasePath(year);
    const QString toPath = dm.yearDatabasePath(nextYear);
    // What an earlier run committed but did not rename is put in place first.
    data::settleInterruptedYear(fromPath);
    data::settleInterruptedYear(toPath);

    Connection c;
    c.setDatabase(dm.controlDatabasePath());
    if (!c.open()) {
        data::ShowDbError(data::DbErrorText(c));
        return result;
    }
    const QString controlWhere = QStringLiteral(" WHERE NENDO = ") + num(nextYear) + QStringLiteral("   AND KCO   = ") + num(kco);
    if (found<data::CompanyRow>(c, QStringLiteral("MKIGYOU1"), controlWhere)) {
        result.outcome = RolloverOutcome::AlreadyExists;
        return result;
    }
    // Attaching a missing file would create it: year Y must be there already.
    if (!data::databaseExists(fromPath)) {
        result.outcome = RolloverOutcome::NoCompanyData;
        return result;
    }

    const bool creating = !data::databaseExists(toPath);
    bool madeFolder = false;
    if (creating && !makePendingDatabase(dm.templatePath(), toPath, madeFolder))
        return result;
    const QString targetPath = creating ? pendingYearPath(toPath) : toPath;

    bool committed = false;
    {
        // Year Y and year Y + 1 join the control database's connection: one commit for all three.
        data::AttachedDatabase y0(c, fromPath, QStringLiteral("Y0"));
        data::AttachedDatabase y1(c, targetPath, QStringLiteral("Y1"));
        Query q(c);
        std::optional<data::Transaction> tx;
        // Files of an earlier version are brought up to this one first, so that the rows copied
        // between them have the same columns.
        const bool current = y0.attached() && y1.attached() && data::upgradeSchema(c, QStringLiteral("main"))
            && data::upgradeSchema(c, QStringLiteral("Y0")) && data::upgradeSchema(c, QStringLiteral("Y1"));
        if (!current || !tx.emplace(c).started()) {
            data::ShowDbError(data::DbErrorText(c));
        } else {
            const QString y = num(year);
            const QString k = num(kco);
            const QString next = num(nextYear);
            // The two spellings of the condition of year Y.
            const QString w1 = QStringLiteral(" WHERE NENDO = ") + y + QStringLiteral("   AND KCO   = ") + k;
            const QString w2 = QStringLiteral(" WHERE NENDO = ") + y + QStringLiteral("     AND KCO = ") + k;
            if (!found<data::CompanyRow>(c, kControl + QStringLiteral("MKIGYOU1"), w1)
                || !found<data::CompanySettingsRow>(c, kFrom + QStringLiteral("MKIGYOU2"), w2)) {
                result.outcome = RolloverOutcome::NoCompanyData;
            } else {
                dm.state.refreshToday();
                const std::function<bool()> steps[StepCount] = {
                    [&] { return registerNextYear(c, q, w1, next, dm.state.todayYmd()); },
                    [&] { return copyTable<data::CompanySettingsRow>(c, q, w2, next); },
                    [&] { return copyTable<data::PenRow>(c, q, w2, next); },
                    [&] { return copyTable<data::PersonnelEvaluationRow>(c, q, w1, next); },
                    [&] { return copyTable<data::MarkRow>(c, q, w2, next); },
                    [&] { return replaceCostOfLiving(c, q); },
                    [&] { return copyTable<data::ChartSettingsRow>(c, q, w1, next); },
                    [&] { return copyTable<data::DesignCurveRow>(c, q, w1, next); },
                    [&] { return copyTable<data::WageTableHeaderRow>(c, q, w2, next); },
                    [&] { return copyTable<data::StepScaleRow>(c, q, w1, next); },
                    [&] { return copyTable<data::TwoSegmentLineRow>(c, q, w1, next); },
                    [&] { return copyTable<data::ThreeSegmentLineRow>(c, q, w2, next); },
                    [&] { return carryEmployees(c, q, year, kco, result.employees, user); },
                    [&] { return copyTable<data::RoleEvaluationRow>(c, q, w1, next); },
                    [&] { return copyTable<data::BandRow>(c, q, w1, next); },
                    [&] { return copyTable<data::MatrixRow>(c, q, w1, next); },
                    [&] { return copyTable<data::MatrixCellRow>(c, q, w1, next); },
                    [&] { return copyTable<data::WorkFormRow>(c, q, w1, next); },
                    [&] { return copyTable<data::WageTableStepRow>(c, q, w1, next); },
                };
                user.setLabel(QStringLiteral("年次更新をしています。"));
                bool good = user.step(0, 0);
                for (int i = 0; good && i < StepCount; ++i) {
                    good = steps[i]() && user.step(result.employees, 0);
                    if (good && progress)
                        progress(i + 1);
                }
                if (user.cancelled())
                    result.outcome = RolloverOutcome::Cancelled;
                // A failed step has shown its error; the transaction then rolls back on leaving.
                if (good) {
                    committed = tx->commit();
                    if (!committed)
                        data::ShowDbError(data::DbErrorText(c));
                }
            }
        }
    }
    c.close();
    if (committed && progress)
        progress(StepCommitted);

    if (creating) {
        if (committed && !data::renameDatabase(pendingYearPath(toPath), toPath)) {
            // Committed but not in place: the next update or opening of the year finishes the rename.
            warn(QStringLiteral("データベースの作成が出来ません。"));
            committed = false;
        } else if (!committed) {
            removeDatabaseFile(pendingYearPath(toPath));
            if (madeFolder)
                QDir().rmdir(QFileInfo(toPath).absolutePath());
        }
    }
    if (committed)
        result.outcome = RolloverOutcome::Done;
    else if (result.outcome != RolloverOutcome::NoCompanyData && result.outcome != RolloverOutcome::Cancelled)
        result.outcome = RolloverOutcome::Failed;
    if (!committed)
        result.employees = 0;
    return result;
}

} // namespace salary
