/*
 * Settles each conflict for the remote save without looking at the local one; a null remote save
 * is passed on as it is.
 */
#pragma once

#include <Brisendo.Saves/IAutoConflictSolver.h>

namespace Brisendo::Saves {

class RemoteOnlyConflictSolver final : public IAutoConflictSolver {
public:
    ConflictSolveResult Solve(const std::shared_ptr<SaveData>&, const std::shared_ptr<SaveData>& remote) override {
        return {ConflictSolveStatus::Forced, remote};
    }
};

}  // namespace Brisendo::Saves
