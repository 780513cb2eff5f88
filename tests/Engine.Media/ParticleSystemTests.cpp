/*
 * Checks when a particle system emits, how its particles move and die, and when the system counts
 * as playing, stopped or finished. A test usually builds a system through NewSystem, adjusts its
 * settings, calls Play or Emit, runs a known number of 1/60 s frames and compares particle counts
 * or particle state. NewSystem's very long lifetime makes the live count equal to the number
 * emitted; tests about dying particles set a shorter one. Systems made in one test share the
 * fixture's runtime, so the looped cases stop and clear theirs before the next begins.
 */
#include "MediaFixture.h"

#include <Engine/Particles/ParticleSystem.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Engine::MediaTesting {
namespace {

class ParticleSystemTest : public MediaFixture {
protected:
    // A system that waits for Play, with long-lived particles so that the count is the number emitted.
    ParticleSystem& NewSystem(const std::string& name = "Effect", SceneObject* parent = nullptr) {
        SceneObject& object = parent ? parent->CreateChild(name) : NewObject(name);
        // Awake is held back until the settings are in place. A new system plays on awake by
        // default, so without the suspension it could start before playOnAwake is switched off.
        runtime.SuspendAwake();
        auto& system = object.AddComponent<ParticleSystem>();
        system.main.playOnAwake = false;
        system.main.startLifetime = 100.f;
        runtime.ResumeAwake();
        return system;
    }
};

// The expected count is the rate integrated over the time run. A curve is read against the
// fraction of the duration passed, so the line rising to 100 gives 100 * 1/2 = 50 over a full 1 s
// pass. With a 2 s duration, one second reaches only half of the line: an average of 25 per
// second, so 25 particles.
TEST_F(ParticleSystemTest, EmitsAtItsRateOverTime) {
    struct Case {
        const char* what;
        MinMaxCurve rate;
        float duration;
        bool loop;
        int frames;
        int expected;
    };
    // For the looping cases, 150 frames are 2.5 s, and 10 per second gives 25, where the pass that
    // does not loop stays at 10. The last case evaluates the curve once at 0.2, which makes a
    // constant 20 per second, so the 5 s duration has no effect on the result.
    const Case cases[] = {
        {"constant, half the duration", MinMaxCurve(10.f), 1.f, false, 30, 5},
        {"constant, whole duration", MinMaxCurve(10.f), 1.f, false, 60, 10},
        {"constant, stops at the end of a duration that does not loop", MinMaxCurve(10.f), 1.f, false, 150, 10},
        {"constant, looping", MinMaxCurve(10.f), 1.f, true, 150, 25},
        {"rising line over the duration", MinMaxCurve(100.f, AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f)), 1.f, false,
         60, 50},
        {"rising line, first half", MinMaxCurve(100.f, AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f)), 2.f, false, 60,
         25},
        {"rising line, looping twice", MinMaxCurve(100.f, AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f)), 1.f, true, 120,
         100},
        {"a curve read at one point, as a constant",
         MinMaxCurve(MinMaxCurve(100.f, AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f)).Evaluate(0.2f)), 5.f, false, 60,
         20},
    };
    for (const Case& c : cases) {
        ParticleSystem& system = NewSystem(c.what);
        system.emission.rateOverTime = c.rate;
        system.main.duration = c.duration;
        system.main.loop = c.loop;
        system.Play();
        Frames(c.frames);
        EXPECT_EQ(system.particleCount(), c.expected) << c.what;
        // Clearing as well as stopping matters here: with 100 s lifetimes, the particles would
        // otherwise go on being simulated through the remaining cases.
        system.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    }
}

