/*
 * Finds text files under the resources root and builds object trees from templates registered by
 * path. Text lookups answer a refused path or a missing file with an empty result. The Instantiate
 * overloads choose where the root object is made and whether it is given a pose, then all end in
 * Build, which holds back waking until the tree is complete. Building goes through the current
 * Runtime, so one must exist.
 */
#include <Engine/Resources.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Engine {
namespace {

// The order matters: LoadText returns the first match, so a .json file hides a .txt file of the
// same name.
const char* const kTextExtensions[] = {".json", ".txt", ".bytes"};

bool IsTextFile(const std::filesystem::path& p) {
    const auto ext = p.extension().string();
    return std::any_of(std::begin(kTextExtensions), std::end(kTextExtensions), [&](const char* e) { return ext == e; });
}

std::string ReadWhole(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Resource paths are relative and never climb out of the resources folder.
bool IsSafeResourcePath(const std::string& path) {
    const std::filesystem::path p(path);
    if (p.is_absolute()) return false;
    // Whole path parts are compared, so "a..b" passes while "a/../b" is refused even though it
    // would stay inside the folder.
    return std::none_of(p.begin(), p.end(), [](const auto& part) { return part == ".."; });
}

}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& path) const {
    if (root_.empty() || !IsSafeResourcePath(path)) return std::nullopt;
    for (const char* ext : kTextExtensions) {
        std::filesystem::path candidate = root_ / path;
        // Appends and does not replace, so a dot in the name survives: "level.v2" becomes
        // "level.v2.json".
        candidate += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return ReadWhole(candidate);
    }
    return std::nullopt;
}

std::filesystem::path Resources::PicturePath(const std::string& path) const {
    if (root_.empty() || !IsSafeResourcePath(path)) return {};
    std::filesystem::path file = root_ / path;
    file += ".png";
    return file;
}

std::vector<TextResource> Resources::LoadAllText(const std::string& folder) const {
    std::vector<TextResource> result;
    if (root_.empty() || !IsSafeResourcePath(folder)) return result;
    const std::filesystem::path base = root_ / folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(base, ec)) return result;
    std::vector<std::filesystem::path> files;
    // An error while walking ends the loop without throwing, and the files found up to then are
    // still returned.
    for (auto it = std::filesystem::recursive_directory_iterator(base, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec)) {
        if (it->is_regular_file() && IsTextFile(it->path())) files.push_back(it->path());
    }
    // Directory iteration has no set order; sorting gives callers the same sequence for the same
    // files.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto relative = std::filesystem::relative(file, root_);
        // Gives a path that LoadText accepts: "levels/one.json" under the root becomes
        // "levels/one". Files that differ only in extension each get an entry with the same path.
        relative.replace_extension();
        result.push_back(TextResource{file.stem().string(), relative.generic_string(), ReadWhole(file)});
    }
    return result;
}

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder, TemplateMetadata metadata) {
    templates_[path] = Template{std::move(builder), metadata};
}

bool Resources::HasTemplate(const std::string& path) const { return templates_.count(path) != 0; }

std::optional<TemplateMetadata> Resources::GetTemplateMetadata(const std::string& path) const {
    auto it = templates_.find(path);
    if (it == templates_.end()) return std::nullopt;
    return it->second.metadata;
}

std::vector<std::string> Resources::TemplatesUnder(const std::string& folder) const {
    std::vector<std::string> result;
    // The added slash keeps the folder "ui" from matching a template such as "uikit/button".
    const std::string prefix = folder.empty() ? "" : folder + "/";
    for (const auto& [path, builder] : templates_) {
        if (path.rfind(prefix, 0) == 0) result.push_back(path);
    }
    return result;
}

// The tree is built whole before any of its behaviours wakes, as a loaded template would be.
SceneObject* Resources::Build(const std::string& path, const RootMaker& makeRoot, const Placement& place) const {
    auto it = templates_.find(path);
    // An unknown path leaves before waking is suspended or a root is made, so there is nothing to
    // undo.
    if (it == templates_.end()) return nullptr;
    auto& runtime = Runtime::Current();
    const auto slash = path.find_last_of('/');
    // ResumeAwake must follow on both the normal and the throwing path, or behaviours would stay
    // asleep. It counts down, so a template that builds another one wakes nothing until the
    // outermost Build is done.
    runtime.SuspendAwake();
    SceneObject* root = nullptr;
    try {
        // The root is named after the last part of the path: "ui/panel" makes "panel".
        root = &makeRoot(slash == std::string::npos ? path : path.substr(slash + 1));
        it->second.build(*root);
        // Runs while waking is still held back, so behaviours waiting to wake find the root
        // already posed.
        if (place) place(*root);
    } catch (...) {
        runtime.ResumeAwake();
        throw;
    }
    runtime.ResumeAwake();
    return root;
}

SceneObject* Resources::Instantiate(const std::string& path, Transform* parent) const {
    if (parent != nullptr) {
        return Build(path, [parent](const std::string& name) -> SceneObject& { return parent->sceneObject().CreateChild(name); });
    }
    // Without a parent the root goes into the active scene, or into the persistent scene when none
    // is active.
    auto& scenes = Runtime::Current().scenes();
    Scene* scene = scenes.GetActiveScene();
    return Instantiate(path, scene != nullptr ? *scene : scenes.persistentScene());
}

SceneObject* Resources::Instantiate(const std::string& path, Scene& scene) const {
    return Build(path, [&scene](const std::string& name) -> SceneObject& { return scene.CreateObject(name); });
}

SceneObject* Resources::Instantiate(const std::string& path, Vector3 position, Quaternion rotation, Transform* parent) const {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        throw std::invalid_argument("An instantiated object's position must be finite");
    const float length = glm::length(rotation);
    // Guards the division below, which would turn a zero rotation into NaN. A rotation of length 2
    // is accepted and scaled to length 1.
    if (!std::isfinite(length) || length < 1e-6f)
        throw std::invalid_argument("An instantiated object's rotation must be finite and not of length zero");
    rotation /= length;
    // Placed after the template's own layout, so the given pose wins over where the template put its root.
    const Placement place = [position, rotation](SceneObject& root) {
        root.transform().SetPosition(position);
        root.transform().SetRotation(rotation);
    };
    if (parent != nullptr) {
        return Build(path, [parent](const std::string& name) -> SceneObject& { return parent->sceneObject().CreateChild(name); }, place);
    }
    auto& scenes = Runtime::Current().scenes();
    Scene* active = scenes.GetActiveScene();
    Scene& scene = active != nullptr ? *active : scenes.persistentScene();
    return Build(path, [&scene](const std::string& name) -> SceneObject& { return scene.CreateObject(name); }, place);
}

}  // namespace Engine
