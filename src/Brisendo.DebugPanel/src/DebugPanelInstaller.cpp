/*
 * Binds the runtime options and supplies the initializer that adds a time scale option to them,
 * from 0 to 2 with 1 as default.
 */
#include <Brisendo.DebugPanel/DebugPanelInstaller.h>
#include <Brisendo.Utils/Time.h>
#include <Inject/InjectionBinder.h>

namespace Brisendo::DebugPanel {

std::shared_ptr<Core::IModuleInitializer> DebugPanelInstaller::LogicInitializer() {
    return std::make_shared<DebugPanelInitializer>();
}

void DebugPanelInstaller::ExecuteAfterBind() {
    // A singleton, so the panels list the same options that the initializer filled.
    InjectionBinder->Bind<IRuntimeOptions>().To<RuntimeOptions>().ToSingleton();
}

void DebugPanelInitializer::InjectFrom(Inject::InjectionBinder& binder) {
    options_ = binder.GetInstance<IRuntimeOptions>();
}

void DebugPanelInitializer::Prepare() {
    options_->AddOption(std::make_shared<RuntimeOption>(
        kTimeScale, 0.f, 2.f, 1.f, [](float scale) { Utils::Time::SetTimeScale(scale); }));
}

}  // namespace Brisendo::DebugPanel
