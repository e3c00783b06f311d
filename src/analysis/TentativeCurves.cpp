/*
 * Holds the program's one tentative curve state and the steps that work on it: checking the
 * drawing number field and each new point, turning a chart click into axis values, filling the
 * five slots and the comparison series from DSPDRAW rows, and writing the clicked points back as
 * one curve row. Points come in through clickToPoint once pointEntryRefusal allows them.
 * importTentativeCurve turns them into a row with tentativeCurveRow and replaces the stored curve.
 * loadTentativeCurves reads the rows back through fillTentativeCurves, which refits the comparison
 * series.
 */
#include "analysis/TentativeCurves.h"

#include "analysis/WagePlot.h"
#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "platform/ColorNames.h"

#include <algorithm>
#include <cmath>

namespace analysis {

TentativeCurveState& tentativeCurves()
{
    // Function-local static: it is created on first use and the same instance is returned to every
    // caller.
    static TentativeCurveState state;
    return state;
}

namespace {

// The drawing number a text stands for, when it is a whole number.
std::optional<qint64> drawingNumber(const QString& text)
{
    return app::parseWholeNumber(text);
}

// A value as a 64-bit whole number, when it is one.
std::optional<qint64> whole(double v)
{
    // The value is truncated toward zero first, then range-checked. 9.2e18 lies just below the
    // qint64 limit of about 9.22e18, so the cast cannot overflow, and NaN or an infinity gives
    // nothing.
    v = std::trunc(v);
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e18)
        return std::nullopt;
    return qint64(v);
}

// DSPDRAW keyed by the whole curve identity (company, year, drawing number, x and y item), so that
// a delete by key binds all five and leaves the curves of other item pairs alone.
const data::TableDef<data::DesignCurveRow>& drawingKeyTable()
{
    static const data::TableDef<data::DesignCurveRow> t = data::DesignCurveRow::table().withKeys({"X", "Y"});
    return t;
}

} // namespace

QString pointEntryRefusal(const QString& drawingNoText, int pointsEntered)
{
    const auto n = drawingNumber(drawingNoText);
    // No number and 0 give the same message, and only then is the range checked, so "7" reports
    // the range.
    if (!n || *n == 0)
        return QStringLiteral("描画番号 を、入力して下さい。");
    if (*n < 1 || *n > 5)
        return QStringLiteral("描画番号 は、１～５ を入力して下さい。");
    // This is checked last, so a bad drawing number is reported before the point limit. With
    // maxTentativePoints = 6, a point is refused once six are entered.
    if (pointsEntered >= maxTentativePoints)
        return QStringLiteral("６点以上は、プロットできません。");
    return {};
}

std::optional<TentativePoint> clickToPoint(const ChartLayout& layout, const ChartScale& scale, QPoint pixel)
{
    // This guards the two divisions below.
    if (layout.dataWidth <= 0 || layout.dataHeight <= 0)
        return std::nullopt;
    // The pixel is mapped to an axis value by linear interpolation, with x growing rightward from
    // dataLeft and y growing upward from dataBottom. For example, dataLeft 50, dataWidth 500,
    // xRange 40, xMin 20 and px 300 give 250/500·40 + 20 = 40.
    const double fx = double(pixel.x() - layout.dataLeft) / layout.dataWidth * scale.xRange + scale.xMin;
    const double fy = double(layout.dataBottom - pixel.y()) / layout.dataHeight * scale.yRange + scale.yMin;
    const auto x = whole(app::RoundToDigits(1, fx));
    // fy is in 万円. Times 10 it counts tenths of 万円, and each tenth is 1000 yen, hence the final
    // ·1000.
    const auto y = whole(app::RoundToDigits(1, fy * 10) * 1000);
    // If either value leaves the 64-bit range, the whole point is dropped.
    if (!x || !y)
        return std::nullopt;
    TentativePoint p;
    // Only the window pixel is stored here; screen keeps its default.
    p.pixelX = pixel.x();
    p.pixelY = pixel.y();
    p.xValue = *x;
    p.yYen = *y;
    return p;
}

DrawingNoCheck checkDrawingNo(const QString& text, int current)
{
    DrawingNoCheck c;
    c.drawingNo = current;
    const auto n = drawingNumber(text);
    // 0 is tested before the range so that it is accepted with drawingNo still the current value,
    // which was set above.
    if (n && *n == 0) {
        c.accepted = true;
        c.shownText = text;
        return c;
    }
    if (!n) {
        c.message = QStringLiteral("数値を入力してください。");
        // A rejected entry puts the current number back into the field.
        c.shownText = QString::number(current);
        return c;
    }
    if (*n < 1 || *n > 5) {
        c.message = QStringLiteral("入力範囲外です。1 ～ 5 の値を入力して下さい。");
        c.shownText = QString::number(current);
        return c;
    }
    c.accepted = true;
    c.drawingNo = int(*n);
    c.shownText = text;
    return c;
}

