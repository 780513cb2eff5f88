#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Math.h>
#include <Engine/Particles/MinMaxCurve.h>

#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <vector>

namespace Engine {

namespace detail {
class MediaStage;
}

// One live particle. Position and velocity are in the system's simulation space (its object's local
// space, or the world).
struct Particle {
    Vector3 position{0.f};
    Vector3 velocity{0.f};
    float startLifetime = 0.f;
    float remainingLifetime = 0.f;
    float startSize = 1.f;
    Vector4 startColor{1.f};
    std::uint32_t randomSeed = 0;

    float age() const { return startLifetime - remainingLifetime; }
    float normalizedAge() const { return startLifetime > 0.f ? age() / startLifetime : 1.f; }
};

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Sphere, Cone };
// What a system does to its object once it has stopped by itself or by Stop and its last particle is
// gone (not when it is switched off): nothing, deactivate it, or destroy it (at the end of the frame),
// so that a spawned one-shot effect cleans up after itself.
enum class ParticleSystemStopAction { None, Disable, Destroy };

// A particle effect: emits particles over its duration at a rate over time and in bursts, moves them by their
// velocity and gravity, and lets each live for its lifetime. It steps once per frame in the
// animation stage by the frame's game time (real time with main.useUnscaledTime) times the
// simulation speed, only while it is active and enabled; a renderer reads particles().
//
// States: stopped -> Play -> playing and emitting -> (Stop, or the end of a duration that does not
// loop) -> playing, not emitting, while emitted particles live out -> stopped once the last one is
// gone. isPlaying stays true until then. Deactivating the object stops the system and clears it.
//
// Settings are read as they are at every step; a duration below 0.05 s counts as 0.05 s, negative
// rates, lifetimes and sizes as 0. Random picks come from the seed: randomSeed, or with
// useAutoRandomSeed one handed out by the engine in a fixed order, so a headless run repeats.
class ParticleSystem : public Behaviour {
public:
    struct MainModule {
        float duration = 5.f;
        bool loop = true;
        MinMaxCurve startLifetime{5.f};
        MinMaxCurve startSpeed{5.f};
        MinMaxCurve startSize{1.f};
        Vector4 startColor{1.f};
        float gravityModifier = 0.f;  // times the standard gravity, 9.81 units/s² downwards in the world
        float simulationSpeed = 1.f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;  // plays whenever the system becomes active and enabled
        int maxParticles = 1000;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };
    // A number of particles emitted together `time` seconds into each pass of the duration, and again
    // every `repeatInterval` seconds until it has gone off `cycleCount` times in the pass (0: for as
    // long as the pass lasts). The count is read at the burst's normalised time (a random pick for the
    // random modes) and rounded to the nearest whole number. A floor that breaks or a blast is a
    // system that does not loop, with no rate and one burst at 0.
    struct Burst {
        float time = 0.f;
        MinMaxCurve count{30.f};
        int cycleCount = 1;
        float repeatInterval = 0.01f;  // below 0.01 s counts as 0.01 s
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime{10.f};  // particles per second, over the normalised time of the duration
        std::vector<Burst> bursts;
    };
    // Where particles start and where they head. A cone emits along the object's forward axis from a
    // disc of `radius`, spreading by up to `angle` degrees; a sphere emits outwards in every
    // direction from inside a ball of `radius`. Switched off, particles start at the origin and head
    // forward.
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float angle = 25.f;
        float radius = 1.f;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    std::uint32_t randomSeed = 0;
    bool useAutoRandomSeed = true;

    // withChildren: also the particle systems on the objects below this one.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits at once, whether or not the system is playing.
    void Emit(int count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    // Emitting, or still holding live particles (with children: any system below too).
    bool IsAlive(bool withChildren = true) const;

    float time() const { return static_cast<float>(time_); }  // seconds into the current duration
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }

    // One simulation step of the given seconds (before the simulation speed); the engine calls it
    // every frame.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<ParticleSystem*> SystemsBelow(bool withChildren);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior stopBehavior);
    // Playing has just ended: the stop action.
    void Finished();
    void Reseed();
    // Makes room, as a pass starts, for as many particles as its settings can keep alive at once.
    void ReserveForPeak();
    float Random01();
    void EmitOne(double normalizedTime, float preAge);
    void EmitOver(double fromTime, double seconds);
    // The bursts due in [fromTime, fromTime + seconds), and at its end too when the pass ends there.
    void EmitBursts(double fromTime, double seconds, bool passEnds);
    float Duration() const;

    std::vector<Particle> particles_;
    double time_ = 0.0;
    double emissionAccumulator_ = 0.0;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    std::mt19937 random_;
    std::weak_ptr<detail::MediaStage> stage_;
};

}  // namespace Engine
