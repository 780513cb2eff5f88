/*
 * Builds a debug panel by adding one section for each template in the components folder, a header
 * followed by an instance of the template, and then a section for the runtime options when some
 * are listed. Injection has to come before PostConstruct, which reads the injected options. Each
 * section is built under a guard, and what a failed one left behind is removed before a single
 * layout pass stacks the rest. The close button destroys the panel's scene object.
 */
#include <Brisendo.DebugPanel/DebugComponentHeader.h>
#include <Brisendo.DebugPanel/DebugPanel.h>
#include <Engine/Guard.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Inject/InjectionBinder.h>

#include <stdexcept>
#include <string_view>

#include "SectionStack.h"

namespace Brisendo::DebugPanel {

// Cuts the suffix wherever it occurs, not only at the end: with a suffix "Xy", "AXyBXy" becomes
// "AB". The search goes on from the cut, so a match formed by the joined halves can stay.
std::string DebugPanel::HeaderFor(const std::string& templateName) {
    std::string header = templateName;
    const std::string_view suffix = kComponentSuffix;
    for (auto at = header.find(suffix); at != std::string::npos; at = header.find(suffix, at))
        header.erase(at, suffix.size());
    return header;
}

void DebugPanel::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    RuntimeOptions = binder.GetInstance<IRuntimeOptions>();
}

Engine::RectTransform& DebugPanel::Content() {
    // Without a content rectangle set, the sections go directly under the panel's own object.
    if (Engine::RectTransform* rect = content.Get()) return *rect;
    return Engine::RectTransform::Of(sceneObject());
}

void DebugPanel::AddHeader(const std::string& text) {
    Engine::SceneObject* created =
        Engine::Runtime::Current().resources().Instantiate(headerPrefab, &Content().transform());
    if (created == nullptr)
        throw std::runtime_error("The header template \"" + headerPrefab + "\" does not exist");
    DebugComponentHeader* header = created->GetComponentInChildren<DebugComponentHeader>(true);
    if (header == nullptr) {
        throw std::logic_error("The template \"" + headerPrefab + "\" has no DebugComponentHeader");
    }
    header->SetHeader(text);
}

namespace {
// Set while a panel builds its sections: a panel among the debug components would otherwise build
// panels inside panels until the stack runs out.
bool buildingPanel = false;
}  // namespace

void DebugPanel::PostConstruct() {
    View::PostConstruct();
    // Thrown before the flag is touched, so the panel still being built keeps its own mark.
    if (buildingPanel) throw std::logic_error("A debug panel cannot be one of the debug components");
    buildingPanel = true;
    // Clears the flag on every way out, exceptions included; otherwise one failed build would
    // block all later panels.
    struct Done {
        ~Done() { buildingPanel = false; }
    } done;
    auto& resources = Engine::Runtime::Current().resources();
    Engine::Transform& parent = Content().transform();
    // A component that fails to build is logged and left out; the rest of the panel still works.
    for (const std::string& path : resources.TemplatesUnder(kComponentsFolder)) {
        // "a/b/Name" gives "Name". Without a slash, npos + 1 wraps to 0 and the whole path is
        // kept.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        // The child count so far is the index of this section's first child, so a failure removes
        // the header along with any partial instance.
        const std::size_t before = parent.childCount();
        const bool built = Engine::Guarded(sceneObject().name(), "Create debug component " + path, [&] {
            AddHeader(HeaderFor(name));
            resources.Instantiate(path, &parent);
        });
        if (!built) RemoveSectionsFrom(parent, before);
    }
    if (!RuntimeOptions->Options().empty()) {
        const std::size_t before = parent.childCount();
        const bool built = Engine::Guarded(sceneObject().name(), "Create runtime options", [&] {
            AddHeader(kRuntimeOptionsHeader);
            // Raising an error for a missing template makes the guard fail, so its header does not
            // stay behind alone.
            if (resources.Instantiate(optionsPanel, &parent) == nullptr)
                throw std::runtime_error("The options section template \"" + optionsPanel +
                                         "\" does not exist");
        });
        if (!built) RemoveSectionsFrom(parent, before);
    }
    StackSections(Content(), spacing);
}

void DebugPanel::Awake() {
    View::Awake();
    if (Engine::Button* button = closeButton.Get()) {
        // The listener holds a Ref instead of the raw pointer, so a click that comes after the
        // panel is gone does nothing.
        listener_ = button->onClick.AddListener([self = Engine::Ref<DebugPanel>(this)] {
            if (DebugPanel* panel = self.Get()) panel->Close();
        });
    }
}

void DebugPanel::OnDestroy() {
    Engine::Button* button = closeButton.Get();
    if (button != nullptr && listener_) button->onClick.RemoveListener(*listener_);
    listener_.reset();
}

void DebugPanel::Close() { Engine::Destroy(sceneObject()); }

}  // namespace Brisendo::DebugPanel
