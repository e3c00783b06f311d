/*
 * Fills the personal report layout, a page of numbered blocks holding one employee each.
 * PersonalReportPrinter's Impl puts each employee into the next slot and starts a new page when
 * the mark (MCO) changes or the slots run out. Each new page's header shows the group's plot mark
 * and legend in the mark's colour. personalItems chooses a block's label and value pairs per kind,
 * and personalEmployee resolves ages, work form and zone from a row. printPersonalReport wires
 * these into printStreamedReport as prepare, start, add and finish steps.
 */
#include "reports/PersonalReport.h"

#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "platform/Progress.h"
#include "reports/ReportJobs.h"

namespace reports {

namespace {

QString amount(qint64 v) { return app::formatNumber(QStringLiteral("#,##0"), double(v)); }

QString number(qint64 v) { return QString::number(v); }

// An empty text becomes one space, so every field written gets non-empty text.
QString blankIfEmpty(const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; }

} // namespace

class PersonalReportPrinter::Impl {
public:
    Impl(ReportWriter& w, PersonalReportKind kind, const PersonalReportHeader& header)
        : w_(w), kind_(kind), header_(header)
    {
    }

    // There is no sum line; a mark change only resets the slot so a new page follows.
    void addEmployee(const PersonalEmployee& e)
    {
        if (!inGroup_ || e.row.MCO != mark_) {
            inGroup_ = true;
            mark_ = e.row.MCO;
            slot_ = 100;   // every group starts on a new page
        }
        // Slots run from 1 to kPersonalSlotsPerPage inclusive; only past the last does a new page
        // start.
        if (slot_ > kPersonalSlotsPerPage)
            startPage(mark_);
        writeBlock(e);
        ++slot_;
    }

    // Prints the last page even when no employee was added; pages_ then stays 0.
    int finish()
    {
        w_.printPage();
        w_.newPage();
        return pages_;
    }

private:
    // Called with the mark of the group that begins or continues on this page; slot_ restarts at
    // 1.
    void startPage(qint64 mark)
    {
        if (pages_ > 0) {
            w_.printPage();
            w_.newPage();
        }
        ++pages_;
        slot_ = 1;
        w_.setFieldText(QStringLiteral("年度"), header_.yearLabel + QStringLiteral(" 年度"));
        w_.setFieldText(QStringLiteral("企業名"), header_.companyName);
        // Marks 1..9 index header_.marks from 0; for other values the mark and legend fields are
        // not set on this page.
        if (mark >= 1 && mark <= 9) {
            const data::CompanyMark& m = header_.marks[size_t(mark - 1)];
            const QString symbol = QStringLiteral("プロットマーク");
            const QString name = QStringLiteral("グループ名称");
            w_.setFieldText(symbol, blankIfEmpty(m.mark));
            w_.setFieldColor(symbol, m.markColor);
            w_.setFieldText(name, blankIfEmpty(m.legend));
            w_.setFieldColor(name, m.markColor);
        }
        w_.setFieldText(QStringLiteral("YMD"), header_.today.toString(QStringLiteral("yyyy年MM月dd日"))
                                                   + QStringLiteral("　　P. ") + QString::number(pages_));
    }

    // Each item fills a label field "L" + name and a value field named after the item, both with
    // the slot suffix. The photo is set only for the personal kind and only when SPATH is
    // non-empty.
    void writeBlock(const PersonalEmployee& e)
    {
        const QString suffix = slotSuffix(slot_);
        for (const auto& [item, value] : personalItems(kind_, e)) {
            w_.setFieldText(QStringLiteral("L") + item + suffix, blankIfEmpty(item));
            w_.setFieldText(item + suffix, blankIfEmpty(value));
        }
        if (kind_ == PersonalReportKind::Personal && !e.row.SPATH.isEmpty())
            w_.setImageField(QStringLiteral("IMAGE") + suffix, e.row.SPATH);
    }

