/*
 * Checks how tweens follow time: real and scaled game time, delays, loops, pausing, rewinding, and
 * the ways to end one early. Each test makes its tweens, runs the runtime for a set time, and
 * compares the values that the setters have written. The steps are 0.125 s, which is exact in
 * binary, so the tests can name the frame in which something must happen. Linear easing is set
 * where a value half-way should be easy to work out. Settings that are refused and tweens of no
 * length close the set.
 */
#include "TweenTestSupport.h"

#include <cmath>
#include <functional>
#include <thread>

namespace {

using Tween::Ease;
using Tween::LoopType;
using TweenTests::kStep;

class TweenTimingTest : public TweenTests::TweenTest {};

TEST_F(TweenTimingTest, DelayedCallInRealTimeFiresWhileTimeStandsStill) {
    runtime.time().timeScale = 0.f;
    int realTimeCalls = 0;
    int gameTimeCalls = 0;
    Tween::DelayedCall(1.f, [&] { ++realTimeCalls; });
    // The last argument picks game time; left out, as in the call above, the delay runs in real
    // time.
    Tween::DelayedCall(1.f, [&] { ++gameTimeCalls; }, false);

    // One frame short of the second, so the next frame must be the one that fires.
    Seconds(1.f - kStep);
    EXPECT_EQ(realTimeCalls, 0);
    Frames(1);
    EXPECT_EQ(realTimeCalls, 1);
    Seconds(5.f);
    EXPECT_EQ(realTimeCalls, 1) << "a delayed call runs once";
    EXPECT_EQ(gameTimeCalls, 0) << "game time has not moved";

    // The frozen seconds have not used up any of the game-time delay. At double speed its full
    // second takes 0.5 s of real time.
    runtime.time().timeScale = 2.f;  // game time now runs twice as fast as real time
    Seconds(0.5f - kStep);
    EXPECT_EQ(gameTimeCalls, 0);
    Frames(1);
    EXPECT_EQ(gameTimeCalls, 1);
}

TEST_F(TweenTimingTest, ADelayedCallMadeOnAnotherThreadRunsOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id calledOn;
    int calls = 0;
    std::thread worker([&] {
        Tween::DelayedCall(0.25f, [&] {
            calledOn = std::this_thread::get_id();
            ++calls;
        });
    });
    // Waiting for the worker here makes sure that the call has been handed over before the first
    // frame, so two frames are enough for its 0.25 s.
    worker.join();
    Seconds(0.25f);  // taken in at the first frame, so its time runs from there
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, mainThread);
}

TEST_F(TweenTimingTest, GameTimeTweensFreezeWithTheTimeScaleAndRealTimeOnesDoNot) {
    float game = 0.f;
    float real = 0.f;
    Tween::DoValue(0.f, 1.f, 1.f, [&](float v) { game = v; }).SetEase(Ease::Linear);
    // SetUpdate(true) moves this tween to real time; the one above stays on game time.
    Tween::DoValue(0.f, 1.f, 1.f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUpdate(true);
    Seconds(0.25f);
    runtime.time().timeScale = 0.f;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.75f);
    runtime.time().timeScale = 0.5f;
    Seconds(0.5f);
    // Half speed turns 0.5 s into 0.25 s of game time, which is added to the 0.25 s from before
    // the freeze.
    EXPECT_FLOAT_EQ(game, 0.5f);
}

TEST_F(TweenTimingTest, TheDefaultEaseIsOutQuad) {
    float value = 0.f;
    Tween::DoValue(0.f, 1.f, 1.f, [&](float v) { value = v; });
    Seconds(0.25f);
    // OutQuad is 1 - (1 - t)^2, so at a quarter 1 - 0.75^2 = 0.4375. Linear would give 0.25.
    EXPECT_FLOAT_EQ(value, 0.4375f);
}

