/*
 * Steps animators frame by frame through small state graphs and checks which state plays, how far
 * it has got, and which callbacks, events, warnings and logged exceptions result. A test builds an
 * AnimatorGraph, hands it over with SetGraph, then alternates parameter calls with Frames, because
 * requests take effect only when the animator is stepped. Frame counts are chosen against a 1/60 s
 * frame, so many tests stop one frame before a change and then take one more. Probe behaviours
 * record callbacks, often in a journal shared by several states, which makes the order of exits
 * and entries checkable. Later tests cover validation, graphs extended after the hand-over, fresh
 * runtimes and callbacks that throw.
 */
#include "MediaFixture.h"

#include <Engine/Animation/Animator.h>
#include <Engine/Animation/AnimatorGraph.h>
#include <Engine/Animation/StateMachineBehaviour.h>
#include <Engine/Particles/ParticleSystem.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::MediaTesting {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Writes "Enter:<state>", "Update:<state>@<frame>", "Exit:<state>" into a shared journal.
class Probe : public StateMachineBehaviour {
public:
    // Borrowed from the test. While it is null the probe writes no journal, but entered and
    // updated still fill up.
    std::vector<std::string>* journal = nullptr;
    bool recordUpdates = false;
    // Holds the infos as they were at each call, so a test can read entry values after the state
    // has moved on.
    std::vector<AnimatorStateInfo> entered;
    std::vector<AnimatorStateInfo> updated;
    std::function<void(Animator&, const AnimatorStateInfo&)> onEnter;
    std::function<void(Animator&, const AnimatorStateInfo&)> onUpdate;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int) override {
        entered.push_back(info);
        if (journal) journal->push_back("Enter:" + info.name);
        // The hook runs after the recording, so the entry is on record even when the hook disables
        // or destroys the animator, as two tests below do.
        if (onEnter) onEnter(animator, info);
    }
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int) override {
        updated.push_back(info);
        // The entry is the state's name alone, such as "Update:Idle", and a later test counts it
        // by exact match.
        if (journal && recordUpdates) journal->push_back("Update:" + info.name);
        if (onUpdate) onUpdate(animator, info);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
        if (journal) journal->push_back("Exit:" + info.name);
    }
};

// Counts the animation events it is given by name.
class StepCounter : public Behaviour, public AnimationEventHandlers {
public:
    // Registers one handler without an argument and one that reads the event's data. Both capture
    // this, so they may be called only while this component exists.
    StepCounter() {
        RegisterAnimationEvent("Footstep", [this] { ++footsteps; });
        RegisterAnimationEvent("Land", [this](const AnimationEvent& e) { landings.push_back(e.intParameter); });
    }
    int footsteps = 0;
    std::vector<int> landings;
};

// Returns the setup function that AddBehaviour<Probe> applies to a probe. It keeps a reference to
// the journal, which must therefore outlive the probes' callbacks, while the updates flag is
// copied.
std::function<void(Probe&)> Journal(std::vector<std::string>& journal, bool updates = false) {
    return [&journal, updates](Probe& p) {
        p.journal = &journal;
        p.recordUpdates = updates;
    };
}

class AnimatorTest : public MediaFixture {
protected:
    // The object's name matters to tests that look for it in warnings or exception messages.
    // SetGraph throws on an invalid graph, so callers pass one that is already complete.
    Animator& NewAnimator(std::shared_ptr<AnimatorGraph> graph, const std::string& name = "Character") {
        auto& animator = NewObject(name).AddComponent<Animator>();
        animator.SetGraph(std::move(graph));
        return animator;
    }
    static std::string Current(const Animator& animator, int layer = 0) {
        return animator.GetCurrentAnimatorStateInfo(layer).name;
    }
};

// The character's run: a trigger starts running, another jumps, the jump's states follow each
// other as they end.
std::shared_ptr<AnimatorGraph> JumpGraph(std::vector<std::string>& journal) {
    // States are numbered in the order they are added, and tests rely on it: state(1) is Run, and
    // the third Probe belongs to Jump. Insert new states at the end.
    auto graph = std::make_shared<AnimatorGraph>("Character");
    graph->AddTrigger("Run").AddTrigger("Jump").AddTrigger("Fall");
    auto& base = graph->AddLayer("Base");
    // No default state is set, so the layer starts in the first one added.
    base.AddState("Idle", 1.f).Loop().AddBehaviour<Probe>(Journal(journal));
    base.AddState("Run", 0.5f).Loop().AddBehaviour<Probe>(Journal(journal));
    base.AddState("Jump", 0.5f, 2.f).AddBehaviour<Probe>(Journal(journal));  // 0.25 s
    base.AddState("Launch", 0.25f).AddBehaviour<Probe>(Journal(journal));
    base.AddState("Flip", 0.5f).AddBehaviour<Probe>(Journal(journal));
    base.AddState("Fall", 1.f).AddBehaviour<Probe>(Journal(journal));
    base.AddTransition("Idle", "Run").When("Run");
    base.AddTransition("Run", "Jump").When("Jump").WithDuration(0.1f);
    // Without an argument the exit time is the end of the state, so Jump moves on by itself once
    // its 0.25 s have passed.
    base.AddTransition("Jump", "Launch").AtExitTime();
    base.AddTransition("Launch", "Flip").AtExitTime();
    // Fall can be reached only from Run. A Fall trigger set in another state stays pending, which
    // the first test uses.
    base.AddTransition("Run", "Fall").When("Fall");
    return graph;
}

