// Runtime options: range, storage across runs, the registry that ignores options in the shipped
// build, and the module's "Time Scale".
#include <Brisendo.Core/BuildType.h>
#include <Brisendo.DebugPanel/DebugPanelInstaller.h>
#include <Brisendo.DebugPanel/DebugTools.h>
#include <Brisendo.DebugPanel/RuntimeOptions.h>
#include <Engine/Runtime.h>
#include <Inject/CommandBinder.h>
#include <Inject/InjectionBinder.h>
#include <TestSupport/Libraries.h>
#include <TestSupport/LogCapture.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace Brisendo::DebugPanel;

// An engine (for its key-value store) and an option over 0..2 that records what it applies.
struct OptionTest : ::testing::Test {
    // The options are handed no store, yet their values turn up in this runtime's prefs, so it has
    // to exist while they are used.
    Engine::Runtime runtime;
    std::vector<float> applied;

    // The numbers are the minimum, the maximum and the default. The callback captures the fixture,
    // so an option must not be updated after its test has ended.
    std::shared_ptr<RuntimeOption> MakeOption(const std::string& name = "Speed") {
        return std::make_shared<RuntimeOption>(name, 0.f, 2.f, 1.f,
                                               [this](float v) { applied.push_back(v); });
    }
    // The fallback of -100 lies outside 0..2, so a value that was never stored cannot pass for a
    // stored one.
    float StoredValue(const std::string& name) { return runtime.prefs().GetFloat(name, -100.f); }
};

TEST_F(OptionTest, AValueIsClampedIntoTheRangeThenAppliedAndStored) {
    struct Case {
        float given;
        float kept;
    };
    // 2.5 is cut to the maximum and -1 raised to the minimum, while 0 and 2 are kept, because both
    // ends belong to the range.
    for (const Case c :
         {Case{2.5f, 2.f}, Case{-1.f, 0.f}, Case{0.f, 0.f}, Case{1.25f, 1.25f}, Case{2.f, 2.f}}) {
        applied.clear();
        auto option = MakeOption();
        option->UpdateWith(c.given);
        EXPECT_EQ(option->Value, c.kept) << c.given;
        // Exactly one call, with the clamped value: the callback never sees the 2.5 or the -1 that
        // was given.
        EXPECT_EQ(applied, std::vector<float>{c.kept}) << c.given;
        EXPECT_EQ(StoredValue("Speed"), c.kept) << c.given;
    }
}

TEST_F(OptionTest, ANonFiniteValueIsRefusedAndChangesNothing) {
    auto option = MakeOption();
    option->UpdateWith(0.5f);
    // Forgets the call made for 0.5, so that an empty list at the end proves no refused value was
    // applied.
    applied.clear();
    // Infinity could be clamped to an end of the range, but it is refused like NaN, which has no
    // place in any order. The earlier 0.5 has to survive in both the option and the store.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(option->UpdateWith(bad), std::invalid_argument);
        EXPECT_EQ(option->Value, 0.5f);
        EXPECT_EQ(StoredValue("Speed"), 0.5f);
    }
    EXPECT_TRUE(applied.empty());
}

TEST_F(OptionTest, InitTakesTheStoredValueOrTheDefault) {
    struct Case {
        const char* what;
        // Puts the store into the state that an earlier run would have left before Init() reads
        // it.
        std::function<void(Engine::KeyValueStore&)> store;
        float expected;
    };
    const Case cases[] = {
        {"nothing stored: the default", [](Engine::KeyValueStore&) {}, 1.f},
        {"a stored value inside the range", [](Engine::KeyValueStore& s) { s.SetFloat("Speed", 0.25f); },
         0.25f},
        {"a stored 0, the bottom of the range", [](Engine::KeyValueStore& s) { s.SetFloat("Speed", 0.f); },
         0.f},
        {"a stored value above the range is clamped",
         [](Engine::KeyValueStore& s) { s.SetFloat("Speed", 7.f); }, 2.f},
        {"a stored text is not a number: the default",
         [](Engine::KeyValueStore& s) { s.SetString("Speed", "fast"); }, 1.f},
    };
    for (const auto& c : cases) {
        // Init() writes the value it settles on back to the store, so without this the default
        // stored by the first case would still be there for the next.
        runtime.prefs().DeleteAll();
        c.store(runtime.prefs());
        applied.clear();
        TestSupport::LogCapture log;
        auto option = MakeOption();
        option->Init();
        // Through the table: nothing stored gives 1, 0.25 and 0 are taken as they are, 7 is
        // clamped to 2, and a text counts as nothing stored. A stored 0 must not be mistaken for a
        // missing value.
        EXPECT_EQ(option->Value, c.expected) << c.what;
        EXPECT_EQ(applied, std::vector<float>{c.expected}) << c.what;
        EXPECT_EQ(StoredValue("Speed"), c.expected)
            << c.what << ": what is applied is what the next run finds";
    }
}

