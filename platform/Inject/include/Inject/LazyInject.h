#pragma once

#include <Inject/InjectionBinder.h>

#include <memory>

namespace Inject {

// An injection point resolved on first read and kept afterwards.
template <class T>
class LazyInject {
public:
    void Fill(InjectionBinder& binder) { binder_ = &binder; }
    std::shared_ptr<T> Value() {
        if (!value_) {
            if (binder_ == nullptr) throw InjectionError("LazyInject<" + TypeName<T>() + "> read before injection");
            value_ = binder_->GetInstance<T>();
        }
        return value_;
    }
    bool resolved() const { return static_cast<bool>(value_); }

private:
    InjectionBinder* binder_ = nullptr;
    std::shared_ptr<T> value_;
};

}  // namespace Inject
