/*
 * Follows presses, moves and releases from the simulated pointer to the object that ends up with
 * the click. A position is first resolved to the topmost graphic that catches the pointer, and
 * from there the nearest enabled handler on that object or above it is chosen. A click needs the
 * press and the release to lead to the same handler. The tests vary drawing order, canvas groups,
 * switched-off parts and objects that vanish mid-press, and count the clicks that arrive. The
 * event system belongs to the running runtime, so a new scene starts without one.
 */
#include <Engine/Log.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Engine/Ui/EventSystem.h>
#include <Engine/Ui/PointerHandlers.h>
#include <Engine/Ui/Text.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiScene.h"

namespace {

using Engine::CanvasGroup;
using Engine::EventSystem;
using Engine::Image;
using Engine::PointerEventData;
using Engine::SceneObject;
using Engine::Vector2;
using UiTest::UiScene;

constexpr Vector2 centre{UiScene::cx, UiScene::cy};
// Near a corner of the 1000 by 2000 screen, clear of the buttons the tests place around the
// centre.
constexpr Vector2 outside{10.f, 10.f};

// A behaviour that takes clicks on its object and everything under it.
class ClickRecorder : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    // Stores a copy, so a test can inspect the data after the dispatch is over.
    void OnPointerClick(PointerEventData& data) override { clicks.push_back(data); }
    std::vector<PointerEventData> clicks;
};

TEST(PointerRouting, AClickGoesToTheTopmostButtonOnly) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    auto below = ui.MakeButton(canvas.sceneObject(), "below", {0, 0});
    auto above = ui.MakeButton(canvas.sceneObject(), "above", {50, 0});  // later sibling: drawn on top

    ui.Tap(centre + Vector2(20, 0));  // where both overlap
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(below.clicks, 0);

    ui.Tap(centre + Vector2(-80, 0));  // only the lower one is there
    EXPECT_EQ(below.clicks, 1);

    // Reverses the drawing order without moving anything, so the same position now belongs to the
    // other button.
    above.object.transform().SetAsFirstSibling();
    ui.Tap(centre + Vector2(20, 0));
    EXPECT_EQ(below.clicks, 2);
    EXPECT_EQ(above.clicks, 1);
}

// The front canvas is made first but has sorting order 5, so it ends up at render order 2. The
// other two share order 0, and the one enabled later lies above the earlier one.
TEST(PointerRouting, AHigherSortingOrderDrawsOnTopAndEqualOrdersGoByEnabling) {
    UiScene ui;
    auto& front = ui.MakeCanvas("front", 5);
    auto& back = ui.MakeCanvas("back", 0);
    auto& later = ui.MakeCanvas("later", 0);
    auto frontButton = ui.MakeButton(front.sceneObject(), "f", {0, 0});
    auto backButton = ui.MakeButton(back.sceneObject(), "b", {0, 300});
    auto laterButton = ui.MakeButton(later.sceneObject(), "l", {0, 300});
    // Lies under the front button, so the first tap has a rival to choose against.
    ui.MakeButton(back.sceneObject(), "b2", {0, 0});

    ui.Tap(centre);
    EXPECT_EQ(frontButton.clicks, 1);
    ui.Tap(centre + Vector2(0, 300));
    EXPECT_EQ(laterButton.clicks, 1);
    EXPECT_EQ(backButton.clicks, 0);
    EXPECT_EQ(front.renderOrder(), 2);
    EXPECT_EQ(back.renderOrder(), 0);

    front.SetEnabled(false);
    ui.Tap(centre);
    EXPECT_EQ(frontButton.clicks, 1);
    // A disabled canvas drops out of the drawing order, which is reported as -1.
    EXPECT_EQ(front.renderOrder(), -1);
}

TEST(PointerRouting, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    auto a = ui.MakeButton(canvas.sceneObject(), "a", {0, 0});
    auto b = ui.MakeButton(canvas.sceneObject(), "b", {0, 300});

    // Three gestures that must not click: pressed on a and released on nothing, pressed on a and
    // released on b, pressed on nothing and released on a.
    ui.Press(centre);
    ui.Release(outside);
    ui.Press(centre);
    ui.Move(centre + Vector2(0, 300));
    ui.Release(centre + Vector2(0, 300));
    ui.Press(outside);
    ui.Release(centre);
    EXPECT_EQ(a.clicks, 0);
    EXPECT_EQ(b.clicks, 0);

    // Wandering off and back before the release still clicks.
    ui.Press(centre);
    ui.Move(outside);
    ui.Move(centre + Vector2(10, 10));
    ui.Release(centre + Vector2(10, 10));
    EXPECT_EQ(a.clicks, 1);
}