TEST_F(OptionTest, AFailingApplicationIsLoggedAndTheValueIsStillKept) {
    TestSupport::LogCapture log;
    // UpdateWith() catches what the callback throws and logs it, so one broken option cannot take
    // its caller down.
    RuntimeOption option("Speed", 0.f, 2.f, 1.f, [](float) { throw std::runtime_error("no engine"); });
    EXPECT_NO_THROW(option.UpdateWith(1.5f));
    EXPECT_EQ(option.Value, 1.5f);
    EXPECT_EQ(StoredValue("Speed"), 1.5f);
    EXPECT_TRUE(log.ContainsPart("no engine"));
}

TEST_F(OptionTest, AnOptionNeedsAFiniteOrderedRangeHoldingItsDefault) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float min, max, defaultValue;
    };
    // In order: minimum above maximum, default above the range, default below it, NaN as minimum,
    // infinity as maximum, NaN as default.
    for (const Case c : {Case{2.f, 0.f, 1.f}, Case{0.f, 2.f, 3.f}, Case{0.f, 2.f, -1.f}, Case{nan, 2.f, 1.f},
                         Case{0.f, std::numeric_limits<float>::infinity(), 1.f}, Case{0.f, 2.f, nan}}) {
        EXPECT_THROW(RuntimeOption("Bad", c.min, c.max, c.defaultValue), std::invalid_argument)
            << c.min << ".." << c.max << " default " << c.defaultValue;
    }
    // A range of a single point is still ordered and holds its default, so it is accepted.
    EXPECT_NO_THROW(RuntimeOption("Fixed", 1.f, 1.f, 1.f));
}

TEST_F(OptionTest, TheBuildFixesWhetherTheDebugToolsAreOnAndATestMaySwitchThemForItsScope) {
    EXPECT_EQ(DebugToolsEnabled(), Brisendo::Core::RunningBuildType() == Brisendo::Core::BuildType::Debug);
    {
        // The inner scope ends before the last check, which shows that the destructor puts the
        // build's own setting back.
        ScopedDebugTools on(true);
        EXPECT_TRUE(DebugToolsEnabled());
    }
    EXPECT_EQ(DebugToolsEnabled(), Brisendo::Core::RunningBuildType() == Brisendo::Core::BuildType::Debug);
}

TEST_F(OptionTest, WithTheToolsOffTheRegistryIgnoresOptionsAndNeverAppliesTheirStoredValues) {
    ScopedDebugTools off(false);
    // Differs from the default of 1, so if the registry did initialise the option, the 0 would
    // show up in applied.
    runtime.prefs().SetFloat("Speed", 0.f);
    RuntimeOptions options;
    options.AddOption(MakeOption());
    EXPECT_TRUE(options.Options().empty());
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(StoredValue("Speed"), 0.f);
}

TEST_F(OptionTest, WithTheToolsOnAnAddedOptionTakesItsStoredValueAndIsListedOnce) {
    ScopedDebugTools on(true);
    runtime.prefs().SetFloat("Speed", 0.5f);
    RuntimeOptions options;
    auto speed = MakeOption("Speed");
    options.AddOption(speed);
    options.AddOption(MakeOption("Zoom"));
    ASSERT_EQ(options.Options().size(), 2u);
    EXPECT_EQ(options.Options()[0], speed);
    EXPECT_EQ(speed->Value, 0.5f);
    // AddOption() initialises each option as it arrives: Speed applies its stored 0.5, then Zoom,
    // with nothing stored, its default of 1.
    EXPECT_EQ(applied, (std::vector<float>{0.5f, 1.f}));

    // The name is the key in the store, so it has to be unique even when the option object is a
    // different one.
    EXPECT_THROW(options.AddOption(MakeOption("Speed")), std::invalid_argument)
        << "two options would share one stored value";
    EXPECT_THROW(options.AddOption(nullptr), std::invalid_argument);
    // Neither refused call left an entry behind.
    EXPECT_EQ(options.Options().size(), 2u);
}

