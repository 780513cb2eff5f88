#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <stdexcept>

namespace Engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    if (g_current != nullptr) throw std::logic_error("Only one engine runtime may exist at a time");
    g_current = this;
    application_.persistentDataPath = options_.dataDirectory;
    resources_.SetRoot(options_.resourcesDirectory);
    if (!options_.dataDirectory.empty()) prefs_ = KeyValueStore(options_.dataDirectory / "prefs.json");
    wallStart_ = ReadWallClock();
}

Runtime::~Runtime() {
    scenes_.Shutdown();
    routines_.clear();
    prefs_.Save();
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    if (g_current == nullptr) throw std::logic_error("No engine runtime exists");
    return *g_current;
}

bool Runtime::Exists() { return g_current != nullptr; }

double Runtime::ReadWallClock() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The frame, in the one order every host runs:
//  1. input             - the pointer state queued by the host
//  2. main-thread queue - work posted from other threads, and real-time timers that are due
//  3. scene operations  - loads and unloads requested in earlier frames complete (their objects wake)
//  4. fixed steps       - FixedUpdate, then physics and triggers, as many steps as game time allows
//  5. start             - Start of behaviours that have not started yet
//  6. update            - Update (the application root's per-frame callbacks run here)
//  7. routines          - routines whose waits are over resume
//  8. tweens, animation
//  9. late update       - LateUpdate (the root's late callbacks run here)
// 10. rendering
// 11. destruction       - objects and components destroyed during the frame (or whose delay ran out)
//                         go; settings are written
void Runtime::RunFrame(float unscaledDelta) {
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.f) {
        // A host's broken clock must not poison every clock after it: this frame takes no time.
        Log::Error("A frame's time step must be finite and not negative, got " + std::to_string(unscaledDelta) +
                   "; the frame takes no time");
        unscaledDelta = 0.f;
    }
    time_.frameCount += 1;
    time_.unscaledDeltaTime = unscaledDelta;
    time_.deltaTime = unscaledDelta * time_.timeScale;
    time_.unscaledTimeAsDouble += unscaledDelta;
    time_.timeAsDouble += time_.deltaTime;
    time_.unscaledTime = static_cast<float>(time_.unscaledTimeAsDouble);
    time_.time = static_cast<float>(time_.timeAsDouble);
    time_.realtimeSinceStartup = options_.clock == ClockMode::Simulated ? time_.realtimeSinceStartup + unscaledDelta
                                                                        : ReadWallClock() - wallStart_;

    input_.BeginFrame();
    mainThread_.Drain();
    RunRealtimeTimers();
    scenes_.ProcessPendingOperations(time_.frameCount);
    RunFixedSteps();
    RunStarts();
    RunUpdates();
    RunRoutines();
    RunHooks(FrameStage::Tweens);
    RunHooks(FrameStage::Animation);
    RunLateUpdates();
    RunHooks(FrameStage::Rendering);
    delayedDestruction_.Step(time_, *this);
    RunDeferredDestruction();
    prefs_.Save();
}

void Runtime::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    const float step = time_.fixedDeltaTime;
    if (!(step > 0.f)) return;
    const float frameDelta = time_.deltaTime;
    // A long frame runs at most a few steps, so a stall does not snowball into ever longer frames.
    int steps = 0;
    while (fixedAccumulator_ + 1e-6f >= step && steps < 8) {
        fixedAccumulator_ -= step;
        ++steps;
        time_.inFixedStep = true;
        time_.deltaTime = step;
        time_.fixedTimeAsDouble += step;
        time_.fixedTime = static_cast<float>(time_.fixedTimeAsDouble);
        RunPass(2, "FixedUpdate", &Behaviour::FixedUpdate);
        RunHooks(FrameStage::Physics);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
    if (steps == 8) fixedAccumulator_ = 0.f;
}

