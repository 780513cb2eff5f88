#include "Fixtures/FixedSaveDocument.h"
#include "SavesTestSupport.h"

#include <Serialization/JsonText.h>

namespace SavesTests {
namespace {

// Every other test derives its key from the same settings asset as the game, so a changed key passes
// them all; this file was written once with the settings the game shipped with.
TEST(ShippedKey, AFileWrittenWithTheShippedSettingsStillDecodesToItsDocument) {
    const Bytes stored = ReadBytes(std::filesystem::path(JETFALL_SAVES_FIXTURES) / "ShippedKeySave.dat");
    ASSERT_FALSE(stored.empty()) << "the fixed save file is missing";
    std::optional<Json> document;
    try {
        document = ShippedPacker()->Unpack(stored);
    } catch (const std::exception& error) {
        document.reset();
    }
    ASSERT_TRUE(document && *document == FixedSaveDocument())
        << "A save written with the shipped key settings no longer decodes to what it holds. Changing "
           "SaveEncryptionSettings.json (KeyData or Sgs) would make every existing player's save unreadable.\n"
        << "decoded: " << (document ? ::Serialization::ToText(*document) : std::string("nothing"));
}

}  // namespace
}  // namespace SavesTests
