/*
 * Lays out the group employee report on a ReportWriter and builds the same selection as CSV text.
 * GroupReportPrinter's Impl takes employees in mark order. When MCO changes it closes the running
 * group and starts a new page with fresh group sums. Each employee becomes one detail line through
 * wageTexts or raiseTexts and is added to both the group sums and the grand sums; endGroup and
 * finish then print a sum line and an average line. All printing steps share the page state
 * (pages_, line_), and line_ = 100 forces the next add onto a new page.
 */
#include "reports/GroupReport.h"

#include "common/SharedRoutines.h"
#include "platform/CsvText.h"
#include "platform/Progress.h"

namespace reports {

namespace {

// Whole amounts in the "#,##0" pattern; every amount column of detail, sum and average lines goes
// through this.
QString amount(qint64 v)
{
    return app::formatNumber(QStringLiteral("#,##0"), double(v));
}

// The columns of a detail line, left to right, with their alignment.
struct Column {
    // Name of the layout field whose rectangle positions this column; the Impl constructor looks
    // it up through fieldRect.
    const char* field;
    Align align;
};

// Returns a reference to a function-local static, so the Impl can keep it as cols_ for its whole
// life. Wage has 13 columns and raise 14, matching the 13 texts of wageTexts and the 14 of
// raiseTexts; any kind other than Wage gets the raise columns.
const std::vector<Column>& columns(GroupReportKind kind)
{
    static const std::vector<Column> wage = {
        {"SYAINCD", Align::Left}, {"SIMEI", Align::Left}, {"NENREI", Align::Right},
        {"KINZOKU", Align::Right}, {"KIHON1", Align::Right}, {"KIHON2", Align::Right},
        {"KIHON3", Align::Right}, {"KIHONKEI", Align::Right}, {"SYOTEATE", Align::Right},
        {"SYOTEI", Align::Right}, {"SYOYO1", Align::Right}, {"SYOYO2", Align::Right},
        {"NENSYU", Align::Right},
    };
    static const std::vector<Column> raise = {
        {"SYAINCD", Align::Left}, {"SIMEI", Align::Left}, {"HYOUKA", Align::Center},
        {"TOUKYU", Align::Right}, {"GOUHOU", Align::Right}, {"SYOUGOU", Align::Right},
        {"NKIHON", Align::Right}, {"UKIHON", Align::Right}, {"NSYOTEATE", Align::Right},
        {"USYOTEATE", Align::Right}, {"NSYOTEI", Align::Right}, {"SYOTEI", Align::Right},
        {"UPKIN", Align::Right}, {"UPRITSU", Align::Right},
    };
    return kind == GroupReportKind::Wage ? wage : raise;
}

// Sum of the five current allowances; printed lines, sums and CSV all use it, so their figures
// agree.
qint64 allowances(const data::EmployeeRow& e)
{
    return e.TEATE1 + e.TEATE2 + e.TEATE3 + e.TEATE4 + e.TEATE5;
}

// The same sum over next year's allowances NTEATE1..5.
qint64 nextAllowances(const data::EmployeeRow& e)
{
    return e.NTEATE1 + e.NTEATE2 + e.NTEATE3 + e.NTEATE4 + e.NTEATE5;
}

// Current base pay as the sum of items I..III.
qint64 currentBase(const data::EmployeeRow& e)
{
    return e.KKYU1 + e.KKYU2 + e.KKYU3;
}

// Sums of a group or of the whole report.
struct WageSums {
    // count is the number of employees added; age and service are summed so the average line can
    // divide them by count.
    qint64 count = 0, age = 0, service = 0;
    // Only the inputs are kept: base, monthly pay and annual income are recomputed from these by
    // wageTexts on each sum and average line.
    qint64 k1 = 0, k2 = 0, k3 = 0, allow = 0, bonus1 = 0, bonus2 = 0;
};

struct RaiseSums {
    // Head count shown in the grade column of the sum line and divisor of the average line.
    qint64 count = 0;
    // nextPay and pay are base plus allowances for next and current year; the raise amount and
    // rate of a sum line come from them.
    qint64 nextBase = 0, base = 0, nextAllow = 0, allow = 0, nextPay = 0, pay = 0;
};

// The texts of one wage list line, in column order.
QStringList wageTexts(const QString& code, const QString& name, const QString& age, const QString& service,
                      qint64 k1, qint64 k2, qint64 k3, qint64 allow, qint64 b1, qint64 b2)
{
    // Base and monthly pay are derived here, so detail, sum and average lines compute them alike.
    // Example: items 200000, 30000 and 0 with allowances 20000 give base 230000 and pay 250000;
    // with bonuses 500000 and 600000 the annual column shows 12 × 250000 + 1100000 = 4,100,000.
    const qint64 base = k1 + k2 + k3;
    const qint64 pay = base + allow;
    return {code, name, age, service, amount(k1), amount(k2), amount(k3), amount(base), amount(allow),
            amount(pay), amount(b1), amount(b2), amount(12 * pay + b1 + b2)};
}

QStringList raiseTexts(const QString& code, const QString& name, const QString& evaluation,
                       const QString& grade, const QString& step, const QString& promoted, qint64 nextBase,
                       qint64 base, qint64 nextAllow, qint64 allow, qint64 nextPay, qint64 pay, bool counted)
{
    // up is the monthly raise; the rate is its percentage of current pay, left empty when pay is
    // zero or counted is false. Example: nextPay 255000 over pay 250000 gives up 5000 and rate
    // 2.00.
    const qint64 up = nextPay - pay;
    QString rate;
    if (pay != 0 && counted)
        rate = app::formatNumber(QStringLiteral("#0.00"), double(up) * 100.0 / double(pay));
    // Order follows the raise columns: each next-year figure is followed by its rise over the
    // current one.
    return {code, name, evaluation, grade, step, promoted, amount(nextBase), amount(nextBase - base),
            amount(nextAllow), amount(nextAllow - allow), amount(nextPay), amount(pay), amount(up), rate};
}

} // namespace

class GroupReportPrinter::Impl {
public:
    // rects_ is filled in column order, so rects_[c] and cols_[c] describe the same column. header
    // is held by reference and must outlive the printer.
    Impl(ReportWriter& w, GroupReportKind kind, const GroupReportHeader& header)
        : w_(w), kind_(kind), header_(header), cols_(columns(kind))
    {
        for (const Column& c : cols_)
            rects_.push_back(w_.fieldRect(QString::fromLatin1(c.field)));
    }

