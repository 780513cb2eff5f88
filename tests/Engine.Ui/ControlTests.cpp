/*
 * Drives a toggle and a slider through simulated pointer input and through their setters, then
 * compares the value, the visuals and the notifications. Two scene types build the controls and
 * record what the change listeners receive in a list named heard. Checking that list as a whole
 * catches missing, repeated and surplus notifications alike. Each test builds its own scene, so no
 * value or listener carries over.
 */
#include <Engine/Ui/Slider.h>
#include <Engine/Ui/Toggle.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "UiScene.h"

namespace {

using Engine::Image;
using Engine::RectTransform;
using Engine::Slider;
using Engine::Toggle;
using Engine::Vector2;
using testing::ElementsAre;
using UiTest::UiScene;

constexpr Vector2 centre{UiScene::cx, UiScene::cy};

struct ToggleScene : UiScene {
    ToggleScene() {
        auto& canvas = MakeCanvas();
        auto& object = MakeRect(canvas.sceneObject(), "toggle", {0, 0}, {100, 100});
        object.AddComponent<Image>();
        toggle = &object.AddComponent<Toggle>();
        auto& mark = MakeStretched(object, "check");
        check = &mark.AddComponent<Image>();
        // Keeps the mark out of hit testing, so a tap in the middle lands on the toggle's own
        // image whether or not the mark is showing.
        check->SetRaycastTarget(false);
        toggle->SetGraphic(check);
        // The listener holds a pointer to this scene, so a scene must stay where it was
        // constructed for as long as the toggle can notify.
        toggle->onValueChanged.AddListener([this](bool on) { heard.push_back(on); });
    }
    Toggle* toggle = nullptr;
    Image* check = nullptr;
    std::vector<bool> heard;
};

TEST(ToggleControl, AClickFlipsItAndTheListenersHearEachChange) {
    ToggleScene ui;
    // The toggle starts off, and attaching the graphic must already have hidden it, before any
    // change of value.
    EXPECT_FALSE(ui.check->enabled());
    ui.Tap(centre);
    EXPECT_TRUE(ui.toggle->isOn());
    EXPECT_TRUE(ui.check->enabled());
    ui.Tap(centre);
    EXPECT_FALSE(ui.toggle->isOn());
    EXPECT_FALSE(ui.check->enabled());
    EXPECT_THAT(ui.heard, ElementsAre(true, false));
}

TEST(ToggleControl, SettingByCodeNotifiesOnlyRealChanges) {
    ToggleScene ui;
    ui.toggle->SetIsOn(false);  // unchanged
    ui.toggle->SetIsOn(true);
    ui.toggle->SetIsOn(true);  // unchanged
    // Turns the toggle off and hides the mark but adds nothing to heard, which is why the list
    // ends with a single true.
    ui.toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(ui.toggle->isOn());
    EXPECT_FALSE(ui.check->enabled());
    EXPECT_THAT(ui.heard, ElementsAre(true));
}

TEST(ToggleControl, AToggleThatTakesNoInputIgnoresClicks) {
    ToggleScene ui;
    ui.toggle->SetInteractable(false);
    ui.Tap(centre);
    EXPECT_FALSE(ui.toggle->isOn());
    EXPECT_TRUE(ui.heard.empty());
}

struct SliderScene : UiScene {
    // A slide area 400 wide (x 300..700) holding a fill and a handle.
    SliderScene() {
        auto& canvas = MakeCanvas();
        auto& object = MakeRect(canvas.sceneObject(), "slider", {0, 0}, {400, 40});
        object.AddComponent<Image>();
        slider = &object.AddComponent<Slider>();
        auto& area = MakeStretched(object, "area");
        fill = &RectTransform::Of(MakeStretched(area, "fill"));
        fill->sceneObject().AddComponent<Image>();
        handle = &RectTransform::Of(MakeRect(area, "handle", {0, 0}, {20, 40}));
        handle->sceneObject().AddComponent<Image>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        // Registered after the fill and handle are attached, so heard covers the changes the tests
        // make and not the setup.
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> heard;
};

TEST(SliderControl, ValuesAreClampedAndRoundedForWholeNumbers) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // Out-of-range values stop at the nearer end, and whole numbers round to the nearest: 3.4
    // gives 3, 3.6 gives 4, while 12.7 ends at 10. The last row has its bounds reversed, and 12
    // still ends at 10, the larger of the two.
    const std::vector<Case> cases{
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},     {0, 1, false, 7, 1},    {0, 10, true, 3.4f, 3},
        {0, 10, true, 3.6f, 4},      {0, 10, true, 12.7f, 10}, {-5, 5, false, -2, -2}, {10, 0, false, 12, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.whole ? " whole " : " ") << c.set);
        // A new slider for each row, so neither the range nor the value of the row before can
        // affect the result.
        SliderScene ui;
        ui.slider->SetMinValue(c.min);
        ui.slider->SetMaxValue(c.max);
        ui.slider->SetWholeNumbers(c.whole);
        ui.slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(ui.slider->value(), c.expected);
    }
}

