#pragma once

#include <Tween/AnimationCurve.h>
#include <Tween/Ease.h>
#include <Tween/LoopType.h>
#include <Tween/TweenId.h>

#include <functional>
#include <memory>

namespace Engine {
class Object;
class Transform;
}  // namespace Engine

namespace Tween {

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

// What every handle can do. A handle does not keep its tween alive: once the tween has ended
// (completed or killed) the handle reports it inactive and every operation on it does nothing, so a
// handle may be kept as long as one likes.
//
// A tween inside a sequence is played by its sequence: it can still be killed (the sequence then
// skips it), but pausing, playing, completing or rewinding it is ignored with a warning.
class HandleBase {
public:
    // Alive: neither killed nor (for tweens that are killed at their end) completed.
    bool IsActive() const;
    // Active, not paused and not at its end (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one pass, or with the delay and every loop (infinite for endless loops).
    float Duration(bool includeDelayAndLoops = false) const;

    // Stops the tween where it is; with `complete`, first jumps to its end as Complete() does.
    // OnKill runs, OnComplete only when completing.
    void Kill(bool complete = false) const;
    // Jumps to the end values at once, then runs the end callbacks (a delayed call's action,
    // OnComplete) and, for tweens that are killed at their end, OnKill. An endless tween ends
    // where its current forward pass ends.
    void Complete() const;
    // Back to the start values, before the delay, and paused.
    void Rewind() const;
    // Back to the start and playing.
    void Restart() const;

    explicit operator bool() const { return IsActive(); }

protected:
    HandleBase() = default;
    explicit HandleBase(std::shared_ptr<detail::TweenCore> core);

    void DoSetEase(Ease ease) const;
    void DoSetEase(const AnimationCurve& curve) const;
    void DoSetDelay(float seconds) const;
    void DoSetLoops(int loops, LoopType type) const;
    void DoSetUpdate(bool useUnscaledTime) const;
    void DoSetTarget(const Engine::Object& target) const;
    void DoSetTarget(const Engine::Transform& transform) const;
    void DoSetId(TweenId id) const;
    void DoSetRelative(bool relative) const;
    void DoSetAutoKill(bool autoKill) const;
    void DoFrom(bool relative) const;
    void DoOnUpdate(std::function<void()> callback) const;
    void DoOnComplete(std::function<void()> callback) const;
    void DoOnKill(std::function<void()> callback) const;
    void DoPause() const;
    void DoPlay() const;

    std::shared_ptr<detail::TweenCore> Lock() const { return core_.lock(); }

private:
    friend class TweenHandle;
    std::weak_ptr<detail::TweenCore> core_;
};

// The fluent settings, each returning the handle it was called on:
//   Tween::DoMove(transform, target, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(done);
// Settings are read when the tween starts (after its delay) or, for a tween placed in a sequence,
// when it is placed; changing the timing of a tween that is in a sequence is an error.
template <class Self>
class TweenApi : public HandleBase {
public:
    Self& SetEase(Ease ease) { return DoSetEase(ease), self(); }
    // A custom ease: the curve's keys span the tween from its first key's time to its last's, and
    // its value is the fraction of the way (it may leave [0, 1]). An empty curve is an error.
    Self& SetEase(const AnimationCurve& curve) { return DoSetEase(curve), self(); }
    Self& SetDelay(float seconds) { return DoSetDelay(seconds), self(); }
    // loops: the number of passes, -1 for endless (0 counts as 1).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return DoSetLoops(loops, type), self(); }
    // true: real time, unaffected by the time scale; false (the default): game time. A tween
    // inside a sequence follows its sequence's clock.
    Self& SetUpdate(bool useUnscaledTime) { return DoSetUpdate(useUnscaledTime), self(); }
    // The object the tween belongs to: Kill/IsTweening of the object find it, and the tween stops
    // without touching anything once the object is destroyed. Transform tweens target their
    // transform's scene object already.
    Self& SetTarget(const Engine::Object& target) { return DoSetTarget(target), self(); }
    Self& SetTarget(const Engine::Transform& transform) { return DoSetTarget(transform), self(); }  // its object
    Self& SetId(TweenId id) { return DoSetId(std::move(id)), self(); }
    // The end value counts from the start value (move by, instead of move to).
    Self& SetRelative(bool relative = true) { return DoSetRelative(relative), self(); }
    // false: the tween survives its end (inactive tweens cannot be replayed; these can).
    Self& SetAutoKill(bool autoKill) { return DoSetAutoKill(autoKill), self(); }
    // Plays from the given end value (or the current value plus it, when relative) back to the
    // current value; the value jumps to the from-value at once. Value tweens only.
    Self& From(bool relative = false) { return DoFrom(relative), self(); }
    // Every step of the tween, after the new value is set.
    Self& OnUpdate(std::function<void()> callback) { return DoOnUpdate(std::move(callback)), self(); }
    Self& OnComplete(std::function<void()> callback) { return DoOnComplete(std::move(callback)), self(); }
    Self& OnKill(std::function<void()> callback) { return DoOnKill(std::move(callback)), self(); }
    Self& Pause() { return DoPause(), self(); }
    Self& Play() { return DoPlay(), self(); }

protected:
    using HandleBase::HandleBase;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class TweenHandle : public TweenApi<TweenHandle> {
public:
    TweenHandle() = default;  // refers to nothing
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : TweenApi(std::move(core)) {}
    // Any handle, a sequence's too.
    TweenHandle(const HandleBase& other) { core_ = other.core_; }  // NOLINT: implicit by design

    // The same tween (also after it ended).
    bool operator==(const TweenHandle& other) const {
        return !core_.owner_before(other.core_) && !other.core_.owner_before(core_);
    }
    // Plumbing for the library.
    std::shared_ptr<detail::TweenCore> Core() const { return Lock(); }
};

// A timeline of tweens, callbacks and intervals that plays as one tween. Its ease is linear unless
// set. Killing a sequence ends the tweens in it too (their OnKill does not run). Its layout is fixed once it starts playing or is placed in another sequence; changing it
// after that, or placing a tween that has started, has ended, loops endlessly or already belongs
// to a sequence, is an error.
class Sequence : public TweenApi<Sequence> {
public:
    Sequence() = default;  // refers to nothing; see Tween::NewSequence()
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

    // At the end of the sequence.
    Sequence& Append(const TweenHandle& tween);
    // Beside the tween placed last (at the same start time).
    Sequence& Join(const TweenHandle& tween);
    // At the given time of the sequence (it may run past the current end).
    Sequence& Insert(float atTime, const TweenHandle& tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
    Sequence& AppendInterval(float seconds);
    // Moves everything placed so far later by `seconds`.
    Sequence& PrependInterval(float seconds);

private:
    std::shared_ptr<detail::SequenceCore> Sequenced() const;
};

}  // namespace Tween
