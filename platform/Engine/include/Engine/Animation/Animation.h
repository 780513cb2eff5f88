#pragma once

#include <Engine/Animation/AnimationClip.h>
#include <Engine/Behaviour.h>

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

namespace detail {
class ClipPose;
class MediaStage;
}  // namespace detail

// Plays clips on its object without a state machine (a price label that wobbles while it can be
// bought, a button's pulse): one clip at a time, sampled and written like an animator's, advancing
// once per frame in the animation stage by the frame's game time while it is active and enabled.
// A clip that does not loop plays once and holds its last pose; isPlaying is true until its end.
// Clip events are not fired here; an animator state plays the clips whose events matter.
class Animation : public Behaviour {
public:
    Animation();
    ~Animation() override;

    // The clip Play() plays; it is also one of the clips, by name.
    const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AnimationClip> clip);
    // Adds a clip Play(name) can play; one with the same name replaces it. A null clip is refused
    // (std::invalid_argument).
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    // Plays the clip whenever the component becomes active and enabled.
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool value) { playAutomatically_ = value; }

    // Plays the clip on from where it is (from the start once it has ended); false when there is no
    // such clip or the component is not active and enabled (logged as a warning).
    bool Play();
    bool Play(std::string_view clipName);
    // Stops where it is; the pose stays.
    void Stop();
    // Back to the start of the current clip, whose first pose is shown at once.
    void Rewind();

    bool isPlaying() const { return playing_; }
    bool IsPlaying(std::string_view clipName) const;
    float time() const { return static_cast<float>(time_); }  // seconds into the current clip

    // One step of the given seconds; the engine calls it every frame.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    int Find(std::string_view clipName) const;
    bool Start(int index, const char* operation);
    void Show();

    std::shared_ptr<const AnimationClip> clip_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::vector<int> bindings_;  // per clip, -1 until first shown
    int current_ = -1;
    double time_ = 0.0;
    bool playing_ = false;
    bool loop_ = false;
    bool playAutomatically_ = true;
    std::unique_ptr<detail::ClipPose> pose_;
    std::weak_ptr<detail::MediaStage> stage_;
};

}  // namespace Engine
