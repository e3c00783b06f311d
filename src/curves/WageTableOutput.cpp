/*
 * Turns the rows of the designed wage table into three outputs: a grid of cells, written as CSV
 * text or as a one-sheet workbook, and printed pages through a report writer. Each export first
 * regenerates the table from the design grid and reads it back through freshWageTable, and stops
 * when that fails or yields no rows. linesOf groups the rows by NO into lines with one slot per
 * design, and DesignSummary collects each design's amounts for the closing averages line. The
 * printer keeps its page and line counters across beginPage calls, so one print call must carry
 * all the rows.
 */
#include "curves/WageTableOutput.h"

#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "platform/BusyCursor.h"
#include "platform/Cp932.h"
#include "platform/CsvText.h"
#include "platform/XlsxFile.h"
#include "platform/Dialogs.h"
#include "reports/ReportLayout.h"

#include <array>

namespace curves {

namespace {

// Count, sum, first and last amount of one design's rows.
struct DesignSummary {
    qint64 count{0};
    qint64 sum{0};
    qint64 first{0};
    qint64 last{0};

    // first takes only the first amount, while last follows every add. For amounts 200000, 203000
    // and 206000 the summary holds count 3, sum 609000, first 200000 and last 206000.
    void add(qint64 amount)
    {
        if (count == 0)
            first = amount;
        last = amount;
        sum += amount;
        ++count;
    }
    // These divide by count and count - 1, so callers use average only from one row on and
    // averageStep only from two. For the rows above, average is 203000 and the step is (206000 -
    // 200000) / 2 = 3000.
    double average() const { return double(sum) / double(count); }
    double averageStep() const { return double(last - first) / double(count - 1); }
};

// The rows of each NO, in the order read, each under its design (1..5).
std::vector<std::pair<qint64, std::array<const data::CurvePointRow*, designCount>>>
linesOf(const std::vector<data::CurvePointRow>& rows)
{
    std::vector<std::pair<qint64, std::array<const data::CurvePointRow*, designCount>>> lines;
    for (const data::CurvePointRow& r : rows) {
        // A new line starts whenever NO differs from the previous row's, so equal NOs that are not
        // adjacent make separate lines; the rows must come sorted by NO.
        if (lines.empty() || lines.back().first != r.NO)
            lines.push_back({r.NO, {}});
        // A row whose SDCO lies outside 1..designCount is dropped, and a second row with the same
        // NO and SDCO replaces the first. The pointers point into rows, which must outlive the
        // result.
        if (r.SDCO >= 1 && r.SDCO <= designCount)
            lines.back().second[size_t(r.SDCO - 1)] = &r;
    }
    return lines;
}

QString n(qint64 v)
{
    return QString::number(v);
}

// Generates the table from the grid and reads it back; false (after the message) when the grid was
// refused, the database failed or the table is empty.
bool freshWageTable(data::DataModule& dm, const DesignGrid& grid, int xItem, int yItem, const QString& emptyMessage,
                    std::vector<data::CurvePointRow>& rows)
{
    // Only a Written result counts as success. The empty-table message is shown only when the read
    // succeeded and gave no rows.
    if (generateWageTable(dm, grid, xItem, yItem) != WageTableResult::Written || !readWageTable(dm, rows))
        return false;
    if (rows.empty()) {
        platform::dialogs().information(emptyMessage, platform::appTitle());
        return false;
    }
    return true;
}

} // namespace

std::vector<QStringList> wageTableCells(const QString& title, const std::vector<data::CurvePointRow>& rows)
{
    std::vector<QStringList> out;
    out.push_back({title});
    // Splitting on the commas gives 15 cells, with each design's caption at index 1, 4, 7, 10 or
    // 13, over that design's amount column.
    out.push_back(QStringLiteral(",設計１,,,設計２,,,設計３,,,設計４,,,設計５,").split(QLatin1Char(',')));
    out.push_back(QStringLiteral("年齢,職能給,格差,年齢,職能給,格差,年齢,職能給,格差,年齢,職能給,格差,年齢,職能給,格差")
                      .split(QLatin1Char(',')));
    std::array<DesignSummary, designCount> sums;
    for (const auto& [no, line] : linesOf(rows)) {
        QStringList cells;
        for (size_t d = 0; d < size_t(designCount); ++d) {
            const data::CurvePointRow* r = line[d];
            // A design missing from this NO still takes three "0" cells, so every data line has 15
            // cells and the columns stay aligned; the missing design adds nothing to the averages.
            if (!r) {
                cells << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0");
                continue;
            }
            cells << n(r->SNENREI) << n(r->SKIN) << n(r->KAKUSA);
            sums[d].add(r->SKIN);
        }
        out.push_back(cells);
    }
    // Per design "平均", the average amount and (from two rows on) the average step; three empty
    // cells for a design without rows.
    QStringList averages;
    for (const DesignSummary& s : sums) {
        if (s.count == 0) {
            averages << QString() << QString() << QString();
            continue;
        }
        averages << QStringLiteral("平均") << app::formatNumber(QStringLiteral("###"), s.average())
                 << (s.count >= 2 ? app::formatNumber(QStringLiteral("###"), s.averageStep()) : QString());
    }
    out.push_back(averages);
    return out;
}

QString wageTableCsv(const QString& title, const std::vector<data::CurvePointRow>& rows)
{
    QString out;
    for (const QStringList& line : wageTableCells(title, rows))
        out += platform::csvLine(line);
    return out;
}

bool writeWageTableXlsx(const QString& path, const QString& title, const std::vector<data::CurvePointRow>& rows,
                        QString* error)
{
    platform::XlsxSheet sheet;
    sheet.name = QStringLiteral("賃金表");
    // The three header rows are the title and the two heading lines that wageTableCells puts
    // first.
    sheet.headerRows = 3;
    const std::vector<QStringList> lines = wageTableCells(title, rows);
    for (size_t r = 0; r < lines.size(); ++r) {
        std::vector<platform::XlsxCell> cells;
        for (qsizetype c = 0; c < lines[r].size(); ++c) {
            // The first three lines stay text, so headings are never read as numbers. Later cells
            // go through fromDisplayText, and only those that come out as numbers at c % 3 == 1
            // get the yen format: columns 1, 4, 7, 10 and 13, each design's amount and its
            // average.
            platform::XlsxCell cell = r < 3 ? platform::XlsxCell::ofText(lines[r].at(c))
                                            : platform::XlsxCell::fromDisplayText(lines[r].at(c));
            // The amounts in yen with separators.
            if (cell.kind == platform::XlsxCell::Kind::Number && c % 3 == 1)
                cell.format = QStringLiteral("#,##0");
            cells.push_back(cell);
        }
        sheet.rows.push_back(std::move(cells));
    }
    return platform::writeXlsxFile(path, {sheet}, error);
}

bool exportWageTableXlsx(data::DataModule& dm, const DesignGrid& grid, int xItem, int yItem, const QString& title,
                         const QString& path)
{
    std::vector<data::CurvePointRow> rows;
    if (!freshWageTable(dm, grid, xItem, yItem, QStringLiteral("賃金表データは有りません。"), rows))
        return false;
    platform::BusyCursor busy;
    QString error;
    const bool written = writeWageTableXlsx(path, title, rows, &error);
    // The busy cursor ends before any message box appears.
    busy.end();
    if (!written) {
        platform::dialogs().error(error, platform::appTitle());
        return false;
    }
    platform::dialogs().information(QStringLiteral("賃金表をExcelファイルに出力しました。"), platform::appTitle());
    return true;
}

bool exportWageTableCsv(data::DataModule& dm, const DesignGrid& grid, int xItem, int yItem, const QString& title)
{
    std::vector<data::CurvePointRow> rows;
    if (!freshWageTable(dm, grid, xItem, yItem, QStringLiteral("賃金表データは有りません。"), rows))
        return false;
    platform::BusyCursor busy;
    // ProgramDir ends with "/", so the file lands in the CSV folder under the program folder; the
    // text goes out in the CP932 encoding.
    const QString path = dm.state.ProgramDir + QStringLiteral("CSV/昇給カーブの設計.CSV");
    QString error;
    const bool written = platform::writeCp932File(path, wageTableCsv(title, rows), &error);
    busy.end();
    if (!written) {
        platform::dialogs().error(error, platform::appTitle());
        return false;
    }
    platform::dialogs().information(QStringLiteral("CSVデレクトリに賃金表が出力されました。"), platform::appTitle());
    return true;
}

namespace {

class WageTablePrinter {
public:
    // The layout fields NENREIn, KINn and KAKUn give each design's three columns on the first
    // line. Every later line is drawn at these rectangles moved down by offset.
    WageTablePrinter(reports::ReportWriter& w, const WageTablePage& page) : w_(w), header_(page)
    {
        for (int d = 1; d <= designCount; ++d) {
            const QString s = QString::number(d);
            x_[size_t(d - 1)] = w.fieldRect(QStringLiteral("NENREI") + s);
            amount_[size_t(d - 1)] = w.fieldRect(QStringLiteral("KIN") + s);
            index_[size_t(d - 1)] = w.fieldRect(QStringLiteral("KAKU") + s);
        }
    }

