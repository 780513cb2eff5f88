#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace Sdk {

enum class HapticImpact { Light, Heavy };

const char* ToString(HapticImpact impact);

// Stand-in for the phone's haptics library, which offers a light and a heavy impact. Each call is
// recorded (the latest kHistoryLimit in order, and a count of each kind, in fixed memory) so that a
// headless run can show what a player would have felt, and is passed on to the sink the host sets:
// the desktop host drives a gamepad's rumble with it. A failing sink is logged and the call still
// counts. Safe from any thread; the sink runs on the calling thread.
class Haptics {
public:
    using Sink = std::function<void(HapticImpact)>;
    static constexpr std::size_t kHistoryLimit = 256;

    static void LightImpact() { Impact(HapticImpact::Light); }
    static void HeavyImpact() { Impact(HapticImpact::Heavy); }
    static void Impact(HapticImpact impact);

    // Replaces the sink; an empty one sends impacts nowhere.
    static void SetSink(Sink sink);

    // The recorded impacts, oldest first.
    static std::vector<HapticImpact> History();
    // Every impact of that kind since the last reset, also those the history no longer holds.
    static std::size_t Count(HapticImpact impact);
    // Forgets what was recorded; the sink stays.
    static void ResetRecording();
};

}  // namespace Sdk
