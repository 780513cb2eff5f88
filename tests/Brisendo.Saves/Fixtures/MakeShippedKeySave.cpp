// Writes ShippedKeySave.dat: the fixed document packed by the game's own packer with the shipped key
// settings. It was run once; the file it made is kept as it is, so that a test notices when the key
// settings change:
//   cmake --build --preset test --target MakeShippedKeySave
//   build/test/tests/Brisendo.Saves/MakeShippedKeySave assets tests/Brisendo.Saves/Fixtures/ShippedKeySave.dat
#include "FixedSaveDocument.h"

#include <Brisendo.Saves/SaveEncryptionSettings.h>
#include <Brisendo.Saves/SavePacker.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: MakeShippedKeySave ASSETS_DIR OUTPUT_FILE\n");
        return 2;
    }
    std::ifstream settingsFile(std::string(argv[1]) + "/Resources/Settings/SaveEncryptionSettings.json", std::ios::binary);
    const std::string settingsText((std::istreambuf_iterator<char>(settingsFile)), {});
    const Brisendo::Saves::SavePacker packer(Brisendo::Saves::SaveEncryptionSettings::Parse(settingsText));
    const auto bytes = packer.Pack(SavesTests::FixedSaveDocument());
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