TEST_F(AnimatorTest, BehavioursAreEnteredAtEachStateAsTriggersFireAndStatesEnd) {
    std::vector<std::string> journal;
    Animator& animator = NewAnimator(JumpGraph(journal));

    Frames(1);
    EXPECT_THAT(journal, ElementsAre("Enter:Idle"));
    Frames(10);
    EXPECT_EQ(Current(animator), "Idle");  // no trigger yet

    animator.SetTrigger("Run");
    Frames(1);
    EXPECT_EQ(Current(animator), "Run");
    EXPECT_FALSE(animator.GetBool("Run")) << "the transition uses the trigger up";

    animator.SetTrigger("Jump");
    Frames(1);
    // Drops the entries up to and including "Enter:Jump", so that the list checked below starts
    // with Jump's exit.
    journal.clear();
    // Jump lasts 0.5 s / speed 2 = 15 frames, of which the switching frame was the first.
    Frames(13);
    EXPECT_EQ(Current(animator), "Jump");
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(Current(animator), "Launch");
    // Launch lasts 0.25 s, which is 15 frames, and Jump ended exactly on a frame, so no remainder
    // shortens the wait.
    Frames(15);
    EXPECT_EQ(Current(animator), "Flip");
    EXPECT_THAT(journal, ElementsAre("Exit:Jump", "Enter:Launch", "Exit:Launch", "Enter:Flip"));

    // Flip has no way out: it holds at its end, and the unrelated trigger waits unused.
    animator.SetTrigger("Fall");
    Frames(120);
    EXPECT_EQ(Current(animator), "Flip");
    // Normalized time is not clamped at the end of a state that does not loop: it keeps counting
    // passes after Flip's 0.5 s are over.
    EXPECT_GT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f);
    EXPECT_TRUE(animator.GetBool("Fall"));
}

TEST_F(AnimatorTest, StateInfoGivesLengthInGameSecondsAndTheBehaviourSeesItsOwnState) {
    std::vector<std::string> journal;
    Animator& animator = NewAnimator(JumpGraph(journal));
    // A trigger set before the first frame already counts in it, so Run is reached in frame one
    // and Jump in frame two.
    animator.SetTrigger("Run");
    Frames(1);
    animator.SetTrigger("Jump");
    Frames(1);
    // Behaviours are listed in the order of their states, Idle, Run, Jump, so index 2 is Jump's
    // probe.
    auto* jump = animator.GetBehaviours<Probe>().at(2);
    ASSERT_EQ(jump->entered.size(), 1u);
    EXPECT_EQ(jump->entered[0].name, "Jump");
    // The length already includes the speed: 0.5 s / 2 = 0.25 s.
    EXPECT_FLOAT_EQ(jump->entered[0].length, 0.25f);
    EXPECT_FLOAT_EQ(jump->entered[0].speed, 2.f);
    EXPECT_FLOAT_EQ(jump->entered[0].normalizedTime, 0.f);
    EXPECT_TRUE(jump->updated.empty()) << "no update in the frame the state was entered";
    Frames(3);
    ASSERT_EQ(jump->updated.size(), 3u);
    // Each frame is 1/60 s of 0.25 s, or 1/15 of the state. The entering frame advanced the time
    // without an update call, so the third update sees 4/15.
    EXPECT_NEAR(jump->updated[2].normalizedTime, 4.f / 15.f, 1e-4f);
}

TEST_F(AnimatorTest, ExitTimeTransitionsCarryTheRestOfTheFrameIntoTheNextState) {
    auto graph = std::make_shared<AnimatorGraph>("Chain");
    auto& base = graph->AddLayer("Base");
    base.AddState("A", 0.1f);
    base.AddState("B", 0.2f);
    base.AddState("C", 1.f);
    base.AddState("Half", 1.f);
    base.AddTransition("A", "B").AtExitTime();
    base.AddTransition("B", "C").AtExitTime();
    Animator& animator = NewAnimator(graph);

    // 7 frames = 0.1167 s: A ended at 0.1 s and B got the remaining 0.0167 s.
    Frames(7);
    EXPECT_EQ(Current(animator), "B");
    // The remainder is 7/60 - 0.1 = 0.0167 s, and divided by B's 0.2 s that gives about 0.083.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, (7.f / 60.f - 0.1f) / 0.2f, 1e-4f);

    // One big step passes through B entirely.
    animator.Advance(0.5f);
    EXPECT_EQ(Current(animator), "C");
    // A and B take 0.3 s together. Of the 0.6167 s played so far, 0.3167 s are left for C, which
    // lasts 1 s.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 7.f / 60.f + 0.5f - 0.3f, 1e-4f);
}

