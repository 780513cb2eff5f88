/*
 * Plays one clip at a time from a list of named clips and writes its pose onto the scene object.
 * Start picks the clip and where it begins, Advance moves the time on, and Show binds the clip on
 * first use and sends the sample through ClipPose. clips_ and bindings_ run in parallel and
 * current_ indexes both, so they have to change together.
 */
#include <Engine/Animation/Animation.h>
#include <Engine/Log.h>
#include <Engine/SceneObject.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "ClipPose.h"
#include "MediaStage.h"

namespace Engine {

Animation::Animation() : pose_(std::make_unique<detail::ClipPose>()) {
    auto stage = detail::MediaStage::ForCurrentRuntime();
    stage->Add(*this);
    stage_ = stage;
}

Animation::~Animation() {
    // The stage may be gone before this object, so it is reached through the lock.
    if (auto stage = stage_.lock()) stage->Remove(*this);
}

void Animation::SetClip(std::shared_ptr<const AnimationClip> clip) {
    if (clip) AddClip(clip);
    clip_ = std::move(clip);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) throw std::invalid_argument("Animation on \"" + sceneObject().name() + "\" was given no clip");
    const int existing = Find(clip->name());
    if (existing >= 0) {
        // Adding the very same clip again leaves its playback and bindings undisturbed.
        if (clips_[static_cast<std::size_t>(existing)] == clip) return;
        clips_[static_cast<std::size_t>(existing)] = std::move(clip);
        // The replaced clip's targets go with it; every clip binds again when next shown.
        pose_->Clear();
        bindings_.assign(clips_.size(), -1);
        // The time reached belonged to the old clip and means nothing in the new one.
        if (existing == current_) {
            playing_ = false;
            time_ = 0.0;
        }
        return;
    }
    clips_.push_back(std::move(clip));
    bindings_.push_back(-1);
}

int Animation::Find(std::string_view clipName) const {
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i]->name() == clipName) return static_cast<int>(i);
    }
    return -1;
}

bool Animation::Start(int index, const char* operation) {
    if (index < 0) {
        Log::Warning(std::string(operation) + " on \"" + sceneObject().name() + "\" ignored: no such clip");
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning(std::string(operation) + " ignored: the animation on \"" + sceneObject().name() +
                     "\" is not active and enabled");
        return false;
    }
    // A clip stopped midway resumes where it was, and one still playing is not restarted. Another
    // clip, or one that ran to its end, begins at 0.
    if (index != current_ || (!playing_ && time_ >= clips_[static_cast<std::size_t>(index)]->length()))
        time_ = 0.0;
    current_ = index;
    playing_ = true;
    return true;
}

bool Animation::Play() { return Start(clip_ ? Find(clip_->name()) : -1, "Play"); }

bool Animation::Play(std::string_view clipName) { return Start(Find(clipName), "Play"); }

void Animation::Stop() { playing_ = false; }

// Whether the clip is playing stays as it was; the first pose shows at once.
void Animation::Rewind() {
    time_ = 0.0;
    if (current_ >= 0) Show();
}

bool Animation::IsPlaying(std::string_view clipName) const {
    return playing_ && current_ >= 0 && clips_[static_cast<std::size_t>(current_)]->name() == clipName;
}

void Animation::Show() {
    const auto index = static_cast<std::size_t>(current_);
    if (bindings_[index] < 0)
        bindings_[index] = pose_->Bind(sceneObject(), clips_[index], false, sceneObject().name());
    pose_->BeginFrame();
    pose_->BeginLayer();
    pose_->Sample(bindings_[index], static_cast<float>(time_), 1.f);
    pose_->EndLayer();
    pose_->Apply();
}

void Animation::Advance(float seconds) {
    if (!playing_ || current_ < 0 || !isActiveAndEnabled()) return;
    const double length = clips_[static_cast<std::size_t>(current_)]->length();
    // Negative or non-finite seconds count as 0, yet the pose is still written.
    time_ += std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
    if (time_ >= length) {
        if (loop_) {
            // The overshoot is kept: time 4.5 in a clip of length 2 goes on at 0.5.
            time_ = std::fmod(time_, length);
        } else {
            // Resting exactly on the length shows the last pose and lets Start recognise a
            // finished clip.
            time_ = length;
            playing_ = false;
        }
    }
    Show();
}

void Animation::OnEnable() {
    if (playAutomatically_ && clip_) Play();
}

void Animation::OnDisable() { playing_ = false; }

}  // namespace Engine
