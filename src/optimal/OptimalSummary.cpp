/*
 * Turns a regression summary into the result screen's table and its plain-language reading.
 * buildSummaryTable writes the heading row and fills the readings first. When a fit exists it adds
 * one row per coefficient, a blank row and a block of fit statistics. For each figure it picks
 * either a formatted cell or "－", depending on what the summary's status defines. summaryReadings
 * follows the same status: a sentence on what the status rules out, the F test, each p value, each
 * VIF above 10 with its partner attribute, and the attribute with the largest standardised
 * coefficient.
 */
#include "optimal/OptimalSummary.h"

#include "common/SharedRoutines.h"
#include "optimal/OptimalWage.h"

#include <cmath>
#include <cstddef>

namespace optimal {

using analysis::RegressionSummary;
using analysis::SummaryStatus;

namespace {

// Which figures a status leaves defined (see SummaryStatus).
bool fitted(const RegressionSummary& s) { return s.status != SummaryStatus::NotFitted; }
// Standard errors and intervals exist for Complete and for PerfectFit; the PerfectFit reading says
// those errors are 0, so only the tests are missing there.
bool hasErrors(const RegressionSummary& s)
{
    return s.status == SummaryStatus::Complete || s.status == SummaryStatus::PerfectFit;
}
// t, p and F values are shown only for a Complete summary; every other status shows them as "－".
bool hasTests(const RegressionSummary& s) { return s.status == SummaryStatus::Complete; }
// R, R² and standardised coefficients need a target that varies: when every amount is the same
// there is no variation for them to measure.
bool hasCorrelation(const RegressionSummary& s) { return fitted(s) && s.status != SummaryStatus::ConstantTarget; }
// A residual standard deviation needs at least one residual degree of freedom, so
// NoResidualDegrees, where n equals the attribute count plus one, shows "－".
bool hasResidualSD(const RegressionSummary& s) { return fitted(s) && s.residualDf > 0; }

// Pictures are written as UTF-16 literals so the Japanese headings and number patterns pass
// through unchanged.
QString format(const char16_t* picture, double v) { return app::formatNumber(QString::fromUtf16(picture), v); }

// The shown text is rounded but the cell also keeps the unrounded value, which is what a
// spreadsheet export should write.
SummaryCell figure(const char16_t* picture, double v) { return {format(picture, v), v}; }
SummaryCell label(const QString& text) { return {text, std::nullopt}; }
// Undefined figures carry no value, so an export cannot mistake "－" for zero.
SummaryCell undefined() { return {QStringLiteral("－"), std::nullopt}; }

// A tiny p such as 0.00003 would round to 0.0000, so it is shown as "<0.0001"; pCell still keeps
// 0.00003 as its value.
QString pText(double p) { return p < 0.0001 ? QStringLiteral("<0.0001") : format(u"0.0000", p); }
SummaryCell pCell(double p) { return {pText(p), p}; }

SummaryCell amount(double v) { return figure(u"#,##0.0000", v); }

// names holds the target at index 0, so attribute j (1-based, like the coefficient index) is
// names[j]; a missing name becomes "X" plus j, e.g. "X3".
QString attributeName(const analysis::RegressionNames& names, int j)
{
    return std::size_t(j) < names.size() ? names[std::size_t(j)] : QStringLiteral("X") + QString::number(j);
}

QString targetName(const analysis::RegressionNames& names)
{
    return names.empty() ? QStringLiteral("目的変数") : nameOf(names.front());
}

// A yen amount per unit of an attribute, as the reading writes it.
QString perUnit(double b)
{
    // The sign is dropped because the sentence itself says 高く or 低く; amounts of 10 or more are
    // shown without decimals and smaller ones with two, e.g. 3.456 keeps two.
    const double a = std::fabs(b);
    return a >= 10 ? format(u"#,##0", a) : format(u"#,##0.00", a);
}

} // namespace

SummaryTable buildSummaryTable(const RegressionSummary& s, const analysis::RegressionNames& names)
{
    SummaryTable t;
    SummaryRow head;
    for (const char16_t* h : {u"項目", u"推定値", u"標準誤差", u"t値", u"p値", u"95%信頼区間 下限",
                              u"95%信頼区間 上限", u"VIF", u"標準化係数"})
        head.push_back(label(QString::fromUtf16(h)));
    t.rows.push_back(head);
    // The readings are filled before the fit check, so even an unfitted summary carries its one
    // explanatory sentence.
    t.readings = summaryReadings(s, names);
    // Without a fit the table is the heading row only.
    if (!fitted(s))
        return t;

    // coefficients[0] is the intercept and j doubles as the index into names, which also begin
    // with the target.
    for (std::size_t j = 0; j < s.coefficients.size(); ++j) {
        const analysis::CoefficientSummary& c = s.coefficients[j];
        SummaryRow row;
        row.push_back(label(j == 0 ? QStringLiteral("切片") : attributeName(names, int(j))));
        row.push_back(amount(c.estimate));
        row.push_back(hasErrors(s) ? amount(c.standardError) : undefined());
        row.push_back(hasTests(s) ? figure(u"#,##0.000", c.t) : undefined());
        row.push_back(hasTests(s) ? pCell(c.p) : undefined());
        row.push_back(hasErrors(s) ? amount(c.lower) : undefined());
        row.push_back(hasErrors(s) ? amount(c.upper) : undefined());
        // The intercept has no VIF and no standardised coefficient, so its last two cells are
        // empty labels rather than "－".
        if (j == 0) {
            row.push_back(label({}));
            row.push_back(label({}));
        } else {
            // VIF is shown for every fitted status, because it depends only on the attributes and
            // not on the residuals.
            row.push_back(figure(u"#,##0.00", c.vif));
            row.push_back(hasCorrelation(s) ? figure(u"0.0000", c.standardised) : undefined());
        }
        t.rows.push_back(row);
    }

    // Each statistics row starts as kSummaryColumns empty cells; only the name (column 0), the
    // value (column 1) and, for F, its p value (column 4, the p値 column) are filled.
    auto line = [&t](const QString& name, SummaryCell value, SummaryCell p = label({})) {
        SummaryRow row(kSummaryColumns);
        row[0] = label(name);
        row[1] = std::move(value);
        row[4] = std::move(p);
        t.rows.push_back(std::move(row));
    };
    // An empty row separates the coefficients from the fit statistics, as the header's layout
    // describes.
    t.rows.push_back(SummaryRow(kSummaryColumns));
    line(QStringLiteral("社員数"), figure(u"#,##0", s.n));
    line(QStringLiteral("残差の自由度"), figure(u"#,##0", s.residualDf));
    line(QStringLiteral("残差標準偏差"), hasResidualSD(s) ? amount(s.residualSD) : undefined());
    line(QStringLiteral("重相関R"), hasCorrelation(s) ? figure(u"0.0000000", s.R) : undefined());
    line(QStringLiteral("決定係数R2"), hasCorrelation(s) ? figure(u"0.0000000", s.R2) : undefined());
    line(QStringLiteral("自由度調整済みR2"), hasErrors(s) ? figure(u"0.0000000", s.adjustedR2) : undefined());
    // F tests the attributes together, so with k = 0 (intercept only) there is nothing to test
    // even when the summary is Complete.
    const bool hasF = hasTests(s) && s.k > 0;
    line(QStringLiteral("F値"), hasF ? figure(u"#,##0.000", s.F) : undefined(), hasF ? pCell(s.Fp) : undefined());
    return t;
}

QStringList summaryReadings(const RegressionSummary& s, const analysis::RegressionNames& names)
{
    QStringList out;
    const QString target = targetName(names);
    // NotFitted returns at once; the other non-Complete statuses add one sentence and fall
    // through, so the VIF sentences can still follow.
    switch (s.status) {
    case SummaryStatus::NotFitted:
        out << QStringLiteral("回帰分析の結果がないため、統計量はありません。");
        return out;
    case SummaryStatus::ConstantTarget:
        out << QStringLiteral("対象の社員の") + target
                + QStringLiteral("がすべて同じ額のため、説明変数で違いを説明することはできません。"
                                 "決定係数・標準誤差・t値・p値・F値・標準化係数は求められません。");
        break;
    case SummaryStatus::NoResidualDegrees:
        out << QStringLiteral("対象の社員数（") + QString::number(s.n)
                + QStringLiteral("人）が説明変数の数＋１と同じため、回帰式は全員の額をそのまま再現してしまいます。"
                                 "標準誤差・t値・p値・信頼区間・F値は求められません。"
                                 "対象の社員を増やすか、説明変数を減らしてください。");
        break;
    case SummaryStatus::PerfectFit:
        out << QStringLiteral("全員の") + target
                + QStringLiteral("が回帰式どおりの額で、残差がありません。係数は誤差なく決まっており（標準誤差0）、"
                                 "t値・p値・F値は求められません。");
        break;
    case SummaryStatus::Complete:
        break;
    }

    // Verdict thresholds: F p below 0.01, below 0.05, otherwise not significant; R² is also given
    // as a percent, e.g. 0.8234 reads 82.3%.
    if (hasTests(s) && s.k > 0) {
        QString verdict;
        if (s.Fp < 0.01)
            verdict = QStringLiteral("1%水準で有意です。選んだ説明変数全体で、社員ごとの") + target
                + QStringLiteral("の違いを説明できています。");
        else if (s.Fp < 0.05)
            verdict = QStringLiteral("5%水準で有意です。選んだ説明変数全体で、社員ごとの") + target
                + QStringLiteral("の違いをある程度説明できています。");
        else
            verdict = QStringLiteral("有意ではありません。選んだ説明変数では、社員ごとの") + target
                + QStringLiteral("の違いを説明できているとは言えません。");
        out << QStringLiteral("F値 ") + format(u"#,##0.000", s.F) + QStringLiteral("（p値 ") + pText(s.Fp)
                + QStringLiteral("）：") + verdict + QStringLiteral("決定係数R2は ") + format(u"0.000", s.R2)
                + QStringLiteral("で、") + target + QStringLiteral("のばらつきの ") + format(u"0.0", s.R2 * 100)
                + QStringLiteral("% を説明しています。");
    }

    // Per-coefficient sentences need p values, so they appear only for Complete; the intercept
    // gets a note that it is usually not read.
    if (hasTests(s)) {
        for (std::size_t j = 0; j < s.coefficients.size(); ++j) {
            const analysis::CoefficientSummary& c = s.coefficients[j];
            if (j == 0) {
                out << QStringLiteral("切片：p値 ") + pText(c.p)
                        + QStringLiteral("。切片は説明変数がすべて0のときの") + target
                        + QStringLiteral("にあたる値で、ふつうは読む必要はありません。");
                continue;
            }
            const QString name = attributeName(names, int(j));
            const QString head = name + QStringLiteral("：p値 ") + pText(c.p) + QStringLiteral("。");
            const QString effect = QStringLiteral("他の説明変数が同じなら、") + name + QStringLiteral("が1増えるごとに")
                + target + QStringLiteral("は約") + perUnit(c.estimate)
                + (c.estimate >= 0 ? QStringLiteral("円高くなります") : QStringLiteral("円低くなります"));
            // The levels are 1%, 5% and 10%; only the first two add the yen effect, e.g. p = 0.07
            // reads "only at 10%" with no amount.
            if (c.p < 0.01)
                out << head + QStringLiteral("1%水準で有意です。") + effect
                        + QStringLiteral("。偶然でこの関係が現れることはまず考えられません。");
            else if (c.p < 0.05)
                out << head + QStringLiteral("5%水準で有意です。") + effect
                        + QStringLiteral("。偶然とは考えにくい関係です。");
            else if (c.p < 0.10)
                out << head + QStringLiteral("10%水準でのみ有意です。") + name + QStringLiteral("が")
                        + target + QStringLiteral("に影響している可能性はありますが、確かとは言えません。");
            else
                out << head + QStringLiteral("有意ではありません。この会社のデータからは、") + name
                        + QStringLiteral("が（他の説明変数とは別に）") + target
                        + QStringLiteral("に影響しているとは言えません。");
        }
    }

    // Collinearity: each attribute above 10, with the one it moves with.
    const int k = s.k;
    // Correlations are read as a k×k row-major matrix of the attributes alone (no intercept); if
    // the size differs, no partner is looked for and the single-attribute sentence is used.
    const bool haveCorrelations = s.correlations.size() == std::size_t(k) * std::size_t(k);
    // told marks attributes already named as a partner. If A and B both exceed 10 and correlate at
    // 0.95, A's sentence names B, and B gets no sentence of its own.
    std::vector<bool> told(std::size_t(k), false);
    bool anyHigh = false;
    // Attribute j's VIF sits in coefficient j + 1; the bound check stops at whichever list is
    // shorter.
    for (int j = 0; j < k && std::size_t(j + 1) < s.coefficients.size(); ++j) {
        const double vif = s.coefficients[std::size_t(j + 1)].vif;
        // Written as a negation so that a NaN VIF is skipped as well as values of 10 or less.
        if (!(vif > 10))
            continue;
        // Set before the told check, so an attribute reported only as a partner still suppresses
        // the "all VIFs at most 10" sentence.
        anyHigh = true;
        if (told[std::size_t(j)])
            continue;
        int partner = -1;
        double strongest = 0;
        // The partner is the other attribute with the largest absolute correlation with j; the
        // diagonal is skipped.
        for (int i = 0; haveCorrelations && i < k; ++i) {
            const double r = std::fabs(s.correlations[std::size_t(j) * std::size_t(k) + std::size_t(i)]);
            if (i != j && r > strongest) {
                strongest = r;
                partner = i;
            }
        }
        const QString name = attributeName(names, j + 1);
        // A pair is named only at |r| ≥ 0.9. Otherwise 1 − 1/VIF gives the attribute's R² on the
        // others, e.g. VIF 12.5 gives 0.920.
        if (partner >= 0 && strongest >= 0.9) {
            const QString other = attributeName(names, partner + 1);
            const double otherVif = s.coefficients[std::size_t(partner + 1)].vif;
            told[std::size_t(partner)] = true;
            out << name + QStringLiteral("（VIF ") + format(u"#,##0.0", vif) + QStringLiteral("）と") + other
                    + QStringLiteral("（VIF ") + format(u"#,##0.0", otherVif) + QStringLiteral("）：相関係数 ")
                    + format(u"0.000", s.correlations[std::size_t(j) * std::size_t(k) + std::size_t(partner)])
                    + QStringLiteral("でほとんど一緒に動いており、この会社のデータでは") + name + QStringLiteral("と")
                    + other
                    + QStringLiteral("の影響を見分けられません。二つの係数とp値は当てにならないため、"
                                     "どちらか一方を外して分析し直すことをおすすめします。");
        } else {
            out << name + QStringLiteral("（VIF ") + format(u"#,##0.0", vif) + QStringLiteral("）：") + name
                    + QStringLiteral("は他の説明変数の組み合わせでほとんど決まってしまい（決定係数 ")
                    + format(u"0.000", 1 - 1 / vif)
                    + QStringLiteral("）、その影響を他と見分けられません。係数とp値は当てにならないため、"
                                     "説明変数の選び方を見直してください。");
        }
    }
    // With one attribute there is nothing for it to overlap with, so the all-clear sentence needs
    // at least two.
    if (!anyHigh && k >= 2)
        out << QStringLiteral("VIFはすべて10以下で、説明変数どうしの重なり（多重共線性）は問題になりません。");

    // The search starts at attribute 1 and replaces it only on a strictly larger absolute value,
    // so on a tie the earlier attribute wins.
    if (hasTests(s) && k >= 2) {
        int largest = 1;
        for (int j = 2; j <= k; ++j)
            if (std::fabs(s.coefficients[std::size_t(j)].standardised)
                > std::fabs(s.coefficients[std::size_t(largest)].standardised))
                largest = j;
        out << QStringLiteral("標準化係数（単位をそろえた係数）の絶対値が最も大きいのは") + attributeName(names, largest)
                + QStringLiteral("で、選んだ説明変数の中では") + target
                + QStringLiteral("の違いに最も大きく効いています。");
    }
    return out;
}

}  // namespace optimal
