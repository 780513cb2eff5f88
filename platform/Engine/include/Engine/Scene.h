/*
 * Owns a scene's root objects through unique pointers and, through their child lists, the trees
 * below them; a root changes hands by being released here and adopted elsewhere.
 */
#pragma once

#include <Engine/Object.h>
#include <Engine/SceneObject.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A loaded scene: a name and the root objects it owns.
class Scene final : public Object {
public:
    explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    ~Scene() override;

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    bool isUnloading() const { return unloading_; }

    SceneObject& CreateObject(std::string objectName);
    // Returns a separate list of non-owning pointers, which keeps its length while roots come and
    // go, unlike the live vector behind roots().
    std::vector<SceneObject*> GetRootObjects() const;
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    // Plumbing for the scene manager and the hierarchy.
    void SetLoaded(bool value) { loaded_ = value; }
    void SetUnloading(bool value) { unloading_ = value; }
    void AdoptRoot(std::unique_ptr<SceneObject> object, int index = -1);
    // Ownership passes to the caller: dropping the result destroys the object.
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject& object);
    void DestroyAllObjects();

private:
    std::string name_;
    int handle_;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace Engine
