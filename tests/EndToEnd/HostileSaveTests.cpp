// Crafted files in the data directory and the assets: whatever they hold, the game starts and reaches
// the gameplay scene, and a save it could not read or apply is still on disk after the next save.
#include <App/GameHost.h>
#include <Brisendo.Core/AppRoot.h>
#include <Brisendo.Core/ModuleInstaller.h>
#include <Brisendo.Core/Registry.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Currencies/MoneyExt.h>
#include <Brisendo.Rewards/CurrencyReward.h>
#include <Brisendo.Rewards/IRewarder.h>
#include <Brisendo.Rewards/RewardOptions.h>
#include <Brisendo.Rewards/RewarderSaveData.h>
#include <Brisendo.Saves/SaveEncryptionSettings.h>
#include <Brisendo.Saves/SaveFileDump.h>
#include <Brisendo.Saves/SavePacker.h>
#include <Brisendo.Saves/SaveableComponent.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <Serialization/DateTime.h>
#include <TestSupport/BootedGame.h>
#include <TestSupport/TempDir.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Brisendo::Saves::Bytes;
using Brisendo::Saves::Json;

// RefusingInstaller reads this while the game boots, so it must be set before Boot. It is a global
// because the installer is registered by type and is given no arguments here.
bool g_refuseRecords = false;

// A component that cannot take any record of a document: it stands for a component whose record,
// written by some other build, it cannot apply. It shares the rewarder's record type, so it needs no
// save name of its own and writes nothing the game would not.
class RefusingComponent final : public Brisendo::Saves::SaveableComponent<Brisendo::Rewards::RewarderSaveData> {
public:
    std::shared_ptr<Brisendo::Rewards::RewarderSaveData> Serialize() override { return std::make_shared<Brisendo::Rewards::RewarderSaveData>(); }
    void Deserialize(const Brisendo::Rewards::RewarderSaveData&, Brisendo::Saves::DateTime saveTime) override {
        // The crafted documents are dated 2024; the record of a new player, dated now, fits.
        if (saveTime < Brisendo::Saves::DateTime{std::chrono::milliseconds{1735689600000}}) throw std::runtime_error("this record cannot be applied");
    }
};

struct RefusingInstaller : Brisendo::Core::ModuleInstaller {
    std::string Name() const override { return "Game.Tests.Refusing"; }
    Brisendo::Core::Priority Priority() const override { return Brisendo::Core::Priority::Low; }

protected:
    void ExecuteAfterBind() override {
        // With the flag off nothing is bound, and the other cases run without this component.
        if (!g_refuseRecords) return;
        InjectionBinder->Bind<RefusingComponent>().ToSingleton();
        // Nothing else in this test asks for the component, so it is created here, right after its
        // binding.
        InjectionBinder->GetInstance<RefusingComponent>();
    }
};
// The test's own library, registered after the program's.
void RegisterTestLibrary(Brisendo::Core::Registry& registry) {
    registry.Library("Game.Tests").Installer<RefusingInstaller>();
}

// Crafted saves are packed with the settings the game itself ships with, so a case fails to load
// only because of the one thing it changes.
Brisendo::Saves::SaveEncryptionSettings ShippedSettings() {
    std::ifstream file(fs::path(JETFALL_ASSETS_DIR) / "Resources" / "Settings" / "SaveEncryptionSettings.json");
    return Brisendo::Saves::SaveEncryptionSettings::Parse(std::string(std::istreambuf_iterator<char>(file), {}));
}

// A well-formed save with a header and three records. The cases start from it and spoil one aspect
// each; version 8 is the one the game accepts, while a case with 7 expects the save to be put
// aside.
Json Document(std::int64_t saveDate = 1714557600000, int version = 8) {
    Json document = Json::object();
    document["header"] = Json{{"saveDate", Serialization::MakeDateTime(Serialization::DateTime{std::chrono::milliseconds{saveDate}})},
                              {"serializationVersion", version}};
    document["Wallet"] = Json{{"accounts", Json::array({Json{{"currency", "Coins"}, {"amount", 40.0}, {"spent", 3.0}}})}};
    document["PlayerStats"] = Json{{"ParamsLevels", Json::array({1, 1, 1, 1})}, {"BestFloor", 5}, {"AttemptsCount", 2}};
    document["Rewarder"] = Json::object();
    return document;
}

Bytes Packed(const Json& document) { return Brisendo::Saves::SavePacker(ShippedSettings()).Pack(document); }

