// The analytics modules: AppsFlyer's settings verification, and the platforms each module connects
// when the modules are installed and started.
#include <Brisendo.Analytics/Analytics.h>
#include <Brisendo.Analytics/AnalyticsInstaller.h>
#include <Brisendo.Analytics/AppsFlyerSettings.h>
#include <Brisendo.Analytics/PlatformInstallers.h>
#include <Brisendo.Analytics/Signals.h>
#include <Engine/Runtime.h>
#include <Inject/CommandBinder.h>
#include <Sdk/AnalyticsServices.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "AnalyticsFiles.h"

namespace {

using namespace Brisendo::Analytics;
using ::testing::ElementsAre;

// Turns a verification result into a plain list, so a passing check compares equal to an empty
// vector. Errors() is dereferenced only when verification failed. The installer must have a
// verifier, because its pointer is used without a check.
std::vector<std::string> VerificationErrors(Brisendo::Core::IModuleInstaller& installer) {
    const auto result = installer.Verifier()->Verify();
    return result.Vefified() ? std::vector<std::string>{} : *result.Errors();
}

// Text that is not JSON gives the same message as an empty or absent value; only a resource that
// does not exist gives the "missing" message.
TEST(AppsFlyerModule, VerifiesOnlyWithFourNonEmptyValues) {
    struct Case {
        const char* name;
        std::optional<std::string> text;  // none: no resource at all
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt, {AppsFlyerSettings::MissingMessage}},
        {"one value empty",
         R"({"IosDeveloperKey":"k","IosId":"id1","AndroidDeveloperKey":"","AndroidId":"com.x"})",
         {AppsFlyerSettings::IncompleteMessage}},
        {"one value absent",
         R"({"IosDeveloperKey":"k","IosId":"id1","AndroidDeveloperKey":"k"})",
         {AppsFlyerSettings::IncompleteMessage}},
        {"not JSON", "IosDeveloperKey = k", {AppsFlyerSettings::IncompleteMessage}},
        {"complete",
         R"({"IosDeveloperKey":"k","IosId":"id1","AndroidDeveloperKey":"k2","AndroidId":"com.x"})",
         {}},
    };
    for (const auto& c : cases) {
        TestSupport::TempDir resources;
        // The folder is created together with the file, so the "missing" case runs against an
        // empty resources directory.
        if (c.text) {
            std::filesystem::create_directories(resources.path() / "Settings");
            // The stream is a temporary that closes at the end of this statement, so the text is
            // on disk before the verifier reads it.
            std::ofstream(resources.path() / "Settings" / "AppsFlyerSettings.json") << *c.text;
        }
        Engine::RuntimeOptions options;
        options.resourcesDirectory = resources.path();
        // Each case gets its own runtime, so no case sees the resources of the one before. It is
        // declared after the directory and is therefore destroyed before it.
        Engine::Runtime runtime(options);
        AnalyticsAppsFlyerPlatformInstaller installer;
        EXPECT_EQ(VerificationErrors(installer), c.errors) << c.name;
    }
}

// A settings verification failure stops every module from installing: the shipped game must verify.
TEST(AppsFlyerModule, TheShippedSettingsVerify) {
    Engine::RuntimeOptions options;
    options.resourcesDirectory = std::filesystem::path(JETFALL_ASSETS_DIR) / "Resources";
    Engine::Runtime runtime(options);
    AnalyticsAppsFlyerPlatformInstaller installer;
    EXPECT_THAT(VerificationErrors(installer), testing::IsEmpty());
    const auto settings = AppsFlyerSettings::Load();
    // Stops the test here when nothing was loaded, since the next line dereferences the settings.
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->IsComplete());
}

// Five modules share one binder, so what one module binds can be resolved by the others and by the
// test.
struct AnalyticsModules : testing::Test {
    TestSupport::TempDir data;
    std::unique_ptr<Engine::Runtime> runtime;
    Inject::InjectionBinder binder;
    // Built on the binder, which must therefore stay declared above it.
    Inject::CommandBinder commands{binder};
    AnalyticsInstaller hubModule;
    YandexMetricaAnalyticsInstaller appMetrica;
    AnalyticsAppsFlyerPlatformInstaller appsFlyer;
    AnalyticsFacebookPlatformInstaller facebook;
    AnalyticsFirebasePlatformInstaller firebase;
    // Non-owning pointers to the members above. Binding and starting both follow this order, and
    // the expected platform order in the tests depends on it.
    std::vector<Brisendo::Core::IModuleInstaller*> modules{&hubModule, &appMetrica, &appsFlyer, &facebook,
                                                           &firebase};

