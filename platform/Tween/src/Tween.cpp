/*
 * Checks the arguments of the tween-making functions, wraps transforms or caller functions in
 * getter and setter pairs, and hands the resulting tweens to the manager of the current runtime.
 * Value, jump, path and punch tweens pass through Start, which sets duration and target, registers
 * the tween and returns its handle; sequences, and delayed calls made off the main thread, are
 * registered separately. Bad arguments throw before anything is registered. Making a tween creates
 * the manager when there is none, while killing and querying only look for an existing one.
 */
#include <Tween/Tween.h>

#include "SequenceCore.h"
#include "ValueTweens.h"

#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Transform.h>

#include <cmath>
#include <stdexcept>

namespace Tween {

using detail::Accessor;
using detail::TweenCore;
using Engine::Transform;
using Engine::Vector3;

namespace {

// The manager lives in the runtime's frame hook, so it goes when its runtime goes; the next
// runtime then gets a fresh one.
std::weak_ptr<TweenManager>& CurrentManagerSlot() {
    // Weak on purpose: the frame hook holds the owning pointer, so this slot empties by itself
    // when the hook is destroyed and never keeps a manager alive past its runtime.
    static std::weak_ptr<TweenManager> slot;
    return slot;
}

// Gives a borrowed pointer, or null when there is no runtime or no tween was made in it yet. The
// shared pointer from lock() is dropped on return, so the result must not be kept beyond the
// current use.
TweenManager* ExistingManager() {
    if (!Engine::Runtime::Exists()) return nullptr;
    return CurrentManagerSlot().lock().get();
}

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Zero passes: Goto then shows the tween at its end in a single step. NaN and infinity are refused
// because the loop arithmetic divides by the duration and adds it up.
void CheckDuration(float duration) {
    if (!std::isfinite(duration) || duration < 0.f) {
        throw std::invalid_argument("A tween's duration must be finite and not negative");
    }
}

// An empty function would otherwise throw only when the tween first calls it, far from the code
// that made the mistake.
template <class T>
void CheckAccess(const Accessor<T>& access) {
    if (!access.get || !access.set) throw std::invalid_argument("A tween needs both a getter and a setter");
}

// The duration is checked before Manager() is called, so a bad one neither creates a manager nor
// registers a tween. Target and targetKey are set together: the key says that there is a target at
// all, the reference whether it still lives. With no target both stay empty and TargetAlive()
// holds for good.
TweenHandle Start(std::shared_ptr<TweenCore> core, float duration, const Engine::Object* target) {
    CheckDuration(duration);
    TweenManager& manager = Manager();
    core->duration = duration;
    if (target != nullptr) {
        core->target = Engine::Ref<Engine::Object>(const_cast<Engine::Object*>(target));
        core->targetKey = target;
    }
    manager.Add(core);
    return TweenHandle(std::move(core));
}

// Must stand before CheckEndValue: a plain float brings no namespace of its own into the lookup,
// so the template finds only overloads declared above it.
bool IsFinite(float v) { return std::isfinite(v); }

// A NaN end would be written into the value at the first step and stay there.
template <class T>
void CheckEndValue(const T& endValue) {
    if (!IsFinite(endValue)) throw std::invalid_argument("A tween's end value must be finite");
}

// The common way in for float and vector tweens. The current value is not read here; the getter is
// handed on, and Startup is the hook for taking start values once the delay is over.
template <class T>
TweenHandle StartValue(Accessor<T> access, T endValue, float duration, const Engine::Object* target) {
    CheckAccess(access);
    CheckEndValue(endValue);
    return Start(std::make_shared<detail::ValueTween<T>>(std::move(access), endValue), duration, target);
}

// The scene object, not the transform, is what the tween watches and what Kill and IsTweening
// compare with, which is why their Transform overloads convert in the same way.
const Engine::Object* TargetOf(Transform& transform) { return &transform.sceneObject(); }

// The lambdas hold a plain pointer and do not own the transform. Goto checks the tween's target
// before it applies a value, so this relies on the target being the transform's own scene object
// and on the transform lasting as long as that object.
Accessor<Vector3> WorldPosition(Transform& transform) {
    Transform* t = &transform;
    return {[t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }};
}

Accessor<Vector3> LocalPosition(Transform& transform) {
    Transform* t = &transform;
    return {[t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }};
}

Accessor<Vector3> LocalScale(Transform& transform) {
    Transform* t = &transform;
    return {[t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }};
}

// Axis is 0, 1 or 2 for x, y or z. The setter reads the whole position anew on each step and
// replaces one component, so an x tween and a y tween can run on the same transform together. With
// the position at (1, 5, 2), writing 3 to axis 0 gives (3, 5, 2).
Accessor<float> WorldAxis(Transform& transform, int axis) {
    Transform* t = &transform;
    return {[t, axis] { return t->position()[axis]; },
            [t, axis](float value) {
                Vector3 p = t->position();
                p[axis] = value;
                t->SetPosition(p);
            }};
}

Accessor<float> LocalAxis(Transform& transform, int axis) {
    Transform* t = &transform;
    return {[t, axis] { return t->localPosition()[axis]; },
            [t, axis](float value) {
                Vector3 p = t->localPosition();
                p[axis] = value;
                t->SetLocalPosition(p);
            }};
}

// Shared by world and local jumps, which differ only in the accessor. The jump power may be zero
// or negative; only its finiteness is checked.
TweenHandle StartJump(Accessor<Vector3> access, Transform& transform, Vector3 endValue, float jumpPower, int numJumps,
                      float duration) {
    if (numJumps < 1) throw std::invalid_argument("A jump tween needs at least one jump");
    if (!IsFinite(endValue) || !std::isfinite(jumpPower)) throw std::invalid_argument("A jump's end and power must be finite");
    return Start(std::make_shared<detail::JumpTween>(std::move(access), endValue, jumpPower, numJumps), duration,
                 TargetOf(transform));
}

// One waypoint is enough. Each point is checked because a single NaN or infinite one would spoil
// the positions computed from it.
TweenHandle StartPath(Accessor<Vector3> access, Transform& transform, std::vector<Vector3> waypoints, float duration,
                      int resolution) {
    if (waypoints.empty()) throw std::invalid_argument("A path needs at least one point");
    if (resolution < 1) throw std::invalid_argument("A path's resolution must be at least 1");
    for (const Vector3& p : waypoints) {
        if (!IsFinite(p)) throw std::invalid_argument("Path points must be finite");
    }
    return Start(std::make_shared<detail::PathTween>(std::move(access), std::move(waypoints), resolution), duration,
                 TargetOf(transform));
}

}  // namespace

TweenManager& Manager() {
    if (TweenManager* existing = ExistingManager()) return *existing;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    auto manager = std::make_shared<TweenManager>();
    // The lambda's copy of the shared pointer is the one that keeps the manager alive after this
    // function returns. Both delta times are passed on because each tween chooses between scaled
    // and unscaled time with its unscaledTime flag.
    runtime.AddFrameHook(Engine::FrameStage::Tweens, [manager, &runtime] {
        const Engine::Time& time = runtime.time();
        manager->Update(time.deltaTime, time.unscaledDeltaTime);
    });
    CurrentManagerSlot() = manager;
    return *manager;
}

// Without a target nothing watches the objects that the getter and setter use: the tween goes on
// until it ends or is killed. The overload below takes an object whose destruction stops the
// tween.
TweenHandle DoFloat(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    return StartValue<float>({std::move(getter), std::move(setter)}, endValue, duration, nullptr);
}

TweenHandle DoFloat(const Engine::Object& target, std::function<float()> getter, std::function<void(float)> setter,
                    float endValue, float duration) {
    return StartValue<float>({std::move(getter), std::move(setter)}, endValue, duration, &target);
}

TweenHandle DoValue(float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) throw std::invalid_argument("A value tween needs something to hand its values to");
    if (!std::isfinite(from)) throw std::invalid_argument("A tween's start value must be finite");
    // There is no outside value to read back, so both lambdas share this float as the tweened
    // value. It starts at `from`, which is what the getter returns until the first write.
    auto current = std::make_shared<float>(from);
    return StartValue<float>({[current] { return *current; },
                              [current, onValue = std::move(onValue)](float v) {
                                  *current = v;
                                  onValue(v);
                              }},
                             to, duration, nullptr);
}

