/*
 * Links a button's click to the UiBuilder: injection stores the builder, Start subscribes to the
 * button on the same object, and the click handler picks the builder call by whether there are
 * options. Injection has to come before the first click, because Open dereferences the builder.
 */
#pragma once

#include <Brisendo.Ui/UiBuilder.h>
#include <Brisendo.Ui/Window.h>
#include <Brisendo.Ui/WindowTypes.h>
#include <Engine/Guard.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Inject/InjectionBinder.h>
#include <Inject/View.h>

#include <memory>
#include <type_traits>

namespace Brisendo::Ui {

// Placed on a button: each click opens a window of type T on the Local root, with the options a
// subclass supplies (none by default).
template <class T>
class WindowOpener : public Inject::View {
    static_assert(std::is_base_of_v<Window, T>, "a window opener opens windows");

public:
    std::shared_ptr<Ui::UiBuilder> UiBuilder;

    void InjectFrom(Inject::InjectionBinder& binder) override {
        View::InjectFrom(binder);
        UiBuilder = binder.GetInstance<Ui::UiBuilder>();
    }

    // Asked at every click, so an override can build the options from the state of that moment.
    virtual std::shared_ptr<IWindowOptions> Options() const { return nullptr; }

    void Start() override {
        auto* button = GetComponent<Engine::Button>();
        if (button == nullptr) return;
        // The listener holds a weak handle, so a click after the opener is gone does nothing.
        Engine::Ref<WindowOpener> self(this);
        button->onClick.AddListener([self] {
            if (self)
                Engine::Guarded(self->sceneObject().name(), "WindowOpener click", [&] { self->Open(); });
        });
    }

private:
    void Open() {
        if (auto options = Options()) {
            UiBuilder->template CreateWindowWithOptions<T>(std::move(options), UiRootType::Local, false);
        } else {
            UiBuilder->template CreateWindow<T>(UiRootType::Local, nullptr, false);
        }
    }
};

}  // namespace Brisendo::Ui
