/*
 * Turns eased progress into values written through each tween's accessor. Punch and jump offsets
 * are computed from a start captured at startup, so no frame builds on the last one written.
 */
#include "ValueTweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Tween::detail {

template <class T>
void ValueTween<T>::SetFrom(bool isRelative) {
    if (started || position() > 0.0) throw std::logic_error("A tween can only be set to play from its end value before it starts");
    if (!TargetAlive()) return;
    const T current = access_.get();
    const T from = isRelative ? current + end_ : end_;
    end_ = current;
    // The end is now absolute, so Startup must not add the start again. With current 2 and a
    // relative end of 3, the tween runs from 5 back to 2.
    relative = false;
    start_ = from;
    haveStart_ = true;
    access_.set(from);
}

template class ValueTween<float>;
template class ValueTween<Engine::Vector3>;

void PunchTween::Apply(float eased, long long, bool) {
    const float p = std::clamp(eased, 0.f, 1.f);
    if (p >= 1.f) {
        access_.set(start_);
        return;
    }
    // Each vibration swings out and back through the start once; elasticity scales the swings to
    // the far side of the start.
    const float halfSwings = static_cast<float>(std::max(1, 2 * vibrations_));
    // With 2 vibrations there are 4 half swings; p = 0.125 gives sine 1, scaled to 0.875 of the
    // punch.
    float wave = std::sin(std::numbers::pi_v<float> * halfSwings * p);
    if (wave < 0.f) wave *= elasticity_;
    access_.set(start_ + punch_ * (wave * (1.f - p)));
}

void JumpTween::Apply(float eased, long long, bool) {
    // Overshooting easing may carry the line past the end; only the hop uses clamped progress.
    Engine::Vector3 position = start_ + (end_ - start_) * eased;
    const float p = std::clamp(eased, 0.f, 1.f);
    const float along = p * static_cast<float>(jumps_);
    const float hop = p >= 1.f ? 0.f : along - std::floor(along);
    position.y += power_ * 4.f * hop * (1.f - hop);
    access_.set(position);
}

void PathTween::Startup() {
    const Engine::Vector3 start = access_.get();
    std::vector<Engine::Vector3> points;
    points.reserve(points_.size() + 1);
    points.push_back(start);
    // Relative points are all offsets from the start, not from the previous point.
    for (const Engine::Vector3& p : points_) points.push_back(relative ? start + p : p);
    path_.emplace(std::move(points), resolution_);
}

}  // namespace Tween::detail