    // Employees must arrive sorted by MCO, as employeeWhere orders them; an MCO that reappears
    // after another opens a second group with its own subtotal.
    void addEmployee(const GroupEmployee& g)
    {
        // The running group is closed with its subtotal before its sums are cleared; clearing
        // first would print zeros.
        if (!inGroup_ || g.row.MCO != mark_) {
            if (inGroup_)
                endGroup();
            inGroup_ = true;
            mark_ = g.row.MCO;
            wageGroup_ = {};
            raiseGroup_ = {};
            // 100 is past kGroupLinesPerPage, so the check below calls startPage.
            line_ = 100;   // every group starts on a new page
        }
        // line_ runs 0..31 on a page; at 32 the page is full.
        if (line_ >= kGroupLinesPerPage)
            startPage();
        printEmployee(g);
        // Each employee goes into the group and the grand sums at once, so the grand total does
        // not depend on the group sums.
        add(g, wageGroup_, raiseGroup_);
        add(g, wageTotal_, raiseTotal_);
        ++line_;
    }

    // Returns the page count; with no employees no page is started and the count stays 0.
    int finish()
    {
        if (inGroup_)
            endGroup();
        inGroup_ = false;
        // The grand total follows the last average line directly.
        if (line_ >= 30)
            startPage();
        ++line_;
        printSummary(wageTotal_, raiseTotal_, true);
        w_.printPage();
        w_.newPage();
        return pages_;
    }

private:
    // A summary needs one blank line and two printed lines. With line_ at 29, the blank is 29 and
    // the subtotal and average take 30 and 31, the last two lines of the page; from 30 on they
    // move to a new page.
    void endGroup()
    {
        if (line_ >= 30)
            startPage();
        ++line_;   // one empty line before the subtotal
        printSummary(wageGroup_, raiseGroup_, false);
    }