// Behaviours start in creation order. One enabled during this pass starts in it too when it was
// made after the one starting now (as a walk in creation order would meet it), else in the next frame.
void Runtime::RunStarts() {
    BehaviourList& waiting = lists_[kStartList];
    if (waiting.items.empty()) return;
    if (waiting.holes) CloseHoles(waiting, false);
    std::uint64_t cursor = 0;
    std::size_t sorted = 0;
    for (std::size_t i = 0; i < waiting.items.size(); ++i) {
        if (i == sorted) {
            // The behaviours enlisted since the last sort (by Start hooks) join in creation order.
            std::sort(waiting.items.begin() + static_cast<std::ptrdiff_t>(i), waiting.items.end(),
                      [](const Behaviour* a, const Behaviour* b) {
                          return (a ? a->sequence_ : UINT64_MAX) < (b ? b->sequence_ : UINT64_MAX);
                      });
            for (std::size_t k = i; k < waiting.items.size(); ++k) {
                if (Behaviour* b = waiting.items[k]) b->listSlots_[kStartList] = static_cast<int>(k);
            }
            sorted = waiting.items.size();
        }
        Behaviour* b = waiting.items[i];
        if (b == nullptr) continue;
        if (b->started() || !b->isActiveAndEnabled()) {
            // Switched off before its turn: it is enlisted again when it is enabled again.
            Delist(waiting, b->listSlots_[kStartList]);
            continue;
        }
        if (b->sequence_ < cursor) continue;
        cursor = b->sequence_;
        Delist(waiting, b->listSlots_[kStartList]);
        b->RunStart();
    }
}

void Runtime::RunPass(std::size_t list, std::string_view hook, void (Behaviour::*step)()) {
    // Behaviours added during the pass take part from the next frame on.
    const std::vector<Behaviour*>& items = lists_[list].items;
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = items[i];
        if (b != nullptr && b->started() && b->isActiveAndEnabled()) {
            Guarded(b->sceneObject().name(), hook, [b, step] { (b->*step)(); });
        }
    }
}

void Runtime::RunUpdates() { RunPass(0, "Update", &Behaviour::Update); }

void Runtime::RunLateUpdates() { RunPass(1, "LateUpdate", &Behaviour::LateUpdate); }

namespace {
// Who a routine's failure is reported for: its host object, or the runtime for hostless routines.
std::string_view RoutineOwnerName(const Behaviour* host) {
    return host != nullptr ? std::string_view(host->sceneObject().name()) : std::string_view("Runtime");
}
}  // namespace

void Runtime::RunRoutines() {
    // Routines started during this pass are appended and wait at least one frame, so the loop
    // stops at the count it began with.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        auto state = routines_[i].state;
        if (state->finished) continue;
        if (routines_[i].hasHost && !routines_[i].host) {
            state->finished = true;
            continue;
        }
        auto& promise = state->handle.promise();
        if (promise.waiting) {
            if (time_.frameCount <= promise.waitFrame) continue;
            if (promise.resumeWhen) {
                // A wait's condition is the routine's own code: if it fails, the routine ends there.
                bool due = false;
                if (!Guarded(RoutineOwnerName(routines_[i].host.Get()), "routine wait", [&] { due = promise.resumeWhen(); })) {
                    state->finished = true;
                    continue;
                }
                if (!due) continue;
            }
        }
        promise.waiting = false;
        promise.resumeWhen = nullptr;
        state->handle.resume();
        if (state->handle.done()) {
            state->finished = true;
            if (promise.error) Log::ExceptionIn(RoutineOwnerName(routines_[i].host.Get()), "routine", promise.error);
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r.state->finished; }),
                    routines_.end());
}

RoutineHandle Runtime::StartRoutine(Behaviour* host, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    if (!state->handle) {
        state->finished = true;
        return RoutineHandle(state);
    }
    if (host != nullptr) host->hostsRoutines_ = true;
    routines_.push_back(RunningRoutine{state, Ref<Behaviour>(host), host != nullptr});
    // Runs synchronously up to its first wait.
    state->handle.resume();
    if (state->handle.done()) {
        state->finished = true;
        if (state->handle.promise().error) {
            Log::ExceptionIn(RoutineOwnerName(host), "routine", state->handle.promise().error);
        }
    }
    return RoutineHandle(state);
}

