/*
 * Pins down which save is taken when a local and a remote one meet, and how a taken save is passed
 * on. A table feeds pairs of saves to AutoConflictSolver, steered by two small metadata kinds
 * defined here; the forcing solvers and the flags that SaveData derives from its content follow.
 * SaveHolder is then tested as a single slot: a save that was set goes to one request, made before
 * or after it, and must be taken before the next is set. A snapshot allows one further handover.
 */
#include "SavesTestSupport.h"

#include <Brisendo.Saves/AutoConflictSolver.h>
#include <Brisendo.Saves/LocalOnlyConflictSolver.h>
#include <Brisendo.Saves/RemoteOnlyConflictSolver.h>
#include <Brisendo.Saves/SaveHolder.h>

namespace SavesTests {
namespace {

// Metadata of one kind: the save with more progress wins.
class ProgressMeta final : public SaveMeta<ProgressMeta> {
public:
    explicit ProgressMeta(int progress) : progress_(progress) {}

protected:
    bool IsEqualToInternal(const ProgressMeta& meta) const override { return meta.progress_ == progress_; }
    CompareResult CompareToInternal(const ProgressMeta& meta) const override {
        // The result says whether the two are equal and points to the better one, which is one of
        // the compared objects and not a copy. With 3 here and 7 in the argument it is {false,
        // &meta}; on a tie it points to this object.
        return {meta.progress_ == progress_, meta.progress_ > progress_ ? static_cast<const SaveMeta<>*>(&meta) : this};
    }

private:
    int progress_;
};

// Both functions accept only an OtherMeta, so they cannot judge a ProgressMeta. The table pairs
// the two kinds to see what the solver does when neither can rank the other.
class OtherMeta final : public SaveMeta<OtherMeta> {
protected:
    bool IsEqualToInternal(const OtherMeta&) const override { return true; }
    CompareResult CompareToInternal(const OtherMeta&) const override { return {true, this}; }
};

// One number serves as time stamp and coin count, so documents of different times differ in
// content too. Without metadata the model's Meta is null.
std::shared_ptr<SaveModel> Document(std::int64_t time, std::shared_ptr<SaveMeta<>> meta = nullptr) {
    auto model = MakeModel(At(time), {Coins(static_cast<double>(time))});
    model->Meta = std::move(meta);
    return model;
}

TEST(AutoConflictSolver, ChoosesAsTheRulesSay) {
    using S = ConflictSolveStatus;
    const auto corrupted = [] { return std::make_shared<LocalSaveData>(SaveParsingResult::Corrupted()); };
    const auto empty = [] { return std::make_shared<LocalSaveData>(SaveParsingResult::Empty()); };
    // A readable document without records, which the table expects to count as empty.
    const auto noRecords = [] { return std::make_shared<LocalSaveData>(MakeModel(At(1), {})); };
    const auto local = [](std::int64_t time, std::shared_ptr<SaveMeta<>> meta = nullptr) {
        return std::make_shared<LocalSaveData>(Document(time, std::move(meta)));
    };
    const auto remoteCorrupted = [] { return std::make_shared<RemoteSaveData>(SaveParsingResult::Corrupted()); };
    const auto remoteEmpty = [] { return std::make_shared<RemoteSaveData>(SaveParsingResult::Empty()); };
    const auto remote = [](std::int64_t time, std::shared_ptr<SaveMeta<>> meta = nullptr) {
        return std::make_shared<RemoteSaveData>(Document(time, std::move(meta)));
    };
    enum class Winner { None, Local, Remote };
    // Only two corrupted saves give BothCorrupted; corrupted with empty gives BothEmpty. A side
    // with nothing usable loses to one with records. Better metadata beats time: progress 7 at
    // time 1 wins over 3 at time 9. Equal metadata leaves it to the time, and a tie, 5 against 5,
    // goes to the local save. Without metadata on either side the remote save wins at 5 against 9
    // as well as at 9 against 5.
    const struct Case {
        const char* name;
        std::shared_ptr<SaveData> local;
        std::shared_ptr<SaveData> remote;
        S status;
        Winner winner;
    } cases[] = {
        {"both corrupted", corrupted(), remoteCorrupted(), S::BothCorrupted, Winner::None},
        {"both empty", empty(), remoteEmpty(), S::BothEmpty, Winner::None},
        {"corrupted and empty", corrupted(), remoteEmpty(), S::BothEmpty, Winner::None},
        {"records-less and empty", noRecords(), remoteEmpty(), S::BothEmpty, Winner::None},
        {"local empty", empty(), remote(5), S::Solved, Winner::Remote},
        {"local corrupted", corrupted(), remote(5), S::Solved, Winner::Remote},
        {"remote corrupted", local(5), remoteCorrupted(), S::Solved, Winner::Local},
        {"no metas, local newer", local(9), remote(5), S::Solved, Winner::Remote},
        {"no metas, remote newer", local(5), remote(9), S::Solved, Winner::Remote},
        {"equal metas, local newer", local(9, std::make_shared<ProgressMeta>(1)), remote(5, std::make_shared<ProgressMeta>(1)), S::Solved,
         Winner::Local},
        {"equal metas, same time", local(5, std::make_shared<ProgressMeta>(1)), remote(5, std::make_shared<ProgressMeta>(1)), S::Solved,
         Winner::Local},
        {"equal metas, remote newer", local(5, std::make_shared<ProgressMeta>(1)), remote(9, std::make_shared<ProgressMeta>(1)), S::Solved,
         Winner::Remote},
        {"local meta better", local(1, std::make_shared<ProgressMeta>(7)), remote(9, std::make_shared<ProgressMeta>(3)), S::Solved,
         Winner::Local},
        {"remote meta better", local(9, std::make_shared<ProgressMeta>(3)), remote(1, std::make_shared<ProgressMeta>(7)), S::Solved,
         Winner::Remote},
        {"remote without meta", local(9, std::make_shared<ProgressMeta>(3)), remote(1), S::Solved, Winner::Local},
        {"metas of other kinds", local(1, std::make_shared<ProgressMeta>(3)), remote(9, std::make_shared<OtherMeta>()), S::Solved,
         Winner::Remote},
    };
    AutoConflictSolver solver;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ConflictSolveResult result = solver.Solve(c.local, c.remote);
        EXPECT_EQ(result.Status, c.status) << ToString(result.Status);
        // Compared by pointer, since the solver must return one of the objects it was given. In
        // the row with equal metadata and equal times the contents match, so only identity tells
        // the sides apart.
        switch (c.winner) {
            case Winner::None: EXPECT_EQ(result.Result, nullptr); break;
            case Winner::Local: EXPECT_EQ(result.Result, c.local); break;
            case Winner::Remote: EXPECT_EQ(result.Result, c.remote); break;
        }
    }
}

TEST(ConflictSolvers, TheForcingSolversTakeTheirSideWhateverItHolds) {
    // The local save is empty on purpose: the table above gives such a pair to the remote side, so
    // getting it back shows that content is not weighed.
    const std::shared_ptr<SaveData> local = std::make_shared<LocalSaveData>(SaveParsingResult::Empty());
    const std::shared_ptr<SaveData> remote = std::make_shared<RemoteSaveData>(Document(3));
    const auto forcedLocal = LocalOnlyConflictSolver().Solve(local, remote);
    EXPECT_EQ(forcedLocal.Status, ConflictSolveStatus::Forced);
    EXPECT_EQ(forcedLocal.Result, local);
    const auto forcedRemote = RemoteOnlyConflictSolver().Solve(local, remote);
    EXPECT_EQ(forcedRemote.Status, ConflictSolveStatus::Forced);
    EXPECT_EQ(forcedRemote.Result, remote);
}

TEST(SaveData, VariantsAndDerivedFlags) {
    const LocalSaveData local(MakeModel(At(1), {Coins(1)}));
    EXPECT_TRUE(local.IsLocalSave());
    EXPECT_FALSE(local.IsInitial());
    EXPECT_FALSE(local.IsEmpty());
    EXPECT_FALSE(local.HasErrors);
    // Corrupted data counts as empty too, so IsEmpty alone does not tell it from a save that holds
    // nothing; HasErrors does.
    const RemoteSaveData corrupted(SaveParsingResult::Corrupted());
    EXPECT_FALSE(corrupted.IsLocalSave());
    EXPECT_TRUE(corrupted.IsEmpty());
    EXPECT_TRUE(corrupted.HasErrors);
    // An initial save is empty without being faulty.
    const InitialSaveData initial;
    EXPECT_TRUE(initial.IsInitial());
    EXPECT_TRUE(initial.IsEmpty());
    EXPECT_FALSE(initial.HasErrors);
    // Only the header version is raised, so the flag can come from nothing else.
    auto newer = MakeModel(At(1), {Coins(1)});
    newer->Header.Version = 9;
    EXPECT_TRUE(RemoteSaveData(newer).SaveCameFromNewerBuild());
    EXPECT_FALSE(local.SaveCameFromNewerBuild());
}

TEST(SaveHolder, HandsEachSaveOverOnceToWhoeverAsksBeforeOrAfter) {
    SaveHolder holder;
    // Nothing is set yet, so the request stays open until SetSave completes it.
    auto early = holder.RetreiveAsync();
    EXPECT_FALSE(early.IsCompleted());
    auto first = std::make_shared<InitialSaveData>();
    holder.SetSave(first);
    ASSERT_TRUE(early.IsCompleted());
    EXPECT_EQ(early.GetResult(), first);

    // The opposite order. Setting is allowed again because the waiting request took the first
    // save.
    auto second = std::make_shared<InitialSaveData>();
    holder.SetSave(second);
    auto late = holder.RetreiveAsync();
    ASSERT_TRUE(late.IsCompleted());
    EXPECT_EQ(late.GetResult(), second);

    // The second save is gone with the request before, so this one waits for a new save and is not
    // given the old one again.
    auto next = holder.RetreiveAsync();
    EXPECT_FALSE(next.IsCompleted());
    holder.SetSave(first);
    EXPECT_EQ(next.GetResult(), first);
}

TEST(SaveHolder, ASecondSaveBeforeTheFirstWasTakenIsAnError) {
    SaveHolder holder;
    holder.SetSave(std::make_shared<InitialSaveData>());
    // The slot holds one save; the second is refused, so an untaken save is not silently replaced.
    EXPECT_THROW(holder.SetSave(std::make_shared<InitialSaveData>()), std::logic_error);
}

TEST(SaveHolder, SnapshotsAreHandedOverAgainOnce) {
    SaveHolder holder;
    try {
        holder.RestoreSnapshot();
        ADD_FAILURE() << "restored nothing";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Trying to restore null snapshot!");
    }
    auto save = std::make_shared<InitialSaveData>();
    holder.MakeSnapshot(save);
    holder.RestoreSnapshot();
    EXPECT_EQ(holder.RetreiveAsync().GetResult(), save);
    // Restoring uses the snapshot up. The slot is free at this point, so the error comes from the
    // missing snapshot and not from an untaken save, which would be a logic_error.
    EXPECT_THROW(holder.RestoreSnapshot(), std::runtime_error);
}

}  // namespace
}  // namespace SavesTests