    void startPage()
    {
        if (pages_ > 0) {
            w_.printPage();
            w_.newPage();
        }
        ++pages_;
        line_ = 0;
        const QString title = groupReportTitle(kind_);
        w_.setFieldText(QStringLiteral("NENDO"), header_.yearLabel + QStringLiteral(" 年度　：　") + header_.companyName);
        w_.setFieldText(QStringLiteral("TITLE"), title);
        w_.setFieldText(QStringLiteral("YMD"), header_.today.toString(QStringLiteral("yyyy年MM月dd日"))
                                                   + QStringLiteral("　　P. ") + QString::number(pages_));
        w_.setFieldText(QStringLiteral("BUSYO"), header_.range);
        // Only the wage list sets the reference date and the item captions.
        if (kind_ == GroupReportKind::Wage) {
            w_.setFieldText(QStringLiteral("KIJUNBI"), referenceDateText(header_.referenceDate));
            w_.setFieldText(QStringLiteral("CKIHON1"), QStringLiteral("項目Ⅰ"));
            w_.setFieldText(QStringLiteral("CKIHON2"), QStringLiteral("項目Ⅱ"));
            w_.setFieldText(QStringLiteral("CKIHON3"), QStringLiteral("項目Ⅲ"));
        }
        w_.setLineStyle(0);
        w_.setLineWidth(0);
        const LayoutRect& first = rects_.front();
        w_.drawLine(first.left - kGroupRuleMargin, first.top - kGroupLinePitch,
                    rects_.back().right + kGroupRuleMargin, first.top - kGroupLinePitch);
        drawLineRules(-1);
    }

    // The vertical rules of line k and the horizontal rule below it.
    void drawLineRules(int k)
    {
        const int dy = k * kGroupLinePitch;
        w_.setLineStyle(0);
        w_.setLineWidth(0);
        // A vertical rule left of each column and one right of the last, each kGroupRuleMargin
        // outside the rectangle.
        for (const LayoutRect& r : rects_)
            w_.drawLine(r.left - kGroupRuleMargin, r.top + dy, r.left - kGroupRuleMargin, r.bottom + dy);
        const LayoutRect& last = rects_.back();
        w_.drawLine(last.right + kGroupRuleMargin, last.top + dy, last.right + kGroupRuleMargin, last.bottom + dy);
        drawRuleBelow(k, 0);
    }

    // Draws the rule on the boundary between lines k and k+1, from column fromColumn to the right
    // edge; summaries pass 1 or 2 to leave the leading columns open.
    void drawRuleBelow(int k, size_t fromColumn)
    {
        const int y = rects_.front().top + (k + 1) * kGroupLinePitch;
        w_.setLineStyle(0);
        w_.setLineWidth(0);
        w_.drawLine(rects_[fromColumn].left - kGroupRuleMargin, y, rects_.back().right + kGroupRuleMargin, y);
    }

    void printTexts(const QStringList& texts)
    {
        // Texts go on the current line_, padded down from the line's top; texts needs at least as
        // many entries as cols_.
        const int dy = line_ * kGroupLinePitch + kGroupTextPadding;
        for (size_t c = 0; c < cols_.size(); ++c)
            w_.drawText(rects_[c].moved(0, dy), texts[qsizetype(c)], cols_[c].align);
    }

    // Draws one detail line and its rules at line_; addEmployee advances line_ afterwards.
    void printEmployee(const GroupEmployee& g)
    {
        const data::EmployeeRow& e = g.row;
        if (kind_ == GroupReportKind::Wage) {
            printTexts(wageTexts(e.SCOT, e.SNA, QString::number(g.age), QString::number(g.service), e.KKYU1,
                                 e.KKYU2, e.KKYU3, allowances(e), e.SYOUYO, e.SYOUYO2));
        } else {
            // Uses nextBase as the caller resolved it, including any matrix raise; the CSV
            // recomputes without the matrix.
            const qint64 next = g.nextBase[0] + g.nextBase[1] + g.nextBase[2];
            const qint64 nextAllow = nextAllowances(e);
            printTexts(raiseTexts(e.SCOT, e.SNA, e.HKIGOU, QString::number(e.TOUKYU), QString::number(e.GOUHOU),
                                  QString::number(e.SGOUHOU), next, currentBase(e), nextAllow, allowances(e),
                                  next + nextAllow, currentBase(e) + allowances(e), true));
        }
        drawLineRules(line_);
    }

