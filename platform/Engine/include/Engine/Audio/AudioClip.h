#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// A sound: interleaved PCM samples as floats in [-1, 1], a channel count and a sample rate. Clips
// are shared, immutable content.
class AudioClip {
public:
    // samples.size() must be a multiple of channels; channels and frequency must be positive
    // (std::invalid_argument otherwise).
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                                   int frequency);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  // samples per second per channel
    std::size_t samples() const { return data_.size() / static_cast<std::size_t>(channels_); }  // per channel
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }  // seconds
    std::span<const float> data() const { return data_; }

private:
    std::string name_;
    std::vector<float> data_;
    int channels_;
    int frequency_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Engine