// Counts are taken after the system has run well past its duration, so a burst that went off twice
// (or a pass that restarted) shows as too many particles.
TEST_F(ParticleSystemTest, BurstsEmitTheirCountAtTheirTimes) {
    struct Case {
        const char* what;
        ParticleSystem::Burst burst;
        bool loop;
        int framesToFirst;  // frames until the first particles appear
        int expected;       // after 2.8 s
    };
    // The burst values are its time, count, cycles and interval. Zero cycles means repeating until
    // the pass ends: with 0.25 s between them, bursts fall at 0, 0.25, 0.5, 0.75 and 1 s, so 5 * 2
    // = 10 particles. The looping case runs 170 frames, about 2.83 s, and so bursts at 0, 1 and 2
    // s for 30.
    const Case cases[] = {
        {"one-shot at the start", {0.f, 30.f, 1, 0.01f}, false, 1, 30},
        {"one-shot later in the pass", {0.5f, 12.f, 1, 0.01f}, false, 30, 12},
        {"at the very end of the pass", {1.f, 7.f, 1, 0.01f}, false, 60, 7},
        {"three cycles", {0.f, 5.f, 3, 0.25f}, false, 1, 15},
        {"endless cycles in one pass, the last at its end", {0.f, 2.f, 0, 0.25f}, false, 1, 10},
        {"a count between two values rounds to a whole number", {0.f, MinMaxCurve(4.f, 4.4f), 1, 0.01f}, false, 1, 4},
        {"after the duration: never", {2.f, 9.f, 1, 0.01f}, false, -1, 0},
        {"looping: once per pass", {0.f, 10.f, 1, 0.01f}, true, 1, 30},
    };
    for (const Case& c : cases) {
        ParticleSystem& system = NewSystem(c.what);
        system.main.duration = 1.f;
        system.main.loop = c.loop;
        system.emission.rateOverTime = 0.f;
        system.emission.bursts = {c.burst};
        system.Play();
        // Stays -1 if no particle ever appears, which is what the case with a burst after the
        // duration expects.
        int first = -1;
        for (int frame = 1; frame <= 170; ++frame) {
            // Single frames are needed to catch the first one that shows particles. Since frame
            // counts completed frames, a burst at 0.5 s is expected at 30 and one at time zero at
            // 1.
            Frames(1);
            if (first < 0 && system.particleCount() > 0) first = frame;
        }
        EXPECT_EQ(first, c.framesToFirst) << c.what;
        EXPECT_EQ(system.particleCount(), c.expected) << c.what;
        system.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    }
}

TEST_F(ParticleSystemTest, AOneShotBurstEndsAndPlaysAgainOnlyWhenAskedTo) {
    ParticleSystem& system = NewSystem();
    system.main.duration = 0.5f;
    system.main.loop = false;
    system.main.startLifetime = 0.4f;
    system.emission.rateOverTime = 0.f;
    system.emission.bursts = {ParticleSystem::Burst{0.f, 20.f, 1, 0.01f}};
    system.Play();
    Frames(1);
    EXPECT_EQ(system.particleCount(), 20);
    // By now about 1.02 s have passed, beyond both the 0.4 s lifetime and the 0.5 s duration. Both
    // have to be over before the system stops playing.
    Frames(60);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying()) << "a spent one-shot is over";
    system.Play();
    Frames(1);
    EXPECT_EQ(system.particleCount(), 20) << "played again, it bursts again";
}

// The stop action waits for the last particle, not just for the end of the duration. The duration
// is 0.2 s (12 frames) and the burst's particles live 0.3 s (18 frames), so the checks sit on
// either side of the finish: at frame 15 nothing may have happened yet, at frame 20 the action
// must have run.
TEST_F(ParticleSystemTest, AFinishedOneShotDisablesOrDestroysItsObject) {
    for (const auto action : {ParticleSystemStopAction::None, ParticleSystemStopAction::Disable,
                              ParticleSystemStopAction::Destroy}) {
        const std::string name = "Blast" + std::to_string(static_cast<int>(action));
        ParticleSystem& system = NewSystem(name);
        system.main.duration = 0.2f;
        system.main.loop = false;
        system.main.startLifetime = 0.3f;
        system.main.stopAction = action;
        system.emission.rateOverTime = 0.f;
        system.emission.bursts = {ParticleSystem::Burst{0.f, 5.f, 1, 0.01f}};
        // The Ref tests false once its object is destroyed, which is how the Destroy case is
        // observed. The plain system reference must not be used after that point, so the checks
        // below go through object and name.
        const Ref<SceneObject> object(system.sceneObject());
        system.Play();
        Frames(15);  // the duration is over, the particles still live
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->activeSelf()) << name;
        Frames(5);
        switch (action) {
            case ParticleSystemStopAction::None:
                ASSERT_TRUE(object);
                EXPECT_TRUE(object->activeSelf()) << name;
                object->SetActive(false);
                break;
            case ParticleSystemStopAction::Disable:
                ASSERT_TRUE(object);
                EXPECT_FALSE(object->activeSelf()) << name;
                break;
            case ParticleSystemStopAction::Destroy: EXPECT_FALSE(object) << name; break;
        }
    }
    // Switching a playing system off is not finishing it.
    ParticleSystem& system = NewSystem("Switched");
    system.main.stopAction = ParticleSystemStopAction::Destroy;
    system.Play();
    Frames(2);
    const Ref<SceneObject> object(system.sceneObject());
    object->SetActive(false);
    Frames(2);
    EXPECT_TRUE(object);
}

