#pragma once

#include <Inject/Context.h>
#include <Inject/View.h>

#include <memory>

namespace Inject {

// A view that, when it starts, becomes the binding of T, so objects made later (and LazyInject
// handles of T) reach the view of the scene that is loaded now rather than an older one. The binding
// does not own the view: when the view goes it takes its binding with it, but only while the binding
// is still its own. At a restart the old scene unloads while the new one loads, and the new scene's
// view may already have bound itself.
template <class T>
class InjectableView : public View {
public:
    ~InjectableView() override {
        // In the destructor rather than OnDestroy, so a subclass cannot forget it; only the address
        // recorded at Start is compared, nothing of the half-destroyed object is used.
        const auto binder = boundIn_.lock();
        if (!binder) return;
        const Binding* binding = (*binder)->template GetBinding<T>();
        if (binding != nullptr && binding->scope == Binding::Scope::Value && binding->instance.get() == boundAs_) {
            (*binder)->template Unbind<T>();
        }
    }

    void Start() override {
        if (InjectionBinder* binder = Context::Current()) {
            T& self = static_cast<T&>(*this);
            binder->Unbind<T>();
            binder->Bind<T>().ToValue(self);
            boundIn_ = binder->lifetime();
            boundAs_ = &self;
        }
    }

private:
    std::weak_ptr<InjectionBinder* const> boundIn_;
    const void* boundAs_ = nullptr;
};

}  // namespace Inject
