// The event system keeps the layout it resolved until something it was built from changes: each
// kind of change must still show in the next query, however it is made.

#include <Engine/Ui/CanvasGroup.h>
#include <Engine/Ui/EventSystem.h>
#include <Engine/Ui/Text.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiScene.h"

using namespace Engine;
using UiTest::UiScene;

namespace {

// The bases are constructed before the members, so the runtime exists when the canvas is made. The
// members then initialise in the order they are declared, and each uses one above it: the panel
// needs the canvas and the button needs the panel.
struct LayoutCacheTest : ::testing::Test, UiScene {
    Canvas& canvas = MakeCanvas();
    SceneObject& panel = MakeRect(canvas.sceneObject(), "panel", Vector2(0.f), Vector2(400.f, 400.f));
    ButtonParts button = MakeButton(panel, "button", Vector2(0.f));
    EventSystem& events = EventSystem::Current();

    // Asks for the layout afresh and returns null when the object has no graphic in it. The
    // pointer leads into the resolved layout, so look at the entry at once and call again after a
    // change instead of keeping it.
    const UiGraphicEntry* EntryOf(const SceneObject& object) {
        for (const auto& entry : events.ResolveLayout()) {
            if (&entry.graphic->sceneObject() == &object) return &entry;
        }
        return nullptr;
    }
};

// The cases run in order on one scene and build on each other: the raycast case needs the group
// added by the alpha case, and each switch-off is undone by the case after it. Reordering or
// dropping a case can break later ones.
TEST_F(LayoutCacheTest, EveryKindOfChangeShowsInTheNextQuery) {
    ASSERT_NE(EntryOf(button.object), nullptr);
    struct Case {
        const char* change;
        std::function<void()> make;
        std::function<bool(const UiGraphicEntry*)> shows;
    };
    // Has no canvas above it, so a button moved below it must drop out of the layout.
    SceneObject& world = runtime.scenes().persistentScene().CreateObject("world");
    const Case cases[] = {
        {"a size",
         [&] {
             // The next two cases rely on this size: their 25 and 150 are half of its height and
             // width.
             RectTransform::Of(button.object).SetSizeDelta({300.f, 50.f});
         },
         [](const UiGraphicEntry* e) { return e != nullptr && e->rect.width == 300.f; }},
        {"a parent's move",
         [&] {
             // The button sits in the middle of the panel, so its lower edge lands at 1000 + 100 -
             // 25 = 1075.
             panel.transform().SetLocalPosition({0.f, 100.f, 0.f});
         },
         [](const UiGraphicEntry* e) { return e != nullptr && e->screenRect.y == 1000.f + 100.f - 25.f; }},
        {"a pose written through the rectangle",
         [&] {
             // Moves the left edge to 500 + 50 - 150 = 400.
             RectTransform::Of(button.object).SetAnchoredPosition({50.f, 0.f});
         },
         [](const UiGraphicEntry* e) { return e != nullptr && e->screenRect.x == 500.f + 50.f - 150.f; }},
        {"a group's alpha", [&] { panel.AddComponent<CanvasGroup>().SetAlpha(0.25f); },
         [](const UiGraphicEntry* e) { return e != nullptr && e->groupAlpha == 0.25f; }},
        {"a group's raycast switch", [&] { panel.GetComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         [](const UiGraphicEntry* e) { return e != nullptr && !e->blocksRaycasts; }},
        {"a graphic switched off", [&] { button.object.GetComponent<Image>()->SetEnabled(false); },
         [](const UiGraphicEntry* e) { return e == nullptr; }},
        {"a graphic switched on", [&] { button.object.GetComponent<Image>()->SetEnabled(true); },
         [](const UiGraphicEntry* e) { return e != nullptr; }},
        {"a parent deactivated", [&] { panel.SetActive(false); },
         [](const UiGraphicEntry* e) { return e == nullptr; }},
        {"a parent activated", [&] { panel.SetActive(true); },
         [](const UiGraphicEntry* e) { return e != nullptr; }},
        {"a move to the world", [&] { button.object.transform().SetParent(&world.transform()); },
         [](const UiGraphicEntry* e) { return e == nullptr; }},
        {"a move back", [&] { button.object.transform().SetParent(&panel.transform()); },
         [](const UiGraphicEntry* e) { return e != nullptr; }},
        {"the canvas's scale", [&] { canvas.SetScaleFactor(2.f); },
         [](const UiGraphicEntry* e) { return e != nullptr && e->localToWorld[0][0] == 2.f; }},
        {"the screen's size", [&] { runtime.screen().SetSize(500, 1000); },
         [](const UiGraphicEntry* e) {
             return e != nullptr && e->localToWorld[3][0] != 0.f && e->screenRect.x < 500.f;
         }},
    };
    for (const Case& c : cases) {
        c.make();
        // Asked before a frame has run, so the change itself must have made the kept layout stale.
        EXPECT_TRUE(c.shows(EntryOf(button.object))) << c.change;
        Frame();
        // Asked again after a frame, so the frame's own work must not bring the old layout back.
        EXPECT_TRUE(c.shows(EntryOf(button.object))) << c.change << ", a frame later";
    }
}

TEST_F(LayoutCacheTest, AGraphicAddedOrRemovedBelowAShownObjectShowsAtOnce) {
    SceneObject& label = MakeStretched(button.object, "label");
    // This query resolves a layout without the label, so the text added next has to invalidate it.
    EXPECT_EQ(EntryOf(label), nullptr);
    auto& text = label.AddComponent<Text>();
    EXPECT_NE(EntryOf(label), nullptr);
    Destroy(text);
    // The removal is checked after a frame has passed, not straight after the call to Destroy.
    Frame();
    EXPECT_EQ(EntryOf(label), nullptr);
    // A child made under a hidden object shows once the object does.
    panel.SetActive(false);
    SceneObject& badge = MakeRect(panel, "badge", Vector2(0.f), Vector2(10.f));
    badge.AddComponent<Image>();
    // Resolves the layout while the panel is hidden, so activating the panel must bring in a child
    // that no earlier layout contained.
    EXPECT_EQ(EntryOf(badge), nullptr);
    panel.SetActive(true);
    EXPECT_NE(EntryOf(badge), nullptr);
}

}  // namespace
