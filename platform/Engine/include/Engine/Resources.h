#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;
class Transform;
class Scene;

struct TextResource {
    std::string name;  // file name without extension
    std::string path;  // resource path without extension, e.g. "Configs/constants"
    std::string text;
};

// Text resources under the assets' Resources folder, addressed by path without extension, and
// templates: factories registered under resource paths that build a fresh object tree.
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

    void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    bool HasTemplate(const std::string& path) const;
    std::vector<std::string> TemplatesUnder(const std::string& folder) const;
    // Builds the template under parent (a root object of the active scene when parent is null).
    // Unknown paths give null.
    SceneObject* Instantiate(const std::string& path, Transform* parent) const;
    SceneObject* Instantiate(const std::string& path, Scene& scene) const;

private:
    SceneObject* Build(const std::string& path, const std::function<SceneObject&(const std::string&)>& makeRoot) const;

    std::filesystem::path root_;
    std::map<std::string, TemplateBuilder> templates_;
};

}  // namespace Engine
