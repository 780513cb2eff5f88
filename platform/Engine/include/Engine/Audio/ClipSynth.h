#pragma once

#include <Engine/Audio/AudioClip.h>

#include <cstdint>
#include <string>

namespace Engine {

// Clips made in code, for content that ships no sound files. All are mono; each starts and ends
// with a short fade (5 ms, or a quarter of the clip if that is shorter) so it does not click, and
// `decay` > 0 adds an exponential fade-out of that many per second (a plucked or struck sound).
// Seconds must be finite and not negative, frequencies finite and positive, sample rates positive
// (std::invalid_argument otherwise).
struct ClipSynthOptions {
    float amplitude = 0.5f;
    int sampleRate = 44100;
    float decay = 0.f;
};

// A tone.
AudioClipPtr SynthesizeSine(std::string name, float frequency, float seconds, ClipSynthOptions options = {});
// White noise from a seed: the same seed gives the same clip.
AudioClipPtr SynthesizeNoise(std::string name, float seconds, std::uint32_t seed, ClipSynthOptions options = {});
// A tone gliding from one frequency to another (exponentially, as the ear hears a steady glide).
AudioClipPtr SynthesizeChirp(std::string name, float startFrequency, float endFrequency, float seconds,
                             ClipSynthOptions options = {});
// Silence of the given length.
AudioClipPtr SynthesizeSilence(std::string name, float seconds, int sampleRate = 44100);

}  // namespace Engine