TEST_F(AnimatorTest, ExitTimeInALoopingStateWaitsForTheNextPassWhenItsConditionComesLate) {
    auto graph = std::make_shared<AnimatorGraph>("Loop");
    graph->AddTrigger("Go");
    auto& base = graph->AddLayer("Base");
    base.AddState("Loop", 1.f).Loop();
    base.AddState("Next", 1.f);
    // With both a condition and an exit time, the transition needs the trigger to be set when an
    // exit point is crossed. In this loop the points lie at 0.5, 1.5 and so on.
    base.AddTransition("Loop", "Next").When("Go").AtExitTime(0.5f);
    Animator& animator = NewAnimator(graph);

    Frames(36);  // 0.6: past this pass's exit point
    animator.SetTrigger("Go");
    Frames(50);  // 1.433
    EXPECT_EQ(Current(animator), "Loop");
    Frames(6);  // 1.533: the point of the second pass has come
    EXPECT_EQ(Current(animator), "Next");
    // After 92 frames the time is 1.5333 s. The switch counts from the exit point at 1.5 s, so
    // Next has already played 0.0333 s.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 92.f / 60.f - 1.5f, 1e-4f);
}

TEST_F(AnimatorTest, CrossFadeExitsTheOldStateThenEntersTheNewOneAndBlends) {
    std::vector<std::string> journal;
    auto graph = JumpGraph(journal);
    // Added before the graph is handed over, because an animator makes its behaviours at that
    // moment.
    graph->layer(0).AddState("Slide", 1.f).AddBehaviour<Probe>(Journal(journal));
    Animator& animator = NewAnimator(graph);
    animator.SetTrigger("Run");
    Frames(2);
    journal.clear();

    // The blend length is given as a fraction of the state being left: 0.5 of Run's 0.5 s.
    animator.CrossFade("Slide", 0.5f, 0);  // half a pass of Run: 0.25 s
    EXPECT_EQ(Current(animator), "Run") << "takes effect in the animation stage";
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("Exit:Run", "Enter:Slide"));
    // The new state counts as the current one from the first frame of the blend. The old one is
    // then found only in the transition info.
    EXPECT_EQ(Current(animator), "Slide");
    ASSERT_TRUE(animator.IsInTransition(0));
    EXPECT_EQ(animator.GetAnimatorTransitionInfo(0).fromState, "Run");
    EXPECT_FLOAT_EQ(animator.GetAnimatorTransitionInfo(0).duration, 0.25f);
    // With the switching frame this makes 14 frames, or 0.233 s, just short of the 0.25 s blend.
    // The next frame completes it.
    Frames(13);
    EXPECT_TRUE(animator.IsInTransition(0));
    Frames(1);
    EXPECT_FALSE(animator.IsInTransition(0));

    // Layer -1 finds the state; an unknown state is a warning and changes nothing.
    animator.CrossFade("Nowhere", 0.1f);
    Frames(1);
    EXPECT_EQ(Current(animator), "Slide");
    ASSERT_FALSE(warnings.empty());
    EXPECT_THAT(warnings.back(), HasSubstr("Nowhere"));
    animator.CrossFade("Idle", 0.f, -1, 0.5f);
    Frames(1);
    EXPECT_EQ(Current(animator), "Idle");
    // The last argument starts Idle halfway through. The same frame then plays 1/60 s of its 1 s,
    // giving about 0.517.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + kFrame, 1e-4f);
}

TEST_F(AnimatorTest, CrossFadeFromAStateCallbackTakesEffectInTheNextFrame) {
    auto graph = std::make_shared<AnimatorGraph>("Interrupt");
    std::vector<std::string> journal;
    auto& base = graph->AddLayer("Base");
    base.AddState("Jump", 1.f).AddBehaviour<Probe>([&](Probe& p) {
        p.journal = &journal;
        p.onUpdate = [](Animator& a, const AnimatorStateInfo& info) {
            // The threshold lies between frame 6 (0.1) and frame 7 (0.1167), so the first request
            // comes in frame 7.
            if (info.normalizedTime > 0.105f) a.CrossFade("Second", 0.25f, 0);
        };
    });
    base.AddState("Second", 1.f).AddBehaviour<Probe>(Journal(journal));
    Animator& animator = NewAnimator(graph);

    Frames(7);  // 0.1167: the behaviour asks in this frame's step
    EXPECT_EQ(Current(animator), "Jump");
    Frames(1);
    EXPECT_EQ(Current(animator), "Second");
    // A single exit shows that Jump was left once and that its request was not repeated after the
    // switch.
    EXPECT_THAT(journal, ElementsAre("Enter:Jump", "Exit:Jump", "Enter:Second"));
}

