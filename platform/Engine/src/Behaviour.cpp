#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

namespace Engine {

Behaviour::~Behaviour() {
    if (Runtime::Exists()) Runtime::Current().UnregisterBehaviour(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && enableCalled_ && !destroyed_;
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Runtime::Current().RefreshBehaviour(*this);
}

void Behaviour::RefreshEnabledState() {
    if (destroyed_) return;
    if (!awoken_ && sceneObject().activeInHierarchy()) {
        awoken_ = true;
        Awake();
    }
    const bool shouldBeEnabled = awoken_ && enabled_ && !destroyed_ && sceneObject().activeInHierarchy();
    if (shouldBeEnabled && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
    } else if (!shouldBeEnabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

void Behaviour::RunStart() {
    if (started_ || destroyed_) return;
    started_ = true;
    Start();
}

void Behaviour::RunDestroy() {
    if (destroyed_) return;
    auto& runtime = Runtime::Current();
    runtime.StopRoutinesOf(*this);
    if (enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
    destroyed_ = true;
    if (awoken_) OnDestroy();
    runtime.UnregisterBehaviour(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return Runtime::Current().StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) { Runtime::Current().StopRoutine(handle); }

void Behaviour::StopAllCoroutines() { Runtime::Current().StopRoutinesOf(*this); }

}  // namespace Engine
