#pragma once

#include <Engine/Object.h>
#include <Tween/AnimationCurve.h>
#include <Tween/Ease.h>
#include <Tween/LoopType.h>
#include <Tween/TweenId.h>

#include <functional>
#include <limits>
#include <memory>

namespace Tween::detail {

class SequenceCore;

// The timeline shared by every kind of tween: delay, duration, loops, easing, callbacks and the
// play state. A derived kind says what the eased progress does (moves a transform, sets a value,
// drives the tweens of a sequence).
//
// Re-entrancy: callbacks may kill, complete or rewind any tween, this one included, and may create
// new ones. Killing only raises a flag (owners drop killed tweens when it is safe), and after every
// callback the timeline checks whether it was killed or moved before going on.
class TweenCore {
public:
    virtual ~TweenCore() = default;
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- Settings -----------------------------------------------------------------------------
    float duration = 0.f;  // one loop, in seconds
    float delay = 0.f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::shared_ptr<const AnimationCurve> curve;  // replaces `ease` when set
    bool unscaledTime = false;
    bool autoKill = true;
    bool relative = false;
    // The scene object the tween acts on: while it is set, the tween stops (without touching it)
    // once the object is destroyed.
    Engine::Ref<Engine::Object> target;
    const Engine::Object* targetKey = nullptr;  // identity only, never dereferenced
    TweenId id;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    // Runs when the end is reached, before onComplete (the action of a delayed call).
    std::function<void()> endAction;
    SequenceCore* parent = nullptr;  // the sequence that owns and drives this tween

    void SetOnUpdate(std::function<void()> callback);

    // --- State --------------------------------------------------------------------------------
    bool started = false;   // start values taken (the delay is over)
    bool complete = false;  // the end was reached (tweens that are not killed at the end stay so)
    bool killed = false;
    bool playing = true;

    bool IsEndless() const { return loops < 0; }
    double FullDuration() const {
        return IsEndless() ? std::numeric_limits<double>::infinity()
                           : static_cast<double>(delay) + static_cast<double>(duration) * loops;
    }
    double position() const { return position_; }
    bool HasTarget() const { return targetKey != nullptr; }
    bool TargetAlive() const { return targetKey == nullptr || static_cast<bool>(target); }
    // The tween or, for a tween inside a sequence, its outermost sequence.
    const TweenCore& Root() const;

    // Steps a tween that its owner plays (the manager, for tweens outside sequences).
    void Advance(double deltaSeconds);
    // Puts the tween in the state of the given time since it started (delay included), firing the
    // callbacks it reaches on the way.
    void Goto(double position);
    // Jumps to the end and fires the end callbacks. An endless tween ends where its current pass
    // forward ends.
    void CompleteNow();
    void KillNow(bool notify = true);
    // Back to the start values, before the delay.
    void ResetToStart();

    // From here the tween plays from `value` (its end value, or relative to the current value)
    // back to the current value; the target takes the from-value at once.
    virtual void SetFrom(bool isRelative);

    // Calls `visit` on every tween this one drives (sequences only).
    virtual void ForEachChild(const std::function<void(TweenCore&)>& visit) const { (void)visit; }

protected:
    virtual void Startup() {}
    // Shows the eased progress of the given loop (`backward`: a returning yoyo pass).
    virtual void Apply(float eased, long long loop, bool backward) = 0;
    // Restores what Startup found; by default the state at progress 0.
    virtual void RestoreStart() { Apply(EasedAt(0.f), 0, false); }
    virtual void OnKilled() {}

    float EasedAt(float progress) const;
    // Changes whenever the tween is moved; a caller that sees it change across a callback knows the
    // callback took the tween elsewhere.
    unsigned long long seekCount() const { return seekCount_; }

private:
    bool Show(long long loop, double local, unsigned long long seek);  // false: killed or moved meanwhile
    void ReachEnd();
    void InvokeUpdate();

    double position_ = 0.0;
    unsigned long long seekCount_ = 0;  // tells a callback's caller that the callback moved the tween
    std::function<void()> onUpdate_;
    std::function<void()> replacedOnUpdate_;
    bool hasReplacedOnUpdate_ = false;
    int updateDepth_ = 0;
};

}  // namespace Tween::detail
