/*
 * Checks how an AppContext filters, orders, verifies, installs and starts the module installers
 * held in a Registry. The fixture declares the library order, a test registers fakes through Add
 * in a different order, and the context is then built from that registry and started. The fakes
 * write each step into one shared journal, so a test can compare the whole sequence across
 * installers, initializers and the start command. Outcomes that leave no journal entry are read
 * from the captured log or from the ContextInstallersHolder in the context's injection binder.
 */
#include <Brisendo.Core/AppContext.h>
#include <Brisendo.Core/CoroutinerContextView.h>
#include <Brisendo.Core/ModuleInstaller.h>
#include <Brisendo.Core/StartApp.h>
#include <Brisendo.Core/StartModulesCommand.h>
#include <Engine/Runtime.h>
#include <Inject/Context.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using namespace Brisendo::Core;

namespace {

// Kept at namespace scope because the installers, initializers and RecordStart share no object
// that could carry it. It outlives each fixture, so SetUp has to empty it.
std::vector<std::string> g_journal;

// An installer whose answers the test sets; records what the context does with it.
struct FakeInstaller : ModuleInstaller {
    std::string name;
    Brisendo::Core::Priority priority = Brisendo::Core::Priority::Simple;
    BuildType buildType = BuildType::Any;
    std::vector<std::string> errors;
    // Thrown after the journal entry is written, so a failing installer still shows up as "install
    // <name>".
    bool throwOnBind = false;
    // Throws an int, which no handler for std::exception can catch; the context then has no
    // message text to report.
    bool throwNonExceptionOnBind = false;
    bool throwOnVerify = false;
    bool bindsAStartCommand = false;
    bool withInitializer = false;
    bool initializerThrows = false;
    // Takes precedence over withInitializer and leaves initializerRequests untouched.
    bool initializerRequestThrows = false;
    // Counts just the requests that handed out an initializer, not those that returned null or
    // threw.
    int initializerRequests = 0;

    // Carries its own copies of the name and the flag, so it needs nothing from the installer that
    // made it.
    struct Initializer : IModuleInitializer {
        std::string name;
        bool throws = false;
        void Prepare() override {
            // Recorded before the throw, so a failed Prepare can be told apart from one that was
            // not reached.
            g_journal.push_back("prepare " + name);
            if (throws) throw std::runtime_error("prepare failed");
        }
    };

    std::string Name() const override { return name; }
    Brisendo::Core::Priority Priority() const override { return priority; }
    BuildType SupportedBuildType() const override { return buildType; }
    // Throws, returns null or builds a new initializer, tested in that order. Because each
    // successful call makes another object, the counter is what reveals an initializer requested
    // twice.
    std::shared_ptr<IModuleInitializer> LogicInitializer() override {
        if (initializerRequestThrows) throw std::runtime_error("no initializer today");
        if (!withInitializer) return nullptr;
        ++initializerRequests;
        auto initializer = std::make_shared<Initializer>();
        initializer->name = name;
        initializer->throws = initializerThrows;
        return initializer;
    }

protected:
    // Puts a passing result ahead of the errors. With two errors set it returns three results, so
    // the caller has to look past the first one to notice the failure; with none set, the single
    // passing result remains.
    std::vector<ModuleVerificationResult> FindModuleErrors() override {
        if (throwOnVerify) throw std::runtime_error("settings unreadable");
        std::vector<ModuleVerificationResult> results{ModuleVerificationResult::Verified()};
        for (const auto& e : errors) results.push_back(ModuleVerificationResult::HasError(e));
        return results;
    }
    // Writes the journal entry first, then fails if told to. The start command is therefore bound
    // only when neither throw flag is set.
    void ExecuteAfterBind() override {
        g_journal.push_back("install " + name);
        if (throwOnBind) throw std::runtime_error("bind failed");
        if (throwNonExceptionOnBind) throw 3;
        if (bindsAStartCommand) CommandBinder->Bind<StartApp>().To<RecordStart>();
    }
    // Turns the dispatch of StartApp into a journal entry, which places it in time relative to the
    // installs.
    struct RecordStart : Inject::Command {
        void Execute() override { g_journal.push_back("StartApp"); }
    };
};

// Implements the interfaces directly instead of deriving from ModuleInstaller, so that it can
// return a null context installer. It passes its own verification; otherwise the run would end
// before the null is noticed.
struct NoContextInstaller : IModuleInstaller, IModuleVerifier {
    IContextInstaller* ContextInstaller() override { return nullptr; }
    std::shared_ptr<IModuleInitializer> LogicInitializer() override { return nullptr; }
    // A non-owning pointer to the installer itself, valid only as long as the installer lives.
    IModuleVerifier* Verifier() override { return this; }
    ModuleVerificationResult Verify() override { return ModuleVerificationResult::Verified(); }
    Brisendo::Core::Priority Priority() const override { return Brisendo::Core::Priority::Simple; }
    BuildType SupportedBuildType() const override { return BuildType::Any; }
    std::string Name() const override { return "Broken.Module"; }
};

// Satisfies the coroutine dependency of AppContext while dropping all it is given: no routine or
// update action passed here ever runs.
struct NullRoot : ICoroutineProvider {
    Engine::RoutineHandle StartCoroutine(Engine::Routine) override { return {}; }
    void PerformOnUpdate(Action) override {}
    void PerformOnLateUpdate(Action) override {}
    void StopAction(const Action&) override {}
};

struct ModuleTest : ::testing::Test {
    Engine::Runtime runtime;
    Registry registry;
    NullRoot root;
    TestSupport::LogCapture log;
    // Non-owning pointers to the latest fake made under each name. A second context built from the
    // same registry replaces the entries, and a pointer dangles once its installer is destroyed.
    std::map<std::string, FakeInstaller*> made;

