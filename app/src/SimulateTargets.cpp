#include <App/SimulateTargets.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace App {
namespace {

bool SameSkill(float a, float b) { return std::fabs(a - b) < 1e-4f; }

int BestWithin(const SkillProgression& progression, int runs) {
    int best = 0;
    for (const SimulatedRun& run : progression.runs) {
        if (run.run > runs) break;
        best = std::max(best, run.bestFloor);
    }
    return best;
}

// The first run after which the best floor was at least `floor`, or 0.
int RunReaching(const SkillProgression& progression, int floor) {
    for (const SimulatedRun& run : progression.runs) {
        if (run.bestFloor >= floor) return run.run;
    }
    return 0;
}

std::string SkillText(float skill) {
    std::ostringstream out;
    out << "skill " << skill;
    return out.str();
}

TargetVerdict Judge(const ProgressionTarget& target, const SkillProgression& progression) {
    TargetVerdict verdict;
    verdict.target = target.text + " (" + SkillText(progression.skill) + ")";
    const int played = static_cast<int>(progression.runs.size());
    switch (target.kind) {
        case ProgressionTarget::Kind::Reaches: {
            const int reached = RunReaching(progression, target.floor);
            // Met as soon as it is reached; missed only once the runs it had are played.
            verdict.checked = (reached != 0 && reached <= target.runs) || played >= target.runs;
            verdict.met = reached != 0 && reached <= target.runs;
            verdict.detail = reached != 0 ? "floor " + std::to_string(target.floor) + " after run " + std::to_string(reached)
                                          : "best floor " + std::to_string(BestWithin(progression, played)) + " after " +
                                                std::to_string(played) + " runs";
            break;
        }
        case ProgressionTarget::Kind::StaysBelow: {
            const int best = BestWithin(progression, target.runs);
            verdict.checked = played >= target.runs || best >= target.floor;
            verdict.met = best < target.floor;
            verdict.detail = "best floor " + std::to_string(best) + " after " + std::to_string(std::min(played, target.runs)) + " runs";
            break;
        }
        case ProgressionTarget::Kind::NoLongerWallThan: {
            const int wall = LongestWall(progression);
            verdict.checked = played > 0;
            verdict.met = wall <= target.runs;
            verdict.detail = "longest stretch without progress: " + std::to_string(wall) + " runs";
            break;
        }
    }
    if (!verdict.checked) verdict.met = false;
    return verdict;
}

}  // namespace

const std::vector<ProgressionTarget>& ShippedProgressionTargets() {
    using Kind = ProgressionTarget::Kind;
    static const std::vector<ProgressionTarget> targets{
        // A new player aims poorly. The first runs have to show that the building gives way, and the
        // first upgrades that it gives way faster: ten floors within the first five runs.
        {Kind::Reaches, 0.2f, 10, 5, "a new player reaches floor 10 within 5 runs"},
        // An average player is well into the building within a session of twenty runs.
        {Kind::Reaches, 0.5f, 25, 20, "an average player reaches floor 25 within 20 runs"},
        // A skilled player gets deep within a long session...
        {Kind::Reaches, 0.9f, 30, 30, "a skilled player reaches floor 30 within 30 runs"},
        // ...but not to the bottom of the building: the upgrades still have something to give.
        {Kind::StaysBelow, 0.9f, 80, 30, "a skilled player has not reached floor 80 after 30 runs"},
        // Coins pile up faster than prices rise: a player never goes more than three runs without
        // either a new best floor or a level bought.
        {Kind::NoLongerWallThan, -1.f, 0, 3, "never more than 3 runs in a row without progress"},
    };
    return targets;
}

int LongestWall(const SkillProgression& progression) {
    int longest = 0, current = 0, best = 0, bought = 0;
    for (const SimulatedRun& run : progression.runs) {
        const bool progressed = run.bestFloor > best || run.upgradesBought() > bought;
        best = std::max(best, run.bestFloor);
        bought = std::max(bought, run.upgradesBought());
        current = progressed ? 0 : current + 1;
        longest = std::max(longest, current);
    }
    return longest;
}

std::vector<TargetVerdict> CheckProgressionTargets(const std::vector<ProgressionTarget>& targets,
                                                   const std::vector<SkillProgression>& progressions) {
    std::vector<TargetVerdict> verdicts;
    for (const ProgressionTarget& target : targets) {
        bool judged = false;
        for (const SkillProgression& progression : progressions) {
            if (target.skill >= 0.f && !SameSkill(target.skill, progression.skill)) continue;
            verdicts.push_back(Judge(target, progression));
            judged = true;
        }
        if (!judged) verdicts.push_back({target.text, false, false, "that skill was not simulated"});
    }
    return verdicts;
}

std::string FormatVerdicts(const std::vector<TargetVerdict>& verdicts) {
    std::ostringstream out;
    out << "Progression targets:\n";
    for (const TargetVerdict& verdict : verdicts) {
        out << "  " << (!verdict.checked ? "not checked" : verdict.met ? "met        " : "MISSED     ") << "  " << verdict.target << ": "
            << verdict.detail << "\n";
    }
    return out.str();
}

}  // namespace App
