#pragma once

#include <Engine/Object.h>
#include <Engine/Ui/RectTransform.h>
#include <Game.Proto.Shared/JetpackBooster.h>
#include <Inject/View.h>

#include <memory>

namespace Game::Proto::Shared {

// The jetpack's fuel gauge: a marker that glides along a vertical track towards the fuel left.
class JetpackBoosterIndicator final : public Inject::View {
public:
    // Set in the scene.
    Engine::Ref<Engine::RectTransform> slider;
    Engine::Ref<Engine::RectTransform> pointer;
    float transitionDuration = 0.25f;  // the share of the remaining distance covered per frame

    // Injected: JetpackBooster.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Start() override;
    void Update() override;

    float SliderLength() const { return sliderLength_; }

private:
    std::shared_ptr<JetpackBooster> booster_;
    float sliderLength_ = 0.f;
};

}  // namespace Game::Proto::Shared
