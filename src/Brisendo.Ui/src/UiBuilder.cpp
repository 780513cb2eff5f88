/*
 * Creates windows from templates and tracks the open ones. Create finds the root, looks up the
 * template, instantiates it under the root's container for pop-ups or windows, adds a background
 * if one is wanted, shows the window and puts it on the list. Listeners on the window's Closing
 * event later remove the background and the list entry. A missing root, container, template or
 * window component ends in an exception.
 */
#include <Brisendo.Ui/InfoPopUp.h>
#include <Brisendo.Ui/UiBackground.h>
#include <Brisendo.Ui/UiBuilder.h>
#include <Brisendo.Ui/UiRoot.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>

namespace Brisendo::Ui {
namespace {

// What the process knows of a window template: its path and what it declared about itself.
struct CachedTemplate {
    std::string path;
    Engine::TemplateMetadata metadata;
};

// One cache for the whole process, shared by all builders, so an entry can outlive the runtime it
// was filled from. An empty optional means the template has not been found so far.
std::map<std::string, std::optional<CachedTemplate>>& Cache() {
    static std::map<std::string, std::optional<CachedTemplate>> cache;
    return cache;
}

UiRoot& FindRoot(UiRootType rootType) {
    for (UiRoot* root : Engine::Runtime::Current().FindObjectsOfType<UiRoot>()) {
        if (root->Type() == rootType) return *root;
    }
    throw std::runtime_error(std::string("Can not find UiRoot of type ") + ToString(rootType));
}

// For "Shop" the path is "UI/Shop". A failed lookup leaves the entry empty, so the next call tries
// again. The returned reference stays valid while other templates are added, because std::map does
// not move its elements, but not once this entry is reset.
const CachedTemplate& LoadTemplate(const std::string& name) {
    auto& entry = Cache()[name];
    if (!entry) {
        const std::string path = "UI/" + name;
        const auto metadata = Engine::Runtime::Current().resources().GetTemplateMetadata(path);
        Engine::Log::Info("loading " + path);
        if (metadata) entry = CachedTemplate{path, *metadata};
    }
    if (!entry) throw WindowNotFoundException("Can't find window prefab for: " + name);
    return *entry;
}

// A reference can still be set while destruction is already requested, so both are checked.
bool IsStillThere(const Engine::Ref<Window>& window) {
    return static_cast<bool>(window) && !window->sceneObject().destroyRequested();
}

void AddBackground(UiRoot& root, Engine::SceneObject& container, Window& window) {
    UiBackground& background = root.SpawnBackground(container.transform());
    // Taking the window's own index puts the background just before the window among its siblings,
    // not after it.
    background.transform().SetSiblingIndex(window.transform().GetSiblingIndex());
    if (window.CloseOnBackgroundClick()) {
        const Engine::Ref<Window> handle(window);
        background.ClickAction = [handle] {
            if (handle) handle->Close();
        };
    }
    if (window.TransparentBack()) background.MakeTransparent();
    const Engine::Ref<Engine::SceneObject> backgroundObject(background.sceneObject());
    // Bound to Closing, not Closed, so the background goes when the fade-out starts rather than
    // when it ends.
    window.Closing.AddListener([backgroundObject] {
        if (backgroundObject) Engine::Destroy(*backgroundObject);
    });
}

}  // namespace

UiBuilder::UiBuilder() : currentWindows(std::make_shared<std::vector<Engine::Ref<Window>>>()) {}

bool UiBuilder::IsCached(const std::string& windowClassName) {
    // Uses find because operator[] would add an empty entry for each name asked about.
    const auto found = Cache().find(windowClassName);
    return found != Cache().end() && found->second.has_value();
}

Window& UiBuilder::Create(UiRootType rootType, const std::string& name, const Finder& find,
                          std::shared_ptr<IWindowOptions> options, bool withBackground) {
    UiRoot& root = FindRoot(rootType);
    const CachedTemplate& loaded = LoadTemplate(name);

    Engine::SceneObject* container = loaded.metadata.popup ? root.PopUpsParent() : root.WindowsParent();
    if (container == nullptr) {
        throw std::runtime_error("UiRoot " + root.sceneObject().name() + " has no container for " +
                                 (loaded.metadata.popup ? "pop-ups" : "windows"));
    }
    // The parent is passed here, so the window is in its container before the background needs its
    // sibling index.
    Engine::SceneObject* object =
        Engine::Runtime::Current().resources().Instantiate(loaded.path, &container->transform());
    if (object == nullptr) {
        // Cached by another runtime of this process, not registered in this one: look again next time.
        Cache()[name].reset();
        throw WindowNotFoundException("Can't find window prefab for: " + name);
    }
    Window* found = find(*object);
    if (found == nullptr) {
        // Hidden first, so the rejected object does not linger on screen until it is destroyed.
        object->SetActive(false);
        Engine::Destroy(*object);
        throw std::runtime_error("Window template " + loaded.path + " has no " + name + " component");
    }
    Window& window = *found;
    const Engine::Ref<Window> handle(window);

    // One wish is enough: the caller's, the window's own or the template's.
    if (withBackground || window.ShowBack() || loaded.metadata.showBackground) {
        // Without its background (a content error, logged) the window still opens.
        Engine::Guarded(window.sceneObject().name(), "SpawnBackground",
                        [&] { AddBackground(root, *container, window); });
    }

    // Shown after the background is in place, so listeners to the opening find both.
    if (options) {
        window.ShowWithOptions(std::move(options));
    } else {
        window.Show();
    }

    // The weak pointer lets a window outlive the builder: its Closing listener then finds no list
    // and does nothing.
    std::weak_ptr<std::vector<Engine::Ref<Window>>> list = currentWindows;
    window.Closing.AddListener([list, handle] {
        if (auto windows = list.lock()) std::erase(*windows, handle);
    });
    // Sweeps out windows that were destroyed without raising Closing and so never removed
    // themselves.
    std::erase_if(*currentWindows, [](const Engine::Ref<Window>& w) { return !w; });
    currentWindows->push_back(handle);
    return window;
}

void UiBuilder::ShowInfoPopUp(const std::string& text) {
    auto options = std::make_shared<InfoPopUpOptions>();
    options->Text = text;
    // The false covers only the caller's wish; the window or its template can still ask for a
    // background.
    CreateWindow<InfoPopUp>(UiRootType::Local, std::move(options), false);
}

// A window destroyed without closing (its scene unloaded, a duplicate pop-up removing itself) is no
// longer open: it is left out rather than counted forever.
bool UiBuilder::IsAnyWindowsOpened() const {
    return std::any_of(currentWindows->begin(), currentWindows->end(), IsStillThere);
}

std::vector<Engine::Ref<Window>> UiBuilder::CurrentWindows() const {
    std::vector<Engine::Ref<Window>> copy;
    std::copy_if(currentWindows->begin(), currentWindows->end(), std::back_inserter(copy), IsStillThere);
    return copy;
}

}  // namespace Brisendo::Ui
