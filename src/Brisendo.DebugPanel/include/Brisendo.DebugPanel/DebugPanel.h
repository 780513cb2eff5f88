#pragma once

#include <Brisendo.DebugPanel/RuntimeOptions.h>
#include <Engine/Object.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Event.h>
#include <Engine/Ui/RectTransform.h>
#include <Inject/View.h>

#include <memory>
#include <optional>
#include <string>

namespace Brisendo::DebugPanel {

// The panel a debug button opens. It stacks, inside `content`, every template registered under
// "DebugPanel/" (in path order), each below a header with its name, so that a library adds a debug
// component by registering a template there; then, when options are listed, the header "Runtime
// options" and the options section.
class DebugPanel : public Inject::View {
public:
    static constexpr const char* kComponentsFolder = "DebugPanel";
    static constexpr const char* kComponentSuffix = "DebugComponent";
    static constexpr const char* kRuntimeOptionsHeader = "Runtime options";

    // Scene-set.
    Engine::Ref<Engine::RectTransform> content;  // the container of sections; the panel itself when not set
    std::string headerPrefab;                    // template path of a DebugComponentHeader
    std::string optionsPanel;                    // template path of the OptionsPanel section
    Engine::Ref<Engine::Button> closeButton;
    float spacing = 0.f;

    std::shared_ptr<IRuntimeOptions> RuntimeOptions;  // injected

    void InjectFrom(Inject::InjectionBinder& binder) override;
    void PostConstruct() override;  // builds the sections
    void Awake() override;
    void OnDestroy() override;

    // Removes the panel.
    void Close();

    // A component's header: its template name with every "DebugComponent" taken out.
    static std::string HeaderFor(const std::string& templateName);

private:
    Engine::RectTransform& Content();
    void AddHeader(const std::string& text);

    std::optional<Engine::Event<>::ListenerId> listener_;
};

}  // namespace Brisendo::DebugPanel
