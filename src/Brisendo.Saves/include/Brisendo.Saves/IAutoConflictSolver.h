#pragma once

#include <Brisendo.Saves/ConflictSolveResult.h>

#include <memory>

namespace Brisendo::Saves {

// Decides which of the two loaded saves to use.
class IAutoConflictSolver {
public:
    virtual ~IAutoConflictSolver() = default;
    virtual ConflictSolveResult Solve(const std::shared_ptr<SaveData>& local, const std::shared_ptr<SaveData>& remote) = 0;
};

}  // namespace Brisendo::Saves