// The stream is a temporary, closed before the function returns, so the game finds the whole file
// at boot. Binary mode keeps the bytes as given.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }
void WriteFile(const fs::path& path, const Bytes& bytes) { WriteFile(path, std::string(bytes.begin(), bytes.end())); }
Bytes ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(file), {});
    return Bytes(text.begin(), text.end());
}

// One row of the table below: how to prepare the files and what must be found after the next save.
struct Crafted {
    const char* what;
    // Prepares the data directory (and, where it must, the copy of the assets).
    std::function<void(const fs::path& data, const fs::path& assets)> make;
    bool keptAside;  // the save could not be read or applied: its bytes must survive the next save
    // Has a default so that a row can leave it out; just one row turns it on.
    bool refuseRecords = false;
};

struct HostileFileTest : ::testing::Test, TestSupport::BootedGame {
    // A writable copy, since some cases overwrite configuration files; the shipped assets are only
    // read.
    TestSupport::TempDir assets;

    void SetUp() override { fs::copy(JETFALL_ASSETS_DIR, assets.path(), fs::copy_options::recursive); }
    void TearDown() override {
        Shutdown();
        // TearDown also runs after a fatal assertion, so the flag cannot stay on for a later test.
        g_refuseRecords = false;
    }
    // Hides the fixture's inherited Boot, so each case starts from the copied assets and with the
    // test's installer registered.
    void Boot() { BootedGame::Boot(assets.path(), RegisterTestLibrary); }
    bool InGameplay() {
        // The scene is checked for null before its name is read, as this is polled while scenes
        // are still changing.
        return GameStarted() &&
               host->runtime().scenes().GetActiveScene() != nullptr && host->runtime().scenes().GetActiveScene()->name() == "Game_One";
    }
    std::vector<fs::path> DamagedCopies() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(data.path())) {
            // Matches by prefix only, because the rest of the name is not fixed here; "save.dat"
            // itself does not match.
            if (entry.path().filename().string().rfind("save.dat.damaged-", 0) == 0) found.push_back(entry.path());
        }
        return found;
    }
    // A coin, as a broken floor pays, and the save it requests; true once that save is on disk.
    bool EarnACoinAndSave() {
        auto options = std::make_shared<Brisendo::Rewards::RewardOptions>();
        options->Particles = Brisendo::Rewards::OptionalPosition::Empty();
        options->PopUp = Brisendo::Rewards::OptionalPosition::Empty();
        options->Reward = std::make_shared<Brisendo::Rewards::CurrencyReward>(
            Brisendo::Currencies::MoneyExt::Of<Brisendo::Currencies::Coins>(1), "Floor_1");
        context().GetInstance<Brisendo::Rewards::IRewarder>()->GiveReward(options);
        // Polled until the file is right: a save that is absent or not readable yet throws, which
        // counts as "not yet" and leads to another try.
        return RunUntilWithin([&] {
            try {
                const auto saved = nlohmann::ordered_json::parse(Brisendo::Saves::DumpSaveFile(data.path() / "save.dat"));
                // Compared as text: a date starting with "2024" sorts below "2025", while one that
                // starts with "2025" and goes on sorts above it.
                return saved["header"]["saveDate"].get<std::string>() > "2025";  // written now, not one of ours (2024)
            } catch (const std::exception&) {
                return false;
            }
        });
    }
};

