#pragma once

#include <Inject/Injectable.h>
#include <Inject/Subscription.h>
#include <Tween/TweenHandle.h>

#include <cstdint>
#include <memory>

namespace Brisendo::Sounds {
class ISounds;
class IVibrations;
class SoundSettings;
}  // namespace Brisendo::Sounds

namespace Game::Flow {
class GameSceneLoaded;
}

namespace Game::Proto::Shared {

class FloorDestroyed;

// The game's sound director: applies the designer's defaults to the player's switches, starts the
// theme whenever a gameplay scene has loaded, and plays a floor's destruction with a weight that
// follows its tier, at most one such sound per 0.1 s of game time.
class GameSounds : public virtual Inject::IInjectable {
public:
    static constexpr float kFloorSoundInterval = 0.1f;

    void InjectFrom(Inject::InjectionBinder& binder) override;
    ~GameSounds() override;

    // Called once by the gameplay module's initializer, before any gameplay view.
    void Prepare();

    float timer() const { return timer_; }

    std::shared_ptr<Brisendo::Sounds::ISounds> Sounds;
    std::shared_ptr<Brisendo::Sounds::IVibrations> Vibrations;
    std::shared_ptr<Brisendo::Sounds::SoundSettings> SoundSettings;
    std::shared_ptr<Flow::GameSceneLoaded> GameSceneLoaded;
    std::shared_ptr<Shared::FloorDestroyed> FloorDestroyed;

private:
    void PlayTheme();
    void OnFloorDestroyed(std::int32_t level, std::int32_t tier);

    float timer_ = 0.f;
    Tween::TweenHandle timerTween_;
    Inject::Subscription sceneLoaded_;
    Inject::Subscription floorDestroyed_;
};

}  // namespace Game::Proto::Shared
