/*
 * Counts FloorDestroyed signals and writes the total to a text field. The subscription lasts from
 * Start to OnDestroy, because its callback uses this object.
 */
#include <Game.Proto.Shared/FloorsDestroyedCounter.h>
#include <Inject/InjectionBinder.h>

#include <string>

namespace Game::Proto::Shared {

void FloorsDestroyedCounter::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    floorDestroyed_ = binder.GetInstance<FloorDestroyed>();
}

void FloorsDestroyedCounter::Start() {
    onFloorDestroyed_ = floorDestroyed_->Subscribe([this](std::int32_t, std::int32_t) {
        ++floorsCounter_;
        Show();
    });
    Show();
}

void FloorsDestroyedCounter::OnDestroy() { onFloorDestroyed_.Reset(); }

void FloorsDestroyedCounter::Show() {
    // Without a field the count still goes on, just unseen.
    if (Engine::Text* field = floorsField.Get()) field->SetText(std::to_string(floorsCounter_));
}

}  // namespace Game::Proto::Shared