void Runtime::StopRoutine(const RoutineHandle& handle) {
    if (handle.IsValid()) handle.State()->finished = true;
}

void Runtime::StopRoutinesOf(const Behaviour& host) {
    // A scene of thousands of behaviours that goes asks for each: most never ran a routine.
    if (!host.hostsRoutines_) return;
    for (auto& r : routines_) {
        if (r.hasHost && r.host.Get() == &host) r.state->finished = true;
    }
}

void Runtime::ScheduleRealtime(double delaySeconds, std::function<void()> action) {
    timers_.push_back(Timer{time_.realtimeSinceStartup + std::max(0.0, delaySeconds), std::move(action)});
}

void Runtime::RunRealtimeTimers() {
    if (timers_.empty()) return;
    std::vector<Timer> due;
    std::vector<Timer> later;
    for (auto& t : timers_) (t.due <= time_.realtimeSinceStartup ? due : later).push_back(std::move(t));
    timers_ = std::move(later);
    for (auto& t : due) Guarded("Runtime", "realtime timer", t.action);
}

int Runtime::AddFrameHook(FrameStage stage, std::function<void()> hook) {
    const int id = nextHookId_++;
    hooks_[static_cast<std::size_t>(stage)].push_back(std::make_unique<Hook>(Hook{id, std::move(hook)}));
    return id;
}

void Runtime::RemoveFrameHook(int id) {
    for (auto& list : hooks_) {
        for (auto& hook : list) {
            if (hook->id == id) hook->id = 0;
        }
    }
    hooksRemoved_ = true;
    if (runningHookStages_ == 0) DropRemovedHooks();
}

void Runtime::DropRemovedHooks() {
    for (auto& list : hooks_) std::erase_if(list, [](const auto& hook) { return hook->id == 0; });
    hooksRemoved_ = false;
}

void Runtime::RunHooks(FrameStage stage) {
    auto& list = hooks_[static_cast<std::size_t>(stage)];
    if (list.empty()) return;
    static constexpr std::string_view kHookNames[] = {"Physics frame hook", "Tweens frame hook",
                                                      "Animation frame hook", "Rendering frame hook"};
    static_assert(std::size(kHookNames) == static_cast<std::size_t>(FrameStage::Count));
    const std::string_view name = kHookNames[static_cast<std::size_t>(stage)];
    // A hook may add or remove hooks of its own stage while it runs: one added runs from the next
    // time on, one removed is not called after its removal.
    ++runningHookStages_;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Hook* hook = list[i].get();
        if (hook->id != 0) Guarded("Runtime", name, hook->run);
    }
    --runningHookStages_;
    if (hooksRemoved_ && runningHookStages_ == 0) DropRemovedHooks();
}

void Runtime::Destroy(SceneObject& object) {
    object.MarkDestroyRequested();
    destroyObjects_.emplace_back(&object);
}

void Runtime::Destroy(Component& component) { destroyComponents_.emplace_back(&component); }

void Runtime::RunDeferredDestruction() {
    // Destroy hooks may destroy more; keep going until nothing is left for this frame.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& c : components) {
            if (c) c->sceneObject().DestroyComponent(*c);
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& o : objects) {
            if (!o) continue;
            o->RunDestroyHooks();
            if (!o) continue;
            if (SceneObject* parent = o->parent()) {
                parent->DetachChild(*o);
            } else if (Scene* scene = o->scene()) {
                scene->ReleaseRoot(*o);
            }
        }
    }
    CompactBehaviours();
}

void Runtime::Enlist(BehaviourList& list, Behaviour& b, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(list.items.size());
    list.items.push_back(&b);
}

void Runtime::Delist(BehaviourList& list, int& slot) {
    if (slot < 0) return;
    list.items[static_cast<std::size_t>(slot)] = nullptr;
    list.holes = true;
    slot = -1;
}

