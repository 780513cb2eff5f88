#include "BalanceTestSupport.h"

#include <Game.Proto.Shared/JetpackBooster.h>

#include <Engine/Runtime.h>

#include <gtest/gtest.h>

#include <cmath>

namespace BalanceTests {
namespace {

constexpr float Dt = 1.f / 60.f;

// The booster as the falling character drives it, one engine frame at a time. Constants: a full tank
// lasts 2 s, an empty one refills in 4 s, refilling starts 0.5 s after a release.
struct BoosterFixture {
    explicit BoosterFixture(ConstantsConfig constants = DistinctConstants(), bool tripleJump = false) : game(constants, tripleJump) {
        booster = std::make_shared<JetpackBooster>(game.balance, game.constProvider, game.sceneConfig);
    }

    float Now() { return runtime.time().time; }
    float RefillStep() { return runtime.time().deltaTime / game.config->Constants.BoosterMaxReplenishTime; }

    // One frame of the fall: the refill step, then the pointer held or not. True when the jetpack fired.
    bool Frame(bool held) {
        runtime.RunFrame(Dt);
        booster->Update();
        if (held) return booster->TryUseOnThisFrame();
        booster->DontUseOnThisFrame();
        return false;
    }
    void Frames(int count, bool held) {
        for (int i = 0; i < count; ++i) Frame(held);
    }
    // Scene start, jump tap with `score`, launch complete.
    void StartRun(float score) {
        booster->Reset();
        game.StoreJump(score, score >= 1.f);
        booster->Restore();
        booster->Enable();
    }

