#include <Engine/Log.h>
#include <Inject/Context.h>
#include <Inject/View.h>

namespace Inject {

void View::Awake() {
    Engine::Ref<View> self(this);
    Context::RequestInjection([self] { return static_cast<bool>(self); },
                              [self](InjectionBinder& binder) {
                                  if (!self || self->injected_) return;
                                  self->injected_ = true;
                                  try {
                                      binder.Inject(*self.Get());
                                  } catch (const std::exception& error) {
                                      Engine::Log::Exception(error);
                                  }
                              });
}

}  // namespace Inject
