#pragma once

#include <Engine/Component.h>
#include <Engine/Routine.h>

namespace Engine {

class Collider;
struct PointerEventData;

// A component with the engine's lifecycle. Hooks are called in this order over an object's life:
// Awake (once, when the object is first active), OnEnable, Start (once, before the first Update the
// behaviour takes part in), Update / LateUpdate / FixedUpdate while active and enabled, OnDisable,
// OnDestroy (once, only if Awake ran).
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Starts a routine hosted by this behaviour: it runs at once up to its first wait and stops when
    // this behaviour is destroyed or its object is deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnPointerClick(PointerEventData&) {}

    // Lifecycle state, read by the runtime.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class SceneObject;
    friend class Runtime;
    void RefreshEnabledState();  // calls Awake/OnEnable/OnDisable as the active-and-enabled state changes
    void RunStart();
    void RunDestroy();

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
};

}  // namespace Engine
