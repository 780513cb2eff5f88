/*
 * Runs injection requests against the current binder: at once when there is one, otherwise at the
 * next Publish, in the order they came.
 */
#include <Inject/Context.h>

#include <vector>

namespace Inject {
namespace {
struct PendingInjection {
    std::function<bool()> alive;
    std::function<void(InjectionBinder&)> inject;
};
InjectionBinder* g_current = nullptr;
std::vector<PendingInjection>& Pending() {
    static std::vector<PendingInjection> pending;
    return pending;
}
}  // namespace

InjectionBinder* Context::Current() { return g_current; }

void Context::Publish(InjectionBinder& binder) {
    g_current = &binder;
    // The list is emptied before the loop: an injection that makes further requests runs them at
    // once, as g_current is already set, and cannot disturb the iteration.
    auto pending = std::move(Pending());
    Pending().clear();
    for (auto& p : pending) {
        if (p.alive()) p.inject(binder);
    }
}

void Context::Clear() {
    g_current = nullptr;
    Pending().clear();
}

void Context::RequestInjection(std::function<bool()> alive, std::function<void(InjectionBinder&)> inject) {
    if (g_current != nullptr) {
        inject(*g_current);
    } else {
        Pending().push_back(PendingInjection{std::move(alive), std::move(inject)});
    }
}

}  // namespace Inject
