/*
 * Checks a number on screen that counts towards its target over several frames. The target,
 * Value(), changes at once, while the text follows as frames run; a new change first finishes the
 * count in progress. The tests compare the two and count the completion events.
 */
#include <Brisendo.Ui/AnimatedValue.h>
#include <Engine/Ui/Text.h>
#include <gtest/gtest.h>

#include <string>

#include "UiWorld.h"

namespace UiTests {
namespace {

// The listener captures this, so a Counter has to stay where it was built for as long as its
// component can fire.
struct Counter {
    explicit Counter(UiWorld& ui) {
        auto& object = ui.runtime.scenes().persistentScene().CreateObject("Score");
        text = &object.AddComponent<Engine::Text>();
        value = &object.AddComponent<AnimatedValue>();
        value->AnimationComplete.AddListener([this] { ++completions; });
    }
    int Shown() const { return std::stoi(text->text()); }
    Engine::Text* text;
    AnimatedValue* value;
    int completions = 0;
};

TEST(AnimatedValue, AChangeHalfWayFinishesTheRunningCountUpAndCountsOnFromItsEnd) {
    UiWorld ui;
    Counter counter(ui);
    counter.value->Add(50);
    ui.Frames(0.5f);
    const int halfway = counter.Shown();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 50);

    // The second Add puts the text at 50, the end of the first count, and reports that count
    // complete; the target is already 100.
    counter.value->Add(50);
    EXPECT_EQ(counter.Shown(), 50);
    EXPECT_EQ(counter.completions, 1);
    EXPECT_EQ(counter.value->Value(), 100);

    // Starting from 50 also catches a second count that would begin at the halfway number.
    int last = 50;
    for (int i = 0; i < 70; ++i) {
        ui.Frame();
        EXPECT_GE(counter.Shown(), last) << "counts up, never back";
        last = counter.Shown();
    }
    EXPECT_EQ(counter.Shown(), 100);
    EXPECT_EQ(counter.value->CurrentValue(), 100);
    EXPECT_EQ(counter.completions, 2);
}

TEST(AnimatedValue, SettingTheValueCountsToItAndAGoneComponentIgnoresChanges) {
    UiWorld ui;
    Counter counter(ui);
    counter.value->SetValue(30);
    counter.value->SetValue(10);  // finishes the count to 30, then counts down to 10
    EXPECT_EQ(counter.Shown(), 30);
    ui.Frames(1.1f);
    EXPECT_EQ(counter.Shown(), 10);
    EXPECT_EQ(counter.completions, 2);

    Engine::Destroy(counter.value->sceneObject());
    // No frame has run since Destroy, so the component can still be read, but Add must leave its
    // target at 10.
    counter.value->Add(5);
    EXPECT_EQ(counter.value->Value(), 10);
}

TEST(AnimatedValue, SumsBeyondTheIntegerRangeStopAtItsEnd) {
    UiWorld ui;
    Counter counter(ui);
    counter.value->SetValue(2'000'000'000);
    // The true sum, 4,000,000,000, does not fit a 32-bit int and is held at the largest one
    // instead of wrapping to a negative number.
    counter.value->Add(2'000'000'000);
    EXPECT_EQ(counter.value->Value(), 2'147'483'647);
}

}  // namespace
}  // namespace UiTests
