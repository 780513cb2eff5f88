#pragma once

#include <Engine/Runtime.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Animation;
class Animator;
class AudioSource;
class ParticleSystem;

namespace detail {

// The per-runtime bookkeeping of animators, clip players, particle systems and audio sources,
// stepped once per frame in the animation stage: animators first (their callbacks may start effects
// and sounds), then clip players, particles, and audio.
//
// It is made for the current runtime on first use and lives exactly as long as that runtime's frame
// hook, so every runtime starts with a fresh one. One hook serves all three kinds on purpose: the
// first particle system or sound is often made from an animator callback, that is inside the
// animation stage, and adding a hook to the stage that is running would grow the list being walked.
class MediaStage {
public:
    explicit MediaStage(Runtime& runtime) : runtime_(&runtime) {}

    // The current runtime's stage, made on first use.
    static std::shared_ptr<MediaStage> ForCurrentRuntime();
    // The current runtime's stage if one was made; never makes one.
    static std::shared_ptr<MediaStage> Find();

    void Add(Animator& animator) { animators_.push_back(&animator); }
    void Add(Animation& animation) { animations_.push_back(&animation); }
    void Add(ParticleSystem& system) { particleSystems_.push_back(&system); }
    void Add(AudioSource& source) { audioSources_.push_back(&source); }
    void Remove(Animator& animator) { Clear(animators_, &animator); }
    void Remove(Animation& animation) { Clear(animations_, &animation); }
    void Remove(ParticleSystem& system) { Clear(particleSystems_, &system); }
    void Remove(AudioSource& source) { Clear(audioSources_, &source); }

    // Registered sources (null where one was removed during a walk).
    const std::vector<AudioSource*>& audioSources() const { return audioSources_; }

    // Seeds handed to particle systems that pick their own: a fixed sequence per runtime, so a
    // headless run is the same every time.
    std::uint32_t NextAutoSeed();

    Runtime& runtime() const { return *runtime_; }

    void Step();

private:
    template <class T>
    void Clear(std::vector<T*>& list, T* item) {
        for (auto& entry : list) {
            if (entry == item) {
                entry = nullptr;
                holes_ = true;
            }
        }
    }
    void Compact();

    Runtime* runtime_;
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<AudioSource*> audioSources_;
    bool holes_ = false;
    int walking_ = 0;
    std::uint32_t seedState_ = 0x9E3779B9u;
};

}  // namespace detail
}  // namespace Engine
