// The wage plot from the run button to a drawn chart, for synthetic companies of 1,000, 10,000 and
// 100,000 employees: select the employees from the employee view, write the plot rows (DCHART) in
// one transaction, save the chart settings, load the plot window's data (settings, marks, plot rows,
// series, fits, pens, scale) and paint the chart into an offscreen image of a maximised window.
//
// Figure plot_pipeline: the work is all of that up to the loaded plot data; its floor the same SQL
// through the sqlite3 C API with the same transactions, reading and binding native values only.
// plot_paint is the painting alone (target: under 100 ms at 100,000). Sizes from the command line
// (see Figures.h).

#include "Figures.h"
#include "SyntheticCompany.h"
#include "analysis/ChartPainter.h"
#include "analysis/PlotData.h"
#include "analysis/WagePlot.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>
#include <sqlite3.h>

namespace {

const QSize kWindow(1920, 1040);
constexpr int kPanel = 73;

// The company of n employees, with the nine plot marks and four chart pens a real company has.
bench::SyntheticCompany& company(int n)
{
    return bench::sharedCompany(n, [](sqlite3* db) {
        const char* symbols[] = {"●", "■", "▲", "◆", "★", "○", "□", "△", "◇"};
        const char* colors[] = {"clRed", "clBlue", "clGreen", "clPurple", "clOlive", "clTeal", "clMaroon", "clNavy",
                                "clFuchsia"};
        for (int i = 0; i < 9; ++i) {
            const QByteArray sql = QStringLiteral("INSERT INTO MMARK VALUES(1,2020,%1,'%2','部門%1','%3',10,'%3',0,2)")
                                       .arg(i + 1)
                                       .arg(QString::fromUtf8(symbols[i]), QString::fromLatin1(colors[i]))
                                       .toUtf8();
            sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        }
        sqlite3_exec(db,
                     "INSERT INTO MGRAPH VALUES(1,2020,1,'clBlack',0,2),(1,2020,2,'clBlack',0,1),"
                     "(1,2020,3,'clSilver',2,1),(1,2020,4,'clGray',1,1)",
                     nullptr, nullptr, nullptr);
    });
}

// The data module of a user who opened the company and set the wage plot to everyone, age against
// base pay, employee codes as labels.
struct OpenCompany {
    explicit OpenCompany(bench::SyntheticCompany& co) : dm(co.programDir())
    {
        bench::openCompany(dm, co);
        options.plotMarks.assign(9, true);
        options.grades.assign(9, true);
        options.xItem = 0;
        options.yItem = 2;
        data::ChartSettingsRow row;
        analysis::loadChartSettings(dm, analysis::chart::WagePlot, row);
    }
    data::DataModule dm;
    analysis::WagePlotOptions options;
};

void pipelineWork(benchmark::State& state)
{
    auto& co = company(int(state.range(0)));
    OpenCompany open(co);
    for (auto _ : state) {
        const analysis::PlotRowsResult rows = analysis::buildWagePlotRows(open.dm, open.options);
        analysis::saveWagePlotSettings(open.dm, open.options);
        const analysis::PlotData d = analysis::loadPlotData(open.dm, analysis::chart::WagePlot);
        if (rows.employees != co.employees() || int(d.chart.points.size()) != co.employees())
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(d.chart.points.data());
    }
}

void pipelineFloor(benchmark::State& state)
{
    auto& co = company(int(state.range(0)));
    OpenCompany open(co);   // the same chart row as the work starts from
    const QByteArray select = (analysis::wagePlotSelect()
                               + analysis::wagePlotWhere(open.options, QStringLiteral("1"), QStringLiteral("2020")))
                                  .toUtf8();
    // The settings update as the layer words it: every column, then the chart's condition.
    const auto& chartTable = data::ChartSettingsRow::table();
    const data::ChartSettingsRow chartRow = analysis::wagePlotChartRow(open.options, QStringLiteral("1"), QStringLiteral("2020"));
    QString updateText = QStringLiteral("update MCHART set ");
    for (size_t i = 0; i < chartTable.names.size(); ++i)
        updateText += (i ? QStringLiteral(",") : QString()) + chartTable.names[i] + QStringLiteral(" = ?");
    updateText += QStringLiteral(" WHERE KNO = 1 AND NENDO = 2020 AND KCO   = 1 AND CHCO  = 1010");
    const QByteArray update = updateText.toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open(co.yearDatabase().toUtf8().constData(), &db);
    sqlite3* control = nullptr;
    sqlite3_open(co.controlDatabase().toUtf8().constData(), &control);
    const int n = co.employees();
    for (auto _ : state) {
        // The employees, with the columns the points are made of, in native types: the names
        // stay the engine's UTF-8, kept one after another in one buffer.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, select.constData(), -1, &st, nullptr);
        struct Point {
            sqlite3_int64 sco, seihi, mco, pay;
            size_t name, nameBytes;
        };
        std::vector<Point> points;
        std::string names;
        const int cols = sqlite3_column_count(st);
        int iSco = 0, iSna = 0, iSeihi = 0, iMco = 0, iK1 = 0, iK2 = 0, iK3 = 0;
        for (int i = 0; i < cols; ++i) {
            const QByteArray c = sqlite3_column_name(st, i);
            if (c == "SCO") iSco = i;
            else if (c == "SNA") iSna = i;
            else if (c == "SEIHI") iSeihi = i;
            else if (c == "MCO") iMco = i;
            else if (c == "KKYU1") iK1 = i;
            else if (c == "KKYU2") iK2 = i;
            else if (c == "KKYU3") iK3 = i;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, iSna));
            const size_t bytes = size_t(sqlite3_column_bytes(st, iSna));
            points.push_back({sqlite3_column_int64(st, iSco), sqlite3_column_int64(st, iSeihi),
                              sqlite3_column_int64(st, iMco),
                              sqlite3_column_int64(st, iK1) + sqlite3_column_int64(st, iK2) + sqlite3_column_int64(st, iK3),
                              names.size(), bytes});
            names.append(name ? name : "", bytes);
        }
        sqlite3_finalize(st);
        if (int(points.size()) != n)
            state.SkipWithError("wrong row count");

