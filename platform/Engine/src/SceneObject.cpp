/*
 * Maintains the tree of scene objects and what depends on an object's place in it. A parent owns
 * its children and components, and a scene owns the roots, so a move takes the owning pointer from
 * the old owner and hands it to the new one. Along the way the scene pointers and physics counts
 * are brought up to date, and behaviours are told if the object became active or inactive.
 * Destruction has two stages: RunDestroyHooks goes through the subtree while everything still
 * exists, and the owner frees the objects afterwards.
 */
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>

#include <algorithm>
#include <stdexcept>

namespace Engine {

Transform& Component::transform() const { return owner_->transform(); }

// transform_ refers back to this object, so the object must keep its address; moves in the tree
// pass only the owning pointer around.
SceneObject::SceneObject(std::string name, Scene* scene) : name_(std::move(name)), transform_(*this), scene_(scene) {}

SceneObject::~SceneObject() {
    // Children and components go before the object itself, so none of them sees a half-dead owner.
    children_.clear();
    components_.clear();
}

// One inactive object on the way up to the root is enough to make this one inactive.
bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

// The behaviours are refreshed even when an inactive ancestor keeps the effective state as it was.
void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    NoteLayoutChange();
    NotifyActivationChanged();
}

SceneObject& SceneObject::CreateChild(std::string childName) {
    // The child starts in its parent's scene, which keeps one scene pointer throughout a subtree.
    auto child = std::make_unique<SceneObject>(std::move(childName), scene_);
    child->parent_ = this;
    SceneObject& result = *child;
    children_.push_back(std::move(child));
    result.NoteLayoutChange();
    return result;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    NoteLayoutChange();
    Component* raw = component.get();
    components_.push_back(std::move(component));
    // Registration comes last, when the component has its owner and is in the list. The raw
    // pointer is needed because the owning one has been moved away.
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
        Runtime::Current().RegisterBehaviour(*behaviour);
    }
}

// Goes down the subtree, and each object works out its own state again: a child switched off
// itself stays inactive when its parent is switched on. For an inactive object the routines are
// stopped before the behaviour is refreshed.
void SceneObject::NotifyActivationChanged() {
    const bool active = activeInHierarchy();
    // Copy: a hook may add components to this object.
    std::vector<Behaviour*> behaviours;
    for (const auto& c : components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
    }
    auto& runtime = Runtime::Current();
    for (Behaviour* b : behaviours) {
        if (!active) runtime.StopRoutinesOf(*b);
        runtime.RefreshBehaviour(*b);
    }
    // The children are copied for the same reason as the behaviours: a hook may change the list
    // during the walk.
    std::vector<SceneObject*> kids;
    for (const auto& child : children_) kids.push_back(child.get());
    for (SceneObject* child : kids) child->NotifyActivationChanged();
}

// The setter is passed in because scene_ is out of reach for a free function; the lambdas that
// write it are made inside member functions.
static void SetSceneRecursive(SceneObject& object, Scene* scene, void (*setter)(SceneObject&, Scene*)) {
    setter(object, scene);
    for (const auto& child : object.children()) SetSceneRecursive(*child, scene, setter);
}

// physicsOwn_ counts this object alone, physicsBelow_ the object and everything under it. Adding 1
// on a grandchild raises physicsBelow_ by 1 on the grandchild, its parent and the root.
void SceneObject::AddPhysicsParts(int delta) {
    physicsOwn_ += delta;
    for (SceneObject* o = this; o != nullptr; o = o->parent_) o->physicsBelow_ += delta;
}

