/*
 * Checks that a settings service loads its asset by the name its settings type declares, and that
 * a diagnostic component reports itself through the log. Both tests need a live Engine::Runtime,
 * created before the log capture, and read most results from the captured text.
 */
#include <Brisendo.Core/InspectorSettings.h>
#include <Brisendo.Core/TestCoreScript.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/TempDir.h>
#include <gtest/gtest.h>

#include <fstream>

using namespace Brisendo::Core;

namespace {

struct VolumeSettings {
    static constexpr const char* SettingsName = "VolumeSettings";
    std::string text;
    // Keeps the raw text, so the test can compare it with the file's exact content.
    static VolumeSettings Parse(const std::string& text) { return VolumeSettings{text}; }
};

struct VolumeService : InspectorSettings<VolumeSettings> {
    int loaded = 0;
    // Counts the calls, showing that the hook runs once after a load and not at all after a failed
    // one.
    void OnLoaded() override { ++loaded; }
};

TEST(InspectorSettingsTest, LoadsTheAssetNamedAfterItsTypeOrReportsThePath) {
    TestSupport::TempDir resources;
    Engine::Runtime runtime(Engine::RuntimeOptions{{}, resources.path(), Engine::ClockMode::Simulated});
    TestSupport::LogCapture log;
    // Runs before the file exists. The failure is only logged: Data stays empty and nothing is
    // thrown.
    VolumeService missing;
    missing.PostConstruct();
    EXPECT_FALSE(missing.Data.has_value());
    EXPECT_EQ(missing.loaded, 0);
    EXPECT_TRUE(log.Contains("Error while loading settings from path Settings/VolumeSettings"));

    std::filesystem::create_directories(resources.path() / "Settings");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // PostConstruct reads it.
    std::ofstream(resources.path() / "Settings/VolumeSettings.json") << "{\"music\": 0.5}";
    VolumeService present;
    present.PostConstruct();
    ASSERT_TRUE(present.Data.has_value());
    EXPECT_EQ(present.Data->text, "{\"music\": 0.5}");
    EXPECT_EQ(present.loaded, 1);
}

TEST(TestCoreScriptTest, ReportsWakingAndEveryComponentOfTheLoadedScenes) {
    Engine::Runtime runtime;
    TestSupport::LogCapture log;
    runtime.scenes().Register("S", [](Engine::Scene& scene) {
        scene.CreateObject("Probe").AddComponent<TestCoreScript>();
    });
    runtime.scenes().LoadSceneAsync("S");
    // The load is asynchronous, so a frame is run before the log is checked.
    runtime.RunFrame(1.f / 60);
    EXPECT_TRUE(log.Contains("Test script Awake!"));
    EXPECT_TRUE(log.Contains("go on scene: Brisendo::Core::TestCoreScript on object Probe"));
}

}  // namespace
