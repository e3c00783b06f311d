/*
 * Collects the timings Google Benchmark reports into a process-wide registry and prints them as
 * medians and work-to-floor ratios. initialize must come first: it prepares the allocator, lets
 * the library take its own flags out of argv, then parses sizes and --repeats from what is left.
 * addFigure and addWork register one benchmark per size and note figure names and sizes in the
 * registry. run then drives the library through Reporter, which appends each repetition's wall and
 * CPU time under its function name and size. Afterwards median turns those lists into the printed
 * tables, the CPU lines and the RATIO lines, and medianMs gives the same wall medians to callers.
 */
#include "Figures.h"

#include "platform/MemoryReuse.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace bench {

namespace {

// A registered figure. Its name prefixes the /Floor and /Work benchmarks; subtract, when not
// empty, names a benchmark whose median at the same size is taken off the work.
struct Figure {
    std::string name;
    std::string subtract;
};

// Registration and reporting both use this. figures keep registration order and sizes keep
// first-seen order without duplicates. Both maps key on (function name, size), so all repetitions
// of one benchmark collect in one vector.
struct Registry {
    std::vector<Figure> figures;
    std::vector<int> sizes;
    std::map<std::pair<std::string, int>, std::vector<double>> times;   // ms of each run, wall
    std::map<std::pair<std::string, int>, std::vector<double>> cpu;     // ms of each run, CPU
};

// A function-local static, so the registry exists before the first registration and lives until
// exit.
Registry& registry()
{
    static Registry r;
    return r;
}

class Reporter : public benchmark::ConsoleReporter {
public:
    // Keeps the console output and also records each raw repetition. Errored runs and aggregate
    // rows such as mean or median are skipped, so only single runs feed the medians.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration)
                continue;
            // args holds the size given to Arg, e.g. "1000", so atoi gives 1000; function_name is
            // the registered name, e.g. "view_read/Work".
            const int n = std::atoi(r.run_name.args.c_str());
            // Adjusted times are per iteration in the benchmark's unit, which configure sets to
            // milliseconds.
            registry().times[{r.run_name.function_name, n}].push_back(r.GetAdjustedRealTime());
            registry().cpu[{r.run_name.function_name, n}].push_back(r.GetAdjustedCPUTime());
        }
    }
};

// Each benchmark gets its size as its only argument, millisecond output and o.repeats repetitions.
// A tune callback replaces the default 0.2 s minimum time instead of adding to it.
void configure(benchmark::internal::Benchmark* b, int n, const Options& o, const Tune& tune)
{
    // A figure that fixes its own iterations (one annual update per repetition) sets no minimum
    // time: the library refuses both on one benchmark.
    b->Arg(n)->Unit(benchmark::kMillisecond)->Repetitions(o.repeats);
    if (tune)
        tune(b);
    else
        b->MinTime(0.2);
}

// Each size is recorded once, in the order first registered, so printFigures visits every size
// once even when several figures share it.
void remember(int n)
{
    auto& sizes = registry().sizes;
    if (std::find(sizes.begin(), sizes.end(), n) == sizes.end())
        sizes.push_back(n);
}

} // namespace

Options initialize(int* argc, char** argv)
{
    // The allocator as the program sets it up (src/main.cpp).
    platform::keepFreedMemoryForReuse();
    // Runs before the size parsing so the library removes its own flags from argv and argc;
    // whatever remains must be --repeats or a size.
    benchmark::Initialize(argc, argv);
    Options o;
    for (int i = 1; i < *argc; ++i) {
        const char* a = argv[i];
        if (std::strncmp(a, "--repeats=", 10) == 0) {
            // Values below 3 are raised to 3. A non-numeric value gives atoi's 0, which is also
            // raised to 3.
            o.repeats = std::max(3, std::atoi(a + 10));
            continue;
        }
        char* end = nullptr;
        const long n = std::strtol(a, &end, 10);
        // A size must be a whole positive decimal number: "100k" fails on the leftover character,
        // and "0" or "-5" fail on n < 1. Any such argument ends the program with status 2.
        if (end == a || *end != '\0' || n < 1) {
            std::fprintf(stderr, "usage: %s [benchmark flags] [--repeats=R] [N ...]\n", argv[0]);
            std::exit(2);
        }
        o.sizes.push_back(int(n));
    }
    if (o.sizes.empty())
        o.sizes = {1000, 10000, 100000};
    return o;
}

