/*
 * Reads the ad settings from a JSON resource and accepts them only as a complete set. Load fetches
 * the text, Parse reads it into optional members, and Checked demands that each is present and
 * well formed. Problems found on the way are thrown as AdSettingsError with a message that names
 * the resource.
 */
#include <Brisendo.Advertising/ApplovinMaxSettings.h>
#include <Engine/Runtime.h>
#include <Serialization/JsonMembers.h>

#include <algorithm>
#include <optional>
#include <tuple>

namespace Brisendo::Advertising {
namespace {

// Built during static initialisation, so Load and Parse must not be called from another file's
// static initialiser.
const std::string Where =
    std::string("The ad settings (resource \"") + ApplovinMaxSettings::ResourcePath + "\")";

// The members are optional so that a missing one can be reported differently from a malformed one.
struct SettingsText {
    std::optional<std::string> SdkKey;
    std::optional<std::string> InterstitialAdUnitId;
    std::optional<std::string> BannerAdUnitId;
    std::optional<std::string> RewardedAdUnitId;
    static constexpr auto JsonMembers() {
        using ::Serialization::Member;
        return std::tuple{Member("SdkKey", &SettingsText::SdkKey),
                          Member("InterstitialAdUnitId", &SettingsText::InterstitialAdUnitId),
                          Member("BannerAdUnitId", &SettingsText::BannerAdUnitId),
                          Member("RewardedAdUnitId", &SettingsText::RewardedAdUnitId)};
    }
};

// Tests presence before format. The message names the member and the expected format but leaves
// out the value itself.
std::string Checked(const std::optional<std::string>& value, const char* member,
                    bool (*valid)(std::string_view), const char* format) {
    if (!value) throw AdSettingsError(Where + " have no \"" + member + "\"");
    if (!valid(*value)) throw AdSettingsError(Where + " are malformed: \"" + member + "\" must be " + format);
    return *value;
}

}  // namespace

bool ApplovinMaxSettings::IsSdkKey(std::string_view value) {
    return value.size() == 86 && std::all_of(value.begin(), value.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

// Upper case is refused: "0123456789abcdef" passes, "0123456789ABCDEF" does not.
bool ApplovinMaxSettings::IsAdUnitId(std::string_view value) {
    return value.size() == 16 && std::all_of(value.begin(), value.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Members are checked one after another, so the error names the first bad one only.
ApplovinMaxSettings ApplovinMaxSettings::Parse(std::string_view text) {
    SettingsText read;
    try {
        read = ::Serialization::ParseJsonText<SettingsText>(text);
    } catch (const std::exception& error) {
        // Parser errors are rethrown under the same type, so callers have one kind of failure to
        // handle.
        throw AdSettingsError(Where + " are malformed: " + error.what());
    }
    constexpr const char* kUnit = "16 lowercase hexadecimal digits";
    ApplovinMaxSettings settings;
    settings.SdkKey =
        Checked(read.SdkKey, "SdkKey", IsSdkKey, "86 characters of letters, digits, '-' and '_'");
    settings.InterstitialAdUnitId =
        Checked(read.InterstitialAdUnitId, "InterstitialAdUnitId", IsAdUnitId, kUnit);
    settings.BannerAdUnitId = Checked(read.BannerAdUnitId, "BannerAdUnitId", IsAdUnitId, kUnit);
    settings.RewardedAdUnitId = Checked(read.RewardedAdUnitId, "RewardedAdUnitId", IsAdUnitId, kUnit);
    return settings;
}

// Checks that the engine exists before asking for its current instance, and throws when the
// resource is absent.
ApplovinMaxSettings ApplovinMaxSettings::Load() {
    if (!Engine::Runtime::Exists())
        throw AdSettingsError(Where + " cannot be read: the engine is not running");
    const auto text = Engine::Runtime::Current().resources().LoadText(ResourcePath);
    if (!text) throw AdSettingsError(Where + " are missing");
    return Parse(*text);
}

}  // namespace Brisendo::Advertising
