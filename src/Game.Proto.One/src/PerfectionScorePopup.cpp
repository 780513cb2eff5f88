/*
 * Shows a word for the jump when the score signal arrives. It listens from Start until OnDestroy,
 * and the signal carries only the label, so the word is chosen here.
 */
#include <Engine/Ui/Text.h>
#include <Game.Proto.One/PerfectionScorePopup.h>
#include <Inject/InjectionBinder.h>

namespace Game::Proto::One {

void PerfectionScorePopup::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    gotPerfectionScore_ = binder.GetInstance<Shared::GotPerfectionScore>();
}

void PerfectionScorePopup::Start() {
    onScore_ = gotPerfectionScore_->Subscribe([this](Shared::PerfectionScoreLabel verdict) { Show(verdict); });
}

// The handler captures this, so it must be dropped with the view.
void PerfectionScorePopup::OnDestroy() { onScore_.Reset(); }

void PerfectionScorePopup::Show(Shared::PerfectionScoreLabel verdict) {
    const char* word = nullptr;
    switch (verdict) {
        case Shared::PerfectionScoreLabel::Nice: word = "Nice!"; break;
        case Shared::PerfectionScoreLabel::Perfect: word = "Perfect!"; break;
        // Returning here leaves the label object untouched, so a jump without a verdict pops
        // nothing up.
        case Shared::PerfectionScoreLabel::NoLabel: return;
    }
    if (word == nullptr) return;  // not a verdict of this game
    Engine::SceneObject* shown = label.Get();
    if (shown == nullptr) return;
    shown->SetActive(true);
    // The object is shown even if it has no Text to fill.
    if (auto* text = shown->GetComponent<Engine::Text>()) text->SetText(word);
}

}  // namespace Game::Proto::One
