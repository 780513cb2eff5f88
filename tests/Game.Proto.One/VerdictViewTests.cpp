/*
 * Checks the two views that deal with jump verdicts: a popup that shows a word when a verdict
 * signal arrives, and a debug toggle that edits a configuration flag. The fixture binds one signal
 * and one configuration object, publishes the binder and loads a scene made by a callback. Tests
 * drive the popup by dispatching on the same signal instance it listens to, and read the toggle's
 * effect straight from the shared configuration.
 */
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Text.h>
#include <Engine/Ui/Toggle.h>
#include <Game.Proto.One/PerfectDebug.h>
#include <Game.Proto.One/PerfectionScorePopup.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/ProtoConfig.h>
#include <Inject/Context.h>
#include <Inject/InjectionBinder.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace Game::Proto::Shared;
using Game::Proto::One::PerfectDebug;
using Game::Proto::One::PerfectionScorePopup;

// An engine with a published context holding the verdict signal and the gameplay configuration.
struct VerdictViews : ::testing::Test {
    Engine::Runtime runtime;
    Inject::InjectionBinder binder;
    std::shared_ptr<ProtoConfig> config = std::make_shared<ProtoConfig>();

    VerdictViews() {
        // A singleton is essential here: the popup has to subscribe to the very instance that
        // Verdict dispatches on.
        binder.Bind<GotPerfectionScore>().ToSingleton();
        // The test keeps its own pointer to the bound object, so it sees what a view writes into
        // it.
        binder.Bind<ProtoConfig>().ToValue(config);
        Inject::Context::Publish(binder);
    }
    ~VerdictViews() override { Inject::Context::Clear(); }

    Engine::Scene& Load(std::function<void(Engine::Scene&)> build) {
        runtime.scenes().Register("Views", std::move(build));
        auto loading = runtime.scenes().LoadSceneAsync("Views");
        for (int i = 0; i < 10 && !loading->isDone(); ++i) Frame();
        Engine::Scene* scene = runtime.scenes().GetSceneByName("Views");
        if (scene == nullptr) throw std::runtime_error("the scene did not load");
        Frame();
        return *scene;
    }
    void Frame() { runtime.RunFrame(runtime.time().fixedDeltaTime); }
    // Delivers the verdict synchronously; the tests look at the word right after it without
    // running a frame.
    void Verdict(PerfectionScoreLabel label) { binder.GetInstance<GotPerfectionScore>()->Dispatch(label); }
};

TEST_F(VerdictViews, ThePopupShowsLabelledVerdictsOnlyAndTheLatestWins) {
    Engine::SceneObject* word = nullptr;
    Engine::Scene& scene = Load([&](Engine::Scene& s) {
        Engine::SceneObject& root = s.CreateObject("Popup");
        // The popup sits on the root and the word on a child. Switching the child off therefore
        // leaves the listening component active.
        auto& popup = root.AddComponent<PerfectionScorePopup>();
        word = &root.CreateChild("Word");
        word->AddComponent<Engine::Text>();
        // Starts switched off, so the first check can tell that an unlabelled verdict does not
        // turn it on.
        word->SetActive(false);
        popup.label = word;
    });
    auto* text = word->GetComponent<Engine::Text>();

    Verdict(PerfectionScoreLabel::NoLabel);
    EXPECT_FALSE(word->activeSelf()) << "a bad jump shows no word";

    Verdict(PerfectionScoreLabel::Nice);
    EXPECT_TRUE(word->activeSelf());
    EXPECT_EQ(text->text(), "Nice!");
    Verdict(PerfectionScoreLabel::Perfect);
    EXPECT_EQ(text->text(), "Perfect!") << "a later jump overwrites the word";
    Verdict(PerfectionScoreLabel::NoLabel);
    EXPECT_TRUE(word->activeSelf()) << "the word stays for the rest of the scene";
    EXPECT_EQ(text->text(), "Perfect!");

    auto unloading = runtime.scenes().UnloadSceneAsync(scene);
    for (int i = 0; i < 10 && !unloading->isDone(); ++i) Frame();
    // The signal lives in the binder and outlasts the scene. A listener left behind would be
    // called on a destroyed popup by the next dispatch.
    EXPECT_EQ(binder.GetInstance<GotPerfectionScore>()->listenerCount(), 0u) << "the popup left no listener";
    Verdict(PerfectionScoreLabel::Perfect);  // nothing left to reach
}

TEST_F(VerdictViews, TheDebugToggleShowsAndWritesTheAlwaysPerfectSetting) {
    // Set before the load, because the toggle takes its first state from the configuration. With
    // true here, a toggle that merely starts off would be noticed.
    config->Debug.AlwaysPerfect = true;
    Engine::Toggle* toggle = nullptr;
    Load([&](Engine::Scene& s) {
        Engine::SceneObject& object = s.CreateObject("Always Perfect");
        // The toggle and the debug component share one scene object, and nothing else in this test
        // connects them.
        toggle = &object.AddComponent<Engine::Toggle>();
        object.AddComponent<PerfectDebug>();
    });
    EXPECT_TRUE(toggle->isOn()) << "it starts showing the setting";

    // Both directions are tried, so the setting has to follow the value and not just flip or
    // latch.
    toggle->SetIsOn(false);
    EXPECT_FALSE(config->Debug.AlwaysPerfect);
    toggle->SetIsOn(true);
    EXPECT_TRUE(config->Debug.AlwaysPerfect);
}

}  // namespace
