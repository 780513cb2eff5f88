#pragma once

#include <Inject/Context.h>
#include <Inject/View.h>

namespace Inject {

// A view that, when it starts, becomes the binding of T, so objects made later (and LazyInject
// handles of T) reach the view of the scene that is loaded now rather than an older one.
template <class T>
class InjectableView : public View {
public:
    void Start() override {
        if (InjectionBinder* binder = Context::Current()) {
            binder->Unbind<T>();
            binder->Bind<T>().ToValue(static_cast<T&>(*this));
        }
    }
};

}  // namespace Inject
