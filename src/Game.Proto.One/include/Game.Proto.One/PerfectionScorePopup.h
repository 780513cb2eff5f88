#pragma once

#include <Engine/Object.h>
#include <Engine/SceneObject.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Inject/Subscription.h>
#include <Inject/View.h>

#include <memory>

namespace Game::Proto::One {

// The verdict word of a jump ("Nice!", "Perfect!"). A jump without a label shows nothing; once shown
// the word stays for the rest of the scene (its own animation may hide it), and a later jump's word
// replaces it.
class PerfectionScorePopup final : public Inject::View {
public:
    // Set in the scene: the object with the text.
    Engine::Ref<Engine::SceneObject> label;

    // Injected: GotPerfectionScore.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Start() override;
    void OnDestroy() override;

private:
    void Show(Shared::PerfectionScoreLabel verdict);

    std::shared_ptr<Shared::GotPerfectionScore> gotPerfectionScore_;
    Inject::Subscription onScore_;
};

}  // namespace Game::Proto::One