TEST_F(HostileFileTest, TheGameStartsWhateverTheFilesHoldAndKeepsWhatItCouldNotUse) {
    const Crafted cases[] = {
        {"a flipped byte", [](const fs::path& d, const fs::path&) {
             Bytes bytes = Packed(Document());
             // Flips one bit, so the byte is certain to change while the length stays the same;
             // with 200 bytes it is the one at index 100.
             bytes[bytes.size() / 2] ^= 0x20;
             WriteFile(d / "save.dat", bytes);
         }, true},
        {"a truncated save", [](const fs::path& d, const fs::path&) {
             Bytes bytes = Packed(Document());
             // Needs a packed save of at least 20 bytes, as the unsigned size would wrap around
             // otherwise.
             bytes.resize(bytes.size() - 20);
             WriteFile(d / "save.dat", bytes);
         }, true},
        {"a save made with another key", [](const fs::path& d, const fs::path&) {
             auto settings = ShippedSettings();
             // Changes one bit in a local copy. The game still loads the shipped settings, so this
             // save is well formed but does not match them.
             settings.Sgs[0] ^= 1;
             WriteFile(d / "save.dat", Brisendo::Saves::SavePacker(settings).Pack(Document()));
         }, true},
        {"a save of version 7", [](const fs::path& d, const fs::path&) { WriteFile(d / "save.dat", Packed(Document(1714557600000, 7))); }, true},
        {"a record that cannot be applied", [](const fs::path& d, const fs::path&) { WriteFile(d / "save.dat", Packed(Document())); }, true, true},
        {"a configuration text nested 100 000 levels deep", [](const fs::path&, const fs::path& a) {
             // The brackets balance, so the text is valid JSON and only its depth is a problem.
             // There is no save in this case, hence nothing to keep aside.
             WriteFile(a / "Resources" / "Configs" / "constants.json", std::string(100000, '[') + std::string(100000, ']'));
         }, false},
        {"a FIFO as save.dat", [](const fs::path& d, const fs::path&) { ASSERT_EQ(::mkfifo((d / "save.dat").c_str(), 0600), 0); }, true},
        {"a link planted as save.dat.tmp", [](const fs::path& d, const fs::path&) {
             // If the game wrote its temporary file through the link, this text would be replaced;
             // the check on "victim" below looks for that.
             WriteFile(d / "victim", std::string("not yours"));
             fs::create_symlink(d / "victim", d / "save.dat.tmp");
         }, false},
        {"extreme values", [](const fs::path& d, const fs::path&) {
             // Limits of the 64-bit and 32-bit integers and amounts close to the largest double,
             // where adding a little more can overflow. The save is still readable, so the game
             // must take it and not put it aside.
             Json document = Document(std::numeric_limits<std::int64_t>::min());
             document["PlayerStats"]["ParamsLevels"] = Json::array({2147483647, 2147483647, 2147483647, 2147483647});
             document["PlayerStats"]["BestFloor"] = 2147483647;
             document["PlayerStats"]["AttemptsCount"] = 2147483647;
             document["Wallet"]["accounts"][0]["amount"] = 1.7e308;
             document["Wallet"]["accounts"][0]["spent"] = -1.7e308;
             WriteFile(d / "save.dat", Packed(document));
         }, false},
    };
    for (const Crafted& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture. A damaged copy left by an earlier case would break the
        // count of copies, and a changed configuration would reach the next case.
        for (const auto& entry : fs::directory_iterator(data.path())) fs::remove_all(entry.path());
        fs::remove_all(assets.path());
        fs::copy(JETFALL_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
        c.make(data.path(), assets.path());
        const fs::path save = data.path() / "save.dat";
        // Looked at before Boot, because the game may move the file. symlink_status does not
        // follow links, and only a regular file is read: opening a FIFO for reading would block
        // until a writer came.
        const bool fifo = fs::is_fifo(fs::symlink_status(save));
        const Bytes original = fs::is_regular_file(fs::symlink_status(save)) ? ReadFile(save) : Bytes{};
        g_refuseRecords = c.refuseRecords;

        Boot();
        ASSERT_TRUE(RunUntilWithin([&] { return InGameplay(); })) << "did not reach the gameplay scene";
        // Comes before the look at the copies, because what was put aside has to survive a later
        // save and not just the start.
        ASSERT_TRUE(EarnACoinAndSave()) << "no sound save after the start";

        const auto copies = DamagedCopies();
        if (c.keptAside) {
            ASSERT_EQ(copies.size(), 1u);
            if (fifo) {
                // Only the type is compared here, since a FIFO holds no bytes to compare and
                // reading it could hang.
                EXPECT_TRUE(fs::is_fifo(fs::symlink_status(copies[0])));
            } else {
                EXPECT_EQ(ReadFile(copies[0]), original);
            }
        } else {
            EXPECT_TRUE(copies.empty());
        }
        // Just one case creates this file, so the check is skipped in the others.
        if (fs::exists(fs::symlink_status(data.path() / "victim"))) {
            const Bytes untouched{'n', 'o', 't', ' ', 'y', 'o', 'u', 'r', 's'};
            EXPECT_EQ(ReadFile(data.path() / "victim"), untouched) << "the save was written through the link";
        }
        host.reset();
        // The flag is static and outlives the host, so it is reset by hand before the next case
        // boots in the same process.
        Brisendo::Core::AppRoot::Inited = false;
    }
}

}  // namespace
