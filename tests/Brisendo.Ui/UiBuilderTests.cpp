/*
 * Checks how the builder turns a window type into a window on screen: it finds the template by the
 * type's name, picks a container under the root, hands over the options and keeps a list of open
 * windows. Most tests register a template in a fresh UiWorld, create windows from it, and look at
 * the object tree, the list and the log. Templates that were found stay cached for the whole
 * process, so a window type's history in one test can matter to another.
 */
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "UiWorld.h"

namespace UiTests {

struct CountOptions : IWindowOptions {
    int count = 0;
};
struct OtherOptions : IWindowOptions {};

class CountWindow final : public WindowOf<CountOptions> {
public:
    void OnCreated() override {
        // Listening from OnCreated is early enough to record an opening that happens while
        // CreateWindow is still running.
        Opened.AddListener([this] { events.push_back("opened"); });
    }
    // Reads Options without a check, which holds because Prepare runs only for a window that was
    // given options of its type.
    void Prepare() override { events.push_back("prepare " + std::to_string(Options->count)); }
    std::vector<std::string> events;
};

// Each of these is registered under its own type name, which is the name the builder looks for.
class PlainWindow final : public Window {};
class OnceWindow final : public Window {};
class MissingWindow final : public Window {};
class PopUpWindow final : public Window {};

namespace {

using testing::ElementsAre;
using TestSupport::LogCapture;

// Template objects start inactive, as a template saved switched off would.
void StartsInactive(SceneObject& object, Window&) { object.SetActive(false); }

std::size_t CountOf(const LogCapture& log, const std::string& text) {
    // Counts log entries equal to the whole text, so a longer message that merely contains it is
    // not counted.
    const auto texts = log.texts();
    return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
}

TEST(UiBuilderOptions, TypedOptionsArriveBeforePrepareAndNoOptionsMeansShowOnly) {
    UiWorld ui;
    ui.RegisterWindow<CountWindow>("CountWindow");

    auto* bare = ui.builder().CreateWindow<CountWindow>(UiRootType::Local);
    EXPECT_EQ(bare->Options, nullptr);
    EXPECT_THAT(bare->events, ElementsAre("opened"));
    EXPECT_FALSE(bare->IsHidden());

    auto options = std::make_shared<CountOptions>();
    options->count = 7;
    auto* typed = ui.builder().CreateWindowWithOptions<CountWindow>(options, UiRootType::Local, true);
    EXPECT_EQ(typed->Options, options);
    // With the immediate fader the window has reported itself opened before Prepare runs.
    EXPECT_THAT(typed->events, ElementsAre("opened", "prepare 7"));
    // CreateWindowWithOptions never passes its background flag on.
    EXPECT_EQ(ui.windows->children().size(), 2u);
}

TEST(UiBuilderOptions, OptionsOfTheWrongTypeAreLoggedAndLeaveTheWindowListedButNotShown) {
    UiWorld ui;
    // The template starts switched off, so an active window would prove that the builder had shown
    // it in spite of the error.
    ui.RegisterWindow<CountWindow>("CountWindow", {}, StartsInactive);
    ui.RegisterWindow<PlainWindow>("PlainWindow", {}, StartsInactive);
    LogCapture log;

    // Wrong options are logged and not thrown: the caller still gets the window, with null Options
    // and neither Prepare nor Opened run.
    auto* typed = ui.builder().CreateWindow<CountWindow>(UiRootType::Local, std::make_shared<OtherOptions>());
    EXPECT_TRUE(log.Contains(
        "Error while opening window CountWindow: options must have type CountOptions but have OtherOptions"));
    EXPECT_FALSE(typed->sceneObject().activeSelf());
    EXPECT_EQ(typed->Options, nullptr);
    EXPECT_TRUE(typed->events.empty());

    auto* plain = ui.builder().CreateWindow<PlainWindow>(UiRootType::Local, std::make_shared<CountOptions>());
    EXPECT_TRUE(log.Contains("Window PlainWindow can not parse any options, use Window<T> instead"));
    EXPECT_FALSE(plain->sceneObject().activeSelf());

    // Both failed windows stay on the list, in the order they were created.
    const auto listed = ui.builder().CurrentWindows();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].Get(), typed);
    EXPECT_EQ(listed[1].Get(), plain);
}

TEST(UiBuilderTemplates, AMissingTemplateIsLookedUpAndLoggedAgainOnEveryRequest) {
    UiWorld ui;
    LogCapture log;
    // Two attempts, because a failed lookup must not be remembered: each one logs its own load and
    // throws again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            ui.builder().CreateWindow<MissingWindow>(UiRootType::Local);
            ADD_FAILURE() << "a window without a template was created";
        } catch (const WindowNotFoundException& error) {
            EXPECT_STREQ(error.what(), "Can't find window prefab for: MissingWindow");
        }
    }
    EXPECT_EQ(CountOf(log, "loading UI/MissingWindow"), 2u);
    EXPECT_TRUE(ui.windows->children().empty());
    EXPECT_FALSE(ui.builder().IsAnyWindowsOpened());

    // A template registered later is found by the next request.
    ui.RegisterWindow<MissingWindow>("MissingWindow");
    EXPECT_NE(ui.builder().CreateWindow<MissingWindow>(UiRootType::Local), nullptr);
    // Two failures and one success make three loads.
    EXPECT_EQ(CountOf(log, "loading UI/MissingWindow"), 3u);
}