void fillTentativeCurves(const std::vector<data::DesignCurveRow>& rows, TentativeCurveState& state, SeriesArray& comparison, bool cubic)
{
    // The series and slots 1..5 are cleared before the rows are read, so a curve absent from rows
    // ends up empty. Slot 0 is not touched.
    resetSeries(comparison);
    for (int n = 1; n <= 5; ++n)
        state.slots[size_t(n)] = TentativeSlot{};
    for (const data::DesignCurveRow& r : rows) {
        // SDCO is text; a row whose SDCO is no whole number in 1..5 is skipped. When two rows
        // carry the same number, the later one overwrites the earlier.
        const auto n = drawingNumber(r.SDCO);
        if (!n || *n < 1 || *n > 5)
            continue;
        TentativeSlot& s = state.slots[size_t(*n)];
        s.FREN = int(r.FREN);
        s.x = {r.SNENREI1, r.SNENREI2, r.SNENREI3, r.SNENREI4, r.SNENREI5, r.SNENREI6};
        const double amounts[] = {r.SKIN1, r.SKIN2, r.SKIN3, r.SKIN4, r.SKIN5, r.SKIN6};
        // An amount that is not a finite whole number in the 64-bit range becomes 0.
        for (size_t k = 0; k < 6; ++k)
            s.amount[k] = whole(amounts[k]).value_or(0);
        s.HANREI = r.HANREI;
        s.SETSUMEI = r.SETSUMEI;
        s.color = platform::colorFromText(r.SCOLOR.isEmpty() ? QStringLiteral("clBlack") : r.SCOLOR);
        s.style = int(r.SSYURUI);
        s.width = int(r.SHABA);
    }
    // Slot n becomes group n of the comparison series. Only pairs with a nonzero x are added, so a
    // pair at x = 0 is dropped even when it has an amount. Amounts go in as 万円 to two digits, for
    // example 253500 → 25.35.
    for (int n = 1; n <= 5; ++n) {
        const TentativeSlot& s = state.slots[size_t(n)];
        for (size_t k = 0; k < 6; ++k)
            if (s.x[k] != 0)
                addPoint(comparison, s.HANREI, 0, app::RoundToDigits(2, double(s.amount[k]) / 10000), double(s.x[k]),
                         n);
    }
    // The series is finished only after every point is added, then fitted as a cubic or a
    // quadratic according to cubic.
    finishSeries(comparison);
    fitSeries(comparison, cubic);
}

void loadTentativeCurves(data::DataModule& dm, TentativeCurveState& state, SeriesArray& comparison, bool cubic)
{
    const CompanyKeys keys = companyKeys(dm);
    data::RowSet<data::DesignCurveRow> set;
    // The result of SelectRows is not checked: set.items is passed on as it is. Because
    // fillTentativeCurves clears first, an empty set leaves the slots and the series cleared.
    data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM DSPDRAW"),
                  QStringLiteral(" WHERE NENDO = ") + keys.nendo + QStringLiteral("  AND KCO    = ") + keys.kco
                      + QStringLiteral("  AND X      = ") + QString::number(state.xItem)
                      + QStringLiteral("  AND Y      = ") + QString::number(state.yItem)
                      + QStringLiteral("  AND FCHKS  = 1") + QStringLiteral("  order by SDCO "),
                  set);
    fillTentativeCurves(set.items, state, comparison, cubic);
}

data::DesignCurveRow tentativeCurveRow(const data::DataModule& dm, const TentativeCurveState& state, int drawingNo)
{
    const CompanyKeys keys = companyKeys(dm);
    // The index is clamped to 0..5 so that no drawing number can index past the six slots.
    const TentativeSlot& slot = state.slots[size_t(std::clamp(drawingNo, 0, 5))];
    data::DesignCurveRow r;
    r.KCO = keys.kco;
    r.NENDO = keys.nendo;
    r.SDCO = QString::number(drawingNo);
    r.X = state.xItem;
    r.Y = state.yItem;
    r.FCHKS = 1;
    r.FREN = 1;
    qint64* xs[] = {&r.SNENREI1, &r.SNENREI2, &r.SNENREI3, &r.SNENREI4, &r.SNENREI5, &r.SNENREI6};
    double* amounts[] = {&r.SKIN1, &r.SKIN2, &r.SKIN3, &r.SKIN4, &r.SKIN5, &r.SKIN6};
    // The loop is bounded by both six and the point count. Pairs without a point keep the values
    // the fresh row starts with.
    for (size_t k = 0; k < 6 && k < state.points.size(); ++k) {
        *xs[k] = state.points[k].xValue;
        *amounts[k] = double(state.points[k].yYen);
    }
    r.SCOLOR = platform::colorToText(slot.color);
    r.SSYURUI = slot.style;
    r.SHABA = slot.width;
    return r;
}

ImportOutcome importTentativeCurve(data::DataModule& dm, const TentativeCurveState& state, const QString& drawingNoText)
{
    ImportOutcome out;
    // Tested before the drawing number, so fewer than two points report this message whatever the
    // field holds.
    if (state.points.size() < 2) {
        out.message = QStringLiteral("取込む点を２～６箇所をポイントして下さい。");
        return out;
    }
    // 0 points are passed so that only the drawing number checks of pointEntryRefusal can refuse;
    // the six-point limit cannot trigger.
    out.message = pointEntryRefusal(drawingNoText, 0);
    if (!out.message.isEmpty())
        return out;
    // The number exists and lies in 1..5 here, since pointEntryRefusal returned no message.
    const int n = int(*drawingNumber(drawingNoText));

    data::DesignCurveRow row = tentativeCurveRow(dm, state, n);
    // Delete and insert run in one transaction. Every early return below leaves tx uncommitted, so
    // it rolls back as it ends.
    data::Transaction tx(dm.yearDb);
    if (!tx.started()) {
        data::ShowDbError(data::DbErrorText(dm.yearDb));
        // out.message is still empty, so a database error gives imported = false with no message.
        return out;
    }
    // A copy of the new row supplies the key values of the delete. With drawingKeyTable these are
    // company, year, drawing number, x and y item, so only the curve being replaced is removed.
    data::DesignCurveRow old = row;
    if (!data::Delete(dm.yearDb, dm.yearQuery, false, QString(), old, drawingKeyTable()))
        return out;
    if (!data::Insert(dm.yearDb, dm.yearQuery, false, row))
        return out;
    if (!tx.commit()) {
        data::ShowDbError(data::DbErrorText(dm.yearDb));
        return out;
    }
    out.imported = true;
    return out;
}

} // namespace analysis
