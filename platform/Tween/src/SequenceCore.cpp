/*
 * Plays child tweens and callbacks from one timeline, kept as entries sorted by start time. The
 * building calls check that the layout may still change, place an entry and extend the length.
 * During playback Apply turns an eased fraction into a timeline time and moves cursor_ there
 * through RunForward or RunBackward, which position each child by its own local time. Children and
 * callbacks can kill or seek the sequence while it runs, so both runs check for that after every
 * call.
 */
#include "SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tween::detail {
namespace {

void CheckTime(double seconds, const char* what) {
    if (!std::isfinite(seconds) || seconds < 0.0) throw std::invalid_argument(what);
}

}  // namespace

void SequenceCore::CheckChangeable() const {
    if (killed) throw std::logic_error("The sequence has ended");
    if (parent != nullptr) throw std::logic_error("A sequence cannot change once it is part of another sequence");
    if (started || position() > 0.0) throw std::logic_error("A sequence cannot change once it has started playing");
}

// Only checks; Insert sets the parent afterwards. Comparing with this is enough to prevent cycles,
// because a sequence that already has a parent is turned away by CheckChangeable.
void SequenceCore::Adopt(TweenCore& tween) const {
    if (&tween == this) throw std::invalid_argument("A sequence cannot contain itself");
    if (tween.killed) throw std::invalid_argument("A tween that has ended cannot join a sequence");
    if (tween.parent != nullptr) throw std::logic_error("The tween is already part of a sequence");
    if (tween.started || tween.position() > 0.0) {
        throw std::logic_error("A tween that has started playing cannot join a sequence");
    }
    if (tween.IsEndless()) throw std::invalid_argument("A tween with endless loops cannot be part of a sequence");
}

void SequenceCore::Place(double atTime, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
    // upper_bound puts a new entry after those with the same start, so ties run forward in the
    // order they were placed.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), atTime,
                                     [](double t, const Entry& e) { return t < e.start; });
    entries_.insert(at, Entry{atTime, std::move(tween), std::move(callback)});
}

void SequenceCore::Extend(double end) {
    length_ = std::max(length_, end);
    duration = static_cast<float>(length_);
}

// Starts at the current end, intervals included: a 1 s tween, a 0.5 s interval and a 2 s tween
// start the second tween at 1.5 and give a length of 3.5.
void SequenceCore::Append(std::shared_ptr<TweenCore> tween) { Insert(length_, std::move(tween)); }

// lastStart_ follows tweens only, so a callback added in between does not change what Join lines
// up with.
void SequenceCore::Join(std::shared_ptr<TweenCore> tween) { Insert(lastStart_, std::move(tween)); }

void SequenceCore::Insert(double atTime, std::shared_ptr<TweenCore> tween) {
    CheckChangeable();
    CheckTime(atTime, "A sequence's times must be finite and not negative");
    if (!tween) throw std::invalid_argument("A tween that has ended cannot join a sequence");
    Adopt(*tween);
    tween->parent = this;
    // Read before the pointer is moved into Place, which leaves tween empty.
    const double end = atTime + tween->FullDuration();
    Place(atTime, std::move(tween), nullptr);
    lastStart_ = atTime;
    Extend(end);
}

void SequenceCore::AppendCallback(std::function<void()> callback) { InsertCallback(length_, std::move(callback)); }

void SequenceCore::InsertCallback(double atTime, std::function<void()> callback) {
    CheckChangeable();
    CheckTime(atTime, "A sequence's times must be finite and not negative");
    if (!callback) throw std::invalid_argument("A sequence callback must be callable");
    Place(atTime, nullptr, std::move(callback));
    Extend(atTime);
}

void SequenceCore::AppendInterval(double seconds) {
    CheckChangeable();
    CheckTime(seconds, "An interval must be finite and not negative");
    Extend(length_ + seconds);
}

