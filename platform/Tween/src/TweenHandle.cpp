/*
 * Implements the handles through which callers steer a tween. Each call locks the core first and,
 * when it is gone, does nothing or returns a neutral answer; building a sequence throws instead.
 * Settings are written straight into the core, where the next step picks them up. A tween inside a
 * sequence follows the sequence's clock, so changing its timing throws, while playback calls on it
 * log a warning and are ignored.
 */
#include <Tween/TweenHandle.h>

#include "SequenceCore.h"
#include "TweenCore.h"

#include <Engine/Log.h>
#include <Engine/SceneObject.h>
#include <Engine/Transform.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace Tween {

using detail::TweenCore;

namespace {

// Timing decides where a tween sits in its sequence, which was worked out when it was placed.
void CheckTimingChangeable(const TweenCore& t) {
    if (t.parent != nullptr) throw std::logic_error("The timing of a tween cannot change once it is part of a sequence");
}

// Returns true when the caller must stop. This warns instead of throwing because the request does
// no harm to the sequence's layout.
bool IgnoredInsideSequence(const TweenCore& t, const char* operation) {
    if (t.parent == nullptr) return false;
    Engine::Log::Warning(std::string("A tween inside a sequence is played by its sequence; ") + operation + " is ignored");
    return true;
}

// The pause state is read from the outermost sequence, since that is what gets stepped. A child
// counts as playing until it is complete, even if its own start time has not come yet.
bool IsPlayingNow(const TweenCore& t) {
    const TweenCore& root = t.Root();
    return !t.complete && root.playing && !root.complete;
}

}  // namespace

