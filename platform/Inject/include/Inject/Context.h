#pragma once

#include <Inject/InjectionBinder.h>

#include <functional>

namespace Inject {

// The one injection context that serves every view of every loaded scene. Views created before the
// context exists wait and are injected, in creation order, when it is published.
class Context {
public:
    static InjectionBinder* Current();
    static void Publish(InjectionBinder& binder);
    static void Clear();  // when the context goes (tests, shutdown)

    // Injects now if the context exists, otherwise when it is published. The callback is skipped if
    // `alive` reports false by then.
    static void RequestInjection(std::function<bool()> alive, std::function<void(InjectionBinder&)> inject);
};

}  // namespace Inject