    // The libraries in the order the program's list gives them; the tests add installers in another.
    void SetUp() override {
        g_journal.clear();
        for (const char* library : {"Brisendo.Core", "Brisendo.Configs", "Brisendo.Analytics", "Brisendo.Saves", "Game.Flow",
                                    "Brisendo.Ui", "Brisendo.Wallet", "Brisendo.Advertising", "Brisendo.Rewards",
                                    "Game.Proto.Shared", "Brisendo.DebugPanel", "Game.Analytics", "Brisendo.Advertising.FakeAds"}) {
            registry.Library(library);
        }
    }
    // A started context is reachable through the static Current(), while the AppContext itself is
    // a local of the test body. Clearing keeps that state from reaching the next test.
    void TearDown() override { Inject::Context::Clear(); }

    // Registers a factory and creates nothing yet. The factory keeps copies of name and setUp, so
    // every run yields a fresh fake with the same configuration. The one name serves as both the
    // registered class name and the installer's Name().
    void Add(const std::string& library, const std::string& name, std::function<void(FakeInstaller&)> setUp = {}) {
        registry.Register(InstallerRegistration{library, name, [this, name, setUp](const Registry&) {
                                                    auto installer = std::make_unique<FakeInstaller>();
                                                    installer->name = name;
                                                    if (setUp) setUp(*installer);
                                                    // The raw pointer must be taken before the move
                                                    // below empties the unique_ptr.
                                                    made[name] = installer.get();
                                                    return std::unique_ptr<IModuleInstaller>(std::move(installer));
                                                }});
    }
    std::vector<std::string> Names(const AppContext& context) {
        std::vector<std::string> names;
        for (const auto& i : context.moduleInstallers()) names.push_back(i->Name());
        return names;
    }
};

// Core is Highest; Configs and Analytics are High; Saves, Flow and Shared are Simple;
// GameAnalytics is Low. Configs precedes Analytics although it was added later, because its
// library is declared earlier. FakeAds drops out of the release build, and NotAModuleLibrary drops
// out because of its library name, even though its priority and build type are acceptable.
TEST_F(ModuleTest, OrderedByPriorityStableByLibraryOrderAndFilteredByBuildTypeAndLibraryName) {
    Add("Game.Proto.Shared", "Shared");
    Add("Brisendo.Saves", "Saves");
    Add("Brisendo.Analytics", "Analytics", [](auto& i) { i.priority = Priority::High; });
    Add("Game.Analytics", "GameAnalytics", [](auto& i) { i.priority = Priority::Low; });
    Add("Brisendo.Configs", "Configs", [](auto& i) { i.priority = Priority::High; });
    Add("Brisendo.Core", "Core", [](auto& i) { i.priority = Priority::Highest; });
    Add("Brisendo.Advertising.FakeAds", "FakeAds", [](auto& i) {
        i.priority = Priority::Low;
        i.buildType = BuildType::Debug;
    });
    Add("Game.Flow", "Flow");
    Add("ThirdParty.Tools", "NotAModuleLibrary");
    AppContext context(root, registry, BuildType::Release);
    EXPECT_THAT(Names(context), ElementsAre("Core", "Configs", "Analytics", "Saves", "Flow", "Shared", "GameAnalytics"));
    EXPECT_TRUE(log.Contains("<color=green>Active modules ordered by priority: Core, Configs, Analytics, Saves, Flow, "
                             "Shared, GameAnalytics</color>"));
    // The same registry serves a second context. FakeAds now passes the build filter and comes
    // after GameAnalytics: both are Low, and its library is declared last.
    AppContext debug(root, registry, BuildType::Debug);
    EXPECT_EQ(Names(debug).back(), "FakeAds");
}

// Core goes first by priority, then Saves before Flow by library order. Flow binds the start
// command while it is being installed, so the command can run only if StartApp is dispatched after
// that.
TEST_F(ModuleTest, InstallsInOrderAndStartsAfterwards) {
    Add("Brisendo.Saves", "Saves");
    Add("Brisendo.Core", "Core", [](auto& i) { i.priority = Priority::Highest; });
    Add("Game.Flow", "Flow", [](auto& i) { i.bindsAStartCommand = true; });
    AppContext context(root, registry, BuildType::Release);
    context.Start();
    // StartApp is dispatched once, after every module has been installed.
    EXPECT_THAT(g_journal, ElementsAre("install Core", "install Saves", "install Flow", "StartApp"));
    EXPECT_THAT(context.injectionBinder().GetInstance<ContextInstallersHolder>()->ActiveAddons(), ElementsAre("Core", "Saves", "Flow"));
    EXPECT_EQ(Inject::Context::Current(), &context.injectionBinder());
}

// All modules are verified before the first one is installed: Core has no errors, yet it is not
// installed either. Errors from different modules are gathered instead of stopping at the first
// failing one.
TEST_F(ModuleTest, AFailedVerificationInstallsNothingAndLogsEveryMessage) {
    Add("Brisendo.Core", "Core");
    Add("Brisendo.Saves", "Saves", [](auto& i) { i.errors = {"missing settings A", "missing settings B"}; });
    Add("Game.Flow", "Flow", [](auto& i) { i.errors = {"missing C"}; });
    AppContext context(root, registry, BuildType::Release);
    context.Start();
    EXPECT_TRUE(g_journal.empty());
    const auto lines = log.lines();
    // Counted from the end, so that earlier log lines, such as the list of active modules, do not
    // matter.
    const std::vector<std::string> tail = {lines[lines.size() - 4].text, lines[lines.size() - 3].text,
                                           lines[lines.size() - 2].text, lines[lines.size() - 1].text};
    EXPECT_THAT(tail, ElementsAre("<color=red>Some modules wasn't set up correctly, please read next messages and fix them:</color>",
                                  "<color=red>missing settings A</color>", "<color=red>missing settings B</color>",
                                  "<color=red>missing C</color>"));
    // Only the heading is checked to be at Error level; the last message below it is at Info.
    EXPECT_EQ(lines[lines.size() - 4].level, Engine::LogLevel::Error);
    EXPECT_EQ(lines[lines.size() - 1].level, Engine::LogLevel::Info);
    // The holder becomes available only through a successful start, so a failed verification
    // leaves it unresolvable.
    EXPECT_EQ(context.injectionBinder().TryGetInstance<ContextInstallersHolder>(), nullptr);
}

// The exception becomes a failed verification that names the module. It does not leave Start, and
// it blocks the healthy Core module as well.
TEST_F(ModuleTest, AVerifierThatThrowsFailsTheVerification) {
    Add("Brisendo.Core", "Core");
    Add("Brisendo.Saves", "Saves", [](auto& i) { i.throwOnVerify = true; });
    AppContext context(root, registry, BuildType::Release);
    EXPECT_NO_THROW(context.Start());
    EXPECT_TRUE(g_journal.empty());
    EXPECT_TRUE(log.Contains("<color=red>Verification of Saves failed: settings unreadable</color>"));
}

// Covers three ways to fail: a std::exception reports its what(), any other thrown type reports
// "unknown error", and a null context installer gets its own message. Saves comes last in library
// order, so its entry proves that the loop went on after all three.
TEST_F(ModuleTest, AFailingInstallerIsLoggedAndTheOthersAreStillInstalled) {
    Add("Brisendo.Core", "Core", [](auto& i) { i.throwOnBind = true; });
    Add("Brisendo.Analytics", "Analytics", [](auto& i) { i.throwNonExceptionOnBind = true; });
    Add("Brisendo.Saves", "Saves");
    // Registered as "NoContext", but the log line uses the installer's Name(), "Broken.Module". It
    // adds no journal entry, since there is no context installer to run.
    registry.Register(InstallerRegistration{"Brisendo.Configs", "NoContext", [](const Registry&) {
                                                return std::unique_ptr<IModuleInstaller>(new NoContextInstaller());
                                            }});
    AppContext context(root, registry, BuildType::Release);
    context.Start();
    EXPECT_THAT(g_journal, ElementsAre("install Core", "install Analytics", "install Saves"));
    EXPECT_TRUE(log.Contains("Error installing Core module. Exception details:\r\nbind failed"));
    EXPECT_TRUE(log.Contains("Error installing Analytics module. Exception details:\r\nunknown error"));
    EXPECT_TRUE(log.Contains(
        "Error installing Broken.Module module. Exception details:\r\nContext installer in Broken.Module is null, not installing"));
}

// Analytics is High and so comes before Saves, although it was added last. Flow fails when asked
// for its initializer: the error is logged and the holder keeps the other two, but Flow's bindings
// are still installed.
TEST_F(ModuleTest, InitializersAreAskedForOnceAndPreparedInModuleOrder) {
    Add("Brisendo.Saves", "Saves", [](auto& i) { i.withInitializer = true; });
    Add("Game.Flow", "Flow", [](auto& i) { i.initializerRequestThrows = true; });
    Add("Brisendo.Analytics", "Analytics", [](auto& i) {
        i.withInitializer = true;
        i.priority = Priority::High;
    });
    AppContext context(root, registry, BuildType::Release);
    context.Start();
    EXPECT_EQ(made["Saves"]->initializerRequests, 1);
    auto holder = context.injectionBinder().GetInstance<ContextInstallersHolder>();
    EXPECT_EQ(holder->LogicInitializer().size(), 2u);
    EXPECT_TRUE(log.Contains("Error installing Flow module. Exception details:\r\nno initializer today"));
    EXPECT_THAT(g_journal, ElementsAre("install Analytics", "install Saves", "install Flow"));
    // Still 1 after the holder was queried, so the holder returns stored initializers instead of
    // asking the installers again.
    EXPECT_EQ(made["Saves"]->initializerRequests, 1);
    // Drops the install entries, leaving only what the command does.
    g_journal.clear();
    StartModulesCommand command;
    // The command is built by hand here, so its dependencies have to be injected before Execute.
    context.injectionBinder().Inject(command);
    command.Execute();
    EXPECT_THAT(g_journal, ElementsAre("prepare Analytics", "prepare Saves"));
}

// Unlike a failing installer, a failing initializer ends the sequence: Core is prepared first and
// throws, so Saves is never reached. The error is logged and also passed on to the caller of
// Execute.
TEST_F(ModuleTest, AnInitializerErrorIsReportedRaisedAgainAndStopsTheRest) {
    Add("Brisendo.Core", "Core", [](auto& i) {
        i.withInitializer = true;
        i.initializerThrows = true;
    });
    Add("Brisendo.Saves", "Saves", [](auto& i) { i.withInitializer = true; });
    AppContext context(root, registry, BuildType::Release);
    context.Start();
    g_journal.clear();
    StartModulesCommand command;
    context.injectionBinder().Inject(command);
    EXPECT_THROW(command.Execute(), std::runtime_error);
    EXPECT_THAT(g_journal, ElementsAre("prepare Core"));
    EXPECT_TRUE(log.Contains("<color=red>Error occured while starting game modules :( See the next error log for details</color>"));
}

// A passing result has no error list at all, as opposed to an empty one, so Errors() must be
// tested before it is dereferenced.
TEST(ModuleVerificationResultTest, Factories) {
    EXPECT_TRUE(ModuleVerificationResult::Verified().Vefified());
    EXPECT_FALSE(ModuleVerificationResult::Verified().Errors().has_value());
    auto one = ModuleVerificationResult::HasError("x");
    EXPECT_FALSE(one.Vefified());
    EXPECT_THAT(*one.Errors(), ElementsAre("x"));
}

}  // namespace
