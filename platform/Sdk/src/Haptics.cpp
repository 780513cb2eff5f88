/*
 * Records haptic impacts in a fixed-size ring with a count per kind, and forwards them to a
 * replaceable sink. Impact updates the record and copies the sink pointer under the mutex, then
 * calls the sink after unlocking. History and Count read the same shared state, and ResetRecording
 * clears the record but keeps the sink.
 */
#include <Engine/Guard.h>
#include <Sdk/Haptics.h>

#include <array>
#include <memory>
#include <mutex>

namespace Sdk {
namespace {

struct State {
    std::mutex mutex;
    // Shared so that a sink replaced while it runs on another thread lives until that call ends.
    std::shared_ptr<const Haptics::Sink> sink;
    std::array<HapticImpact, Haptics::kHistoryLimit> ring{};
    std::size_t next = 0;      // where the next impact is written
    std::size_t recorded = 0;  // how many of the ring's slots hold impacts
    // Indexed by the enum's numeric value, so a further kind of impact needs a larger array.
    std::array<std::size_t, 2> counts{};
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

const char* ToString(HapticImpact impact) {
    return impact == HapticImpact::Light ? "LightImpact" : "HeavyImpact";
}

void Haptics::Impact(HapticImpact impact) {
    State& state = Shared();
    std::shared_ptr<const Sink> sink;
    {
        std::lock_guard lock(state.mutex);
        state.ring[state.next] = impact;
        state.next = (state.next + 1) % kHistoryLimit;
        if (state.recorded < kHistoryLimit) ++state.recorded;
        ++state.counts[static_cast<std::size_t>(impact)];
        sink = state.sink;
    }
    // Called without the lock, so a sink may itself use Haptics without deadlocking.
    if (sink && *sink) Engine::Guarded("Haptics", ToString(impact), [&] { (*sink)(impact); });
}

void Haptics::SetSink(Sink sink) {
    // An empty function becomes a null pointer, which turns forwarding off.
    auto shared = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    std::lock_guard lock(Shared().mutex);
    Shared().sink = std::move(shared);
}

std::vector<HapticImpact> Haptics::History() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    std::vector<HapticImpact> result;
    result.reserve(state.recorded);
    // Finds the oldest entry; adding the limit first keeps the unsigned subtraction from wrapping.
    // With a limit of 8, next 3 and recorded 8 give slot 3, while next 3 and recorded 3 give slot
    // 0.
    const std::size_t first = (state.next + kHistoryLimit - state.recorded) % kHistoryLimit;
    for (std::size_t i = 0; i < state.recorded; ++i)
        result.push_back(state.ring[(first + i) % kHistoryLimit]);
    return result;
}

std::size_t Haptics::Count(HapticImpact impact) {
    std::lock_guard lock(Shared().mutex);
    return Shared().counts[static_cast<std::size_t>(impact)];
}

void Haptics::ResetRecording() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    // The ring's old contents may stay, since History reads no more than recorded slots.
    state.next = 0;
    state.recorded = 0;
    state.counts = {};
}

}  // namespace Sdk
