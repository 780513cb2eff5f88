/*
 * Runs a particle effect: starts and stops its passes, creates particles from the settings and
 * moves them until their lifetime runs out. Play readies a pass by resetting its clock, seed and
 * storage; Advance then moves the living particles, drops the dead ones and walks the clock
 * through EmitOver and EmitBursts, which both create through EmitOne. Three flags hold the state:
 * emitting_ while a pass still creates, playing_ until the last particle has gone, paused_ while
 * everything stands still. The stop action runs when playing_ ends through StopSelf or Advance,
 * not through Clear or OnDisable.
 */
#include "../Animation/MediaStage.h"

#include <Engine/Particles/ParticleSystem.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float kMinimumDuration = 0.05f;
constexpr float kStandardGravity = 9.81f;
// A looping system given a very long step wraps at most this often in it; beyond that the rest of
// the step's emission is dropped rather than stalling the frame.
constexpr int kMaxWrapsPerStep = 1000;
// Bounds how often a repeating burst goes off in one pass.
constexpr float kMinimumBurstInterval = 0.01f;
// Particles a system makes room for at its first emission.
constexpr std::size_t kFirstReserve = 64;

// NaN and infinity become 0 as well, so one bad setting cannot spread into positions or counts.
float NonNegative(float value) { return std::isfinite(value) && value > 0.f ? value : 0.f; }

}  // namespace

ParticleSystem::ParticleSystem() {
    auto stage = detail::MediaStage::ForCurrentRuntime();
    stage->Add(*this);
    stage_ = stage;
}

ParticleSystem::~ParticleSystem() {
    // The stage is held weakly, so a system that outlives it has nothing to leave.
    if (auto stage = stage_.lock()) stage->Remove(*this);
}

// The lower bound keeps divisions by the duration finite and makes a looping pass use up some of
// the step each time round.
float ParticleSystem::Duration() const {
    return std::isfinite(main.duration) ? std::max(main.duration, kMinimumDuration) : kMinimumDuration;
}

std::vector<ParticleSystem*> ParticleSystem::SystemsBelow(bool withChildren) {
    if (!withChildren) return {this};
    return sceneObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : SystemsBelow(withChildren)) system->PlaySelf();
}

void ParticleSystem::PlaySelf() {
    if (paused_) {
        paused_ = false;
        // Resuming keeps the clock and the random sequence. A paused system that Clear has ended
        // is no longer playing, so it goes on to a fresh start instead.
        if (playing_) return;
    }
    // Play during a running pass changes nothing.
    if (emitting_) return;
    // A fresh pass of the duration; particles still alive from before keep living.
    time_ = 0.0;
    emissionAccumulator_ = 0.0;
    // With useAutoRandomSeed off, this makes each pass started by Play draw the same sequence
    // again.
    Reseed();
    ReserveForPeak();
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* system : SystemsBelow(withChildren)) {
        if (system->playing_) system->paused_ = true;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    for (ParticleSystem* system : SystemsBelow(withChildren)) system->StopSelf(stopBehavior);
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior stopBehavior) {
    emitting_ = false;
    // Left paused, the remaining particles would never age in Advance and the system would never
    // finish.
    paused_ = false;
    if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
    if (particles_.empty() && playing_) {
        // Cleared before Finished, so the stop action runs once for a play. If particles are still
        // alive, Advance reaches this point later.
        playing_ = false;
        Finished();
    }
}

void ParticleSystem::Finished() {
    switch (main.stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: sceneObject().SetActive(false); break;
        case ParticleSystemStopAction::Destroy: Engine::Destroy(sceneObject()); break;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : SystemsBelow(withChildren)) {
        system->particles_.clear();
        if (!system->emitting_) system->playing_ = false;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren) return emitting_ || !particles_.empty();
    for (const ParticleSystem* system : sceneObject().GetComponentsInChildren<ParticleSystem>(true)) {
        if (system->emitting_ || !system->particles_.empty()) return true;
    }
    return false;
}

