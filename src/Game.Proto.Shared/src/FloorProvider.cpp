/*
 * Keeps the loaded floors ordered from highest to lowest, together with the height of the top one.
 * The list is rebuilt on each StartGame signal, so PostConstruct has to run after injection has
 * supplied that signal.
 */
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Game.Proto.Shared/Floor.h>
#include <Game.Proto.Shared/FloorProvider.h>
#include <Inject/InjectionBinder.h>

#include <algorithm>

namespace Game::Proto::Shared {

void FloorProvider::InjectFrom(Inject::InjectionBinder& binder) {
    startGame_ = binder.GetInstance<StartGame>();
}

void FloorProvider::PostConstruct() {
    onStartGame_ = startGame_->Subscribe([this] { Refresh(); });
}

void FloorProvider::Refresh() {
    const auto found = Engine::Runtime::Current().FindObjectsOfType<Floor>();
    std::vector<Floor*> sorted(found.begin(), found.end());
    // Heights 0, 6, 3 become 6, 3, 0; floors at equal height keep the order they were found in.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Floor* a, const Floor* b) { return a->Position() > b->Position(); });
    floors_.assign(sorted.begin(), sorted.end());
    if (sorted.empty()) {
        Engine::Log::Error("FloorProvider found no floor in the loaded scenes");
        firstFloorPosition_ = 0.f;
        return;
    }
    firstFloorPosition_ = sorted.front()->Position();
}

}  // namespace Game::Proto::Shared
