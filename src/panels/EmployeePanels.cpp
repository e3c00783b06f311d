/*
 * Builds the texts and figures the employee panels show and writes the optimal wage panel's
 * update, all without widgets. keysOf turns the open company and year into number strings that
 * readEmployee and updateFitPanel splice into their conditions on NENDO, KCO and SCO.
 * infoPanelTexts and fitPanelValues only format a row that was already read. updateFitPanel reads
 * the row again inside one transaction, sets HCO and KKYU3, writes it back and reports the result
 * in a FitUpdateOutcome for the caller to show.
 */
#include "panels/EmployeePanels.h"

#include "common/SharedRoutines.h"
#include "data/Common.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"

#include <algorithm>

namespace panels {

namespace {

// Both keys are kept as decimal text, ready to be concatenated into SQL conditions.
struct Keys {
    QString kco;
    QString nendo;
};

// The open company's code and year as numbers, so that only numbers reach a condition.
Keys keysOf(const data::DataModule& dm)
{
    const data::OpenCompanySettings& c = dm.state.CurrentCompany;
    return {QString::number(app::VarToIntSafe(c.KCO)), QString::number(app::VarToIntSafe(c.NENDO))};
}

// Amounts on the wage information rows: thousands grouped, with " 円" after the figure.
QString yen(qint64 v)
{
    return app::formatNumber(QStringLiteral("#,##0 円"), double(v));
}

} // namespace

// Kind 5 has no panel, so it falls to the default and gives an empty caption, as do 0 and any
// other unlisted number.
QString panelCaption(int panelKind)
{
    switch (panelKind) {
    case kind::Profile: return QStringLiteral("1.プロフィール");
    case kind::Evaluation: return QStringLiteral("2.人事考課");
    case kind::Career: return QStringLiteral("3.キャリア");
    case kind::WageInfo: return QStringLiteral("4.賃金情報");
    case kind::OptimalWage: return QStringLiteral("6.最適賃金");
    case kind::Image: return QStringLiteral("7.イメージ");
    default: return {};
    }
}

bool readEmployee(data::DataModule& dm, int employeeCode, data::EmployeeRow& row)
{
    const Keys k = keysOf(dm);
    // The statement is left in dm.state.SqlSelect and SqlWhere, so the shared state holds the last
    // employee read.
    dm.state.SqlSelect = QStringLiteral("SELECT * FROM VSYAIN");
    dm.state.SqlWhere = QStringLiteral(" WHERE NENDO = ") + k.nendo + QStringLiteral("     AND KCO = ") + k.kco
        + QStringLiteral("     AND SCO = ") + QString::number(employeeCode);
    // Both the call and row.ok must hold: a read that succeeds but finds no employee comes back
    // with row.ok false.
    return data::SelectRow(dm.yearDb, dm.yearQuery, false, dm.state.SqlSelect, dm.state.SqlWhere, row) && row.ok;
}

QPoint keptOnScreen(const QRect& frame, const QRect& available)
{
    // QRect::right() is left + width - 1, hence the +1. Example: a 300-wide frame at x 1700 on an
    // area from 0 to 1919 gives min(1700, 1620) = 1620; a 2000-wide frame gives max(0, -80) = 0,
    // the left edge.
    QPoint at = frame.topLeft();
    at.setX(std::max(available.left(), std::min(at.x(), available.right() + 1 - frame.width())));
    at.setY(std::max(available.top(), std::min(at.y(), available.bottom() + 1 - frame.height())));
    return at;
}

QString employeeLine(const data::EmployeeRow& row, const QString& separator)
{
    return row.SCO + separator + row.SNA;
}

InfoPanelTexts infoPanelTexts(int panelKind, const data::EmployeeRow& r, const data::AppState& state)
{
    InfoPanelTexts t;
    t.caption = panelCaption(panelKind);
    t.employeeLine = employeeLine(r, QStringLiteral("  "));
    // Titles come from UTF-8 literals; an empty fifth title and value leave that row blank.
    auto rows = [&](std::array<const char*, 5> titles, std::array<QString, 5> values) {
        for (size_t i = 0; i < 5; ++i)
            t.titles[i] = QString::fromUtf8(titles[i]);
        t.values = std::move(values);
    };
    switch (panelKind) {
    case kind::Profile:
        rows({"社員番号:", "年　　齢　:", "勤　　続　:", "学　　歴　:", "専　　攻　:"},
             {r.SCOT, QString::number(r.NENREI), QString::number(r.KINZOKU), r.GAKU, r.SENKOU});
        break;
    case kind::Evaluation:
        rows({"３年前　:", "２年前　:", "１年前　:", "本年度　:", ""}, {r.HNA3, r.HNA2, r.HNA1, r.HKIGOU, QString()});
        break;
    case kind::Career: {
        // TK is read only for TOUKYU 1 to 9, at index TOUKYU - 1; any other grade, 0 included,
        // shows nothing.
        const QString grade = r.TOUKYU >= 1 && r.TOUKYU <= 9 ? state.CurrentCompany.TK[size_t(r.TOUKYU - 1)] : QString();
        // The third row shows the pay step under the title the form has always had.
        rows({"役　職　:", "等　級　:", "学　歴　:", "滞　留　:", ""},
             {r.YAKU, grade, QString::number(r.GOUHOU), QString::number(app::AgeFromDate(int(r.THI))) + QStringLiteral(" 年"),
              QString()});
        break;
    }
    case kind::WageInfo:
        rows({"基 本 給 ：", "諸 手 当 ：", "所 定 給 ：", "年 賞 与 ：", "年 収 入 ："},
             {yen(r.BaseTotal), yen(r.TEATE1 + r.TEATE2 + r.TEATE3 + r.TEATE4 + r.TEATE5), yen(r.ScheduledPay),
              yen(r.SYOUYO + r.SYOUYO2), yen(12 * r.ScheduledPay + r.SYOUYO + r.SYOUYO2)});
        break;
    // Kinds 6 and 7, and unknown kinds, keep empty titles and values.
    default:
        break;
    }
    return t;
}

FitPanelValues fitPanelValues(const data::EmployeeRow& r)
{
    FitPanelValues v;
    v.employeeLine = employeeLine(r, QStringLiteral(" "));
    // A FITNO outside 1 to 6 leaves item empty and actual 0, so the residual shown is -FITKIN.
    switch (r.FITNO) {
    case 1: v.item = QStringLiteral("項目Ⅰ"); v.actual = r.KKYU1; break;
    case 2: v.item = QStringLiteral("項目Ⅱ"); v.actual = r.KKYU2; break;
    case 3: v.item = QStringLiteral("基本給"); v.actual = r.BaseTotal; break;
    case 4: v.item = QStringLiteral("所定給"); v.actual = r.ScheduledPay; break;
    case 5: v.item = QStringLiteral("年間賞与"); v.actual = r.SYOUYO + r.SYOUYO2; break;
    case 6: v.item = QStringLiteral("年収"); v.actual = r.AnnualIncome; break;
    default: break;
    }
    const QString format = QStringLiteral("#,##0円");
    v.actualText = app::formatNumber(format, double(v.actual));
    v.fitText = app::formatNumber(format, double(r.FITKIN));
    v.residualText = app::formatNumber(format, double(v.actual - r.FITKIN));
    // Example: actual 310,000 against FITKIN 300,000 gives a residual of 10,000 and a ratio of
    // 10,000 × 100 / 300,000, shown as "3.33％".
    v.ratioText = app::formatNumber(QStringLiteral("0.00％"),
                                    data::SafeDiv(double(v.actual - r.FITKIN) * 100, double(r.FITKIN)));
    v.kkyu3Text = app::formatNumber(QStringLiteral("#,##0"), double(r.KKYU3));
    return v;
}

FitUpdateOutcome updateFitPanel(data::DataModule& dm, int employeeCode, int evaluationCode, qint64 kkyu3,
                                std::optional<qint64> counter)
{
    FitUpdateOutcome out;
    const Keys k = keysOf(dm);
    const QString where = QStringLiteral(" where KCO   = ") + k.kco + QStringLiteral(" and Nendo = ") + k.nendo
        + QStringLiteral(" and SCO   = ") + QString::number(employeeCode);
    // The read and the write share this transaction; every return before commit leaves without
    // committing.
    data::Transaction tx(dm.yearDb);
    if (!tx.started()) {
        data::ShowDbError(data::DbErrorText(dm.yearDb));
        return out;
    }
    data::EmployeeRow row;
    // A failed read returns with updated false, no message and no conflict.
    if (!data::SelectRow(dm.yearDb, dm.yearQuery, false, QStringLiteral("select * from VSYAIN"), where, row))
        return out;
    if (!row.ok) {
        out.message = QStringLiteral("社員番号 ") + QString::number(employeeCode)
            + QStringLiteral(" の社員は登録されていません。更新できませんでした。");
        return out;
    }
    row.HCO = evaluationCode;
    row.KKYU3 = kkyu3;
    // Without a counter the row keeps the UPDCNT it was just read with.
    if (counter)
        row.UPDCNT = *counter;
    if (!data::UpdateEmployeeChecked(dm.yearDb, dm.yearQuery, where, row)) {
        // The conflict is kept in refused; btnOKClick passes it to askReload.
        out.refused = row;
        return out;
    }
    if (!tx.commit()) {
        data::ShowDbError(data::DbErrorText(dm.yearDb));
        return out;
    }
    // updated becomes true only after the commit succeeds.
    out.updated = true;
    return out;
}

} // namespace panels
