#include "SavesTestSupport.h"

#include <Brisendo.Saves/LocalSaveWorker.h>
#include <Brisendo.Saves/SaveParser.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace SavesTests {
namespace {

// A child process saves again and again and is killed at a random moment of a save, many times over.
// After every kill the save file must be one complete document, at least as new as the last one the
// child had finished: never a torn, missing or older one. The moments when a careless replacement
// leaves no file are short, so it takes some hundreds of kills to land in them.
TEST(SaveCrashSafety, AProcessKilledAtAnyMomentOfASaveLeavesACompleteSave) {
    TestSupport::TempDir directory;
    const auto packer = ShippedPacker();  // the key is derived once, before any child exists
    const SaveParser parser;
    LocalSaveWorker worker(directory.path());
    const auto documentOf = [&](int n) { return packer->Pack(parser.ToJson(*MakeModel(At(n), {Coins(n)}))); };
    ASSERT_TRUE(worker.Write(documentOf(1), std::nullopt).GetResult());

    std::mt19937 random(20240501);
    std::uniform_int_distribution<int> delayMicroseconds(0, 2000);
    int stored = 1;  // the newest document known to be complete on disk
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int finished[2];
        ASSERT_EQ(pipe(finished), 0);
        const int first = stored + 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(finished[0]);
            for (int n = first;; ++n) {
                if (worker.Write(documentOf(n), std::nullopt).GetResult()) {
                    [[maybe_unused]] const ssize_t told = write(finished[1], &n, sizeof n);
                }
            }
        }
        close(finished[1]);
        // Once the child has finished one save, the kill falls somewhere into the ones after it.
        int acknowledged = 0;
        ASSERT_EQ(read(finished[0], &acknowledged, sizeof acknowledged), static_cast<ssize_t>(sizeof acknowledged));
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(finished[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::optional<Bytes> file = worker.Read(std::nullopt).GetResult();
        ASSERT_TRUE(file) << "no save file after the kill";
        TestSupport::LogCapture log;
        const std::optional<Json> json = packer->Unpack(file);
        ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << "the save file did not decrypt";
        const auto model = parser.FromJson(&*json);
        const int value = static_cast<int>(model->Get<CoinsSaveData>()->Coins);
        ASSERT_EQ(model->TimeStamp(), At(value));
        ASSERT_GE(value, acknowledged) << "a finished save was lost";
        stored = value;
    }
}

}  // namespace
}  // namespace SavesTests
