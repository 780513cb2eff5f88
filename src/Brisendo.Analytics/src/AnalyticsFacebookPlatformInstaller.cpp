/*
 * Starts the Facebook SDK, announces the player's Facebook id and connects the adapter. Binding
 * creates the FacebookIdReceived signal, InjectFrom picks it up together with the hub's registry,
 * and Prepare uses both. An SDK that already knows the user is used at once; otherwise the work
 * continues in the callback of Init.
 */
#include <Brisendo.Analytics/FacebookAnalyticsPlatform.h>
#include <Brisendo.Analytics/Interfaces.h>
#include <Brisendo.Analytics/PlatformInstallers.h>
#include <Brisendo.Analytics/Signals.h>
#include <Engine/Guard.h>
#include <Sdk/AnalyticsServices.h>

namespace Brisendo::Analytics {
namespace {

class FacebookInitializer final : public Core::IModuleInitializer {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override {
        Registry = binder.GetInstance<IAnalyticsPlatformRegistry>();
        IdReceived = binder.GetInstance<FacebookIdReceived>();
    }

    // The adapter is connected when the SDK has answered, whether or not it initialised: it sends
    // nothing while the SDK is not initialised.
    void Prepare() override {
        // The lambdas capture these shared pointers by value, not `this`, so the Init callback can
        // run after the initializer is gone.
        auto registry = Registry;
        auto idReceived = IdReceived;
        auto connect = [registry] {
            registry->RegisterPlatform(std::make_shared<FacebookAnalyticsPlatform>());
        };
        const bool started = Engine::Guarded("AnalyticsFacebookPlatformInstaller", "Prepare", [&] {
            if (Sdk::FacebookSdk::IsInitialized()) {
                // Without a user id the code falls through to Init, even when the SDK is already
                // initialised.
                if (const auto userId = Sdk::FacebookSdk::CurrentAccessTokenUserId()) {
                    idReceived->Dispatch(*userId);
                    connect();
                    return;
                }
            }
            Sdk::FacebookSdk::Init([connect, idReceived] {
                // A guard of its own: a failure in ActivateApp or in a signal listener ends this
                // block, and connect() below it still runs.
                Engine::Guarded("AnalyticsFacebookPlatformInstaller", "Facebook initialisation", [&] {
                    if (!Sdk::FacebookSdk::IsInitialized()) return;
                    Sdk::FacebookSdk::ActivateApp();
                    if (const auto userId = Sdk::FacebookSdk::CurrentAccessTokenUserId())
                        idReceived->Dispatch(*userId);
                });
                connect();
            });
        });
        // Reached when the guarded step threw, for example from Init; the adapter is then
        // connected without waiting for an answer.
        if (!started) connect();
    }

    std::shared_ptr<IAnalyticsPlatformRegistry> Registry;
    std::shared_ptr<FacebookIdReceived> IdReceived;
};

}  // namespace

std::shared_ptr<Core::IModuleInitializer> AnalyticsFacebookPlatformInstaller::LogicInitializer() {
    return std::make_shared<FacebookInitializer>();
}

void AnalyticsFacebookPlatformInstaller::ExecuteAfterBind() {
    // A singleton, so that the initializer dispatches on the same signal object that listeners
    // subscribe to.
    InjectionBinder->Bind<FacebookIdReceived>().ToSingleton().CrossContext();
}

}  // namespace Brisendo::Analytics
