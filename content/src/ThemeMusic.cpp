#include <array>
#include <stop_token>

#include "SoundContent.h"
#include "SoundSynth.h"

namespace Content {
namespace {

using Synth::MidiToFrequency;

constexpr int kRate = 22050;
constexpr double kBeat = 60.0 / 88.0;  // 88 beats a minute: unhurried
constexpr int kBars = 8;

struct Chord {
    int root;                  // MIDI note of the bass
    std::array<int, 3> tones;  // the pad's voicing
};

// I - V - vi - IV, then I - V - IV - V to lead back to the top.
constexpr std::array<Chord, kBars> kChords{{
    {36, {60, 64, 67}},  // C
    {43, {59, 62, 67}},  // G
    {45, {60, 64, 69}},  // Am
    {41, {60, 65, 69}},  // F
    {36, {60, 64, 67}},  // C
    {43, {59, 62, 67}},  // G
    {41, {60, 65, 69}},  // F
    {43, {59, 62, 67}},  // G
}};

struct Note {
    double beat;
    double length;  // beats
    int pitch;
};

// A simple tune on the chords' own tones.
constexpr std::array<Note, 37> kMelody{{
    {0, 1.5, 76},
    {1.5, 0.5, 74},
    {2, 1, 72},
    {3, 1, 76},
    {4, 1.5, 74},
    {5.5, 0.5, 71},
    {6, 2, 67},
    {8, 1, 72},
    {9, 1, 76},
    {10, 1.5, 81},
    {11.5, 0.5, 79},
    {12, 1, 77},
    {13, 1, 76},
    {14, 2, 72},
    {16, 1.5, 79},
    {17.5, 0.5, 76},
    {18, 1, 72},
    {19, 1, 76},
    {20, 1, 74},
    {21, 1, 79},
    {22, 1, 71},
    {23, 1, 74},
    {24, 1, 81},
    {25, 0.5, 79},
    {25.5, 0.5, 77},
    {26, 1, 76},
    {27, 1, 72},
    {28, 2, 74},
    {30, 1, 71},
    {31, 1, 74},
    // A quiet echo an octave down on the long notes.
    {6, 2, 55},
    {14, 2, 60},
    {22, 2, 59},
    {26, 2, 64},
    {28, 2, 62},
    {2, 2, 60},
    {18, 2, 60},
}};

constexpr double kSeconds = kBars * 4 * kBeat;

// Some twenty seconds of four voices, made on the clip's own thread once it is first heard; `stop`
// ends it early when the clip goes first.
std::vector<float> SynthesizeTheme(const std::stop_token& stop) {
    Synth::Track track(kSeconds, kRate, true);

    // Pad: soft, slightly detuned chord tones that swell in and overlap into the next chord.
    Synth::Voice pad;
    pad.weights = {1.f, 0.18f, 0.05f};
    pad.envelope = {0.45, 0.9, 0.0};
    for (int bar = 0; bar < kBars; ++bar) {
        if (stop.stop_requested()) return {};
        const double start = bar * 4 * kBeat;
        for (int tone : kChords[bar].tones) {
            for (double detune : {-0.0015, 0.0015}) {
                pad.detune = detune;
                Synth::AddNote(track, start, 4 * kBeat, MidiToFrequency(tone), 0.05f, pad);
            }
        }
    }

    // Bass: a round pluck on beats one and three.
    Synth::Voice bass;
    bass.weights = {1.f, 0.35f, 0.1f};
    bass.envelope = {0.01, 0.25, 1.6};
    for (int bar = 0; bar < kBars; ++bar) {
        for (int beat : {0, 2}) {
            Synth::AddNote(track, (bar * 4 + beat) * kBeat, 1.8 * kBeat, MidiToFrequency(kChords[bar].root),
                           0.22f, bass);
        }
    }

    // Arpeggio: quiet bell-like eighths over the chord, for motion.
    Synth::Voice bell;
    bell.weights = {1.f, 0.0f, 0.12f};
    bell.envelope = {0.005, 0.2, 5.0};
    constexpr std::array<int, 8> kPattern{0, 1, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < kBars; ++bar) {
        for (int step = 0; step < 8; ++step) {
            const int tone = kChords[bar].tones[kPattern[step]] + 12;
            Synth::AddNote(track, (bar * 4 + step * 0.5) * kBeat, 0.5 * kBeat, MidiToFrequency(tone), 0.035f,
                           bell);
        }
    }

    // Lead: a flute-like tone with a gentle vibrato.
    Synth::Voice lead;
    lead.weights = {1.f, 0.12f, 0.06f};
    lead.envelope = {0.06, 0.18, 0.25};
    lead.vibrato = 0.003;
    lead.vibratoRate = 5.0;
    for (const Note& note : kMelody) {
        if (stop.stop_requested()) return {};
        const float amplitude = note.pitch < 66 ? 0.05f : 0.11f;
        Synth::AddNote(track, note.beat * kBeat, note.length * kBeat * 0.95, MidiToFrequency(note.pitch),
                       amplitude, lead);
    }

    track.Normalize(0.5f);
    return track.Take();
}

}  // namespace

Engine::AudioClipPtr MakeThemeClip() {
    return Engine::AudioClip::CreateDeferred("Theme", Synth::Track::Frames(kSeconds, kRate), 1, kRate,
                                             [](std::stop_token stop) { return SynthesizeTheme(stop); });
}

}  // namespace Content