void ParticleSystem::Reseed() {
    std::uint32_t seed = randomSeed;
    if (useAutoRandomSeed) {
        // Without a stage the fixed randomSeed is used.
        if (auto stage = stage_.lock()) seed = stage->NextAutoSeed();
    }
    random_.seed(seed);
}

float ParticleSystem::Random01() {
    // 24 bits: every value exactly representable, and the same on every standard library.
    return static_cast<float>(random_() >> 8) * (1.f / 16777216.f);
}

void ParticleSystem::Emit(int count) {
    const double normalizedTime = time_ / Duration();
    // Works on a stopped system too: Advance keeps moving particles as long as there are some.
    for (int i = 0; i < count; ++i) EmitOne(normalizedTime, 0.f);
}

void ParticleSystem::ReserveForPeak() {
    // Only constant settings tell their largest value without sampling; curves keep the first step.
    const auto largest = [](const MinMaxCurve& c) {
        const bool constant = c.mode == ParticleSystemCurveMode::Constant || c.mode == ParticleSystemCurveMode::TwoConstants;
        const float value = constant ? std::max(c.constantMin, c.constantMax) : 0.f;
        return std::isfinite(value) && value > 0.f ? static_cast<double>(value) : 0.0;
    };
    double peak = static_cast<double>(kFirstReserve);
    if (emission.enabled) {
        // Rate times lifetime is the steady population: 10 per second living 5 seconds makes 50.
        // The minimum of 64 wins here, and a burst of 30 raises the total to 94.
        peak = std::max(peak, std::ceil(largest(emission.rateOverTime) * largest(main.startLifetime)));
        for (const Burst& burst : emission.bursts) peak += std::ceil(largest(burst.count));
    }
    const double limit = static_cast<double>(std::max(1, main.maxParticles));
    particles_.reserve(static_cast<std::size_t>(std::min(peak, limit)));
}

// preAge is how many seconds before the end of the current span the particle was born. The random
// draws happen in a fixed order, so adding or moving one changes the look of every effect with a
// fixed seed.
void ParticleSystem::EmitOne(double normalizedTime, float preAge) {
    if (particleCount() >= std::max(0, main.maxParticles)) return;
    const float u = static_cast<float>(normalizedTime);
    Particle p;
    p.startLifetime = NonNegative(main.startLifetime.Evaluate(u, Random01()));
    const float speed = main.startSpeed.Evaluate(u, Random01());
    p.startSize = NonNegative(main.startSize.Evaluate(u, Random01()));
    p.startColor = main.startColor;

    Vector3 position{0.f};
    Vector3 direction{0.f, 0.f, 1.f};
    if (shape.enabled) {
        const float radius = NonNegative(shape.radius);
        if (shape.shapeType == ParticleSystemShapeType::Cone) {
            // The square root spreads points evenly over the disc. A plain draw would put half of
            // them within half the radius, which is only a quarter of the area.
            const float r = std::sqrt(Random01());
            const float theta = 2.f * std::numbers::pi_v<float> * Random01();
            const Vector2 q{r * std::cos(theta), r * std::sin(theta)};
            // Stopping at 89 degrees keeps the tangent finite and positive.
            const float angle = std::clamp(std::isfinite(shape.angle) ? shape.angle : 0.f, 0.f, 89.f);
            const float spread = std::tan(angle * std::numbers::pi_v<float> / 180.f);
            position = Vector3(q * radius, 0.f);
            // The tilt grows with the distance from the axis: at 45 degrees a particle on the rim
            // leaves at 45, one halfway out at about 27.
            direction = glm::normalize(Vector3(q * spread, 1.f));
        } else {
            // An even draw of z together with an even angle covers the sphere evenly, without
            // crowding at the poles.
            const float z = 2.f * Random01() - 1.f;
            const float phi = 2.f * std::numbers::pi_v<float> * Random01();
            const float ring = std::sqrt(std::max(0.f, 1.f - z * z));
            direction = Vector3(ring * std::cos(phi), ring * std::sin(phi), z);
            // The cube root fills the volume evenly, as half the radius encloses only an eighth of
            // it.
            position = direction * (radius * std::cbrt(Random01()));
        }
    }
    p.randomSeed = static_cast<std::uint32_t>(random_());

    // World particles are stored in world coordinates and stay behind when the emitter moves;
    // local ones are stored relative to it.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        position = transform().TransformPoint(position);
        direction = transform().TransformDirection(direction);
    }
    p.velocity = direction * (std::isfinite(speed) ? speed : 0.f);
    p.remainingLifetime = p.startLifetime - preAge;
    // Also drops particles with a lifetime of 0, after their random draws have been made.
    if (p.remainingLifetime <= 0.f) return;
    p.position = position + p.velocity * preAge;
    // Grown in a few large steps rather than one doubling after another from a single particle:
    // a system that has just started would otherwise allocate in many of its first frames.
    if (particles_.size() == particles_.capacity()) {
        // The check at the top leaves the size below maxParticles, so this limit still has room
        // for one more: with 100 allowed, the storage grows from 64 to 100.
        const std::size_t limit = static_cast<std::size_t>(std::max(1, main.maxParticles));
        particles_.reserve(std::min(limit, std::max<std::size_t>(kFirstReserve, particles_.capacity() * 2)));
    }
    particles_.push_back(p);
}

