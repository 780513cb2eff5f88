#pragma once

#include <Engine/Application.h>
#include <Engine/Behaviour.h>
#include <Engine/DelayedDestruction.h>
#include <Engine/Input.h>
#include <Engine/KeyValueStore.h>
#include <Engine/MainThreadQueue.h>
#include <Engine/Resources.h>
#include <Engine/Routine.h>
#include <Engine/SceneManager.h>
#include <Engine/Screen.h>
#include <Engine/Time.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {

// Places in the frame where subsystems outside this library plug in.
enum class FrameStage { Physics, Tweens, Animation, Rendering, Count };

enum class ClockMode {
    Simulated,  // real time advances by the given frame step (headless: deterministic, no sleeping)
    Wall        // real time is read from the steady clock (desktop)
};

struct RuntimeOptions {
    std::filesystem::path dataDirectory;  // empty: the key-value store stays in memory
    std::filesystem::path resourcesDirectory;
    ClockMode clock = ClockMode::Simulated;
};

// The engine instance: clocks, input, scenes, behaviours, routines, resources, settings. One exists
// at a time; it is reachable through Runtime::Current() the way scene code expects a global engine.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    // One frame. unscaledDelta is the real time since the previous frame (the fixed step headless);
    // a non-finite or negative one is logged and the frame takes no time. Every hook and callback the
    // frame calls is guarded: a failure is logged with the object and the hook, and the frame goes on.
    void RunFrame(float unscaledDelta);

    Time& time() { return time_; }
    Input& input() { return input_; }
    SceneManager& scenes() { return scenes_; }
    KeyValueStore& prefs() { return prefs_; }
    Resources& resources() { return resources_; }
    Screen& screen() { return screen_; }
    Application& application() { return application_; }
    MainThreadQueue& mainThread() { return mainThread_; }

    // Destruction takes effect at the end of the frame.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Destruction once the delay has passed on the given clock, at the end of that frame.
    void Destroy(SceneObject& object, double delaySeconds, DelayIn clock = DelayIn::GameTime);
    void Destroy(Component& component, double delaySeconds, DelayIn clock = DelayIn::GameTime);

    // Every behaviour of type T in the loaded scenes and the persistent scene, in scene order and then
    // creation order; inactive or disabled ones only if asked for. Behaviours are indexed by their
    // type, so the cost is in the number of types and of matches, not of all behaviours.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<Behaviour*> found;
        CollectOfType([](Behaviour& b) { return dynamic_cast<T*>(&b) != nullptr; }, includeInactive, false,
                      found);
        std::vector<T*> result;
        result.reserve(found.size());
        for (Behaviour* b : found) result.push_back(dynamic_cast<T*>(b));
        return result;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        std::vector<Behaviour*> found;
        CollectOfType([](Behaviour& b) { return dynamic_cast<T*>(&b) != nullptr; }, includeInactive, true,
                      found);
        return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
    }

    // Runs action once real time has advanced by the delay (checked each frame).
    void ScheduleRealtime(double delaySeconds, std::function<void()> action);

    int AddFrameHook(FrameStage stage, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // While suspended, new behaviours wait with Awake/OnEnable until resumed: a scene or a template is
    // built whole before any of its behaviours wakes up, as if it had been loaded from a file.
    void SuspendAwake() { ++awakeSuspended_; }
    void ResumeAwake();

    // Plumbing for behaviours and routines.
    void RegisterBehaviour(Behaviour& behaviour);
    void RefreshBehaviour(Behaviour& behaviour);
    void UnregisterBehaviour(Behaviour& behaviour);
    void NoteEnabled(Behaviour& behaviour);  // one that has not started yet waits for its Start
    RoutineHandle StartRoutine(Behaviour* host, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutinesOf(const Behaviour& host);
    std::size_t behaviourCount() const;

private:
    // The behaviours of every list in registration order, with holes (null) where one left; the
    // holes are closed at the end of the frame, never while a pass walks the list.
    struct BehaviourList {
        std::vector<Behaviour*> items;
        bool holes = false;
    };
    static constexpr std::size_t kStartList = 3;  // after the three pass lists
    void Enlist(BehaviourList& list, Behaviour& b, int& slot);
    void Delist(BehaviourList& list, int& slot);
    void CloseHoles(BehaviourList& list, bool typeList);
    using TypeTest = bool (*)(Behaviour&);
    void CollectOfType(TypeTest isOfType, bool includeInactive, bool firstOnly,
                       std::vector<Behaviour*>& out) const;
    void RunPass(std::size_t list, std::string_view hook, void (Behaviour::*step)());
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunFixedSteps();
    void RunRoutines();
    void RunRealtimeTimers();
    void RunHooks(FrameStage stage);
    void DropRemovedHooks();
    void RunDeferredDestruction();
    void CompactBehaviours();
    double ReadWallClock() const;

    struct RunningRoutine {
        std::shared_ptr<RoutineState> state;
        Ref<Behaviour> host;
        bool hasHost;
    };
    struct Timer {
        double due;
        std::function<void()> action;
    };
    struct Hook {
        int id;
        std::function<void()> run;
    };

    RuntimeOptions options_;
    Time time_;
    Input input_;
    SceneManager scenes_;
    KeyValueStore prefs_;
    Resources resources_;
    Screen screen_;
    Application application_;
    MainThreadQueue mainThread_;

    std::array<BehaviourList, Behaviour::kListCount> lists_;  // Update, LateUpdate, FixedUpdate, to start
    struct TypeList {
        const std::type_info* type;
        BehaviourList list;
    };
    std::vector<TypeList> types_;
    std::unordered_map<std::type_index, int> typeIndex_;
    std::uint64_t nextSequence_ = 1;
    std::size_t liveBehaviours_ = 0;
    std::vector<RunningRoutine> routines_;
    std::vector<Timer> timers_;
    // Each hook on the heap of its own, so that one running stays where it is while hooks are added;
    // one removed while a stage runs is only marked (id 0) and goes once no stage runs.
    std::array<std::vector<std::unique_ptr<Hook>>, static_cast<std::size_t>(FrameStage::Count)> hooks_;
    int runningHookStages_ = 0;
    bool hooksRemoved_ = false;
    int nextHookId_ = 1;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    DelayedDestruction delayedDestruction_;
    int awakeSuspended_ = 0;
    std::vector<Ref<Behaviour>> pendingAwake_;
    float fixedAccumulator_ = 0.f;
    double wallStart_ = 0.0;
};

// Short forms for scene code.
inline Time& GetTime() { return Runtime::Current().time(); }
inline void Destroy(SceneObject& object) { Runtime::Current().Destroy(object); }
inline void Destroy(Component& component) { Runtime::Current().Destroy(component); }
inline void Destroy(SceneObject& object, double delaySeconds, DelayIn clock = DelayIn::GameTime) {
    Runtime::Current().Destroy(object, delaySeconds, clock);
}
inline void Destroy(Component& component, double delaySeconds, DelayIn clock = DelayIn::GameTime) {
    Runtime::Current().Destroy(component, delaySeconds, clock);
}

}  // namespace Engine
