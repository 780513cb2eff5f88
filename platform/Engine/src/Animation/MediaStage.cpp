#include "MediaStage.h"

#include <Engine/Animation/Animation.h>
#include <Engine/Animation/Animator.h>
#include <Engine/Audio/AudioSource.h>
#include <Engine/Particles/ParticleSystem.h>

#include <algorithm>

namespace Engine::detail {
namespace {

// The frame hook owns the stage; this only remembers it. Once the runtime is gone its hooks are
// gone, the stage with them, and the next runtime makes a new one.
std::weak_ptr<MediaStage>& CurrentStage() {
    static std::weak_ptr<MediaStage> stage;
    return stage;
}

}  // namespace

std::shared_ptr<MediaStage> MediaStage::ForCurrentRuntime() {
    Runtime& runtime = Runtime::Current();
    if (auto existing = Find()) return existing;
    auto stage = std::make_shared<MediaStage>(runtime);
    runtime.AddFrameHook(FrameStage::Animation, [stage] { stage->Step(); });
    CurrentStage() = stage;
    return stage;
}

std::shared_ptr<MediaStage> MediaStage::Find() {
    if (!Runtime::Exists()) return nullptr;
    auto stage = CurrentStage().lock();
    if (stage && stage->runtime_ != &Runtime::Current()) return nullptr;
    return stage;
}

std::uint32_t MediaStage::NextAutoSeed() {
    // xorshift32: cheap, never 0 from a non-zero state.
    seedState_ ^= seedState_ << 13;
    seedState_ ^= seedState_ >> 17;
    seedState_ ^= seedState_ << 5;
    return seedState_;
}

void MediaStage::Step() {
    const Time& time = runtime_->time();
    ++walking_;
    // Index loops over the counts at the start: callbacks may add (appended, stepped from the next
    // frame) or remove (nulled) entries.
    const std::size_t animatorCount = animators_.size();
    for (std::size_t i = 0; i < animatorCount; ++i) {
        Animator* animator = animators_[i];
        if (animator == nullptr || !animator->isActiveAndEnabled()) continue;
        const bool unscaled = animator->updateMode() == AnimatorUpdateMode::UnscaledTime;
        animator->Advance(unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    const std::size_t animationCount = animations_.size();
    for (std::size_t i = 0; i < animationCount; ++i) {
        Animation* animation = animations_[i];
        if (animation != nullptr) animation->Advance(time.deltaTime);
    }
    const std::size_t particleCount = particleSystems_.size();
    for (std::size_t i = 0; i < particleCount; ++i) {
        ParticleSystem* system = particleSystems_[i];
        if (system == nullptr || !system->isActiveAndEnabled()) continue;
        system->Advance(system->main.useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    const std::size_t sourceCount = audioSources_.size();
    for (std::size_t i = 0; i < sourceCount; ++i) {
        AudioSource* source = audioSources_[i];
        if (source == nullptr) continue;
        // What is heard runs in real time, so whether a sound plays follows the same clock.
        source->Advance(time.unscaledDeltaTime);
    }
    --walking_;
    if (holes_ && walking_ == 0) Compact();
}

void MediaStage::Compact() {
    auto drop = [](auto& list) { list.erase(std::remove(list.begin(), list.end(), nullptr), list.end()); };
    drop(animators_);
    drop(animations_);
    drop(particleSystems_);
    drop(audioSources_);
    holes_ = false;
}

}  // namespace Engine::detail