    int print(const std::vector<data::CurvePointRow>& rows)
    {
        std::array<DesignSummary, designCount> sums;
        for (const auto& [no, cells] : linesOf(rows)) {
            if (line_ >= wageTableLines)
                beginPage();
            const int dy = offset(line_);
            for (size_t d = 0; d < size_t(designCount); ++d) {
                const data::CurvePointRow* r = cells[d];
                if (!r)
                    continue;
                w_.drawText(x_[d].moved(0, dy), n(r->SNENREI), reports::Align::Right);
                w_.drawText(amount_[d].moved(0, dy), app::formatNumber(QStringLiteral("#,##0"), double(r->SKIN)),
                            reports::Align::Right);
                w_.drawText(index_[d].moved(0, dy), n(r->KAKUSA), reports::Align::Right);
                sums[d].add(r->SKIN);
            }
            ++line_;
        }
        if (line_ >= wageTableLines)
            beginPage();
        line_ = wageTableLines - 1;
        const int dy = offset(line_);
        for (size_t d = 0; d < size_t(designCount); ++d) {
            const DesignSummary& s = sums[d];
            if (s.count == 0)
                continue;
            w_.drawText(x_[d].moved(0, dy), QStringLiteral("平均"), reports::Align::Right);
            w_.drawText(amount_[d].moved(0, dy), app::formatNumber(QStringLiteral("#,##0"), s.average()),
                        reports::Align::Right);
            if (s.count >= 2)
                w_.drawText(index_[d].moved(0, dy), app::formatNumber(QStringLiteral("#,##0"), s.averageStep()),
                            reports::Align::Right);
        }
        return page_;
    }

private:
    static int offset(int line) { return line * wageTableLinePitch + wageTableLineOffset; }

