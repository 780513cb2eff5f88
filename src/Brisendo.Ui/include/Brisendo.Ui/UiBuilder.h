#pragma once

#include <Brisendo.Ui/Window.h>
#include <Brisendo.Ui/WindowTypes.h>
#include <Engine/Object.h>
#include <Inject/TypeName.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Brisendo::Ui {

// Whether any window is open. Nothing binds it; the builder answers it.
class IWindowsChecker {
public:
    virtual ~IWindowsChecker() = default;
    virtual bool IsAnyWindowsOpened() const = 0;
};

// The one service that opens windows. It finds the scene's UI root of the requested kind, loads the
// window template "UI/" + the window class's name, places an instance under the root's windows or
// pop-ups container (the template's metadata says which), puts a click-catching background behind
// it when asked or when the window wants one, gives it its options or shows it, and lists it until
// it starts closing.
//
// Templates are looked up once per process: the cache is shared by every builder and never
// cleared, except that a missing template is looked up (and logged) again on every request.
// Windows are views: the application's injection context (the one that made the builder) fills
// them as they wake, before they are shown.
class UiBuilder : public IWindowsChecker {
public:
    UiBuilder();

    // Creates, shows and lists a window of class T. No root of the kind: std::runtime_error "Can
    // not find UiRoot of type <kind>"; no template: WindowNotFoundException. Nothing is created in
    // either case. The window returned is valid for the caller's call (keep an Engine::Ref).
    template <class T>
    T* CreateWindow(UiRootType rootType, std::shared_ptr<IWindowOptions> options = nullptr,
                    bool withBackground = false) {
        static_assert(std::is_base_of_v<Window, T>, "CreateWindow makes windows");
        Window& window = Create(
            rootType, Inject::ShortTypeName(std::type_index(typeid(T))),
            [](Engine::SceneObject& object) -> Window* { return object.GetComponent<T>(); },
            std::move(options), withBackground);
        return static_cast<T*>(&window);
    }

    // The same as CreateWindow(rootType, options, false): a background comes only from the window's
    // own wish.
    template <class T>
    T* CreateWindowWithOptions(std::shared_ptr<IWindowOptions> options, UiRootType rootType,
                               bool withBackground = false) {
        return CreateWindow<T>(rootType, std::move(options), false);
    }

    // An InfoPopUp with the text on the Local root.
    void ShowInfoPopUp(const std::string& text);

    bool IsAnyWindowsOpened() const override;
    // A copy of the windows created and not yet closing, in creation order.
    std::vector<Engine::Ref<Window>> CurrentWindows() const;

    // The template cache's entry for a window class: whether a template was found (for tools and
    // tests; the cache is the process's).
    static bool IsCached(const std::string& windowClassName);

private:
    using Finder = std::function<Window*(Engine::SceneObject&)>;
    Window& Create(UiRootType rootType, const std::string& name, const Finder& find,
                   std::shared_ptr<IWindowOptions> options, bool withBackground);

    // Shared with the closing handlers of the windows, which may outlive the builder.
    std::shared_ptr<std::vector<Engine::Ref<Window>>> currentWindows;
};

}  // namespace Brisendo::Ui
