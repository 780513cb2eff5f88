/*
 * Describes the outcome of choosing between two saves: a status and, where there is one, the
 * resulting document.
 */
#pragma once

#include <Brisendo.Saves/SaveData.h>

#include <cstdint>
#include <memory>

namespace Brisendo::Saves {

enum class ConflictSolveStatus : std::int32_t { Solved = 0, Forced = 1, NotSolved = 2, BothCorrupted = 3, BothEmpty = 4 };

const char* ToString(ConflictSolveStatus status);

struct ConflictSolveResult {
    // A result nobody fills in counts as not solved.
    ConflictSolveStatus Status = ConflictSolveStatus::NotSolved;
    std::shared_ptr<SaveData> Result;  // absent for BothCorrupted and BothEmpty
};

}  // namespace Brisendo::Saves
