/*
 * Holds a sound as interleaved float samples, either handed over whole or made on first use by a
 * worker thread. Readers call data(), which waits for the worker, or ReadyData(), which returns at
 * once and may return nothing. A deferred clip has its frame count and format from the start;
 * ready_ tells readers when data_ is filled.
 */
#include <Engine/Audio/AudioClip.h>
#include <Engine/Guard.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Engine {
namespace {

void CheckFormat(const std::string& name, int channels, int frequency) {
    if (channels <= 0) throw std::invalid_argument("Audio clip \"" + name + "\" needs at least one channel");
    if (frequency <= 0) throw std::invalid_argument("Audio clip \"" + name + "\" needs a positive sample rate");
}

}  // namespace

// Exists for deferred clips alone. A clip given its samples is ready from its constructor on, so
// StartMaking, reached after ready() said no, can rely on deferred_ being set.
struct AudioClip::Deferred {
    SampleMaker make;
    std::once_flag started;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;  // under mutex: made, failed or stopped
    std::jthread worker;
};

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), data_(std::move(samples)) {
    CheckFormat(name_, channels_, frequency_);
    // CheckFormat has to run first, as a channel count of 0 would divide by zero here. Seven
    // samples in stereo leave a remainder of 1 and are refused; an empty vector passes and gives a
    // clip of 0 frames.
    if (data_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw std::invalid_argument("Audio clip \"" + name_ + "\" has " + std::to_string(data_.size()) +
                                    " samples, not a whole number of frames of " + std::to_string(channels_) +
                                    " channels");
    }
    frames_ = data_.size() / static_cast<std::size_t>(channels_);
    ready_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, std::size_t frames, int channels, int frequency, SampleMaker make)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(frames) {
    CheckFormat(name_, channels_, frequency_);
    if (!make) throw std::invalid_argument("Audio clip \"" + name_ + "\" is deferred but has nothing to make it");
    deferred_ = std::make_unique<Deferred>();
    deferred_->make = std::move(make);
}

AudioClip::~AudioClip() {
    // The worker writes to data_ and ready_ through this, so it must have ended before the members
    // go. A maker that ignores its stop token holds the destructor up until it returns.
    if (deferred_ && deferred_->worker.joinable()) {
        deferred_->worker.request_stop();
        deferred_->worker.join();
    }
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                                   int frequency) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

std::shared_ptr<const AudioClip> AudioClip::CreateDeferred(std::string name, std::size_t frames, int channels,
                                                           int frequency, SampleMaker make) {
    return std::make_shared<const AudioClip>(std::move(name), frames, channels, frequency, std::move(make));
}

void AudioClip::StartMaking() const {
    Deferred& deferred = *deferred_;
    // Several threads may ask at once, yet one worker is started per clip, and a failed making is
    // not tried again.
    std::call_once(deferred.started, [&] {
        deferred.worker = std::jthread([this, &deferred](std::stop_token stop) {
            std::vector<float> samples;
            const bool made = Guarded("Audio clip \"" + name_ + "\"", "making its samples", [&] {
                samples = deferred.make(stop);
                if (stop.stop_requested()) return;
                const std::size_t expected = frames_ * static_cast<std::size_t>(channels_);
                if (samples.size() != expected) {
                    throw std::runtime_error("made " + std::to_string(samples.size()) + " samples instead of " +
                                             std::to_string(expected));
                }
                if (!std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); })) {
                    throw std::runtime_error("made samples that are not numbers");
                }
            });
            // A stop leaves the lambda early without an exception and past the checks, so it is
            // asked about again before the samples are kept.
            const bool keep = made && !stop.stop_requested();
            std::lock_guard lock(deferred.mutex);
            // A clip whose samples could not be made stays silent: its readers see no data.
            if (keep) {
                data_ = std::move(samples);
                // Stored after data_ is filled, with release order, so a thread that acquires the
                // flag also sees the samples.
                ready_.store(true, std::memory_order_release);
            }
            deferred.done = true;
            deferred.finished.notify_all();
        });
    });
}

std::span<const float> AudioClip::data() const {
    if (ready()) return data_;
    StartMaking();
    std::unique_lock lock(deferred_->mutex);
    deferred_->finished.wait(lock, [&] { return deferred_->done; });
    // done is set after a failure too, so ready() is asked again to tell the two apart.
    return ready() ? std::span<const float>(data_) : std::span<const float>();
}

std::span<const float> AudioClip::ReadyData() const {
    if (ready()) return data_;
    StartMaking();
    return {};
}

}  // namespace Engine
