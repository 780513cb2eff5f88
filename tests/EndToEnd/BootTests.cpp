/*
 * Boots the whole game headless on a temporary data directory, runs 120 frames, and checks two
 * things: the scenes and root object alive at the end, and the order of the lines logged on the
 * way. The host lives in an inner block, so it has been destroyed before the captured lines and
 * the log file are read.
 */
#include <App/GameHost.h>
#include <Brisendo.Core/AppRoot.h>
#include <Engine/Scene.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

App::HostOptions HeadlessOptions(const std::filesystem::path& dataDir) {
    App::HostOptions options;
    options.headless = true;
    options.dataDirectory = dataDir;
    options.assetsDirectory = JETFALL_ASSETS_DIR;
    return options;
}

std::vector<std::string> LoadedScenes(Engine::Runtime& runtime) {
    std::vector<std::string> names;
    for (int i = 0; i < runtime.scenes().sceneCount(); ++i) names.push_back(runtime.scenes().GetSceneAt(i).name());
    return names;
}

// Position of the first line containing `part` at or after `from`, or npos.
std::size_t Find(const std::vector<std::string>& lines, const std::string& part, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].find(part) != std::string::npos) return i;
    }
    return std::string::npos;
}

TEST(BootTest, TheLoaderChainBringsUpThePersistentRootAndItsContext) {
    // The flag is static and outlives a host. Cleared here, it can only be true later because this
    // boot set it; the last line clears it again for whatever test runs next.
    Brisendo::Core::AppRoot::Inited = false;
    TestSupport::TempDir dir;
    TestSupport::LogCapture log;
    {
        App::GameHost host(HeadlessOptions(dir.path()));
        host.Boot();
        host.RunFrames(120);
        const auto scenes = LoadedScenes(host.runtime());
        ASSERT_FALSE(scenes.empty());
        EXPECT_EQ(scenes.front(), "Loader");
        EXPECT_THAT(scenes, ::testing::Not(::testing::Contains("Reporter")));
        EXPECT_THAT(scenes, ::testing::Not(::testing::Contains("Splash")));
        auto* root = host.runtime().FindObjectOfType<Brisendo::Core::AppRoot>();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->sceneObject().scene(), &host.runtime().scenes().persistentScene());
        EXPECT_TRUE(Brisendo::Core::AppRoot::Inited);
    }
    const auto lines = log.texts();
    // Each search starts at the line the one before it found, so the order is checked too. A miss
    // yields npos, the next loop then has nothing to visit and also yields npos, so the one check
    // on `modules` covers all four.
    const auto reporter = Find(lines, "Scene loaded: Reporter");
    const auto splash = Find(lines, "Scene loaded: Splash", reporter);
    const auto loader = Find(lines, "Scene loaded: Loader", splash);
    const auto modules = Find(lines, "<color=green>Active modules ordered by priority: Brisendo.Core", loader);
    EXPECT_NE(modules, std::string::npos) << ::testing::PrintToString(lines);

    std::ifstream file(dir.path() / "jetfall.log");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_THAT(text.str(), ::testing::HasSubstr("<color=green>Active modules ordered by priority: Brisendo.Core"));
    Brisendo::Core::AppRoot::Inited = false;
}

}  // namespace