void ParticleSystem::EmitOver(double fromTime, double seconds) {
    if (!emission.enabled || seconds <= 0.0) return;
    const double duration = Duration();
    const auto& rate = emission.rateOverTime;
    const bool random = rate.mode == ParticleSystemCurveMode::TwoConstants || rate.mode == ParticleSystemCurveMode::TwoCurves;
    const float lerp = random ? Random01() : 0.f;
    // Trapezoid over the step: exact for constant and straight-line rates.
    const float r0 = NonNegative(rate.Evaluate(static_cast<float>(fromTime / duration), lerp));
    const float r1 = NonNegative(rate.Evaluate(static_cast<float>((fromTime + seconds) / duration), lerp));
    // Fractions carry over between steps: 10 per second at steps of 0.016 adds 0.16 each time, so
    // the seventh step reaches 1.12, emits one and keeps 0.12.
    emissionAccumulator_ += 0.5 * (static_cast<double>(r0) + r1) * seconds;
    // The small addition lets a sum such as 0.9999999 count as one; the remainder is then slightly
    // negative, which the next line lifts to 0.
    const double whole = std::floor(emissionAccumulator_ + 1e-6);
    emissionAccumulator_ = std::max(0.0, emissionAccumulator_ - whole);
    // Capped before the conversion, since a larger value might not fit an int.
    const int count = static_cast<int>(std::min(whole, 1e6));
    // Spread the step's particles over it, so a burst of them does not start in one spot.
    for (int k = 0; k < count; ++k) {
        // Four particles over 0.2 seconds are born at 0.05, 0.10, 0.15 and 0.20, with pre-ages of
        // 0.15, 0.10, 0.05 and 0.
        const double fraction = static_cast<double>(k + 1) / count;
        const double at = fromTime + seconds * fraction;
        EmitOne(at / duration, static_cast<float>(seconds * (1.0 - fraction)));
    }
}

