/*
 * Checks the fast note generator against a slow, literal one. Each case is rendered twice with the
 * same parameters, once by AddNote into a Track and once by ReferenceNote, and the two buffers are
 * compared sample by sample. ReferenceNote therefore has to follow the same conventions as AddNote
 * on rate, rounding, phase order and wrapping, or a sound change there would show up as an error.
 */
#include "SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Content::Synth::Track;
using Content::Synth::Voice;

// What a note is by definition: the phase summed sample by sample from the vibrato's frequency, each
// partial a sine of its multiple, the envelope evaluated at each sample's time.
std::vector<float> ReferenceNote(double seconds, bool loops, double start, double length, double frequency,
                                 float amplitude, const Voice& voice) {
    // Must equal the rate given to Track in the test, since buffer size, note start and phase step
    // all depend on it.
    constexpr int kRate = 22050;
    std::vector<float> out(Track::Frames(seconds, kRate), 0.f);
    const auto size = static_cast<std::int64_t>(out.size());
    const auto first = static_cast<std::int64_t>(std::llround(start * kRate));
    // The note goes on past its length until the release has run out.
    const auto count = static_cast<std::int64_t>((length + voice.envelope.release) * kRate);
    // Detune is a fraction of the frequency: 261.63 Hz with 0.0015 becomes about 262.02 Hz.
    const double base = frequency * (1.0 + voice.detune);
    double phase = 0.0;
    for (std::int64_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kRate;
        // The phase advances before the sample is taken, so sample 0 already stands one step into
        // the wave.
        phase += 2.0 * std::numbers::pi * base *
                 (1.0 + voice.vibrato * std::sin(2.0 * std::numbers::pi * voice.vibratoRate * t)) / kRate;
        double sum = 0.0;
        // Partials at or above half the rate, 11025 Hz, are left out. At 4000 Hz, 4000 and 8000
        // sound but 12000 ends the loop, so two of four weights count.
        for (std::size_t k = 0; k < voice.weights.size() && (k + 1) * base < kRate / 2.0; ++k) {
            sum += voice.weights[k] * std::sin(phase * static_cast<double>(k + 1));
        }
        std::int64_t i = first + n;
        // The second modulo keeps a negative index in range. In a buffer of 66150 samples, index
        // 66150 lands on 0.
        if (loops) i = ((i % size) + size) % size;
        // Without looping, whatever falls outside is dropped: a note from 2.8 s keeps only 0.2 s
        // of a 3 s track.
        if (i >= 0 && i < size) out[i] += amplitude * voice.envelope.Level(t, length) * static_cast<float>(sum);
    }
    return out;
}

// The oscillators step by recurrences instead of a sine per sample: over the longest notes the
// theme holds they must still sound what the definition says, for every kind of voice it uses.
TEST(SoundSynth, NotesMatchTheirDefinitionSampleForSample) {
    // The cases below are filled in by position, so the field order must match theirs.
    struct Case {
        const char* name;
        std::vector<float> weights;
        Content::Synth::Envelope envelope;
        double vibrato;
        double vibratoRate;
        double detune;
        double frequency;
        double start;
        double length;
        bool loops;
    };
    const Case cases[] = {
        {"detuned pad", {1.f, 0.18f, 0.05f}, {0.45, 0.9, 0.0}, 0.0, 5.0, 0.0015, 261.63, 0.2, 2.7, false},
        {"plucked bass", {1.f, 0.35f, 0.1f}, {0.01, 0.25, 1.6}, 0.0, 5.0, 0.0, 65.4, 0.0, 1.2, false},
        {"bell with a silent partial", {1.f, 0.f, 0.12f}, {0.005, 0.2, 5.0}, 0.0, 5.0, 0.0, 1046.5, 0.1, 0.34, false},
        {"lead with vibrato", {1.f, 0.12f, 0.06f}, {0.06, 0.18, 0.25}, 0.003, 5.0, 0.0, 880.0, 0.0, 1.3, false},
        {"deep fast vibrato", {1.f, 0.25f}, {0.004, 0.1, 4.5}, 0.18, 11.0, 0.0, 170.0, 0.0, 0.55, false},
        {"partials past what the rate carries", {1.f, 0.5f, 0.4f, 0.3f}, {0.01, 0.1, 0.0}, 0.0, 5.0, 0.0, 4000.0, 0.0, 0.3, false},
        {"wrapping the loop point", {1.f, 0.18f}, {0.45, 0.9, 0.0}, 0.003, 5.0, 0.0, 392.0, 2.5, 2.7, true},
        {"running past the end", {1.f}, {0.01, 0.1, 0.0}, 0.0, 5.0, 0.0, 440.0, 2.8, 1.0, false},
    };
    constexpr double kSeconds = 3.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Voice voice;
        voice.weights = c.weights;
        voice.envelope = c.envelope;
        voice.vibrato = c.vibrato;
        voice.vibratoRate = c.vibratoRate;
        voice.detune = c.detune;
        Track track(kSeconds, 22050, c.loops);
        Content::Synth::AddNote(track, c.start, c.length, c.frequency, 0.8f, voice);
        const std::vector<float> made = track.Take();
        const std::vector<float> expected = ReferenceNote(kSeconds, c.loops, c.start, c.length, c.frequency, 0.8f, voice);
        ASSERT_EQ(made.size(), expected.size());
        float worst = 0.f;
        std::size_t where = 0;
        float loudest = 0.f;
        for (std::size_t i = 0; i < made.size(); ++i) {
            loudest = std::max(loudest, std::abs(expected[i]));
            if (std::abs(made[i] - expected[i]) > worst) {
                worst = std::abs(made[i] - expected[i]);
                where = i;
            }
        }
        // Two silent buffers would agree perfectly, so the reference must be audible for the
        // comparison to mean anything.
        EXPECT_GT(loudest, 0.1f) << "the case sounds";
        EXPECT_LT(worst, 2e-5f) << "at sample " << where;
    }
}

}  // namespace