    ReportWriter& w_;
    PersonalReportKind kind_;
    const PersonalReportHeader& header_;
    int pages_ = 0;
    int slot_ = 100;
    bool inGroup_ = false;
    qint64 mark_ = 0;
};

PersonalReportPrinter::PersonalReportPrinter(ReportWriter& w, PersonalReportKind kind, const PersonalReportHeader& header)
    : impl_(std::make_unique<Impl>(w, kind, header))
{
}

PersonalReportPrinter::~PersonalReportPrinter() = default;

void PersonalReportPrinter::add(const PersonalEmployee& employee) { impl_->addEmployee(employee); }

int PersonalReportPrinter::finish() { return impl_->finish(); }

QString personalReportTitle(PersonalReportKind kind)
{
    return kind == PersonalReportKind::Personal ? QStringLiteral("社員個人情報") : QStringLiteral("社員賃金情報");
}

QString personalReportLayoutName(PersonalReportKind kind)
{
    return kind == PersonalReportKind::Personal ? QStringLiteral("Print5000") : QStringLiteral("Print5010");
}

// Slot 1 or less maps to the unsuffixed fields; slot n uses "_n".
QString slotSuffix(int slot)
{
    return slot <= 1 ? QString() : QStringLiteral("_") + QString::number(slot);
}

// The item names are also the field names writeBlock writes to.
std::vector<std::pair<QString, QString>> personalItems(PersonalReportKind kind, const PersonalEmployee& p)
{
    const data::EmployeeRow& e = p.row;
    std::vector<std::pair<QString, QString>> items;
    const auto add = [&items](const char* name, const QString& value) {
        items.emplace_back(QString::fromUtf8(name), value);
    };
    // The zone item appears only when personalEmployee resolved one, which happens only for a
    // nonzero MLINK.
    const auto zone = [&] {
        if (p.zone)
            add("ゾーン番号", number(*p.zone));
    };
    if (kind == PersonalReportKind::Personal) {
        add("氏名", e.SNA);
        add("社員番号", e.SCOT);
        add("生年月日", app::DateLabel(int(e.SEIHI)));
        add("入社年月日", app::DateLabel(int(e.NYUHI)));
        add("学歴", e.GAKU);
        add("専攻", e.SENKOU);
        add("公的資格", e.KSIKAKU);
        add("所属バンド", e.BANDNAME);
        add("年齢", number(p.age));
        add("勤続", number(p.service));
        add("等級", number(e.TCO));
        add("号俸", number(e.GOUHOU));
        add("就労形態", p.workForm);
        add("役職", e.YAKU);
        add("職務配置", e.KEIKEN);
        zone();
        add("本年評価", e.HKIGOU);
        add("１年前評価", e.HNA1);
        add("２年前評価", e.HNA2);
        add("３年前評価", e.HNA3);
        add("役割評価", e.HYOUKA);
        return items;
    }
    // Allowances are shown as pay minus base. This year's raise is next monthly pay minus current
    // pay, with next pay read straight from NKKYU and NTEATE rather than through nextYearBase.
    const qint64 base = e.KKYU1 + e.KKYU2 + e.KKYU3;
    const qint64 pay = base + e.TEATE1 + e.TEATE2 + e.TEATE3 + e.TEATE4 + e.TEATE5;
    const qint64 nextPay = e.NKKYU1 + e.NKKYU2 + e.NKKYU3 + e.NTEATE1 + e.NTEATE2 + e.NTEATE3 + e.NTEATE4 + e.NTEATE5;
    add("氏名", e.SNA);
    add("社員番号", e.SCOT);
    add("生年月日", app::DateLabel(int(e.SEIHI)));
    add("年齢", number(p.age));
    add("勤続", number(p.service));
    add("等級", number(e.TCO));
    add("号俸", number(e.GOUHOU));
    add("昇号数", number(e.SGOUSU));
    add("滞留年数", number(p.residence));
    add("基本給", amount(base));
    add("諸手当", amount(pay - base));
    add("所定給", amount(pay));
    add("夏賞与", amount(e.SYOUYO));
    add("冬賞与", amount(e.SYOUYO2));
    add("年収", amount(e.NENSYU));
    add("昇給本年", amount(nextPay - pay));
    add("昇給１年前", amount(e.UPKIN1));
    add("昇給２年前", amount(e.UPKIN2));
    add("昇給３年前", amount(e.UPKIN3));
    add("本年評価", e.HKIGOU);
    add("役割評価", e.HYOUKA);
    // Achievement rate with up to 15 significant digits.
    add("達成率", QString::number(e.TRITSU, 'g', 15));
    add("所属バンド", e.BANDNAME);
    zone();
    return items;
}

int buildPersonalReport(ReportWriter& w, PersonalReportKind kind, const std::vector<PersonalEmployee>& employees,
                        const PersonalReportHeader& header, platform::Progress& progress)
{
    PersonalReportPrinter printer(w, kind, header);
    return printEach(printer, employees, progress);
}

int buildPersonalReport(ReportWriter& w, PersonalReportKind kind, const std::vector<PersonalEmployee>& employees,
                        const PersonalReportHeader& header)
{
    return buildPersonalReport(w, kind, employees, header, platform::noProgress());
}

// Age, service and residence are counted by AgeFromDate from the birth, entry and THI dates. SM1
// values 1..4 index WageForms directly; any other value leaves workForm empty.
PersonalEmployee personalEmployee(const data::AppState& st, data::EmployeeRow row)
{
    PersonalEmployee p;
    p.row = std::move(row);
    const data::EmployeeRow& e = p.row;
    p.age = app::AgeFromDate(int(e.SEIHI));
    p.service = app::AgeFromDate(int(e.NYUHI));
    p.residence = app::AgeFromDate(int(e.THI));
    if (e.SM1 >= 1 && e.SM1 <= 4)
        p.workForm = st.WageForms[size_t(e.SM1)].name;
    // BandRaise gets the current base item that MLINK names, or 0 when MLINK is outside 1..3, and
    // the zone before the raise is kept.
    if (e.MLINK != 0) {
        const qint64 amounts[3] = {e.KKYU1, e.KKYU2, e.KKYU3};
        const qint64 wage = e.MLINK >= 1 && e.MLINK <= 3 ? amounts[e.MLINK - 1] : 0;
        p.zone = app::BandRaise(int(e.BANDID), int(e.YHYOUKA), wage).zoneBefore;
    }
    return p;
}

// One entry per row, in the same order.
std::vector<PersonalEmployee> personalEmployees(const data::AppState& st, const std::vector<data::EmployeeRow>& rows)
{
    std::vector<PersonalEmployee> out;
    out.reserve(rows.size());
    for (const data::EmployeeRow& e : rows)
        out.push_back(personalEmployee(st, e));
    return out;
}

// header is a local captured by reference and the printer refers to it; finish resets the printer
// so it does not outlive it. add dereferences printer, so start must have run before it. finish
// drops the page count; the result comes from printStreamedReport.
bool printPersonalReport(data::DataModule& dm, ReportWriter& w, PersonalReportKind kind, const SelectionRange& r,
                         platform::Progress& progress)
{
    data::AppState& st = dm.state;
    PersonalReportHeader header;
    const auto prepare = [&]() {
        header.yearLabel = app::YearLabel(st.EraDisplay, st.CurrentYear);
        header.companyName = st.CurrentCompany.KNA;
        header.today = st.TodayDate;
        header.marks = st.CompanyMarks;
        prepareReportWriter(w, st, personalReportLayoutName(kind), personalReportTitle(kind));
        w.setImagePath(st.ProgramDir + QStringLiteral("Picture"));
    };
    std::unique_ptr<PersonalReportPrinter> printer;
    const auto start = [&]() {
        printer = std::make_unique<PersonalReportPrinter>(w, kind, header);
    };
    const auto add = [&](data::EmployeeRow&& row) { printer->add(personalEmployee(st, std::move(row))); };
    const auto finish = [&]() { printer->finish(); printer.reset(); };
    return printStreamedReport(dm, w, r, progress, prepare, start, add, finish);
}

// The same report without progress reporting.
bool printPersonalReport(data::DataModule& dm, ReportWriter& w, PersonalReportKind kind, const SelectionRange& r)
{
    return printPersonalReport(dm, w, kind, r, platform::noProgress());
}

} // namespace reports
