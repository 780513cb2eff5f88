#include <Engine/Runtime.h>
#include <Engine/Scene.h>

#include <algorithm>

namespace Engine {

Scene::~Scene() { roots_.clear(); }

SceneObject& Scene::CreateObject(std::string objectName) {
    auto object = std::make_unique<SceneObject>(std::move(objectName), this);
    SceneObject& result = *object;
    roots_.push_back(std::move(object));
    return result;
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> result;
    for (const auto& r : roots_) {
        if (!r->hidden()) result.push_back(r.get());
    }
    return result;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> object, int index) {
    const auto at = (index < 0 || static_cast<std::size_t>(index) >= roots_.size()) ? roots_.end() : roots_.begin() + index;
    roots_.insert(at, std::move(object));
}

std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    auto result = std::move(*it);
    roots_.erase(it);
    return result;
}

void Scene::DestroyAllObjects() {
    // Walked in place, since a scene of thousands of objects goes at once. The hooks are the
    // objects' own code: should one add or take away roots of this scene, the rest of the walk goes
    // over a copy (an object whose hooks have run is passed over).
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        SceneObject* root = roots_[i].get();
        const std::size_t count = roots_.size();
        root->RunDestroyHooks();
        if (roots_.size() != count || roots_[i].get() != root) {
            std::vector<Ref<SceneObject>> rest;
            for (const auto& r : roots_) rest.emplace_back(r.get());
            for (auto& r : rest) {
                if (r && !r->destroyHooksRun()) r->RunDestroyHooks();
            }
            break;
        }
    }
    roots_.clear();
}

}  // namespace Engine
