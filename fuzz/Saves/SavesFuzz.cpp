// Unpacking and parsing a save file from arbitrary bytes: whatever the input, the load path either
// yields a document or throws an ordinary error, and a document it yields survives being written and
// read again unchanged.
//
// The first input byte picks how the rest reaches the packer:
//   0  as the file itself,
//   1  as the plain text of a packed file (encrypted here, so that the binary decoder is reached),
//   2  as UTF-8 text, stored the way the text fall-back reads it (UTF-16 little-endian).
#include <Brisendo.Saves/SaveComponentTypes.h>
#include <Brisendo.Saves/EncryptionHelper.h>
#include <Brisendo.Saves/SaveConverter.h>
#include <Brisendo.Saves/SavePacker.h>
#include <Brisendo.Saves/SaveParser.h>
#include <Crypto/Aes.h>
#include <Engine/Log.h>
#include <Game.Proto.Shared/PlayerStatsData.h>
#include <Serialization/JsonMembers.h>
#include <Serialization/JsonText.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Brisendo::Saves;

enum class Kind { First, Second };
constexpr auto JsonEnumNames(Kind) {
    using N = ::Serialization::EnumName<Kind>;
    return std::array{N{Kind::First, "First"}, N{Kind::Second, "Second"}};
}

// A record with the member kinds the game's records use.
struct FuzzSaveData final : ISaveComponent {
    double Amount = 0;
    std::optional<std::string> Text;
    Kind Choice = Kind::First;
    std::map<std::string, std::int64_t> Counters;
    std::vector<DateTime> Moments;
    bool Flag = false;
    static constexpr auto JsonMembers() {
        return std::tuple{::Serialization::Member("Amount", &FuzzSaveData::Amount), ::Serialization::Member("Text", &FuzzSaveData::Text),
                          ::Serialization::Member("Choice", &FuzzSaveData::Choice),
                          ::Serialization::Member("Counters", &FuzzSaveData::Counters),
                          ::Serialization::Member("Moments", &FuzzSaveData::Moments), ::Serialization::Member("Flag", &FuzzSaveData::Flag)};
    }
};

const SaveEncryptionSettings& Settings() {
    static const SaveEncryptionSettings settings{Bytes(32, 0x21), Bytes(8, 0x43)};
    return settings;
}

const SavePacker& Packer() {
    static const SavePacker packer(Settings());
    return packer;
}

const Bytes& Key() {
    static const Bytes key = EncryptionHelper::GenerateKey(Settings().KeyData, Settings().Sgs, 16);
    return key;
}

Bytes AsFile(std::uint8_t mode, const std::uint8_t* data, std::size_t size) {
    const Bytes rest(data, data + size);
    switch (mode % 3) {
        case 1: {
            Bytes file(16, 0x11);
            const Bytes cipher = Crypto::AesCbcEncrypt(Key(), Bytes(16, 0x11), rest);
            file.insert(file.end(), cipher.begin(), cipher.end());
            return file;
        }
        case 2: {
            Bytes file;
            for (std::uint8_t byte : rest) {
                file.push_back(byte);
                file.push_back(0);
            }
            return file;
        }
        default: return rest;
    }
}

std::shared_ptr<SaveModel> Load(const Bytes& file) {
    SaveConverter converter;
    SaveParser parser;
    std::optional<Json> json = Packer().Unpack(file);
    return parser.FromJson(converter.ConvertToLatest(json ? &*json : nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SaveComponentTypes::Register<FuzzSaveData>("Fuzz");
    Engine::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::shared_ptr<SaveModel> model;
    try {
        model = Load(AsFile(data[0], data + 1, size - 1));
    } catch (const std::exception&) {
        return 0;  // refused: the load path reports it as a corrupted save
    }
    if (!model) return 0;
    // What was loaded must be written, and read back as the same document.
    const SaveParser parser;
    const Json written = parser.ToJson(*model);
    const std::string text = ::Serialization::ToText(written);
    const auto again = Load(Packer().Pack(written));
    const std::string textAgain = ::Serialization::ToText(parser.ToJson(*again));
    if (text != textAgain) {
        std::fprintf(stderr, "a loaded document changed when saved again:\n%s\n%s\n", text.c_str(), textAgain.c_str());
        std::abort();
    }
    return 0;
}
