// The printed reports of every employee against a bare PDF floor, with the peak memory of each run.
//
//     bench_reports [N ...] [--runs R] [--kinds K,K...]
//                                   default sizes 1000 10000 100000, R = 3, every kind
//
// For each report kind (group-wage, group-raise, personal, wage) and size N, a synthetic company of
// N employees (every tenth with a photo) is printed R times, each run in a child process of its own
// so that its peak resident memory is its own:
//
//   Work   the program's report: employees read through the table access layer, pages composed by
//          the report writer from the layout and written into the PDF as they are printed.
//   Floor  the same texts, rules, frames and photos at the same places, in the same fonts, drawn
//          straight onto a QPdfWriter page by page, with no database, layout or writer in between
//          (what the writer drew is taken from it per page, outside the timing, and replayed).
//
// Prints per run the times, then the medians as
//   RATIO bench_reports/<kind> <N> <work_ms> <floor_ms> <ratio>
//   PEAK bench_reports/<kind> <N> <MiB>          (median of the work runs' peak resident memory)

#include "SyntheticCompany.h"
#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "install/SamplePhoto.h"
#include "platform/ScriptedDialogs.h"
#include "reports/PersonalReport.h"
#include "reports/ReportJobs.h"
#include "reports/ReportLayout.h"
#include "reports/ReportWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>
#include <vector>

