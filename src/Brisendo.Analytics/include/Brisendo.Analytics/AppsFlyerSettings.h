#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Brisendo::Analytics {

// The AppsFlyer account of the deployment, a settings resource (Settings/AppsFlyerSettings.json):
//   { "IosDeveloperKey": "...", "IosId": "<App Store id>", "AndroidDeveloperKey": "...",
//     "AndroidId": "<bundle id>" }
// The developer keys are the service's credentials: each deployment puts its own here.
struct AppsFlyerSettings {
    static constexpr const char* SettingsName = "AppsFlyerSettings";
    static constexpr const char* ResourcePath = "Settings/AppsFlyerSettings";
    static constexpr const char* MissingMessage =
        "Please, add AppsFlyerSettings asset to Resources/Settings via Create menu "
        "(Brisendo/Settings/AppsFlyer)";
    static constexpr const char* IncompleteMessage =
        "Ensure that all fields in AppsFlyerSettings are set up - looks like you missed some values";

    std::string IosDeveloperKey;
    std::string IosId;
    std::string AndroidDeveloperKey;
    std::string AndroidId;

    bool IsComplete() const {
        return !IosDeveloperKey.empty() && !IosId.empty() && !AndroidDeveloperKey.empty() &&
               !AndroidId.empty();
    }

    // A text that is not a JSON object of texts reads as empty settings (which do not verify).
    static AppsFlyerSettings Parse(std::string_view text);
    // From the running engine's resources; none when the resource is missing.
    static std::optional<AppsFlyerSettings> Load();
    // What keeps the AppsFlyer module from being installed: nothing, or one message.
    static std::vector<std::string> FindErrors();

    static constexpr auto JsonMembers();
};

}  // namespace Brisendo::Analytics
