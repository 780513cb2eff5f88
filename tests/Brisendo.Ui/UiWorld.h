#pragma once

#include <Brisendo.Ui/UiBackground.h>
#include <Brisendo.Ui/UiBuilder.h>
#include <Brisendo.Ui/UiInstaller.h>
#include <Brisendo.Ui/UiRoot.h>
#include <Brisendo.Ui/Window.h>
#include <Brisendo.Ui/WindowSignals.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Inject/CommandBinder.h>
#include <Inject/Context.h>
#include <Inject/InjectionBinder.h>

#include <functional>
#include <string>
#include <vector>

namespace UiTests {

using namespace Brisendo::Ui;
using Engine::SceneObject;
using Engine::Vector2;

// A fader that keeps each completion until the test finishes it, so a window can be caught while it
// is opening or closing.
class HeldFader final : public UiFader {
public:
    void FadeIn(FadeFinished onFinished) override { fadeIns.push_back(std::move(onFinished)); }
    void FadeOut(FadeFinished onFinished) override { fadeOuts.push_back(std::move(onFinished)); }
    std::vector<FadeFinished> fadeIns;
    std::vector<FadeFinished> fadeOuts;
};

// A runtime with a 1000 x 2000 screen, the UI module installed in a published context, and a
// screen canvas in the persistent scene holding a Local UI root with its two containers. The
// background template "UI/TestBackground" stretches over its container and catches clicks.
class UiWorld {
public:
    static constexpr const char* kBackground = "UI/TestBackground";

    UiWorld() {
        runtime.screen().SetSize(1000, 2000);
        installer.ContextInstaller()->ExecuteAfterBind(binder, commands);
        Inject::Context::Publish(binder);
        runtime.resources().RegisterTemplate(kBackground, [](SceneObject& root) {
            auto& rect = Engine::RectTransform::Of(root);
            rect.SetAnchors(Vector2(0.f), Vector2(1.f));
            rect.SetSizeDelta(Vector2(0.f));
            root.AddComponent<Engine::Image>();
            root.AddComponent<Engine::Button>();
            root.AddComponent<UiBackground>();
        });
        auto& canvasObject = runtime.scenes().persistentScene().CreateObject("Canvas");
        canvasObject.AddComponent<Engine::Canvas>();
        auto& rootObject = Stretched(canvasObject, "Local");
        root = &rootObject.AddComponent<UiRoot>();
        root->type = UiRootType::Local;
        root->back = kBackground;
        windows = &Stretched(rootObject, "Windows");
        popUps = &Stretched(rootObject, "PopUps");
        root->windowsParent = windows;
        root->popUpsParent = popUps;
    }
    ~UiWorld() { Inject::Context::Clear(); }

    static SceneObject& Stretched(SceneObject& parent, const std::string& name) {
        auto& object = parent.CreateChild(name);
        auto& rect = Engine::RectTransform::Of(object);
        rect.SetAnchors(Vector2(0.f), Vector2(1.f));
        rect.SetSizeDelta(Vector2(0.f));
        return object;
    }

    // A window template "UI/<name>": a 400 x 300 rectangle at the centre with an image and the
    // window component; `extra` adds what the test needs.
    template <class T>
    void RegisterWindow(const std::string& name, Engine::TemplateMetadata metadata = {},
                        std::function<void(SceneObject&, T&)> extra = {}) {
        runtime.resources().RegisterTemplate(
            "UI/" + name,
            [extra](SceneObject& object) {
                Engine::RectTransform::Of(object).SetSizeDelta(Vector2(400.f, 300.f));
                object.AddComponent<Engine::Image>();
                T& window = object.AddComponent<T>();
                if (extra) extra(object, window);
            },
            metadata);
    }

    UiBuilder& builder() { return *binder.GetInstance<UiBuilder>(); }

    void Frame(float seconds = 1.f / 60) { runtime.RunFrame(seconds); }
    void Frames(float seconds, float step = 1.f / 60) {
        for (float t = 0.f; t < seconds - 1e-5f; t += step) Frame(step);
    }
    void Tap(Vector2 at) {
        runtime.input().QueuePointer(true, at);
        Frame();
        runtime.input().QueuePointer(false, at);
        Frame();
    }

    Engine::Runtime runtime;
    Inject::InjectionBinder binder;
    Inject::CommandBinder commands{binder};
    UiInstaller installer;
    UiRoot* root = nullptr;
    SceneObject* windows = nullptr;
    SceneObject* popUps = nullptr;
};

}  // namespace UiTests
