#include <Brisendo.Core/ICoroutineProvider.h>

namespace Brisendo::Core {

// Each registration gets an identity of its own, so its handle stops exactly it, even when the same
// callback is registered elsewhere too.
Inject::Subscription ICoroutineProvider::RegisterOnUpdate(Action action) {
    Action registered([action = std::move(action)] { action(); });
    PerformOnUpdate(registered);
    return Stopper(registered);
}

Inject::Subscription ICoroutineProvider::RegisterOnLateUpdate(Action action) {
    Action registered([action = std::move(action)] { action(); });
    PerformOnLateUpdate(registered);
    return Stopper(registered);
}

Inject::Subscription ICoroutineProvider::Stopper(const Action& registered) {
    std::weak_ptr<ICoroutineProvider* const> provider = self_;
    return Inject::Subscription([provider, registered] {
        if (const auto alive = provider.lock()) (*alive)->StopAction(registered);
    });
}

}  // namespace Brisendo::Core
