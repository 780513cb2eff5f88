/*
 * Picks between a local and a remote save and names the outcomes as text. Solve first settles the
 * cases where a side is absent, empty or broken, so that the later steps can read both documents.
 * With two documents the comparison metadata decides, and the timestamps step in when the metas
 * are equal or cannot be ranked. The solver changes neither save and returns one of the two
 * pointers it was given, or null.
 */
#include <Brisendo.Saves/AutoConflictSolver.h>

namespace Brisendo::Saves {

const char* ToString(ConflictSolveStatus status) {
    switch (status) {
        case ConflictSolveStatus::Solved: return "Solved";
        case ConflictSolveStatus::Forced: return "Forced";
        case ConflictSolveStatus::NotSolved: return "NotSolved";
        case ConflictSolveStatus::BothCorrupted: return "BothCorrupted";
        case ConflictSolveStatus::BothEmpty: return "BothEmpty";
    }
    return "Unknown";
}

ConflictSolveResult AutoConflictSolver::Solve(const std::shared_ptr<SaveData>& local, const std::shared_ptr<SaveData>& remote) {
    const bool localBroken = local && local->HasErrors;
    const bool remoteBroken = remote && remote->HasErrors;
    // A source with errors has no document, so it counts as empty below as well.
    const bool localEmpty = !local || local->IsEmpty();
    const bool remoteEmpty = !remote || remote->IsEmpty();

    // Tested before emptiness, because two broken sources would also pass as two empty ones.
    if (localBroken && remoteBroken) return {ConflictSolveStatus::BothCorrupted, nullptr};
    if (localEmpty && remoteEmpty) return {ConflictSolveStatus::BothEmpty, nullptr};
    if (localEmpty) return {ConflictSolveStatus::Solved, remote};
    if (remoteEmpty) return {ConflictSolveStatus::Solved, local};

    // On equal timestamps the local save counts as the newer.
    const auto& newer = local->Result->TimeStamp() >= remote->Result->TimeStamp() ? local : remote;
    const auto& localMeta = local->Result->Meta;
    const auto& remoteMeta = remote->Result->Meta;
    if (!localMeta) return {ConflictSolveStatus::Solved, remote};
    if (remoteMeta && localMeta->IsEqualTo(*remoteMeta)) return {ConflictSolveStatus::Solved, newer};
    const std::optional<CompareResult> comparison = remoteMeta ? localMeta->CompareTo(*remoteMeta) : std::nullopt;
    // Metas that cannot be compared leave only the timestamps to go by.
    if (!comparison) return {ConflictSolveStatus::Solved, newer};
    // The winner is recognised by address, not by content: a BestOne that is not the local meta
    // itself gives the remote save.
    if (comparison->AreEqual || comparison->BestOne == localMeta.get()) return {ConflictSolveStatus::Solved, local};
    return {ConflictSolveStatus::Solved, remote};
}

}  // namespace Brisendo::Saves
