/*
 * Builds a ProtoConfig from separate texts, one for each configured property. The main reader
 * takes a function from key to text, so the same parsing serves any source; the directory variant
 * supplies one that opens a .json file named after the key. Reading is all or nothing: the first
 * missing or unreadable section throws, and PostProcess runs only once every section is set.
 */
#include <Game.Proto.Shared/ReadProtoConfig.h>

#include <Brisendo.Configs/ConfigPropertyAttribute.h>
#include <Brisendo.Configs/ConfigurableObject.h>
#include <Brisendo.Configs/Parser.h>
#include <Brisendo.Configs/ResourcesConfigWrapper.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Game::Proto::Shared {

std::shared_ptr<ProtoConfig> ReadProtoConfig(const ConfigTextSource& textOfKey) {
    if (!textOfKey) throw std::invalid_argument("ReadProtoConfig needs a source of configuration texts");
    auto config = std::make_shared<ProtoConfig>();
    const Brisendo::Configs::ConfigurableObject object(config);
    const auto parser = std::make_shared<const Brisendo::Configs::Parser>();

    for (const Brisendo::Configs::ConfigPropertyInfo& property : object.Properties()) {
        const Brisendo::Configs::ConfigPropertyAttribute* attribute = property.GetCustomAttribute();
        // The attribute's key wins over the property's name, so FloorHardness is looked up as
        // "floor_hardness"; a property with no attribute or an empty key falls back to its name.
        const std::string key = attribute && !attribute->Key.empty() ? attribute->Key : property.Name();
        const std::optional<std::string> text = textOfKey(key);
        if (!text) throw std::runtime_error("No configuration text for the key \"" + key + "\"");
        try {
            property.SetValue(object, property.ParseWith(parser)(*text));
        } catch (const std::exception& error) {
            // Wrapped again because the parser's own message need not say which section it was
            // reading.
            throw std::runtime_error("The configuration of the key \"" + key + "\" cannot be read: " + error.what());
        }
    }
    config->PostProcess();
    return config;
}

std::shared_ptr<ProtoConfig> ReadProtoConfigFromDirectory(const std::filesystem::path& configsDirectory) {
    return ReadProtoConfig([&](const std::string& key) -> std::optional<std::string> {
        const std::filesystem::path file = configsDirectory / (key + ".json");
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened is reported as absent, which the caller turns into an error
        // naming the key.
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) throw std::runtime_error("Cannot read " + file.string());
        // The same text the shipped resources hand to the game.
        return Brisendo::Configs::ResourcesConfigWrapper::ReplaceNewLineMarks(text.str());
    });
}

}  // namespace Game::Proto::Shared
