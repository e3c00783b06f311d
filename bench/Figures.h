#pragma once
// What every benchmark program shares: sizes from the command line, repetitions, medians, and the
// machine-readable figures at the end.
//
//   bench_x [Google Benchmark flags] [--repeats=R] [N ...]
//
// N are the sizes (employees, rows); by default 1000 10000 100000. Each benchmark runs R times
// (at least 3, by default 3) per size, its floor and its work alternating, and the median of the
// runs is what counts. The program ends with one line per figure and size, in wall time:
//
//   RATIO <figure> <N> <work_ms> <floor_ms> <ratio>
//
// preceded by the same figures in CPU time ("CPU <figure> ..."), which a machine shared with other
// work disturbs less.

#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Options {
    std::vector<int> sizes;
    int repeats = 3;
};

// Sets up the allocator as the program does, takes Google Benchmark's flags out of argv, then the
// sizes and --repeats.
Options initialize(int* argc, char** argv);

using Function = std::function<void(benchmark::State&)>;

// One benchmark of a figure at one size; the caller may tune it further (iterations, real time).
using Tune = std::function<void(benchmark::internal::Benchmark*)>;

// Registers "<figure>/Floor" and "<figure>/Work" for every size, floor first. With subtract set, the
// work of the figure is the work less the median of the named benchmark of the same size (a part of
// the work that no floor has, measured on its own), e.g. the painting of a chart.
void addFigure(const std::string& figure, Function floor, Function work, const Options& o,
               const std::string& subtract = {}, const Tune& tune = {});
// A benchmark without floor (shown with its median only, or subtracted from a figure).
void addWork(const std::string& name, Function work, const Options& o, const Tune& tune = {});

// Median in ms of a benchmark at a size after run(); negative when it did not run.
double medianMs(const std::string& name, int n);

// Runs what was registered, prints the medians and the RATIO lines. The exit status.
int run();

} // namespace bench