TEST_F(AnimatorTest, TimedEventsCallTheNamedOperationOncePerPass) {
    auto graph = std::make_shared<AnimatorGraph>("Steps");
    graph->AddTrigger("Jump");
    auto& base = graph->AddLayer("Base");
    // Event times are fractions of a pass. With a pass of 0.5 s, these two fire every 15 frames.
    base.AddState("Run", 0.5f).Loop().AddEvent(0.f, "Footstep").AddEvent(0.5f, "Footstep");
    AnimationEvent land;
    land.functionName = "Land";
    // Falls between two frames of the 1 s state: 44 frames reach 0.733 and 45 reach 0.75.
    land.time = 0.74f;
    land.intParameter = 7;
    base.AddState("Jump", 1.f).AddEvent(land);
    base.AddTransition("Run", "Jump").When("Jump");
    auto& object = NewObject("Character");
    auto& counter = object.AddComponent<StepCounter>();
    object.AddComponent<Animator>().SetGraph(graph);
    Animator& animator = *object.GetComponent<Animator>();

    Frames(1);
    EXPECT_EQ(counter.footsteps, 1) << "the event at 0 fires as the state starts";
    Frames(49);  // 50 frames: 1.67 passes, with events at 0, 0.5, 1 and 1.5
    EXPECT_EQ(counter.footsteps, 4);
    Frames(60);  // 3.67 passes
    // 110 frames cover the points 0, 0.5, 1 and so on up to 3.5, which makes eight calls.
    EXPECT_EQ(counter.footsteps, 8);

    animator.SetTrigger("Jump");
    Frames(44);
    EXPECT_TRUE(counter.landings.empty());
    Frames(1);
    EXPECT_THAT(counter.landings, ElementsAre(7));
    Frames(200);  // a state that does not loop passes its events once
    EXPECT_THAT(counter.landings, ElementsAre(7));
    EXPECT_EQ(counter.footsteps, 8);

    // Disabled receivers still receive, as operations of their object.
    counter.SetEnabled(false);
    animator.Play("Run", 0);
    Frames(1);
    // Play starts Run from its beginning, so the event at 0 fires again and raises the count from
    // 8 to 9.
    EXPECT_EQ(counter.footsteps, 9);
}

TEST_F(AnimatorTest, AnEventWithoutReceiverIsReportedOnce) {
    auto graph = std::make_shared<AnimatorGraph>("Lonely");
    graph->AddLayer("Base").AddState("Only", 1.f).AddEvent(0.5f, "Nobody");
    NewAnimator(graph, "Statue");
    // 40 frames reach 0.667, past the event at 0.5, which gives one warning naming both the
    // operation and the object.
    Frames(40);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("Nobody"));
    EXPECT_THAT(warnings[0], HasSubstr("Statue"));
}

TEST_F(AnimatorTest, ADisabledAnimatorDoesNotAdvance) {
    std::vector<std::string> journal;
    auto graph = JumpGraph(journal);
    // State 1 is Run. Its event lets the test notice time passing while the animator is off, even
    // if no state changes.
    graph->layer(0).state(1).AddEvent(0.5f, "Footstep");
    auto& object = NewObject("Character");
    auto& counter = object.AddComponent<StepCounter>();
    Animator& animator = object.AddComponent<Animator>();
    animator.SetGraph(graph);
    animator.SetTrigger("Run");
    Frames(2);
    const float before = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    const int steps = counter.footsteps;
    journal.clear();
    // Switched on only now, so that any step taken while disabled would leave an "Update:" entry
    // in the cleared journal.
    for (auto* probe : animator.GetBehaviours<Probe>()) probe->recordUpdates = true;

    animator.SetEnabled(false);
    // Parameters can still be set while the animator is off. The trigger stays pending and causes
    // the move to Jump once stepping resumes.
    animator.SetTrigger("Jump");
    // Two seconds would be four passes of Run, enough to cross its event several times if the
    // animator still ran.
    Frames(120);
    EXPECT_EQ(Current(animator), "Run");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(counter.footsteps, steps);

    // Nor on an inactive object; switched back on it goes on where it stopped.
    animator.SetEnabled(true);
    object.SetActive(false);
    Frames(10);
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    Frames(1);
    EXPECT_EQ(Current(animator), "Jump");
    // Updates are being recorded here, so the exact list also shows that Run gets no update in the
    // frame it is left, nor Jump in the frame it is entered.
    EXPECT_THAT(journal, ElementsAre("Exit:Run", "Enter:Jump"));
}

