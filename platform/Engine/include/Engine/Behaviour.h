#pragma once

#include <Engine/Component.h>
#include <Engine/Routine.h>

#include <array>
#include <cstdint>
#include <type_traits>

namespace Engine {

class Collider;
struct PointerEventData;

// A component with the engine's lifecycle. Hooks are called in this order over an object's life:
// Awake (once, when the object is first active), OnEnable, Start (once, before the first Update the
// behaviour takes part in), Update / LateUpdate / FixedUpdate while active and enabled, OnDisable,
// OnDestroy (once, only if Awake ran).
class Behaviour : public Component {
public:
    // The per-frame passes a behaviour takes part in. The runtime keeps one list per pass, so a
    // behaviour whose type leaves a pass as Behaviour has it (empty) is never visited there: a city
    // of colliders costs nothing in the update passes.
    enum Pass : unsigned { PassUpdate = 1u << 0, PassLateUpdate = 1u << 1, PassFixedUpdate = 1u << 2 };
    static constexpr unsigned kAllPasses = PassUpdate | PassLateUpdate | PassFixedUpdate;
    // The passes that T (or a base of T between it and Behaviour) overrides, known at compile time.
    template <class T>
    static constexpr unsigned PassesOf();

    Behaviour() : Component(true) {}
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
    unsigned passes() const { return passes_; }
    std::uint64_t sequence() const { return sequence_; }  // creation order among behaviours

protected:
    explicit Behaviour(PhysicsPart part) : Component(part) {}

private:
    friend class SceneObject;
    friend class Runtime;
    // Where the runtime keeps this behaviour: its slot in each pass list and in the list of its type
    // (-1: not there), so that it leaves every list in constant time.
    static constexpr std::size_t kListCount = 4;  // the three passes and the behaviours waiting to start
    std::array<int, kListCount> listSlots_{-1, -1, -1, -1};
    int typeList_ = -1;
    int typeSlot_ = -1;
    unsigned passes_ = kAllPasses;
    std::uint64_t sequence_ = 0;

    void RefreshEnabledState();  // calls Awake/OnEnable/OnDisable as the active-and-enabled state changes
    void RunStart();
    void RunDestroy();

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    // It has started a routine at some time: only then has stopping its routines anything to look for.
    bool hostsRoutines_ = false;
};

namespace detail {
// Whether T's member names the pass exactly as Behaviour declares it (not overridden). A member
// that T makes inaccessible is taken as overridden.
template <class T>
concept InheritsUpdate = requires {
    requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
    requires std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
};
template <class T>
concept InheritsFixedUpdate = requires {
    requires std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
};
}  // namespace detail

template <class T>
constexpr unsigned Behaviour::PassesOf() {
    unsigned passes = 0;
    if constexpr (!detail::InheritsUpdate<T>) passes |= PassUpdate;
    if constexpr (!detail::InheritsLateUpdate<T>) passes |= PassLateUpdate;
    if constexpr (!detail::InheritsFixedUpdate<T>) passes |= PassFixedUpdate;
    return passes;
}

}  // namespace Engine
