#pragma once

#include <Brisendo.Ui/UiElement.h>
#include <Brisendo.Ui/UiFader.h>
#include <Brisendo.Ui/WindowSignals.h>
#include <Brisendo.Ui/WindowTypes.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/Math.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Event.h>
#include <Inject/TypeName.h>

#include <memory>
#include <string>
#include <type_traits>

namespace Brisendo::Ui {

// A screen-space window made from a template by the UiBuilder, injected, shown through the fader on
// its object, and destroyed when it closes. Its life:
//   created  - instantiated, injected, listed by the builder;
//   opening  - Show called, fade-in running;
//   open     - fade-in finished: IsHidden false, Opened and WindowOpened raised;
//   hidden   - after Hide the object is inactive; a later Show opens it again;
//   closing  - Close called: background gone, no longer listed, fade-out running;
//   destroyed - Closed and WindowClosed raised, object destroyed.
// A static window never leaves the screen through Close.
//
// Subclasses override the flags and the hooks; Show, Close and AnchorToPoint are the window's own.
// A subclass that fills injection points of its own calls Window::InjectFrom first; one that needs
// a creation step overrides OnCreated (Awake is the window's).
class Window : public UiElement {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Awake() final;

    // Set by the template: the builder puts a click-catching background behind the window.
    bool showBackground = false;
    bool ShowBack() const { return showBackground; }

    // The fader on the window's object, or a DefaultFader added to it when there is none; chosen
    // when the window is created (or on first use, for a window that never woke).
    UiFader& Fader();

    // Parameterless notifications; the builder subscribes to Closing first.
    Engine::Event<> Closing;
    Engine::Event<> Closed;
    Engine::Event<> Opened;

    virtual bool CloseOnBackgroundClick() const { return false; }
    virtual bool TransparentBack() const { return false; }
    virtual bool IsStatic() const { return false; }
    virtual bool IsPopup() const { return false; }
    // Never called by the framework; a hook for a host's back button.
    virtual void OnBackPressed() {}
    virtual void OnWindowOpened() {}
    // Sets IsHidden at once, fades out and deactivates the object; the window stays listed.
    virtual void Hide();
    virtual void BeforeClosing() {}
    // A plain window takes no options: it logs an error and is not shown.
    virtual void ShowWithOptions(std::shared_ptr<IWindowOptions> options);

    // Activates the object, raises WindowOpening and fades in; once the fade-in is over IsHidden is
    // false and Opened, OnWindowOpened and WindowOpened follow.
    void Show();
    // Does nothing for a static window or one already closing or gone. Otherwise BeforeClosing,
    // WindowClosing, Closing, then the fade-out, after which Closed and WindowClosed are raised and
    // the object is destroyed.
    void Close();
    // Moves the window over a world-space point, as the rendering camera shows it.
    void AnchorToPoint(Engine::Vector3 anchor);

    bool IsClosing() const { return closing_; }

protected:
    virtual void OnCreated() {}

    std::shared_ptr<WindowOpening> windowOpening;
    std::shared_ptr<WindowOpened> windowOpened;
    std::shared_ptr<WindowClosing> windowClosing;
    std::shared_ptr<WindowClosed> windowClosed;

private:
    void FinishOpening();
    void FinishClosing();
    template <class F>
    void Notify(const char* hook, F&& call) {
        Engine::Guarded(sceneObject().name(), hook, std::forward<F>(call));
    }

    Engine::Ref<UiFader> fader_;
    bool closing_ = false;
};

// A window that takes typed options. The builder hands it the caller's options, checked against
// TOptions, before its Prepare step fills it from them. Opened without options it shows with
// Options null and Prepare does not run.
template <class TOptions>
class WindowOf : public Window {
    static_assert(std::is_base_of_v<IWindowOptions, TOptions> && std::is_default_constructible_v<TOptions>,
                  "window options implement IWindowOptions and have a parameterless constructor");

public:
    std::shared_ptr<TOptions> Options;

    virtual std::shared_ptr<TOptions> DefaultOptions() { return std::make_shared<TOptions>(); }
    virtual bool ViewModelRequired() const { return true; }
    virtual void Prepare() = 0;

    // Options of another type are logged and the window is neither shown nor prepared. Prepare
    // runs right after the fade-in has begun.
    void ShowWithOptions(std::shared_ptr<IWindowOptions> options) override {
        std::shared_ptr<IWindowOptions> given =
            options ? std::move(options) : std::shared_ptr<IWindowOptions>(DefaultOptions());
        auto typed = std::dynamic_pointer_cast<TOptions>(given);
        if (!typed) {
            Engine::Log::Error("Error while opening window " + sceneObject().name() +
                               ": options must have type " + Inject::ShortTypeName(typeid(TOptions)) +
                               " but have " + Inject::ShortTypeNameOf(given.get()));
            return;
        }
        Options = std::move(typed);
        Show();
        Engine::Guarded(sceneObject().name(), "Prepare", [this] { Prepare(); });
    }
};

}  // namespace Brisendo::Ui