TEST_F(TweenTimingTest, TheStartValueIsTakenWhenTheDelayIsOver) {
    float value = 2.f;
    int updates = 0;
    Tween::DoFloat([&] { return value; }, [&](float v) { value = v; }, 10.f, 1.f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnUpdate([&] { ++updates; });
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(value, 2.f);
    EXPECT_EQ(updates, 0);
    value = 6.f;  // changed by someone else during the delay
    // One second has passed in total, 0.5 s of it after the delay. Had the start been read when
    // the tween was made, the value would be half-way from 2 to 10, which is 6.
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(value, 8.f);  // half-way from 6 to 10
    EXPECT_GT(updates, 0);
}

TEST_F(TweenTimingTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        int loops;
        // The times count from the start of the tween and must rise, because the loop below runs
        // just the difference between two of them.
        std::vector<std::pair<float, float>> valueAfter;  // (seconds since start, value)
        float endValue;
    };
    // A yoyo with an even number of passes ends where it began, at 0, and one with an odd number
    // ends at 10. At 1.25 s a yoyo is a quarter into its way back, at 7.5, while a restart is a
    // quarter into its second pass, at 2.5.
    const std::vector<Case> cases = {
        {LoopType::Yoyo, 2, {{0.5f, 5.f}, {1.f, 10.f}, {1.25f, 7.5f}, {1.75f, 2.5f}}, 0.f},
        {LoopType::Yoyo, 3, {{1.5f, 5.f}, {2.25f, 2.5f}}, 10.f},
        {LoopType::Restart, 2, {{0.5f, 5.f}, {1.25f, 2.5f}, {1.75f, 7.5f}}, 10.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.type == LoopType::Yoyo ? "yoyo " : "restart ") << c.loops);
        float value = -1.f;
        int completions = 0;
        auto tween = Tween::DoValue(0.f, 10.f, 1.f, [&](float v) { value = v; })
                         .SetEase(Ease::Linear)
                         .SetLoops(c.loops, c.type)
                         .OnComplete([&] { ++completions; });
        // With true the duration covers all loops: passes of 1 s, so it equals their number.
        EXPECT_FLOAT_EQ(tween.Duration(true), static_cast<float>(c.loops));
        float elapsed = 0.f;
        for (const auto& [at, expected] : c.valueAfter) {
            Seconds(at - elapsed);
            elapsed = at;
            EXPECT_FLOAT_EQ(value, expected) << "after " << at << " s";
            // The end of a single pass is no completion; the callback runs once, after the last
            // pass.
            EXPECT_EQ(completions, 0);
        }
        Seconds(static_cast<float>(c.loops) - elapsed);
        EXPECT_FLOAT_EQ(value, c.endValue);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTimingTest, EndlessYoyoKeepsGoingUntilKilledAndCompletesAtItsEndValue) {
    float value = 0.f;
    auto tween = Tween::DoValue(1.f, 1.1f, 0.5f, [&](float v) { value = v; }).SetLoops(-1, LoopType::Yoyo);
    EXPECT_TRUE(std::isinf(tween.Duration(true)));
    // 20.5 passes of 0.5 s, so the tween is in the middle of a forward pass and the value lies
    // strictly between the two ends.
    Seconds(10.25f);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_GT(value, 1.f);
    EXPECT_LT(value, 1.1f);
    Seconds(0.25f);  // 10.5 s: the end of the 21st pass, a forward one
    EXPECT_FLOAT_EQ(value, 1.1f);
    Seconds(0.5f);  // and back
    EXPECT_FLOAT_EQ(value, 1.f);
    // 11.75 s make 23.5 passes. The 24th goes backward, so completing by the direction of the pass
    // would end at 1, and the check below tells the two apart.
    Seconds(0.75f);  // half-way through a backward pass
    EXPECT_LT(value, 1.1f);
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 1.1f);
    EXPECT_FALSE(tween.IsActive());
}

