#include <Inject/InjectionBinder.h>

namespace Inject {

const Binding* InjectionBinder::FindBinding(const std::type_index& type, const std::string& name) const {
    for (const InjectionBinder* binder = this; binder != nullptr; binder = binder->parent_) {
        auto it = binder->bindings_.find(Key{type, name});
        if (it != binder->bindings_.end()) return &it->second;
    }
    return nullptr;
}

Binding* InjectionBinder::MutableBinding(const std::type_index& type, const std::string& name) {
    auto it = bindings_.find(Key{type, name});
    return it == bindings_.end() ? nullptr : &it->second;
}

Binding& InjectionBinder::Rename(std::type_index type, std::string from, std::string to) {
    auto it = bindings_.find(Key{type, from});
    if (from == to) return it->second;
    Binding moved = std::move(it->second);
    bindings_.erase(it);
    moved.name = to;
    Binding& target = bindings_[Key{type, to}];
    target = std::move(moved);
    return target;
}

void InjectionBinder::Restore(Binding binding) {
    const Key key{binding.type, binding.name};
    bindings_[key] = std::move(binding);
}

std::shared_ptr<void> InjectionBinder::Resolve(const std::type_index& type, const std::string& name) {
    // Find the binder that owns the binding: objects it makes are injected from the asking binder, so
    // a command made for a signal still sees that signal's arguments.
    Binding* binding = nullptr;
    for (InjectionBinder* binder = this; binder != nullptr && binding == nullptr; binder = binder->parent_) {
        binding = binder->MutableBinding(type, name);
    }
    if (binding == nullptr) {
        throw InjectionError("No binding for " + TypeName(type) + (name.empty() ? "" : " named \"" + name + "\""));
    }
    if (binding->scope == Binding::Scope::Value) return binding->instance;
    if (binding->scope == Binding::Scope::Singleton && binding->instance) return binding->instance;
    if (!binding->factory) throw InjectionError("Binding of " + TypeName(type) + " cannot make an object");
    if (resolving_ > 64) throw InjectionError("Injection cycle while resolving " + TypeName(type));
    ++resolving_;
    std::shared_ptr<void> made;
    try {
        // Singletons are made by the binder that owns them, so they never capture a command's arguments.
        made = binding->factory(binding->scope == Binding::Scope::Singleton ? *OwnerOf(type, name) : *this);
    } catch (...) {
        --resolving_;
        throw;
    }
    --resolving_;
    if (binding->scope == Binding::Scope::Singleton) {
        // The factory may have re-bound the type meanwhile; look the binding up again.
        Binding* current = OwnerOf(type, name)->MutableBinding(type, name);
        if (current != nullptr && current->scope == Binding::Scope::Singleton) {
            if (!current->instance) current->instance = made;
            return current->instance;
        }
    }
    return made;
}

InjectionBinder* InjectionBinder::OwnerOf(const std::type_index& type, const std::string& name) {
    for (InjectionBinder* binder = this; binder != nullptr; binder = binder->parent_) {
        if (binder->MutableBinding(type, name) != nullptr) return binder;
    }
    return this;
}

}  // namespace Inject