// Emission and playing are separate states: Stop ends the first at once, while the second lasts
// until no particle is left. At 20 per second, 30 frames emit 10 particles, the youngest at about
// 0.5 s, and with a 1 s lifetime it dies at about 1.5 s.
TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinish) {
    ParticleSystem& system = NewSystem();
    system.main.startLifetime = 1.f;
    system.emission.rateOverTime = 20.f;
    EXPECT_TRUE(system.isStopped());
    system.Play();
    Frames(30);
    ASSERT_EQ(system.particleCount(), 10);

    system.Stop();
    EXPECT_FALSE(system.isEmitting());
    EXPECT_TRUE(system.isPlaying());
    EXPECT_TRUE(system.IsAlive());
    int last = system.particleCount();
    // These 54 frames end at 1.4 s, just before the youngest particle dies; the 10 frames after
    // them reach about 1.57 s. The count may fall or hold but must not rise, since a rise would
    // mean the system still emits.
    for (int frame = 0; frame < 54; ++frame) {
        Frames(1);
        EXPECT_LE(system.particleCount(), last);
        last = system.particleCount();
    }
    EXPECT_GT(system.particleCount(), 0) << "the youngest particle is not a second old yet";
    EXPECT_TRUE(system.isPlaying());
    Frames(10);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_FALSE(system.IsAlive());

    // Played again it starts a fresh duration.
    system.Play();
    EXPECT_TRUE(system.isEmitting());
    Frames(30);
    EXPECT_EQ(system.particleCount(), 10);
    system.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleSystemTest, StopWithChildrenStopsTheSystemsBelow) {
    ParticleSystem& parent = NewSystem("Streak");
    ParticleSystem& child = NewSystem("Sparks", &parent.sceneObject());
    ParticleSystem& grandchild = NewSystem("Smoke", &child.sceneObject());
    // Play without an argument reaches the systems below as well, so the child and grandchild emit
    // without being played themselves.
    parent.Play();
    EXPECT_TRUE(child.isEmitting());
    EXPECT_TRUE(grandchild.isEmitting());
    // Long enough for the default rate to produce something in all three: it gives 5 particles in
    // 30 frames, hence 2 in these 12.
    Frames(12);

    parent.Stop(false);
    EXPECT_FALSE(parent.isEmitting());
    EXPECT_TRUE(child.isEmitting());
    EXPECT_TRUE(parent.IsAlive(false)) << "its particles still live";

    // The parent has already stopped emitting, yet the call must still pass down to the
    // descendants rather than return early.
    parent.Stop(true);
    EXPECT_FALSE(child.isEmitting());
    EXPECT_FALSE(grandchild.isEmitting());
    const int kept = grandchild.particleCount();
    EXPECT_GT(kept, 0);
    Frames(30);
    EXPECT_EQ(grandchild.particleCount(), kept) << "long-lived particles stay after the stop";
    EXPECT_TRUE(parent.IsAlive(true));

    // Emission has ended everywhere, so the long-lived particles are all that keeps the hierarchy
    // alive. Removing them takes every system to stopped without another frame.
    parent.Clear(true);
    EXPECT_FALSE(parent.IsAlive(true));
    EXPECT_TRUE(grandchild.isStopped());
}

