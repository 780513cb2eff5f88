#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace Desktop {

// A fixed ring of audio samples between one writer (the main thread, which mixes) and one reader
// (the audio device's thread). Neither side locks or allocates; the reader gets silence for what
// has not been written yet, and the writer never overwrites what has not been read.
class SampleRing {
public:
    explicit SampleRing(std::size_t capacity) : samples_(capacity, 0.f) {}

    std::size_t capacity() const { return samples_.size(); }
    // Samples written and not read yet (either thread may ask; the answer may be stale by then).
    std::size_t queued() const { return write_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire); }

    // Writer: appends up to `count` samples; returns how many fitted.
    std::size_t Write(const float* samples, std::size_t count);
    // Reader: fills `out` with `count` samples, silence where none are queued; returns how many were real.
    std::size_t Read(float* out, std::size_t count);

private:
    std::vector<float> samples_;
    std::atomic<std::size_t> read_{0};   // samples read, ever
    std::atomic<std::size_t> write_{0};  // samples written, ever
};

}  // namespace Desktop
