#pragma once

#include <Brisendo.Sounds/ISounds.h>
#include <Engine/Audio/AudioClip.h>
#include <Engine/Object.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Image.h>
#include <Game.Proto.Shared/JetpackBooster.h>
#include <Inject/View.h>

#include <memory>

namespace Game::Proto {

// This variant's fuel gauge: a filled image that glides towards the fuel left, a sign shown while the
// tank is empty, and a sign with a sound the first time the three jumps have filled the tank whole.
class JetpackBoosterIndicator final : public Inject::View {
public:
    // A tank at least this close to 1 counts as full: three thirds do not always add up to exactly 1.
    static constexpr float kFullTolerance = 1e-5f;

    // Set in the scene.
    Engine::Ref<Engine::Image> fillImage;
    float transitionDuration = 0.25f;  // the share of the remaining distance covered per frame
    Engine::Ref<Engine::SceneObject> emptyIndicator;
    Engine::Ref<Engine::SceneObject> fullIndicator;
    Engine::AudioClipPtr fullSound;

    // Injected: JetpackBooster, ISounds.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Start() override;
    void Update() override;

    bool shownFull() const { return shownFull_; }

private:
    std::shared_ptr<Shared::JetpackBooster> booster_;
    std::shared_ptr<Brisendo::Sounds::ISounds> sounds_;
    bool shownFull_ = false;
};

}  // namespace Game::Proto
