/*
 * Loads the AppsFlyer account from the engine's resources and checks it. FindErrors builds on
 * Load, and Load on Parse.
 */
#include <Brisendo.Analytics/AppsFlyerSettings.h>
#include <Engine/Runtime.h>
#include <Serialization/JsonMembers.h>

namespace Brisendo::Analytics {

// The return type is deduced, so this definition has to stand before Parse, which needs it.
constexpr auto AppsFlyerSettings::JsonMembers() {
    return std::tuple{::Serialization::Member("IosDeveloperKey", &AppsFlyerSettings::IosDeveloperKey),
                      ::Serialization::Member("IosId", &AppsFlyerSettings::IosId),
                      ::Serialization::Member("AndroidDeveloperKey", &AppsFlyerSettings::AndroidDeveloperKey),
                      ::Serialization::Member("AndroidId", &AppsFlyerSettings::AndroidId)};
}

AppsFlyerSettings AppsFlyerSettings::Parse(std::string_view text) {
    try {
        return ::Serialization::ParseJsonText<AppsFlyerSettings>(text);
    } catch (const std::exception&) {
        // Fields read before the error are discarded too, so the result is either fully parsed or
        // empty.
        return {};
    }
}

std::optional<AppsFlyerSettings> AppsFlyerSettings::Load() {
    if (!Engine::Runtime::Exists()) return std::nullopt;
    const auto text = Engine::Runtime::Current().resources().LoadText(ResourcePath);
    if (!text) return std::nullopt;
    return Parse(*text);
}

std::vector<std::string> AppsFlyerSettings::FindErrors() {
    const auto settings = Load();
    if (!settings) return {MissingMessage};
    // A malformed file ends up here, not under MissingMessage, because Parse turns it into empty
    // settings.
    if (!settings->IsComplete()) return {IncompleteMessage};
    return {};
}

}  // namespace Brisendo::Analytics
