#include <Engine/Audio/AudioClip.h>

#include <stdexcept>

namespace Engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels), frequency_(frequency) {
    if (channels_ <= 0) throw std::invalid_argument("Audio clip \"" + name_ + "\" needs at least one channel");
    if (frequency_ <= 0) throw std::invalid_argument("Audio clip \"" + name_ + "\" needs a positive sample rate");
    if (data_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw std::invalid_argument("Audio clip \"" + name_ + "\" has " + std::to_string(data_.size()) +
                                    " samples, not a whole number of frames of " + std::to_string(channels_) +
                                    " channels");
    }
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                                   int frequency) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

}  // namespace Engine
