#pragma once

#include <Inject/Command.h>
#include <Inject/InjectionBinder.h>
#include <Inject/Signal.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Inject {

class CommandBinder;
namespace detail {
struct RunState;
}

// The commands bound to one signal, in binding order.
class CommandBinding {
public:
    template <class C>
    CommandBinding& To() {
        static_assert(std::is_base_of_v<Command, C>);
        factories_.push_back([] { return std::static_pointer_cast<Command>(std::make_shared<C>()); });
        names_.push_back(ShortTypeName(typeid(C)));
        return *this;
    }
    // Each command starts only when the one before it has finished.
    CommandBinding& InSequence() {
        sequenced_ = true;
        return *this;
    }
    // A dispatch runs the commands only when the gate lets it; a refused dispatch runs none of them
    // (the gate says why, if it should be said). A gate that throws refuses.
    CommandBinding& When(std::function<bool()> gate) {
        gate_ = std::move(gate);
        return *this;
    }

    bool sequenced() const { return sequenced_; }
    std::size_t size() const { return factories_.size(); }

private:
    friend class CommandBinder;
    std::vector<std::function<std::shared_ptr<Command>()>> factories_;
    std::vector<std::string> names_;
    std::function<bool()> gate_;
    std::string signal_;  // for the log
    bool sequenced_ = false;
};

// Binds commands to signals: each dispatch makes new commands, injects them from a binder in which the
// signal's arguments are bound by type, and runs them.
class CommandBinder {
public:
    explicit CommandBinder(InjectionBinder& injectionBinder) : injectionBinder_(injectionBinder) {}
    ~CommandBinder();

    // Binds the signal as a single instance if it is not bound yet, and listens to it. Commands read
    // the signal's arguments by type, so a signal with two arguments of one type cannot have commands
    // (a command could not tell them apart): binding one is an InjectionError and changes nothing.
    template <class S>
    CommandBinding& Bind() {
        auto it = bindings_.find(typeid(S));
        if (it != bindings_.end()) return *it->second;
        if (!ArgumentTypesDiffer(static_cast<S*>(nullptr))) {
            throw InjectionError("Commands cannot be bound to " + TypeName<S>() +
                                 ": two of its arguments have the same type, so a command could not tell them apart");
        }
        if (injectionBinder_.GetBinding<S>() == nullptr) injectionBinder_.Bind<S>().ToSingleton();
        auto binding = std::make_shared<CommandBinding>();
        binding->signal_ = ShortTypeName(typeid(S));
        bindings_[typeid(S)] = binding;
        std::shared_ptr<S> signal = injectionBinder_.GetInstance<S>();
        Listen(*signal, binding);
        return *binding;
    }

    // Runs the commands of one dispatch; arguments are already bound in `arguments`.
    void Run(const std::shared_ptr<CommandBinding>& binding, std::shared_ptr<InjectionBinder> arguments);
    std::size_t runningCount() const { return running_.size(); }

private:
    template <class... Args>
    static constexpr bool ArgumentTypesDiffer(const Signal<Args...>*) {
        return DistinctTypes<std::decay_t<Args>...>();
    }
    template <class First = void, class... Rest>
    static constexpr bool DistinctTypes() {
        if constexpr (sizeof...(Rest) == 0) {
            return true;
        } else {
            return (!std::is_same_v<First, Rest> && ...) && DistinctTypes<Rest...>();
        }
    }

    template <class... Args>
    void Listen(Signal<Args...>& signal, std::shared_ptr<CommandBinding> binding) {
        std::weak_ptr<CommandBinding> weak = binding;
        subscriptions_.push_back(signal.Subscribe([this, weak](Args... args) {
            auto bound = weak.lock();
            if (!bound || !Admits(*bound)) return;
            auto scope = std::make_shared<InjectionBinder>(&injectionBinder_);
            (scope->template Bind<std::decay_t<Args>>().ToValue(std::make_shared<std::decay_t<Args>>(args)), ...);
            Run(bound, std::move(scope));
        }));
    }
    bool Admits(const CommandBinding& binding) const;
    void Step(const std::shared_ptr<detail::RunState>& run);
    std::shared_ptr<Command> Make(const detail::RunState& run, std::size_t index);
    // Lets go of a command that finished through a later Release() no sooner than the next frame:
    // the code that released it may still be using it.
    static void Retire(std::shared_ptr<void> finished);

    InjectionBinder& injectionBinder_;
    std::map<std::type_index, std::shared_ptr<CommandBinding>> bindings_;
    std::vector<Subscription> subscriptions_;
    std::set<std::shared_ptr<detail::RunState>> running_;
};

}  // namespace Inject
