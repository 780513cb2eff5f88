// Reading a configuration text from arbitrary bytes: whatever the text, it is read into the
// configuration class or refused with an ordinary error whose description can be logged; a value
// that was read survives being written and read again unchanged.
#include <Brisendo.Configs/Parser.h>
#include <Engine/Log.h>
#include <Serialization/JsonMembers.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

enum class Kind { Jump, Speed, Helmet };
constexpr auto JsonEnumNames(Kind) {
    using N = ::Serialization::EnumName<Kind>;
    return std::array{N{Kind::Jump, "Jump"}, N{Kind::Speed, "Speed"}, N{Kind::Helmet, "Helmet"}};
}

struct Step {
    std::int32_t level = 0;
    float value = 0.f;
    static constexpr auto JsonMembers() {
        return std::tuple{::Serialization::Member("level", &Step::level), ::Serialization::Member("value", &Step::value)};
    }
};

// A configuration class with the member kinds the game's configuration classes use.
struct FuzzConfig {
    float constant = 1.f;
    double price = 0;
    bool flag = false;
    std::string name;
    Kind kind = Kind::Jump;
    std::vector<Step> steps;
    std::map<Kind, std::vector<double>> prices;
    std::optional<std::int32_t> limit;
    std::shared_ptr<Step> nested;
    static constexpr auto JsonMembers() {
        return std::tuple{::Serialization::Member("constant", &FuzzConfig::constant), ::Serialization::Member("price", &FuzzConfig::price),
                          ::Serialization::Member("flag", &FuzzConfig::flag), ::Serialization::Member("name", &FuzzConfig::name),
                          ::Serialization::Member("kind", &FuzzConfig::kind), ::Serialization::Member("steps", &FuzzConfig::steps),
                          ::Serialization::Member("prices", &FuzzConfig::prices), ::Serialization::Member("limit", &FuzzConfig::limit),
                          ::Serialization::Member("nested", &FuzzConfig::nested)};
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Brisendo::Configs::Parser parser;
    FuzzConfig config;
    try {
        config = parser.ParseJson<FuzzConfig>(text);
    } catch (const std::exception& error) {
        // Refused: the configuration module logs the error with its causes.
        (void)Engine::Log::Describe(error);
        return 0;
    }
    // Read once, the value must come back the same from its own text (floats may not be non-finite:
    // JSON has no form for them, and the reader refuses what does not fit).
    std::string written;
    try {
        written = ::Serialization::ToJson(config).dump();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "a configuration that was read cannot be written: %s\n", error.what());
        std::abort();
    }
    const std::string again = ::Serialization::ToJson(parser.ParseJson<FuzzConfig>(written)).dump();
    if (written != again) {
        std::fprintf(stderr, "a configuration changed when read again:\n%s\n%s\n", written.c_str(), again.c_str());
        std::abort();
    }
    return 0;
}
