// The optimal wage regression of a large company: N employees (100,000 unless sizes are given on
// the command line, e.g. `bench_regression 10000 100000`), 9 attributes. Targets at 100,000: the
// fit under 20 ms, the summary (fit, standard errors, t, p, intervals, F, VIF, standardised
// coefficients) under 50 ms. The floor is one plain pass over the same rows (every value read and
// summed), the least any fit must do. ResidualChart is the residual window's chart of all N
// employees painted into an image. Each figure is the median of 5 repetitions; the last lines
// are `RATIO <benchmark> <N> <work_ms> <floor_ms> <ratio>`.

#include "analysis/Regression.h"
#include "optimal/OptimalResiduals.h"

#include "RatioReporter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kAttributes = 9;

struct Problem {
    analysis::RegressionRows x;
    analysis::RegressionValues y;
};

// Birth and hire years, grade, evaluation, base pay and allowance in yen, housing, family, sex.
const Problem& wageProblem(int rows)
{
    static std::map<int, Problem> problems;
    auto found = problems.find(rows);
    if (found != problems.end())
        return found->second;
    Problem& p = problems[rows];
    std::uint64_t state = 20240401;
    auto between = [&state](std::int64_t lo, std::int64_t hi) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + static_cast<std::int64_t>((state >> 33) % static_cast<std::uint64_t>(hi - lo + 1));
    };
    p.x.reserve(rows);
    p.y.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        const std::int64_t birth = between(1960, 2000);
        const std::int64_t hire = birth + 18 + between(0, 12);
        const std::int64_t grade = 1 + (2024 - birth) / 8 + between(0, 1);
        const std::int64_t evaluation = between(1, 5);
        const std::int64_t base = 150000 + 5500 * (2024 - birth) + 9000 * grade + between(0, 30000);
        const std::int64_t allowance = base / 10 + between(0, 3000);
        const std::int64_t housing = 5000 * between(0, 4);
        const std::int64_t family = between(0, 4);
        const std::int64_t sex = between(0, 1);
        p.x.push_back({1.0, double(birth), double(hire), double(grade), double(evaluation), double(base),
                       double(allowance), double(housing), double(family), double(sex)});
        p.y.push_back(double(base + allowance + housing + 6000 * family + 3000 * evaluation + 2500 * grade
                             - 800 * (hire - 2000) + between(-20000, 20000)));
    }
    return p;
}

void readRowsFloor(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const Problem& p = wageProblem(rows);
    for (auto _ : state) {
        double sum = 0;
        for (int r = 0; r < rows; ++r) {
            const double* row = p.x[r].data();
            for (int j = 0; j <= kAttributes; ++j)
                sum += row[j];
            sum += p.y[r];
        }
        benchmark::DoNotOptimize(sum);
    }
}

void fitWork(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const Problem& p = wageProblem(rows);
    analysis::RegressionValues b;
    for (auto _ : state) {
        if (!analysis::regressionFit(rows, kAttributes, p.x, p.y, 1e-10, b)) {
            state.SkipWithError("the fit failed");
            break;
        }
        benchmark::DoNotOptimize(b.data());
    }
}

void statisticsWork(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const Problem& p = wageProblem(rows);
    analysis::RegressionValues b;
    if (!analysis::regressionFit(rows, kAttributes, p.x, p.y, 1e-10, b)) {
        state.SkipWithError("the fit failed");
        return;
    }
    analysis::FitStatistics stats;
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis::regressionStatistics(rows, kAttributes, 1e-10, stats, b, p.y, p.x));
}

// The summary as the optimal wage analysis computes it: the fit included.
void summaryWork(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const Problem& p = wageProblem(rows);
    analysis::RegressionSummary s;
    for (auto _ : state) {
        if (!analysis::regressionSummary(rows, kAttributes, p.x, p.y, 1e-10, s)
            || s.status != analysis::SummaryStatus::Complete) {
            state.SkipWithError("the summary is not complete");
            break;
        }
        benchmark::DoNotOptimize(s.coefficients.data());
    }
}

