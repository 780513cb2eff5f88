/*
 * Turns a time position into a loop number and an eased progress, passes them to the derived kind
 * through Apply, and fires the callbacks. Advance adds time and calls Goto, which runs Startup
 * once the delay is over, then Show for the value and ReachEnd for the finish. Callbacks may kill
 * or move the tween midway, so each move takes a new seekCount_ and gives up when it finds the
 * count changed or the tween killed.
 */
#include "TweenCore.h"

#include "SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tween::detail {

void TweenCore::SetOnUpdate(std::function<void()> callback) {
    // Replacing the callback that is running would destroy it mid-call; it is swapped in afterwards.
    if (updateDepth_ > 0) {
        replacedOnUpdate_ = std::move(callback);
        // The flag is needed because an empty function is a valid replacement, meaning no callback
        // from now on.
        hasReplacedOnUpdate_ = true;
    } else {
        onUpdate_ = std::move(callback);
    }
}

const TweenCore& TweenCore::Root() const {
    const TweenCore* t = this;
    while (t->parent != nullptr) t = t->parent;
    return *t;
}

float TweenCore::EasedAt(float progress) const {
    if (curve) return curve->Evaluate(curve->startTime() + progress * (curve->endTime() - curve->startTime()));
    return Evaluate(ease, progress);
}

void TweenCore::Advance(double deltaSeconds) {
    if (killed || !playing || complete) return;
    Goto(position_ + deltaSeconds);
}

void TweenCore::Goto(double position) {
    if (killed) return;
    if (!TargetAlive()) {
        KillNow();
        return;
    }
    const double full = FullDuration();
    if (!(position > 0.0)) position = 0.0;  // NaN too
    if (position > full) position = full;
    position_ = position;
    const unsigned long long seek = ++seekCount_;

    if (position < delay) {
        // Waiting. A started tween sent back into its delay (by a sequence playing backwards)
        // shows its start.
        complete = false;
        if (started) Show(0, 0.0, seek);
        return;
    }
    // ResetToStart leaves `started` set, so a replay keeps the start values taken the first time.
    if (!started) {
        started = true;
        Startup();
        if (killed || seek != seekCount_) return;
    }

    const double elapsed = position - delay;
    long long loop = 0;
    // Stays 1.0 for a zero duration and for the exact end, so the last loop is shown finished
    // instead of a new one at its start. With delay 1, duration 2 and 3 loops, position 4 gives
    // loop 1 at 0.5, while position 7 gives 3 passes and so loop 2 at 1.0.
    double local = 1.0;
    if (duration <= 0.f) {
        loop = IsEndless() ? 0 : loops - 1;
    } else {
        const double passes = std::floor(elapsed / duration);
        if (!IsEndless() && passes >= loops) {
            loop = loops - 1;
        } else {
            loop = static_cast<long long>(passes);
            local = std::clamp((elapsed - passes * duration) / duration, 0.0, 1.0);
        }
    }
    if (!Show(loop, local, seek)) return;
    if (!IsEndless() && position >= full) {
        // A tween already at its end is shown again without firing the end callbacks twice; moving
        // it back before the end arms them again.
        if (!complete) ReachEnd();
    } else {
        complete = false;
    }
}

bool TweenCore::Show(long long loop, double local, unsigned long long seek) {
    const bool backward = loopType == LoopType::Yoyo && loop % 2 != 0;
    const double progress = backward ? 1.0 - local : local;
    Apply(EasedAt(static_cast<float>(progress)), loop, backward);
    if (killed || seek != seekCount_) return false;
    InvokeUpdate();
    return !killed && seek == seekCount_;
}

void TweenCore::InvokeUpdate() {
    if (!onUpdate_) return;
    struct Depth {
        TweenCore& t;
        explicit Depth(TweenCore& tween) : t(tween) { ++t.updateDepth_; }
        ~Depth() {
            // Only the outermost call swaps, since an update callback that moves its own tween
            // runs nested. Being in a destructor, the swap also happens when the callback throws.
            if (--t.updateDepth_ == 0 && t.hasReplacedOnUpdate_) {
                t.onUpdate_ = std::move(t.replacedOnUpdate_);
                t.replacedOnUpdate_ = nullptr;
                t.hasReplacedOnUpdate_ = false;
            }
        }
    } depth(*this);
    onUpdate_();
}

void TweenCore::ReachEnd() {
    complete = true;
    // A finished tween is marked dead before its callbacks run, so that whatever they do (even
    // throw) it is not stepped again.
    const bool finish = autoKill && parent == nullptr;
    if (finish) {
        killed = true;
        OnKilled();
    }
    auto fire = [finish](std::function<void()>& callback) {
        if (!callback) return;
        if (finish) {
            // Moved out first, so the function stays alive while it runs and cannot fire a second
            // time.
            auto once = std::move(callback);
            callback = nullptr;
            once();
        } else {
            auto copy = callback;  // a callback may replace itself while it runs
            copy();
        }
    };
    fire(endAction);
    fire(onComplete);
    if (finish) fire(onKill);
}

void TweenCore::CompleteNow() {
    if (killed) return;
    if (!TargetAlive()) {
        KillNow();
        return;
    }
    if (!IsEndless()) {
        if (!complete) Goto(FullDuration());
        return;
    }
    if (complete) return;
    // An endless tween has no end position to go to, so the current pass is finished here and
    // position_ stays as it is.
    const unsigned long long seek = ++seekCount_;
    if (!started) {
        started = true;
        Startup();
        if (killed || seek != seekCount_) return;
    }
    long long loop = 0;
    if (duration > 0.f) loop = static_cast<long long>(std::floor(std::max(0.0, position_ - delay) / duration));
    // With duration 2 and no delay, position 3 lies in returning loop 1; loop 2 is shown instead,
    // ending at progress 1 rather than 0.
    if (loopType == LoopType::Yoyo && loop % 2 != 0) ++loop;  // end where a forward pass ends
    if (!Show(loop, 1.0, seek)) return;
    ReachEnd();
}

void TweenCore::KillNow(bool notify) {
    if (killed) return;
    // Raised before the callbacks, so a nested kill returns at once and onKill runs at most once.
    killed = true;
    OnKilled();
    if (notify && onKill) {
        auto once = std::move(onKill);
        onKill = nullptr;
        once();
    }
}

void TweenCore::ResetToStart() {
    if (killed) return;
    // Makes a Goto that is still running further up the stack stop after its callback returns.
    ++seekCount_;
    if (started) {
        if (!TargetAlive()) {
            KillNow();
            return;
        }
        RestoreStart();
    }
    position_ = 0.0;
    complete = false;
}

void TweenCore::SetFrom(bool) { throw std::logic_error("Only value tweens can play from their end value"); }

}  // namespace Tween::detail
