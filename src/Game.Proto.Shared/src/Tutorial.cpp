/*
 * Tells which tutorial step comes next and whether one is playing. Each StartGame signal gathers
 * the scene's trigger views afresh, sorted by id; before the first signal the list is empty and
 * both questions are answered with false.
 */
#include <Engine/Runtime.h>
#include <Game.Proto.Shared/Tutorial.h>
#include <Game.Proto.Shared/TutorialTriggerView.h>
#include <Inject/InjectionBinder.h>

#include <algorithm>

namespace Game::Proto::Shared {

void Tutorial::InjectFrom(Inject::InjectionBinder& binder) { startGame_ = binder.GetInstance<StartGame>(); }

void Tutorial::PostConstruct() {
    onStartGame_ = startGame_->Subscribe([this] { Refresh(); });
}

void Tutorial::Refresh() {
    auto found = Engine::Runtime::Current().FindObjectsOfType<TutorialTriggerView>();
    // Views with equal ids keep the order in which they were found.
    std::stable_sort(
        found.begin(), found.end(),
        [](const TutorialTriggerView* a, const TutorialTriggerView* b) { return a->Id() < b->Id(); });
    tutorials_.assign(found.begin(), found.end());
}

bool Tutorial::IsAnyTutorialAvailable() const { return static_cast<bool>(NextTutorial()); }

bool Tutorial::IsAnyTutorialPlaying() const {
    return std::any_of(tutorials_.begin(), tutorials_.end(),
                       [](const Engine::Ref<TutorialTriggerView>& t) { return t && t->IsTutorialPlaying(); });
}

Engine::Ref<TutorialTriggerView> Tutorial::NextTutorial() const {
    for (const auto& t : tutorials_) {
        // A reference is empty once its view is destroyed, so steps from a scene that has gone are
        // passed over.
        if (t && t->ShouldPlayTutorial()) return t;
    }
    return {};
}

}  // namespace Game::Proto::Shared
