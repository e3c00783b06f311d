/*
 * Implements the non-template part of the table access layer: binding and display of values, the
 * status handling that operations end with, and a few operations written out by hand.
 * FetchOrCreate reads an MCHART row by its four keys and inserts defaults when none is found.
 * SelectIntegers reads one column of codes. runEmployeeOp drives the generic Insert, Update,
 * UpdateChecked and Delete over MSYAIN1 and then MSYAIN2 inside one transaction, passing each call
 * no transaction flag of its own.
 */
#include "data/DbAccess.h"

#include "data/DataModule.h"
#include "platform/Dialogs.h"

namespace data::detail {

// Text columns are bound untouched. A non-Real column first tries a whole number after trimming,
// so " 42 " binds as integer 42. Whatever parseRealText accepts then binds as a double, so "1.5"
// in a num column becomes a real. An empty text passes neither and fails with the column named.
bool bindTextColumn(Query& q, int pos, ColType type, const QString& value, const QString& column, QString* error)
{
    if (type == ColType::Text) {
        q.bindText(pos, value);
        return true;
    }
    if (type != ColType::Real) {
        bool ok = false;
        const qint64 n = value.trimmed().toLongLong(&ok);
        if (ok) {
            q.bindInt(pos, n);
            return true;
        }
    }
    if (auto d = parseRealText(value)) {
        q.bindReal(pos, *d);
        return true;
    }
    *error = QStringLiteral("列 ") + column + QStringLiteral(" に数値でない値 '") + value + QStringLiteral("' が指定されました。");
    return false;
}

// Renders a value as a SQL literal for error texts only: text is quoted with inner quotes doubled,
// so it's becomes 'it''s'; numbers are written bare.
QString displayValue(ColType type, const QString& v)
{
    if (type == ColType::Text) {
        QString q = v;
        q.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + q + QLatin1Char('\'');
    }
    return v;
}

QString displayValue(qint64 v) { return QString::number(v); }
QString displayValue(double v) { return realText(v); }

void failOperation(Connection& c, bool write, const QString& statement, const QString& conversionError,
                   OperationStatus& status)
{
    // A conversion error means the statement never ran, so its text replaces the engine's, under
    // the SQLITE_MISMATCH state.
    QString text = conversionError.isEmpty() ? DbErrorText(c)
                                              : QStringLiteral("SQLITE_MISMATCH ") + conversionError;
    // Only writes carry the statement and get rows = -1; reads keep the rows they had.
    if (write && !statement.isEmpty())
        text += QLatin1Char(' ') + statement;
    ShowDbError(text);
    status.ok = false;
    status.message = text;
    if (write)
        status.rows = -1;
}

void succeedOperation(OperationStatus& status, int rows)
{
    status.ok = true;
    status.message.clear();
    status.rows = rows;
}

// The date as one integer, year*10000 + month*100 + day: month 3, day 5 ends in 0305, and later
// dates are larger. AgeByToday chooses today (fixedToday when valid) over the stored
// AgeReferenceDate; with no current data module the reference is 0.
int currentAgeReference()
{
    if (!DataModule::hasCurrent())
        return 0;
    const AppState& s = DataModule::current().state;
    if (s.AgeByToday != 0) {
        const QDate t = s.fixedToday.isValid() ? s.fixedToday : QDate::currentDate();
        return t.year() * 10000 + t.month() * 100 + t.day();
    }
    return s.AgeReferenceDate;
}

bool refuseReadOnly(bool writableWhenReadOnly, OperationStatus& status)
{
    // Tables marked writableWhenReadOnly are never refused; otherwise refuseWriteWhenReadOnly both
    // tests the mode and shows the message.
    if (writableWhenReadOnly || !refuseWriteWhenReadOnly())
        return false;
    status.ok = false;
    status.message = readOnlyRefusal();
    status.rows = -1;
    return true;
}

void refuseConflict(Conflict conflict, OperationStatus& status)
{
    // A conflict shows nothing here and sets rows to 0, not -1; askReload shows this message
    // later.
    status.ok = false;
    status.rows = 0;
    status.conflict = conflict;
    status.message = conflict == Conflict::Deleted
        ? QStringLiteral("他のユーザーまたは他の画面でこのデータが削除されました。")
        : QStringLiteral("他のユーザーまたは他の画面でこのデータが変更されました。");
}

} // namespace data::detail

