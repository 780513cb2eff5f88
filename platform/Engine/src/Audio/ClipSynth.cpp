/*
 * Builds mono clips from formulas: a sine, seeded noise, an exponential frequency sweep and
 * silence. Each function checks its input, turns seconds into a frame count and fills a buffer;
 * the audible ones then go through Finish, which shapes the loudness and makes the clip. The
 * samples are computed at once in the calling thread, so the returned clip is ready to read.
 */
#include <Engine/Audio/ClipSynth.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

// Starting or ending a wave abruptly away from zero is heard as a click; the short ramps avoid it.
constexpr double kFadeSeconds = 0.005;

std::size_t FrameCount(const std::string& name, float seconds, int sampleRate) {
    if (!std::isfinite(seconds) || seconds < 0.f) {
        throw std::invalid_argument("Synthesized clip \"" + name + "\" needs a finite length not below 0");
    }
    if (sampleRate <= 0) throw std::invalid_argument("Synthesized clip \"" + name + "\" needs a positive sample rate");
    // Rounded, because a float length may fall just short: 0.7f at 44100 Hz gives 30869.9995,
    // which truncation would make one frame too few. A length of 0 gives an empty clip.
    return static_cast<std::size_t>(std::llround(static_cast<double>(seconds) * sampleRate));
}

void RequireFrequency(const std::string& name, float frequency) {
    if (!std::isfinite(frequency) || frequency <= 0.f) {
        throw std::invalid_argument("Synthesized clip \"" + name + "\" needs a finite positive frequency");
    }
}

void RequireOptions(const std::string& name, const ClipSynthOptions& options) {
    // A negative decay would make the envelope grow. Amplitude is checked for being finite alone,
    // as Finish clamps its range, and a negative one flips the wave.
    if (!std::isfinite(options.amplitude) || !std::isfinite(options.decay) || options.decay < 0.f) {
        throw std::invalid_argument("Synthesized clip \"" + name + "\" needs a finite amplitude and decay");
    }
}

// Fades at both ends and the decay envelope, then the clip.
AudioClipPtr Finish(std::string name, std::vector<float> samples, const ClipSynthOptions& options) {
    const std::size_t n = samples.size();
    const double rate = options.sampleRate;
    // At most a quarter of the clip, so the two ramps cannot meet. At 44100 Hz a ramp is 220
    // frames, but 100 in a clip of 400; under 4 frames it is 0 and both ramps are skipped.
    const auto fade = static_cast<std::size_t>(std::min(kFadeSeconds * rate, static_cast<double>(n) / 4.0));
    const float amplitude = std::clamp(options.amplitude, -1.f, 1.f);
    for (std::size_t i = 0; i < n; ++i) {
        double envelope = amplitude;
        if (fade > 0 && i < fade) envelope *= static_cast<double>(i) / static_cast<double>(fade);
        // Counts frames to the end, so the last sample is multiplied by exactly 0, as the first is
        // by the ramp above.
        if (fade > 0 && n - 1 - i < fade) envelope *= static_cast<double>(n - 1 - i) / static_cast<double>(fade);
        // Decay is a rate per second: at 3, the level after one second is exp(-3), about 0.05.
        if (options.decay > 0.f) envelope *= std::exp(-options.decay * static_cast<double>(i) / rate);
        samples[i] = static_cast<float>(samples[i] * envelope);
    }
    return AudioClip::Create(std::move(name), std::move(samples), 1, options.sampleRate);
}

}  // namespace

AudioClipPtr SynthesizeSine(std::string name, float frequency, float seconds, ClipSynthOptions options) {
    RequireFrequency(name, frequency);
    RequireOptions(name, options);
    const std::size_t n = FrameCount(name, seconds, options.sampleRate);
    std::vector<float> samples(n);
    // Radians per sample. Multiplying it by the index, instead of adding it up, keeps rounding
    // errors from gathering over a long clip.
    const double w = 2.0 * std::numbers::pi * frequency / options.sampleRate;
    for (std::size_t i = 0; i < n; ++i) samples[i] = static_cast<float>(std::sin(w * static_cast<double>(i)));
    return Finish(std::move(name), std::move(samples), options);
}

AudioClipPtr SynthesizeNoise(std::string name, float seconds, std::uint32_t seed, ClipSynthOptions options) {
    RequireOptions(name, options);
    const std::size_t n = FrameCount(name, seconds, options.sampleRate);
    std::vector<float> samples(n);
    // Xorshift stays at 0 once there, which would fill the clip with the constant -1, so a zero
    // seed is swapped. Equal seeds give equal noise.
    std::uint32_t state = seed != 0 ? seed : 0x6D2B79F5u;
    for (std::size_t i = 0; i < n; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits fit a float exactly, so no rounding can reach 1; a shifted value of
        // 8388608 gives 0.
        samples[i] = static_cast<float>(state >> 8) / 8388608.f - 1.f;  // [-1, 1)
    }
    return Finish(std::move(name), std::move(samples), options);
}

AudioClipPtr SynthesizeChirp(std::string name, float startFrequency, float endFrequency, float seconds,
                             ClipSynthOptions options) {
    RequireFrequency(name, startFrequency);
    RequireFrequency(name, endFrequency);
    RequireOptions(name, options);
    const std::size_t n = FrameCount(name, seconds, options.sampleRate);
    std::vector<float> samples(n);
    const double rate = options.sampleRate;
    const double ratio = static_cast<double>(endFrequency) / startFrequency;
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        samples[i] = static_cast<float>(std::sin(phase));
        // A single frame has no span to divide by and takes the start frequency.
        const double progress = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        // Equal times give equal ratios, not equal steps: from 200 to 800 Hz, the middle is at 400
        // Hz, not 500.
        const double frequency = startFrequency * std::pow(ratio, progress);
        // The phase is added up frame by frame because the frequency changes; sin of frequency
        // times time would sweep at the wrong rate.
        phase += 2.0 * std::numbers::pi * frequency / rate;
    }
    return Finish(std::move(name), std::move(samples), options);
}

AudioClipPtr SynthesizeSilence(std::string name, float seconds, int sampleRate) {
    const std::size_t n = FrameCount(name, seconds, sampleRate);
    // Skips Finish, since fades and decay would leave zeros as they are.
    return AudioClip::Create(std::move(name), std::vector<float>(n, 0.f), 1, sampleRate);
}

}  // namespace Engine