TEST_F(AnimatorTest, AStateBehaviourThatSwitchesTheAnimatorOffEndsTheStep) {
    auto graph = std::make_shared<AnimatorGraph>("Ragdoll");
    auto& base = graph->AddLayer("Base");
    base.AddState("Fall", 0.1f).AddBehaviour<Probe>([](Probe& p) {
        // Runs while the animator is in the middle of a step, before the entered state has been
        // given any time.
        p.onEnter = [](Animator& a, const AnimatorStateInfo&) { a.SetEnabled(false); };
    });
    base.AddState("After", 1.f);
    base.AddTransition("Fall", "After").AtExitTime();
    Animator& animator = NewAnimator(graph);
    Frames(30);
    EXPECT_EQ(Current(animator), "Fall");
    // Even the rest of the entering frame is not played, and the exit at 0.1 s is never reached in
    // the 30 frames.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
}

TEST_F(AnimatorTest, AnAnimatorDestroyedByItsOwnCallbackStopsCleanly) {
    auto graph = std::make_shared<AnimatorGraph>("Vanish");
    auto& base = graph->AddLayer("Base");
    base.AddState("Start", 0.05f);
    base.AddState("Gone", 1.f).AddBehaviour<Probe>([](Probe& p) {
        // Destroys the animator while its own step is still running. After the callback returns,
        // that step must not touch the animator again.
        p.onEnter = [](Animator& a, const AnimatorStateInfo&) { a.sceneObject().DestroyComponent(a); };
    });
    base.AddTransition("Start", "Gone").AtExitTime();
    auto& object = NewObject("Character");
    object.AddComponent<Animator>().SetGraph(graph);
    // Shares the graph and so meets the same fate through its own probe. This reference must not
    // be used after the frames below.
    auto& other = NewObject("Other").AddComponent<Animator>();
    other.SetGraph(graph);
    Frames(10);
    // Asks the object instead of using an old animator reference, which would be dangling by now.
    EXPECT_EQ(object.GetComponent<Animator>(), nullptr);
    // The engine goes on stepping animators made afterwards.
    auto& late = NewObject("Late").AddComponent<Animator>();
    auto simple = std::make_shared<AnimatorGraph>("Simple");
    simple->AddLayer("Base").AddState("S", 1.f);
    late.SetGraph(simple);
    Frames(2);
    EXPECT_NEAR(late.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.f / 60.f, 1e-5f);
}

TEST_F(AnimatorTest, BoolParametersDriveTransitionsBothWays) {
    auto graph = std::make_shared<AnimatorGraph>("Jetpack");
    graph->AddBool("Acceleration").AddBool("Grounded", true);
    auto& base = graph->AddLayer("Base");
    base.AddState("Glide", 1.f).Loop();
    base.AddState("Boost", 1.f).Loop();
    base.AddTransition("Glide", "Boost").WhenBool("Acceleration", true);
    // The two conditions exclude each other. If both could hold at once, the layer would keep
    // switching back and forth.
    base.AddTransition("Boost", "Glide").WhenBool("Acceleration", false);
    Animator& animator = NewAnimator(graph);

    EXPECT_TRUE(animator.GetBool("Grounded")) << "defaults come from the graph";
    Frames(3);
    EXPECT_EQ(Current(animator), "Glide");
    animator.SetBool("Acceleration", true);
    EXPECT_TRUE(animator.GetBool("Acceleration"));
    Frames(1);
    EXPECT_EQ(Current(animator), "Boost");
    Frames(5);
    EXPECT_EQ(Current(animator), "Boost") << "a bool is not used up";
    animator.SetBool("Acceleration", false);
    Frames(1);
    EXPECT_EQ(Current(animator), "Glide");

    animator.SetTrigger("Acceleration");
    animator.SetBool("Missing", true);
    // One warning for using a bool as a trigger and one for the unknown name. Neither call changes
    // a parameter.
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_FALSE(animator.GetBool("Acceleration"));
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTriggerAndAnyStateTransitionsComeFirst) {
    std::vector<std::string> journal;
    auto graph = JumpGraph(journal);
    // The graph is extended before NewAnimator, so the new trigger, state and behaviour all belong
    // to what the animator gets.
    graph->AddTrigger("Die");
    graph->layer(0).AddState("Dead", 1.f).AddBehaviour<Probe>(Journal(journal));
    graph->layer(0).AddAnyStateTransition("Dead").When("Die");
    Animator& animator = NewAnimator(graph);
    Frames(1);

    animator.SetTrigger("Run");
    animator.ResetTrigger("Run");
    Frames(5);
    EXPECT_EQ(Current(animator), "Idle");

    animator.SetTrigger("Run");
    animator.SetTrigger("Die");
    Frames(1);
    EXPECT_EQ(Current(animator), "Dead");
    // Both triggers were pending. The any-state transition was looked at first and used up only
    // its own trigger, so Run is still set.
    EXPECT_TRUE(animator.GetBool("Run")) << "the state's own transition did not fire";
    animator.SetTrigger("Die");
    journal.clear();
    Frames(5);
    // Dead is also the target of the any-state transition, which would otherwise restart the state
    // whenever the trigger is set.
    EXPECT_TRUE(journal.empty()) << "no move to the state already playing";
}

