#pragma once

#include <Engine/Behaviour.h>
#include <Engine/BlockCache.h>
#include <Engine/Component.h>
#include <Engine/Object.h>
#include <Engine/Transform.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Scene;

// A named object in a scene: tag, active flag, transform, ordered children and components.
// Objects are made through Scene::CreateObject or SceneObject::CreateChild and owned by their parent
// (or their scene, for root objects).
class SceneObject final : public Object {
public:
    // The lists every object has; their small buffers come and go with the objects (BlockCache.h).
    using ChildList = std::vector<std::unique_ptr<SceneObject>, CachedAllocator<std::unique_ptr<SceneObject>>>;
    using ComponentList = std::vector<std::unique_ptr<Component>, CachedAllocator<std::unique_ptr<Component>>>;

    SceneObject(std::string name, Scene* scene);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string value) { name_ = std::move(value); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(const std::string& value) const { return tag_ == value; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    // Hidden objects are not listed by scene queries (engine helpers live in them).
    bool hidden() const { return hidden_; }
    void SetHidden(bool value) { hidden_ = value; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    SceneObject* parent() const { return parent_; }
    const ChildList& children() const { return children_; }
    const ComponentList& components() const { return components_; }

    SceneObject& CreateChild(std::string childName);

    // Adds a component; a behaviour on an active object is awoken and enabled at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        if constexpr (std::is_base_of_v<Behaviour, T>) static_cast<Behaviour&>(result).passes_ = Behaviour::PassesOf<T>();
        Attach(std::move(component));
        return result;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) result.push_back(typed);
        }
        return result;
    }

    // Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
            if (auto* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    // How many colliders and bodies are registered with physics on this object and below it. A
    // transform write reaches physics only where this is not zero; physics keeps the counts.
    int physicsBelow() const { return physicsBelow_; }
    int physicsOwn() const { return physicsOwn_; }
    void AddPhysicsParts(int delta);

    // Layout caches (the UI's) mark the objects their last result was read from; a change on such an
    // object, or just below one (a child added, switched on), counts in layoutChanges, which tells
    // them to build again. Changes elsewhere (the world, the city) leave the caches as they are.
    static inline std::uint64_t layoutChanges = 1;
    static inline std::uint32_t layoutMark = 1;  // the mark of the layout built last
    void MarkInLayout() { layoutMark_ = layoutMark; }
    void NoteLayoutChange() const {
        if (layoutMark_ == layoutMark || (parent_ != nullptr && parent_->layoutMark_ == layoutMark)) ++layoutChanges;
    }

    // Lifecycle plumbing used by the runtime and the scene manager.
    bool destroyRequested() const { return destroyRequested_; }
    void MarkDestroyRequested() { destroyRequested_ = true; }
    void SetParentObject(SceneObject* newParent, int siblingIndex = -1);
    void MoveToScene(Scene* scene);  // root objects only
    std::unique_ptr<SceneObject> DetachChild(SceneObject& child);
    void DestroyComponent(Component& component);  // immediate
    void NotifyActivationChanged();  // re-evaluates the behaviours of this subtree
    // OnDisable/OnDestroy of this subtree: this object's behaviours first, then its children's, depth
    // first. Parent first on purpose: a view unsubscribes in its OnDestroy before the objects below it
    // go, so none of its listeners can run against a half-destroyed subtree.
    void RunDestroyHooks();
    bool destroyHooksRun() const { return destroyHooksRun_; }

private:
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
        }
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);

    friend class Transform;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool hidden_ = false;
    bool destroyRequested_ = false;
    bool destroyHooksRun_ = false;  // this subtree has had its destroy hooks
    std::uint32_t layoutMark_ = 0;
    int physicsOwn_ = 0;
    int physicsBelow_ = 0;
    Transform transform_;
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    ChildList children_;
    ComponentList components_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace Engine
