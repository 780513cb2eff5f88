#pragma once

#include <Game.Proto.Shared/ProtoConfig.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Game::Proto::Shared {

// The text of one configuration key, or nothing when there is none.
using ConfigTextSource = std::function<std::optional<std::string>(const std::string& key)>;

// A gameplay configuration filled outside the running application (tools, checks): each property
// from the JSON text of its key, read with the configuration library's parser, then the post-processing
// step. Unlike the running game, which keeps zeros for what is missing, a key without text is an
// error here: a check over half a configuration would say nothing. Throws std::runtime_error naming
// the key for a missing or unreadable text.
std::shared_ptr<ProtoConfig> ReadProtoConfig(const ConfigTextSource& textOfKey);

// The same over a folder of "<key>.json" files, such as the shipped "Resources/Configs".
std::shared_ptr<ProtoConfig> ReadProtoConfigFromDirectory(const std::filesystem::path& configsDirectory);

}  // namespace Game::Proto::Shared