// The same tween is stopped half-way in six different ways. A plain kill leaves the value at 5 and
// reports no completion; completing, or killing with true, writes 10 and reports one. OnKill runs
// once either way.
TEST_F(TweenTimingTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    using Stop = std::function<void(const Tween::TweenHandle&, Engine::SceneObject&)>;
    // The function gets both the handle and the owner, so one table can hold stops by handle, by
    // target and by id.
    struct Case {
        const char* name;
        Stop stop;
        float value;
        int completions;
    };
    const std::vector<Case> cases = {
        {"Kill()", [](const Tween::TweenHandle& t, Engine::SceneObject&) { t.Kill(); }, 5.f, 0},
        {"Kill(true)", [](const Tween::TweenHandle& t, Engine::SceneObject&) { t.Kill(true); }, 10.f, 1},
        {"Complete()", [](const Tween::TweenHandle& t, Engine::SceneObject&) { t.Complete(); }, 10.f, 1},
        {"Kill(target)", [](const Tween::TweenHandle&, Engine::SceneObject& o) { EXPECT_EQ(Tween::Kill(o), 1); }, 5.f, 0},
        {"Kill(target, true)", [](const Tween::TweenHandle&, Engine::SceneObject& o) { EXPECT_EQ(Tween::Kill(o, true), 1); }, 10.f, 1},
        {"Kill(id)", [](const Tween::TweenHandle&, Engine::SceneObject&) { EXPECT_EQ(Tween::Kill("counter"), 1); }, 5.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject& owner = MakeObject();
        float value = 0.f;
        int completions = 0;
        int kills = 0;
        // Each case reuses the same id. The kill by id still counts 1, since the tweens of the
        // earlier cases have ended.
        auto tween = Tween::DoValue(0.f, 10.f, 1.f, [&](float v) { value = v; })
                         .SetEase(Ease::Linear)
                         .SetTarget(owner)
                         .SetId("counter")
                         .OnComplete([&] { ++completions; })
                         .OnKill([&] { ++kills; });
        Seconds(0.5f);
        // The stops are compared with the half-way value, so the test does not go on without it.
        ASSERT_FLOAT_EQ(value, 5.f);
        c.stop(tween, owner);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FALSE(Tween::IsTweening(owner));
        Seconds(1.f);
        EXPECT_FLOAT_EQ(value, c.value) << "nothing runs after the end";
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(kills, 1);
        tween.Kill(true);  // a handle outlives its tween harmlessly
        tween.Complete();
        // Settings on an ended tween are ignored: neither the new completion callback nor Play
        // brings it back.
        tween.SetDelay(1.f).OnComplete([&] { ++completions; }).Play();
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TweenTimingTest, CompletingBeforeTheDelayEndsStillStartsFromTheCurrentValue) {
    float value = 3.f;
    int calls = 0;
    // Completed with no frame run and the whole delay still ahead. The value must be written
    // within this call.
    Tween::DoFloat([&] { return value; }, [&](float v) { value = v; }, 7.f, 1.f).SetDelay(5.f).Complete();
    EXPECT_FLOAT_EQ(value, 7.f);
    auto call = Tween::DelayedCall(5.f, [&] { ++calls; });
    call.Complete();
    EXPECT_EQ(calls, 1);
    // Due after 0.25 s, but killed first. The full second below gives it time to fire if the kill
    // did not hold.
    auto cancelled = Tween::DelayedCall(0.25f, [&] { ++calls; });
    cancelled.Kill();
    Seconds(1.f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTimingTest, PausePlayRewindAndRestart) {
    float value = 0.f;
    auto tween = Tween::DoValue(0.f, 10.f, 1.f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetDelay(0.25f);
    EXPECT_TRUE(tween.IsPlaying()) << "waiting out the delay counts as playing";
    // The delay takes 0.25 s of this, which leaves a quarter of the tween: 2.5.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    // Longer than a frame on purpose: paused time must not be made up for, so after Play another
    // 0.25 s leads to 5 and not further.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    tween.Play();
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(value, 5.f);

    // Writes the start value at once and leaves the tween paused, so the half second below changes
    // nothing.
    tween.Rewind();
    EXPECT_FLOAT_EQ(value, 0.f);
    EXPECT_FALSE(tween.IsPlaying());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 0.f);
    tween.Restart();
    // Just as long as the delay, so the value is still at its start; the next 0.25 s brings it to
    // 2.5 as in the first run.
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(value, 0.f) << "the delay runs again";
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTimingTest, ATweenKeptAfterItsEndCanBeReplayed) {
    float value = 0.f;
    int completions = 0;
    auto tween = Tween::DoValue(0.f, 4.f, 0.5f, [&](float v) { value = v; })
                     .SetEase(Ease::Linear)
                     .SetAutoKill(false)
                     .OnComplete([&] { ++completions; });
    // Twice the length of the tween. With auto-kill off it stays active after its end, complete
    // but no longer playing.
    Seconds(1.f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(completions, 1);
    tween.Restart();
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(value, 2.f);
    Seconds(0.25f);
    EXPECT_EQ(completions, 2);
    // Without auto-kill the tween stays until it is killed explicitly.
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimingTest, RelativeAndFromTweens) {
    float a = 3.f;
    // The end value counts from the start: 3 - 4 = -1.
    Tween::DoFloat([&] { return a; }, [&](float v) { a = v; }, -4.f, 1.f).SetRelative();
    float b = 3.f;
    // From turns the tween round: it runs from 10 back to the 3 it found, so half of the time
    // gives 6.5.
    Tween::DoFloat([&] { return b; }, [&](float v) { b = v; }, 10.f, 1.f).SetEase(Ease::Linear).From();
    EXPECT_FLOAT_EQ(b, 10.f) << "a from-tween jumps to its from-value at once";
    float c = 3.f;
    // From(true) takes the 2 as an offset, so the tween starts at 3 + 2 = 5 and returns to 3.
    Tween::DoFloat([&] { return c; }, [&](float v) { c = v; }, 2.f, 1.f).From(true);
    EXPECT_FLOAT_EQ(c, 5.f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(b, 6.5f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a, -1.f);
    EXPECT_FLOAT_EQ(b, 3.f);
    EXPECT_FLOAT_EQ(c, 3.f);
}

TEST_F(TweenTimingTest, BadSettingsAreRejected) {
    EXPECT_THROW(Tween::DoValue(0.f, 1.f, -1.f, [](float) {}), std::invalid_argument);
    // NaN fails each ordered comparison, so a plain check for a negative length would let it
    // through; it has to be refused as well.
    EXPECT_THROW(Tween::DoValue(0.f, 1.f, std::nanf(""), [](float) {}), std::invalid_argument);
    EXPECT_THROW(Tween::DoFloat(nullptr, [](float) {}, 1.f, 1.f), std::invalid_argument);
    EXPECT_THROW(Tween::DelayedCall(-0.5f, [] {}), std::invalid_argument);
    auto tween = Tween::DoValue(0.f, 1.f, 1.f, [](float) {});
    EXPECT_THROW(tween.SetDelay(-1.f), std::invalid_argument);
    // -1 stands for endless, which makes -2 the first negative count to be refused.
    EXPECT_THROW(tween.SetLoops(-2), std::invalid_argument);
    EXPECT_THROW(Tween::NewSequence().From(), std::logic_error);
}

TEST_F(TweenTimingTest, AZeroLengthTweenEndsAtItsFirstStep) {
    float value = 0.f;
    int completions = 0;
    Tween::DoValue(0.f, 9.f, 0.f, [&](float v) { value = v; }).OnComplete([&] { ++completions; });
    EXPECT_EQ(completions, 0) << "nothing happens before the tween stage runs";
    // A length of 0 still takes one frame; that step writes the end value and completes, with no
    // division by the length showing up as NaN.
    Frames(1);
    EXPECT_FLOAT_EQ(value, 9.f);
    EXPECT_EQ(completions, 1);
}

}  // namespace
