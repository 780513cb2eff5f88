#pragma once

#include <Brisendo.Core/ModuleInstaller.h>
#include <Brisendo.DebugPanel/RuntimeOptions.h>

#include <memory>
#include <string>

namespace Brisendo::DebugPanel {

// The debug module: one registry of runtime options for the whole program.
class DebugPanelInstaller : public Core::ModuleInstaller {
public:
    std::string Name() const override { return "Brisendo.DebugPanel"; }
    std::shared_ptr<Core::IModuleInitializer> LogicInitializer() override;

protected:
    void ExecuteAfterBind() override;
};

// Offers the option "Time Scale" (0 to 2, default 1), which sets how fast game time runs. At 0 game
// time stands still by design; the start-up and the panel run on real time and frames, so the game
// still starts and the slider can bring time back.
class DebugPanelInitializer final : public Core::IModuleInitializer {
public:
    static constexpr const char* kTimeScale = "Time Scale";

    // Injected: IRuntimeOptions.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Prepare() override;

private:
    std::shared_ptr<IRuntimeOptions> options_;
};

}  // namespace Brisendo::DebugPanel