namespace data {

bool FetchOrCreate(Connection& c, Query& q, bool trans, ChartSettingsRow& row)
{
    // The key values are numbers the program holds; they are bound, not pasted.
    const QString where = QStringLiteral(" WHERE NENDO = ?   AND KCO   = ?   AND CHCO  = ?   AND KNO   = ?");
    // The read goes into a copy, so a row that fails partway through readRow leaves the caller's
    // row as it was.
    ChartSettingsRow found = row;
    {
        c.clearErrors();
        q.setSql(QStringLiteral("SELECT * FROM MCHART") + where);
        QString err;
        const auto& t = ChartSettingsRow::table();
        auto bindNum = [&](int pos, const QString& v, const char* name) {
            return detail::bindTextColumn(q, pos, ColType::Num, v, QString::fromUtf8(name), &err);
        };
        bool good = bindNum(1, row.NENDO, "NENDO") && bindNum(2, row.KCO, "KCO") && bindNum(3, row.CHCO, "CHCO");
        if (good)
            q.bindInt(4, row.KNO);
        std::vector<int> pos;
        bool have = false;
        if (good)
            good = q.open();
        if (good && !q.eof()) {
            good = detail::resolveColumns(q, t, 0, pos, &err) && detail::readRow(q, t, pos, found, &err);
            have = good;
        }
        q.close();
        if (!good) {
            detail::failOperation(c, false, QString(), err, row);
            return false;
        }
        if (have) {
            static_cast<ChartSettingsRow&>(row) = found;
            detail::succeedOperation(row, 1);
            return true;
        }
    }
    // No row matched: the key fields stay as given, every other field gets its default, and the
    // insert runs in its own transaction when trans is set.
    row.FCHK = QStringLiteral("000000000");
    row.TOUKYU = QStringLiteral("000000000");
    row.TITLE.clear();
    row.KAISETSU.clear();
    row.FX = QStringLiteral("0");
    row.FY = QStringLiteral("0");
    row.MARKR = row.X1 = row.X2 = 0;
    row.Y1 = row.Y2 = 0;
    row.FKINJI = row.CGRAPH = 0;
    row.SJYUN1 = row.SJYUN2 = row.SJYUN3 = row.SJYUN4 = 0;
    row.TOUKYU1 = row.MIBUN = row.SKCO = 0;
    return Insert(c, q, trans, row);
}

bool SelectIntegers(Connection& c, Query& q, const QString& sql, std::vector<qint64>& values, OperationStatus& status)
{
    status.ok = false;
    status.rows = 0;
    values.clear();
    c.clearErrors();
    q.setSql(sql);
    QString error;
    bool good = q.open();
    while (good && !q.eof()) {
        const int type = q.storageType(0);
        // Storage types 1 and 5 are read directly, with null as 0; any other value goes through
        // VariantToInt, and the read fails when that yields nothing.
        if (type == 1 /*INTEGER*/ || type == 5 /*NULL*/) {
            values.push_back(q.intValue(0));
        } else {
            const auto v = VariantToInt(q.value(0));
            if (!v) {
                error = QStringLiteral("列 ") + q.columnName(0) + QStringLiteral(" の値 '") + q.textValue(0)
                    + QStringLiteral("' を整数に変換できません。");
                good = false;
                break;
            }
            values.push_back(*v);
        }
        good = q.next();
    }
    q.close();
    if (!good) {
        detail::failOperation(c, false, QString(), error, status);
        return false;
    }
    detail::succeedOperation(status, int(values.size()));
    return true;
}

bool askReload(const OperationStatus& status)
{
    // Without a conflict nothing is asked; the question defaults to No, which keeps the screen.
    if (status.conflict == Conflict::None)
        return false;
    return platform::dialogs().question(status.message + QStringLiteral("\r読み込んだ後の変更のため、保存は行っていません。\r\r")
                                            + QStringLiteral("最新のデータを読み込み直しますか？\r")
                                            + QStringLiteral("【はい】:読み込み直します。（入力内容は破棄）\r")
                                            + QStringLiteral("【いいえ】:画面をそのままにします。"),
                                        platform::appTitle(), platform::Answer::No);
}

namespace {

enum class EmployeeOp { Insert, Update, UpdateChecked, Delete };

bool runEmployeeOp(Connection& c, Query& q, EmployeeOp op, const QString& where, EmployeeRow& row)
{
    // The table calls get trans = false, so they join this transaction; an early return leaves tx
    // to roll both tables back.
    Transaction tx(c);
    if (!tx.started()) {
        detail::failOperation(c, true, QString(), QString(), row);
        return false;
    }
    int first = 0;
    // Kept because a successful UpdateChecked on MSYAIN1 counts UPDCNT up. If MSYAIN2 or the
    // commit then fails, the row must return to the counter it was read with, or its next checked
    // save would be refused as changed.
    const qint64 counter = row.UPDCNT;
    for (const TableDef<EmployeeRow>* t : {&EmployeeRow::msyain1(), &EmployeeRow::msyain2()}) {
        bool good = false;
        switch (op) {
        case EmployeeOp::Insert: good = Insert(c, q, false, row, *t); break;
        case EmployeeOp::Update: good = Update(c, q, false, where, row, *t); break;
        // The counter of MSYAIN1 stands for the employee: checked there, the second part follows,
        // less the analysis results (a screen never edits them).
        case EmployeeOp::UpdateChecked:
            good = t == &EmployeeRow::msyain1() ? UpdateChecked(c, q, false, where, row, *t)
                                             : Update(c, q, false, where, row, EmployeeRow::msyain2Edited());
            break;
        case EmployeeOp::Delete: good = Delete(c, q, false, where, row, *t); break;
        }
        if (!good) {
            row.UPDCNT = counter;   // nothing was written
            return false;   // the failing step showed its error; the transaction rolls back
        }
        // Each call overwrites row.rows, so the count for MSYAIN1 is kept aside.
        if (t == &EmployeeRow::msyain1())
            first = row.rows;
    }
    if (!tx.commit()) {
        row.UPDCNT = counter;
        detail::failOperation(c, true, QString(), QString(), row);
        return false;
    }
    // An employee whose second part is missing still counts as found through the first.
    row.rows = std::max(first, row.rows);
    return true;
}

} // namespace

bool InsertEmployee(Connection& c, Query& q, EmployeeRow& row) { return runEmployeeOp(c, q, EmployeeOp::Insert, QString(), row); }
bool UpdateEmployee(Connection& c, Query& q, const QString& where, EmployeeRow& row)
{
    return runEmployeeOp(c, q, EmployeeOp::Update, where, row);
}
bool UpdateEmployeeChecked(Connection& c, Query& q, const QString& where, EmployeeRow& row)
{
    return runEmployeeOp(c, q, EmployeeOp::UpdateChecked, where, row);
}
bool DeleteEmployee(Connection& c, Query& q, const QString& where, EmployeeRow& row)
{
    return runEmployeeOp(c, q, EmployeeOp::Delete, where, row);
}

} // namespace data
