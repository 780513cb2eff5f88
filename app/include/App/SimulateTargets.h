#pragma once

#include <App/Simulate.h>

#include <string>
#include <vector>

namespace App {

// The progression the shipped balance is tuned to give, judged on a simulation. Each target is about
// one skill (or every skill) over a number of runs; a simulation without that skill, or with fewer
// runs than the target looks at, leaves it unchecked.
struct ProgressionTarget {
    enum class Kind {
        Reaches,         // the best floor reaches `floor` within `runs` runs
        StaysBelow,      // the best floor stays below `floor` for the first `runs` runs
        NoLongerWallThan // never more than `runs` runs in a row without progress (a new best or a level)
    };
    Kind kind = Kind::Reaches;
    float skill = 0.f;  // negative: every skill simulated
    int floor = 0;
    int runs = 0;
    std::string text;   // what it says, for the report
};

struct TargetVerdict {
    std::string target;
    bool checked = false;
    bool met = false;
    std::string detail;  // what the simulation gave
};

// The targets of the shipped balance.
const std::vector<ProgressionTarget>& ShippedProgressionTargets();

std::vector<TargetVerdict> CheckProgressionTargets(const std::vector<ProgressionTarget>& targets,
                                                   const std::vector<SkillProgression>& progressions);

// The longest stretch of runs in a row in which the best floor did not rise and no level was bought.
int LongestWall(const SkillProgression& progression);

// "met", "MISSED" or "not checked" per target, a line each.
std::string FormatVerdicts(const std::vector<TargetVerdict>& verdicts);

}  // namespace App
