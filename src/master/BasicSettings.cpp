/*
 * Reads and writes the basic settings of the open company and year, and supplies the helpers the
 * dialog uses for the reference date text, the list items and the line samples. loadBasicSettings
 * fills a BasicSettings from MKIGYOU1 and MSEIGYO in the control database and from MMARK and
 * MGRAPH in the year database. saveBasicSettings writes the same four tables back inside one
 * inYearAndControl call. Only after that call succeeds does it copy the row counters and the date
 * and era settings into the application state.
 */
#include "master/BasicSettings.h"

#include "common/SharedRoutines.h"
#include "data/Common.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "platform/ColorNames.h"

#include <QPainter>
#include <limits>
#include <algorithm>

namespace master {

namespace {

QString num(qint64 n) { return QString::number(n); }

// The WHERE text of the open company, from the integers the program holds.
QString companyWhere(const data::AppState& st)
{
    return QStringLiteral(" WHERE NENDO = ") + num(st.CurrentYear) + QStringLiteral(" AND   KCO   = ")
        + num(st.CurrentCompanyCode);
}

// An empty stored size or width reads as 1, an empty line type as 0.
int storedOr(const QString& text, int fallback)
{
    // Blank text, including text of spaces only, gives the fallback; any other text goes through
    // VarToIntSafe.
    return text.trimmed().isEmpty() ? fallback : int(app::VarToIntSafe(text));
}

} // namespace

bool loadBasicSettings(data::DataModule& dm, BasicSettings& s)
{
    const data::AppState& st = dm.state;
    // Every read runs even when an earlier one failed; good only records whether all of them
    // succeeded.
    bool good = true;

    s.company = data::CompanyRow();
    good &= data::SelectRow(dm.controlDb, dm.controlQuery, false, QStringLiteral("SELECT * FROM MKIGYOU1"), companyWhere(st), s.company);
    // FNK "9" (never saved) shows like "1".
    s.ageByToday = s.company.FNK.trimmed() != QStringLiteral("0");
    // A KDATE that does not parse reads as 0, which the date box shows as 0000.00.00.
    s.referenceDate = int(data::parseIntText(s.company.KDATE).value_or(0));
    s.eraDisplay = !s.company.REKI.trimmed().isEmpty() && s.company.REKI.trimmed() != QStringLiteral("0");

    s.installation = data::InstallationRow();
    good &= data::SelectRow(dm.controlDb, dm.controlQuery, false, QStringLiteral("SELECT * FROM MSEIGYO"), QStringLiteral(" WHERE CO = 0"),
                         s.installation);
    const data::InstallationRow& e = s.installation;
    s.eras = {EraRow{e.REKI1, e.SNEN1, e.STSUKI1, e.SHI1}, EraRow{e.REKI2, e.SNEN2, e.STSUKI2, e.SHI2},
              EraRow{e.REKI3, e.SNEN3, e.STSUKI3, e.SHI3}};
    // Clamped so the dialog can index its three era buttons with it: a stored 7 becomes 2, and a
    // negative value becomes 0.
    s.selectedEra = std::clamp(int(app::VarToIntSafe(e.FREKI)), 0, 2);

    // Reset first so that marks without a row keep stored false and zero sizes and widths.
    s.marks = {};
    data::RowSet<data::MarkRow> marks;
    good &= data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM MMARK"),
                          companyWhere(st) + QStringLiteral(" order by MKCO"), marks);
    // Rows fill the slots by position in MKCO order, not by their MKCO value: with rows for MKCO 2
    // and 5 only, they land in slots 0 and 1.
    for (size_t i = 0; i < marks.items.size() && i < s.marks.size(); ++i) {
        const data::MarkRow& r = marks.items[i];
        MarkStyle& m = s.marks[i];
        m.stored = true;
        m.symbol = r.MARK;
        m.legend = r.HANREI;
        m.markColor = platform::colorFromText(r.MKCOLOR);
        m.markSize = storedOr(r.MKSIZE, 1);
        m.lineColor = platform::colorFromText(r.KCOLOR);
        m.lineStyle = storedOr(r.KSYURUI, 0);
        m.lineWidth = storedOr(r.KHABA, 1);
    }