HandleBase::HandleBase(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

bool HandleBase::IsActive() const {
    const auto c = Lock();
    return c && !c->killed;
}

bool HandleBase::IsPlaying() const {
    const auto c = Lock();
    return c && !c->killed && IsPlayingNow(*c);
}

bool HandleBase::IsComplete() const {
    const auto c = Lock();
    return c && !c->killed && c->complete;
}

// With delay 1, duration 2 and 3 loops this gives 7, or 2 without delay and loops. An endless
// tween gives infinity when they are included.
float HandleBase::Duration(bool includeDelayAndLoops) const {
    const auto c = Lock();
    if (!c) return 0.f;
    return includeDelayAndLoops ? static_cast<float>(c->FullDuration()) : c->duration;
}

void HandleBase::Kill(bool complete) const {
    const auto c = Lock();
    if (!c || c->killed) return;
    if (complete) {
        if (c->parent == nullptr) {
            c->CompleteNow();
        } else if (!c->IsEndless()) {
            // A child is taken to its own end without moving the sequence. An endless child has no
            // such end and is killed where it stands.
            c->Goto(c->FullDuration());
        }
    }
    // Does nothing if completing already killed the tween through autoKill, so onKill does not run
    // twice.
    c->KillNow();
}

void HandleBase::Complete() const {
    const auto c = Lock();
    if (!c || c->killed || IgnoredInsideSequence(*c, "Complete")) return;
    c->CompleteNow();
}

void HandleBase::Rewind() const {
    const auto c = Lock();
    if (!c || c->killed || IgnoredInsideSequence(*c, "Rewind")) return;
    // Resetting fires no callbacks unless the target is gone, and leaves `playing` alone; that
    // flag is the whole difference between Rewind and Restart.
    c->ResetToStart();
    c->playing = false;
}

void HandleBase::Restart() const {
    const auto c = Lock();
    if (!c || c->killed || IgnoredInsideSequence(*c, "Restart")) return;
    c->ResetToStart();
    c->playing = true;
}

void HandleBase::DoSetEase(Ease ease) const {
    if (const auto c = Lock()) {
        c->ease = ease;
        // EasedAt prefers a curve over the ease, so a curve left in place would hide the new
        // setting.
        c->curve.reset();
    }
}

// The curve is copied, so later changes to the caller's curve do not reach the tween. An empty one
// has no first and last key to stretch the progress over.
void HandleBase::DoSetEase(const AnimationCurve& curve) const {
    if (curve.empty()) throw std::invalid_argument("An easing curve needs at least one key");
    if (const auto c = Lock()) c->curve = std::make_shared<const AnimationCurve>(curve);
}

void HandleBase::DoSetDelay(float seconds) const {
    if (!std::isfinite(seconds) || seconds < 0.f) throw std::invalid_argument("A tween's delay must be finite and not negative");
    if (const auto c = Lock()) {
        CheckTimingChangeable(*c);
        c->delay = seconds;
    }
}

// Zero loops is taken as 1, and only -1 means endless. The arguments are checked before the lock,
// so a bad count throws even if the tween is gone.
void HandleBase::DoSetLoops(int loops, LoopType type) const {
    if (loops < -1) throw std::invalid_argument("Loops must be a count, or -1 for endless loops");
    if (const auto c = Lock()) {
        CheckTimingChangeable(*c);
        c->loops = loops == 0 ? 1 : loops;
        c->loopType = type;
    }
}

void HandleBase::DoSetUpdate(bool useUnscaledTime) const {
    if (const auto c = Lock()) c->unscaledTime = useUnscaledTime;
}

// Changes which object's destruction stops the tween, not what it writes to: its getter and setter
// stay the same.
void HandleBase::DoSetTarget(const Engine::Object& target) const {
    if (const auto c = Lock()) {
        c->target = Engine::Ref<Engine::Object>(const_cast<Engine::Object*>(&target));
        c->targetKey = &target;
    }
}

void HandleBase::DoSetTarget(const Engine::Transform& transform) const { DoSetTarget(transform.sceneObject()); }

void HandleBase::DoSetId(TweenId id) const {
    if (const auto c = Lock()) c->id = std::move(id);
}

void HandleBase::DoSetRelative(bool relative) const {
    if (const auto c = Lock()) c->relative = relative;
}

void HandleBase::DoSetAutoKill(bool autoKill) const {
    if (const auto c = Lock()) c->autoKill = autoKill;
}

// Killed tweens are skipped because playing from a value writes to the target at once. Kinds
// without support for it throw from TweenCore::SetFrom.
void HandleBase::DoFrom(bool relative) const {
    if (const auto c = Lock(); c && !c->killed) c->SetFrom(relative);
}

// Goes through SetOnUpdate because the running update callback may replace itself. onComplete and
// onKill can be assigned directly, as they are run from a copy or after being moved out.
void HandleBase::DoOnUpdate(std::function<void()> callback) const {
    if (const auto c = Lock()) c->SetOnUpdate(std::move(callback));
}

void HandleBase::DoOnComplete(std::function<void()> callback) const {
    if (const auto c = Lock()) c->onComplete = std::move(callback);
}

void HandleBase::DoOnKill(std::function<void()> callback) const {
    if (const auto c = Lock()) c->onKill = std::move(callback);
}

void HandleBase::DoPause() const {
    const auto c = Lock();
    if (!c || c->killed || IgnoredInsideSequence(*c, "Pause")) return;
    c->playing = false;
}

// Does not rewind: a completed tween that was kept stays at its end, as Advance skips it, until
// Restart is called.
void HandleBase::DoPlay() const {
    const auto c = Lock();
    if (!c || c->killed || IgnoredInsideSequence(*c, "Play")) return;
    c->playing = true;
}

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : TweenApi(std::move(core)) {}

// The downcast holds because the constructor accepts nothing but a SequenceCore. Losing a step of
// the layout silently would be hard to notice, so an ended sequence throws here, unlike the
// setters above.
std::shared_ptr<detail::SequenceCore> Sequence::Sequenced() const {
    auto c = std::static_pointer_cast<detail::SequenceCore>(Lock());
    if (!c) throw std::logic_error("The sequence has ended");
    return c;
}

// This and the calls below return the sequence itself for chaining; placement and its checks are
// left to the core.
Sequence& Sequence::Append(const TweenHandle& tween) {
    Sequenced()->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    Sequenced()->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenHandle& tween) {
    Sequenced()->Insert(atTime, tween.Core());
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Sequenced()->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    Sequenced()->InsertCallback(atTime, std::move(callback));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Sequenced()->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    Sequenced()->PrependInterval(seconds);
    return *this;
}

}  // namespace Tween
