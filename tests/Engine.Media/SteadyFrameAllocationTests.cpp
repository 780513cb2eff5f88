/*
 * Checks that media components and coroutine waits make no heap allocation while they run
 * steadily. The tests read AllocationCount before and after a stretch of frames and expect no
 * difference, then check that real work went on, since an idle component would pass too. Setup
 * that may allocate has to come before the first reading: warm-up frames in two tests, the call to
 * Play in the third. Where components are measured by themselves, they are advanced directly
 * instead of through the runtime's frame.
 */
#include <Engine/Animation/Animation.h>
#include <Engine/Animation/AnimationClip.h>
#include <Engine/Animation/Animator.h>
#include <Engine/Animation/AnimatorGraph.h>
#include <Engine/Audio/AudioSource.h>
#include <Engine/Particles/ParticleSystem.h>
#include <Engine/Routine.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Engine/Ui/Image.h>
#include <gtest/gtest.h>

#include <memory>

#include "AllocationCounter.h"
#include "AudioTestClips.h"
#include "MediaFixture.h"

namespace Engine::MediaTesting {
namespace {

// Counts its calls; names longer than a short string's buffer, so a copy of one would allocate.
class RunningCycleBehaviour : public StateMachineBehaviour {
public:
    int updates = 0;
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info, int) override {
        if (info.IsName("RunningTowardTheRoofEdge")) ++updates;
    }
};

class FootstepListener : public Behaviour, public AnimationEventHandlers {
public:
    // The handler is found by its name, so this string must match the event added to the running
    // clip below.
    FootstepListener() {
        RegisterAnimationEvent("FootstepOnTheRoofTiles", [this] { ++steps; });
    }
    int steps = 0;
};

using SteadyFrameTest = MediaFixture;

// Everything an animator does in a frame once it has run a while: two layers, a cross-fade, state
// callbacks, events, clip curves on children and an alpha, root motion. Also bursting particles and
// a looping sound, and a clip player.
TEST_F(SteadyFrameTest, AnAnimatorStepAndAParticleStepAllocateNothing) {
    SceneObject& character = NewObject("CharacterWithALongName");
    // The clips address these objects by path from the character, as in "Body/ArmL" and "Badge",
    // so the names and nesting here must match the curves. An empty path means the character
    // itself.
    SceneObject& body = character.CreateChild("Body");
    body.CreateChild("ArmL");
    SceneObject& badge = character.CreateChild("Badge");
    badge.AddComponent<Image>();
    badge.AddComponent<CanvasGroup>();
    auto& listener = character.AddComponent<FootstepListener>();

    auto run = std::make_shared<AnimationClip>("RunningTowardTheRoofEdgeClip", 0.5f);
    // The root moves 2 units in each 0.5 s cycle. Applied as root motion, that adds up from loop
    // to loop instead of jumping back to 0, which the final check on x relies on.
    run->SetCurve("", TransformProperty::PositionX, AnimationCurve::Linear(0.f, 0.f, 0.5f, 2.f));
    run->SetCurve("Body/ArmL", TransformProperty::RotationX,
                  AnimationCurve::Smooth({{0.f, -30.f}, {0.25f, 30.f}, {0.5f, -30.f}}));
    run->SetCurve("Body", TransformProperty::PositionY,
                  AnimationCurve::Smooth({{0.f, 0.f}, {0.25f, 0.1f}, {0.5f, 0.f}}));
    run->SetPropertyCurve<Image>("Badge", "alpha", AnimationCurve::Linear(0.f, 0.f, 0.5f, 1.f));
    run->AddEvent(0.1f, "FootstepOnTheRoofTiles");
    auto sprint = std::make_shared<AnimationClip>("SprintingTowardTheRoofEdgeClip", 0.25f);
    sprint->SetCurve("", TransformProperty::PositionX, AnimationCurve::Linear(0.f, 0.f, 0.25f, 2.f));
    sprint->SetCurve("Body/ArmL", TransformProperty::RotationX,
                     AnimationCurve::Linear(0.f, -60.f, 0.25f, 60.f));
    auto wave = std::make_shared<AnimationClip>("WavingAtTheCrowdBelow", 1.f);
    // This alpha belongs to the CanvasGroup, while the running clip drives the Image's, so the two
    // layers animate different components of the same object.
    wave->SetPropertyCurve<CanvasGroup>("Badge", "alpha",
                                        AnimationCurve::Smooth({{0.f, 1.f}, {0.5f, 0.f}, {1.f, 1.f}}));

    auto graph = std::make_shared<AnimatorGraph>("CharacterGraph");
    graph->AddBool("Sprinting");
    auto& base = graph->AddLayer("Base");
    base.AddState("RunningTowardTheRoofEdge", run).Loop().AddBehaviour<RunningCycleBehaviour>();
    base.AddState("SprintingTowardTheRoofEdge", sprint).Loop();
    base.AddTransition("RunningTowardTheRoofEdge", "SprintingTowardTheRoofEdge")
        .WhenBool("Sprinting", true)
        .WithDuration(0.5f);
    base.AddTransition("SprintingTowardTheRoofEdge", "RunningTowardTheRoofEdge")
        .WhenBool("Sprinting", false)
        .WithDuration(0.5f);
    graph->AddLayer("Overlay").AddState("WavingAtTheCrowdBelow", wave).Loop();

    auto& animator = character.AddComponent<Animator>();
    animator.SetApplyRootMotion(true);
    animator.SetGraph(graph);
    // Has to follow SetGraph, because the behaviour is declared on a state of that graph.
    auto* cycle = animator.GetBehaviour<RunningCycleBehaviour>();

    SceneObject& effect = NewObject("Blast");
    runtime.SuspendAwake();
    auto& particles = effect.AddComponent<ParticleSystem>();
    particles.main.playOnAwake = false;
    particles.main.startLifetime = 0.3f;
    particles.emission.rateOverTime = 50.f;
    // Zero cycles repeats the burst every 0.2 s. With a 0.3 s lifetime, successive bursts overlap,
    // so particles keep being born and dying throughout the measured frames.
    particles.emission.bursts = {ParticleSystem::Burst{0.f, 40.f, 0, 0.2f}};
    runtime.ResumeAwake();
    particles.Play();

    SceneObject& price = NewObject("PriceLabel");
    auto& pulse = price.AddComponent<Animation>();
    auto pulseClip = std::make_shared<AnimationClip>("PulseWhileAffordable", 0.4f);
    pulseClip->SetCurve("", TransformProperty::ScaleX,
                        AnimationCurve::Smooth({{0.f, 1.f}, {0.2f, 1.2f}, {0.4f, 1.f}}));
    pulse.SetClip(pulseClip);
    // The clip lasts 0.4 s, or 24 frames. Without looping it would have ended during the warm-up
    // and the measured frames would contain no clip playback.
    pulse.SetLoop(true);
    pulse.Play();

    auto& speaker = NewObject("Speaker").AddComponent<AudioSource>();
    speaker.SetClip(ConstantClip(0.3f));
    speaker.SetLoop(true);
    speaker.Play();

    // Warm up: every list reaches its size, both states and the fade between them have run.
    const auto step = [&](int frames, bool sprinting) {
        for (int i = 0; i < frames; ++i) {
            animator.SetBool("Sprinting", sprinting);
            animator.Advance(kFrame);
            particles.Advance(kFrame);
            speaker.Advance(kFrame);
            pulse.Advance(kFrame);
        }
    };
    step(120, false);
    step(120, true);
    step(120, false);

    const int updatesBefore = cycle->updates;
    const int stepsBefore = listener.steps;
    const float xBefore = character.transform().localPosition().x;
    const std::size_t before = AllocationCount();
    // Repeats the warm-up's order, run, sprint, run, so that both transitions start inside the
    // measured stretch and not just the steady states.
    step(60, false);
    step(60, true);
    step(60, false);
    // The difference is taken before the first check, because a test assertion may allocate memory
    // of its own.
    const std::size_t allocations = AllocationCount() - before;

    EXPECT_EQ(allocations, 0u);
    // It did work meanwhile.
    EXPECT_GT(cycle->updates, updatesBefore);
    EXPECT_GT(listener.steps, stepsBefore);
    EXPECT_GT(character.transform().localPosition().x, xBefore);
    EXPECT_GT(particles.particleCount(), 0);
    EXPECT_TRUE(speaker.isPlaying());
    EXPECT_TRUE(pulse.isPlaying());
}

// A routine that waits every frame (for the next one, then for a short time) costs its waits no heap.
class Ticker : public Behaviour {
public:
    int ticks = 0;
    void Start() override { StartCoroutine(Tick()); }

private:
    // One round waits a frame and then 0.05 s, about four or five frames in all. The 120 measured
    // frames therefore hold well over the 10 ticks that the test asks for.
    Routine Tick() {
        while (true) {
            ++ticks;
            co_await NextFrame();
            co_await WaitForSeconds(0.05f);
        }
    }
};

TEST_F(SteadyFrameTest, RoutineWaitsAllocateNothing) {
    auto& ticker = NewObject("Ticker").AddComponent<Ticker>();
    // Lets Start run and create the coroutine before the count begins: creating the routine may
    // allocate, its later waits may not.
    Frames(30);
    const int ticksBefore = ticker.ticks;
    const std::size_t before = AllocationCount();
    Frames(120);
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_GT(ticker.ticks, ticksBefore + 10);
}

// A streak that starts emitting fills up over its first frames: the room for them is made when it
// starts, not one doubling after another in those frames.
TEST_F(SteadyFrameTest, AStartedParticleSystemFillsUpWithoutAllocating) {
    SceneObject& streak = NewObject("Streak");
    runtime.SuspendAwake();
    auto& particles = streak.AddComponent<ParticleSystem>();
    particles.main.playOnAwake = false;
    particles.main.startLifetime = MinMaxCurve(0.3f, 0.55f);
    // The cap leaves room for the peak: 600 per second for at most 0.55 s is 330, plus the burst
    // of 40 makes 370. The fill is thus not cut short by the limit.
    particles.main.maxParticles = 400;
    particles.emission.rateOverTime = 600.f;
    particles.emission.bursts = {ParticleSystem::Burst{0.f, 40.f, 1, 0.01f}};
    runtime.ResumeAwake();
    // Has to come before the first reading, as this is where the room for the particles is made.
    // There is no warm-up, since the filling itself is what gets measured.
    particles.Play();
    const std::size_t before = AllocationCount();
    for (int i = 0; i < 60; ++i) particles.Advance(kFrame);
    EXPECT_EQ(AllocationCount() - before, 0u);
    // Lifetimes average 0.425 s, so about 600 * 0.425 = 255 particles are alive after one second;
    // the burst's 40 have died by then.
    EXPECT_GT(particles.particleCount(), 200);
}

}  // namespace
}  // namespace Engine::MediaTesting