    // Fills both sum kinds for every employee regardless of the report kind; printSummary reads
    // the matching one.
    static void add(const GroupEmployee& g, WageSums& ws, RaiseSums& rs)
    {
        const data::EmployeeRow& e = g.row;
        ++ws.count;
        ws.age += g.age;
        ws.service += g.service;
        ws.k1 += e.KKYU1;
        ws.k2 += e.KKYU2;
        ws.k3 += e.KKYU3;
        ws.allow += allowances(e);
        ws.bonus1 += e.SYOUYO;
        ws.bonus2 += e.SYOUYO2;

        const qint64 next = g.nextBase[0] + g.nextBase[1] + g.nextBase[2];
        ++rs.count;
        rs.nextBase += next;
        rs.base += currentBase(e);
        rs.nextAllow += nextAllowances(e);
        rs.allow += allowances(e);
        rs.nextPay += next + nextAllowances(e);
        rs.pay += currentBase(e) + allowances(e);
    }

    // The subtotal (or total) line, the average line after it and the rule below the average.
    void printSummary(const WageSums& ws, const RaiseSums& rs, bool grand)
    {
        if (kind_ == GroupReportKind::Wage) {
            const qint64 n = ws.count;
            // The age column of the sum line shows the head count, and the service column stays
            // empty.
            printTexts(wageTexts(QString(), grand ? QStringLiteral("　合計") : QStringLiteral("　　　　小計"),
                                 QString::number(n), QString(), ws.k1, ws.k2, ws.k3, ws.allow, ws.bonus1,
                                 ws.bonus2));
            ++line_;
            // Age and service average to one decimal; a zero count gives 0.0.
            const auto avg1 = [n](qint64 sum) {
                return app::formatNumber(QStringLiteral("#0.0"), n ? double(sum) / double(n) : 0.0);
            };
            // Amounts average by integer division, so 10 over 3 employees shows 3. The average
            // line's base, pay and annual income are recomputed from these truncated values.
            const auto avg = [n](qint64 sum) { return n ? sum / n : 0; };
            printTexts(wageTexts(QString(), grand ? QStringLiteral("　平均") : QStringLiteral("　　　　平均"),
                                 avg1(ws.age), avg1(ws.service), avg(ws.k1), avg(ws.k2), avg(ws.k3),
                                 avg(ws.allow), avg(ws.bonus1), avg(ws.bonus2)));
            // The rule under the average starts at column 2, leaving code and name open.
            drawRuleBelow(line_, 2);
        } else {
            const qint64 n = rs.count;
            // The grade column shows the head count, and the rate appears only when that count is
            // nonzero.
            printTexts(raiseTexts(QString(), grand ? QStringLiteral("　合計") : QStringLiteral("　　　小計"),
                                  QString(), QString::number(n), QString(), QString(), rs.nextBase, rs.base,
                                  rs.nextAllow, rs.allow, rs.nextPay, rs.pay, n != 0));
            ++line_;
            const auto avg = [n](qint64 sum) { return n ? sum / n : 0; };
            // No rate on the average line. Its differences come from truncated averages: nextBase
            // 2 and base 1 over 2 employees show 1 − 0 = 1, though the summed difference 1
            // averages to 0.
            printTexts(raiseTexts(QString(), grand ? QStringLiteral("　平均") : QStringLiteral("　　　平均"),
                                  QString(), QString(), QString(), QString(), avg(rs.nextBase), avg(rs.base),
                                  avg(rs.nextAllow), avg(rs.allow), avg(rs.nextPay), avg(rs.pay), false));
            // The grand total's rule starts at column 1, a group's at column 2.
            drawRuleBelow(line_, grand ? 1 : 2);
        }
    }