    void SetUp() override {
        Engine::RuntimeOptions options;
        options.dataDirectory = data.path();
        options.resourcesDirectory = std::filesystem::path(JETFALL_ASSETS_DIR) / "Resources";
        runtime = std::make_unique<Engine::Runtime>(options);
        // The Facebook SDK keeps its state in statics, which would otherwise carry over from one
        // test to the next.
        Sdk::FacebookSdk::Reset();
    }
    // The journal is closed and the SDK reset while the runtime still exists; the runtime goes
    // last.
    void TearDown() override {
        Sdk::AnalyticsJournal::CloseCurrent();
        Sdk::FacebookSdk::Reset();
        runtime.reset();
    }
    // Works in two passes: every module binds before the first one starts, so an initializer can
    // be injected with something that a later module in the list has bound.
    void InstallAndStart() {
        for (auto* module : modules) module->ContextInstaller()->ExecuteAfterBind(binder, commands);
        for (auto* module : modules) {
            // A module without start logic returns null and is skipped. Injection comes before
            // Prepare, which may use what was injected.
            if (auto initializer = module->LogicInitializer()) {
                initializer->InjectFrom(binder);
                initializer->Prepare();
            }
        }
    }
    // Resolves the hub through its interface and casts to the concrete class to reach the platform
    // list. The tags come back in the hub's order, and each platform must have at least one tag
    // because front() is taken unchecked.
    std::vector<std::string> ConnectedTags() {
        std::vector<std::string> tags;
        auto hub = std::dynamic_pointer_cast<Analytics>(binder.GetInstance<IAnalytics>());
        for (const auto& platform : hub->Platforms()) tags.push_back(platform->Tags().front());
        return tags;
    }
};

TEST_F(AnalyticsModules, EachModuleConnectsItsPlatformAndFacebookOnceItsSdkHasAnswered) {
    // Set before the modules start, so the id is already there when the SDK answers.
    Sdk::FacebookSdk::SetCurrentAccessTokenUserId("fb-user-7");
    std::vector<std::string> ids;
    InstallAndStart();
    // One hub serves both roles: what platforms register with is what the game sends through.
    auto hub = std::dynamic_pointer_cast<Analytics>(binder.GetInstance<IAnalytics>());
    // Everything below dereferences the hub, so a failed cast ends the test here.
    ASSERT_TRUE(hub);
    EXPECT_EQ(static_cast<IAnalyticsPlatformRegistry*>(hub.get()),
              binder.GetInstance<IAnalyticsPlatformRegistry>().get());
    // Subscribed before the frame runs, because the id is delivered during that frame.
    auto subscription =
        binder.GetInstance<FacebookIdReceived>()->Subscribe([&](std::string id) { ids.push_back(id); });
    // AppsFlyer connects while binding, the others when the modules start; Facebook waits for its SDK.
    EXPECT_THAT(ConnectedTags(), ElementsAre("af", "appmetrica", "firebase"));
    // One frame is enough for the SDK's answer to arrive. It adds Facebook at the end of the list
    // and publishes the user id once.
    runtime->RunFrame(1.f / 60);
    EXPECT_THAT(ConnectedTags(), ElementsAre("af", "appmetrica", "firebase", "facebook"));
    EXPECT_THAT(ids, ElementsAre("fb-user-7"));

    // Closing the journal writes out what it still buffers, so the files read below are complete.
    Sdk::AnalyticsJournal::CloseCurrent();
    EXPECT_EQ(AnalyticsTests::EventLines(data.path(), "firebase", "app_open").size(), 1u);
    std::vector<std::string> calls;
    for (const auto& line : AnalyticsTests::Lines(data.path(), "appsflyer")) calls.push_back(line["call"]);
    EXPECT_THAT(calls, ElementsAre("setDeveloperKey", "setAppID", "initSDK", "loadConversionData",
                                   "getConversionData"));
    // Index 2 is the initSDK call in the sequence checked just above.
    EXPECT_EQ(AnalyticsTests::Lines(data.path(), "appsflyer")[2]["callbackObject"],
              "AppsFlyerTrackerCallbacks");
    std::vector<std::string> facebookCalls;
    for (const auto& line : AnalyticsTests::Lines(data.path(), "facebook"))
        facebookCalls.push_back(line["call"]);
    EXPECT_THAT(facebookCalls, ElementsAre("Init", "ActivateApp"));
}

TEST_F(AnalyticsModules, AFailingSdkStartIsLoggedAndThePlatformsAreStillConnected) {
    // Without its settings the AppsFlyer SDK cannot start; its adapter is connected all the same.
    runtime.reset();
    // The resources directory is left unset, unlike in SetUp, so the settings cannot be found. The
    // fixture's runtime is already gone, so two runtimes never exist side by side.
    Engine::RuntimeOptions options;
    options.dataDirectory = data.path();
    runtime = std::make_unique<Engine::Runtime>(options);
    // Must be in place before the modules start, or the message logged by Prepare would be missed.
    TestSupport::LogCapture log;
    InstallAndStart();
    runtime->RunFrame(1.f / 60);
    // InstallAndStart has no try block, so the exception has to be caught and logged inside
    // Prepare. If it escaped, the loop would end at AppsFlyer, the third module, and Facebook and
    // Firebase would not start.
    EXPECT_TRUE(log.ContainsPart(
        "Exception in Prepare of AnalyticsAppsFlyerPlatformInstaller: Please, add AppsFlyerSettings asset"))
        << testing::PrintToString(log.texts());
    EXPECT_THAT(ConnectedTags(), ElementsAre("af", "appmetrica", "firebase", "facebook"));
}

}  // namespace
