#pragma once

#include <Brisendo.Core/InspectorSettings.h>
#include <Engine/Audio/AudioClip.h>
#include <Serialization/JsonEnum.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brisendo::Sounds {

// How heavy a floor's destruction sounds.
enum class FloorImpact : std::int32_t { Light = 0, Medium = 1, Large = 2 };

constexpr auto JsonEnumNames(FloorImpact) {
    return std::array{Serialization::EnumName<FloorImpact>{FloorImpact::Light, "Light"},
                      Serialization::EnumName<FloorImpact>{FloorImpact::Medium, "Medium"},
                      Serialization::EnumName<FloorImpact>{FloorImpact::Large, "Large"}};
}

// Light for a tier of 0 or less, Medium for 1, Large for 2 and above.
FloorImpact ImpactOfTier(std::int32_t tier);

struct FloorSound {
    FloorImpact impact = FloorImpact::Light;
    Engine::AudioClipPtr sound;
};

// The designer's sound settings, the resource "Settings/SoundSettingsData":
//   { "musicEnabled": true, "soundEnabled": true, "vibrationsEnabled": true,
//     "theme": "<clip path>", "tap": "<clip path>",
//     "floorDestroySounds": [ { "impact": "Light", "sound": "<clip path>" }, ... ] }
// The three switches are the defaults for a new player. Clips are named by their resource path
// (Engine::Resources::LoadAudioClip); a name that leads nowhere is logged and leaves that clip empty.
struct SoundSettingsData {
    static constexpr const char* SettingsName = "SoundSettingsData";

    bool musicEnabled = true;
    bool soundEnabled = true;
    bool vibrationsEnabled = true;
    Engine::AudioClipPtr theme;
    Engine::AudioClipPtr tap;
    std::vector<FloorSound> floorDestroySounds;

    // The first sound configured for the impact; null when there is none.
    Engine::AudioClipPtr FloorDestroySound(FloorImpact impact) const;

    // Text that is not such a document is a Serialization::JsonReadError.
    static SoundSettingsData Parse(const std::string& text);
};

// Holds the sound settings resource. A resource that is missing or unreadable is logged and leaves
// Data empty; the game then runs on the defaults of a default SoundSettingsData (everything on, no
// clips).
class SoundSettings : public Core::InspectorSettings<SoundSettingsData> {
public:
    void PostConstruct() override;

    // Data, or the defaults when the resource could not be loaded.
    const SoundSettingsData& Values() const;
};

}  // namespace Brisendo::Sounds