TEST(UiBuilderTemplates, AFoundTemplateIsLoadedOnceForTheWholeProcessAcrossBuildersAndRuntimes) {
    // Capturing starts before the first world, so the single load is counted wherever in the test
    // it happens.
    LogCapture log;
    {
        UiWorld first;
        // OnceWindow is used in this test alone, because the cache lasts as long as the process: a
        // load made earlier would leave the count at 0 instead of 1.
        first.RegisterWindow<OnceWindow>("OnceWindow");
        first.builder().CreateWindow<OnceWindow>(UiRootType::Local);
        first.builder().CreateWindow<OnceWindow>(UiRootType::Local);
    }
    // A fresh engine and context, as after the gameplay scene and its UI were loaded again.
    UiWorld second;
    second.RegisterWindow<OnceWindow>("OnceWindow");
    EXPECT_NE(second.builder().CreateWindow<OnceWindow>(UiRootType::Local), nullptr);
    EXPECT_EQ(CountOf(log, "loading UI/OnceWindow"), 1u);
    EXPECT_TRUE(UiBuilder::IsCached("OnceWindow"));
}

TEST(UiBuilderTemplates, WithoutARootOfTheKindNothingIsCreated) {
    UiWorld ui;
    ui.RegisterWindow<PlainWindow>("PlainWindow");
    try {
        // The world offers a Local root but no Global one.
        ui.builder().CreateWindow<PlainWindow>(UiRootType::Global);
        ADD_FAILURE() << "created without a root";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Can not find UiRoot of type Global");
    }
    // The request fails before anything is made, so neither an object nor a list entry is left
    // over.
    EXPECT_TRUE(ui.windows->children().empty());
    EXPECT_TRUE(ui.builder().CurrentWindows().empty());
}

TEST(UiBuilderTemplates, PopUpTemplatesGoUnderThePopUpsContainerAsItsLastChild) {
    UiWorld ui;
    ui.RegisterWindow<PopUpWindow>("PopUpWindow", Engine::TemplateMetadata{true, false});
    ui.RegisterWindow<PlainWindow>("PlainWindow");
    // With a child already there, the last place is index 1 and can be told from the first, index
    // 0.
    ui.popUps->CreateChild("Earlier");
    auto* popUp = ui.builder().CreateWindow<PopUpWindow>(UiRootType::Local);
    auto* window = ui.builder().CreateWindow<PlainWindow>(UiRootType::Local);
    EXPECT_EQ(popUp->sceneObject().parent(), ui.popUps);
    EXPECT_EQ(popUp->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(window->sceneObject().parent(), ui.windows);
}

TEST(UiBuilderWindows, ClosingTakesAWindowOffTheListAtOnceAndTheListHandedOutIsACopy) {
    UiWorld ui;
    // HeldFader keeps the completion callbacks it is given, so the test decides when a fade ends.
    ui.RegisterWindow<PlainWindow>(
        "PlainWindow", {}, [](SceneObject&, PlainWindow& w) { w.sceneObject().AddComponent<HeldFader>(); });
    auto* first = ui.builder().CreateWindow<PlainWindow>(UiRootType::Local);
    auto* second = ui.builder().CreateWindow<PlainWindow>(UiRootType::Local);
    // Running the stored callback finishes the fade-in, which lets each window count as opened.
    first->GetComponent<HeldFader>()->fadeIns.front()();
    second->GetComponent<HeldFader>()->fadeIns.front()();

    auto copy = ui.builder().CurrentWindows();
    copy.clear();
    EXPECT_EQ(ui.builder().CurrentWindows().size(), 2u);

    first->Close();
    const auto listed = ui.builder().CurrentWindows();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].Get(), second);
    EXPECT_TRUE(ui.builder().IsAnyWindowsOpened());

    second->Close();  // its fade-out has not finished: it is still on screen, but no longer open
    EXPECT_FALSE(ui.builder().IsAnyWindowsOpened());
    EXPECT_FALSE(second->sceneObject().destroyRequested());
}

TEST(UiBuilderWindows, AWindowDestroyedWithoutClosingIsNoLongerCountedAsOpen) {
    UiWorld ui;
    ui.RegisterWindow<PlainWindow>("PlainWindow");
    auto* window = ui.builder().CreateWindow<PlainWindow>(UiRootType::Local);
    EXPECT_TRUE(ui.builder().IsAnyWindowsOpened());
    // Destroying skips Close, yet the window stops counting as open at once, before a frame has
    // run.
    Engine::Destroy(window->sceneObject());  // as when its scene is unloaded
    EXPECT_FALSE(ui.builder().IsAnyWindowsOpened());
    ui.Frame();
    EXPECT_TRUE(ui.builder().CurrentWindows().empty());
}

}  // namespace
}  // namespace UiTests
