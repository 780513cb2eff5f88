/*
 * Reads the key material and the salt for save encryption from a JSON text resource. Load fetches
 * the text from the running engine, Parse reads it into two optional strings, and ReadHex turns
 * each into a byte array of an exact size. The failures these steps detect are thrown as
 * SaveSettingsError, with a message that begins by naming the resource.
 */
#include <Brisendo.Saves/SaveEncryptionSettings.h>
#include <Engine/Runtime.h>
#include <Serialization/JsonMembers.h>

#include <optional>
#include <tuple>

namespace Brisendo::Saves {
namespace {

const std::string Where = std::string("The save encryption settings (resource \"") + SaveEncryptionSettings::ResourcePath +
                          "\", Resources/" + SaveEncryptionSettings::ResourcePath + ".json)";

// The members are optional so that ReadHex can report an absent one differently from a malformed
// one.
struct SettingsText {
    std::optional<std::string> KeyData;
    std::optional<std::string> Sgs;
    static constexpr auto JsonMembers() {
        return std::tuple{::Serialization::Member("KeyData", &SettingsText::KeyData), ::Serialization::Member("Sgs", &SettingsText::Sgs)};
    }
};

// Returns -1 for any other character, since 0 to 15 are all valid digit values.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two digits make one byte, the high one first: "3f" gives 3 * 16 + 15 = 63. A size of 16
// therefore needs exactly 32 digits.
Bytes ReadHex(const std::optional<std::string>& text, const char* member, std::size_t size) {
    std::string expected = "\"";
    expected.append(member).append("\" must be ").append(std::to_string(size * 2)).append(" hexadecimal digits (");
    expected.append(std::to_string(size)).append(" bytes)");
    if (!text) throw SaveSettingsError(Where + " have no " + expected);
    // Has to come before the loop, which indexes two characters for each byte without checking the
    // length.
    if (text->size() != size * 2) throw SaveSettingsError(Where + " are malformed: " + expected);
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        const int high = HexDigit((*text)[2 * i]);
        const int low = HexDigit((*text)[2 * i + 1]);
        if (high < 0 || low < 0) throw SaveSettingsError(Where + " are malformed: " + expected);
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return bytes;
}

}  // namespace

SaveEncryptionSettings SaveEncryptionSettings::Parse(std::string_view text) {
    SettingsText read;
    try {
        read = ::Serialization::ParseJsonText<SettingsText>(text);
    } catch (const std::exception& error) {
        throw SaveSettingsError(Where + " are malformed: " + error.what());
    }
    SaveEncryptionSettings settings;
    settings.KeyData = ReadHex(read.KeyData, "KeyData", KeyDataSize);
    settings.Sgs = ReadHex(read.Sgs, "Sgs", SaltSize);
    return settings;
}

SaveEncryptionSettings SaveEncryptionSettings::Load() {
    // Asked before Current() is used, so that a missing engine is reported as a settings error
    // too.
    if (!Engine::Runtime::Exists()) throw SaveSettingsError(Where + " cannot be read: the engine is not running");
    const auto text = Engine::Runtime::Current().resources().LoadText(ResourcePath);
    if (!text) throw SaveSettingsError(Where + " are missing");
    return Parse(*text);
}

}  // namespace Brisendo::Saves