// The module as the context installs it.
struct DebugModule : OptionTest {
    // Declared before commands, which is built from it; members are initialised in the order of
    // declaration.
    Inject::InjectionBinder binder;
    Inject::CommandBinder commands{binder};
    DebugPanelInstaller installer;

    DebugModule() { installer.ContextInstaller()->ExecuteAfterBind(binder, commands); }
    // Runs the start-up step the way the tests need it: the initializer gets its dependencies
    // injected before Prepare() uses them. A ScopedDebugTools has to be in place first, since the
    // registry ignores options while the tools are off.
    void Prepare() {
        auto initializer = installer.LogicInitializer();
        ASSERT_NE(initializer, nullptr);
        binder.Inject(*initializer);
        initializer->Prepare();
    }
};

TEST_F(DebugModule, IsAnAutoInstalledModuleWithOneOptionRegistry) {
    const Brisendo::Core::InstallerRegistration* found = nullptr;
    // Looks the installer up by class name in the registry that the library filled, which shows
    // that registering the library is enough to have the module found.
    for (const auto* registration : TestSupport::Libraries().Enumerate()) {
        if (registration->className == "DebugPanelInstaller") found = registration;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->library, "Brisendo.DebugPanel");
    // The installer is built through the registered factory and not taken from the fixture, so the
    // path from registration to object is tested too.
    const auto made = found->factory(TestSupport::Libraries());
    EXPECT_EQ(made->Name(), "Brisendo.DebugPanel");
    EXPECT_EQ(made->Priority(), Brisendo::Core::Priority::Simple);
    EXPECT_EQ(made->SupportedBuildType(), Brisendo::Core::BuildType::Any);
    EXPECT_NE(made->LogicInitializer(), nullptr);
    // Two requests have to give one object; otherwise the options added at start-up would be
    // missing from the registry that the panel reads.
    EXPECT_EQ(binder.GetInstance<IRuntimeOptions>(), binder.GetInstance<IRuntimeOptions>());
}

TEST_F(DebugModule, TheTimeScaleOptionRunsFromZeroToTwoAndSetsHowFastGameTimeRuns) {
    ScopedDebugTools on(true);
    Prepare();
    const auto& options = binder.GetInstance<IRuntimeOptions>()->Options();
    ASSERT_EQ(options.size(), 1u);
    const auto& scale = *options[0];
    EXPECT_EQ(scale.Name, "Time Scale");
    EXPECT_EQ(scale.Min, 0.f);
    EXPECT_EQ(scale.Max, 2.f);
    EXPECT_EQ(scale.Default, 1.f);
    // The engine's clock is checked and not just the option's value, so the callback that links
    // the two is covered.
    options[0]->UpdateWith(1.5f);
    EXPECT_EQ(runtime.time().timeScale.value(), 1.5f);
    options[0]->UpdateWith(0.f);
    EXPECT_EQ(runtime.time().timeScale.value(), 0.f) << "0 is inside the range: it stops game time";
}

TEST_F(DebugModule, WithTheToolsOffAStoredTimeScaleIsNeverApplied) {
    ScopedDebugTools off(false);
    // 0 is the most telling value here: if it were applied, the time scale would differ from the
    // normal 1 and game time would stand still.
    runtime.prefs().SetFloat("Time Scale", 0.f);
    Prepare();
    EXPECT_EQ(runtime.time().timeScale.value(), 1.f) << "a player's game never runs at a stored debug speed";
    EXPECT_TRUE(binder.GetInstance<IRuntimeOptions>()->Options().empty());
}

TEST_F(DebugModule, AStoredTimeScaleIsAppliedAtStartAndClampedIntoItsRange) {
    ScopedDebugTools on(true);
    // Above the maximum of 2, so both the clock and the store have to end at 2.
    runtime.prefs().SetFloat("Time Scale", 5.f);
    Prepare();
    EXPECT_EQ(runtime.time().timeScale.value(), 2.f);
    EXPECT_EQ(runtime.prefs().GetFloat("Time Scale"), 2.f);
}

}  // namespace
