/*
 * Checks when tweens begin to be stepped and what ends them besides reaching their end: a
 * destroyed target, a kill or completion from inside a callback, a callback that throws, or the
 * end of the runtime that owns them. Callbacks count their calls, and the tests compare the counts
 * after further frames to show that an ended tween stays silent. Handles are kept past the end and
 * questioned again. Most tests use the fixture's runtime; the last one makes its own two, one
 * after the other.
 */
#include "TweenTestSupport.h"

#include <Engine/Behaviour.h>
#include <Engine/Log.h>

#include <stdexcept>

namespace {

using Engine::Vector3;
using Tween::Ease;
using TweenTests::ExpectNear;

// An empty component, needed as a tween target that is neither an object nor a transform.
class Probe : public Engine::Behaviour {};

class TweenLifetimeTest : public TweenTests::TweenTest {};

TEST_F(TweenLifetimeTest, ATweenWhoseTargetIsDestroyedStopsWithoutTouchingIt) {
    Engine::SceneObject& doomed = MakeObject("Doomed");
    Engine::SceneObject& survivor = MakeObject("Survivor");
    Probe& probe = doomed.AddComponent<Probe>();
    int kills = 0;
    int completions = 0;
    int sets = 0;
    auto move = Tween::DoMove(doomed.transform(), {5, 0, 0}, 1.f)
                    .OnComplete([&] { ++completions; })
                    .OnKill([&] { ++kills; });
    // The component passed first is the target. The getter and setter touch locals alone, so sets
    // shows whether the tween was still stepped after its target had gone.
    auto value = Tween::DoFloat(probe, [] { return 0.f; }, [&](float) { ++sets; }, 1.f, 1.f);
    // Still inside its delay when the object goes, so it has not yet started.
    auto waiting = Tween::DoScale(doomed.transform(), 3.f, 1.f).SetDelay(5.f);
    // One member moves the doomed object and the other the survivor, so the sequence loses a
    // member but must go on.
    auto sequence = Tween::NewSequence()
                        .Append(Tween::DoMoveX(doomed.transform(), 1.f, 1.f))
                        .Join(Tween::DoMoveY(survivor.transform(), 2.f, 1.f).SetEase(Ease::Linear));
    Seconds(0.25f);
    EXPECT_GT(sets, 0);
    runtime.Destroy(doomed);
    Frames(1);  // the object goes at the end of this frame
    // Taken after the frame that removes the object, because the tween may still be stepped in
    // that frame.
    const int setsBefore = sets;
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(waiting.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(sets, setsBefore);
    Seconds(1.f);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FLOAT_EQ(survivor.transform().position().y, 2.f) << "the rest of the sequence plays on";
}

TEST_F(TweenLifetimeTest, KillingAndCompletingFromCallbacksIsSafe) {
    float a = 0.f;
    float b = 0.f;
    int aUpdates = 0;
    int aKills = 0;
    // Declared before the callbacks that capture it by reference and filled in below, before the
    // first frame runs.
    Tween::TweenHandle second;
    auto first = Tween::DoValue(0.f, 1.f, 1.f, [&](float v) { a = v; });
    first.OnUpdate([&] {
        // Both kills come in the second frame. By then b has been set once, and as the second
        // tween's turn comes later in the frame, b must keep that value.
        if (++aUpdates == 2) {
            second.Kill();  // stepped after this one in the same frame
            first.Kill();   // itself, while its own callback runs
        }
    });
    first.OnKill([&] { ++aKills; });
    second = Tween::DoValue(0.f, 1.f, 1.f, [&](float v) { b = v; });
    Frames(1);
    const float bAfterOneFrame = b;
    Frames(5);
    EXPECT_EQ(aUpdates, 2);
    EXPECT_EQ(aKills, 1);
    EXPECT_FLOAT_EQ(b, bAfterOneFrame);

    // Completing oneself from OnUpdate, and replacing one's own OnUpdate while it runs.
    int completions = 0;
    int replacedCalls = 0;
    float c = 0.f;
    Tween::TweenHandle self;
    self = Tween::DoValue(0.f, 10.f, 1.f, [&](float v) { c = v; }).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // The outer callback runs in the first frame and puts the inner one in its place. The inner
    // one then counts the second and third frames and completes the tween in the third.
    self.OnUpdate([&] { self.OnUpdate([&] {
        ++replacedCalls;
        // Tests for exactly 2, since completing calls this callback once more; that third call
        // must not complete again.
        if (replacedCalls == 2) self.Complete();
    }); });
    Frames(5);
    EXPECT_EQ(replacedCalls, 3) << "two steps, then the completion's own step";
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(c, 10.f);

    // Killing everything from a completion, tweens made in the same frame included.
    int killed = 0;
    Tween::DoValue(0.f, 1.f, 0.125f, [](float) {}).OnComplete([&] { killed = Tween::KillAll(); });
    Tween::DoValue(0.f, 1.f, 1.f, [](float) {});
    Tween::NewSequence().Append(Tween::DoValue(0.f, 1.f, 1.f, [](float) {}));
    Frames(1);
    // The plain tween and the sequence make 2. The sequence's member is not counted on its own,
    // and neither is the tween whose completion is running.
    EXPECT_EQ(killed, 2);
    EXPECT_EQ(Tween::Manager().ActiveCount(), 0u);
}

class Starter : public Engine::Behaviour {
public:
    float value = 0.f;
    void Update() override {
        // The flag lets Update make one tween in total; without it each frame would add another
        // writing to the same value.
        if (!made) Tween::DoValue(0.f, 1.f, 1.f, [this](float v) { value = v; }).SetEase(Ease::Linear);
        made = true;
    }
    bool made = false;
};

TEST_F(TweenLifetimeTest, TweensMadeWhileTweensAreSteppedStartInTheNextFrame) {
    float later = 0.f;
    int laterSets = 0;
    Tween::DoValue(0.f, 1.f, 0.125f, [](float) {}).OnComplete([&] {
        Tween::DoValue(0.f, 1.f, 1.f, [&](float v) {
            later = v;
            ++laterSets;
        }).SetEase(Ease::Linear);
    });
    // The short tween ends in this frame and its completion makes the new one, which must wait for
    // the next frame.
    Frames(1);
    EXPECT_EQ(laterSets, 0);
    Frames(1);
    EXPECT_EQ(laterSets, 1);
    EXPECT_FLOAT_EQ(later, 0.125f);

    // Made during the frame's update, before the tween stage: stepped in that frame.
    Starter& starter = MakeObject().AddComponent<Starter>();
    Frames(1);
    EXPECT_TRUE(starter.made);
    EXPECT_FLOAT_EQ(starter.value, 0.125f);
}

TEST_F(TweenLifetimeTest, GroupsByTargetTransformAndId) {
    Engine::SceneObject& object = MakeObject();
    Engine::SceneObject& other = MakeObject();
    Tween::DoMove(object.transform(), {1, 1, 1}, 1.f);
    Tween::DoScale(object.transform(), 2.f, 1.f);
    auto paused = Tween::DoFloat([] { return 0.f; }, [](float) {}, 1.f, 1.f).SetTarget(other.transform()).SetId(7).Pause();
    Tween::DelayedCall(1.f, [] {}).SetId("timer");
    EXPECT_TRUE(Tween::IsTweening(object.transform()));
    EXPECT_TRUE(Tween::IsTweening(other));
    // With true as second argument, a paused tween does not count.
    EXPECT_FALSE(Tween::IsTweening(other, true)) << "paused";
    EXPECT_TRUE(Tween::IsTweening(7));
    // An empty id matches nothing, not even the two tweens above that were given no id.
    EXPECT_FALSE(Tween::IsTweening(Tween::TweenId()));
    EXPECT_EQ(Tween::Kill(Tween::TweenId()), 0);
    EXPECT_EQ(Tween::Kill(object.transform()), 2);
    // An object and its transform count as the same target, so the kill through the transform has
    // left nothing here.
    EXPECT_EQ(Tween::Kill(object), 0);
    EXPECT_EQ(Tween::Kill("timer"), 1);
    EXPECT_EQ(Tween::Kill(std::string("timer")), 0);
    EXPECT_EQ(Tween::Manager().ActiveCount(), 1u);
    const Tween::TweenHandle same = paused;
    EXPECT_EQ(Tween::Kill(7), 1);
    EXPECT_FALSE(paused.IsActive());
    EXPECT_TRUE(same == paused) << "handles of one tween stay equal after it ended";
    EXPECT_FALSE(same == Tween::TweenHandle());
}

TEST_F(TweenLifetimeTest, AFailingCallbackStopsOnlyItsOwnTween) {
    std::vector<std::string> errors;
    // Keeps messages of the exception level alone. The listener refers to a local vector, so it is
    // removed again before the checks.
    const int listener = Engine::Log::AddListener([&](Engine::LogLevel level, const std::string& message) {
        if (level == Engine::LogLevel::Exception) errors.push_back(message);
    });
    float good = 0.f;
    auto bad = Tween::DoValue(0.f, 1.f, 1.f, [](float) {}).OnUpdate([] { throw std::runtime_error("broken callback"); });
    Tween::DoValue(0.f, 1.f, 1.f, [&](float v) { good = v; }).SetEase(Ease::Linear);
    Seconds(0.5f);
    Engine::Log::RemoveListener(listener);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FLOAT_EQ(good, 0.5f);
    // One message, although four frames ran: the tween ends at its first throw. ASSERT is needed
    // because the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken callback"), std::string::npos);
}

TEST_F(TweenLifetimeTest, AnEmptyHandleDoesNothing) {
    Tween::TweenHandle none;
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_FLOAT_EQ(none.Duration(), 0.f);
    // Each setter on an empty handle returns something that can be chained further, and the
    // completion given here must never run.
    none.SetEase(Ease::InBack).SetDelay(1.f).OnComplete([] { FAIL(); }).Play();
    none.Complete();
    none.Kill(true);
    none.Restart();
    EXPECT_FALSE(static_cast<bool>(none));
}

// Uses TEST instead of the fixture, whose own runtime would be alive during the gap between the
// two below.
TEST(TweenRuntime, EachRuntimeHasItsOwnManager) {
    int calls = 0;
    Tween::TweenHandle kept;
    {
        Engine::Runtime first;
        kept = Tween::DelayedCall(0.5f, [&] { ++calls; });
        first.RunFrame(0.125f);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive()) << "the runtime took its tweens with it";
    // With no runtime alive, killing and asking give empty answers, while making a tween throws.
    EXPECT_EQ(Tween::KillAll(), 0);
    EXPECT_FALSE(Tween::IsTweening("anything"));
    EXPECT_THROW(Tween::DelayedCall(1.f, [] {}), std::logic_error);
    {
        Engine::Runtime second;
        EXPECT_EQ(Tween::Manager().ActiveCount(), 0u);
        Tween::DelayedCall(0.25f, [&] { calls += 10; });
        for (int i = 0; i < 8; ++i) second.RunFrame(0.125f);
    }
    // 10 and not 11: the first runtime's call was dropped with it and did not carry over to the
    // second.
    EXPECT_EQ(calls, 10);
}

}  // namespace
