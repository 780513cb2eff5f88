/*
 * Ties a toggle to the AlwaysPerfect setting of the shared configuration: Start shows the stored
 * value, and later changes of the toggle are written back.
 */
#include <Engine/SceneObject.h>
#include <Game.Proto.One/PerfectDebug.h>
#include <Inject/InjectionBinder.h>

#include <stdexcept>

namespace Game::Proto::One {

void PerfectDebug::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    protoConfig_ = binder.GetInstance<Shared::ProtoConfig>();
}

void PerfectDebug::Awake() {
    View::Awake();
    Engine::Toggle* toggle = GetComponent<Engine::Toggle>();
    if (toggle == nullptr) throw std::logic_error("PerfectDebug needs a Toggle on its object");
    toggle_ = toggle;
    listener_ = toggle->onValueChanged.AddListener([this](bool on) {
        if (protoConfig_) protoConfig_->Debug.AlwaysPerfect = on;
    });
}

void PerfectDebug::Start() {
    // If this sets off the listener, it only writes back the value just read.
    if (Engine::Toggle* toggle = toggle_.Get()) toggle->SetIsOn(protoConfig_->Debug.AlwaysPerfect);
}

void PerfectDebug::OnDestroy() {
    Engine::Toggle* toggle = toggle_.Get();
    // The listener captures this, so it is removed here unless the toggle went first.
    if (toggle != nullptr && listener_) toggle->onValueChanged.RemoveListener(*listener_);
    listener_.reset();
}

}  // namespace Game::Proto::One