void addFigure(const std::string& figure, Function floor, Function work, const Options& o,
               const std::string& subtract, const Tune& tune)
{
    // The figure is recorded once whatever the sizes, and at each size its floor is registered
    // before its work.
    registry().figures.push_back({figure, subtract});
    for (int n : o.sizes) {
        remember(n);
        configure(benchmark::RegisterBenchmark((figure + "/Floor").c_str(), floor), n, o, tune);
        configure(benchmark::RegisterBenchmark((figure + "/Work").c_str(), work), n, o, tune);
    }
}

// Unlike addFigure, this adds no Figure entry. The benchmark therefore appears only in the median
// table, or as another figure's subtract.
void addWork(const std::string& name, Function work, const Options& o, const Tune& tune)
{
    for (int n : o.sizes) {
        remember(n);
        configure(benchmark::RegisterBenchmark(name.c_str(), work), n, o, tune);
    }
}

namespace {

// Returns -1 for a key that is absent or has no runs, which callers treat as not run. It sorts a
// copy so the registry keeps run order; for an even count it averages the two middle values, e.g.
// {4, 1, 3, 2} sorts to {1, 2, 3, 4} and gives 2.5.
double median(const std::map<std::pair<std::string, int>, std::vector<double>>& runs, const std::string& name, int n)
{
    auto found = runs.find({name, n});
    if (found == runs.end() || found->second.empty())
        return -1;
    std::vector<double> v = found->second;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// One line per figure and size: "<tag> <figure> <N> <work_ms> <floor_ms> <ratio>".
void printFigures(const char* tag, const std::map<std::pair<std::string, int>, std::vector<double>>& runs)
{
    const Registry& r = registry();
    for (const Figure& f : r.figures)
        for (int n : r.sizes) {
            double work = median(runs, f.name + "/Work", n);
            const double floor = median(runs, f.name + "/Floor", n);
            // A line needs both halves at that size. A zero floor is skipped too, because the
            // ratio divides by it.
            if (work < 0 || floor <= 0)
                continue;
            // Example: work 50, part 20 and floor 10 print 30.00 10.00 3.00. If the part has no
            // median, the line is dropped rather than printed with the unreduced work.
            if (!f.subtract.empty()) {
                const double part = median(runs, f.subtract, n);
                if (part < 0)
                    continue;
                work -= part;
            }
            std::printf("%s %s %d %.2f %.2f %.2f\n", tag, f.name.c_str(), n, work, floor, work / floor);
        }
}

} // namespace

// Wall-time median only. It is negative when the benchmark did not run at that size, and it is
// filled only once run has finished.
double medianMs(const std::string& name, int n) { return median(registry().times, name, n); }

int run()
{
    Reporter reporter;
    // Reporter fills the registry while the library runs.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const Registry& r = registry();
    std::printf("\nmedians (ms):                          wall        CPU\n");
    // The map's key order sorts rows by name, then by size. Reporter writes times and cpu
    // together, so each key here also has its CPU runs.
    for (const auto& [key, runs] : r.times)
        std::printf("  %-28s %8d %10.2f %10.2f  (%zu runs)\n", key.first.c_str(), key.second,
                    median(r.times, key.first, key.second), median(r.cpu, key.first, key.second), runs.size());
    // The same figures in CPU time: on a machine that others share, the wall times carry their load.
    std::printf("\n");
    // The CPU lines print first, and the wall-time RATIO lines print last.
    printFigures("CPU", r.cpu);
    printFigures("RATIO", r.times);
    std::fflush(stdout);
    return 0;
}

} // namespace bench