TEST_F(AnimatorTest, LayersPlayIndependentlyOnSharedParameters) {
    auto graph = std::make_shared<AnimatorGraph>("Layers");
    graph->AddTrigger("Wave");
    auto& body = graph->AddLayer("Body");
    body.AddState("Walk", 1.f).Loop();
    auto& arms = graph->AddLayer("Arms");
    arms.AddState("Rest", 1.f).Loop();
    arms.AddState("Wave", 0.5f);
    arms.SetDefaultState("Rest");
    // Parameters and states have separate names, so a trigger and a state may both be called
    // "Wave".
    arms.AddTransition("Rest", "Wave").When("Wave");
    arms.AddTransition("Wave", "Rest").AtExitTime();
    Animator& animator = NewAnimator(graph);
    EXPECT_EQ(animator.GetLayerIndex("Arms"), 1);
    EXPECT_TRUE(animator.HasState(1, "Wave"));
    EXPECT_FALSE(animator.HasState(0, "Wave"));
    // Valid layer indexes are 0 and 1. The first one past the end throws.
    EXPECT_THROW((void)animator.GetCurrentAnimatorStateInfo(2), std::out_of_range);

    animator.SetTrigger("Wave");
    Frames(1);
    EXPECT_EQ(Current(animator, 0), "Walk");
    EXPECT_EQ(Current(animator, 1), "Wave");
    // Wave lasts 30 frames and its switching frame was the first, so these 30 carry it one frame
    // past its end and back to Rest.
    Frames(30);
    EXPECT_EQ(Current(animator, 1), "Rest");
}

TEST_F(AnimatorTest, EachAnimatorHasItsOwnBehavioursAndTime) {
    std::vector<std::string> journal;
    auto graph = JumpGraph(journal);
    Animator& first = NewAnimator(graph, "First");
    Animator& second = NewAnimator(graph, "Second");
    // The graph is shared, but each animator makes its own behaviour objects, so a behaviour may
    // keep state of its own.
    EXPECT_NE(first.GetBehaviour<Probe>(), second.GetBehaviour<Probe>());
    first.SetTrigger("Run");
    Frames(1);
    EXPECT_EQ(Current(first), "Run");
    EXPECT_EQ(Current(second), "Idle");
    EXPECT_EQ(first.GetBehaviours<Probe>()[1]->entered.size(), 1u);
    // Index 1 is the probe of Run, which only the first animator has entered.
    EXPECT_TRUE(second.GetBehaviours<Probe>()[1]->entered.empty());
}

TEST_F(AnimatorTest, SpeedAndUnscaledTimeSetHowFastTheAnimatorGoes) {
    auto graph = std::make_shared<AnimatorGraph>("Clock");
    graph->AddLayer("Base").AddState("Tick", 10.f);
    Animator& scaled = NewAnimator(graph, "Scaled");
    Animator& unscaled = NewAnimator(graph, "Unscaled");
    unscaled.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    scaled.SetSpeed(2.f);
    runtime.time().timeScale = 0.5f;
    Frames(60);
    // 60 frames at time scale 0.5 give 0.5 s, doubled by the speed to 1 s, which is 0.1 of the 10
    // s state. The unscaled animator gets there with a plain 1 s.
    EXPECT_NEAR(scaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-4f);
    EXPECT_NEAR(unscaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-4f);
    EXPECT_THROW(scaled.SetSpeed(-1.f), std::invalid_argument);
}