void Runtime::CloseHoles(BehaviourList& list, bool typeList) {
    std::size_t kept = 0;
    for (Behaviour* b : list.items) {
        if (b == nullptr) continue;
        if (typeList) {
            b->typeSlot_ = static_cast<int>(kept);
        } else {
            for (std::size_t l = 0; l < lists_.size(); ++l) {
                if (&lists_[l] == &list) b->listSlots_[l] = static_cast<int>(kept);
            }
        }
        list.items[kept++] = b;
    }
    list.items.resize(kept);
    list.holes = false;
}

void Runtime::RegisterBehaviour(Behaviour& behaviour) {
    behaviour.sequence_ = nextSequence_++;
    ++liveBehaviours_;
    for (std::size_t l = 0; l < 3; ++l) {
        if (behaviour.passes_ & (1u << l)) Enlist(lists_[l], behaviour, behaviour.listSlots_[l]);
    }
    const std::type_info& type = typeid(behaviour);
    auto [it, added] = typeIndex_.try_emplace(std::type_index(type), static_cast<int>(types_.size()));
    if (added) types_.push_back(TypeList{&type, {}});
    behaviour.typeList_ = it->second;
    Enlist(types_[static_cast<std::size_t>(it->second)].list, behaviour, behaviour.typeSlot_);
    RefreshBehaviour(behaviour);
}

void Runtime::NoteEnabled(Behaviour& behaviour) {
    if (!behaviour.started_ && behaviour.typeList_ >= 0)
        Enlist(lists_[kStartList], behaviour, behaviour.listSlots_[kStartList]);
}

void Runtime::CollectOfType(TypeTest isOfType, bool includeInactive, bool firstOnly,
                            std::vector<Behaviour*>& out) const {
    const std::vector<Scene*> order = scenes_.SearchOrder();
    const auto rank = [&order](const Behaviour* b) {
        const Scene* scene = b->sceneObject().scene();
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), scene) - order.begin());
    };
    for (const TypeList& type : types_) {
        bool isT = false;
        bool asked = false;
        for (Behaviour* b : type.list.items) {
            if (b == nullptr) continue;
            // Every behaviour of the list has the same dynamic type: one answer holds for all.
            if (!asked) {
                isT = isOfType(*b);
                asked = true;
                if (!isT) break;
            }
            if (b->sceneObject().hidden() || rank(b) == order.size()) continue;
            if (!includeInactive && !b->isActiveAndEnabled()) continue;
            out.push_back(b);
        }
    }
    std::sort(out.begin(), out.end(), [&rank](const Behaviour* a, const Behaviour* b) {
        const std::size_t ra = rank(a);
        const std::size_t rb = rank(b);
        return ra != rb ? ra < rb : a->sequence_ < b->sequence_;
    });
    if (firstOnly && out.size() > 1) out.erase(out.begin() + 1, out.end());
}

void Runtime::RefreshBehaviour(Behaviour& behaviour) {
    if (awakeSuspended_ > 0 && !behaviour.awoken()) {
        pendingAwake_.emplace_back(&behaviour);
        return;
    }
    behaviour.RefreshEnabledState();
}

void Runtime::ResumeAwake() {
    if (awakeSuspended_ == 0 || --awakeSuspended_ > 0) return;
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& b : pending) {
        if (b) b->RefreshEnabledState();
    }
}

void Runtime::UnregisterBehaviour(Behaviour& behaviour) {
    if (behaviour.typeList_ < 0) return;
    for (std::size_t l = 0; l < lists_.size(); ++l) Delist(lists_[l], behaviour.listSlots_[l]);
    Delist(types_[static_cast<std::size_t>(behaviour.typeList_)].list, behaviour.typeSlot_);
    behaviour.typeList_ = -1;
    --liveBehaviours_;
}

void Runtime::CompactBehaviours() {
    for (auto& list : lists_) {
        if (list.holes) CloseHoles(list, false);
    }
    for (auto& type : types_) {
        if (type.list.holes) CloseHoles(type.list, true);
    }
}

std::size_t Runtime::behaviourCount() const { return liveBehaviours_; }

}  // namespace Engine
