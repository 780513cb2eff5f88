/*
 * Checks the short message pop-ups: two with the same text do not stand side by side, and each
 * closes by itself after its lifetime. The pop-ups are made through the builder and then looked up
 * in the runtime.
 */
#include <Brisendo.Ui/InfoPopUp.h>
#include <Engine/Ui/Text.h>
#include <gtest/gtest.h>

#include "UiWorld.h"

namespace UiTests {
namespace {

class InfoPopUpWorld : public UiWorld {
public:
    InfoPopUpWorld() {
        RegisterWindow<InfoPopUp>(
            "InfoPopUp", Engine::TemplateMetadata{true, false}, [](SceneObject& object, InfoPopUp& popUp) {
                // The pop-up writes its message to this text, so the template has to supply it.
                popUp.text = &object.CreateChild("Message").AddComponent<Engine::Text>();
            });
    }
    std::vector<InfoPopUp*> Shown() { return runtime.FindObjectsOfType<InfoPopUp>(); }
};

TEST(InfoPopUp, ASecondPopUpWithTheSameTextRemovesItselfAndTheFirstStays) {
    InfoPopUpWorld ui;
    ui.builder().ShowInfoPopUp("Not enough coins");
    ui.builder().ShowInfoPopUp("Not enough coins");
    ui.builder().ShowInfoPopUp("Saved");
    // The duplicate is created first and then removes itself, so a frame is run before counting.
    ui.Frame();
    const auto shown = ui.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->text->text(), "Not enough coins");
    EXPECT_EQ(shown[1]->text->text(), "Saved");
    EXPECT_EQ(shown[0]->sceneObject().parent(), ui.popUps);
    // The duplicate has left the builder's list as well as the scene.
    EXPECT_EQ(ui.builder().CurrentWindows().size(), 2u);
}

TEST(InfoPopUp, ClosesItsLifetimeOfRealTimeAfterOpeningEvenWhileTheGameIsPaused) {
    InfoPopUpWorld ui;
    ui.runtime.time().timeScale = 0.f;
    ui.builder().ShowInfoPopUp("Paused");
    // 2.9 s and then 3.1 s in total lie on either side of the lifetime, with game time stopped
    // throughout.
    ui.Frames(2.9f);
    EXPECT_EQ(ui.Shown().size(), 1u);
    ui.Frames(0.2f);
    EXPECT_TRUE(ui.Shown().empty());
    EXPECT_FALSE(ui.builder().IsAnyWindowsOpened());
    // Once it has gone, the same text may be shown again.
    ui.builder().ShowInfoPopUp("Paused");
    ui.Frame();
    EXPECT_EQ(ui.Shown().size(), 1u);
}

}  // namespace
}  // namespace UiTests