// Every row's fitted value, residual, leverage and standardised residual (the residual window).
void residualsWork(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const Problem& p = wageProblem(rows);
    analysis::RegressionSummary s;
    if (!analysis::regressionSummary(rows, kAttributes, p.x, p.y, 1e-10, s)) {
        state.SkipWithError("the fit failed");
        return;
    }
    for (auto _ : state) {
        const auto r = analysis::regressionResiduals(rows, p.x, p.y, s);
        benchmark::DoNotOptimize(r.data());
    }
}

// The residual window's work beyond the residuals: the employees above and below ±2, the chart
// model, and the chart with every employee's mark painted into an image of the window's size.
void residualChartWork(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const Problem& p = wageProblem(rows);
    analysis::RegressionWorkArea work;
    work.n = rows;
    work.k = kAttributes;
    work.x = p.x;
    work.y = p.y;
    if (!analysis::regressionSummary(rows, kAttributes, p.x, p.y, 1e-10, work.summary)) {
        state.SkipWithError("the fit failed");
        return;
    }
    optimal::OptimalAnalysis analysis;
    for (int r = 0; r < rows; ++r)
        analysis.employees.push_back({QString::number(r + 1), QString(), QString(), QString(), qint64(p.y[r]), 0, 1 + r % 9});
    analysis::MarkSet marks;
    for (int i = 0; i < 9; ++i) {
        marks[size_t(i)].mark = QStringLiteral("●▲■◆★○□△◇").mid(i, 1);
        marks[size_t(i)].legend = QString::number(i + 1);
    }
    QImage image(900, 450, QImage::Format_RGB32);
    for (auto _ : state) {
        const optimal::ResidualAnalysis r = optimal::residualAnalysis(analysis, work);
        const optimal::ResidualChartModel model = optimal::residualChartModel(r, marks, QStringLiteral("基本給"));
        QPainter painter(&image);
        optimal::ResidualChartPainter(model, image.size()).paint(painter);
        benchmark::DoNotOptimize(image.bits());
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Sizes first; whatever follows is for Google Benchmark.
    std::vector<int> sizes;
    int first = 1;
    for (; first < argc; ++first) {
        char* end = nullptr;
        const long n = std::strtol(argv[first], &end, 10);
        if (end == argv[first] || *end != '\0' || n <= kAttributes)
            break;
        sizes.push_back(int(n));
    }
    if (sizes.empty())
        sizes.push_back(100000);
    argv[first - 1] = argv[0];
    argc -= first - 1;
    argv += first - 1;
    // The chart needs fonts, so an application; no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const std::pair<const char*, void (*)(benchmark::State&)> works[] = {
        {"Fit/Work", fitWork}, {"Statistics/Work", statisticsWork}, {"Summary/Work", summaryWork},
        {"Residuals/Work", residualsWork}, {"ResidualChart/Work", residualChartWork}};
    auto configure = [](benchmark::internal::Benchmark* b, int n) {
        b->Arg(n)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
    };
    for (int n : sizes) {
        wageProblem(n);
        configure(benchmark::RegisterBenchmark("ReadRows/Floor", readRowsFloor), n);
        for (const auto& [name, work] : works)
            configure(benchmark::RegisterBenchmark(name, work), n);
    }
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Medians of the repetitions, by name and size.
    std::map<std::string, double> median;
    for (const auto& [name, ns] : reporter.results) {
        const auto at = name.find("_median");
        if (at != std::string::npos)
            median[name.substr(0, at)] = ns / 1e6;
    }
    std::printf("\n");
    for (int n : sizes) {
        const std::string size = "/" + std::to_string(n) + "/repeats:5";
        const auto floor = median.find("ReadRows/Floor" + size);
        for (const auto& [name, work] : works) {
            const auto w = median.find(name + size);
            if (w == median.end() || floor == median.end() || floor->second <= 0)
                continue;
            const std::string benchmark = std::string(name).substr(0, std::string(name).find('/'));
            std::printf("RATIO %s %d %.2f %.2f %.2f\n", benchmark.c_str(), n, w->second, floor->second,
                        w->second / floor->second);
        }
    }
    return 0;
}
