/*
 * Checks the order in which a Registry enumerates its installers and the registrations it refuses.
 * Libraries take ranks in the order they are declared, and an installer follows its library unless
 * PlaceInstaller gives it a rank of its own. Enumeration yields registrations, not installers; an
 * installer exists only once a registration's factory is called with the registry.
 */
#include <Brisendo.Core/ModuleInstaller.h>
#include <Brisendo.Core/Registry.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using namespace Brisendo::Core;

namespace {

// The class name and Name() differ on purpose in some of these fakes: the registry places and
// lists installers by class name.
struct AdvertisingInstaller : ModuleInstaller {
    std::string Name() const override { return "Core.Advertising"; }
};
struct ApplovinMaxAdsInstaller : ModuleInstaller {
    std::string Name() const override { return "Brisendo.Advertisement.ApplovinMax"; }
};
struct RewardsInstaller : ModuleInstaller {
    std::string Name() const override { return "Brisendo.Rewards"; }
};
struct ProtoSharedInstaller : ModuleInstaller {
    std::string Name() const override { return "Game.Proto.Shared"; }
};
// Made from the registry it is enumerated from.
struct CountingInstaller : ModuleInstaller {
    // Reads the library count during construction, so the value shows the registry as it was when
    // the factory ran, not at registration.
    explicit CountingInstaller(const Registry& registry) : libraries(registry.Libraries().size()) {}
    std::string Name() const override { return "Game.Counting"; }
    std::size_t libraries;
};

// Lists class names in enumeration order without running a factory.
std::vector<std::string> Classes(const Registry& registry) {
    std::vector<std::string> names;
    for (const auto* registration : registry.Enumerate()) names.push_back(registration->className);
    return names;
}

TEST(Registry, AnInstallerGivenAPlaceOfItsOwnStandsThereAndTheOthersByTheirLibrary) {
    Registry registry;
    auto advertising = registry.Library("Brisendo.Advertising");
    advertising.Installer<ApplovinMaxAdsInstaller>();
    advertising.Installer<AdvertisingInstaller>();
    registry.Library("Brisendo.Rewards").Installer<RewardsInstaller>();
    registry.Library("Game.Proto.Shared").Installer<ProtoSharedInstaller>();
    // Takes the next free place, after the three libraries declared so far.
    // ApplovinMaxAdsInstaller thus moves from first to fourth, while AdvertisingInstaller keeps
    // the place of their shared library.
    registry.PlaceInstaller("Brisendo.Advertising", "ApplovinMaxAdsInstaller");
    // Registered without a line of the order: after every library that has one.
    registry.Register({"Game.Late", "CountingInstaller", [](const Registry& r) { return std::make_unique<CountingInstaller>(r); }});
    // Left out of the enumeration because of its library name. Reusing RewardsInstaller is
    // accepted here, since it belongs to a different library.
    registry.Library("Tools.NotAModule").Installer<RewardsInstaller>();

    EXPECT_THAT(Classes(registry), ElementsAre("AdvertisingInstaller", "RewardsInstaller", "ProtoSharedInstaller",
                                               "ApplovinMaxAdsInstaller", "CountingInstaller"));
    // Ranks start at zero: Brisendo.Advertising has 0, so Brisendo.Rewards has 1.
    EXPECT_EQ(registry.RankOf("Brisendo.Rewards"), 1u);
    EXPECT_EQ(registry.RankOf("Game.Late"), Registry::kUnranked);
    const auto* counting = registry.Enumerate().back();
    const auto made = counting->factory(registry);
    // The four are Advertising, Rewards, Shared and Tools.NotAModule. A declared library counts
    // even when its installers are not enumerated, whereas Game.Late was never declared.
    EXPECT_EQ(dynamic_cast<CountingInstaller&>(*made).libraries, 4u);
}

// Each case must end in a std::logic_error. In the third, the library exists but lacks the named
// class; in the fourth, the library itself has not been declared yet.
TEST(Registry, ConflictingRegistrationsAreRefused) {
    const std::vector<std::pair<const char*, std::function<void(Registry&)>>> cases = {
        {"a library twice",
         [](Registry& r) {
             r.Library("Brisendo.Rewards");
             r.Library("Brisendo.Rewards");
         }},
        {"an installer twice",
         [](Registry& r) {
             auto library = r.Library("Brisendo.Rewards");
             library.Installer<RewardsInstaller>();
             library.Installer<RewardsInstaller>();
         }},
        {"a place for an installer its library does not register",
         [](Registry& r) {
             r.Library("Brisendo.Advertising").Installer<AdvertisingInstaller>();
             r.PlaceInstaller("Brisendo.Advertising", "ApplovinMaxAdsInstaller");
         }},
        {"a place for an installer before its library", [](Registry& r) { r.PlaceInstaller("Brisendo.Rewards", "RewardsInstaller"); }},
    };
    for (const auto& [what, registration] : cases) {
        // A fresh registry per case, so that names left by one case cannot trigger the conflict in
        // the next.
        Registry registry;
        EXPECT_THROW(registration(registry), std::logic_error) << what;
    }
}

}  // namespace