    s.pens = {};
    data::RowSet<data::PenRow> pens;
    good &= data::SelectRows(dm.yearDb, dm.yearQuery, false, QStringLiteral("SELECT * FROM MGRAPH"),
                          companyWhere(st) + QStringLiteral(" order by GSCO"), pens);
    // A company has the four pens it was registered with; further rows are not ours to show.
    for (size_t i = 0; i < pens.items.size() && i < s.pens.size(); ++i) {
        const data::PenRow& r = pens.items[i];
        PenStyle& p = s.pens[i];
        p.stored = true;
        p.color = platform::colorFromText(r.CCOLOR);
        p.lineStyle = storedOr(r.CSYURUI, 0);
        p.lineWidth = storedOr(r.CHABA, 1);
    }
    return good;
}

bool saveBasicSettings(data::DataModule& dm, BasicSettings& s, data::OperationStatus* refused)
{
    // Declared outside the lambda so that after a failure their conflict status can be handed to
    // refused, and after success their UPDCNT copied back.
    data::CompanyRow company = s.company;
    data::InstallationRow installation = s.installation;
    data::AppState& st = dm.state;
    const QString kco = num(st.CurrentCompanyCode);
    const QString year = num(st.CurrentYear);
    const bool saved = data::inYearAndControl(dm, [&](data::Connection& c, data::Query& q) {
        // Only FNK, KDATE and REKI come from the screen; the other columns go back as they were
        // read, with the key taken from the state.
        company = s.company;
        company.KCO = kco;
        company.NENDO = year;
        company.FNK = s.ageByToday ? QStringLiteral("1") : QStringLiteral("0");
        company.KDATE = num(s.referenceDate);
        company.REKI = s.eraDisplay ? QStringLiteral("1") : QStringLiteral("0");
        // A false return ends the lambda at once, so the later tables are not written in that run.
        if (!data::UpdateChecked(c, q, false, QStringLiteral(" WHERE KCO = ") + kco + QStringLiteral(" AND NENDO = ") + year,
                                 company))
            return false;

        installation = s.installation;
        installation.CO = QStringLiteral("0");
        // Pointers to the numbered columns let one loop copy the three era rows.
        QString* eraFields[3][4] = {
            {&installation.REKI1, &installation.SNEN1, &installation.STSUKI1, &installation.SHI1},
            {&installation.REKI2, &installation.SNEN2, &installation.STSUKI2, &installation.SHI2},
            {&installation.REKI3, &installation.SNEN3, &installation.STSUKI3, &installation.SHI3},
        };
        for (size_t i = 0; i < 3; ++i) {
            *eraFields[i][0] = s.eras[i].name;
            *eraFields[i][1] = s.eras[i].year;
            *eraFields[i][2] = s.eras[i].month;
            *eraFields[i][3] = s.eras[i].day;
        }
        installation.FREKI = num(std::clamp(s.selectedEra, 0, 2));
        if (!data::UpdateChecked(c, q, false, QStringLiteral(" WHERE CO = 0"), installation))
            return false;

        // All nine marks and all four pens are written, including those that had no row, with the
        // values the screen holds for them.
        for (int n = 1; n <= 9; ++n) {
            const MarkStyle& m = s.marks[size_t(n - 1)];
            data::MarkRow row;
            row.KCO = kco;
            row.NENDO = year;
            row.MKCO = num(n);
            row.MARK = m.symbol;
            row.HANREI = m.legend;
            row.MKCOLOR = platform::colorToText(m.markColor);
            row.MKSIZE = num(m.markSize);
            row.KCOLOR = platform::colorToText(m.lineColor);
            row.KSYURUI = num(m.lineStyle);
            row.KHABA = num(m.lineWidth);
            if (!data::Save(c, q, false,
                            QStringLiteral(" WHERE MKCO = ") + num(n) + QStringLiteral(" AND NENDO  = ") + year
                                + QStringLiteral(" AND KCO    = ") + kco,
                            row))
                return false;
        }

        for (int n = 1; n <= 4; ++n) {
            const PenStyle& p = s.pens[size_t(n - 1)];
            data::PenRow row;
            row.KCO = kco;
            row.NENDO = year;
            row.GSCO = num(n);
            row.CCOLOR = platform::colorToText(p.color);
            row.CSYURUI = num(p.lineStyle);
            row.CHABA = num(p.lineWidth);
            if (!data::Save(c, q, false,
                            QStringLiteral(" WHERE GSCO = ") + num(n) + QStringLiteral(" AND NENDO  = ") + year
                                + QStringLiteral(" AND KCO    = ") + kco,
                            row))
                return false;
        }
        return true;
    });
    if (!saved) {
        if (refused)
            *refused = company.conflict != data::Conflict::None ? static_cast<data::OperationStatus&>(company)
                                                                : static_cast<data::OperationStatus&>(installation);
        return false;
    }
    // Only the counters are copied back, so the next save is checked against the rows just
    // written.
    s.company.UPDCNT = company.UPDCNT;
    s.installation.UPDCNT = installation.UPDCNT;

    // The state changes only after the transaction succeeded.
    st.EraDisplay = s.eraDisplay ? 1 : 0;
    st.AgeByToday = s.ageByToday ? 1 : 0;
    st.AgeReferenceDate = s.referenceDate;
    for (size_t i = 0; i < 3; ++i)
        st.EraTable[i] = {s.eras[i].name, int(app::VarToIntSafe(s.eras[i].year))};
    return true;
}

