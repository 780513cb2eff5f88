/*
 * Fills a panel with one view per runtime option, stacks the views and sizes the panel to fit
 * them. The options must be injected before PostConstruct, which reads the list once, so options
 * added later get no view here. The reset button sends every option view below the panel back to
 * its default.
 */
#include <Brisendo.DebugPanel/OptionView.h>
#include <Brisendo.DebugPanel/OptionsPanel.h>
#include <Engine/Guard.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/RectTransform.h>
#include <Inject/InjectionBinder.h>

#include <stdexcept>

#include "SectionStack.h"

namespace Brisendo::DebugPanel {

void OptionsPanel::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    RuntimeOptions = binder.GetInstance<IRuntimeOptions>();
}

void OptionsPanel::PostConstruct() {
    View::PostConstruct();
    auto& resources = Engine::Runtime::Current().resources();
    for (const auto& option : RuntimeOptions->Options()) {
        // One broken view leaves the other options usable.
        const std::size_t before = transform().childCount();
        // Both failures below are thrown inside the guard, as is any from Init, so each ends in
        // the same removal of this option's view.
        const bool built = Engine::Guarded(sceneObject().name(), "Create option view " + option->Name, [&] {
            Engine::SceneObject* created = resources.Instantiate(optionViewPrefab, &transform());
            if (created == nullptr)
                throw std::runtime_error("The option view template \"" + optionViewPrefab +
                                         "\" does not exist");
            OptionView* view = created->GetComponentInChildren<OptionView>(true);
            if (view == nullptr)
                throw std::logic_error("The template \"" + optionViewPrefab + "\" has no OptionView");
            view->Init(option);
        });
        if (!built) RemoveSectionsFrom(transform(), before);
    }
    auto& rect = Engine::RectTransform::Of(sceneObject());
    const float height = StackSections(rect, spacing);
    // The panel takes on the height of its stack, since an enclosing StackSections places the next
    // section by that height.
    rect.SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, height);
}

void OptionsPanel::Awake() {
    View::Awake();
    if (Engine::Button* button = resetButton.Get()) {
        listener_ = button->onClick.AddListener([self = Engine::Ref<OptionsPanel>(this)] {
            if (OptionsPanel* panel = self.Get()) panel->Reset();
        });
    }
}

void OptionsPanel::OnDestroy() {
    Engine::Button* button = resetButton.Get();
    // The button may be gone before the panel, in which case only the stored listener is dropped.
    if (button != nullptr && listener_) button->onClick.RemoveListener(*listener_);
    listener_.reset();
}

void OptionsPanel::Reset() {
    // Views are looked up at the time of the click; one that never received an option ignores the
    // call.
    for (OptionView* view : sceneObject().GetComponentsInChildren<OptionView>(true)) view->ResetToDefault();
}

}  // namespace Brisendo::DebugPanel