TEST(AnimatorGraphValidation, RejectsGraphsThatCannotRun) {
    // Each case breaks one rule, and mentions is the text the error message must contain, so that
    // the wrong complaint does not pass.
    struct Case {
        const char* what;
        std::function<void(AnimatorGraph&)> build;
        const char* mentions;
    };
    const Case cases[] = {
        {"no layer", [](AnimatorGraph&) {}, "no layer"},
        {"empty layer", [](AnimatorGraph& g) { g.AddLayer("Base"); }, "no state"},
        {"unknown parameter",
         [](AnimatorGraph& g) {
             auto& l = g.AddLayer("Base");
             l.AddState("A", 1.f);
             l.AddState("B", 1.f);
             l.AddTransition("A", "B").When("Jump");
         },
         "Jump"},
        {"waiting for a trigger to be unset",
         [](AnimatorGraph& g) {
             g.AddTrigger("Jump");
             auto& l = g.AddLayer("Base");
             l.AddState("A", 1.f);
             l.AddTransition("A", "A").WhenBool("Jump", false);
         },
         "Jump"},
        {"transition that never waits",
         [](AnimatorGraph& g) {
             auto& l = g.AddLayer("Base");
             l.AddState("A", 1.f);
             l.AddState("B", 1.f);
             // With neither a condition nor an exit time, nothing would ever hold this transition
             // back.
             l.AddTransition("A", "B");
         },
         "neither"},
    };
    for (const Case& c : cases) {
        AnimatorGraph graph("G");
        // Called outside the try, so an exception thrown while building fails the test. These
        // rules are enforced by Validate alone.
        c.build(graph);
        try {
            graph.Validate();
            // Reached only when Validate returns normally. An exception of another type is not
            // caught and fails the test as well.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.mentions)) << c.what;
        }
    }
}

TEST(AnimatorGraphValidation, RejectsBadStatesAndEventsWhenBuilt) {
    AnimatorGraph graph("G");
    auto& layer = graph.AddLayer("Base");
    auto& state = layer.AddState("A", 1.f);
    EXPECT_THROW(layer.AddState("A", 2.f), std::invalid_argument);
    EXPECT_THROW(layer.AddState("Negative", -1.f), std::invalid_argument);
    EXPECT_THROW(layer.AddState("Backwards", 1.f, -1.f), std::invalid_argument);
    // State names are checked as soon as a transition is added, unlike parameter names, which wait
    // for Validate.
    EXPECT_THROW(layer.AddTransition("A", "Missing"), std::invalid_argument);
    EXPECT_THROW(layer.SetDefaultState("Missing"), std::invalid_argument);
    // Event times are fractions of one pass, so 1.5 lies beyond the end of the state.
    EXPECT_THROW(state.AddEvent(1.5f, "Late"), std::invalid_argument);
    EXPECT_THROW(state.AddEvent(0.5f, ""), std::invalid_argument);
    // Triggers and bools share one set of names, so the second use of "T" is refused.
    EXPECT_THROW(graph.AddTrigger("T").AddBool("T"), std::invalid_argument);
}

TEST_F(AnimatorTest, SetGraphValidatesAndAnimatorsStayQuietWithoutOne) {
    auto broken = std::make_shared<AnimatorGraph>("Broken");
    auto& animator = NewObject("Character").AddComponent<Animator>();
    EXPECT_THROW(animator.SetGraph(broken), std::invalid_argument);
    // Validation comes before the graph is taken over, so a refused graph leaves the animator
    // without one.
    EXPECT_EQ(animator.graph(), nullptr);
    Frames(3);
    EXPECT_EQ(animator.layerCount(), 0);
    animator.SetTrigger("Anything");
    // Frames without a graph stay silent. The one warning comes from setting a parameter that does
    // not exist.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(AnimatorTest, AGraphExtendedAfterTheHandOverKeepsWorkingWithWhatItHad) {
    std::vector<std::string> journal;
    auto graph = JumpGraph(journal);
    Animator& animator = NewAnimator(graph);
    Frames(1);
    graph->AddTrigger("Late");
    graph->layer(0).AddState("Added", 1.f).AddBehaviour<Probe>(Journal(journal));
    graph->layer(0).AddTransition("Idle", "Added").When("Late");
    graph->AddLayer("Extra").AddState("More", 1.f);

    animator.SetTrigger("Late");
    Frames(3);
    EXPECT_EQ(Current(animator), "Idle") << "the new parameter has no slot and stays unset";
    // The added state can be played by name although it came after the hand-over, but no probe was
    // made for it, so the journal gets no "Enter:Added".
    animator.CrossFade("Added", 0.f);
    Frames(2);
    EXPECT_EQ(Current(animator), "Added");
    EXPECT_THAT(journal, ElementsAre("Enter:Idle", "Exit:Idle")) << "behaviours are made at the hand-over";
    EXPECT_EQ(animator.layerCount(), 1);
}

