#pragma once

#include <Inject/Signal.h>
#include <Inject/Subscription.h>

#include <functional>
#include <utility>

namespace Binding {

// A value that announces each change to its listeners, synchronously and in the order they
// subscribed (a listener that throws is logged and the others still run, as for any signal).
// Setting a value equal to the current one announces nothing, so a binding refreshed with what it
// already shows does no work. T needs ==.
template <class T>
class Observable {
public:
    using Listener = std::function<void(const T&)>;

    Observable() = default;
    explicit Observable(T value) : value_(std::move(value)) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    const T& Get() const { return value_; }
    operator const T&() const { return value_; }

    // Returns whether the value changed (and was announced).
    bool Set(T value) {
        if (value_ == value) return false;
        value_ = std::move(value);
        changed_.Dispatch(value_);
        return true;
    }
    Observable& operator=(T value) {
        Set(std::move(value));
        return *this;
    }

    // The listener hears every later change until the subscription goes.
    [[nodiscard]] Inject::Subscription Subscribe(Listener listener) {
        return changed_.Subscribe(std::move(listener));
    }
    std::size_t listenerCount() const { return changed_.listenerCount(); }

private:
    class Changed : public Inject::Signal<const T&> {};

    T value_{};
    Changed changed_;
};

}  // namespace Binding
