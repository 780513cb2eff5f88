/*
 * Picks the main and the backup configuration source by priority and binds the services that
 * fetch, parse and apply their values. The two fetchers are bound for the start-up command and
 * also given to the applier behind the property fillers, so both sides work on the same objects.
 * Auto-configurable classes are created at the end and handed to the provider of objects to
 * configure.
 */
#include <Brisendo.Configs/BackedUpConfigApplier.h>
#include <Brisendo.Configs/ConfigFetcher.h>
#include <Brisendo.Configs/ConfigTypeFiller.h>
#include <Brisendo.Configs/ConfigurableProvider.h>
#include <Brisendo.Configs/ConfigsModuleInstaller.h>
#include <Brisendo.Configs/FetcherOrigin.h>
#include <Brisendo.Configs/Parser.h>

#include <Engine/Log.h>

#include <stdexcept>

namespace Brisendo::Configs {

// A part list that no library filled arrives here as an empty one; a lack of providers is reported
// only by ExecuteAfterBind.
ConfigsModuleInstaller::ConfigsModuleInstaller(const Core::Registry& registry)
    : ConfigsModuleInstaller(registry.PartsOrEmpty<ConfigServiceProviders>(), registry.PartsOrEmpty<AutoConfigurableClasses>()) {}

ConfigsModuleInstaller::ConfigsModuleInstaller(const ConfigServiceProviders& providers, const AutoConfigurableClasses& autoConfigurables)
    : providers_(providers), autoConfigurables_(autoConfigurables) {}

void ConfigsModuleInstaller::ExecuteAfterBind(Inject::InjectionBinder& injectionBinder, Inject::CommandBinder&) {
    const auto providers = providers_.CreateAll();
    // Must come before the front() calls below, which are undefined on an empty vector.
    if (providers.empty()) {
        throw std::runtime_error("No service providers for Brisendo.Configs. There should be at lease Resource service provider.");
    }
    // Ties keep discovery order: the first lowest is the backup, the first highest the main source.
    std::shared_ptr<IConfigServiceProvider> backup = providers.front();
    std::shared_ptr<IConfigServiceProvider> main = providers.front();
    for (const auto& provider : providers) {
        // Priorities 10, 0, 20, 0 give the second provider as backup and the third as main; a
        // single provider ends up as both.
        if (provider->Priority() < backup->Priority()) backup = provider;
        if (provider->Priority() > main->Priority()) main = provider;
    }
    Engine::Log::Info("RC: Using " + main->Name() + " as main configs provider, " + backup->Name() + " as backup.");

    // One source serving as both is read once: the main fetcher then finds the backup's texts.
    auto backupSource = backup->CreateWrapper();
    auto mainSource = main == backup ? backupSource : main->CreateWrapper();
    auto localFetcher = std::make_shared<ConfigFetcher>(backupSource);
    auto remoteFetcher = std::make_shared<ConfigFetcher>(mainSource);
    auto applier = std::make_shared<BackedUpConfigApplier>(remoteFetcher, localFetcher);

    // IConfigProvider without a name resolves to the local fetcher. The two IConfigFetcher
    // bindings share a type and are told apart by name, so InitConfigsFetchingCommand must ask
    // with the same BindingName values.
    injectionBinder.Bind<IConfigProvider>().ToValue(localFetcher);
    injectionBinder.Bind<IConfigFetcher>().ToValue(remoteFetcher).ToName(BindingName(FetcherOrigin::Remote));
    injectionBinder.Bind<IConfigFetcher>().ToValue(localFetcher).ToName(BindingName(FetcherOrigin::Local));

    auto postProcessorsFactory = std::make_shared<PostProcessorsFactory>();
    auto fillerFactory = std::make_shared<ConfigPropertyFillerFactory>(applier, std::make_shared<Parser>());
    auto typeFiller = std::make_shared<ConfigTypeFiller>(fillerFactory, postProcessorsFactory);
    injectionBinder.Bind<ConfigTypeFiller>().ToValue(typeFiller);
    auto configurableProvider = std::make_shared<ConfigurableProvider>();
    injectionBinder.Bind<IConfigurableProvider>().ToValue(configurableProvider);

    for (const auto* registration : autoConfigurables_.Enumerate()) {
        // Runs after the bindings above, so createAndBind gets a binder that already holds the
        // configuration services.
        configurableProvider->AddObjectToConfigure(registration->createAndBind(injectionBinder));
    }
}

}  // namespace Brisendo::Configs