    void beginPage()
    {
        // The first call prints nothing and fills the writer's current page. Each later call
        // prints the full page and opens a new one. The header fields are set again on every page,
        // so YMD carries that page's number.
        if (page_ > 0) {
            w_.printPage();
            w_.newPage();
        }
        ++page_;
        line_ = 0;
        w_.setFieldText(QStringLiteral("NENDO"), header_.yearLabel + QStringLiteral(" 年度"));
        w_.setFieldText(QStringLiteral("CORPNAME"), header_.companyName);
        w_.setFieldText(QStringLiteral("TITLE"), header_.title);
        w_.setFieldText(QStringLiteral("YMD"), header_.today.toString(QStringLiteral("yyyy年MM月dd日"))
                                                   + QStringLiteral("　　P. ") + QString::number(page_));
        for (size_t d = 0; d < size_t(designCount); ++d) {
            // The column headings go 308 units above each design's field rectangles.
            w_.drawText(x_[d].moved(0, -308), header_.xCaption, reports::Align::Center);
            w_.drawText(amount_[d].moved(0, -308), header_.yCaption, reports::Align::Right);
            w_.drawText(index_[d].moved(0, -308), QStringLiteral("格差"), reports::Align::Right);
        }
    }

    reports::ReportWriter& w_;
    WageTablePage header_;
    std::array<reports::LayoutRect, designCount> x_;
    std::array<reports::LayoutRect, designCount> amount_;
    std::array<reports::LayoutRect, designCount> index_;
    int page_{0};
    int line_{100};   // so that the first row begins a page
};

} // namespace

int buildWageTablePages(reports::ReportWriter& w, const std::vector<data::CurvePointRow>& rows, const WageTablePage& page)
{
    // Each call builds a fresh printer, so page and line counting start over.
    return WageTablePrinter(w, page).print(rows);
}

bool printWageTable(data::DataModule& dm, reports::ReportWriter& w, const DesignGrid& grid, int xItem, int yItem,
                    const WageTablePage& page)
{
    // PreviewFile is cleared first, so any failure below leaves it empty.
    dm.state.PreviewFile.clear();
    std::vector<data::CurvePointRow> rows;
    if (!freshWageTable(dm, grid, xItem, yItem, QStringLiteral("印刷対象データは有りません。"), rows))
        return false;
    platform::BusyCursor busy;
    const QString reportDir = dm.state.ProgramDir + QStringLiteral("Report/");
    w.setFormName(reports::layoutPath(reportDir, QStringLiteral("PrintSekkeiList")));
    w.setCharOverflow(true);
    w.setImageFileName(reportDir + QStringLiteral("wkPrintSekkeiList.rdf"));
    // The document name is read after setImageFileName. It reaches PreviewFile only once the job
    // has ended.
    const QString document = w.imageFileName();
    w.setDocName(QStringLiteral("昇給設計レポート"));
    // A failed start or end returns false without a message here.
    if (!w.startJob())
        return false;
    w.setFontSize(90);
    buildWageTablePages(w, rows, page);
    // buildWageTablePages leaves its last page unprinted, so it is printed here before the job
    // ends.
    w.printPage();
    w.newPage();
    if (!w.endJob())
        return false;
    dm.state.PreviewFile = document;
    return true;
}

} // namespace curves