        // The plot rows in one transaction.
        sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE from DCHART  ;", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "Insert into DCHART Values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
        qint64 no = 0;
        char label[24];
        for (const Point& p : points) {
            const int labelBytes = std::snprintf(label, sizeof label, "%lld", static_cast<long long>(p.sco));
            sqlite3_bind_int64(st, 1, p.sco);
            sqlite3_bind_text(st, 2, names.data() + p.name, int(p.nameBytes), SQLITE_STATIC);
            sqlite3_bind_text(st, 3, "", 0, SQLITE_STATIC);
            sqlite3_bind_text(st, 4, label, labelBytes, SQLITE_STATIC);
            for (int k = 5; k <= 9; ++k)
                sqlite3_bind_int64(st, k, 0);
            sqlite3_bind_double(st, 10, double(2020 - p.seihi / 10000));
            sqlite3_bind_double(st, 11, double(p.pay) / 10000);
            sqlite3_bind_int64(st, 12, ++no);
            sqlite3_bind_int64(st, 13, p.mco);
            sqlite3_bind_int64(st, 14, 0);
            sqlite3_bind_int64(st, 15, 0);
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

        // The chart settings, in their own transaction.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, update.constData(), -1, &st, nullptr);
        int pos = 1;
        for (const auto& column : chartTable.columns) {
            if (auto m = std::get_if<QString data::ChartSettingsRow::*>(&column.field)) {
                const QByteArray v = (chartRow.*(*m)).toUtf8();
                if (column.type == data::ColType::Text)
                    sqlite3_bind_text(st, pos++, v.constData(), int(v.size()), SQLITE_TRANSIENT);
                else
                    sqlite3_bind_int64(st, pos++, v.toLongLong());
            } else if (auto m = std::get_if<qint64 data::ChartSettingsRow::*>(&column.field)) {
                sqlite3_bind_int64(st, pos++, chartRow.*(*m));
            } else {
                sqlite3_bind_double(st, pos++, chartRow.*(std::get<double data::ChartSettingsRow::*>(column.field)));
            }
        }
        if (sqlite3_step(st) != SQLITE_DONE || sqlite3_changes(db) != 1)
            state.SkipWithError("update failed");
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

        // What the plot window reads: the company's settings, its chart row, the marks, the plot
        // rows, the pens.
        bench::readAllFloor(control, "SELECT * FROM MKIGYOU1 WHERE NENDO = 2020 AND   KCO   = 1");
        bench::readAllFloor(control, "SELECT * FROM MDEL WHERE MDCO = 0");
        bench::readAllFloor(db, "SELECT * FROM MCHART WHERE NENDO = 2020   AND KCO   = 1   AND CHCO  = 1010   AND KNO   =  1");
        bench::readAllFloor(db, "SELECT * FROM MMARK WHERE NENDO = 2020 AND KCO = 1");
        if (bench::readAllFloor(db, "SELECT * FROM DCHART order by SCO") != n)
            state.SkipWithError("wrong plot row count");
        bench::readAllFloor(db, "SELECT * FROM MGRAPH WHERE NENDO = 2020   AND KCO   = 1 ORDER BY KCO,NENDO,GSCO");
    }
    sqlite3_close(db);
    sqlite3_close(control);
}

void paintWork(benchmark::State& state)
{
    auto& co = company(int(state.range(0)));
    OpenCompany open(co);
    analysis::buildWagePlotRows(open.dm, open.options);
    analysis::saveWagePlotSettings(open.dm, open.options);
    const analysis::PlotData d = analysis::loadPlotData(open.dm, analysis::chart::WagePlot);
    QImage image(kWindow, QImage::Format_ARGB32_Premultiplied);
    int labels = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        analysis::ChartPainter painter(d.chart, kWindow, kPanel);
        painter.paint(p);
        labels = painter.labelsWritten();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["labels"] = labels;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);   // fonts for the painting
    const bench::Options o = bench::initialize(&argc, argv);
    bench::addFigure("plot_pipeline", pipelineFloor, pipelineWork, o);
    bench::addWork("plot_paint/Work", paintWork, o);
    return bench::run();
}
