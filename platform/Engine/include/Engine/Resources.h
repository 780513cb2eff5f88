#pragma once

#include <Engine/Math.h>
#include <Engine/Rendering/Texture.h>
#include <Engine/Ui/Sprite.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;
class Transform;
class Scene;
class AudioClip;

struct TextResource {
    std::string name;  // file name without extension
    std::string path;  // resource path without extension, e.g. "Configs/constants"
    std::string text;
};

// What a template declares about itself, readable without building it: a window template says
// whether it is a pop-up and whether it wants a click-catching background behind it.
struct TemplateMetadata {
    bool popup = false;
    bool showBackground = false;
    bool operator==(const TemplateMetadata&) const = default;
};

// Text resources and pictures under the assets' Resources folder, addressed by path without
// extension, and templates: factories registered under resource paths that build a fresh object
// tree.
class Resources {
public:
    using TemplateBuilder = std::function<void(SceneObject& root)>;

    Resources() = default;
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

    // The first file at path + any extension (".json", ".txt", ".bytes" tried in that order).
    std::optional<std::string> LoadText(const std::string& path) const;
    // Every text file under the folder, its subfolders included, ordered by path.
    std::vector<TextResource> LoadAllText(const std::string& folder) const;

    // The picture at path + ".png", decoded on first use and shared afterwards. A missing file gives
    // null; a file that cannot be decoded is an std::runtime_error naming the path (and is tried
    // again on the next request).
    std::shared_ptr<const Texture> LoadTexture(const std::string& path) const;
    // The whole picture at path as a sprite named by the path; none when it is missing.
    std::optional<Sprite> LoadSprite(const std::string& path) const;
    // An icon sheet: the picture at path + ".png" cut into the grid that path + ".json" gives as
    // {"columns": C, "rows": R}. None when the picture is missing; a missing or malformed grid is an
    // std::runtime_error naming the path.
    std::optional<SpriteSheet> LoadSpriteSheet(const std::string& path) const;
    // Pictures and icon sheets drawn in code, served under a path as if they were files (and in
    // place of a file at that path).
    void RegisterPicture(const std::string& path, std::shared_ptr<const Texture> texture);
    void RegisterSpriteSheet(const std::string& path, SpriteSheet sheet);
    // Sounds made in code, served by path (the game ships no sound files). A missing clip gives null.
    void RegisterAudioClip(const std::string& path, std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> LoadAudioClip(const std::string& path) const;

    void RegisterTemplate(const std::string& path, TemplateBuilder builder, TemplateMetadata metadata = {});
    bool HasTemplate(const std::string& path) const;
    // What the template at path declared when it was registered, without building it; none for an
    // unknown path.
    std::optional<TemplateMetadata> GetTemplateMetadata(const std::string& path) const;
    std::vector<std::string> TemplatesUnder(const std::string& folder) const;
    // Builds the template under parent (a root object of the active scene when parent is null).
    // Unknown paths give null.
    SceneObject* Instantiate(const std::string& path, Transform* parent) const;
    SceneObject* Instantiate(const std::string& path, Scene& scene) const;
    // The same, with the new root placed at a world position and rotation (whatever its parent)
    // before anything in it wakes. Non-finite values, or a rotation of length zero, are an
    // std::invalid_argument and nothing is built.
    SceneObject* Instantiate(const std::string& path, Vector3 position, Quaternion rotation, Transform* parent) const;

private:
    struct Template {
        TemplateBuilder build;
        TemplateMetadata metadata;
    };
    using RootMaker = std::function<SceneObject&(const std::string&)>;
    using Placement = std::function<void(SceneObject&)>;
    SceneObject* Build(const std::string& path, const RootMaker& makeRoot, const Placement& place = nullptr) const;
    std::filesystem::path PicturePath(const std::string& path) const;

    std::filesystem::path root_;
    std::map<std::string, Template> templates_;
    mutable std::map<std::string, std::shared_ptr<const Texture>> textures_;
    std::map<std::string, SpriteSheet> sheets_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace Engine