namespace {

const char* const kKinds[] = {"group-wage", "group-raise", "personal", "wage"};
constexpr int kPhotos = 50;

// Every tenth employee has one of the photos of the picture folder.
void addPhotos(const QString& programDir)
{
    const QString folder = programDir + QStringLiteral("Picture/");
    QDir().mkpath(folder);
    for (int i = 0; i < kPhotos; ++i)
        data::sample::samplePortrait(quint32(i * 7919), i % 2 == 0)
            .save(folder + QStringLiteral("P%1.jpg").arg(i), "JPG", 90);
    sqlite3* db = nullptr;
    sqlite3_open((programDir + QStringLiteral("DATA/2020/DATA.MDB")).toUtf8().constData(), &db);
    sqlite3_exec(db, "UPDATE MSYAIN2 SET SPATH = 'P' || (SCO % 50) || '.jpg' WHERE SCO % 10 = 0", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

// The open company as the report screens find it: name, marks, ages at 2020-04-01.
void openReportCompany(data::DataModule& dm, const QString& programDir)
{
    bench::openCompany(dm, programDir);
    data::AppState& st = dm.state;
    st.CurrentCompanyName = QStringLiteral("ベンチ工業");
    st.CurrentCompany.KNA = st.CurrentCompanyName;
    st.fixedToday = QDate(2020, 6, 15);
    st.refreshToday();
    for (int m = 0; m < 9; ++m) {
        st.CompanyMarks[size_t(m)].no = m + 1;
        st.CompanyMarks[size_t(m)].mark = QStringLiteral("●");
        st.CompanyMarks[size_t(m)].legend = QStringLiteral("グループ") + QString::number(m + 1);
        st.CompanyMarks[size_t(m)].markColor = QColor::fromHsv(m * 40, 200, 180);
    }
    app::LoadWageForms();
    QDir().mkpath(programDir + QStringLiteral("Report"));
    reports::installReportLayouts(programDir + QStringLiteral("Report/"));
}

bool printKind(data::DataModule& dm, reports::ReportWriter& w, const QString& kind)
{
    const reports::SelectionRange all;
    if (kind == QLatin1String("group-wage"))
        return reports::printGroupReport(dm, w, reports::GroupReportKind::Wage, all);
    if (kind == QLatin1String("group-raise"))
        return reports::printGroupReport(dm, w, reports::GroupReportKind::Raise, all);
    if (kind == QLatin1String("personal"))
        return reports::printPersonalReport(dm, w, reports::PersonalReportKind::Personal, all);
    return reports::printPersonalReport(dm, w, reports::PersonalReportKind::Wage, all);
}

long peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The child's run of the program's report.
int childWork(const QString& kind, const QString& programDir)
{
    data::DataModule dm(programDir);
    platform::ScriptedDialogs dialogs;
    dialogs.answerNoSilently = true;
    openReportCompany(dm, programDir);
    QElapsedTimer t;
    t.start();
    reports::ReportWriter w;
    const bool ok = printKind(dm, w, kind);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const int pages = w.pageCount();
    QFile::remove(dm.state.PreviewFile);
    if (!ok) {
        std::fprintf(stderr, "bench_reports: %s failed: %s\n", qPrintable(kind), qPrintable(dialogs.texts().join(u' ')));
        return 1;
    }
    std::printf("RESULT %.3f %ld %d\n", ms, peakKiB(), pages);
    return 0;
}

// Draws what the writer drew onto a bare PDF, one page at a time; only the drawing is timed.
class FloorReplay : public reports::DrawObserver {
public:
    explicit FloorReplay(const QString& file) : pdf_(file)
    {
        pdf_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        pdf_.setResolution(2540);
        painter_.begin(&pdf_);
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    }

    void text(const QFont& font, const QPointF& origin, double xScale, const QColor& color, const QString& text) override
    {
        page_.push_back({Item::Text, origin, QPointF(xScale, 0), {}, font, QPen(color), text, {}});
    }
    void line(const QPen& pen, const QPointF& from, const QPointF& to) override
    {
        page_.push_back({Item::Line, from, to, {}, {}, pen, {}, {}});
    }
    void fill(const QRectF& rect, const QColor& color) override
    {
        page_.push_back({Item::Fill, {}, {}, rect, {}, QPen(color), {}, {}});
    }
    void frame(const QPen& pen, const QRectF& rect) override
    {
        page_.push_back({Item::Frame, {}, {}, rect, {}, pen, {}, {}});
    }
    void image(const QString& file, const QSize& decodeSize, const QRectF& target) override
    {
        page_.push_back({Item::Image, {}, {}, target, {}, {}, file, decodeSize});
    }
    void pageEnd() override
    {
        QElapsedTimer t;
        t.start();
        replay();
        ns_ += t.nsecsElapsed();
        page_.clear();
    }
    double finish()
    {
        QElapsedTimer t;
        t.start();
        painter_.end();
        ns_ += t.nsecsElapsed();
        return double(ns_) / 1e6;
    }

private:
    struct Item {
        enum Kind { Text, Line, Fill, Frame, Image } kind;
        QPointF a, b;
        QRectF rect;
        QFont font;
        QPen pen;
        QString text;
        QSize size;
    };

    void replay()
    {
        QPainter& p = painter_;
        if (pages_++ > 0)
            pdf_.newPage();
        for (const Item& i : page_) {
            switch (i.kind) {
            case Item::Text:
                p.setFont(i.font);
                p.setPen(i.pen);
                if (i.b.x() != 1.0) {
                    p.save();
                    p.translate(i.a);
                    p.scale(i.b.x(), 1.0);
                    p.drawText(QPointF(0, 0), i.text);
                    p.restore();
                } else {
                    p.drawText(i.a, i.text);
                }
                break;
            case Item::Line:
                p.setPen(i.pen);
                p.drawLine(i.a, i.b);
                break;
            case Item::Fill: p.fillRect(i.rect, i.pen.color()); break;
            case Item::Frame:
                p.setPen(i.pen);
                p.setBrush(Qt::NoBrush);
                p.drawRect(i.rect);
                break;
            case Item::Image: {
                QImageReader reader(i.text);
                reader.setScaledSize(i.size);
                p.drawImage(i.rect, reader.read());
                break;
            }
            }
        }
    }

    QPdfWriter pdf_;
    QPainter painter_;
    std::vector<Item> page_;
    int pages_ = 0;
    qint64 ns_ = 0;
};

int childFloor(const QString& kind, const QString& programDir)
{
    data::DataModule dm(programDir);
    platform::ScriptedDialogs dialogs;
    dialogs.answerNoSilently = true;
    openReportCompany(dm, programDir);
    QTemporaryFile floorFile(QDir::tempPath() + QStringLiteral("/bench-floor-XXXXXX.pdf"));
    floorFile.open();
    FloorReplay floor(floorFile.fileName());
    reports::ReportWriter w;
    w.setDrawObserver(&floor);
    const bool ok = printKind(dm, w, kind);
    QFile::remove(dm.state.PreviewFile);
    const double ms = floor.finish();
    if (!ok)
        return 1;
    std::printf("RESULT %.3f %ld %d\n", ms, peakKiB(), w.pageCount());
    return 0;
}

struct Result {
    double ms = 0;
    double peakMiB = 0;
    int pages = 0;
};

bool runChild(const QString& mode, const char* kind, const QString& dir, Result& r)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), mode, QString::fromLatin1(kind), dir});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return false;
    const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (out.size() != 4 || out[0] != "RESULT")
        return false;
    r.ms = out[1].toDouble();
    r.peakMiB = out[2].toDouble() / 1024.0;
    r.pages = out[3].toInt();
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && QByteArray(argv[1]) == "--child") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        const QString mode = QString::fromLocal8Bit(argv[2]);
        const QString kind = QString::fromLocal8Bit(argv[3]);
        const QString dir = QString::fromLocal8Bit(argv[4]);
        return mode == QLatin1String("work") ? childWork(kind, dir) : childFloor(kind, dir);
    }
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    int runs = 3;
    QByteArrayList kinds;
    for (const char* kind : kKinds)
        kinds << kind;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (QByteArray(argv[i]) == "--kinds" && i + 1 < argc)
            kinds = QByteArray(argv[++i]).split(',');
        else if (std::atoi(argv[i]) > 0)
            sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty())
        sizes = {1000, 10000, 100000};

    std::vector<std::string> summary;
    for (const int n : sizes) {
        bench::SyntheticCompany company(n);
        addPhotos(company.programDir());
        for (const char* kind : kKinds) {
            if (!kinds.contains(QByteArray(kind)))
                continue;
            std::vector<double> work, floor, peak;
            int pages = 0;
            for (int run = 0; run < runs; ++run) {
                Result w, f;
                if (!runChild(QStringLiteral("work"), kind, company.programDir(), w)
                    || !runChild(QStringLiteral("floor"), kind, company.programDir(), f)) {
                    std::fprintf(stderr, "bench_reports: %s at %d failed\n", kind, n);
                    return 1;
                }
                std::printf("%-12s N=%-7d run %d: work %10.1f ms (peak %7.1f MiB, %d pages)  floor %10.1f ms\n", kind, n,
                            run + 1, w.ms, w.peakMiB, w.pages, f.ms);
                std::fflush(stdout);
                work.push_back(w.ms);
                floor.push_back(f.ms);
                peak.push_back(w.peakMiB);
                pages = w.pages;
            }
            const double wm = median(work), fm = median(floor);
            char line[256];
            std::snprintf(line, sizeof line, "RATIO bench_reports/%s %d %.1f %.1f %.2f", kind, n, wm, fm, wm / fm);
            summary.emplace_back(line);
            std::snprintf(line, sizeof line, "PEAK bench_reports/%s %d %.1f", kind, n, median(peak));
            summary.emplace_back(line);
            std::printf("%s\n%s   (%d pages)\n", summary[summary.size() - 2].c_str(), summary.back().c_str(), pages);
            std::fflush(stdout);
        }
    }
    std::printf("\n");
    for (const std::string& s : summary)
        std::printf("%s\n", s.c_str());
    return 0;
}