// Every runtime gets its own bookkeeping: objects of an earlier runtime leave nothing behind, and
// automatic particle seeds start over so that runs repeat.
TEST(MediaPerRuntime, EachRuntimeStartsFresh) {
    std::vector<std::vector<Vector3>> runs;
    for (int run = 0; run < 2; ++run) {
        // Created inside the loop, so the first runtime is gone before the second one starts.
        Runtime runtime;
        auto& object = runtime.scenes().persistentScene().CreateObject("Effect");
        auto& system = object.AddComponent<ParticleSystem>();
        auto graph = std::make_shared<AnimatorGraph>("G");
        graph->AddLayer("Base").AddState("S", 1.f);
        auto& animator = object.AddComponent<Animator>();
        animator.SetGraph(graph);
        for (int i = 0; i < 30; ++i) runtime.RunFrame(kFrame);
        EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
        std::vector<Vector3> positions;
        // Copies the positions out, because the particles disappear with the runtime at the end of
        // the pass.
        for (const Particle& p : system.particles()) positions.push_back(p.position);
        // Without this check, two empty runs would compare equal and prove nothing.
        ASSERT_FALSE(positions.empty());
        runs.push_back(positions);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// Throws from the callbacks it is told to.
class Faulty : public StateMachineBehaviour {
public:
    bool onEnter = false;
    bool onUpdate = false;
    bool onExit = false;
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override {
        if (onEnter) throw std::runtime_error("enter failed");
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override {
        if (onUpdate) throw std::runtime_error("update failed");
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override {
        if (onExit) throw std::runtime_error("exit failed");
    }
};

class FaultyReceiver : public Behaviour, public AnimationEventHandlers {
public:
    FaultyReceiver() {
        // Throws on every Footstep. The test adds this component before a StepCounter to see
        // whether the later receiver still gets the event.
        RegisterAnimationEvent("Footstep", [] { throw std::runtime_error("no foot"); });
    }
};

TEST_F(AnimatorTest, ACallbackThatThrowsIsLoggedAndTheAnimatorAndTheFrameGoOn) {
    auto graph = std::make_shared<AnimatorGraph>("Faulty");
    graph->AddTrigger("Go");
    std::vector<std::string> journal;
    auto& base = graph->AddLayer("Base");
    // The throwing behaviour comes before the probe in both states, so a journal entry proves that
    // the callbacks after a failed one still run.
    base.AddState("Idle", 0.5f)
        .Loop()
        .AddBehaviour<Faulty>([](Faulty& f) {
            f.onUpdate = true;
            f.onExit = true;
        })
        .AddBehaviour<Probe>(Journal(journal, true))
        .AddEvent(0.5f, "Footstep");
    base.AddState("Walk", 0.5f)
        .AddBehaviour<Faulty>([](Faulty& f) { f.onEnter = true; })
        .AddBehaviour<Probe>(Journal(journal));
    base.AddTransition("Idle", "Walk").When("Go");

    SceneObject& object = NewObject("Walker");
    object.AddComponent<FaultyReceiver>();
    auto& counter = object.AddComponent<StepCounter>();
    auto& animator = object.AddComponent<Animator>();
    animator.SetGraph(graph);
    // Writes into the same journal, which is why the checks below count one entry or ask for a
    // superset. Its probes record no updates, so "Update:Idle" can come only from Walker.
    Animator& bystander = NewAnimator(JumpGraph(journal), "Bystander");

    Frames(3);
    EXPECT_THAT(exceptions, ::testing::Each(HasSubstr("Exception in OnStateUpdate of Walker: ")));
    // The size check is needed as well, since a match on each element also holds for an empty
    // list.
    EXPECT_EQ(exceptions.size(), 2u) << "once per frame after the one it was entered in";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Update:Idle"), 2) << "the next behaviour still runs";

    exceptions.clear();
    Frames(15);  // past the event at the end of the first pass
    // After 18 frames Idle stands at 0.3 s, or 0.6 of a pass. The event at 0.5 has fired once, and
    // the next one is due at 1.5.
    EXPECT_EQ(counter.footsteps, 1) << "the receiver after the one that threw still gets the event";
    EXPECT_THAT(exceptions, ::testing::Contains(HasSubstr("Exception in Footstep of Walker: ")));
    // A receiver that throws still counts as a receiver, so the failure is not reported as a
    // missing one.
    EXPECT_THAT(warnings, ::testing::Not(::testing::Contains(HasSubstr("has no receiver"))));

    exceptions.clear();
    journal.clear();
    animator.SetTrigger("Go");
    bystander.SetTrigger("Run");
    Frames(1);
    // Exactly two entries, exit before enter: in the switching frame the faulty update of Idle is
    // not called.
    EXPECT_THAT(exceptions, ::testing::ElementsAre(HasSubstr("Exception in OnStateExit of Walker: "),
                                                   HasSubstr("Exception in OnStateEnter of Walker: ")));
    EXPECT_EQ(Current(animator), "Walk") << "the switch happened all the same";
    EXPECT_EQ(Current(bystander), "Run") << "the rest of the frame went on";
    EXPECT_THAT(journal, ::testing::IsSupersetOf({"Exit:Idle", "Enter:Walk"}));
}

}  // namespace
}  // namespace Engine::MediaTesting
