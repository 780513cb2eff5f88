#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace Engine {

// A sound: interleaved PCM samples as floats in [-1, 1], a channel count and a sample rate. Clips
// are shared, immutable content.
//
// A clip may also be made later (a long sound made in code, which would hold up start-up): its
// length is fixed when it is created, so everything that plays it by real time behaves the same from
// the first frame, and its samples are made on a thread of their own the first time anyone asks for
// them. Until they are ready the mixer hears silence and holds each sound of the clip at its start.
class AudioClip {
public:
    // Makes the samples of a deferred clip: frames × channels finite values. It should return early
    // (anything) once `stop` is requested: the clip is being destroyed.
    using SampleMaker = std::function<std::vector<float>(std::stop_token stop)>;

    // samples.size() must be a multiple of channels; channels and frequency must be positive
    // (std::invalid_argument otherwise).
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
    // A deferred clip of `frames` frames (the same checks, and a maker).
    AudioClip(std::string name, std::size_t frames, int channels, int frequency, SampleMaker make);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                                   int frequency);
    static std::shared_ptr<const AudioClip> CreateDeferred(std::string name, std::size_t frames, int channels,
                                                           int frequency, SampleMaker make);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  // samples per second per channel
    std::size_t samples() const { return frames_; }  // per channel
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }  // seconds

    // Every sample. For a deferred clip this waits until they are made (starting them if nobody has);
    // empty if they could not be made (the error is logged).
    std::span<const float> data() const;
    // The samples if they are ready, else empty after starting to make them: never waits, which is
    // what the mixer needs on the main thread.
    std::span<const float> ReadyData() const;
    // True once the samples can be read without waiting (always, for a clip made with its samples).
    bool ready() const { return ready_.load(std::memory_order_acquire); }

private:
    struct Deferred;
    void StartMaking() const;

    std::string name_;
    int channels_;
    int frequency_;
    std::size_t frames_;
    // Written once, by the maker's thread, before ready_ is set; never changed after.
    mutable std::vector<float> data_;
    mutable std::atomic<bool> ready_{false};
    // Last, so that its thread is stopped and joined before the samples it writes go.
    std::unique_ptr<Deferred> deferred_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Engine