// Being interactable decides whether a button reacts, not whether it is hit. The upper button
// swallows the tap, so the lower one gets nothing either.
TEST(PointerRouting, AButtonThatTakesNoInputStillCatchesThePointer) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    auto below = ui.MakeButton(canvas.sceneObject(), "below", {0, 0});
    auto above = ui.MakeButton(canvas.sceneObject(), "above", {0, 0});
    above.button.SetInteractable(false);
    ui.Tap(centre);
    EXPECT_EQ(above.clicks, 0);
    EXPECT_EQ(below.clicks, 0);
    above.button.SetInteractable(true);
    ui.Tap(centre);
    EXPECT_EQ(above.clicks, 1);
}

TEST(PointerRouting, ElementsThatAreOffDoNotCatchThePointer) {
    struct Case {
        const char* name;
        std::function<void(UiScene::ButtonParts&)> switchOff;
    };
    // The lambdas take their argument as auto, which makes the call to GetComponent dependent and
    // the template keyword necessary.
    const std::vector<Case> cases{
        {"object inactive", [](auto& b) { b.object.SetActive(false); }},
        {"image disabled", [](auto& b) { b.object.template GetComponent<Image>()->SetEnabled(false); }},
        {"image not a raycast target",
         [](auto& b) { b.object.template GetComponent<Image>()->SetRaycastTarget(false); }},
        {"moved away",
         [](auto& b) {
             // Leaves the button on but no longer under the centre, where the tap falls.
             Engine::RectTransform::Of(b.object).SetAnchoredPosition({0, 500});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene ui;
        auto& canvas = ui.MakeCanvas();
        auto below = ui.MakeButton(canvas.sceneObject(), "below", {0, 0});
        auto above = ui.MakeButton(canvas.sceneObject(), "above", {0, 0});
        c.switchOff(above);
        ui.Tap(centre);
        EXPECT_EQ(below.clicks, 1);
        EXPECT_EQ(above.clicks, 0);
    }
}

// The two counts tell three outcomes apart: 1 and 0 means the upper button was clicked, 0 and 1
// that the pointer passed through to the lower one, and 0 and 0 that the upper one caught the tap
// without reacting.
TEST(PointerRouting, CanvasGroupsDecideWhetherTheirBranchCatchesThePointer) {
    struct Case {
        const char* name;
        std::function<void(CanvasGroup& outer, CanvasGroup& inner)> set;
        int aboveClicks;
        int belowClicks;
    };
    const std::vector<Case> cases{
        {"defaults", [](auto&, auto&) {}, 1, 0},
        {"transparent, letting the pointer through",
         [](auto& outer, auto&) {
             // The alpha is not what lets the pointer through: the next row has the same alpha but
             // still blocks, and the click goes to the upper button.
             outer.SetAlpha(0.f);
             outer.SetBlocksRaycasts(false);
         },
         0, 1},
        {"transparent but blocking", [](auto& outer, auto&) { outer.SetAlpha(0.f); }, 1, 0},
        {"not interactable", [](auto& outer, auto&) { outer.SetInteractable(false); }, 0, 0},
        {"inner group not interactable", [](auto&, auto& inner) { inner.SetInteractable(false); }, 0, 0},
        {"outer lets through, inner would block", [](auto& outer, auto&) { outer.SetBlocksRaycasts(false); },
         0, 1},
        {"disabled group has no effect",
         [](auto& outer, auto&) {
             // Either setting would cost the upper button its click, so the expected 1 shows that
             // disabling the group cancels both.
             outer.SetBlocksRaycasts(false);
             outer.SetInteractable(false);
             outer.SetEnabled(false);
         },
         1, 0},
        {"group object inactive", [](auto& outer, auto&) { outer.sceneObject().SetActive(false); }, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene ui;
        auto& canvas = ui.MakeCanvas();
        auto below = ui.MakeButton(canvas.sceneObject(), "below", {0, 0});
        // Neither group object has a graphic, so the groups catch no pointer themselves and matter
        // only through the button inside them.
        auto& outerObject = UiScene::MakeStretched(canvas.sceneObject(), "outer");
        auto& outer = outerObject.AddComponent<CanvasGroup>();
        auto& innerObject = UiScene::MakeStretched(outerObject, "inner");
        auto& inner = innerObject.AddComponent<CanvasGroup>();
        auto above = ui.MakeButton(innerObject, "above", {0, 0});
        c.set(outer, inner);
        ui.Tap(centre);
        EXPECT_EQ(above.clicks, c.aboveClicks);
        EXPECT_EQ(below.clicks, c.belowClicks);
    }
}

TEST(PointerRouting, GroupsMultiplyTheirOpacityForDrawing) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    auto& outerObject = UiScene::MakeStretched(canvas.sceneObject(), "outer");
    outerObject.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& innerObject = UiScene::MakeStretched(outerObject, "inner");
    auto& inner = innerObject.AddComponent<CanvasGroup>();
    inner.SetAlpha(0.5f);
    innerObject.AddComponent<Image>();
    const auto& entries = EventSystem::Current().ResolveLayout();
    // One entry, because the outer object carries a group but no graphic. Its opacity still
    // reaches the inner image: 0.5 * 0.5 = 0.25.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_FLOAT_EQ(entries[0].groupAlpha, 0.25f);
    EXPECT_EQ(entries[0].screenRect, (Engine::Rect{0, 0, 1000, 2000}));

    // NaN is refused with an exception, while a number out of range is clamped, here from 3 to 1.
    EXPECT_THROW(inner.SetAlpha(NAN), std::invalid_argument);
    inner.SetAlpha(3.f);
    EXPECT_EQ(inner.alpha(), 1.f);
}

TEST(PointerRouting, TheNearestHandlerAboveTheElementGetsTheClick) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    auto& window = UiScene::MakeStretched(canvas.sceneObject(), "window");
    // A second handler further up, there to show that a click stops at the nearest one and does
    // not travel on.
    auto& outerHandler = canvas.sceneObject().AddComponent<ClickRecorder>();
    auto& handler = window.AddComponent<ClickRecorder>();
    auto& picture = UiScene::MakeRect(window, "picture", {0, 0}, {200, 200});
    picture.AddComponent<Image>();
    auto button = ui.MakeButton(window, "button", {0, 400});
    auto& label = UiScene::MakeStretched(button.object, "label");
    label.AddComponent<Engine::Text>().SetText("OK");

    // Press and release differ by 15 but stay on the picture, so the click counts and its data can
    // show both positions separately.
    ui.Press(centre + Vector2(-10, 0));
    ui.Move(centre + Vector2(5, 0));
    ui.Release(centre + Vector2(5, 0));
    ASSERT_EQ(handler.clicks.size(), 1u);
    EXPECT_TRUE(outerHandler.clicks.empty());
    const PointerEventData& data = handler.clicks[0];
    EXPECT_EQ(data.position, centre + Vector2(5, 0));
    EXPECT_EQ(data.pressPosition, centre + Vector2(-10, 0));
    // The handler's object and the graphic that was hit are reported apart: the window takes the
    // click, the picture is what lay under the pointer.
    EXPECT_EQ(data.pointerPress, &window);
    EXPECT_EQ(data.rawPointerPress, &picture);
    EXPECT_EQ(data.pointerCurrentRaycast, &picture);

    // The button's label is hit, the button is the nearest handler; the window hears nothing.
    ui.Tap(centre + Vector2(0, 400));
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(handler.clicks.size(), 1u);

    // A disabled handler is passed over for the next one up.
    handler.SetEnabled(false);
    ui.Tap(centre);
    EXPECT_EQ(outerHandler.clicks.size(), 1u);
}

// A button that takes its first click only, the way buttons that must not fire twice do.
class FirstClickButton : public Engine::Button {
public:
    void OnPointerClick(PointerEventData& data) override {
        // Returning before the base call keeps onClick from firing, so the listeners miss the
        // repeated click although it was routed here.
        if (pressed) return;
        pressed = true;
        Button::OnPointerClick(data);
    }
    bool pressed = false;
};

TEST(PointerRouting, AButtonSubclassDecidesAboutItsClicks) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    auto& object = UiScene::MakeRect(canvas.sceneObject(), "once", {0, 0}, {200, 100});
    object.AddComponent<Image>();
    auto& button = object.AddComponent<FirstClickButton>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    ui.Tap(centre);
    ui.Tap(centre);
    EXPECT_EQ(clicks, 1);
    // Clearing the flag lets one more click through, which shows that the button itself held back
    // the second tap.
    button.pressed = false;
    ui.Tap(centre);
    EXPECT_EQ(clicks, 2);
}

