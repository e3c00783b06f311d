/*
 * Builds a plan, from the two employee tables' column lists and the view's column positions, of
 * where each bound value comes from. It also builds the matching update SQL, so the annual-update
 * floors resolve column names once before any row. Each lookup uses at(), which throws for a name
 * the view lacks. runUpdates is the timed work, running salary::AnnualUpdate between untimed
 * resets, and yearsBetween counts whole years between yyyymmdd dates.
 */
#include "RolloverPlan.h"

#include "data/DataModule.h"
#include "platform/ScriptedDialogs.h"
#include "raise/AnnualUpdate.h"

#include <cstdio>

namespace bench {

// KCO, SCO and NENDO are the keys. They are left out of the write lists and the SET clause and are
// bound in the WHERE clause instead.
bool isRolloverKey(const std::string& c) { return c == "KCO" || c == "SCO" || c == "NENDO"; }

RolloverPlan planRollover(const std::vector<std::string>& t1, const std::vector<std::string>& t2,
                          const std::map<std::string, int>& at)
{
    using A = RolloverAction;
    RolloverPlan p;
    // Each at() throws std::out_of_range if the view lacks the column, so a missing name fails the
    // whole plan.
    p.sco = at.at("SCO"), p.kco = at.at("KCO"), p.nendo = at.at("NENDO"), p.seihi = at.at("SEIHI");
    p.nyuhi = at.at("NYUHI"), p.ntoukyu = at.at("NTOUKYU");
    // The eight pay items: before[k] is the view position of the item, and after[k] is the
    // position of its N-prefixed partner, e.g. KKYU1 and NKKYU1.
    const char* b[8] = {"KKYU1", "KKYU2", "KKYU3", "TEATE1", "TEATE2", "TEATE3", "TEATE4", "TEATE5"};
    for (int k = 0; k < 8; ++k) {
        p.before[k] = at.at(b[k]);
        p.after[k] = at.at(std::string("N") + b[k]);
    }
    // write1 and write2 follow table order minus the keys, which is the order rolloverUpdateSql
    // numbers its markers. NENREI and KINZOKU are recomputed; every other column is copied from
    // the view.
    for (auto [cols, out] : {std::pair{&t1, &p.write1}, std::pair{&t2, &p.write2}})
        for (const auto& c : *cols) {
            if (isRolloverKey(c))
                continue;
            out->push_back(c == "NENREI" ? A{A::Age} : c == "KINZOKU" ? A{A::Service} : A{A::Take, at.at(c)});
        }
    // next1 and next2 cover every column, keys included: NENDO becomes Year, while KCO and SCO
    // fall through to a plain copy. Named cases are tested before the KKYU/TEATE prefix test and
    // the final copy. History columns shift down one place, e.g. HCO3 takes HCO2 and HCO1 takes
    // HCO.
    auto nextAction = [&](const std::string& c) -> A {
        auto take = [&](const std::string& from) { return A{A::Take, at.at(from)}; };
        if (c == "NENDO") return {A::Year};
        if (c == "NENREI") return {A::Age};
        if (c == "KINZOKU") return {A::Service};
        if (c == "NENSYU") return take("NNENSYU");
        if (c == "TCO") return {A::TakeIfSaved, at.at("TCO"), at.at("NTOUKYU")};
        if (c == "GOUHOU") return {A::TakeIfSaved, at.at("GOUHOU"), at.at("NGOUHOU")};
        if (c == "UPK" || c == "UPT" || c == "NNENSYU" || c == "SGOUHOU" || c == "FSKCHK" || c == "NSYOTEI")
            return {A::Zero};
        if (c == "SRITSU") return {A::RealZero};
        if (c.rfind("KKYU", 0) == 0 || c.rfind("TEATE", 0) == 0) return take("N" + c);
        if (c == "HCO3") return take("HCO2");
        if (c == "HNA3") return take("HNA2");
        if (c == "HCO2") return take("HCO1");
        if (c == "HNA2") return take("HNA1");
        if (c == "HCO1") return take("HCO");
        if (c == "HNA1") return take("HKIGOU");
        if (c == "SYOTEIKYU") return take("NSYOTEI");
        if (c == "UPKIN3") return take("UPKIN2");
        if (c == "UPKIN2") return take("UPKIN1");
        if (c == "UPKIN1") return {A::Raise};
        return take(c);
    };
    for (const auto& c : t1)
        p.next1.push_back(nextAction(c));
    for (const auto& c : t2)
        p.next2.push_back(nextAction(c));
    return p;
}

// Markers are numbered in writing order. With columns KCO, A, SCO, B, NENDO, the SET part uses
// marker(1) and marker(2), and KCO, SCO and NENDO take marker(3) to marker(5).
std::string rolloverUpdateSql(const std::string& table, const std::vector<std::string>& cols,
                              std::string (*marker)(int))
{
    std::string s = "update " + table + " set ";
    int k = 0;
    for (const auto& c : cols) {
        if (isRolloverKey(c))
            continue;
        if (k > 0)
            s += ",";
        ++k;
        s += c + " = " + marker(k);
    }
    s += " where KCO = " + marker(k + 1) + "  and  SCO = " + marker(k + 2) + "  and  NENDO = " + marker(k + 3);
    return s;
}

void runUpdates(benchmark::State& state, const QString& programDir, const std::function<void()>& reset)
{
    data::DataModule dm(programDir);
    // Ages in the new year are counted at 20210401.
    dm.state.AgeReferenceDate = 20210401;
    platform::ScriptedDialogs dialogs;   // an error would show here
    for (auto _ : state) {
        // reset runs untimed before each update, so every iteration starts from the same 2020
        // data.
        state.PauseTiming();
        reset();
        state.ResumeTiming();
        const auto r = salary::AnnualUpdate(dm, 2020, 1);
        // A non-Done outcome or a carried count other than the size stops the loop; the texts
        // captured by dialogs are printed alongside.
        if (r.outcome != salary::RolloverOutcome::Done || r.employees != state.range(0)) {
            std::fprintf(stderr, "outcome %d, %lld employees %s\n", int(r.outcome), static_cast<long long>(r.employees),
                         dialogs.texts().join(QLatin1Char('|')).toUtf8().constData());
            state.SkipWithError("update failed");
            break;
        }
    }
    // A final reset leaves the company as it was before the first update.
    reset();
}

// Example: date 19900615 and reference 20210401 give 2021 - 1990 = 31, less one because 0401 comes
// before 0615, so 30. A zero or negative date gives 0.
int yearsBetween(int date, int reference)
{
    if (date <= 0)
        return 0;
    int y = reference / 10000 - date / 10000;
    if (reference % 10000 < date % 10000)
        --y;
    return y;
}

} // namespace bench
