#pragma once

#include <Brisendo.Saves/IAutoConflictSolver.h>

namespace Brisendo::Saves {

// A corrupted source counts as empty; with one usable source that one wins; with two, the metas
// decide, and without a local meta the remote save wins. Metas that cannot be compared fall back to
// the newer document.
class AutoConflictSolver final : public IAutoConflictSolver {
public:
    ConflictSolveResult Solve(const std::shared_ptr<SaveData>& local, const std::shared_ptr<SaveData>& remote) override;
};

}  // namespace Brisendo::Saves