// The down state has to end even when the release happens elsewhere or while the object is
// inactive. Otherwise a button switched off in mid-press would come back still held down.
TEST(PointerRouting, AControlIsDownFromItsPressUntilThePressEnds) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    auto parts = ui.MakeButton(canvas.sceneObject(), "b", {0, 0});
    ui.Press(centre);
    EXPECT_TRUE(parts.button.isPointerDown());
    ui.Release(outside);
    EXPECT_FALSE(parts.button.isPointerDown());

    ui.Press(centre);
    parts.object.SetActive(false);
    ui.Release(centre);  // the switched-off button hears nothing of it
    parts.object.SetActive(true);
    EXPECT_FALSE(parts.button.isPointerDown());

    parts.button.SetInteractable(false);
    ui.Press(centre);
    // A press on a button that takes no input does not put it down in the first place.
    EXPECT_FALSE(parts.button.isPointerDown());
}

TEST(PointerRouting, TheUiReportsWhetherThePointerIsOverIt) {
    UiScene ui;
    EXPECT_FALSE(Engine::IsPointerOverUi());  // no UI at all
    // Find reports a missing event system as null, and the pointer query before it must not have
    // created one.
    EXPECT_EQ(EventSystem::Find(), nullptr);
    auto& canvas = ui.MakeCanvas();
    auto button = ui.MakeButton(canvas.sceneObject(), "b", {0, 0});
    // Sets the position without running a frame, so the answer has to come from the current
    // position and not from the last frame's routing.
    ui.runtime.input().SetPointerPosition(centre);
    EXPECT_TRUE(Engine::IsPointerOverUi());
    ui.runtime.input().SetPointerPosition(outside);
    EXPECT_FALSE(Engine::IsPointerOverUi());
    // Raycast returns the graphic that was hit, not the button that would handle the click.
    EXPECT_EQ(EventSystem::Current().Raycast(centre), button.object.GetComponent<Image>());
}

