#pragma once

// Tweens: values, positions and scales animated over time with easing, loops, sequences and delayed
// calls, stepped once per frame by the engine.
//
//   auto slide = Tween::DoLocalMoveX(panel, 120.f, 0.3f).SetEase(Tween::Ease::OutCubic).OnComplete(done);
//   Tween::DelayedCall(1.f, [] { OpenResults(); });          // real time: ignores the time scale
//   Tween::Kill(panel.sceneObject());                          // every tween of the object
//
// Values the engine does not own (a UI rectangle's anchored position, the opacity of a group or an
// image, a counter on screen) are tweened through a getter and a setter, with the object they belong
// to as the target so that the tween stops when the object goes:
//
//   Tween::DoFloat(group, [&] { return group.alpha(); }, [&](float a) { group.SetAlpha(a); }, 1.f, 0.3f);
//
// Everything runs on the main thread (a delayed call may be made from any thread). Each tween
// starts from the value it finds when its delay is over; the default ease is OutQuad (Linear for
// sequences).

#include <Engine/Math.h>
#include <Tween/AnimationCurve.h>
#include <Tween/CatmullRomPath.h>
#include <Tween/Ease.h>
#include <Tween/LoopType.h>
#include <Tween/TweenHandle.h>
#include <Tween/TweenId.h>
#include <Tween/TweenManager.h>

#include <functional>
#include <vector>

namespace Engine {
class Object;
class Transform;
}  // namespace Engine

namespace Tween {

// The manager of the current engine runtime, made (and hooked into the runtime's tween stage) on
// first use; each new runtime gets a new one. Without a runtime this is an error (std::logic_error).
TweenManager& Manager();

// Durations and delays are seconds; a negative or non-finite one is an error (std::invalid_argument),
// as are a non-finite start or end value and missing getters or setters.

TweenHandle DoFloat(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
TweenHandle DoFloat(const Engine::Object& target, std::function<float()> getter, std::function<void(float)> setter,
                    float endValue, float duration);
// From `from` to `to`, handing the value of every step to `onValue`.
TweenHandle DoValue(float from, float to, float duration, std::function<void(float)> onValue);
TweenHandle DoVector3(std::function<Engine::Vector3()> getter, std::function<void(Engine::Vector3)> setter,
                      Engine::Vector3 endValue, float duration);
TweenHandle DoVector3(const Engine::Object& target, std::function<Engine::Vector3()> getter,
                      std::function<void(Engine::Vector3)> setter, Engine::Vector3 endValue, float duration);

// Transform tweens target the transform's scene object. The one-axis moves leave the other axes to
// whatever else moves them.
TweenHandle DoMove(Engine::Transform& transform, Engine::Vector3 endValue, float duration);
TweenHandle DoMoveX(Engine::Transform& transform, float endValue, float duration);
TweenHandle DoMoveY(Engine::Transform& transform, float endValue, float duration);
TweenHandle DoMoveZ(Engine::Transform& transform, float endValue, float duration);
TweenHandle DoLocalMove(Engine::Transform& transform, Engine::Vector3 endValue, float duration);
TweenHandle DoLocalMoveX(Engine::Transform& transform, float endValue, float duration);
TweenHandle DoLocalMoveY(Engine::Transform& transform, float endValue, float duration);
TweenHandle DoLocalMoveZ(Engine::Transform& transform, float endValue, float duration);
TweenHandle DoScale(Engine::Transform& transform, Engine::Vector3 endValue, float duration);
TweenHandle DoScale(Engine::Transform& transform, float endValue, float duration);

// Kicks the local scale by `punch` and lets it swing back: `vibrations` swings through the start
// scale (0: out and back once), `elasticity` in [0, 1] how far the swings go past the start (0: not
// at all). Ends exactly at the start scale.
TweenHandle DoPunchScale(Engine::Transform& transform, Engine::Vector3 punch, float duration, int vibrations = 10,
                         float elasticity = 1.f);

// Hops to `endValue` in `numJumps` (at least 1) parabolic hops rising `jumpPower` above the straight
// line (along y); the last one lands on the end value.
TweenHandle DoJump(Engine::Transform& transform, Engine::Vector3 endValue, float jumpPower, int numJumps, float duration);
TweenHandle DoLocalJump(Engine::Transform& transform, Engine::Vector3 endValue, float jumpPower, int numJumps,
                        float duration);

// Travels at constant speed along a Catmull-Rom curve from where the transform is through the
// waypoints (at least one), passing through each; `resolution` samples per segment measure the
// curve's length.
TweenHandle DoPath(Engine::Transform& transform, std::vector<Engine::Vector3> waypoints, float duration,
                   int resolution = 10);
TweenHandle DoLocalPath(Engine::Transform& transform, std::vector<Engine::Vector3> waypoints, float duration,
                        int resolution = 10);

// An empty sequence, ready to be filled.
Sequence NewSequence();

// Calls `callback` once `delaySeconds` have passed: of real time when ignoring the time scale (the
// default), of game time otherwise. Killing the returned tween cancels the call; completing it
// makes the call at once. It may be called from any thread: made elsewhere than on the main thread,
// it is taken in (and its time starts) at the main thread's next frame, and its handle is for the
// main thread to use.
TweenHandle DelayedCall(float delaySeconds, std::function<void()> callback, bool ignoreTimeScale = true);

// Stop every tween of a target or an id (inside sequences too) and return how many; with
// `complete`, each first jumps to its end. Without a runtime or manager there is nothing to stop.
int Kill(const Engine::Object& target, bool complete = false);
int Kill(const Engine::Transform& transform, bool complete = false);  // the transform's scene object
int Kill(const TweenId& id, bool complete = false);
int KillAll(bool complete = false);

bool IsTweening(const Engine::Object& target, bool onlyPlaying = false);
bool IsTweening(const Engine::Transform& transform, bool onlyPlaying = false);
bool IsTweening(const TweenId& id, bool onlyPlaying = false);

}  // namespace Tween
