#pragma once

#include "TweenCore.h"

#include <memory>
#include <vector>

namespace Tween::detail {

// A timeline of tweens and callbacks, each placed at a time of the sequence. The sequence drives
// the tweens it holds (they leave the manager) and is itself a tween: it has a delay, loops and an
// ease of its own, which bends its timeline (linear by default, so the timeline runs as laid out).
// Its layout is fixed once it has started or joined another sequence.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    void Append(std::shared_ptr<TweenCore> tween);
    void Join(std::shared_ptr<TweenCore> tween);
    void Insert(double atTime, std::shared_ptr<TweenCore> tween);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(double atTime, std::function<void()> callback);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);

    void ForEachChild(const std::function<void(TweenCore&)>& visit) const override;

protected:
    void Apply(float eased, long long loop, bool backward) override;
    void RestoreStart() override;
    void OnKilled() override;

private:
    struct Entry {
        double start;
        std::shared_ptr<TweenCore> tween;   // or
        std::function<void()> callback;
    };

    void CheckChangeable() const;
    void Adopt(TweenCore& tween) const;
    void Place(double atTime, std::shared_ptr<TweenCore> tween, std::function<void()> callback);
    void Extend(double end);
    void RestoreChildren();
    // Both return false when a callback killed or moved the sequence meanwhile.
    bool RunForward(double from, double to);
    bool RunBackward(double from, double to);

    std::vector<Entry> entries_;  // by start time; entries with equal times keep their order
    double length_ = 0.0;         // one pass
    double lastStart_ = 0.0;      // where the last tween was placed (Join places beside it)
    long long shownLoop_ = -1;    // -1: nothing shown since the start
    double cursor_ = -1.0;        // timeline time shown last; -1 is before the start
};

}  // namespace Tween::detail
