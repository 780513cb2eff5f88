#pragma once

#include <Inject/Injectable.h>
#include <Inject/InjectionError.h>
#include <Inject/TypeName.h>

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace Inject {

class InjectionBinder;

struct Binding {
    enum class Scope { PerInjection, Singleton, Value };
    std::type_index type = typeid(void);
    std::string name;
    Scope scope = Scope::PerInjection;
    bool crossContext = false;
    // Makes and injects a new object, returned as a pointer to the bound type.
    std::function<std::shared_ptr<void>(InjectionBinder&)> factory;
    std::shared_ptr<void> instance;  // the singleton once made, or the value
};

// Fluent set-up of one binding, as in Bind<IWallet>().To<Wallet>().ToSingleton().
template <class T>
class BindingBuilder {
public:
    BindingBuilder(InjectionBinder& binder, Binding& binding, std::optional<Binding> replaced)
        : binder_(&binder), binding_(&binding), replaced_(std::move(replaced)) {}

    template <class C>
    BindingBuilder& To();
    BindingBuilder& ToSingleton() {
        binding_->scope = Binding::Scope::Singleton;
        return *this;
    }
    BindingBuilder& ToValue(std::shared_ptr<T> value) {
        binding_->scope = Binding::Scope::Value;
        binding_->instance = std::static_pointer_cast<void>(std::move(value));
        return *this;
    }
    // A value that something else owns (a scene object); the binding does not keep it alive.
    BindingBuilder& ToValue(T& value) { return ToValue(std::shared_ptr<T>(std::shared_ptr<void>(), &value)); }
    BindingBuilder& ToName(const std::string& name);
    BindingBuilder& CrossContext() {
        binding_->crossContext = true;
        return *this;
    }

private:
    InjectionBinder* binder_;
    Binding* binding_;
    std::optional<Binding> replaced_;  // the unnamed binding this one displaced, restored if it gets a name
};

// The injection context's binder and injector in one: bindings by type (and optional name), and
// resolution that makes, injects and caches objects as their bindings say. A binder may have a
// parent: look-ups it cannot answer go to the parent (commands see their signal's arguments this way).
class InjectionBinder {
public:
    explicit InjectionBinder(InjectionBinder* parent = nullptr) : parent_(parent) {}
    InjectionBinder(const InjectionBinder&) = delete;
    InjectionBinder& operator=(const InjectionBinder&) = delete;

    // Binds T to itself (a new object per injection) until To/ToSingleton/ToValue say otherwise.
    // Binding a type again replaces its binding.
    template <class T>
    BindingBuilder<T> Bind() {
        std::optional<Binding> replaced;
        if (auto it = bindings_.find(Key{typeid(T), ""}); it != bindings_.end()) replaced = std::move(it->second);
        Binding& binding = bindings_[Key{typeid(T), ""}];
        binding = Binding{};
        binding.type = typeid(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            binding.factory = [](InjectionBinder& binder) -> std::shared_ptr<void> {
                auto object = std::make_shared<T>();
                binder.Inject(*object);
                return object;
            };
        }
        return BindingBuilder<T>(*this, binding, std::move(replaced));
    }

    template <class T>
    void Unbind(const std::string& name = "") {
        bindings_.erase(Key{typeid(T), name});
    }

    template <class T>
    const Binding* GetBinding(const std::string& name = "") const {
        return FindBinding(typeid(T), name);
    }

    // Resolves now; a type without a binding is an InjectionError.
    template <class T>
    std::shared_ptr<T> GetInstance(const std::string& name = "") {
        return std::static_pointer_cast<T>(Resolve(typeid(T), name));
    }

    // Null when there is no binding.
    template <class T>
    std::shared_ptr<T> TryGetInstance(const std::string& name = "") {
        if (FindBinding(typeid(T), name) == nullptr) return nullptr;
        return GetInstance<T>(name);
    }

    // Fills the injection points of an object the caller made, then runs its post-construct steps.
    template <class T>
    void Inject(T& object) {
        if constexpr (std::is_base_of_v<IInjectable, T>) {
            IInjectable& injectable = object;
            injectable.InjectFrom(*this);
            injectable.PostConstruct();
        }
    }

    // The binder at the top of the parent chain: the context itself, for a command's binder.
    InjectionBinder& root() { return parent_ != nullptr ? parent_->root() : *this; }
    // Expires when this binder goes, for holders that may outlive it.
    std::weak_ptr<InjectionBinder* const> lifetime() const { return self_; }

    Binding* MutableBinding(const std::type_index& type, const std::string& name);
    // Moves a binding to another name and returns it there.
    Binding& Rename(std::type_index type, std::string from, std::string to);
    void Restore(Binding binding);
    InjectionBinder* parent() const { return parent_; }

private:
    using Key = std::pair<std::type_index, std::string>;
    const Binding* FindBinding(const std::type_index& type, const std::string& name) const;
    std::shared_ptr<void> Resolve(const std::type_index& type, const std::string& name);
    InjectionBinder* OwnerOf(const std::type_index& type, const std::string& name);

    InjectionBinder* parent_;
    std::shared_ptr<InjectionBinder* const> self_ = std::make_shared<InjectionBinder* const>(this);
    std::map<Key, Binding> bindings_;
    int resolving_ = 0;  // depth, to report a cycle instead of overflowing the stack
};

template <class T>
template <class C>
BindingBuilder<T>& BindingBuilder<T>::To() {
    static_assert(std::is_convertible_v<C*, T*>, "To<C>: C must derive from the bound type");
    binding_->factory = [](InjectionBinder& binder) -> std::shared_ptr<void> {
        auto object = std::make_shared<C>();
        binder.Inject(*object);
        return std::static_pointer_cast<void>(std::shared_ptr<T>(std::move(object)));
    };
    return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::ToName(const std::string& name) {
    const bool wasUnnamed = binding_->name.empty();
    binding_ = &binder_->Rename(binding_->type, binding_->name, name);
    if (wasUnnamed && replaced_ && !name.empty()) {
        binder_->Restore(std::move(*replaced_));
        replaced_.reset();
    }
    return *this;
}

}  // namespace Inject
