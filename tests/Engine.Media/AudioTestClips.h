#pragma once

#include <Engine/Audio/AudioClip.h>

#include <string>
#include <vector>

namespace Engine::MediaTesting {

// Clips at 1000 samples per second, so lengths and sample positions are round numbers.
inline constexpr int kRate = 1000;

inline AudioClipPtr ConstantClip(float seconds, float value = 0.5f, int channels = 1) {
    const auto frames = static_cast<std::size_t>(seconds * kRate + 0.5f);
    return AudioClip::Create("constant", std::vector<float>(frames * static_cast<std::size_t>(channels), value),
                             channels, kRate);
}

// Sample i is i / 1000: what the mixer reads shows where it reads.
inline AudioClipPtr RampClip(std::size_t frames) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(i) / 1000.f;
    return AudioClip::Create("ramp", std::move(samples), 1, kRate);
}

}  // namespace Engine::MediaTesting