    ReportWriter& w_;
    GroupReportKind kind_;
    const GroupReportHeader& header_;
    // Refers to the static table from columns(), which lasts for the whole program.
    const std::vector<Column>& cols_;
    std::vector<LayoutRect> rects_;
    // Pages started so far; finish returns it.
    int pages_ = 0;
    // Index on the current page of the next line to print; 100 means a page break is due.
    int line_ = 0;
    bool inGroup_ = false;
    // MCO of the group being printed; meaningful only while inGroup_ is true.
    qint64 mark_ = 0;
    // Group sums are cleared at each mark change, while the totals run over the whole report.
    WageSums wageTotal_, wageGroup_;
    RaiseSums raiseTotal_, raiseGroup_;
};

// The printer owns its Impl; the writer and header stay owned by the caller.
GroupReportPrinter::GroupReportPrinter(ReportWriter& w, GroupReportKind kind, const GroupReportHeader& header)
    : impl_(std::make_unique<Impl>(w, kind, header))
{
}

GroupReportPrinter::~GroupReportPrinter() = default;

void GroupReportPrinter::add(const GroupEmployee& employee) { impl_->addEmployee(employee); }

int GroupReportPrinter::finish() { return impl_->finish(); }

// A code of 0 or below means no choice: it becomes -1 so the BETWEEN bounds include every code
// from the first, and the text is cleared so rangeDescription leaves it out.
void normalizeStart(int& code, QString& text)
{
    if (code <= 0) {
        code = -1;
        text.clear();
    }
}

// Likewise an end code of 0 or below becomes 999 with its text cleared.
void normalizeEnd(int& code, QString& text)
{
    if (code <= 0) {
        code = 999;
        text.clear();
    }
}

// Checks mark, grade and form in that order and returns the first message; equal start and end
// pass.
QString checkSelectionRange(const SelectionRange& r)
{
    if (r.markEnd < r.markStart)
        return QStringLiteral("マーク範囲の指定に誤りがあります。");
    if (r.gradeEnd < r.gradeStart)
        return QStringLiteral("等級範囲の指定に誤りがあります。");
    if (r.formEnd < r.formStart)
        return QStringLiteral("就労形態範囲の指定に誤りがあります。");
    return {};
}

// The mark part comes first, and a start equal to its end is written once. Each later part adds "
// ／ " only when something is already written and it has a text. Example: mark A to A, grade 1 to 3
// and empty form texts give "A ／ 1～3".
QString rangeDescription(const SelectionRange& r)
{
    QString s = r.markStartText;
    if (r.markStartText != r.markEndText)
        s += QStringLiteral("～") + r.markEndText;
    const auto part = [&s](const QString& start, const QString& end) {
        if (!s.isEmpty() && (!start.isEmpty() || !end.isEmpty()))
            s += QStringLiteral(" ／ ");
        s += start;
        if (start != end)
            s += QStringLiteral("～") + end;
    };
    part(r.gradeStartText, r.gradeEndText);
    part(r.formStartText, r.formEndText);
    return s;
}

// BETWEEN includes both ends; grade filters TOUKYU and form filters SM1. The ORDER BY on MCO is
// what keeps GroupReportPrinter's groups contiguous.
QString employeeWhere(const SelectionRange& r, int nendo, int kco)
{
    return QStringLiteral(" WHERE ( MCO BETWEEN %1 AND %2 )  AND ( TOUKYU BETWEEN %3 AND %4 )  AND ( SM1 BETWEEN %5 AND %6 )"
                          "  AND NENDO = %7 AND KCO = %8 ORDER BY KCO,MCO,SCO")
        .arg(r.markStart)
        .arg(r.markEnd)
        .arg(r.gradeStart)
        .arg(r.gradeEnd)
        .arg(r.formStart)
        .arg(r.formEnd)
        .arg(nendo)
        .arg(kco);
}

// JISEKI overwrites first and MLINK second, so when both name one item the matrix raise wins:
// JISEKI 2 and MLINK 2 give item II = matrixRaise(KKYU2). Values outside 1..3, withMatrix false or
// an empty matrixRaise skip that step.
std::array<qint64, 3> nextYearBase(const data::EmployeeRow& e, bool withMatrix,
                                   const std::function<qint64(qint64)>& matrixRaise)
{
    std::array<qint64, 3> next{e.NKKYU1, e.NKKYU2, e.NKKYU3};
    if (e.JISEKI >= 1 && e.JISEKI <= 3)
        next[size_t(e.JISEKI - 1)] = e.NKIN;
    if (withMatrix && matrixRaise && e.MLINK >= 1 && e.MLINK <= 3) {
        const std::array<qint64, 3> current{e.KKYU1, e.KKYU2, e.KKYU3};
        next[size_t(e.MLINK - 1)] = matrixRaise(current[size_t(e.MLINK - 1)]);
    }
    return next;
}

// A number whose decimal form is not eight digits, such as 0, keeps only the fixed words.
QString referenceDateText(int yyyymmdd)
{
    const QString d = QString::number(yyyymmdd);
    const bool whole = d.size() == 8;
    return QStringLiteral("年齢・勤続は") + (whole ? d.mid(0, 4) : QString()) + QStringLiteral("年")
           + (whole ? d.mid(4, 2) : QString()) + QStringLiteral("月") + (whole ? d.mid(6, 2) : QString())
           + QStringLiteral("日現在");
}

QString groupReportTitle(GroupReportKind kind)
{
    return kind == GroupReportKind::Wage ? QStringLiteral("グループ別社員賃金レポート")
                                         : QStringLiteral("グループ別社員昇給レポート");
}

QString groupReportLayoutName(GroupReportKind kind)
{
    return kind == GroupReportKind::Wage ? QStringLiteral("PrintSyainSalaryList") : QStringLiteral("PrintSyainUpList");
}

// On cancellation printEach returns -1 and finish is never called, so the last page is not
// printed.
int buildGroupReport(ReportWriter& w, GroupReportKind kind, const std::vector<GroupEmployee>& employees,
                     const GroupReportHeader& header, platform::Progress& progress)
{
    GroupReportPrinter printer(w, kind, header);
    return printEach(printer, employees, progress);
}

int buildGroupReport(ReportWriter& w, GroupReportKind kind, const std::vector<GroupEmployee>& employees,
                     const GroupReportHeader& header)
{
    // The same report without progress reporting.
    return buildGroupReport(w, kind, employees, header, platform::noProgress());
}

// The raise heading has 13 names; the printed rate column has no CSV counterpart.
QString groupReportCsvHeader(GroupReportKind kind)
{
    if (kind == GroupReportKind::Wage)
        return QStringLiteral("社員コード,氏名,年齢,勤続年数,項目Ⅰ,項目Ⅱ,項目Ⅲ,基本給,諸手当,所定給,上期賞与,下期賞与,年間収入\r\n");
    return QStringLiteral("社員コード,氏名,評価,等級,号俸,昇格号俸,New基本給,Up基本給,New諸手当,Up諸手当,New所定給,所定給,昇給額\r\n");
}

// Numbers go out as plain integers without separators, unlike the printed amounts.
QString groupReportCsvLine(GroupReportKind kind, const GroupEmployee& g)
{
    const auto n = [](qint64 v) { return QString::number(v); };
    const data::EmployeeRow& e = g.row;
    if (kind == GroupReportKind::Wage) {
        // Same derivation as wageTexts: base, pay, and annual income as 12 × pay plus both
        // bonuses.
        const qint64 base = currentBase(e);
        const qint64 pay = base + allowances(e);
        return platform::csvLine({e.SCOT, e.SNA, n(g.age), n(g.service), n(e.KKYU1), n(e.KKYU2), n(e.KKYU3), n(base),
                                  n(allowances(e)), n(pay), n(e.SYOUYO), n(e.SYOUYO2),
                                  n(12 * pay + e.SYOUYO + e.SYOUYO2)});
    }
    // The file carries the wage-table amounts but not the matrix raise.
    const auto items = nextYearBase(e, false, {});
    // Next-year base from NKKYU with the JISEKI wage-table item. The last column is next monthly
    // pay minus current pay.
    const qint64 next = items[0] + items[1] + items[2];
    const qint64 nextAllow = nextAllowances(e);
    const qint64 pay = currentBase(e) + allowances(e);
    return platform::csvLine({e.SCOT, e.SNA, e.HKIGOU, n(e.TOUKYU), n(e.GOUHOU), n(e.SGOUHOU), n(next),
                              n(next - currentBase(e)), n(nextAllow), n(nextAllow - allowances(e)), n(next + nextAllow),
                              n(pay), n(next + nextAllow - pay)});
}

// The heading comes first, then one line per employee in the given order; an empty list yields the
// heading alone.
QString groupReportCsv(GroupReportKind kind, const std::vector<GroupEmployee>& employees)
{
    QString out = groupReportCsvHeader(kind);
    for (const GroupEmployee& g : employees)
        out += groupReportCsvLine(kind, g);
    return out;
}

} // namespace reports
