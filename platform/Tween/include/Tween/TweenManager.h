#pragma once

#include <Tween/TweenId.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Object;
}

namespace Tween {

namespace detail {
class TweenCore;
}

// Owns the tweens that are playing and steps them once per frame: game-time tweens by the scaled
// frame time, real-time ones by the unscaled time. A tween made while the manager is stepping (in a
// callback) is first stepped in the next frame. Tweens inside sequences are stepped by their
// sequence. Every operation is safe to call from a tween's callbacks. Main thread only.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float deltaTime, float unscaledDeltaTime);

    // Each returns how many tweens it stopped. Tweens inside sequences are found too: killed ones
    // are skipped by their sequence from then on.
    int Kill(const Engine::Object& target, bool complete = false);
    int Kill(const TweenId& id, bool complete = false);
    int KillAll(bool complete = false);

    // Whether an active tween (playing or paused) belongs to the target / id; with onlyPlaying,
    // whether one of them is playing.
    bool IsTweening(const Engine::Object& target, bool onlyPlaying = false) const;
    bool IsTweening(const TweenId& id, bool onlyPlaying = false) const;

    // Active tweens outside sequences (a sequence counts once).
    std::size_t ActiveCount() const;

    // Plumbing for the library: takes a new tween in.
    void Add(std::shared_ptr<detail::TweenCore> tween);

private:
    using Match = std::function<bool(const detail::TweenCore&)>;
    int KillMatching(const Match& match, bool complete);
    bool AnyMatching(const Match& match, bool onlyPlaying) const;

    std::vector<std::shared_ptr<detail::TweenCore>> active_;
    std::vector<std::shared_ptr<detail::TweenCore>> added_;  // made since the last step began
    bool updating_ = false;
};

}  // namespace Tween
