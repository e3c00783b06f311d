#pragma once
// What the floors of the annual update bind for each employee, worked out once from the column
// names before the first row, so that the rows then only bind values: each column of MSYAIN1 and
// MSYAIN2 written back to year Y (age and service recomputed) and inserted into year Y + 1 (the
// rules of the update applied). The same for either engine's floor.

#include <QString>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct RolloverAction {
    enum Kind { Take, TakeIfSaved, Age, Service, Year, Zero, RealZero, Raise };
    Kind kind;
    int column = 0;        // view column taken
    int savedColumn = 0;   // view column taken instead when the raise was saved
};

struct RolloverPlan {
    // The non-key columns of year Y's rows, then the keys KCO, SCO, NENDO (view columns).
    std::vector<RolloverAction> write1, write2;
    // Every column of year Y + 1's rows.
    std::vector<RolloverAction> next1, next2;
    int sco = 0, kco = 0, nendo = 0, seihi = 0, nyuhi = 0, ntoukyu = 0;
    int before[8] = {}, after[8] = {};   // pay items before and after the raise
};

bool isRolloverKey(const std::string& column);

// t1, t2: the columns of MSYAIN1 and MSYAIN2 in table order; view: the employee view's columns by
// name (upper case) and position.
RolloverPlan planRollover(const std::vector<std::string>& t1, const std::vector<std::string>& t2,
                          const std::map<std::string, int>& view);

// "update <table> set A = ?,B = ? where KCO = ?  and  SCO = ?  and  NENDO = ?" over the non-key
// columns, with marker(k) giving the k-th placeholder (1-based).
std::string rolloverUpdateSql(const std::string& table, const std::vector<std::string>& columns,
                              std::string (*marker)(int));

// The work of the annual-update figures: company 1 of the program folder rolled from 2020 into 2021
// once per run, reset (not timed) before each run and after the last; an update that does not end
// with every employee carried skips the figure.
void runUpdates(benchmark::State& state, const QString& programDir, const std::function<void()>& reset);

// Whole years from date to reference (yyyymmdd), 0 for no date.
int yearsBetween(int date, int reference);

} // namespace bench
