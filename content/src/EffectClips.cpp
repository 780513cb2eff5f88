/*
 * Synthesises the game's short sound effects in code and registers them, together with the theme,
 * under their resource paths. Each effect function hands a name, a length, a peak level and a
 * drawing callback to one shared helper, which wraps them in a deferred mono clip. Rendering then
 * mixes notes, glides and noise into a track, sets its level and fades its ends. The clip table is
 * built on the first registration and reused by later ones.
 */
#include <Content/SoundClips.h>
#include <Engine/Resources.h>

#include <functional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "SoundContent.h"
#include "SoundSynth.h"

namespace Content {
namespace {

// Samples per second; frequencies up to 11025 Hz can be represented, well above the highest noise
// cutoff here, 2600 * 1.6 = 4160.
constexpr int kRate = 22050;

// Deferred, like the theme: a headless game never hears them, and a played one is made the first
// time it sounds, off the main thread (a few milliseconds each that start-up does not wait for).
Engine::AudioClipPtr Make(const std::string& name, double seconds, float peak,
                          std::function<void(Synth::Track&)> draw) {
    // The frame count is declared before anything is rendered, so it must come from the same
    // seconds and rate as the track built in the callback.
    return Engine::AudioClip::CreateDeferred(
        name, Synth::Track::Frames(seconds, kRate), 1, kRate, [seconds, peak, draw = std::move(draw)](std::stop_token) {
            Synth::Track track(seconds, kRate, false);
            draw(track);
            // The level is set after all layers are mixed, so the gains given in the draw
            // callbacks only balance layers against each other; peak decides the final loudness.
            track.Normalize(peak);
            track.FadeEnds(0.004);
            return track.Take();
        });
}

Engine::AudioClipPtr Tap() {
    return Make("Tap", 0.09, 0.35f, [](Synth::Track& t) {
        Synth::Voice click;
        click.weights = {1.f, 0.3f};
        click.envelope = {0.002, 0.02, 55.0};
        Synth::AddNote(t, 0.0, 0.06, 1320.0, 1.f, click);
    });
}

Engine::AudioClipPtr Jump() {
    return Make("Jump", 0.3, 0.4f, [](Synth::Track& t) {
        Synth::AddGlide(t, 0.0, 0.22, 330.0, 780.0, 1.f, {0.01, 0.06, 3.0});
        Synth::AddNoise(t, 0.0, 0.05, 1800.0, 0.4f, {0.002, 0.03, 30.0}, 11);
    });
}

Engine::AudioClipPtr Blast() {
    return Make("Blast", 0.8, 0.5f, [](Synth::Track& t) {
        Synth::AddNoise(t, 0.0, 0.6, 1400.0, 1.f, {0.01, 0.2, 3.5}, 23);
        Synth::AddGlide(t, 0.0, 0.4, 120.0, 55.0, 0.8f, {0.005, 0.15, 5.0});
    });
}

Engine::AudioClipPtr Ouch() {
    return Make("Ouch", 0.42, 0.4f, [](Synth::Track& t) {
        Synth::AddGlide(t, 0.0, 0.32, 560.0, 250.0, 1.f, {0.01, 0.08, 2.5});
        // An octave above the first glide at both ends (1120 to 500 against 560 to 250), at a
        // fifth of its gain.
        Synth::AddGlide(t, 0.0, 0.32, 1120.0, 500.0, 0.2f, {0.01, 0.08, 4.0});
    });
}

Engine::AudioClipPtr Springboard() {
    return Make("Springboard", 0.65, 0.45f, [](Synth::Track& t) {
        // A wobbling "boing": a low tone whose pitch swings and settles.
        Synth::Voice boing;
        boing.weights = {1.f, 0.25f};
        boing.envelope = {0.004, 0.1, 4.5};
        boing.vibrato = 0.18;
        boing.vibratoRate = 11.0;
        Synth::AddNote(t, 0.0, 0.55, 170.0, 1.f, boing);
    });
}

// Heavier floors break lower, longer and with more rumble.
Engine::AudioClipPtr Floor(const std::string& name, double seconds, double cutoff, double decay, double thump,
                           std::uint32_t seed) {
    // The extra 0.1 s leaves a tail after the main noise. Everything is captured by value because
    // the callback runs after this function has returned.
    return Make(name, seconds + 0.1, 0.5f, [=](Synth::Track& t) {
        Synth::AddNoise(t, 0.0, seconds, cutoff, 1.f, {0.003, 0.08, decay}, seed);
        Synth::AddGlide(t, 0.0, seconds * 0.6, thump * 1.5, thump, 0.9f, {0.003, 0.08, decay * 1.5});
        // Crumbling: a few later grains.
        for (int i = 1; i <= 3; ++i) {
            // With seconds = 0.25 the grains start at 0.05, 0.1 and 0.15. Each takes its own seed,
            // so seeds passed by callers should differ by more than 3.
            Synth::AddNoise(t, seconds * 0.2 * i, 0.05, cutoff * 1.6, 0.35f, {0.002, 0.03, 25.0}, seed + i);
        }
    });
}

Engine::AudioClipPtr Footstep() {
    return Make("Footstep", 0.09, 0.3f, [](Synth::Track& t) {
        Synth::AddNoise(t, 0.0, 0.05, 700.0, 1.f, {0.002, 0.02, 45.0}, 37);
        Synth::AddGlide(t, 0.0, 0.04, 120.0, 80.0, 0.6f, {0.002, 0.02, 50.0});
    });
}

std::vector<std::pair<const char*, Engine::AudioClipPtr>> MakeAll() {
    return {
        {SoundClips::kTheme, MakeThemeClip()},
        {SoundClips::kTap, Tap()},
        {SoundClips::kJump, Jump()},
        {SoundClips::kBlast, Blast()},
        {SoundClips::kOuch, Ouch()},
        {SoundClips::kSpringboard, Springboard()},
        {SoundClips::kFloorLight, Floor("FloorLight", 0.25, 2600.0, 12.0, 110.0, 101)},
        {SoundClips::kFloorMedium, Floor("FloorMedium", 0.45, 1500.0, 7.0, 80.0, 202)},
        {SoundClips::kFloorLarge, Floor("FloorLarge", 0.8, 900.0, 4.0, 55.0, 303)},
        {SoundClips::kFootstep, Footstep()},
    };
}

}  // namespace

void RegisterGameClips(Engine::Resources& resources) {
    // Made once per process: every runtime shares the same immutable clips.
    static const auto clips = MakeAll();
    for (const auto& [path, clip] : clips) resources.RegisterAudioClip(path, clip);
}

}  // namespace Content
