/*
 * Classifies a component type that Get did not find, stores the answer in the empty slot where the
 * search ended, and enlarges the table as it fills.
 */
#include "UiKinds.h"

#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Engine/Ui/Graphic.h>
#include <Engine/Ui/RectTransform.h>

namespace Engine::UiDetail {

unsigned KindTable::Insert(const Component& component, std::size_t slot) {
    unsigned kind = 0;
    if (dynamic_cast<const RectTransform*>(&component) != nullptr) kind |= KindRect;
    if (dynamic_cast<const Graphic*>(&component) != nullptr) kind |= KindGraphic;
    if (dynamic_cast<const CanvasGroup*>(&component) != nullptr) kind |= KindGroup;
    if (dynamic_cast<const Canvas*>(&component) != nullptr) kind |= KindCanvas;
    slots_[slot] = Entry{&typeid(component), kind};
    // Empty slots must remain, since they end the search in Get: with 64 slots, the 33rd type
    // doubles the table.
    if (++used_ * 2 > slots_.size()) Grow();
    return kind;
}

void KindTable::Grow() {
    std::vector<Entry> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Entry& e : old) {
        if (e.type == nullptr) continue;
        // The mask has changed, so each entry's slot is worked out again.
        std::size_t i = Slot(e.type, mask);
        while (slots_[i].type != nullptr) i = (i + 1) & mask;
        slots_[i] = e;
    }
}

}  // namespace Engine::UiDetail
