/*
 * Describes, for each record type, the table or view it is read from and written to: the table
 * name, each column's name, kind, a true/false flag and the member it fills, and a key text naming
 * the key columns. Each description is a function-local static built on the first call and handed
 * out by reference afterwards, so all callers share one object. Some descriptions are made from
 * others, under a new table name (renamed) or with columns dropped (without). Columns with a group
 * number above zero are the view-only columns, and the viewGroups functions return, as bits, the
 * groups a SELECT text names, which EmployeeRow::afterRead also checks before filling its computed
 * fields.
 */
#include "data/Records.h"

#include "data/Common.h"

namespace data {

// MSEIGYO has a single key column, CO, and UPDCNT as its only Int column; the other numbers are
// Num. C++ makes the first construction of the static happen once, even when threads reach it
// together.
const TableDef<InstallationRow>& InstallationRow::table()
{
    static const TableDef<InstallationRow> t(QStringLiteral("MSEIGYO"), {
        {"CO", ColType::Num, true, &InstallationRow::CO},
        {"NA", ColType::Text, false, &InstallationRow::NA},
        {"FSEIHIN", ColType::Num, false, &InstallationRow::FSEIHIN},
        {"INSTDATE", ColType::Text, false, &InstallationRow::INSTDATE},
        {"ENDDATE", ColType::Text, false, &InstallationRow::ENDDATE},
        {"PATH", ColType::Text, false, &InstallationRow::PATH},
        {"REKI1", ColType::Text, false, &InstallationRow::REKI1},
        {"SNEN1", ColType::Num, false, &InstallationRow::SNEN1},
        {"STSUKI1", ColType::Num, false, &InstallationRow::STSUKI1},
        {"SHI1", ColType::Num, false, &InstallationRow::SHI1},
        {"REKI2", ColType::Text, false, &InstallationRow::REKI2},
        {"SNEN2", ColType::Num, false, &InstallationRow::SNEN2},
        {"STSUKI2", ColType::Num, false, &InstallationRow::STSUKI2},
        {"SHI2", ColType::Num, false, &InstallationRow::SHI2},
        {"REKI3", ColType::Text, false, &InstallationRow::REKI3},
        {"SNEN3", ColType::Num, false, &InstallationRow::SNEN3},
        {"STSUKI3", ColType::Num, false, &InstallationRow::STSUKI3},
        {"SHI3", ColType::Num, false, &InstallationRow::SHI3},
        {"FREKI", ColType::Num, false, &InstallationRow::FREKI},
        {"UPDCNT", ColType::Int, false, &InstallationRow::UPDCNT},
    }, QStringLiteral("CO"));
    return t;
}

// The key is the pair KCO, NENDO, both flagged true. SYOTEIHH, SYOTEIDD, SYOTEIMM and SAITEI are
// the only columns in this file read with ReadRule::ZeroIfEmpty; the 0 before the rule keeps them
// in group 0, where the view-only columns elsewhere in this file are raised to 1 or 2.
const TableDef<CompanyRow>& CompanyRow::table()
{
    static const TableDef<CompanyRow> t(QStringLiteral("MKIGYOU1"), {
        {"KCO", ColType::Num, true, &CompanyRow::KCO},
        {"NENDO", ColType::Num, true, &CompanyRow::NENDO},
        {"KNA", ColType::Text, false, &CompanyRow::KNA},
        {"PATH", ColType::Text, false, &CompanyRow::PATH},
        {"SDATE", ColType::Num, false, &CompanyRow::SDATE},
        {"FNK", ColType::Num, false, &CompanyRow::FNK},
        {"KDATE", ColType::Num, false, &CompanyRow::KDATE},
        {"REKI", ColType::Num, false, &CompanyRow::REKI},
        {"SYOTEIHH", ColType::Num, false, &CompanyRow::SYOTEIHH, 0, ReadRule::ZeroIfEmpty},
        {"SYOTEIDD", ColType::Num, false, &CompanyRow::SYOTEIDD, 0, ReadRule::ZeroIfEmpty},
        {"SYOTEIMM", ColType::Num, false, &CompanyRow::SYOTEIMM, 0, ReadRule::ZeroIfEmpty},
        {"SAITEI", ColType::Num, false, &CompanyRow::SAITEI, 0, ReadRule::ZeroIfEmpty},
        {"UPDCNT", ColType::Int, false, &CompanyRow::UPDCNT},
    }, QStringLiteral("KCO, NENDO"));
    return t;
}

// Three-part key KCO, NENDO, MKCO. defaultsTable below copies this very description under the name
// MMMARK, so a column added here appears there too.
const TableDef<MarkRow>& MarkRow::table()
{
    static const TableDef<MarkRow> t(QStringLiteral("MMARK"), {
        {"KCO", ColType::Num, true, &MarkRow::KCO},
        {"NENDO", ColType::Num, true, &MarkRow::NENDO},
        {"MKCO", ColType::Num, true, &MarkRow::MKCO},
        {"MARK", ColType::Text, false, &MarkRow::MARK},
        {"HANREI", ColType::Text, false, &MarkRow::HANREI},
        {"MKCOLOR", ColType::Text, false, &MarkRow::MKCOLOR},
        {"MKSIZE", ColType::Num, false, &MarkRow::MKSIZE},
        {"KCOLOR", ColType::Text, false, &MarkRow::KCOLOR},
        {"KSYURUI", ColType::Num, false, &MarkRow::KSYURUI},
        {"KHABA", ColType::Num, false, &MarkRow::KHABA},
    }, QStringLiteral("KCO, NENDO, MKCO"));
    return t;
}

// Key KCO, NENDO, GSCO; like MarkRow, it is also the source of a defaultsTable, under MMGRAPH.
const TableDef<PenRow>& PenRow::table()
{
    static const TableDef<PenRow> t(QStringLiteral("MGRAPH"), {
        {"KCO", ColType::Num, true, &PenRow::KCO},
        {"NENDO", ColType::Num, true, &PenRow::NENDO},
        {"GSCO", ColType::Num, true, &PenRow::GSCO},
        {"CCOLOR", ColType::Text, false, &PenRow::CCOLOR},
        {"CSYURUI", ColType::Num, false, &PenRow::CSYURUI},
        {"CHABA", ColType::Num, false, &PenRow::CHABA},
    }, QStringLiteral("KCO, NENDO, GSCO"));
    return t;
}

// Keyed by MDCO alone, with no KCO or NENDO column, unlike the company tables around it.
const TableDef<ModelDataRow>& ModelDataRow::table()
{
    static const TableDef<ModelDataRow> t(QStringLiteral("MDEL"), {
        {"MDCO", ColType::Num, true, &ModelDataRow::MDCO},
        {"MDNA", ColType::Text, false, &ModelDataRow::MDNA},
        {"DEDOKORO", ColType::Text, false, &ModelDataRow::DEDOKORO},
        {"TCHIIKI", ColType::Text, false, &ModelDataRow::TCHIIKI},
        {"JSU", ColType::Num, false, &ModelDataRow::JSU},
        {"CJITEN", ColType::Text, false, &ModelDataRow::CJITEN},
        {"GYOUSYU", ColType::Text, false, &ModelDataRow::GYOUSYU},
        {"KIBO", ColType::Text, false, &ModelDataRow::KIBO},
        {"BIKOU", ColType::Text, false, &ModelDataRow::BIKOU},
    }, QStringLiteral("MDCO"));
    return t;
}

// Key MDCO, MCCO. MDCO is the column MDEL is keyed by, and MKIGYOU2 carries MCCO and MDCO too,
// there as plain Num columns.
const TableDef<ModelWageRow>& ModelWageRow::table()
{
    static const TableDef<ModelWageRow> t(QStringLiteral("MDCHINGIN"), {
        {"MDCO", ColType::Num, true, &ModelWageRow::MDCO},
        {"MCCO", ColType::Num, true, &ModelWageRow::MCCO},
        {"NENREI", ColType::Num, false, &ModelWageRow::NENREI},
        {"KNENSU", ColType::Num, false, &ModelWageRow::KNENSU},
        {"KKIN", ColType::Num, false, &ModelWageRow::KKIN},
        {"SKIN", ColType::Num, false, &ModelWageRow::SKIN},
        {"SYOUYO", ColType::Num, false, &ModelWageRow::SYOUYO},
        {"NENSYU", ColType::Num, false, &ModelWageRow::NENSYU},
        {"SENSYU", ColType::Num, false, &ModelWageRow::SENSYU},
        {"KKNENSU", ColType::Num, false, &ModelWageRow::KKNENSU},
    }, QStringLiteral("MDCO, MCCO"));
    return t;
}

// MKIGYOU2 shares the key KCO, NENDO and the column KNA with MKIGYOU1; the two are separate
// descriptions, so a change to one does not reach the other.
const TableDef<CompanySettingsRow>& CompanySettingsRow::table()
{
    static const TableDef<CompanySettingsRow> t(QStringLiteral("MKIGYOU2"), {
        {"KCO", ColType::Num, true, &CompanySettingsRow::KCO},
        {"NENDO", ColType::Num, true, &CompanySettingsRow::NENDO},
        {"KNA", ColType::Text, false, &CompanySettingsRow::KNA},
        {"CYOUSAHI", ColType::Num, false, &CompanySettingsRow::CYOUSAHI},
        {"BEARITSU", ColType::Num, false, &CompanySettingsRow::BEARITSU},
        {"TAIKEI", ColType::Text, false, &CompanySettingsRow::TAIKEI},
        {"KKNA1", ColType::Text, false, &CompanySettingsRow::KKNA1},
        {"KKNA2", ColType::Text, false, &CompanySettingsRow::KKNA2},
        {"KKNA3", ColType::Text, false, &CompanySettingsRow::KKNA3},
        {"TNA1", ColType::Text, false, &CompanySettingsRow::TNA1},
        {"TNA2", ColType::Text, false, &CompanySettingsRow::TNA2},
        {"TNA3", ColType::Text, false, &CompanySettingsRow::TNA3},
        {"TNA4", ColType::Text, false, &CompanySettingsRow::TNA4},
        {"TNA5", ColType::Text, false, &CompanySettingsRow::TNA5},
        {"MCCO", ColType::Num, false, &CompanySettingsRow::MCCO},
        {"MDCO", ColType::Num, false, &CompanySettingsRow::MDCO},
        {"TK01", ColType::Text, false, &CompanySettingsRow::TK01},
        {"TK02", ColType::Text, false, &CompanySettingsRow::TK02},
        {"TK03", ColType::Text, false, &CompanySettingsRow::TK03},
        {"TK04", ColType::Text, false, &CompanySettingsRow::TK04},
        {"TK05", ColType::Text, false, &CompanySettingsRow::TK05},
        {"TK06", ColType::Text, false, &CompanySettingsRow::TK06},
        {"TK07", ColType::Text, false, &CompanySettingsRow::TK07},
        {"TK08", ColType::Text, false, &CompanySettingsRow::TK08},
        {"TK09", ColType::Text, false, &CompanySettingsRow::TK09},
        {"FRSTKYU", ColType::Num, false, &CompanySettingsRow::FRSTKYU},
        {"SKCO", ColType::Num, false, &CompanySettingsRow::SKCO},
        {"SYOUKYUHI", ColType::Num, false, &CompanySettingsRow::SYOUKYUHI},
        {"FRSTKYUM", ColType::Num, false, &CompanySettingsRow::FRSTKYUM},
        {"FRENCM", ColType::Num, false, &CompanySettingsRow::FRENCM},
        {"UPDCNT", ColType::Int, false, &CompanySettingsRow::UPDCNT},
    }, QStringLiteral("KCO, NENDO"));
    return t;
}

// Built in a lambda because writableWhenReadOnly is not a constructor argument: it is set on a
// non-const description that the static const one is then made from. The key text orders KCO,
// NENDO, CHCO while the column list starts with CHCO. Y1 and Y2 are Real columns read with
// ReadRule::RoundInt.
const TableDef<ChartSettingsRow>& ChartSettingsRow::table()
{
    static const TableDef<ChartSettingsRow> t = [] {
        TableDef<ChartSettingsRow> d(QStringLiteral("MCHART"), {
        {"CHCO", ColType::Num, true, &ChartSettingsRow::CHCO},
        {"KCO", ColType::Num, true, &ChartSettingsRow::KCO},
        {"NENDO", ColType::Num, true, &ChartSettingsRow::NENDO},
        {"KNO", ColType::Int, false, &ChartSettingsRow::KNO},
        {"FCHK", ColType::Text, false, &ChartSettingsRow::FCHK},
        {"TOUKYU", ColType::Text, false, &ChartSettingsRow::TOUKYU},
        {"TITLE", ColType::Text, false, &ChartSettingsRow::TITLE},
        {"FX", ColType::Text, false, &ChartSettingsRow::FX},
        {"FY", ColType::Num, false, &ChartSettingsRow::FY},
        {"MARKR", ColType::Int, false, &ChartSettingsRow::MARKR},
        {"X1", ColType::Int, false, &ChartSettingsRow::X1},
        {"X2", ColType::Int, false, &ChartSettingsRow::X2},
        {"Y1", ColType::Real, false, &ChartSettingsRow::Y1, 0, ReadRule::RoundInt},
        {"Y2", ColType::Real, false, &ChartSettingsRow::Y2, 0, ReadRule::RoundInt},
        {"FKINJI", ColType::Int, false, &ChartSettingsRow::FKINJI},
        {"CGRAPH", ColType::Int, false, &ChartSettingsRow::CGRAPH},
        {"SJYUN1", ColType::Real, false, &ChartSettingsRow::SJYUN1},
        {"SJYUN2", ColType::Real, false, &ChartSettingsRow::SJYUN2},
        {"SJYUN3", ColType::Real, false, &ChartSettingsRow::SJYUN3},
        {"SJYUN4", ColType::Real, false, &ChartSettingsRow::SJYUN4},
        {"TOUKYU1", ColType::Int, false, &ChartSettingsRow::TOUKYU1},
        {"KAISETSU", ColType::Text, false, &ChartSettingsRow::KAISETSU},
        {"MIBUN", ColType::Int, false, &ChartSettingsRow::MIBUN},
        {"SKCO", ColType::Int, false, &ChartSettingsRow::SKCO},
        {"XNAME", ColType::Text, false, &ChartSettingsRow::XNAME},
        {"YNAME", ColType::Text, false, &ChartSettingsRow::YNAME},
        {"XUNIT", ColType::Text, false, &ChartSettingsRow::XUNIT},
        {"YUNIT", ColType::Text, false, &ChartSettingsRow::YUNIT},
        {"XPITCH", ColType::Int, false, &ChartSettingsRow::XPITCH},
        {"YPITCH", ColType::Int, false, &ChartSettingsRow::YPITCH},
        {"SEX", ColType::Int, false, &ChartSettingsRow::SEX},
        }, QStringLiteral("KCO, NENDO, CHCO"));
        // This table and DCHART are the only ones in this file with writableWhenReadOnly set.
        d.writableWhenReadOnly = true;
        return d;
    }();
    return t;
}

// DCHART passes an empty key text, and SCO is its only column flagged true. writableWhenReadOnly
// is set the same way as for MCHART.
const TableDef<PlotRow>& PlotRow::table()
{
    static const TableDef<PlotRow> t = [] {
        TableDef<PlotRow> d(QStringLiteral("DCHART"), {
        {"SCO", ColType::Num, true, &PlotRow::SCO},
        {"SNA", ColType::Text, false, &PlotRow::SNA},
        {"LABELN", ColType::Text, false, &PlotRow::LABELN},
        {"MARKL", ColType::Text, false, &PlotRow::MARKL},
        {"F1", ColType::Int, false, &PlotRow::F1},
        {"F2", ColType::Int, false, &PlotRow::F2},
        {"F3", ColType::Int, false, &PlotRow::F3},
        {"F4", ColType::Int, false, &PlotRow::F4},
        {"F5", ColType::Int, false, &PlotRow::F5},
        {"X", ColType::Real, false, &PlotRow::X},
        {"Y", ColType::Real, false, &PlotRow::Y},
        {"NO", ColType::Int, false, &PlotRow::NO},
        {"MKCO", ColType::Int, false, &PlotRow::MKCO},
        {"GTOP", ColType::Int, false, &PlotRow::GTOP},
        {"GLEFT", ColType::Int, false, &PlotRow::GLEFT},
        }, QStringLiteral(""));
        // The flag set here is what makes this description differ from one built by the
        // constructor alone.
        d.writableWhenReadOnly = true;
        return d;
    }();
    return t;
}

// DCHINGIN also passes an empty key text, with KCO, NENDO and SDCO flagged true; SDCO is Int here,
// while DSPDRAW declares its SDCO as Num.
const TableDef<CurvePointRow>& CurvePointRow::table()
{
    static const TableDef<CurvePointRow> t(QStringLiteral("DCHINGIN"), {
        {"KCO", ColType::Num, true, &CurvePointRow::KCO},
        {"NENDO", ColType::Num, true, &CurvePointRow::NENDO},
        {"SDCO", ColType::Int, true, &CurvePointRow::SDCO},
        {"X", ColType::Int, false, &CurvePointRow::X},
        {"Y", ColType::Int, false, &CurvePointRow::Y},
        {"NO", ColType::Int, false, &CurvePointRow::NO},
        {"SNENREI", ColType::Int, false, &CurvePointRow::SNENREI},
        {"SKIN", ColType::Int, false, &CurvePointRow::SKIN},
        {"PITCH", ColType::Int, false, &CurvePointRow::PITCH},
        {"SRITSU", ColType::Real, false, &CurvePointRow::SRITSU},
        {"KAKUSA", ColType::Int, false, &CurvePointRow::KAKUSA},
    }, QStringLiteral(""));
    return t;
}

// KIN1 to KIN9 are the only columns in this file with ReadRule::AsStored; the KS columns between
// them use the default rule. The key text is KCO, NENDO, SKCO, GOUHOU.
const TableDef<WageTableStepRow>& WageTableStepRow::table()
{
    // The amounts are read as stored: the wage-table lookup says itself when one is no number.
    static const TableDef<WageTableStepRow> t(QStringLiteral("DCHINGIN2"), {
        {"KCO", ColType::Num, true, &WageTableStepRow::KCO},
        {"NENDO", ColType::Num, true, &WageTableStepRow::NENDO},
        {"SKCO", ColType::Num, false, &WageTableStepRow::SKCO},
        {"GOUHOU", ColType::Num, true, &WageTableStepRow::GOUHOU},
        {"KIN1", ColType::Num, false, &WageTableStepRow::KIN1, 0, ReadRule::AsStored},
        {"KS1", ColType::Num, false, &WageTableStepRow::KS1},
        {"KIN2", ColType::Num, false, &WageTableStepRow::KIN2, 0, ReadRule::AsStored},
        {"KS2", ColType::Num, false, &WageTableStepRow::KS2},
        {"KIN3", ColType::Num, false, &WageTableStepRow::KIN3, 0, ReadRule::AsStored},
        {"KS3", ColType::Num, false, &WageTableStepRow::KS3},
        {"KIN4", ColType::Num, false, &WageTableStepRow::KIN4, 0, ReadRule::AsStored},
        {"KS4", ColType::Num, false, &WageTableStepRow::KS4},
        {"KIN5", ColType::Num, false, &WageTableStepRow::KIN5, 0, ReadRule::AsStored},
        {"KS5", ColType::Num, false, &WageTableStepRow::KS5},
        {"KIN6", ColType::Num, false, &WageTableStepRow::KIN6, 0, ReadRule::AsStored},
        {"KS6", ColType::Num, false, &WageTableStepRow::KS6},
        {"KIN7", ColType::Num, false, &WageTableStepRow::KIN7, 0, ReadRule::AsStored},
        {"KS7", ColType::Num, false, &WageTableStepRow::KS7},
        {"KIN8", ColType::Num, false, &WageTableStepRow::KIN8, 0, ReadRule::AsStored},
        {"KS8", ColType::Num, false, &WageTableStepRow::KS8},
        {"KIN9", ColType::Num, false, &WageTableStepRow::KIN9, 0, ReadRule::AsStored},
        {"KS9", ColType::Num, false, &WageTableStepRow::KS9},
    }, QStringLiteral("KCO, NENDO, SKCO, GOUHOU"));
    return t;
}

// MCHINGIN is keyed KCO, NENDO, CGCO. Its SKCO, K2CO and K3CO are Int columns, while DSCALE,
// DKSEN2 and DKSEN3 declare their SKCO, K2CO and K3CO as Num and flag them true.
const TableDef<WageTableHeaderRow>& WageTableHeaderRow::table()
{
    static const TableDef<WageTableHeaderRow> t(QStringLiteral("MCHINGIN"), {
        {"KCO", ColType::Num, true, &WageTableHeaderRow::KCO},
        {"NENDO", ColType::Num, true, &WageTableHeaderRow::NENDO},
        {"CGCO", ColType::Num, true, &WageTableHeaderRow::CGCO},
        {"TKSU", ColType::Int, false, &WageTableHeaderRow::TKSU},
        {"GOUSU", ColType::Int, false, &WageTableHeaderRow::GOUSU},
        {"KSENTAKUF", ColType::Int, false, &WageTableHeaderRow::KSENTAKUF},
        {"UKAKIF", ColType::Int, false, &WageTableHeaderRow::UKAKIF},
        {"MARUMEF", ColType::Int, false, &WageTableHeaderRow::MARUMEF},
        {"TITLE", ColType::Text, false, &WageTableHeaderRow::TITLE},
        {"SKCO", ColType::Int, false, &WageTableHeaderRow::SKCO},
        {"K2CO", ColType::Int, false, &WageTableHeaderRow::K2CO},
        {"K3CO", ColType::Int, false, &WageTableHeaderRow::K3CO},
        {"GOUHOU1", ColType::Int, false, &WageTableHeaderRow::GOUHOU1},
        {"GOUHOU2", ColType::Int, false, &WageTableHeaderRow::GOUHOU2},
    }, QStringLiteral("KCO, NENDO, CGCO"));
    return t;
}

// DKSEN2 passes an empty key text and flags KCO, NENDO and K2CO true. DKSEN3 below has the same
// shape, keyed on K3CO, with C2GOUSU and C2KIN added between the C1 and E columns.
const TableDef<TwoSegmentLineRow>& TwoSegmentLineRow::table()
{
    static const TableDef<TwoSegmentLineRow> t(QStringLiteral("DKSEN2"), {
        {"KCO", ColType::Num, true, &TwoSegmentLineRow::KCO},
        {"NENDO", ColType::Num, true, &TwoSegmentLineRow::NENDO},
        {"K2CO", ColType::Num, true, &TwoSegmentLineRow::K2CO},
        {"TKNO", ColType::Int, false, &TwoSegmentLineRow::TKNO},
        {"SGOUSU", ColType::Int, false, &TwoSegmentLineRow::SGOUSU},
        {"SKIN", ColType::Int, false, &TwoSegmentLineRow::SKIN},
        {"C1GOUSU", ColType::Int, false, &TwoSegmentLineRow::C1GOUSU},
        {"C1KIN", ColType::Int, false, &TwoSegmentLineRow::C1KIN},
        {"EGOUSU", ColType::Int, false, &TwoSegmentLineRow::EGOUSU},
        {"EKIN", ColType::Int, false, &TwoSegmentLineRow::EKIN},
        {"KRITSU", ColType::Real, false, &TwoSegmentLineRow::KRITSU},
    }, QStringLiteral(""));
    return t;
}

// Keeps the same column types as DKSEN2 for the shared names, Int for the counts and amounts and
// Real for KRITSU, so code reading both gets alike values.
const TableDef<ThreeSegmentLineRow>& ThreeSegmentLineRow::table()
{
    static const TableDef<ThreeSegmentLineRow> t(QStringLiteral("DKSEN3"), {
        {"KCO", ColType::Num, true, &ThreeSegmentLineRow::KCO},
        {"NENDO", ColType::Num, true, &ThreeSegmentLineRow::NENDO},
        {"K3CO", ColType::Num, true, &ThreeSegmentLineRow::K3CO},
        {"TKNO", ColType::Int, false, &ThreeSegmentLineRow::TKNO},
        {"SGOUSU", ColType::Int, false, &ThreeSegmentLineRow::SGOUSU},
        {"SKIN", ColType::Int, false, &ThreeSegmentLineRow::SKIN},
        {"C1GOUSU", ColType::Int, false, &ThreeSegmentLineRow::C1GOUSU},
        {"C1KIN", ColType::Int, false, &ThreeSegmentLineRow::C1KIN},
        {"C2GOUSU", ColType::Int, false, &ThreeSegmentLineRow::C2GOUSU},
        {"C2KIN", ColType::Int, false, &ThreeSegmentLineRow::C2KIN},
        {"EGOUSU", ColType::Int, false, &ThreeSegmentLineRow::EGOUSU},
        {"EKIN", ColType::Int, false, &ThreeSegmentLineRow::EKIN},
        {"KRITSU", ColType::Real, false, &ThreeSegmentLineRow::KRITSU},
    }, QStringLiteral(""));
    return t;
}

// The key text names four columns, KCO, NENDO, SKCO and TKNO, all four declared Num; TKNA is the
// only Text column.
const TableDef<StepScaleRow>& StepScaleRow::table()
{
    static const TableDef<StepScaleRow> t(QStringLiteral("DSCALE"), {
        {"KCO", ColType::Num, true, &StepScaleRow::KCO},
        {"NENDO", ColType::Num, true, &StepScaleRow::NENDO},
        {"SKCO", ColType::Num, true, &StepScaleRow::SKCO},
        {"TKNO", ColType::Num, false, &StepScaleRow::TKNO},
        {"TKNA", ColType::Text, false, &StepScaleRow::TKNA},
        {"RITSU1", ColType::Num, false, &StepScaleRow::RITSU1},
        {"KKIN", ColType::Num, false, &StepScaleRow::KKIN},
        {"RITSU2", ColType::Num, false, &StepScaleRow::RITSU2},
        {"SPKIN", ColType::Num, false, &StepScaleRow::SPKIN},
        {"RNKIN", ColType::Num, false, &StepScaleRow::RNKIN},
    }, QStringLiteral("KCO, NENDO, SKCO, TKNO"));
    return t;
}

// The key text adds the Int columns X and Y to KCO, NENDO, SDCO. The SKIN1 to SKIN6 columns are
// Real and read with ReadRule::RoundInt, each after the Int SNENREI column of the same number.
const TableDef<DesignCurveRow>& DesignCurveRow::table()
{
    static const TableDef<DesignCurveRow> t(QStringLiteral("DSPDRAW"), {
        {"KCO", ColType::Num, true, &DesignCurveRow::KCO},
        {"NENDO", ColType::Num, true, &DesignCurveRow::NENDO},
        {"SDCO", ColType::Num, true, &DesignCurveRow::SDCO},
        {"X", ColType::Int, false, &DesignCurveRow::X},
        {"Y", ColType::Int, false, &DesignCurveRow::Y},
        {"FCHKS", ColType::Int, false, &DesignCurveRow::FCHKS},
        {"FREN", ColType::Int, false, &DesignCurveRow::FREN},
        {"SNENREI1", ColType::Int, false, &DesignCurveRow::SNENREI1},
        {"SKIN1", ColType::Real, false, &DesignCurveRow::SKIN1, 0, ReadRule::RoundInt},
        {"SNENREI2", ColType::Int, false, &DesignCurveRow::SNENREI2},
        {"SKIN2", ColType::Real, false, &DesignCurveRow::SKIN2, 0, ReadRule::RoundInt},
        {"SNENREI3", ColType::Int, false, &DesignCurveRow::SNENREI3},
        {"SKIN3", ColType::Real, false, &DesignCurveRow::SKIN3, 0, ReadRule::RoundInt},
        {"SNENREI4", ColType::Int, false, &DesignCurveRow::SNENREI4},
        {"SKIN4", ColType::Real, false, &DesignCurveRow::SKIN4, 0, ReadRule::RoundInt},
        {"SNENREI5", ColType::Int, false, &DesignCurveRow::SNENREI5},
        {"SKIN5", ColType::Real, false, &DesignCurveRow::SKIN5, 0, ReadRule::RoundInt},
        {"SNENREI6", ColType::Int, false, &DesignCurveRow::SNENREI6},
        {"SKIN6", ColType::Real, false, &DesignCurveRow::SKIN6, 0, ReadRule::RoundInt},
        {"KAISETSU", ColType::Text, false, &DesignCurveRow::KAISETSU},
        {"HANREI", ColType::Text, false, &DesignCurveRow::HANREI},
        {"SETSUMEI", ColType::Text, false, &DesignCurveRow::SETSUMEI},
        {"SCOLOR", ColType::Text, false, &DesignCurveRow::SCOLOR},
        {"SSYURUI", ColType::Int, false, &DesignCurveRow::SSYURUI},
        {"SHABA", ColType::Int, false, &DesignCurveRow::SHABA},
    }, QStringLiteral("KCO, NENDO, SDCO, X, Y"));
    return t;
}

// MHYOUKA is keyed KCO, NENDO, SKCO, HCO. YHYOUKA below has the same HCO and HKIGOU columns
// without SKCO and SGOUSU, and its key drops SKCO.
const TableDef<PersonnelEvaluationRow>& PersonnelEvaluationRow::table()
{
    static const TableDef<PersonnelEvaluationRow> t(QStringLiteral("MHYOUKA"), {
        {"KCO", ColType::Num, true, &PersonnelEvaluationRow::KCO},
        {"NENDO", ColType::Num, true, &PersonnelEvaluationRow::NENDO},
        {"SKCO", ColType::Num, true, &PersonnelEvaluationRow::SKCO},
        {"HCO", ColType::Num, true, &PersonnelEvaluationRow::HCO},
        {"HKIGOU", ColType::Text, false, &PersonnelEvaluationRow::HKIGOU},
        {"SGOUSU", ColType::Num, false, &PersonnelEvaluationRow::SGOUSU},
    }, QStringLiteral("KCO, NENDO, SKCO, HCO"));
    return t;
}

// YHYOUKA is keyed KCO, NENDO, HCO; HKIGOU is its only column outside the key.
const TableDef<RoleEvaluationRow>& RoleEvaluationRow::table()
{
    static const TableDef<RoleEvaluationRow> t(QStringLiteral("YHYOUKA"), {
        {"KCO", ColType::Num, true, &RoleEvaluationRow::KCO},
        {"NENDO", ColType::Num, true, &RoleEvaluationRow::NENDO},
        {"HCO", ColType::Num, true, &RoleEvaluationRow::HCO},
        {"HKIGOU", ColType::Text, false, &RoleEvaluationRow::HKIGOU},
    }, QStringLiteral("KCO, NENDO, HCO"));
    return t;
}

// The table and one of its columns share the name SALARYNAME; the key is KCO, NENDO, SALARYID.
const TableDef<WorkFormRow>& WorkFormRow::table()
{
    static const TableDef<WorkFormRow> t(QStringLiteral("SALARYNAME"), {
        {"KCO", ColType::Num, true, &WorkFormRow::KCO},
        {"NENDO", ColType::Num, true, &WorkFormRow::NENDO},
        {"SALARYID", ColType::Num, true, &WorkFormRow::SALARYID},
        {"SALARYNAME", ColType::Text, false, &WorkFormRow::SALARYNAME},
        {"TEIGI", ColType::Text, false, &WorkFormRow::TEIGI},
        {"KIHON1", ColType::Text, false, &WorkFormRow::KIHON1},
        {"KIHON2", ColType::Text, false, &WorkFormRow::KIHON2},
        {"KIHON3", ColType::Text, false, &WorkFormRow::KIHON3},
        {"TEATE1", ColType::Text, false, &WorkFormRow::TEATE1},
        {"TEATE2", ColType::Text, false, &WorkFormRow::TEATE2},
        {"TEATE3", ColType::Text, false, &WorkFormRow::TEATE3},
        {"TEATE4", ColType::Text, false, &WorkFormRow::TEATE4},
        {"TEATE5", ColType::Text, false, &WorkFormRow::TEATE5},
    }, QStringLiteral("KCO, NENDO, SALARYID"));
    return t;
}

// MSEIKEI passes an empty key text; KCO and SKCO are flagged true while NENDO is not. SEIKEIHI and
// the people counts are Int, the rates Real.
const TableDef<CostOfLivingRow>& CostOfLivingRow::table()
{
    static const TableDef<CostOfLivingRow> t(QStringLiteral("MSEIKEI"), {
        {"KCO", ColType::Num, true, &CostOfLivingRow::KCO},
        {"NENDO", ColType::Num, false, &CostOfLivingRow::NENDO},
        {"SKCO", ColType::Num, true, &CostOfLivingRow::SKCO},
        {"SNIN", ColType::Int, false, &CostOfLivingRow::SNIN},
        {"SNENREI", ColType::Int, false, &CostOfLivingRow::SNENREI},
        {"SEIKEIHI", ColType::Int, false, &CostOfLivingRow::SEIKEIHI},
        {"YURITSU", ColType::Real, false, &CostOfLivingRow::YURITSU},
        {"STRITSU", ColType::Real, false, &CostOfLivingRow::STRITSU},
        {"TNRITSU", ColType::Real, false, &CostOfLivingRow::TNRITSU},
        {"KKRITSU", ColType::Real, false, &CostOfLivingRow::KKRITSU},
        {"DEDOKORO", ColType::Text, false, &CostOfLivingRow::DEDOKORO},
        {"TCHIIKI", ColType::Text, false, &CostOfLivingRow::TCHIIKI},
        {"CJITEN", ColType::Text, false, &CostOfLivingRow::CJITEN},
        {"NSUCHI", ColType::Text, false, &CostOfLivingRow::NSUCHI},
    }, QStringLiteral(""));
    return t;
}

// Fifteen columns have names in Japanese text and fill members with other names, so a search for a
// member name will not find its column name. NAME, ZONESU and MATRIXNAME are group 1 and YHYOUKA
// with UP1 to UP5 group 2, all with ReadRule::Plain; BandRow::viewGroups below returns bit 1 alone
// for VBANDM2 and bits 1 and 2 for VBANDM.
const TableDef<BandRow>& BandRow::table()
{
    static const TableDef<BandRow> t(QStringLiteral("BANDM"), {
        {"KCO", ColType::Num, true, &BandRow::KCO},
        {"NENDO", ColType::Num, true, &BandRow::NENDO},
        {"BANDID", ColType::Num, true, &BandRow::BANDID},
        {"BANDNAME", ColType::Text, false, &BandRow::BANDNAME},
        {"BANDTEIGI", ColType::Text, false, &BandRow::BANDTEIGI},
        {"MATRIXID", ColType::Num, false, &BandRow::MATRIXID},
        {"TITLE", ColType::Text, false, &BandRow::TITLE},
        {"MARUME", ColType::Num, false, &BandRow::MARUME},
        {"基準賃金", ColType::Num, false, &BandRow::KIJUNCHINGIN},
        {"下限率", ColType::Num, false, &BandRow::KAGENRITSU},
        {"上限率", ColType::Num, false, &BandRow::JOUGENRITSU},
        {"スプレッド", ColType::Num, false, &BandRow::SPREAD},
        {"レンジ", ColType::Num, false, &BandRow::RANGE},
        {"下限額1", ColType::Num, false, &BandRow::KAGENGAKU1},
        {"上限額1", ColType::Num, false, &BandRow::JOUGENGAKU1},
        {"下限額2", ColType::Num, false, &BandRow::KAGENGAKU2},
        {"上限額2", ColType::Num, false, &BandRow::JOUGENGAKU2},
        {"下限額3", ColType::Num, false, &BandRow::KAGENGAKU3},
        {"上限額3", ColType::Num, false, &BandRow::JOUGENGAKU3},
        {"下限額4", ColType::Num, false, &BandRow::KAGENGAKU4},
        {"上限額4", ColType::Num, false, &BandRow::JOUGENGAKU4},
        {"下限額5", ColType::Num, false, &BandRow::KAGENGAKU5},
        {"上限額5", ColType::Num, false, &BandRow::JOUGENGAKU5},
        {"NAME", ColType::Text, false, &BandRow::NAME, 1, ReadRule::Plain},
        {"ZONESU", ColType::Num, false, &BandRow::ZONESU, 1, ReadRule::Plain},
        {"MATRIXNAME", ColType::Text, false, &BandRow::MATRIXNAME, 1, ReadRule::Plain},
        {"YHYOUKA", ColType::Num, false, &BandRow::YHYOUKA, 2, ReadRule::Plain},
        {"UP1", ColType::Num, false, &BandRow::UP1, 2, ReadRule::Plain},
        {"UP2", ColType::Num, false, &BandRow::UP2, 2, ReadRule::Plain},
        {"UP3", ColType::Num, false, &BandRow::UP3, 2, ReadRule::Plain},
        {"UP4", ColType::Num, false, &BandRow::UP4, 2, ReadRule::Plain},
        {"UP5", ColType::Num, false, &BandRow::UP5, 2, ReadRule::Plain},
    }, QStringLiteral("KCO, NENDO, BANDID"));
    return t;
}

// The table's own name is MATRIXID, the same as its third key column and as the MATRIXID columns
// of BANDM and MATRIXCELL.
const TableDef<MatrixRow>& MatrixRow::table()
{
    static const TableDef<MatrixRow> t(QStringLiteral("MATRIXID"), {
        {"KCO", ColType::Num, true, &MatrixRow::KCO},
        {"NENDO", ColType::Num, true, &MatrixRow::NENDO},
        {"MATRIXID", ColType::Num, true, &MatrixRow::MATRIXID},
        {"NAME", ColType::Text, false, &MatrixRow::NAME},
        {"TEIGI", ColType::Text, false, &MatrixRow::TEIGI},
        {"ZONESU", ColType::Num, false, &MatrixRow::ZONESU},
    }, QStringLiteral("KCO, NENDO, MATRIXID"));
    return t;
}

// Key KCO, NENDO, MATRIXID, YHYOUKA. The six group-1 columns with ReadRule::Plain carry bit 1, the
// bit MatrixCellRow::viewGroups returns for a select naming VMATRIXCELL.
const TableDef<MatrixCellRow>& MatrixCellRow::table()
{
    static const TableDef<MatrixCellRow> t(QStringLiteral("MATRIXCELL"), {
        {"KCO", ColType::Num, true, &MatrixCellRow::KCO},
        {"NENDO", ColType::Num, true, &MatrixCellRow::NENDO},
        {"MATRIXID", ColType::Num, true, &MatrixCellRow::MATRIXID},
        {"YHYOUKA", ColType::Num, false, &MatrixCellRow::YHYOUKA},
        {"UP1", ColType::Num, false, &MatrixCellRow::UP1},
        {"UP2", ColType::Num, false, &MatrixCellRow::UP2},
        {"UP3", ColType::Num, false, &MatrixCellRow::UP3},
        {"UP4", ColType::Num, false, &MatrixCellRow::UP4},
        {"UP5", ColType::Num, false, &MatrixCellRow::UP5},
        {"TEIGI", ColType::Text, false, &MatrixCellRow::TEIGI, 1, ReadRule::Plain},
        {"NAME", ColType::Text, false, &MatrixCellRow::NAME, 1, ReadRule::Plain},
        {"YHYOUKANAME", ColType::Text, false, &MatrixCellRow::YHYOUKANAME, 1, ReadRule::Plain},
        {"ZONESU", ColType::Num, false, &MatrixCellRow::ZONESU, 1, ReadRule::Plain},
        {"BANDID", ColType::Num, false, &MatrixCellRow::BANDID, 1, ReadRule::Plain},
        {"BANDNAME", ColType::Text, false, &MatrixCellRow::BANDNAME, 1, ReadRule::Plain},
    }, QStringLiteral("KCO, NENDO, MATRIXID, YHYOUKA"));
    return t;
}

// MSYAIN1 and MSYAIN2 each fill only part of EmployeeRow. MSYAIN1 lists the same columns, in the
// same order, that open the VSYAIN list below. Both pass false after the key text, which VSYAIN's
// description does not.
const TableDef<EmployeeRow>& EmployeeRow::msyain1()
{
    static const TableDef<EmployeeRow> t(QStringLiteral("MSYAIN1"), {
        {"KCO", ColType::Num, true, &EmployeeRow::KCO},
        {"HSCO", ColType::Int, false, &EmployeeRow::HSCO},
        {"SCO", ColType::Num, true, &EmployeeRow::SCO},
        {"NENDO", ColType::Num, true, &EmployeeRow::NENDO},
        {"SCOT", ColType::Text, false, &EmployeeRow::SCOT},
        {"SNA", ColType::Text, false, &EmployeeRow::SNA},
        {"SEIHI", ColType::Int, false, &EmployeeRow::SEIHI},
        {"NYUHI", ColType::Int, false, &EmployeeRow::NYUHI},
        {"YAKU", ColType::Text, false, &EmployeeRow::YAKU},
        {"SKCO", ColType::Int, false, &EmployeeRow::SKCO},
        {"TCO", ColType::Int, false, &EmployeeRow::TCO},
        {"NENREI", ColType::Int, false, &EmployeeRow::NENREI},
        {"KINZOKU", ColType::Int, false, &EmployeeRow::KINZOKU},
        {"NENSU", ColType::Int, false, &EmployeeRow::NENSU},
        {"SIKAKUGO", ColType::Int, false, &EmployeeRow::SIKAKUGO},
        {"JISEKI", ColType::Int, false, &EmployeeRow::JISEKI},
        {"TRITSU", ColType::Real, false, &EmployeeRow::TRITSU},
        {"NENKYU", ColType::Int, false, &EmployeeRow::NENKYU},
        {"SYOKUKYU", ColType::Int, false, &EmployeeRow::SYOKUKYU},
        {"KIHONKYU", ColType::Int, false, &EmployeeRow::KIHONKYU},
        {"SYOTEIKYU", ColType::Int, false, &EmployeeRow::SYOTEIKYU},
        {"SRITSU", ColType::Real, false, &EmployeeRow::SRITSU},
        {"SYOUYO", ColType::Int, false, &EmployeeRow::SYOUYO},
        {"NENSYU", ColType::Int, false, &EmployeeRow::NENSYU},
        {"MCO", ColType::Int, false, &EmployeeRow::MCO},
        {"MNA", ColType::Text, false, &EmployeeRow::MNA},
        {"MLINK", ColType::Int, false, &EmployeeRow::MLINK},
        {"BANDID", ColType::Int, false, &EmployeeRow::BANDID},
        {"YHYOUKA", ColType::Int, false, &EmployeeRow::YHYOUKA},
        {"MZONE", ColType::Int, false, &EmployeeRow::MZONE},
        {"NEWBANDID", ColType::Int, false, &EmployeeRow::NEWBANDID},
        {"NEWYHYOUKA", ColType::Int, false, &EmployeeRow::NEWYHYOUKA},
        {"NEWMZONE", ColType::Int, false, &EmployeeRow::NEWMZONE},
        {"NEWDAY1", ColType::Text, false, &EmployeeRow::NEWDAY1},
        {"UPDCNT", ColType::Int, false, &EmployeeRow::UPDCNT},
    }, QStringLiteral("KCO, SCO, NENDO"), false);
    return t;
}

// Repeats the key columns KCO, SCO, NENDO, then lists the VSYAIN columns that follow UPDCNT, in
// the same order, up to UPKIN3. VSYAIN's description lists these columns separately, so the two
// lists are kept in step by hand.
const TableDef<EmployeeRow>& EmployeeRow::msyain2()
{
    static const TableDef<EmployeeRow> t(QStringLiteral("MSYAIN2"), {
        {"KCO", ColType::Num, true, &EmployeeRow::KCO},
        {"SCO", ColType::Num, true, &EmployeeRow::SCO},
        {"NENDO", ColType::Num, true, &EmployeeRow::NENDO},
        {"SEIBETSU", ColType::Int, false, &EmployeeRow::SEIBETSU},
        {"TOUKYU", ColType::Int, false, &EmployeeRow::TOUKYU},
        {"GOUHOU", ColType::Int, false, &EmployeeRow::GOUHOU},
        {"SM1", ColType::Int, false, &EmployeeRow::SM1},
        {"SM2", ColType::Text, false, &EmployeeRow::SM2},
        {"GAKU", ColType::Text, false, &EmployeeRow::GAKU},
        {"SENKOU", ColType::Text, false, &EmployeeRow::SENKOU},
        {"KSIKAKU", ColType::Text, false, &EmployeeRow::KSIKAKU},
        {"KEIKEN", ColType::Text, false, &EmployeeRow::KEIKEN},
        {"THI", ColType::Int, false, &EmployeeRow::THI},
        {"ZONEX", ColType::Int, false, &EmployeeRow::ZONEX},
        {"TENSU", ColType::Int, false, &EmployeeRow::TENSU},
        {"HCO", ColType::Int, false, &EmployeeRow::HCO},
        {"UPK", ColType::Int, false, &EmployeeRow::UPK},
        {"UPT", ColType::Int, false, &EmployeeRow::UPT},
        {"KKYU1", ColType::Int, false, &EmployeeRow::KKYU1},
        {"KKYU2", ColType::Int, false, &EmployeeRow::KKYU2},
        {"KKYU3", ColType::Int, false, &EmployeeRow::KKYU3},
        {"TEATE1", ColType::Int, false, &EmployeeRow::TEATE1},
        {"TEATE2", ColType::Int, false, &EmployeeRow::TEATE2},
        {"TEATE3", ColType::Int, false, &EmployeeRow::TEATE3},
        {"TEATE4", ColType::Int, false, &EmployeeRow::TEATE4},
        {"TEATE5", ColType::Int, false, &EmployeeRow::TEATE5},
        {"NKKYU1", ColType::Int, false, &EmployeeRow::NKKYU1},
        {"NKKYU2", ColType::Int, false, &EmployeeRow::NKKYU2},
        {"NKKYU3", ColType::Int, false, &EmployeeRow::NKKYU3},
        {"NTEATE1", ColType::Int, false, &EmployeeRow::NTEATE1},
        {"NTEATE2", ColType::Int, false, &EmployeeRow::NTEATE2},
        {"NTEATE3", ColType::Int, false, &EmployeeRow::NTEATE3},
        {"NTEATE4", ColType::Int, false, &EmployeeRow::NTEATE4},
        {"NTEATE5", ColType::Int, false, &EmployeeRow::NTEATE5},
        {"NSRITSU", ColType::Real, false, &EmployeeRow::NSRITSU},
        {"SYOUYO2", ColType::Int, false, &EmployeeRow::SYOUYO2},
        {"NNENSYU", ColType::Int, false, &EmployeeRow::NNENSYU},
        {"NTOUKYU", ColType::Int, false, &EmployeeRow::NTOUKYU},
        {"SGOUHOU", ColType::Int, false, &EmployeeRow::SGOUHOU},
        {"NGOUHOU", ColType::Int, false, &EmployeeRow::NGOUHOU},
        {"FSKCHK", ColType::Int, false, &EmployeeRow::FSKCHK},
        {"HCO1", ColType::Int, false, &EmployeeRow::HCO1},
        {"HNA1", ColType::Text, false, &EmployeeRow::HNA1},
        {"HCO2", ColType::Int, false, &EmployeeRow::HCO2},
        {"HNA2", ColType::Text, false, &EmployeeRow::HNA2},
        {"HCO3", ColType::Int, false, &EmployeeRow::HCO3},
        {"HNA3", ColType::Text, false, &EmployeeRow::HNA3},
        {"SYOTEI", ColType::Int, false, &EmployeeRow::SYOTEI},
        {"NSYOTEI", ColType::Int, false, &EmployeeRow::NSYOTEI},
        {"SPATH", ColType::Text, false, &EmployeeRow::SPATH},
        {"FITNO", ColType::Int, false, &EmployeeRow::FITNO},
        {"FITNAME", ColType::Text, false, &EmployeeRow::FITNAME},
        {"FITKIN", ColType::Int, false, &EmployeeRow::FITKIN},
        {"FITJITSU", ColType::Int, false, &EmployeeRow::FITJITSU},
        {"SAVENO", ColType::Int, false, &EmployeeRow::SAVENO},
        {"SAVEKIN", ColType::Int, false, &EmployeeRow::SAVEKIN},
        {"UPKIN1", ColType::Int, false, &EmployeeRow::UPKIN1},
        {"UPKIN2", ColType::Int, false, &EmployeeRow::UPKIN2},
        {"UPKIN3", ColType::Int, false, &EmployeeRow::UPKIN3},
    }, QStringLiteral("KCO, SCO, NENDO"), false);
    return t;
}

// MSYAIN2's description without FITNO, FITNAME, FITKIN and FITJITSU; made from msyain2() on first
// call, it follows any change to that list.
const TableDef<EmployeeRow>& EmployeeRow::msyain2Edited()
{
    static const TableDef<EmployeeRow> t = msyain2().without({"FITNO", "FITNAME", "FITKIN", "FITJITSU"});
    return t;
}

// No key text is passed here, unlike the two tables it combines. The last seven columns are group
// 1 with ReadRule::Plain, the bit EmployeeRow::viewGroups returns when the select names VSYAIN;
// HKIGOU, SGOUSU, MATRIXID and BANDNAME share their names with columns of MHYOUKA, MATRIXID and
// BANDM.
const TableDef<EmployeeRow>& EmployeeRow::table()
{
    static const TableDef<EmployeeRow> t(QStringLiteral("VSYAIN"), {
        {"KCO", ColType::Num, true, &EmployeeRow::KCO},
        {"HSCO", ColType::Int, false, &EmployeeRow::HSCO},
        {"SCO", ColType::Num, true, &EmployeeRow::SCO},
        {"NENDO", ColType::Num, true, &EmployeeRow::NENDO},
        {"SCOT", ColType::Text, false, &EmployeeRow::SCOT},
        {"SNA", ColType::Text, false, &EmployeeRow::SNA},
        {"SEIHI", ColType::Int, false, &EmployeeRow::SEIHI},
        {"NYUHI", ColType::Int, false, &EmployeeRow::NYUHI},
        {"YAKU", ColType::Text, false, &EmployeeRow::YAKU},
        {"SKCO", ColType::Int, false, &EmployeeRow::SKCO},
        {"TCO", ColType::Int, false, &EmployeeRow::TCO},
        {"NENREI", ColType::Int, false, &EmployeeRow::NENREI},
        {"KINZOKU", ColType::Int, false, &EmployeeRow::KINZOKU},
        {"NENSU", ColType::Int, false, &EmployeeRow::NENSU},
        {"SIKAKUGO", ColType::Int, false, &EmployeeRow::SIKAKUGO},
        {"JISEKI", ColType::Int, false, &EmployeeRow::JISEKI},
        {"TRITSU", ColType::Real, false, &EmployeeRow::TRITSU},
        {"NENKYU", ColType::Int, false, &EmployeeRow::NENKYU},
        {"SYOKUKYU", ColType::Int, false, &EmployeeRow::SYOKUKYU},
        {"KIHONKYU", ColType::Int, false, &EmployeeRow::KIHONKYU},
        {"SYOTEIKYU", ColType::Int, false, &EmployeeRow::SYOTEIKYU},
        {"SRITSU", ColType::Real, false, &EmployeeRow::SRITSU},
        {"SYOUYO", ColType::Int, false, &EmployeeRow::SYOUYO},
        {"NENSYU", ColType::Int, false, &EmployeeRow::NENSYU},
        {"MCO", ColType::Int, false, &EmployeeRow::MCO},
        {"MNA", ColType::Text, false, &EmployeeRow::MNA},
        {"MLINK", ColType::Int, false, &EmployeeRow::MLINK},
        {"BANDID", ColType::Int, false, &EmployeeRow::BANDID},
        {"YHYOUKA", ColType::Int, false, &EmployeeRow::YHYOUKA},
        {"MZONE", ColType::Int, false, &EmployeeRow::MZONE},
        {"NEWBANDID", ColType::Int, false, &EmployeeRow::NEWBANDID},
        {"NEWYHYOUKA", ColType::Int, false, &EmployeeRow::NEWYHYOUKA},
        {"NEWMZONE", ColType::Int, false, &EmployeeRow::NEWMZONE},
        {"NEWDAY1", ColType::Text, false, &EmployeeRow::NEWDAY1},
        {"UPDCNT", ColType::Int, false, &EmployeeRow::UPDCNT},
        {"SEIBETSU", ColType::Int, false, &EmployeeRow::SEIBETSU},
        {"TOUKYU", ColType::Int, false, &EmployeeRow::TOUKYU},
        {"GOUHOU", ColType::Int, false, &EmployeeRow::GOUHOU},
        {"SM1", ColType::Int, false, &EmployeeRow::SM1},
        {"SM2", ColType::Text, false, &EmployeeRow::SM2},
        {"GAKU", ColType::Text, false, &EmployeeRow::GAKU},
        {"SENKOU", ColType::Text, false, &EmployeeRow::SENKOU},
        {"KSIKAKU", ColType::Text, false, &EmployeeRow::KSIKAKU},
        {"KEIKEN", ColType::Text, false, &EmployeeRow::KEIKEN},
        {"THI", ColType::Int, false, &EmployeeRow::THI},
        {"ZONEX", ColType::Int, false, &EmployeeRow::ZONEX},
        {"TENSU", ColType::Int, false, &EmployeeRow::TENSU},
        {"HCO", ColType::Int, false, &EmployeeRow::HCO},
        {"UPK", ColType::Int, false, &EmployeeRow::UPK},
        {"UPT", ColType::Int, false, &EmployeeRow::UPT},
        {"KKYU1", ColType::Int, false, &EmployeeRow::KKYU1},
        {"KKYU2", ColType::Int, false, &EmployeeRow::KKYU2},
        {"KKYU3", ColType::Int, false, &EmployeeRow::KKYU3},
        {"TEATE1", ColType::Int, false, &EmployeeRow::TEATE1},
        {"TEATE2", ColType::Int, false, &EmployeeRow::TEATE2},
        {"TEATE3", ColType::Int, false, &EmployeeRow::TEATE3},
        {"TEATE4", ColType::Int, false, &EmployeeRow::TEATE4},
        {"TEATE5", ColType::Int, false, &EmployeeRow::TEATE5},
        {"NKKYU1", ColType::Int, false, &EmployeeRow::NKKYU1},
        {"NKKYU2", ColType::Int, false, &EmployeeRow::NKKYU2},
        {"NKKYU3", ColType::Int, false, &EmployeeRow::NKKYU3},
        {"NTEATE1", ColType::Int, false, &EmployeeRow::NTEATE1},
        {"NTEATE2", ColType::Int, false, &EmployeeRow::NTEATE2},
        {"NTEATE3", ColType::Int, false, &EmployeeRow::NTEATE3},
        {"NTEATE4", ColType::Int, false, &EmployeeRow::NTEATE4},
        {"NTEATE5", ColType::Int, false, &EmployeeRow::NTEATE5},
        {"NSRITSU", ColType::Real, false, &EmployeeRow::NSRITSU},
        {"SYOUYO2", ColType::Int, false, &EmployeeRow::SYOUYO2},
        {"NNENSYU", ColType::Int, false, &EmployeeRow::NNENSYU},
        {"NTOUKYU", ColType::Int, false, &EmployeeRow::NTOUKYU},
        {"SGOUHOU", ColType::Int, false, &EmployeeRow::SGOUHOU},
        {"NGOUHOU", ColType::Int, false, &EmployeeRow::NGOUHOU},
        {"FSKCHK", ColType::Int, false, &EmployeeRow::FSKCHK},
        {"HCO1", ColType::Int, false, &EmployeeRow::HCO1},
        {"HNA1", ColType::Text, false, &EmployeeRow::HNA1},
        {"HCO2", ColType::Int, false, &EmployeeRow::HCO2},
        {"HNA2", ColType::Text, false, &EmployeeRow::HNA2},
        {"HCO3", ColType::Int, false, &EmployeeRow::HCO3},
        {"HNA3", ColType::Text, false, &EmployeeRow::HNA3},
        {"SYOTEI", ColType::Int, false, &EmployeeRow::SYOTEI},
        {"NSYOTEI", ColType::Int, false, &EmployeeRow::NSYOTEI},
        {"SPATH", ColType::Text, false, &EmployeeRow::SPATH},
        {"FITNO", ColType::Int, false, &EmployeeRow::FITNO},
        {"FITNAME", ColType::Text, false, &EmployeeRow::FITNAME},
        {"FITKIN", ColType::Int, false, &EmployeeRow::FITKIN},
        {"FITJITSU", ColType::Int, false, &EmployeeRow::FITJITSU},
        {"SAVENO", ColType::Int, false, &EmployeeRow::SAVENO},
        {"SAVEKIN", ColType::Int, false, &EmployeeRow::SAVEKIN},
        {"UPKIN1", ColType::Int, false, &EmployeeRow::UPKIN1},
        {"UPKIN2", ColType::Int, false, &EmployeeRow::UPKIN2},
        {"UPKIN3", ColType::Int, false, &EmployeeRow::UPKIN3},
        {"HKIGOU", ColType::Text, false, &EmployeeRow::HKIGOU, 1, ReadRule::Plain},
        {"MATRIXID", ColType::Int, false, &EmployeeRow::MATRIXID, 1, ReadRule::Plain},
        {"KIN", ColType::Int, false, &EmployeeRow::KIN, 1, ReadRule::Plain},
        {"NKIN", ColType::Int, false, &EmployeeRow::NKIN, 1, ReadRule::Plain},
        {"HYOUKA", ColType::Text, false, &EmployeeRow::HYOUKA, 1, ReadRule::Plain},
        {"SGOUSU", ColType::Int, false, &EmployeeRow::SGOUSU, 1, ReadRule::Plain},
        {"BANDNAME", ColType::Text, false, &EmployeeRow::BANDNAME, 1, ReadRule::Plain},
    });
    return t;
}
// The same columns, key and read rules as MMARK, under the table name MMMARK.
const TableDef<MarkRow>& MarkRow::defaultsTable()
{
    static const TableDef<MarkRow> t = table().renamed(QStringLiteral("MMMARK"));
    return t;
}

// The same columns, key and read rules as MGRAPH, under the table name MMGRAPH.
const TableDef<PenRow>& PenRow::defaultsTable()
{
    static const TableDef<PenRow> t = table().renamed(QStringLiteral("MMGRAPH"));
    return t;
}

// Returns the groups as bits: VBANDM2 gives 2 (bit 1), VBANDM gives 6 (bits 1 and 2), and a select
// naming neither gives 0. The test ignores case.
unsigned BandRow::viewGroups(const QString& select)
{
    // The added space lets a view name that ends the text still match "VBANDM ": SELECT * FROM
    // vbandm gives 6, while VBANDMX gives 0.
    const QString s = select + QLatin1Char(' ');
    // VBANDM2 is tested first, so a select that names both views gets bit 1 alone.
    if (s.contains(QStringLiteral("VBANDM2 "), Qt::CaseInsensitive))
        return 1u << 1;
    if (s.contains(QStringLiteral("VBANDM "), Qt::CaseInsensitive))
        return (1u << 1) | (1u << 2);
    return 0;
}

unsigned MatrixCellRow::viewGroups(const QString& select)
{
    // A plain substring test without the trailing space, so any name containing VMATRIXCELL also
    // gives bit 1.
    return select.contains(QStringLiteral("VMATRIXCELL"), Qt::CaseInsensitive) ? 1u << 1 : 0;
}

unsigned EmployeeRow::viewGroups(const QString& select)
{
    // SELECT * FROM vsyain WHERE KCO = ? gives 2; a select on MSYAIN1 or MSYAIN2 alone gives 0.
    return select.contains(QStringLiteral("VSYAIN"), Qt::CaseInsensitive) ? 1u << 1 : 0;
}

// Fills fields that are not columns from those that were read. With KKYU1 200000, KKYU2 30000,
// KKYU3 0, TEATE1 15000, TEATE2 5000, the other TEATE 0, SYOUYO 500000 and SYOUYO2 300000:
// BaseTotal 230000, ScheduledPay 250000, AnnualIncome 250000 * 12 + 800000 = 3800000.
void EmployeeRow::afterRead(EmployeeRow& r, unsigned groups, int reference)
{
    // The sums need the columns the VSYAIN list supplies, so they are only filled when bit 1 is
    // set.
    if (groups & (1u << 1)) {
        r.BaseTotal = r.KKYU1 + r.KKYU2 + r.KKYU3;
        r.ScheduledPay = r.BaseTotal + r.TEATE1 + r.TEATE2 + r.TEATE3 + r.TEATE4 + r.TEATE5;
        r.AnnualIncome = r.ScheduledPay * 12 + r.SYOUYO + r.SYOUYO2;
        r.BaseTotalAfter = r.NKKYU1 + r.NKKYU2 + r.NKKYU3;
        r.ScheduledPayAfter = r.BaseTotalAfter + r.NTEATE1 + r.NTEATE2 + r.NTEATE3 + r.NTEATE4 + r.NTEATE5;
    }
    // NENREI and KINZOKU are recomputed for every read, whatever the groups, replacing the values
    // read from the table; a zero SEIHI or NYUHI gives 0 without calling yearsBetween.
    r.NENREI = r.SEIHI ? yearsBetween(int(r.SEIHI), reference) : 0;
    r.KINZOKU = r.NYUHI ? yearsBetween(int(r.NYUHI), reference) : 0;
}

} // namespace data
