/*
 * Turns resource paths into textures, sprites and sprite sheets. Sprites and sheets get their
 * picture from LoadTexture, which looks in the texture map before it reads a file, so registered
 * pictures and earlier loads share one map. A missing picture gives an empty result, while one
 * that is there but cannot be decoded throws with the cause nested inside.
 */
#include <Engine/Resources.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Engine {

std::shared_ptr<const Texture> Resources::LoadTexture(const std::string& path) const {
    if (auto cached = textures_.find(path); cached != textures_.end()) return cached->second;
    const std::filesystem::path file = PicturePath(path);
    std::error_code ec;
    // With an error code passed in, a failing file system query counts as a missing picture and
    // does not throw.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    try {
        auto texture = std::make_shared<const Texture>(Texture::Decode(bytes));
        // Stored only after decoding succeeds, so a broken file is read again on the next call.
        textures_.emplace(path, texture);
        return texture;
    } catch (const std::exception&) {
        std::throw_with_nested(std::runtime_error("Picture " + path + " could not be read"));
    }
}

std::optional<Sprite> Resources::LoadSprite(const std::string& path) const {
    auto texture = LoadTexture(path);
    if (!texture) return std::nullopt;
    return Sprite::Whole(path, std::move(texture));
}

std::optional<SpriteSheet> Resources::LoadSpriteSheet(const std::string& path) const {
    // A registered sheet wins outright: neither its picture nor its grid is looked up.
    if (auto registered = sheets_.find(path); registered != sheets_.end()) return registered->second;
    auto texture = LoadTexture(path);
    if (!texture) return std::nullopt;
    // The grid shares the picture's path and comes through LoadText, so a .txt or .bytes file
    // serves when there is no .json.
    const auto layout = LoadText(path);
    if (!layout) throw std::runtime_error("Sprite sheet " + path + " has no grid (" + path + ".json)");
    try {
        const auto json = nlohmann::json::parse(*layout);
        return SpriteSheet(path, std::move(texture), json.at("columns").get<int>(),
                           json.at("rows").get<int>());
    } catch (const std::exception&) {
        std::throw_with_nested(std::runtime_error("Sprite sheet " + path + " has a malformed grid"));
    }
}

void Resources::RegisterPicture(const std::string& path, std::shared_ptr<const Texture> texture) {
    if (!texture) throw std::invalid_argument("Picture " + path + " needs a texture");
    // Replaces a texture loaded earlier under this path; holders of the old one keep it alive
    // through their own pointers.
    textures_[path] = std::move(texture);
}

void Resources::RegisterSpriteSheet(const std::string& path, SpriteSheet sheet) {
    sheets_.insert_or_assign(path, std::move(sheet));
}

}  // namespace Engine