void SequenceCore::PrependInterval(double seconds) {
    CheckChangeable();
    CheckTime(seconds, "An interval must be finite and not negative");
    // Shifting every entry by the same amount keeps the list sorted.
    for (Entry& e : entries_) e.start += seconds;
    lastStart_ += seconds;
    Extend(length_ + seconds);
}

void SequenceCore::ForEachChild(const std::function<void(TweenCore&)>& visit) const {
    for (const Entry& e : entries_) {
        if (e.tween) visit(*e.tween);
    }
}

void SequenceCore::Apply(float eased, long long loop, bool backward) {
    // The last pass ends exactly at the end of the timeline, whatever rounding the ease did.
    double time = eased >= 1.f ? length_ : std::clamp(static_cast<double>(eased) * length_, 0.0, length_);
    if (loop != shownLoop_) {
        if (shownLoop_ >= 0) {
            // Finish the pass that was showing, so that its tweens end and its callbacks fire.
            const bool wasBackward = loopType == LoopType::Yoyo && shownLoop_ % 2 != 0;
            // False means that something called during the run killed or sought the sequence, so
            // the state here is no longer this call's to change.
            if (!(wasBackward ? RunBackward(cursor_, 0.0) : RunForward(cursor_, length_))) return;
            // A restarting pass needs its children back at their start values; a yoyo pass
            // continues from where the last one ended.
            if (!backward && loopType == LoopType::Restart) {
                RestoreChildren();
                if (killed) return;
            }
        }
        shownLoop_ = loop;
        // A forward pass begins below zero so that a callback placed at 0 still satisfies from <
        // e.start and fires.
        cursor_ = backward ? length_ : -1.0;
    }
    if (backward) {
        RunBackward(cursor_, time);
    } else {
        RunForward(cursor_, time);
    }
}

// Moves the children from one time to a later one, in start order. A callback fires when from <
// start <= to, hence once per pass as the cursor advances. If interrupted, it returns false and
// leaves cursor_ as the interrupting call set it.
bool SequenceCore::RunForward(double from, double to) {
    const auto seek = seekCount();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.start > to) break;
        if (e.tween) {
            TweenCore& t = *e.tween;
            if (t.killed) continue;
            const double end = e.start + t.FullDuration();
            if (from >= end) continue;  // already ended in this pass
            // Local time, capped at the child's end: for a 2 s child starting at 1, to = 1.5 gives
            // 0.5 and to = 5 gives 2.
            t.Goto(std::min(to - e.start, t.FullDuration()));
        } else if (from < e.start) {
            e.callback();
        } else {
            continue;
        }
        if (killed || seekCount() != seek) return false;
    }
    cursor_ = to;
    return true;
}

// Mirror of RunForward, visiting the latest entries first. Children that start at or after from,
// or end at or before to, are left alone; the rest go to their local time, but not below 0. A 2 s
// child starting at 1 goes to 1 when to = 2.
bool SequenceCore::RunBackward(double from, double to) {
    const auto seek = seekCount();
    for (std::size_t i = entries_.size(); i-- > 0;) {
        Entry& e = entries_[i];
        if (!e.tween || e.tween->killed) continue;  // callbacks fire on forward passes only
        TweenCore& t = *e.tween;
        if (from <= e.start) continue;  // not entered in this pass
        if (to >= e.start + t.FullDuration()) continue;
        t.Goto(std::max(to - e.start, 0.0));
        if (killed || seekCount() != seek) return false;
    }
    cursor_ = to;
    return true;
}

void SequenceCore::RestoreChildren() {
    // Latest first, so that where two tweens drive the same value, the earliest one's start wins.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        if (entries_[i].tween) entries_[i].tween->ResetToStart();
    }
}

void SequenceCore::RestoreStart() {
    RestoreChildren();
    // No pass is showing now, so the next Apply opens one without first finishing an old pass.
    shownLoop_ = -1;
    cursor_ = -1.0;
}

void SequenceCore::OnKilled() {
    for (Entry& e : entries_) {
        if (e.tween) e.tween->KillNow(false);
    }
}

}  // namespace Tween::detail
