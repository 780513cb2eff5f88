#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Content::Synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Envelope::Level at t = n / rate for n = 0, 1, 2, ..., one call per sample: the exponential decay
// is carried as a running product instead of an exp per sample.
class EnvelopeSteps {
public:
    EnvelopeSteps(const Envelope& envelope, double length, double rate)
        : envelope_(envelope), length_(length), rate_(rate), decayStep_(std::exp(-envelope.decay / rate)) {}

    float Next() {
        const double t = static_cast<double>(n_++) / rate_;
        double level = envelope_.attack > 0.0 ? std::min(1.0, t / envelope_.attack) : 1.0;
        if (t > length_) {
            level *= envelope_.release > 0.0 ? std::max(0.0, 1.0 - (t - length_) / envelope_.release) : 0.0;
        }
        if (envelope_.decay > 0.0) {
            level *= decay_;
            decay_ *= decayStep_;
        }
        return static_cast<float>(level);
    }

private:
    const Envelope& envelope_;
    double length_;
    double rate_;
    double decayStep_;
    double decay_ = 1.0;
    std::int64_t n_ = 0;
};

// cos and sin of a small angle (well under a tenth of a radian) to double precision, without a call.
void SmallRotation(double x, double& c, double& s) {
    const double x2 = x * x;
    c = 1.0 - x2 / 2.0 * (1.0 - x2 / 12.0 * (1.0 - x2 / 30.0));
    s = x * (1.0 - x2 / 6.0 * (1.0 - x2 / 20.0 * (1.0 - x2 / 42.0)));
}

// A unit phasor (cos, sin) turned a step at a time: a sine without a sin per sample. Rounding
// shrinks or grows it a little at every turn, so it is put back on the unit circle now and then.
struct Phasor {
    double c = 1.0;
    double s = 0.0;
    int sinceRenormalized = 0;

    void Turn(double stepCos, double stepSin) {
        const double nc = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = nc;
        if (++sinceRenormalized == 1024) {
            const double scale = (3.0 - (c * c + s * s)) / 2.0;  // one Newton step to 1 / |z|
            c *= scale;
            s *= scale;
            sinceRenormalized = 0;
        }
    }
};

}  // namespace

Track::Track(double seconds, int sampleRate, bool loops)
    : samples_(Frames(seconds, sampleRate), 0.f), rate_(sampleRate), loops_(loops) {}

std::size_t Track::Frames(double seconds, int sampleRate) {
    return static_cast<std::size_t>(std::llround(seconds * sampleRate));
}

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

// The phase moves by 2π·f(t)/rate per sample, f(t) = base·(1 + vibrato·sin(2π·vibratoRate·t)), and
// partial k sounds sin(k·phase). Both sines are phasors: the note's turns by the steady step times a
// small turn for the vibrato's swing, and the partials come from the fundamental by the Chebyshev
// recurrence sin((k+1)x) = 2·cos x·sin(kx) − sin((k−1)x).
void AddNote(Track& track, double start, double length, double frequency, float amplitude,
             const Voice& voice) {
    const double rate = track.rate();
    const auto first = static_cast<std::int64_t>(std::llround(start * rate));
    const auto count = static_cast<std::int64_t>((length + voice.envelope.release) * rate);
    const double base = frequency * (1.0 + voice.detune);
    std::size_t partials = 0;  // those below what the rate can carry
    while (partials < voice.weights.size() && static_cast<double>(partials + 1) * base < rate / 2.0) ++partials;
    const float* weights = voice.weights.data();

    const double step = kTwoPi * base / rate;
    const double stepCos = std::cos(step);
    const double stepSin = std::sin(step);
    const double lfoStep = kTwoPi * voice.vibratoRate / rate;
    const double lfoCos = std::cos(lfoStep);
    const double lfoSin = std::sin(lfoStep);
    const bool vibrato = voice.vibrato != 0.0;
    Phasor note;
    Phasor lfo;
    EnvelopeSteps envelope(voice.envelope, length, rate);
    track.AddRun(first, count, [&] {
        if (vibrato) {
            double swingCos = 1.0;
            double swingSin = 0.0;
            SmallRotation(step * voice.vibrato * lfo.s, swingCos, swingSin);
            note.Turn(stepCos * swingCos - stepSin * swingSin, stepSin * swingCos + stepCos * swingSin);
            lfo.Turn(lfoCos, lfoSin);
        } else {
            note.Turn(stepCos, stepSin);
        }
        const double twoCos = 2.0 * note.c;
        double below = 0.0;
        double partial = note.s;
        double sum = 0.0;
        for (std::size_t k = 0; k < partials; ++k) {
            sum += weights[k] * partial;
            const double above = twoCos * partial - below;
            below = partial;
            partial = above;
        }
        return amplitude * envelope.Next() * static_cast<float>(sum);
    });
}

void AddGlide(Track& track, double start, double length, double from, double to, float amplitude,
              const Envelope& envelope) {
    const double rate = track.rate();
    const auto first = static_cast<std::int64_t>(std::llround(start * rate));
    const auto count = static_cast<std::int64_t>((length + envelope.release) * rate);
    double phase = 0.0;
    std::int64_t n = 0;
    EnvelopeSteps levels(envelope, length, rate);
    track.AddRun(first, count, [&] {
        const double t = static_cast<double>(n++) / rate;
        const double f = from * std::pow(to / from, std::min(1.0, t / length));
        phase += kTwoPi * f / rate;
        return amplitude * levels.Next() * static_cast<float>(std::sin(phase));
    });
}

void AddNoise(Track& track, double start, double length, double cutoff, float amplitude,
              const Envelope& envelope, std::uint32_t seed) {
    const double rate = track.rate();
    const auto first = static_cast<std::int64_t>(std::llround(start * rate));
    const auto count = static_cast<std::int64_t>((length + envelope.release) * rate);
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / rate);
    std::uint32_t state = seed != 0 ? seed : 0x9e3779b9u;
    double low = 0.0;
    EnvelopeSteps levels(envelope, length, rate);
    track.AddRun(first, count, [&] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
        low += a * (white - low);
        return amplitude * levels.Next() * static_cast<float>(low);
    });
}

double MidiToFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

}  // namespace Content::Synth
