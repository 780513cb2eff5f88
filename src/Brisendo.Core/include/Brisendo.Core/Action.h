#pragma once

#include <functional>
#include <memory>

namespace Brisendo::Core {

// A parameterless callback with an identity, so that a registration can be found again and removed.
class Action {
public:
    Action() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Action>>>
    Action(F&& f) : fn_(std::make_shared<std::function<void()>>(std::forward<F>(f))) {}  // NOLINT

    void operator()() const {
        if (fn_ && *fn_) (*fn_)();
    }
    explicit operator bool() const { return fn_ && *fn_; }
    bool operator==(const Action& other) const { return fn_ == other.fn_; }

private:
    std::shared_ptr<std::function<void()>> fn_;
};

}  // namespace Brisendo::Core