// Only two calls are heard: the first 1.5, and the 1 forced by shrinking the range. The silent
// 1.75 is what makes the last range change a real one. The refused NaN and infinity must leave the
// value and the minimum as they were.
TEST(SliderControl, ListenersHearChangesOnlyAndRangeChangesReclamp) {
    SliderScene ui;
    ui.slider->SetMaxValue(2.f);
    ui.slider->SetValue(1.5f);
    ui.slider->SetValue(1.5f);  // unchanged
    ui.slider->SetValueWithoutNotify(1.75f);
    ui.slider->SetMaxValue(1.f);  // the value has to move into the new range
    EXPECT_THAT(ui.heard, ElementsAre(1.5f, 1.f));
    EXPECT_THROW(ui.slider->SetValue(NAN), std::invalid_argument);
    EXPECT_THROW(ui.slider->SetMinValue(INFINITY), std::invalid_argument);
    EXPECT_FLOAT_EQ(ui.slider->value(), 1.f);
    EXPECT_FLOAT_EQ(ui.slider->minValue(), 0.f);
}

// The value is the pointer's share of the area times the range: x = 400 gives (400 - 300) / 400 *
// 2 = 0.5, and x = 600 gives 1.5. The height of the pointer plays no part once the drag has begun.
TEST(SliderControl, PressingAndDraggingSetTheValueFromThePointer) {
    SliderScene ui;
    ui.slider->SetMinValue(0.f);
    ui.slider->SetMaxValue(2.f);
    ui.Press({400.f, UiScene::cy});  // a quarter across
    EXPECT_FLOAT_EQ(ui.slider->value(), 0.5f);
    ui.Move({600.f, UiScene::cy + 300.f});  // dragging keeps working off the slider
    EXPECT_FLOAT_EQ(ui.slider->value(), 1.5f);
    ui.Move({900.f, UiScene::cy});  // past the end
    EXPECT_FLOAT_EQ(ui.slider->value(), 2.f);
    ui.Release({900.f, UiScene::cy});
    // The left edge would mean 0 if the drag were still going on, so a value that stays at 2
    // proves the release ended it.
    ui.runtime.input().QueuePointer(false, {300.f, UiScene::cy});  // moving without holding
    ui.Frame();
    EXPECT_FLOAT_EQ(ui.slider->value(), 2.f);
    EXPECT_THAT(ui.heard, ElementsAre(0.5f, 1.5f, 2.f));
}

TEST(SliderControl, TheFillAndTheHandleFollowTheValue) {
    SliderScene ui;
    ui.slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(ui.fill->anchorMax().x, 0.25f);
    const Engine::Rect fillOnScreen = ui.fill->GetScreenRect();
    EXPECT_FLOAT_EQ(fillOnScreen.x, 300.f);
    EXPECT_FLOAT_EQ(fillOnScreen.width, 100.f);
    const Engine::Rect handleOnScreen = ui.handle->GetScreenRect();
    // The handle is centred on the value: 300 + 0.25 * 400 = 400, so it spans 390 to 410.
    EXPECT_FLOAT_EQ(handleOnScreen.x + handleOnScreen.width / 2, 400.f);

    // Pressing on the handle itself drives the slider (the handle has no handler of its own).
    ui.Press({405.f, UiScene::cy});
    // The press 5 to the right of the handle's centre counts in full: (405 - 300) / 400 = 0.2625.
    // The handle does not keep its offset from the pointer.
    EXPECT_FLOAT_EQ(ui.slider->value(), 0.2625f);
}

TEST(SliderControl, ASliderThatTakesNoInputIgnoresThePointer) {
    SliderScene ui;
    ui.slider->SetInteractable(false);
    // Would set 0.75 on a slider that takes input.
    ui.Press({600.f, UiScene::cy});
    ui.Move({650.f, UiScene::cy});
    EXPECT_FLOAT_EQ(ui.slider->value(), 0.f);
    EXPECT_TRUE(ui.heard.empty());
}

}  // namespace