TEST(PointerRouting, EachRuntimeStartsWithAFreshEventSystem) {
    {
        // Lives in its own block so that its runtime is gone before the second is built, with a
        // press still open.
        UiScene first;
        auto& canvas = first.MakeCanvas();
        first.MakeButton(canvas.sceneObject(), "b", {0, 0});
        first.Press(centre);  // left pressed when the runtime goes
        ASSERT_NE(EventSystem::Find(), nullptr);
    }
    UiScene second;
    EXPECT_EQ(EventSystem::Find(), nullptr);
    auto& canvas = second.MakeCanvas();
    auto button = second.MakeButton(canvas.sceneObject(), "b", {0, 0});
    // Must come before the call to ResolveLayout, which is what fills in the layout.
    EXPECT_EQ(EventSystem::Current().drawnCanvases().size(), 0u);  // nothing resolved yet
    EXPECT_EQ(EventSystem::Current().ResolveLayout().size(), 1u);
    // If the open press had survived from the first runtime, this release could complete a click.
    second.Release(centre);  // a release without a press in this runtime
    EXPECT_EQ(button.clicks, 0);
    second.Tap(centre);
    EXPECT_EQ(button.clicks, 1);
    // Hidden from scene queries.
    EXPECT_EQ(second.runtime.FindObjectOfType<EventSystem>(), nullptr);
}

TEST(PointerRouting, AFailingHandlerIsLoggedAndTheUiGoesOn) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    auto button = ui.MakeButton(canvas.sceneObject(), "b", {0, 0});
    bool fail = true;
    button.button.onClick.AddListener([&] {
        if (fail) throw std::runtime_error("listener broke");
    });
    std::vector<std::string> logged;
    // The log is shared beyond this test and the listener refers to a local list, so it has to be
    // removed before the list goes out of scope.
    const int listener = Engine::Log::AddListener([&](Engine::LogLevel level, const std::string& message) {
        if (level == Engine::LogLevel::Exception) logged.push_back(message);
    });
    ui.Tap(centre);
    fail = false;
    ui.Tap(centre);
    Engine::Log::RemoveListener(listener);
    // One entry for two taps: the first tap throws and is logged, the second goes through
    // normally.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("listener broke"), std::string::npos);
    EXPECT_EQ(button.clicks, 2);  // the counting listener ran before the failing one both times
}

// A release over the lower button must not click it either, since the press began on the upper
// one.
TEST(PointerRouting, APressedButtonThatGoesAwayIsNotClicked) {
    struct Case {
        const char* name;
        std::function<void(UiScene::ButtonParts&)> remove;
    };
    const std::vector<Case> cases{
        {"destroyed", [](auto& b) { Engine::Destroy(b.object); }},
        {"deactivated", [](auto& b) { b.object.SetActive(false); }},
        {"disabled", [](auto& b) { b.button.SetEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene ui;
        auto& canvas = ui.MakeCanvas();
        auto below = ui.MakeButton(canvas.sceneObject(), "below", {0, 0});
        auto above = ui.MakeButton(canvas.sceneObject(), "above", {0, 0});
        int* aboveClicks = &above.clicks;
        ui.Press(centre);
        c.remove(above);
        // A frame passes between removal and release, so the event system has to cope with a press
        // whose target is already gone.
        ui.Frame();
        ui.Release(centre);
        EXPECT_EQ(*aboveClicks, 0);
        EXPECT_EQ(below.clicks, 0);
    }
}

}  // namespace
