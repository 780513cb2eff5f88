#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Content::Synth {

// A mono track being written: sounds are added into it. A looping track wraps what runs past its
// end back to its start, so the loop has no seam.
class Track {
public:
    Track(double seconds, int sampleRate, bool loops);

    // The number of samples a track of `seconds` holds.
    static std::size_t Frames(double seconds, int sampleRate);

    int rate() const { return rate_; }
    // Adds `value` at sample index i (wrapped or dropped past the end).
    void Add(std::int64_t i, float value);
    // Adds value() at samples first, first + 1, ... (count of them, wrapped or dropped past the end),
    // calling it once per sample in that order: an oscillator steps once per sample.
    template <class Value>
    void AddRun(std::int64_t first, std::int64_t count, Value&& value);
    // Scales the whole track so that its loudest sample is `peak`.
    void Normalize(float peak);
    // Short fades at both ends, against clicks (not for loops).
    void FadeEnds(double seconds);
    std::vector<float> Take() { return std::move(samples_); }

private:
    std::vector<float> samples_;
    int rate_;
    bool loops_;
};

// How a note's loudness moves: rises over `attack`, holds, then falls over `release` after `length`;
// `decay` > 0 also fades it exponentially (a plucked or struck note).
struct Envelope {
    double attack = 0.01;
    double release = 0.1;
    double decay = 0.0;
    float Level(double t, double length) const;
};

// A note of sine partials: partial k (from 1) at k × frequency with weight weights[k-1]; `vibrato`
// is a depth (fraction of the frequency) at vibratoRate Hz; `detune` shifts the whole note.
struct Voice {
    std::vector<float> weights{1.f};
    Envelope envelope;
    double vibrato = 0.0;
    double vibratoRate = 5.0;
    double detune = 0.0;
};

void AddNote(Track& track, double start, double length, double frequency, float amplitude,
             const Voice& voice);
// A tone gliding exponentially from one frequency to another.
void AddGlide(Track& track, double start, double length, double from, double to, float amplitude,
              const Envelope& envelope);
// Noise through a one-pole low-pass at `cutoff` Hz, from a seed.
void AddNoise(Track& track, double start, double length, double cutoff, float amplitude,
              const Envelope& envelope, std::uint32_t seed);

double MidiToFrequency(int note);

template <class Value>
void Track::AddRun(std::int64_t first, std::int64_t count, Value&& value) {
    const auto size = static_cast<std::int64_t>(samples_.size());
    if (size == 0) return;
    if (loops_) {
        std::int64_t i = first % size;
        if (i < 0) i += size;
        for (std::int64_t n = 0; n < count; ++n) {
            samples_[static_cast<std::size_t>(i)] += value();
            if (++i == size) i = 0;
        }
        return;
    }
    for (std::int64_t n = 0, i = first; n < count && i < size; ++n, ++i) {
        const float v = value();
        if (i >= 0) samples_[static_cast<std::size_t>(i)] += v;
    }
}

}  // namespace Content::Synth