// A span includes its start but not its end, so a burst on the border between two steps goes off
// once, in the later one. Only the span that ends the pass includes its end, as no later span
// would pick that burst up.
void ParticleSystem::EmitBursts(double fromTime, double seconds, bool passEnds) {
    if (!emission.enabled || emission.bursts.empty()) return;
    const double duration = Duration();
    const double toTime = fromTime + seconds;
    const double limit = passEnds ? std::max(toTime, duration) : toTime;
    // Index loop: the list is settings, read as it is, and nothing here changes it.
    for (std::size_t b = 0; b < emission.bursts.size(); ++b) {
        const Burst& burst = emission.bursts[b];
        if (!std::isfinite(burst.time)) continue;
        const double start = std::max(0.0, static_cast<double>(burst.time));
        const double interval =
            std::max(static_cast<double>(kMinimumBurstInterval),
                     std::isfinite(burst.repeatInterval) ? static_cast<double>(burst.repeatInterval) : 0.0);
        const bool endless = burst.cycleCount <= 0;
        // The first cycle that may fall in the span, one early so rounding never skips one.
        double cycle = std::max(0.0, std::ceil((fromTime - start) / interval) - 1.0);
        for (; endless || cycle < burst.cycleCount; cycle += 1.0) {
            // Computed from the cycle number, so rounding does not add up. With start 0.2,
            // interval 0.25 and a span from 1.0, the search begins at cycle 3 (0.95, skipped) and
            // then reaches 1.2.
            const double at = start + cycle * interval;
            if (at > limit || at > duration) break;
            if (at < fromTime || (at == toTime && !passEnds)) continue;
            const bool random = burst.count.mode == ParticleSystemCurveMode::TwoConstants ||
                                burst.count.mode == ParticleSystemCurveMode::TwoCurves;
            const float lerp = random ? Random01() : 0.f;
            const float count = NonNegative(burst.count.Evaluate(static_cast<float>(at / duration), lerp));
            const int whole = static_cast<int>(std::min(std::round(count), 1e6f));
            for (int k = 0; k < whole; ++k) EmitOne(at / duration, static_cast<float>(std::max(0.0, toTime - at)));
        }
    }
}

// Existing particles move before new ones are created. EmitOne already accounts for a newcomer's
// share of the span, so the reverse order would age and move it twice.
void ParticleSystem::Advance(float seconds) {
    if (paused_ || (!playing_ && particles_.empty())) return;
    const float speed = NonNegative(main.simulationSpeed);
    const float dt = (std::isfinite(seconds) && seconds > 0.f) ? seconds * speed : 0.f;
    if (dt > 0.f) {
        Vector3 gravity{0.f, -kStandardGravity * (std::isfinite(main.gravityModifier) ? main.gravityModifier : 0.f), 0.f};
        if (main.simulationSpace == ParticleSystemSimulationSpace::Local && gravity.y != 0.f) {
            // The w of 0 leaves out the translation, so gravity is only turned and scaled into
            // local space and still points down in the world.
            gravity = Vector3(transform().worldToLocalMatrix() * Vector4(gravity, 0.f));
        }
        for (Particle& p : particles_) {
            p.remainingLifetime -= dt;
            // Velocity changes before position, so this step's gravity already affects this step's
            // movement.
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
        }
        particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                        [](const Particle& p) { return p.remainingLifetime <= 0.f; }),
                         particles_.end());

        double remaining = dt;
        for (int wraps = 0; emitting_ && remaining > 0.0 && wraps < kMaxWrapsPerStep; ++wraps) {
            const double duration = Duration();
            // With a duration of 1, a clock at 0.9 and a step of 0.3, the first span is 0.1 and,
            // when looping, the second is 0.2. If the duration was shortened below the clock, the
            // span is 0 and the pass ends.
            const double span = std::clamp(duration - time_, 0.0, remaining);
            EmitOver(time_, span);
            EmitBursts(time_, span, time_ + span >= duration - 1e-9);
            time_ += span;
            remaining -= span;
            if (time_ >= duration - 1e-9) {
                if (main.loop) {
                    time_ = 0.0;
                } else {
                    time_ = duration;
                    emitting_ = false;
                }
            }
        }
    }
    // Checked even when dt is 0. It comes last because the stop action may disable or destroy the
    // scene object.
    if (!emitting_ && particles_.empty() && playing_) {
        playing_ = false;
        Finished();
    }
}

void ParticleSystem::OnEnable() {
    // Starts only this system; a child system follows its own playOnAwake.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // Switched off, not finished: no stop action.
    emitting_ = false;
    // A pause left over would make the next Play take the resume path first.
    paused_ = false;
    particles_.clear();
    playing_ = false;
}

}  // namespace Engine
