#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Brisendo::Advertising {

// A settings resource that cannot be used; the message names the resource and the member.
class AdSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The deployment's AppLovin MAX settings (resource "Settings/ApplovinMaxSettings"): the SDK key and
// the ad unit of each format. Values that the SDK would reject are refused when read, so a bad
// deployment fails with a clear message instead of requesting ads that never come.
struct ApplovinMaxSettings {
    static constexpr const char* ResourcePath = "Settings/ApplovinMaxSettings";

    std::string SdkKey;                // 86 characters of the URL-safe Base64 alphabet
    std::string InterstitialAdUnitId;  // 16 lowercase hexadecimal digits each
    std::string BannerAdUnitId;
    std::string RewardedAdUnitId;

    // Throws AdSettingsError when the text is not such settings.
    static ApplovinMaxSettings Parse(std::string_view text);
    // Reads the resource of the running engine; throws AdSettingsError when it is missing or bad.
    static ApplovinMaxSettings Load();

    static bool IsSdkKey(std::string_view value);
    static bool IsAdUnitId(std::string_view value);
};

}  // namespace Brisendo::Advertising