TEST_F(ParticleSystemTest, ParticlesMoveByVelocityAndGravityAndAge) {
    ParticleSystem& system = NewSystem();
    // With the shape off, a particle starts at the object's position and leaves along its forward
    // axis, which makes the expected motion exact: 2 units along z after one second and no
    // sideways drift.
    system.shape.enabled = false;
    system.main.startLifetime = 5.f;
    system.main.startSpeed = 2.f;
    system.main.startSize = 0.5f;
    system.main.startColor = Vector4(1.f, 0.f, 0.f, 1.f);
    system.main.gravityModifier = 1.f;
    // World space makes particle positions world coordinates, so the object's x of 3 shows up in
    // the particle.
    system.main.simulationSpace = ParticleSystemSimulationSpace::World;
    system.transform().SetPosition(Vector3(3.f, 0.f, 0.f));
    system.Emit(1);
    ASSERT_EQ(system.particleCount(), 1);
    Frames(60);
    const Particle& p = system.particles()[0];
    EXPECT_NEAR(p.age(), 1.f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(p.velocity.z, 2.f, 1e-5f);
    EXPECT_NEAR(p.position.x, 3.f, 1e-5f);
    EXPECT_NEAR(p.position.z, 2.f, 1e-4f);
    // The tolerance is wide because gravity is integrated in steps. Sixty steps miss the exact
    // fall of 4.905 by about 9.81 / 120 = 0.08, depending on whether velocity or position is
    // updated first.
    EXPECT_NEAR(p.position.y, -9.81f / 2.f, 0.15f);
    EXPECT_EQ(p.startSize, 0.5f);
    EXPECT_EQ(p.startColor, Vector4(1.f, 0.f, 0.f, 1.f));
    EXPECT_FALSE(system.isPlaying()) << "emitting by hand does not start the system";
}

TEST_F(ParticleSystemTest, ParticlesStayInsideTheirShape) {
    ParticleSystem& cone = NewSystem("Cone");
    cone.shape.angle = 30.f;
    cone.shape.radius = 0.5f;
    // No frame runs between Emit and the checks, so the positions and velocities are those given
    // at birth. For the cone that means points on its base disc at z = 0, headed at most 30
    // degrees away from +z.
    cone.Emit(200);
    for (const Particle& p : cone.particles()) {
        EXPECT_NEAR(p.position.z, 0.f, 1e-6f);
        EXPECT_LE(std::hypot(p.position.x, p.position.y), 0.5f + 1e-5f);
        // The angle between the velocity and the cone's axis, from its sideways and forward parts,
        // in degrees.
        const float angle = std::atan2(std::hypot(p.velocity.x, p.velocity.y), p.velocity.z) * 180.f / 3.14159265f;
        EXPECT_LE(angle, 30.f + 1e-3f);
        EXPECT_NEAR(glm::length(p.velocity), 5.f, 1e-4f);
    }
    ParticleSystem& sphere = NewSystem("Sphere");
    sphere.shape.shapeType = ParticleSystemShapeType::Sphere;
    sphere.shape.radius = 2.f;
    sphere.Emit(200);
    // At least one of the 200 particles must head towards -z, which tells a whole sphere from a
    // cone or a half sphere facing forward.
    bool someBackwards = false;
    for (const Particle& p : sphere.particles()) {
        EXPECT_LE(glm::length(p.position), 2.f + 1e-5f);
        someBackwards = someBackwards || p.velocity.z < 0.f;
    }
    EXPECT_TRUE(someBackwards);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    // Each run makes a new system later on the same runtime, so equal results show that the random
    // stream depends on the seed and not on the object or the time. The seed is set before Play,
    // ahead of the first draw. Twenty frames at the default rate give 3 particles, enough to
    // compare.
    auto run = [&](std::uint32_t seed) {
        ParticleSystem& system = NewSystem("Seeded" + std::to_string(seed));
        system.useAutoRandomSeed = false;
        system.randomSeed = seed;
        system.main.startSpeed = MinMaxCurve(1.f, 5.f);
        system.Play();
        Frames(20);
        std::vector<Vector3> velocities;
        for (const Particle& p : system.particles()) velocities.push_back(p.velocity);
        system.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        return velocities;
    };
    const auto first = run(42);
    const auto again = run(42);
    const auto other = run(43);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(ParticleSystemTest, PlaysOnAwakeAndOnlySimulatesWhileActive) {
    // Built by hand because NewSystem switches playOnAwake off, the very setting tested here.
    auto& object = NewObject("Burst");
    runtime.SuspendAwake();
    auto& system = object.AddComponent<ParticleSystem>();
    system.main.startLifetime = 100.f;
    EXPECT_FALSE(system.isPlaying());
    runtime.ResumeAwake();
    EXPECT_TRUE(system.isPlaying());
    Frames(30);
    EXPECT_EQ(system.particleCount(), 5);

    // Pausing freezes emission without losing what came before: 5 particles after 30 frames, still
    // 5 after 30 paused ones, and 10 after 30 more once played again.
    system.Pause();
    Frames(30);
    EXPECT_EQ(system.particleCount(), 5);
    EXPECT_TRUE(system.isPaused());
    system.Play();
    Frames(30);
    EXPECT_EQ(system.particleCount(), 10);

    object.SetActive(false);
    EXPECT_EQ(system.particleCount(), 0) << "deactivating clears the system";
    Frames(30);
    EXPECT_EQ(system.particleCount(), 0);
    object.SetActive(true);
    EXPECT_TRUE(system.isPlaying());
}

TEST_F(ParticleSystemTest, KeepsToMaxParticlesAndSanitisesSettings) {
    ParticleSystem& system = NewSystem();
    system.main.maxParticles = 3;
    system.Emit(10);
    EXPECT_EQ(system.particleCount(), 3);
    // The three particles would live 100 s and would spoil both the zero count and the finished
    // check below.
    system.Clear();

    system.main.duration = 0.f;  // counts as 0.05 s
    system.main.loop = false;
    system.emission.rateOverTime = -5.f;
    system.main.startLifetime = -1.f;
    system.Play();
    // At 0.05 s the duration is three frames long, so it is still running after these two and over
    // after the next two. The negative rate and lifetime must yield no particles, leaving nothing
    // to delay the finish.
    Frames(2);
    EXPECT_EQ(system.particleCount(), 0);
    Frames(2);
    EXPECT_FALSE(system.isPlaying());
}

}  // namespace
}  // namespace Engine::MediaTesting
