/*
 * Passes audio-style float samples from one writing thread to one reading thread without a lock.
 * write_ and read_ are running totals that are wrapped only when indexing, so their difference is
 * the number of samples waiting.
 */
#include <Desktop/SampleRing.h>

#include <algorithm>

namespace Desktop {

// Takes what fits and returns that count; the rest is the caller's. With 8 slots, totals 10
// written and 6 read leave room for 4, which go to slots 2 to 5.
std::size_t SampleRing::Write(const float* samples, std::size_t count) {
    const std::size_t write = write_.load(std::memory_order_relaxed);
    const std::size_t room = samples_.size() - (write - read_.load(std::memory_order_acquire));
    const std::size_t taken = std::min(count, room);
    for (std::size_t i = 0; i < taken; ++i) samples_[(write + i) % samples_.size()] = samples[i];
    // The release store comes after the copy, so a reader that sees the new total also sees the
    // samples.
    write_.store(write + taken, std::memory_order_release);
    return taken;
}

std::size_t SampleRing::Read(float* out, std::size_t count) {
    const std::size_t read = read_.load(std::memory_order_relaxed);
    const std::size_t available = write_.load(std::memory_order_acquire) - read;
    const std::size_t taken = std::min(count, available);
    for (std::size_t i = 0; i < taken; ++i) out[i] = samples_[(read + i) % samples_.size()];
    // On a shortage the rest of the output becomes silence, while the returned count covers real
    // samples only.
    std::fill(out + taken, out + count, 0.f);
    read_.store(read + taken, std::memory_order_release);
    return taken;
}

}  // namespace Desktop
