/*
 * Asks the context to inject the view when it wakes, and disables the view if that injection
 * fails.
 */
#include <Engine/Guard.h>
#include <Engine/SceneObject.h>
#include <Inject/Context.h>
#include <Inject/TypeName.h>
#include <Inject/View.h>

#include <typeindex>

namespace Inject {

void View::Awake() {
    Engine::Ref<View> self(this);
    Context::RequestInjection(
        [self] { return static_cast<bool>(self); },
        [self](InjectionBinder& binder) {
            // The request may run long after Awake, so the view is checked again. Setting the flag
            // before injecting means a repeated Awake never injects twice, even after a failure.
            if (!self || self->injectionRequested_) return;
            self->injectionRequested_ = true;
            View& view = *self.Get();
            const std::string hook = ShortTypeName(std::type_index(typeid(view))) + " injection";
            if (Engine::Guarded(view.sceneObject().name(), hook, [&] { binder.Inject(view); })) {
                view.injected_ = true;
                return;
            }
            // Its fields may be empty: it must never start or update.
            view.SetEnabled(false);
        });
}

}  // namespace Inject
