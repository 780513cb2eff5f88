/*
 * Settles each conflict for the local save without looking at the remote one; a null local save is
 * passed on as it is.
 */
#pragma once

#include <Brisendo.Saves/IAutoConflictSolver.h>

namespace Brisendo::Saves {

class LocalOnlyConflictSolver final : public IAutoConflictSolver {
public:
    ConflictSolveResult Solve(const std::shared_ptr<SaveData>& local, const std::shared_ptr<SaveData>&) override {
        return {ConflictSolveStatus::Forced, local};
    }
};

}  // namespace Brisendo::Saves
