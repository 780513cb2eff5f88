#pragma once

#include <Brisendo.DebugPanel/RuntimeOptions.h>
#include <Engine/Object.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Event.h>
#include <Inject/View.h>

#include <memory>
#include <optional>
#include <string>

namespace Brisendo::DebugPanel {

// The runtime-options section of the debug panel: one option view per option, stacked below what
// the template puts first (its reset button), the section as tall as what it holds.
class OptionsPanel : public Inject::View {
public:
    // Scene-set.
    std::string optionViewPrefab;  // template path of one OptionView
    Engine::Ref<Engine::Button> resetButton;
    float spacing = 0.f;

    std::shared_ptr<IRuntimeOptions> RuntimeOptions;  // injected

    void InjectFrom(Inject::InjectionBinder& binder) override;
    // The option views are made as soon as the options are known, so the section has its height
    // when the panel lays out its sections.
    void PostConstruct() override;
    void Awake() override;
    void OnDestroy() override;

    // Every option view under the section puts its slider back to the option's default.
    void Reset();

private:
    std::optional<Engine::Event<>::ListenerId> listener_;
};

}  // namespace Brisendo::DebugPanel
