#pragma once

#include <Inject/InjectionBinder.h>

#include <memory>

namespace Inject {

// An injection point resolved on first read and kept afterwards. It resolves from the context at the
// top of the binder it was filled from, never from that binder itself: an object made while a
// command is injected is filled from the command's binder, which goes when the command finishes.
template <class T>
class LazyInject {
public:
    void Fill(InjectionBinder& binder) {
        context_ = binder.root().lifetime();
        filled_ = true;
    }
    std::shared_ptr<T> Value() {
        if (!value_) {
            if (!filled_) throw InjectionError("LazyInject<" + TypeName<T>() + "> read before injection");
            const auto context = context_.lock();
            if (!context) throw InjectionError("LazyInject<" + TypeName<T>() + "> read after its context was destroyed");
            value_ = (*context)->GetInstance<T>();
        }
        return value_;
    }
    bool resolved() const { return static_cast<bool>(value_); }

private:
    std::weak_ptr<InjectionBinder* const> context_;
    bool filled_ = false;
    std::shared_ptr<T> value_;
};

}  // namespace Inject
