/*
 * Runs a window through opening, hiding and closing. Show and Close each announce the start, hand
 * over to the fader and finish in its callback: FinishOpening announces the open window,
 * FinishClosing announces the end and destroys the object. Hide takes the same fade-out but only
 * deactivates the object and sends no signals. The signals come from InjectFrom and are skipped
 * where absent.
 */
#include <Brisendo.Ui/Window.h>
#include <Engine/Camera.h>
#include <Engine/Runtime.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/RectTransformUtility.h>
#include <Inject/InjectionBinder.h>

#include <cmath>

namespace Brisendo::Ui {

void Window::InjectFrom(Inject::InjectionBinder& binder) {
    UiElement::InjectFrom(binder);
    windowOpening = binder.GetInstance<WindowOpening>();
    windowOpened = binder.GetInstance<WindowOpened>();
    windowClosing = binder.GetInstance<WindowClosing>();
    windowClosed = binder.GetInstance<WindowClosed>();
}

void Window::Awake() {
    UiElement::Awake();
    Fader();
    OnCreated();
}

// Prefers a fader already on the object; otherwise adds a DefaultFader, which finishes at once, so
// the fades need no null check.
UiFader& Window::Fader() {
    if (!fader_) {
        UiFader* own = GetComponent<UiFader>();
        fader_ = own != nullptr ? own : &sceneObject().AddComponent<DefaultFader>();
    }
    return *fader_;
}

// The plain window takes no options: it logs an error and stays unshown.
void Window::ShowWithOptions(std::shared_ptr<IWindowOptions>) {
    Engine::Log::Error("Window " + sceneObject().name() +
                       " can not parse any options, use Window<T> instead");
}

void Window::Show() {
    if (!sceneObject().activeSelf()) sceneObject().SetActive(true);
    if (windowOpening) windowOpening->Dispatch(Engine::Ref<Window>(this));
    // A fade can outlast the window; the checked reference then drops the callback.
    Engine::Ref<Window> self(this);
    Fader().FadeIn([self] {
        if (self) self->FinishOpening();
    });
}

void Window::FinishOpening() {
    // Cleared only once the fade-in is over, whereas Hide sets it before its fade-out begins.
    isHidden_ = false;
    Notify("Opened", [this] { Opened.Invoke(); });
    Notify("OnWindowOpened", [this] { OnWindowOpened(); });
    if (windowOpened) windowOpened->Dispatch(Engine::Ref<Window>(this));
}

void Window::Hide() {
    isHidden_ = true;
    Engine::Ref<Window> self(this);
    Fader().FadeOut([self] {
        if (self) self->sceneObject().SetActive(false);
    });
}

void Window::Close() {
    if (IsStatic() || closing_ || sceneObject().destroyRequested()) return;
    // Marked first: a second Close from any of the notifications below (a background clicked twice,
    // a listener that closes) finds the window already on its way out.
    closing_ = true;
    Notify("BeforeClosing", [this] { BeforeClosing(); });
    if (windowClosing) windowClosing->Dispatch(Engine::Ref<Window>(this));
    // UiBuilder's listener takes the window off its list here, so it no longer counts as open
    // while it fades out.
    Notify("Closing", [this] { Closing.Invoke(); });
    Engine::Ref<Window> self(this);
    Fader().FadeOut([self] {
        if (self) self->FinishClosing();
    });
}

void Window::FinishClosing() {
    Notify("Closed", [this] { Closed.Invoke(); });
    if (windowClosed) windowClosed->Dispatch(Engine::Ref<Window>(this));
    // A listener to Closed may already have asked for the destruction.
    if (!sceneObject().destroyRequested()) Engine::Destroy(sceneObject());
}

// Goes from world point to screen point to a point in the canvas rectangle, which becomes the
// anchored position. If a step fails, the window stays where it is.
void Window::AnchorToPoint(Engine::Vector3 anchor) {
    Engine::Camera* camera = Engine::Camera::current();
    Engine::SceneObject* parent = sceneObject().parent();
    // The search starts at the parent, so a canvas on the window itself is not taken.
    Engine::Canvas* canvas = parent != nullptr ? parent->GetComponentInParent<Engine::Canvas>() : nullptr;
    if (camera == nullptr || canvas == nullptr) {
        Engine::Log::Warning("Window " + sceneObject().name() +
                             " can not anchor to a point without a camera and a canvas");
        return;
    }
    const Engine::Vector3 screen = camera->WorldToScreenPoint(anchor);
    Engine::Vector2 local{0.f};
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->rectTransform(),
                                                                          {screen.x, screen.y}, local))
        return;
    // An infinite or NaN coordinate would otherwise end up in the window's position.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return;
    Engine::RectTransform::Of(sceneObject()).SetAnchoredPosition(local);
}

}  // namespace Brisendo::Ui