TweenHandle DoVector3(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                      float duration) {
    return StartValue<Vector3>({std::move(getter), std::move(setter)}, endValue, duration, nullptr);
}

TweenHandle DoVector3(const Engine::Object& target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                      Vector3 endValue, float duration) {
    return StartValue<Vector3>({std::move(getter), std::move(setter)}, endValue, duration, &target);
}

TweenHandle DoMove(Transform& transform, Vector3 endValue, float duration) {
    return StartValue(WorldPosition(transform), endValue, duration, TargetOf(transform));
}
TweenHandle DoMoveX(Transform& transform, float endValue, float duration) {
    return StartValue(WorldAxis(transform, 0), endValue, duration, TargetOf(transform));
}
TweenHandle DoMoveY(Transform& transform, float endValue, float duration) {
    return StartValue(WorldAxis(transform, 1), endValue, duration, TargetOf(transform));
}
TweenHandle DoMoveZ(Transform& transform, float endValue, float duration) {
    return StartValue(WorldAxis(transform, 2), endValue, duration, TargetOf(transform));
}
TweenHandle DoLocalMove(Transform& transform, Vector3 endValue, float duration) {
    return StartValue(LocalPosition(transform), endValue, duration, TargetOf(transform));
}
TweenHandle DoLocalMoveX(Transform& transform, float endValue, float duration) {
    return StartValue(LocalAxis(transform, 0), endValue, duration, TargetOf(transform));
}
TweenHandle DoLocalMoveY(Transform& transform, float endValue, float duration) {
    return StartValue(LocalAxis(transform, 1), endValue, duration, TargetOf(transform));
}
TweenHandle DoLocalMoveZ(Transform& transform, float endValue, float duration) {
    return StartValue(LocalAxis(transform, 2), endValue, duration, TargetOf(transform));
}
TweenHandle DoScale(Transform& transform, Vector3 endValue, float duration) {
    return StartValue(LocalScale(transform), endValue, duration, TargetOf(transform));
}
TweenHandle DoScale(Transform& transform, float endValue, float duration) {
    return DoScale(transform, Vector3(endValue), duration);
}