void SceneObject::SetParentObject(SceneObject* newParent, int siblingIndex) {
    // The walk begins at the new parent itself and comes before anything is released, so a refused
    // move leaves the tree as it was.
    for (SceneObject* p = newParent; p != nullptr; p = p->parent_) {
        if (p == this) throw std::invalid_argument("A scene object cannot become a child of itself");
    }

    // Read before the move, since the answer depends on the ancestors.
    const bool wasActive = activeInHierarchy();
    std::unique_ptr<SceneObject> self;
    if (parent_ != nullptr) {
        self = parent_->DetachChild(*this);
    } else if (scene_ != nullptr) {
        self = scene_->ReleaseRoot(*this);
    }
    if (!self) throw std::logic_error("Scene object is not owned by a parent or a scene");

    parent_ = newParent;
    // The physics parts of this subtree move with it (DetachChild took them from the old ancestors).
    for (SceneObject* p = newParent; p != nullptr; p = p->parent_) p->physicsBelow_ += physicsBelow_;
    if (newParent != nullptr) {
        if (newParent->scene_ != scene_) {
            SetSceneRecursive(*this, newParent->scene_, [](SceneObject& o, Scene* s) { o.scene_ = s; });
        }
        auto& siblings = newParent->children_;
        // The index counts positions after the object has left its old place. With A, B, C under
        // one parent, moving A to index 1 gives B, A, C. A negative index or one past the end
        // appends.
        const auto at = (siblingIndex < 0 || static_cast<std::size_t>(siblingIndex) >= siblings.size())
                            ? siblings.end()
                            : siblings.begin() + siblingIndex;
        siblings.insert(at, std::move(self));
    } else {
        // Without a new parent the object becomes a root of the scene it is already in.
        scene_->AdoptRoot(std::move(self), siblingIndex);
    }
    transform_.NotifyChanged();  // a new parent moves the object in the world
    // Behaviours hear of the move only if it changed the effective state, for example from an
    // active parent to an inactive one.
    if (wasActive != activeInHierarchy()) NotifyActivationChanged();
}

void SceneObject::MoveToScene(Scene* scene) {
    if (parent_ != nullptr) throw std::logic_error("Only root objects move between scenes");
    if (scene == scene_) return;
    // Keeps the object alive while it belongs to neither scene.
    auto self = scene_->ReleaseRoot(*this);
    SetSceneRecursive(*this, scene, [](SceneObject& o, Scene* s) { o.scene_ = s; });
    scene->AdoptRoot(std::move(self));
}

// Hands the child's ownership to the caller, or null if the object isn't a child of this one,
// which SetParentObject turns into an exception.
std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    // Noted while the child is still linked to its old parent.
    child.NoteLayoutChange();
    auto result = std::move(*it);
    children_.erase(it);
    // The child's whole count leaves this object and every ancestor: a subtree with 3 physics
    // parts takes 3 off each.
    for (SceneObject* p = this; p != nullptr; p = p->parent_) p->physicsBelow_ -= result->physicsBelow_;
    result->parent_ = nullptr;
    return result;
}

void SceneObject::DestroyComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == components_.end()) return;
    NoteLayoutChange();
    // The hook runs while the component is still attached, so it can use its owner and the other
    // components.
    if (auto* b = dynamic_cast<Behaviour*>(&component)) b->RunDestroy();
    // Look it up again: a destroy hook may have changed the list.
    it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != components_.end()) components_.erase(it);
}

void SceneObject::RunDestroyHooks() {
    destroyRequested_ = true;
    // Walked in place, since a scene of thousands of objects goes in one frame. The hooks are the
    // objects' own code: should one change this object's components or children, the rest of the
    // walk goes over a copy (running a behaviour's destruction twice does nothing).
    const std::size_t componentCount = components_.size();
    for (std::size_t i = 0; i < componentCount; ++i) {
        Component* component = components_[i].get();
        if (!component->isBehaviour()) continue;
        auto* b = static_cast<Behaviour*>(component);
        b->RunDestroy();
        if (i >= components_.size() || components_[i].get() != component) {
            // Held as Refs, so a behaviour freed by an earlier hook tests false and is passed
            // over.
            std::vector<Ref<Behaviour>> rest;
            for (const auto& c : components_) {
                if (auto* other = dynamic_cast<Behaviour*>(c.get())) rest.emplace_back(other);
            }
            for (auto& other : rest) {
                if (other) other->RunDestroy();
            }
            break;
        }
    }
    // The size is read anew each round, so children appended by a hook are walked too.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        SceneObject* child = children_[i].get();
        child->RunDestroyHooks();
        // With children A, B, C and the walk at B, a hook that removes A moves C to index 1. The
        // mismatch starts the walk over the copy, so C isn't skipped.
        if (i >= children_.size() || children_[i].get() != child) {
            std::vector<Ref<SceneObject>> rest;
            for (const auto& c : children_) rest.emplace_back(c.get());
            for (auto& other : rest) {
                if (other && !other->destroyHooksRun_) other->RunDestroyHooks();
            }
            break;
        }
    }
    // Set only after the whole subtree is done; walks over a copy use it to pass over finished
    // objects.
    destroyHooksRun_ = true;
}

}  // namespace Engine
