#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Content::Synth {

Track::Track(double seconds, int sampleRate, bool loops)
    : samples_(static_cast<std::size_t>(std::llround(seconds * sampleRate)), 0.f),
      rate_(sampleRate),
      loops_(loops) {}

void Track::Add(std::int64_t i, float value) {
    const auto size = static_cast<std::int64_t>(samples_.size());
    if (size == 0) return;
    if (loops_) {
        i %= size;
        if (i < 0) i += size;
    } else if (i < 0 || i >= size) {
        return;
    }
    samples_[static_cast<std::size_t>(i)] += value;
}

void Track::Normalize(float peak) {
    float loudest = 0.f;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.f) return;
    const float scale = peak / loudest;
    for (float& s : samples_) s *= scale;
}

void Track::FadeEnds(double seconds) {
    const auto n = std::min(samples_.size() / 2, static_cast<std::size_t>(seconds * rate_));
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        samples_[i] *= g;
        samples_[samples_.size() - 1 - i] *= g;
    }
}

float Envelope::Level(double t, double length) const {
    if (t < 0.0) return 0.f;
    double level = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    if (t > length) level *= release > 0.0 ? std::max(0.0, 1.0 - (t - length) / release) : 0.0;
    if (decay > 0.0) level *= std::exp(-decay * t);
    return static_cast<float>(level);
}

void AddNote(Track& track, double start, double length, double frequency, float amplitude,
             const Voice& voice) {
    const double rate = track.rate();
    const auto first = static_cast<std::int64_t>(std::llround(start * rate));
    const auto count = static_cast<std::int64_t>((length + voice.envelope.release) * rate);
    const double base = frequency * (1.0 + voice.detune);
    double phase = 0.0;
    for (std::int64_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / rate;
        const double f =
            base * (1.0 + voice.vibrato * std::sin(2.0 * std::numbers::pi * voice.vibratoRate * t));
        phase += 2.0 * std::numbers::pi * f / rate;
        double sum = 0.0;
        for (std::size_t k = 0; k < voice.weights.size(); ++k) {
            if ((k + 1) * base >= rate / 2.0) break;  // above what the rate can carry
            sum += voice.weights[k] * std::sin(phase * static_cast<double>(k + 1));
        }
        track.Add(first + n, amplitude * voice.envelope.Level(t, length) * static_cast<float>(sum));
    }
}

void AddGlide(Track& track, double start, double length, double from, double to, float amplitude,
              const Envelope& envelope) {
    const double rate = track.rate();
    const auto first = static_cast<std::int64_t>(std::llround(start * rate));
    const auto count = static_cast<std::int64_t>((length + envelope.release) * rate);
    double phase = 0.0;
    for (std::int64_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / rate;
        const double f = from * std::pow(to / from, std::min(1.0, t / length));
        phase += 2.0 * std::numbers::pi * f / rate;
        track.Add(first + n, amplitude * envelope.Level(t, length) * static_cast<float>(std::sin(phase)));
    }
}

void AddNoise(Track& track, double start, double length, double cutoff, float amplitude,
              const Envelope& envelope, std::uint32_t seed) {
    const double rate = track.rate();
    const auto first = static_cast<std::int64_t>(std::llround(start * rate));
    const auto count = static_cast<std::int64_t>((length + envelope.release) * rate);
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / rate);
    std::uint32_t state = seed != 0 ? seed : 0x9e3779b9u;
    double low = 0.0;
    for (std::int64_t n = 0; n < count; ++n) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
        low += a * (white - low);
        const double t = static_cast<double>(n) / rate;
        track.Add(first + n, amplitude * envelope.Level(t, length) * static_cast<float>(low));
    }
}

double MidiToFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

}  // namespace Content::Synth
