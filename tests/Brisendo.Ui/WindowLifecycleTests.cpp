/*
 * Follows windows through opening, hiding and closing, together with the background placed behind
 * them. Small window types each override one behaviour, and a held fader leaves a fade unfinished
 * until the test calls the stored completion, which makes the states in between visible. Close
 * announces the closing and drops the background, waits for the fade-out if there is a fader, and
 * then announces that the window is closed. The object itself goes in a later frame, so tests may
 * still read a closed window until they step one.
 */
#include <Engine/Camera.h>
#include <Engine/Ui/Color.h>
#include <Engine/Ui/PointerEventData.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiWorld.h"

namespace UiTests {

// Wants a background and closes when it is clicked; its fade-out waits for the test.
class DialogWindow final : public Window {
public:
    bool CloseOnBackgroundClick() const override { return true; }
};
// Makes its background fully clear, and does not close when that background is clicked.
class GlassWindow final : public Window {
public:
    bool TransparentBack() const override { return true; }
};
// Being static makes Close do nothing: no Closing event and no destruction.
class PinnedWindow final : public Window {
public:
    bool IsStatic() const override { return true; }
};
// Writes down its hooks in call order, so a second opening through Show appears as a second entry.
class JournalWindow final : public Window {
public:
    void OnWindowOpened() override { journal.push_back("OnWindowOpened"); }
    void BeforeClosing() override { journal.push_back("BeforeClosing"); }
    std::vector<std::string> journal;
};

namespace {

using testing::ElementsAre;

// Passed as the `extra` step of RegisterWindow, so it runs while the template is built, after the
// window component has been added. The flag alone is enough to get a background, even when the
// caller of CreateWindow passes false.
void WithBackgroundAndHeldFader(SceneObject& object, Window& window) {
    window.showBackground = true;
    object.AddComponent<HeldFader>();
}

// Looks at direct children in sibling order and returns the first background, or null if there is
// none.
UiBackground* BackgroundIn(SceneObject& container) {
    for (const auto& child : container.children()) {
        if (auto* background = child->GetComponent<UiBackground>()) return background;
    }
    return nullptr;
}

TEST(WindowBackground, SitsRightBehindTheWindowAndGoesWhenClosingBeginsNotWhenTheFadeEnds) {
    UiWorld ui;
    ui.RegisterWindow<DialogWindow>("DialogWindow", {}, WithBackgroundAndHeldFader);
    // Takes index 0, so 1 for the background and 2 for the window show that the background goes
    // directly behind its window and not to the bottom of the container.
    ui.windows->CreateChild("Earlier");
    auto* window = ui.builder().CreateWindow<DialogWindow>(UiRootType::Local, nullptr, false);
    UiBackground* background = BackgroundIn(*ui.windows);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(window->transform().GetSiblingIndex(), 2);

    auto& fader = *window->GetComponent<HeldFader>();
    // Completes the held fade-in, so the window counts as opened before it is closed.
    fader.fadeIns.at(0)();
    int closed = 0;
    window->Closed.AddListener([&] { ++closed; });
    window->Close();
    window->Close();  // already closing: no second fade-out
    // Both closing steps are caught here: the background is already on its way out while the
    // window waits for its fade.
    EXPECT_TRUE(background->sceneObject().destroyRequested());
    EXPECT_FALSE(window->sceneObject().destroyRequested());
    ui.Frame();
    EXPECT_EQ(BackgroundIn(*ui.windows), nullptr);
    // Still 0 after a frame, because the fade-out completion has not been called.
    EXPECT_EQ(closed, 0);

    Engine::Ref<DialogWindow> handle(window);
    // A second fade-out from the repeated Close would make this 2. Calling the one completion
    // raises Closed, and the next frame destroys the window.
    ASSERT_EQ(fader.fadeOuts.size(), 1u);
    fader.fadeOuts[0]();
    EXPECT_EQ(closed, 1);
    ui.Frame();
    EXPECT_FALSE(handle);
}

TEST(WindowBackground, AClickOnItClosesTheWindowOnceHoweverOftenItIsClicked) {
    UiWorld ui;
    ui.RegisterWindow<DialogWindow>("DialogWindow", {}, WithBackgroundAndHeldFader);
    auto* window = ui.builder().CreateWindow<DialogWindow>(UiRootType::Local);
    window->GetComponent<HeldFader>()->fadeIns.at(0)();
    int closings = 0;
    window->Closing.AddListener([&] { ++closings; });
    UiBackground* background = BackgroundIn(*ui.windows);
    ASSERT_NE(background, nullptr);
    int actions = 0;
    // The capture copies the current action before the new one is assigned, so close() calls the
    // old action and not this lambda again.
    background->ClickAction = [&, close = background->ClickAction] {
        ++actions;
        close();
    };

    background->Click();
    background->Click();
    // One action for two clicks shows that the background itself stops after the first, apart from
    // the window's own guard against closing twice.
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(window->GetComponent<HeldFader>()->fadeOuts.size(), 1u);
}

TEST(WindowBackground, ATapBesideTheWindowReachesTheBackground) {
    UiWorld ui;
    ui.RegisterWindow<DialogWindow>("DialogWindow", {}, WithBackgroundAndHeldFader);
    auto* window = ui.builder().CreateWindow<DialogWindow>(UiRootType::Local);
    int closings = 0;
    window->Closing.AddListener([&] { ++closings; });
    // The window is 400 x 300 around the centre, so it covers x 300 to 700 and y 850 to 1150. The
    // fade-in is left unfinished here, and the later background tap still starts the closing.
    ui.Tap({500.f, 1000.f});  // on the window itself
    EXPECT_EQ(closings, 0);
    ui.Tap({500.f, 1800.f});  // above it, on the background
    EXPECT_EQ(closings, 1);
}

TEST(WindowBackground, ComesFromTheCallerOrTheWindowAndCanBeTransparent) {
    UiWorld ui;
    ui.RegisterWindow<GlassWindow>("GlassWindow");
    // Neither the caller nor the window asks for a background, so none appears; the next call asks
    // for one through its last argument.
    ui.builder().CreateWindow<GlassWindow>(UiRootType::Local, nullptr, false);
    EXPECT_EQ(BackgroundIn(*ui.windows), nullptr);
    auto* window = ui.builder().CreateWindow<GlassWindow>(UiRootType::Local, nullptr, true);
    UiBackground* background = BackgroundIn(*ui.windows);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->image()->color(), Engine::Colors::clear);
    // Not closing on a background click: the click changes nothing.
    background->Click();
    EXPECT_FALSE(window->IsClosing());
}

TEST(WindowBackground, AMissingBackgroundTemplateIsLoggedAndTheWindowStillOpens) {
    UiWorld ui;
    ui.RegisterWindow<GlassWindow>("GlassWindow");
    // Replaces the path with one that has no template, before the window is created, so spawning
    // the background throws.
    ui.root->back = "UI/NoSuchBackground";
    TestSupport::LogCapture log;
    auto* window = ui.builder().CreateWindow<GlassWindow>(UiRootType::Local, nullptr, true);
    EXPECT_TRUE(log.ContainsPart("Exception in SpawnBackground of GlassWindow"));
    // The window is the only child: the failed spawn left nothing behind in the container.
    EXPECT_EQ(ui.windows->children().size(), 1u);
    EXPECT_TRUE(window->sceneObject().activeSelf());
    EXPECT_TRUE(ui.builder().IsAnyWindowsOpened());
}

TEST(WindowLifecycle, AStaticWindowIgnoresClose) {
    UiWorld ui;
    ui.RegisterWindow<PinnedWindow>("PinnedWindow");
    auto* window = ui.builder().CreateWindow<PinnedWindow>(UiRootType::Local);
    int closings = 0;
    window->Closing.AddListener([&] { ++closings; });
    window->Close();
    ui.Frame();
    EXPECT_EQ(closings, 0);
    EXPECT_FALSE(window->sceneObject().destroyRequested());
    EXPECT_TRUE(ui.builder().IsAnyWindowsOpened());
}

TEST(WindowLifecycle, NotificationsComeInOrderAndHideKeepsTheWindowForALaterShow) {
    UiWorld ui;
    ui.RegisterWindow<JournalWindow>("JournalWindow");
    std::vector<std::string> signals;
    auto opening = ui.binder.GetInstance<WindowOpening>()->Subscribe(
        [&](Engine::Ref<Window>) { signals.push_back("WindowOpening"); });
    auto opened = ui.binder.GetInstance<WindowOpened>()->Subscribe(
        [&](Engine::Ref<Window>) { signals.push_back("WindowOpened"); });
    auto closing = ui.binder.GetInstance<WindowClosing>()->Subscribe(
        [&](Engine::Ref<Window>) { signals.push_back("WindowClosing"); });
    auto closed = ui.binder.GetInstance<WindowClosed>()->Subscribe([&](Engine::Ref<Window> w) {
        // Tells apart a signal sent while the window still exists from one sent after it is gone;
        // the first is expected.
        signals.push_back(w ? "WindowClosed" : "WindowClosed of a gone window");
    });

    // There is no fader on this template, so opening completes inside CreateWindow and both
    // signals are there before any frame runs.
    auto* window = ui.builder().CreateWindow<JournalWindow>(UiRootType::Local);
    EXPECT_THAT(signals, ElementsAre("WindowOpening", "WindowOpened"));
    EXPECT_THAT(window->journal, ElementsAre("OnWindowOpened"));

    window->Hide();
    EXPECT_TRUE(window->IsHidden());
    EXPECT_FALSE(window->sceneObject().activeSelf());
    // A hidden window still counts as open for the builder; only closing takes it off.
    EXPECT_TRUE(ui.builder().IsAnyWindowsOpened());
    // Show runs OnWindowOpened again, which gives the second entry in the journal checked at the
    // end.
    window->Show();
    EXPECT_FALSE(window->IsHidden());
    EXPECT_TRUE(window->sceneObject().activeSelf());

    // Drops the opening signals so the comparison covers closing alone. The second Close adds
    // neither a signal nor a journal entry.
    signals.clear();
    window->Close();
    window->Close();
    EXPECT_THAT(signals, ElementsAre("WindowClosing", "WindowClosed"));
    EXPECT_THAT(window->journal, ElementsAre("OnWindowOpened", "OnWindowOpened", "BeforeClosing"));
}

TEST(WindowLifecycle, AFailingListenerDoesNotStopTheWindowFromClosing) {
    UiWorld ui;
    ui.RegisterWindow<JournalWindow>("JournalWindow");
    auto* window = ui.builder().CreateWindow<JournalWindow>(UiRootType::Local);
    // The exception must not leave Close half done: the window still leaves the builder's list and
    // its destruction is still requested.
    window->Closing.AddListener([] { throw std::runtime_error("listener broke"); });
    window->Close();
    EXPECT_FALSE(ui.builder().IsAnyWindowsOpened());
    EXPECT_TRUE(window->sceneObject().destroyRequested());
}

TEST(WindowLifecycle, AnchoringPutsTheWindowOverAWorldPointAsTheCameraSeesIt) {
    UiWorld ui;
    ui.RegisterWindow<JournalWindow>("JournalWindow");
    auto& cameraObject = ui.runtime.scenes().persistentScene().CreateObject("Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    auto* window = ui.builder().CreateWindow<JournalWindow>(UiRootType::Local);

    // Pixel (750, 1500) is turned into a world point at depth 10 and must come back to the same
    // pixel. Measured from the centre (500, 1000), that is an offset of (250, 500).
    window->AnchorToPoint(camera.ScreenToWorldPoint({750.f, 1500.f, 10.f}));
    const Engine::Vector2 placed = Engine::RectTransform::Of(window->sceneObject()).anchoredPosition();
    EXPECT_NEAR(placed.x, 250.f, 0.1f);
    EXPECT_NEAR(placed.y, 500.f, 0.1f);
}

TEST(WindowLifecycle, AClickOutsideEveryGraphicOfTheWindowIsLoggedAndChangesNothing) {
    UiWorld ui;
    ui.RegisterWindow<JournalWindow>("JournalWindow");
    auto* window = ui.builder().CreateWindow<JournalWindow>(UiRootType::Local);
    TestSupport::LogCapture log;
    Engine::PointerEventData inside;
    inside.position = {500.f, 1000.f};
    // The event is handed straight to the window, because a real tap at (20, 20) would not land on
    // it. The point (500, 1000) lies in its rectangle and logs nothing.
    window->OnPointerClick(inside);
    EXPECT_FALSE(log.ContainsPart("Click outside"));
    Engine::PointerEventData outside;
    outside.position = {20.f, 20.f};
    window->OnPointerClick(outside);
    EXPECT_TRUE(log.Contains("Click outside of JournalWindow"));
    EXPECT_FALSE(window->IsClosing());
}

}  // namespace
}  // namespace UiTests
