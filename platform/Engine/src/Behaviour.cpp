#include <Engine/Guard.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

namespace Engine {

Behaviour::~Behaviour() {
    // One whose destruction ran has left the runtime's lists already.
    if (typeList_ >= 0 && Runtime::Exists()) Runtime::Current().UnregisterBehaviour(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && enableCalled_ && !destroyed_;
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    sceneObject().NoteLayoutChange();
    Runtime::Current().RefreshBehaviour(*this);
}

// Each hook is the behaviour's own code: a failure is logged with the object and the hook, and the
// lifecycle goes on as if the hook had returned (a behaviour whose Awake failed is still enabled and
// started), so one faulty behaviour never stops the others or the frame.
void Behaviour::RefreshEnabledState() {
    if (destroyed_) return;
    if (!awoken_ && sceneObject().activeInHierarchy()) {
        awoken_ = true;
        Guarded(sceneObject().name(), "Awake", [this] { Awake(); });
    }
    // Awake may have destroyed or deactivated this behaviour.
    const bool shouldBeEnabled = awoken_ && enabled_ && !destroyed_ && sceneObject().activeInHierarchy();
    if (shouldBeEnabled && !enableCalled_) {
        enableCalled_ = true;
        sceneObject().NoteLayoutChange();
        Runtime::Current().NoteEnabled(*this);
        Guarded(sceneObject().name(), "OnEnable", [this] { OnEnable(); });
    } else if (!shouldBeEnabled && enableCalled_) {
        enableCalled_ = false;
        sceneObject().NoteLayoutChange();
        Guarded(sceneObject().name(), "OnDisable", [this] { OnDisable(); });
    }
}

void Behaviour::RunStart() {
    if (started_ || destroyed_) return;
    started_ = true;
    Guarded(sceneObject().name(), "Start", [this] { Start(); });
}

void Behaviour::RunDestroy() {
    if (destroyed_) return;
    auto& runtime = Runtime::Current();
    runtime.StopRoutinesOf(*this);
    if (enableCalled_) {
        enableCalled_ = false;
        Guarded(sceneObject().name(), "OnDisable", [this] { OnDisable(); });
    }
    destroyed_ = true;
    if (awoken_) Guarded(sceneObject().name(), "OnDestroy", [this] { OnDestroy(); });
    runtime.UnregisterBehaviour(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return Runtime::Current().StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) { Runtime::Current().StopRoutine(handle); }

void Behaviour::StopAllCoroutines() { Runtime::Current().StopRoutinesOf(*this); }

}  // namespace Engine
