/*
 * Carries out the database work behind the company screens: registering, changing and deleting a
 * company of a fiscal year, finding the highest company code, and opening a company into the
 * shared AppState, along with small text helpers. Registering, changing and deleting run inside
 * data::inYearAndControl on one connection and query, and each chain of steps stops at the first
 * step that fails and returns false. openCompany holds the company, opens the year's database and
 * then loads the company's rows into the state. openCompanyWithoutWindow first makes sure the
 * control database is open and the era table is loaded.
 */
#include "shell/CompanyStore.h"

#include "common/SharedRoutines.h"
#include "data/Common.h"
#include "data/CompanyLock.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "platform/Dialogs.h"

namespace app {

namespace {

QString num(int n) { return QString::number(n); }

// Deletes the rows of one table of the fiscal year's database for a company.
template <class R>
bool deleteFrom(data::Connection& c, data::Query& q, const QString& where)
{
    // The default row only tells Delete which table to use; the where text picks the rows.
    R row;
    return data::Delete(c, q, false, where, row);
}

// Copies the default rows (year 9999, company 0) that select + where reads as the company's own.
template <class R>
bool copyDefaults(data::Connection& c, data::Query& q, const QString& select, const QString& where, int kco, int year)
{
    // Each row read is inserted again with KCO and NENDO replaced by the company's; with no
    // default rows nothing is inserted and the result is true. The first failed select or insert
    // returns false.
    data::RowSet<R> rows;
    if (!data::SelectRows(c, q, false, select, where, rows))
        return false;
    for (R& r : rows.items) {
        r.KCO = num(kco);
        r.NENDO = num(year);
        if (!data::Insert(c, q, false, r))
            return false;
    }
    return true;
}

void setGradeNames(data::CompanySettingsRow& k2, const CompanyInput& in)
{
    // The nine names go into TK01 to TK09 in order, each trimmed.
    QString* grades[9] = {&k2.TK01, &k2.TK02, &k2.TK03, &k2.TK04, &k2.TK05, &k2.TK06, &k2.TK07, &k2.TK08, &k2.TK09};
    for (int i = 0; i < 9; ++i)
        *grades[i] = trimBlanks(in.gradeNames[i]);
}

} // namespace

std::array<QString, 9> defaultGradeNames()
{
    // Index 0 takes the first full-width digit, giving 第１等級; index 8 gives 第９等級.
    static const QString digits = QStringLiteral("１２３４５６７８９");
    std::array<QString, 9> names;
    for (int i = 0; i < 9; ++i)
        names[i] = QStringLiteral("第") + digits.at(i) + QStringLiteral("等級");
    return names;
}

QString trimBlanks(const QString& s)
{
    qsizetype a = 0, b = s.size();
    // Every character up to code 0x20 counts as blank, so "  12\t" gives "12" and an all-blank
    // text gives an empty one; full-width spaces are kept.
    while (a < b && s.at(a).unicode() <= 0x20)
        ++a;
    while (b > a && s.at(b - 1).unicode() <= 0x20)
        --b;
    return s.mid(a, b - a);
}

int leadingCode(const QString& text)
{
    const QString t = trimBlanks(text);
    // Only the part before the first space is read, so "12 name" gives 12, and a text that is not
    // a number gives 0.
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    bool ok = false;
    const int n = (blank < 0 ? t : t.left(blank)).toInt(&ok);
    return ok ? n : 0;
}

QStringList fiscalYears(int todayYear)
{
    QStringList years;
    // The list runs from 2004 to the year after todayYear, so it holds todayYear - 2002 entries,
    // and none when todayYear is below 2003.
    for (int y = 2004; y <= todayYear + 1; ++y)
        years << num(y);
    return years;
}

int maxCompanyCode(data::DataModule& dm)
{
    // The maximum covers every fiscal year in MKIGYOU1.
    dm.RunSql(dm.controlQuery, QStringLiteral("SELECT Max(KCO) FROM MKIGYOU1"), QLatin1Char('S'));
    int code = 0;
    if (dm.controlQuery.isActive() && !dm.controlQuery.eof())
        code = int(data::VariantToInt(dm.controlQuery.value(0)).value_or(0));
    // The query is closed so that the next use of controlQuery starts afresh.
    dm.controlQuery.close();
    return code;
}

bool registerCompany(data::DataModule& dm, int year, int kco, const CompanyInput& in)
{
    const data::AppState& st = dm.state;
    return data::inYearAndControl(dm, [&](data::Connection& c, data::Query& q) {
        data::CompanyRow k1;
        k1.KCO = num(kco);
        k1.NENDO = num(year);
        k1.KNA = trimBlanks(in.name);
        k1.PATH = QString();
        // The year's digits are followed by two-digit month and day, so month 4 and day 7 add
        // 0407.
        k1.SDATE = num(year * 10000 + st.TodayMonth * 100 + st.TodayDay);
        k1.FNK = QStringLiteral("9");
        k1.KDATE = QStringLiteral("20090401");
        k1.REKI = QStringLiteral("0");
        k1.SYOTEIHH = in.syoteiHH;
        k1.SYOTEIDD = in.syoteiDD;
        k1.SYOTEIMM = in.syoteiMM;
        k1.SAITEI = in.saitei;
        // MKIGYOU1, MMMARK and MMGRAPH live only in the attached control database.
        if (!data::Insert(c, q, false, k1))
            return false;

        const QString zero = QStringLiteral("0");
        data::CompanySettingsRow k2;
        k2.KCO = num(kco);
        k2.NENDO = num(year);
        k2.KNA = trimBlanks(in.name);
        k2.CYOUSAHI = zero;
        k2.BEARITSU = zero;
        k2.MCCO = zero;
        k2.MDCO = num(in.modelCode);
        setGradeNames(k2, in);
        k2.FRSTKYU = zero;
        k2.SKCO = num(in.livingCode);
        k2.SYOUKYUHI = zero;
        k2.FRSTKYUM = zero;
        k2.FRENCM = zero;
        if (!data::Insert(c, q, false, k2))
            return false;

        // The marks are copied before the pens, and a failure while copying marks stops the pens
        // from being copied.
        return copyDefaults<data::MarkRow>(c, q, QStringLiteral("select * from MMMARK "),
                                          QStringLiteral(" WHERE NENDO = 9999   and  KCO   = 0 order by MKCO"), kco, year)
            && copyDefaults<data::PenRow>(c, q, QStringLiteral("select * from MMGRAPH "),
                                           QStringLiteral(" where NENDO = 9999  and   KCO   = 0  order by GSCO"), kco, year);
    });
}

bool changeCompany(data::DataModule& dm, int year, int kco, const CompanyInput& in, data::OperationStatus* refused)
{
    data::OperationStatus conflict;
    // A row the screen read is written only while it is as read; one it did not read, as found now.
    auto update = [&](data::Connection& c, data::Query& q, const QString& where, auto& row,
                      const std::optional<qint64>& counter) {
        // Without a counter the row is written as it is found now; with one, UPDCNT carries the
        // value read and UpdateChecked writes only if it still matches, otherwise the refused row
        // is kept in conflict.
        if (!counter)
            return data::Update(c, q, false, where, row);
        row.UPDCNT = *counter;
        if (data::UpdateChecked(c, q, false, where, row))
            return true;
        conflict = row;
        return false;
    };
    // One where text serves both rows, since MKIGYOU1 and MKIGYOU2 are both keyed by company and
    // year.
    const QString where = QStringLiteral(" where KCO   = ") + num(kco) + QStringLiteral("  and  NENDO = ") + num(year);
    const bool changed = data::inYearAndControl(dm, [&](data::Connection& c, data::Query& q) {
        // A company that lacks one of its two rows is not changed at all.
        auto missing = [] {
            platform::dialogs().message(platform::MessageKind::Warning, QStringLiteral("企業マスターが存在しません。"),
                                        platform::appTitle());
            return false;
        };
        data::CompanyRow k1;
        if (!data::SelectRow(c, q, false, QStringLiteral("select * from MKIGYOU1 "), where, k1))
            return false;
        if (!k1.ok)
            return missing();
        k1.KNA = trimBlanks(in.name);
        k1.SYOTEIHH = in.syoteiHH;
        k1.SYOTEIDD = in.syoteiDD;
        k1.SYOTEIMM = in.syoteiMM;
        k1.SAITEI = in.saitei;
        // MKIGYOU1 is written before MKIGYOU2 is read, so a missing MKIGYOU2 row shows the message
        // after the first update.
        if (!update(c, q, where, k1, in.counter1))
            return false;

        data::CompanySettingsRow k2;
        if (!data::SelectRow(c, q, false, QStringLiteral("select * from MKIGYOU2 "), where, k2))
            return false;
        if (!k2.ok)
            return missing();
        const QString zero = QStringLiteral("0");
        k2.KNA = trimBlanks(in.name);
        k2.MDCO = num(in.modelCode);
        k2.SKCO = num(in.livingCode);
        setGradeNames(k2, in);
        // The company data screen owns only the fields above; the rest go back to their initial values.
        k2.CYOUSAHI = k2.BEARITSU = k2.MCCO = k2.FRSTKYU = k2.SYOUKYUHI = k2.FRSTKYUM = k2.FRENCM = zero;
        k2.TAIKEI.clear();
        k2.KKNA1.clear();
        k2.KKNA2.clear();
        k2.KKNA3.clear();
        k2.TNA1.clear();
        k2.TNA2.clear();
        k2.TNA3.clear();
        k2.TNA4.clear();
        k2.TNA5.clear();
        return update(c, q, where, k2, in.counter2);
    });
    // The caller gets conflict only when the change fails; when the failure was not a refused
    // counter, conflict is as it was constructed.
    if (!changed && refused)
        *refused = conflict;
    return changed;
}

bool deleteCompany(data::DataModule& dm, int year, int kco)
{
    return data::inYearAndControl(dm, [&](data::Connection& c, data::Query& q) {
        // One where text serves every table that is kept per year and company.
        const QString yearWhere = QStringLiteral(" WHERE NENDO = ") + num(year) + QStringLiteral(" AND   KCO   = ") + num(kco);
        data::EmployeeRow employee;
        // Employees are deleted first through DeleteEmployee, then each table in turn, stopping at
        // the first failure.
        return data::DeleteEmployee(c, q, QStringLiteral(" Where NENDO = ") + num(year) + QStringLiteral("  and  KCO   = ") + num(kco),
                                 employee)
            // MKIGYOU1 lives only in the attached control database.
            && deleteFrom<data::CompanyRow>(c, q, yearWhere)
            && deleteFrom<data::CompanySettingsRow>(c, q, yearWhere)
            && deleteFrom<data::MarkRow>(c, q, yearWhere)
            && deleteFrom<data::PenRow>(c, q, yearWhere)
            && deleteFrom<data::ChartSettingsRow>(c, q, yearWhere)
            && deleteFrom<data::CurvePointRow>(c, q, yearWhere)
            && deleteFrom<data::WageTableStepRow>(c, q, yearWhere)
            && deleteFrom<data::TwoSegmentLineRow>(c, q, yearWhere)
            && deleteFrom<data::ThreeSegmentLineRow>(c, q, yearWhere)
            && deleteFrom<data::StepScaleRow>(c, q, yearWhere)
            && deleteFrom<data::DesignCurveRow>(c, q, yearWhere)
            && deleteFrom<data::WageTableHeaderRow>(c, q, yearWhere)
            && deleteFrom<data::PersonnelEvaluationRow>(c, q, yearWhere)
            && deleteFrom<data::RoleEvaluationRow>(c, q, yearWhere)
            && deleteFrom<data::BandRow>(c, q, yearWhere)
            && deleteFrom<data::MatrixRow>(c, q, yearWhere)
            && deleteFrom<data::MatrixCellRow>(c, q, yearWhere)
            && deleteFrom<data::WorkFormRow>(c, q, yearWhere)
            // The cost of living of a company is kept per database, not per year.
            && deleteFrom<data::CostOfLivingRow>(c, q, QStringLiteral(" WHERE KCO   = ") + num(kco));
    });
}

void loadEraTable(data::DataModule& dm)
{
    data::AppState& st = dm.state;
    // The query texts stay in SqlSelect and SqlWhere after the call.
    st.SqlSelect = QStringLiteral("SELECT * FROM MSEIGYO");
    st.SqlWhere = QStringLiteral(" WHERE CO = 0 ORDER BY CO");
    data::InstallationRow seigyo;
    // The result of the select is not checked; the three era entries are filled from whatever the
    // row holds.
    data::SelectRow(dm.controlDb, dm.controlQuery, false, st.SqlSelect, st.SqlWhere, seigyo);
    st.EraTable[0] = {seigyo.REKI1, int(VarToIntSafe(seigyo.SNEN1))};
    st.EraTable[1] = {seigyo.REKI2, int(VarToIntSafe(seigyo.SNEN2))};
    st.EraTable[2] = {seigyo.REKI3, int(VarToIntSafe(seigyo.SNEN3))};
}

CompanyOpening openCompany(data::DataModule& dm, int year, int kco)
{
    data::AppState& st = dm.state;
    // On a server the company is held while it is open; the one open before stays as it was when
    // this one cannot be held.
    if (!data::holdCompany(dm, kco)) {
        if (data::lockWaitRanOut(dm))
            return CompanyOpening::InUse;
        data::ShowDbError(data::DbErrorText(dm.companyLock));
        return CompanyOpening::NoDatabase;
    }
    // The company is held before the year's database is opened, so a failure here returns
    // NoDatabase while the hold remains.
    if (!dm.OpenOrCreateDatabase(dm.yearDb, dm.yearDatabasePath(year), QString(), false))
        return CompanyOpening::NoDatabase;
    // The year and code change only after the hold and the database both succeed.
    st.CurrentYear = year;
    st.CurrentCompanyCode = kco;

    data::CompanyRow k1;
    data::SelectRow(dm.controlDb, dm.controlQuery, false, QStringLiteral("SELECT * FROM MKIGYOU1"),
                 QStringLiteral(" WHERE NENDO   = ") + num(year) + QStringLiteral("       AND KCO = ") + num(kco), k1);
    // Era display, age by today and the age reference date come from the MKIGYOU1 row read above.
    st.EraDisplay = int(VarToIntSafe(k1.REKI));
    st.AgeByToday = int(VarToIntSafe(k1.FNK));
    st.AgeReferenceDate = int(VarToIntSafe(k1.KDATE));

    st.CurrentCompanyName = k1.KNA;
    st.CurrentCompany.KCO = num(kco);
    st.CurrentCompany.NENDO = num(year);
    // On NoCompany the year, code and name have already been changed in the state.
    if (!LoadCurrentCompany(st.CurrentCompany))
        return CompanyOpening::NoCompany;
    st.CurrentCompany.SYOTEIHH = VarToFloatSafe(k1.SYOTEIHH);
    st.CurrentCompany.SYOTEIDD = VarToFloatSafe(k1.SYOTEIDD);
    st.CurrentCompany.SYOTEIMM = VarToFloatSafe(k1.SYOTEIMM);
    st.CurrentCompany.SAITEI = int(VarToIntSafe(k1.SAITEI));
    LoadCompanyMarks(st.CompanyMarks, 8);
    LoadEvaluationSymbols();
    // CompanyOpen is set only once every step above has run.
    st.CompanyOpen = 1;
    return CompanyOpening::Opened;
}

QString companyInUseText()
{
    return QStringLiteral("他のユーザーがこの企業を年次更新中です。年次更新が終わってから、再度企業を選択してください。");
}

CompanyOpening openCompanyWithoutWindow(data::DataModule& dm, int year, int kco)
{
    // The control database is opened only when it is not already open, and is checked again
    // because opening may fail.
    if (!dm.controlDb.isOpen())
        dm.OpenDatabase(dm.controlDb, dm.controlDatabasePath());
    if (!dm.controlDb.isOpen())
        return CompanyOpening::NoDatabase;
    // The era table is loaded from the control database before the company is opened.
    loadEraTable(dm);
    return openCompany(dm, year, kco);
}

} // namespace app
