#pragma once

#include <Engine/Object.h>
#include <Engine/SceneObject.h>
#include <Game.Proto.Shared/PerfectionScoreLabel.h>
#include <Inject/View.h>

#include <memory>
#include <string>

namespace Brisendo::Sounds {
class IVibrations;
}

namespace Game::Proto::One {

// The burst on the character that rates a jump (bad, nice, perfect or failed) and the vibration
// that goes with it. The character calls it at the jump tap and when a jump fails; the animation
// clips may call the single spawns by name.
class CharacterParticles final : public Inject::View {
public:
    // Set in the scene: effect templates (resource paths) and the objects they are spawned under.
    std::string badJumpEffect, niceJumpEffect, perfectJumpEffect, failedJumpEffect;
    Engine::Ref<Engine::SceneObject> badJumpEffectAnchor, niceJumpEffectAnchor, perfectJumpEffectAnchor,
        failedJumpEffectAnchor;

    // Injected: IVibrations.
    void InjectFrom(Inject::InjectionBinder& binder) override;

    // NoLabel shows the bad-jump effect, Nice and Perfect their own.
    void SpawnParticlesFromJumpResult(Shared::PerfectionScoreLabel label);
    // Nice: a light impact; Perfect: a heavy one; NoLabel: none.
    void Vibration(Shared::PerfectionScoreLabel label);
    void SpawnFailedParticles();
    void SpawnPerfectParticles();
    void SpawnNiceParticles();
    void SpawnBadParticles();
    // One copy of the template as a child of the anchor; none when either is missing.
    Engine::SceneObject* SpawnParticles(const std::string& effect, const Engine::Ref<Engine::SceneObject>& anchor);

private:
    std::shared_ptr<Brisendo::Sounds::IVibrations> vibrations_;
};

}  // namespace Game::Proto::One