// Example: "2009.04.01" loses its dots and reads as 20090401; a result outside int is refused in
// the same way as text that is not a number.
std::optional<int> parseReferenceDate(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char('.'));
    const auto n = app::parseWholeNumber(t);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*n);
}

QString referenceDateText(qint64 value)
{
    // Padding works on the magnitude and the sign is put back in front of the formatted text, so
    // -20090401 gives "-2009.04.01".
    QString digits = QString::number(value < 0 ? -value : value);
    while (digits.size() < 8)
        digits.prepend(QLatin1Char('0'));
    const qsizetype n = digits.size();
    // The dots go before the last four and the last two digits whatever the length: 120090401
    // gives "12009.04.01", and 123 gives "0000.01.23".
    const QString text = digits.left(n - 4) + QLatin1Char('.') + digits.mid(n - 4, 2) + QLatin1Char('.') + digits.right(2);
    return value < 0 ? QLatin1Char('-') + text : text;
}

QStringList markSizeItems()
{
    return {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
            QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18")};
}

QStringList lineWidthItems()
{
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
}

Qt::PenStyle penStyleOf(int lineStyle)
{
    // Out-of-range values are clamped first: a negative type draws a solid line, and anything
    // above 5 draws no line.
    switch (std::clamp(lineStyle, 0, 5)) {
    case 0: return Qt::SolidLine;
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::NoPen;
    }
}

QImage lineSample(const QColor& color, int lineStyle, int lineWidth, qreal ratio)
{
    // The image is sized in device pixels, so at ratio 2 it is 322 × 18 pixels but still 161 × 9
    // points after setDevicePixelRatio.
    QImage image(qRound(161 * ratio), qRound(9 * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    // Width 0 leaves the sample blank; a negative width is drawn as 1.
    if (lineWidth != 0) {
        QPainter p(&image);
        QPen pen(color);
        pen.setStyle(penStyleOf(lineStyle));
        pen.setWidth(std::max(lineWidth, 1));
        // Flat caps end the line exactly at its end points instead of extending it by half the pen
        // width.
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(0, 4, 160, 4);
    }
    return image;
}

} // namespace master