TweenHandle DoPunchScale(Transform& transform, Vector3 punch, float duration, int vibrations, float elasticity) {
    if (!IsFinite(punch)) throw std::invalid_argument("A punch must be finite");
    if (vibrations < 0) throw std::invalid_argument("A punch's vibrations cannot be negative");
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(elasticity >= 0.f && elasticity <= 1.f)) throw std::invalid_argument("A punch's elasticity must be between 0 and 1");
    return Start(std::make_shared<detail::PunchTween>(LocalScale(transform), punch, vibrations, elasticity), duration,
                 TargetOf(transform));
}

TweenHandle DoJump(Transform& transform, Vector3 endValue, float jumpPower, int numJumps, float duration) {
    return StartJump(WorldPosition(transform), transform, endValue, jumpPower, numJumps, duration);
}

TweenHandle DoLocalJump(Transform& transform, Vector3 endValue, float jumpPower, int numJumps, float duration) {
    return StartJump(LocalPosition(transform), transform, endValue, jumpPower, numJumps, duration);
}

TweenHandle DoPath(Transform& transform, std::vector<Vector3> waypoints, float duration, int resolution) {
    return StartPath(WorldPosition(transform), transform, std::move(waypoints), duration, resolution);
}

TweenHandle DoLocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration, int resolution) {
    return StartPath(LocalPosition(transform), transform, std::move(waypoints), duration, resolution);
}

// Goes to the manager directly, still empty. There is no duration to check, as it keeps the
// default of 0 here, and no target to set.
Sequence NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    Manager().Add(core);
    return Sequence(std::move(core));
}

// The wait is the tween's duration rather than its delay, and the callback is its endAction.
// ReachEnd runs that before onComplete, so the caller can still set an onComplete on the returned
// handle. With 2 seconds, the callback runs in the step that brings the position to 2.
TweenHandle DelayedCall(float delaySeconds, std::function<void()> callback, bool ignoreTimeScale) {
    auto core = std::make_shared<detail::IntervalTween>();
    core->ease = Ease::Linear;
    core->unscaledTime = ignoreTimeScale;
    core->endAction = std::move(callback);
    Engine::MainThreadQueue& mainThread = Engine::Runtime::Current().mainThread();
    if (mainThread.IsMainThread()) return Start(std::move(core), delaySeconds, nullptr);

    // Notifications of outside services arrive on their own threads and schedule retries from
    // there; the tween is made here and taken in by the main thread at its next frame.
    CheckDuration(delaySeconds);
    // Set before posting, so the main thread receives a finished tween.
    core->duration = delaySeconds;
    // Manager() is called inside the posted task so that the manager is looked up, created if need
    // be, and changed on the main thread only. The captured copy keeps the tween alive even if the
    // caller drops the handle before then.
    mainThread.Post([core] { Manager().Add(core); });
    return TweenHandle(std::move(core));
}

// Uses ExistingManager() rather than Manager(), so a kill during shutdown or before the first
// tween creates nothing and returns 0.
int Kill(const Engine::Object& target, bool complete) {
    TweenManager* manager = ExistingManager();
    return manager != nullptr ? manager->Kill(target, complete) : 0;
}

int Kill(const Transform& transform, bool complete) { return Kill(transform.sceneObject(), complete); }

int Kill(const TweenId& id, bool complete) {
    TweenManager* manager = ExistingManager();
    return manager != nullptr ? manager->Kill(id, complete) : 0;
}

int KillAll(bool complete) {
    TweenManager* manager = ExistingManager();
    return manager != nullptr ? manager->KillAll(complete) : 0;
}

// No manager means no tweens, so the answer is false without needing a runtime.
bool IsTweening(const Engine::Object& target, bool onlyPlaying) {
    const TweenManager* manager = ExistingManager();
    return manager != nullptr && manager->IsTweening(target, onlyPlaying);
}

bool IsTweening(const Transform& transform, bool onlyPlaying) { return IsTweening(transform.sceneObject(), onlyPlaying); }

bool IsTweening(const TweenId& id, bool onlyPlaying) {
    const TweenManager* manager = ExistingManager();
    return manager != nullptr && manager->IsTweening(id, onlyPlaying);
}

}  // namespace Tween
