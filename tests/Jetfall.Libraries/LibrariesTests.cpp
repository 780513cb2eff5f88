/*
 * Holds the program's list of shipped libraries against two references: a registry filled by every
 * library of the build, and a fixed table of modules in install order. The first test finds
 * libraries and installers that the list leaves out. The second makes each listed installer,
 * compares it with its row, and then builds an AppContext for release and for debug to read the
 * module line it logs. An installer without a row fails the test, while a row without an installer
 * is left out of the expected line.
 */
#include "EveryLibrary.h"

#include <Brisendo.Core/AppContext.h>
#include <Brisendo.Core/ICoroutineProvider.h>
#include <Engine/Runtime.h>
#include <Jetfall.Libraries/Libraries.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Brisendo::Core::BuildType;
using Brisendo::Core::Priority;

// The shipped program's modules in the order in which they are installed.
struct ModuleRow {
    // The name that the installer reports and the log line shows. Rows are looked up by the class
    // name in the next field instead.
    const char* name;
    const char* installer;
    Priority priority;
    BuildType buildType;
};
// The order of the rows is itself checked, because the expected log line is built by walking them
// from top to bottom. Priority alone does not settle it: many rows share Simple, so a new module
// must be put at the place where it is really installed.
constexpr ModuleRow kModuleTable[] = {
    {"Brisendo.Core", "CoreInstaller", Priority::Highest, BuildType::Any},
    {"Brisendo.Configs", "ConfigsModuleInstaller", Priority::High, BuildType::Any},
    {"Brisendo.Analytics", "AnalyticsInstaller", Priority::High, BuildType::Any},
    {"Brisendo.Saves", "SavesInstaller", Priority::Simple, BuildType::Any},
    {"Game.Flow", "GameFlowInstaller", Priority::Simple, BuildType::Any},
    {"Brisendo.Ui", "UiInstaller", Priority::Simple, BuildType::Any},
    {"Brisendo.Wallet", "WalletInstaller", Priority::Simple, BuildType::Any},
    {"Core.Advertising", "AdvertisingInstaller", Priority::Simple, BuildType::Any},
    {"Brisendo.Rewards", "RewardsInstaller", Priority::Simple, BuildType::Any},
    {"Game.Proto.Shared", "ProtoSharedInstaller", Priority::Simple, BuildType::Any},
    {"Brisendo.Advertisement.ApplovinMax", "ApplovinMaxAdsInstaller", Priority::Simple, BuildType::Any},
    {"Brisendo.Analytics.YandexMetricaPlatform", "YandexMetricaAnalyticsInstaller", Priority::Simple, BuildType::Any},
    {"Brisendo.Analytics.AppsFlyerPlatform", "AnalyticsAppsFlyerPlatformInstaller", Priority::Simple, BuildType::Any},
    {"Brisendo.Analytics.FacebookPlatform", "AnalyticsFacebookPlatformInstaller", Priority::Simple, BuildType::Any},
    {"Brisendo.Analytics.FirebasePlatform", "AnalyticsFirebasePlatformInstaller", Priority::Simple, BuildType::Any},
    {"Brisendo.DebugPanel", "DebugPanelInstaller", Priority::Simple, BuildType::Any},
    {"Game.Analytics", "GameAnalyticsInstaller", Priority::Low, BuildType::Any},
    {"Brisendo.Advertising.FakeAds", "FakeAdInstaller", Priority::Low, BuildType::Debug},
};

const ModuleRow* RowOf(const std::string& installerClass) {
    for (const auto& row : kModuleTable) {
        // Compares text, not addresses, since one side is a std::string. The returned pointer
        // leads into the constant table and stays good for the whole run; an unknown class gives
        // null.
        if (installerClass == row.installer) return &row;
    }
    return nullptr;
}

// AppContext needs a coroutine provider. This one drops what it is given and returns an empty
// handle, so nothing that modules schedule through it will run.
struct NullRoot : Brisendo::Core::ICoroutineProvider {
    Engine::RoutineHandle StartCoroutine(Engine::Routine) override { return {}; }
    void PerformOnUpdate(Brisendo::Core::Action) override {}
    void PerformOnLateUpdate(Brisendo::Core::Action) override {}
    void StopAction(const Brisendo::Core::Action&) override {}
};

std::string Joined(const std::vector<std::string>& names) {
    std::string line;
    // The separator goes in front of a name once the line has text: "A" and "B" give "A, B", and
    // an empty list gives an empty string.
    for (const auto& name : names) line += (line.empty() ? "" : ", ") + name;
    return line;
}

TEST(ProgramLibraries, TheListCallsEveryLibraryThatRegistersParts) {
    Brisendo::Core::Registry every;
    RegisterEveryLibrary(every);
    const auto shipped = Jetfall::ShippedLibraries();
    // Fails on a missing library as well as on an extra one; the order of registration does not
    // matter here.
    EXPECT_THAT(shipped->Libraries(), ::testing::UnorderedElementsAreArray(every.Libraries()));
    // A library left out of the list would never install its module.
    for (const auto& installer : every.Installers()) {
        const auto& listed = shipped->Installers();
        // Library and class name must both match, so a class of the same name in another library
        // does not count.
        EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const auto& r) {
            return r.library == installer.library && r.className == installer.className;
        })) << installer.className << " of " << installer.library << " is not installed by the program";
    }
}

TEST(ProgramLibraries, TheModuleLineIsTheModuleTableForTheModulesThatExist) {
    Engine::Runtime runtime;
    NullRoot root;
    const auto shipped = Jetfall::ShippedLibraries();
    std::vector<std::string> existing;
    for (const auto* registration : shipped->Enumerate()) {
        const ModuleRow* row = RowOf(registration->className);
        // An ASSERT, because row is dereferenced below: it leaves the test instead of going on
        // with null.
        ASSERT_NE(row, nullptr) << registration->className << " is not a module of the table";
        const auto installer = registration->factory(*shipped);
        EXPECT_EQ(installer->Name(), row->name);
        EXPECT_EQ(installer->Priority(), row->priority) << row->name;
        EXPECT_EQ(installer->SupportedBuildType(), row->buildType) << row->name;
        existing.push_back(row->name);
    }
    for (const BuildType build : {BuildType::Release, BuildType::Debug}) {
        std::vector<std::string> expected;
        // Walks the table and not the collected names, so the expected order does not depend on
        // the order of Enumerate.
        for (const auto& row : kModuleTable) {
            // A row counts if its installer was found above and its build type covers this build.
            // The last row is marked Debug, so it belongs in the debug line and not in the release
            // one.
            if (std::find(existing.begin(), existing.end(), row.name) != existing.end() && Contains(row.buildType, build)) {
                expected.push_back(row.name);
            }
        }
        // Has to exist before the context, which logs the line while it is constructed. A fresh
        // capture for each build keeps the release line from answering the debug check.
        TestSupport::LogCapture log;
        Brisendo::Core::AppContext context(root, *shipped, build);
        EXPECT_THAT(log.texts(), ::testing::Contains("<color=green>Active modules ordered by priority: " + Joined(expected) + "</color>"))
            << (build == BuildType::Release ? "release" : "debug");
    }
}

}  // namespace