    Engine::Runtime runtime;
    BalanceFixture game;
    std::shared_ptr<JetpackBooster> booster;
};

class FullTank : public ::testing::TestWithParam<float> {};

TEST_P(FullTank, EmptiesInBoosterMaxUseTimeSecondsOfGameTime) {
    const float timeScale = GetParam();
    BoosterFixture f;
    f.runtime.time().timeScale = timeScale;  // slow motion slows the drain too
    f.StartRun(0.f);
    EXPECT_EQ(f.booster->MaxAmountOnThisRound(), 1.f);
    EXPECT_EQ(f.booster->AmountLeft(), 1.f);

    int firing = 0;
    while (f.Frame(true)) {
        ++firing;
        ASSERT_LT(firing, 10000) << "the tank never empties";
    }
    const float gameSeconds = static_cast<float>(firing) * Dt * timeScale;
    EXPECT_NEAR(gameSeconds, 2.f, Dt * timeScale + 1e-4f);
    EXPECT_EQ(f.booster->AmountLeft(), 0.f);
    EXPECT_FALSE(f.booster->IsUsed());
    // Running dry counts as a release.
    EXPECT_EQ(f.booster->TurnOffTime(), f.Now());
    EXPECT_FALSE(f.Frame(true));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FullTank, ::testing::Values(1.f, 0.5f));

TEST(JetpackBooster, RefillStopsAtTheTankOfTheRunWithinOneFramesStep) {
    BoosterFixture f;
    f.StartRun(0.5f);  // half a perfect jump: half a tank
    EXPECT_EQ(f.booster->MaxAmountOnThisRound(), 0.5f);
    f.Frames(30, true);
    EXPECT_NEAR(f.booster->AmountLeft(), 0.25f, 1e-5f);

    float highest = 0.f;
    for (int i = 0; i < 600; ++i) {  // ten seconds released
        f.Frame(false);
        highest = std::max(highest, f.booster->AmountLeft());
        ASSERT_LT(f.booster->AmountLeft(), 0.5f + f.RefillStep()) << "frame " << i;
    }
    EXPECT_GE(highest, 0.5f);
    EXPECT_EQ(f.booster->AmountLeft(), highest);  // full, and no longer rising
}

TEST(JetpackBooster, DoesNotRefillWithinTheDelayAfterARelease) {
    BoosterFixture f;
    f.StartRun(0.f);
    f.Frames(60, true);
    f.Frame(false);
    const float releasedAt = f.booster->TurnOffTime();
    EXPECT_EQ(releasedAt, f.Now());
    const float left = f.booster->AmountLeft();

    // Released for less than the delay, then held again: no refill in between, and the drain goes on
    // from where it stopped.
    while (f.Now() + Dt < releasedAt + 0.5f - 1e-4f) {
        f.Frame(false);
        ASSERT_EQ(f.booster->AmountLeft(), left);
    }
    EXPECT_TRUE(f.Frame(true));
    EXPECT_LT(f.booster->AmountLeft(), left);

    // Released for longer: refilling starts once the delay has passed.
    const float drained = f.booster->AmountLeft();
    f.Frame(false);
    const float secondRelease = f.booster->TurnOffTime();
    while (f.Now() + Dt < secondRelease + 0.5f - 1e-4f) {
        f.Frame(false);
        ASSERT_EQ(f.booster->AmountLeft(), drained) << "refilled " << f.Now() - secondRelease << " s after the release";
    }
    f.Frames(2, false);
    EXPECT_GT(f.booster->AmountLeft(), drained);
}

TEST(JetpackBooster, CannotFireBeforeTheLaunchNorAfterTheNextReset) {
    BoosterFixture f;
    f.booster->Reset();
    f.game.StoreJump(0.f);
    f.booster->Restore();
    for (int i = 0; i < 30; ++i) ASSERT_FALSE(f.Frame(true));
    EXPECT_EQ(f.booster->AmountLeft(), 1.f);
    EXPECT_FALSE(f.booster->IsUsed());

    f.booster->Enable();
    EXPECT_TRUE(f.Frame(true));
    f.booster->Reset();  // the next run's scene starts
    EXPECT_EQ(f.booster->AmountLeft(), 0.f);
    EXPECT_EQ(f.booster->MaxAmountOnThisRound(), 0.f);
    EXPECT_FALSE(f.Frame(true));
    f.Frames(120, false);
    EXPECT_EQ(f.booster->AmountLeft(), 0.f);
}

TEST(JetpackBooster, AFailedJumpLeavesAnEmptyTank) {
    BoosterFixture f;
    f.StartRun(1.f);
    EXPECT_EQ(f.booster->MaxAmountOnThisRound(), 0.f);
    EXPECT_FALSE(f.Frame(true));
    f.Frames(600, false);
    EXPECT_EQ(f.booster->AmountLeft(), 0.f);
}

TEST(JetpackBooster, FillsAThirdOfTheJumpPerJumpInTheTripleJumpVariantOnly) {
    {
        BoosterFixture ordinary;
        ordinary.StartRun(0.f);
        ordinary.Frames(30, true);
        const float left = ordinary.booster->AmountLeft();
        ordinary.booster->Fill();
        EXPECT_EQ(ordinary.booster->AmountLeft(), left);
        EXPECT_EQ(ordinary.booster->MaxAmountOnThisRound(), 1.f);
    }

    BoosterFixture triple(DistinctConstants(), true);
    triple.booster->Reset();
    triple.game.StoreJump(0.05f);  // nearly perfect counts whole in this variant
    triple.booster->Restore();     // sizes nothing here
    EXPECT_EQ(triple.booster->MaxAmountOnThisRound(), 0.f);
    triple.booster->Fill();
    EXPECT_FLOAT_EQ(triple.booster->MaxAmountOnThisRound(), 1.f / 3.f);
    triple.booster->Fill();
    EXPECT_FLOAT_EQ(triple.booster->AmountLeft(), 2.f / 3.f);

    triple.booster->Enable();
    triple.Frames(20, true);
    EXPECT_TRUE(triple.booster->IsUsed());
    triple.booster->Restore();  // every variant: the jetpack stops with the tap
    EXPECT_FALSE(triple.booster->IsUsed());

    // The third jump is a poor one; what was left of the fuel is replaced by the new total.
    triple.game.StoreJump(0.5f);
    triple.booster->Fill();
    EXPECT_FLOAT_EQ(triple.booster->MaxAmountOnThisRound(), 2.f / 3.f + 0.5f / 3.f);
    EXPECT_EQ(triple.booster->AmountLeft(), triple.booster->MaxAmountOnThisRound());
}

TEST(JetpackBooster, AZeroUseTimeEmptiesTheTankAtOnceInsteadOfBreakingTheFuelLevel) {
    ConstantsConfig constants = DistinctConstants();
    constants.BoosterMaxUseTime = 0.f;
    BoosterFixture instantDrain(constants);
    instantDrain.StartRun(0.f);
    EXPECT_TRUE(instantDrain.Frame(true));
    EXPECT_EQ(instantDrain.booster->AmountLeft(), 0.f);
    EXPECT_FALSE(instantDrain.Frame(true));
    EXPECT_EQ(instantDrain.booster->AmountLeft(), 0.f);
    // Also in a frame without game time, where the step would be 0 / 0.
    instantDrain.StartRun(0.f);
    instantDrain.runtime.time().timeScale = 0.f;
    EXPECT_TRUE(instantDrain.Frame(true));
    EXPECT_EQ(instantDrain.booster->AmountLeft(), 0.f);
}

TEST(JetpackBooster, AZeroRefillTimeFillsTheTankAtOnceInsteadOfEndlessly) {
    ConstantsConfig constants = DistinctConstants();
    constants.BoosterMaxReplenishTime = 0.f;
    BoosterFixture instantRefill(constants);
    instantRefill.StartRun(0.5f);
    instantRefill.Frames(30, true);
    instantRefill.Frames(60, false);
    EXPECT_EQ(instantRefill.booster->AmountLeft(), 0.5f);
}

}  // namespace
}  // namespace BalanceTests
