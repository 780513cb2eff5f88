/*
 * Turns the settings text into usable values in two steps: the JSON is read into plain structs
 * that hold clip paths, then each path is resolved to a clip. SoundSettings runs this load at
 * construction and falls back to defaults when it throws, so callers read through Values and need
 * no check of their own.
 */
#include <Brisendo.Sounds/SoundSettings.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Serialization/JsonMembers.h>

#include <tuple>

namespace Brisendo::Sounds {
namespace {

// The resource as written: clips by path.
struct FloorSoundText {
    FloorImpact impact = FloorImpact::Light;
    std::string sound;
    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("impact", &FloorSoundText::impact),
                          Serialization::Member("sound", &FloorSoundText::sound)};
    }
};

// Mirrors SoundSettingsData with paths in place of clips, so reading the text loads no audio;
// Parse copies the switches and resolves the paths afterwards.
struct SettingsText {
    bool musicEnabled = true;
    bool soundEnabled = true;
    bool vibrationsEnabled = true;
    std::string theme;
    std::string tap;
    std::vector<FloorSoundText> floorDestroySounds;
    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("musicEnabled", &SettingsText::musicEnabled),
                          Serialization::Member("soundEnabled", &SettingsText::soundEnabled),
                          Serialization::Member("vibrationsEnabled", &SettingsText::vibrationsEnabled),
                          Serialization::Member("theme", &SettingsText::theme),
                          Serialization::Member("tap", &SettingsText::tap),
                          Serialization::Member("floorDestroySounds", &SettingsText::floorDestroySounds)};
    }
};

// An empty path means that no clip is wanted and gives null without a log entry. A path that finds
// nothing, or a call without a running engine, logs an error that names the use and also gives
// null.
Engine::AudioClipPtr FindClip(const std::string& path, const std::string& what) {
    if (path.empty()) return nullptr;
    Engine::AudioClipPtr clip =
        Engine::Runtime::Exists() ? Engine::Runtime::Current().resources().LoadAudioClip(path) : nullptr;
    if (!clip) Engine::Log::Error("Sound settings: there is no clip \"" + path + "\" for " + what);
    return clip;
}

}  // namespace

FloorImpact ImpactOfTier(std::int32_t tier) {
    if (tier <= 0) return FloorImpact::Light;
    return tier == 1 ? FloorImpact::Medium : FloorImpact::Large;
}

Engine::AudioClipPtr SoundSettingsData::FloorDestroySound(FloorImpact impact) const {
    // The first match decides even if its clip is null: with two Light entries whose first path
    // failed to load, Light gives null and the second is not tried.
    for (const FloorSound& entry : floorDestroySounds) {
        if (entry.impact == impact) return entry.sound;
    }
    return nullptr;
}

SoundSettingsData SoundSettingsData::Parse(const std::string& text) {
    const auto read = Serialization::ParseJsonText<SettingsText>(text);
    SoundSettingsData data;
    data.musicEnabled = read.musicEnabled;
    data.soundEnabled = read.soundEnabled;
    data.vibrationsEnabled = read.vibrationsEnabled;
    data.theme = FindClip(read.theme, "the theme");
    data.tap = FindClip(read.tap, "the tap");
    for (const FloorSoundText& entry : read.floorDestroySounds) {
        // The name serves only the log text; a value without a name appears as "?".
        const std::string impact(Serialization::EnumToName(entry.impact).value_or("?"));
        data.floorDestroySounds.push_back(
            FloorSound{entry.impact, FindClip(entry.sound, "a " + impact + " floor")});
    }
    return data;
}

void SoundSettings::PostConstruct() {
    // An unreadable resource must not stop the modules from starting: the game goes on with defaults.
    try {
        InspectorSettings::PostConstruct();
    } catch (const std::exception& error) {
        // Clears whatever the failed load may have left, so that Values returns the defaults.
        Data.reset();
        Engine::Log::Error(std::string("Error while reading settings from path Settings/") +
                           SoundSettingsData::SettingsName + ": " + Engine::Log::Describe(error));
    }
}

const SoundSettingsData& SoundSettings::Values() const {
    // Static because Values returns a reference, which must outlive the call.
    static const SoundSettingsData defaults;
    return Data ? *Data : defaults;
}

}  // namespace Brisendo::Sounds
