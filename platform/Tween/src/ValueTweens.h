#pragma once

#include "TweenCore.h"

#include <Engine/Math.h>
#include <Tween/CatmullRomPath.h>

#include <functional>
#include <optional>
#include <vector>

namespace Tween::detail {

// Reads and writes the value a tween drives. Only called while the tween's target (if any) lives.
template <class T>
struct Accessor {
    std::function<T()> get;
    std::function<void(T)> set;
};

// From the value found when the tween starts to an end value.
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(Accessor<T> access, T end) : access_(std::move(access)), end_(end) {}

    void SetFrom(bool isRelative) override;

protected:
    void Startup() override {
        if (!haveStart_) start_ = access_.get();
        haveStart_ = true;
        if (relative) end_ = start_ + end_;
    }
    void Apply(float eased, long long, bool) override { access_.set(start_ + (end_ - start_) * eased); }

private:
    Accessor<T> access_;
    T start_{};
    T end_;
    bool haveStart_ = false;
};

// Shakes a value away from where it starts and back: an oscillation whose swing shrinks to nothing
// by the end, so the value ends exactly where it began.
class PunchTween final : public TweenCore {
public:
    PunchTween(Accessor<Engine::Vector3> access, Engine::Vector3 punch, int vibrations, float elasticity)
        : access_(std::move(access)), punch_(punch), vibrations_(vibrations), elasticity_(elasticity) {}

protected:
    void Startup() override { start_ = access_.get(); }
    void Apply(float eased, long long, bool) override;

private:
    Accessor<Engine::Vector3> access_;
    Engine::Vector3 punch_;
    int vibrations_;
    float elasticity_;
    Engine::Vector3 start_{0.f};
};

// Moves to an end point while hopping: each hop is a parabola whose top is `power` above the
// straight line, and the last one lands on the end point.
class JumpTween final : public TweenCore {
public:
    JumpTween(Accessor<Engine::Vector3> access, Engine::Vector3 end, float power, int jumps)
        : access_(std::move(access)), end_(end), power_(power), jumps_(jumps) {}

protected:
    void Startup() override {
        start_ = access_.get();
        if (relative) end_ = start_ + end_;
    }
    void Apply(float eased, long long, bool) override;

private:
    Accessor<Engine::Vector3> access_;
    Engine::Vector3 end_;
    float power_;
    int jumps_;
    Engine::Vector3 start_{0.f};
};

// Follows a Catmull-Rom curve from where the value starts through the given points.
class PathTween final : public TweenCore {
public:
    PathTween(Accessor<Engine::Vector3> access, std::vector<Engine::Vector3> points, int resolution)
        : access_(std::move(access)), points_(std::move(points)), resolution_(resolution) {}

protected:
    void Startup() override;
    void Apply(float eased, long long, bool) override { access_.set(path_->Evaluate(eased)); }

private:
    Accessor<Engine::Vector3> access_;
    std::vector<Engine::Vector3> points_;
    int resolution_;
    std::optional<CatmullRomPath> path_;
};

// Only time passes; what it is for happens at its end (a delayed call).
class IntervalTween final : public TweenCore {
protected:
    void Apply(float, long long, bool) override {}
};

}  // namespace Tween::detail
