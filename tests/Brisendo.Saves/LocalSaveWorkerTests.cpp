/*
 * Exercises how a save reaches the disk: LocalSaveWorker writes to a temporary file, and
 * SafeCommitFile puts a finished file in place while the replaced one goes to a backup name. The
 * tests look at the files themselves and not only at the returned results, because the promise is
 * about what is left on disk after success and after failure. The worker reports a failed write
 * with a false result and one logged error, while SafeCommitFile throws. Each test that stores
 * files works in a directory of its own.
 */
#include "SavesTestSupport.h"

#include <Brisendo.Saves/LocalSaveWorker.h>
#include <Brisendo.Saves/SafeCommitFile.h>

#include <filesystem>
#include <system_error>

namespace SavesTests {
namespace {

namespace fs = std::filesystem;

TEST(LocalSaveWorker, ReadsNothingUntilASaveIsStoredThenTheWholeFile) {
    TestSupport::TempDir directory;
    LocalSaveWorker worker(directory.path());
    EXPECT_EQ(worker.path(), directory.path() / "save.dat");
    EXPECT_EQ(worker.Read(std::nullopt).GetResult(), std::nullopt);

    // Zeros at both ends and in the data would expose code that treats the bytes as text or stops
    // at a zero.
    const Bytes data{0, 1, 2, 250, 251, 0};
    auto written = worker.Write(data, std::nullopt);
    // The write is complete when the call returns, so asking for the result does not wait.
    ASSERT_TRUE(written.IsCompleted());
    EXPECT_TRUE(written.GetResult());
    // The key passed to Read has no influence on a local file: the same bytes come back with it.
    EXPECT_EQ(worker.Read(std::string("ignored key")).GetResult(), data);
    EXPECT_FALSE(fs::exists(directory.path() / "save.dat.tmp"));
    // A first write replaces nothing, so there is no backup to make.
    EXPECT_FALSE(fs::exists(directory.path() / "save.dat.bak"));
}

// The backup is one write behind: after {1} and {2, 2} it holds {1}, and after {3, 3, 3} it holds
// {2, 2}.
TEST(LocalSaveWorker, TheBackupHoldsTheSaveThatWasReplaced) {
    TestSupport::TempDir directory;
    LocalSaveWorker worker(directory.path());
    ASSERT_TRUE(worker.Write(Bytes{1}, std::nullopt).GetResult());
    ASSERT_TRUE(worker.Write(Bytes{2, 2}, std::nullopt).GetResult());
    EXPECT_EQ(ReadBytes(directory.path() / "save.dat"), (Bytes{2, 2}));
    EXPECT_EQ(ReadBytes(directory.path() / "save.dat.bak"), (Bytes{1}));
    ASSERT_TRUE(worker.Write(Bytes{3, 3, 3}, std::nullopt).GetResult());
    EXPECT_EQ(ReadBytes(directory.path() / "save.dat"), (Bytes{3, 3, 3}));
    EXPECT_EQ(ReadBytes(directory.path() / "save.dat.bak"), (Bytes{2, 2}));
    // The backup is a file of its own: writing the save again does not change it behind its back.
    ASSERT_TRUE(worker.Write(Bytes{4}, std::nullopt).GetResult());
    EXPECT_EQ(ReadBytes(directory.path() / "save.dat.bak"), (Bytes{3, 3, 3}));
}

TEST(LocalSaveWorker, StoringTheBytesInPlaceAgainRenewsOnlyTheBackup) {
    TestSupport::TempDir directory;
    LocalSaveWorker first(directory.path());
    LocalSaveWorker second(directory.path());
    const fs::path save = directory.path() / "save.dat";
    const fs::path backup = directory.path() / "save.dat.bak";
    ASSERT_TRUE(first.Write(Bytes{1}, std::nullopt).GetResult());
    ASSERT_TRUE(first.Write(Bytes{2, 2}, std::nullopt).GetResult());
    // The second worker has made no write before this one, so nothing it could remember of its own
    // writes tells it that the bytes are already in place. The backup moves from {1} to {2, 2},
    // and both files then hold the same save.
    ASSERT_TRUE(second.Write(Bytes{2, 2}, std::nullopt).GetResult());
    EXPECT_EQ(ReadBytes(save), (Bytes{2, 2}));
    EXPECT_EQ(ReadBytes(backup), (Bytes{2, 2})) << "the backup was not renewed";
    // Same length, other bytes: a full write, the backup keeping what was replaced.
    ASSERT_TRUE(second.Write(Bytes{2, 3}, std::nullopt).GetResult());
    EXPECT_EQ(ReadBytes(save), (Bytes{2, 3}));
    EXPECT_EQ(ReadBytes(backup), (Bytes{2, 2}));
    // The renewed backup is not changed by the writes after it.
    ASSERT_TRUE(first.Write(Bytes{2, 3}, std::nullopt).GetResult());
    // Both files hold {2, 3} at this point. Replacing one must leave the other alone, so the
    // backup keeps {2, 3} while the save becomes {4}.
    ASSERT_TRUE(first.Write(Bytes{4}, std::nullopt).GetResult());
    EXPECT_EQ(ReadBytes(save), (Bytes{4}));
    EXPECT_EQ(ReadBytes(backup), (Bytes{2, 3}));
}

TEST(LocalSaveWorker, AFailedWriteLeavesThePreviousSaveAndSaysSo) {
    TestSupport::TempDir directory;
    LocalSaveWorker worker(directory.path());
    ASSERT_TRUE(worker.Write(Bytes{1, 2, 3}, std::nullopt).GetResult());
    // The temporary file cannot be made.
    fs::create_directories(directory.path() / "save.dat.tmp" / "blocked");
    // A directory with something in it stands where the temporary file should go, so the write
    // fails before it reaches the save. Capturing starts just before that write, which lets the
    // count below cover it alone.
    TestSupport::LogCapture log;
    EXPECT_FALSE(worker.Write(Bytes{9, 9}, std::nullopt).GetResult());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsPart("save.dat.tmp"));
    EXPECT_EQ(worker.Read(std::nullopt).GetResult(), (Bytes{1, 2, 3}));
    // Once the obstacle is gone the next write goes through.
    fs::remove_all(directory.path() / "save.dat.tmp");
    EXPECT_TRUE(worker.Write(Bytes{9, 9}, std::nullopt).GetResult());
    EXPECT_EQ(worker.Read(std::nullopt).GetResult(), (Bytes{9, 9}));
}

TEST(LocalSaveWorker, ALeftOverTemporaryFileIsOverwritten) {
    TestSupport::TempDir directory;
    // The left-over is 100 bytes and the new save 1 byte, so appending to the old file or failing
    // to shorten it would show in the length read back.
    WriteBytes(directory.path() / "save.dat.tmp", Bytes(100, 0xEE));
    LocalSaveWorker worker(directory.path());
    ASSERT_TRUE(worker.Write(Bytes{5}, std::nullopt).GetResult());
    EXPECT_EQ(worker.Read(std::nullopt).GetResult(), (Bytes{5}));
}

TEST(LocalSaveWorker, LivesInThePersistentDataDirectoryOrStoresNothingWithoutOne) {
    {
        // The inner block ends the first environment before a runtime without a data directory is
        // made; the default worker takes its directory from whichever is running.
        SavesEnvironment environment;
        LocalSaveWorker worker;
        EXPECT_EQ(worker.path(), environment.saveFile());
    }
    Engine::Runtime runtime;
    LocalSaveWorker worker;
    TestSupport::LogCapture log;
    EXPECT_FALSE(worker.Write(Bytes{1}, std::nullopt).GetResult());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(worker.Read(std::nullopt).GetResult(), std::nullopt);
    // Without a directory, a bare file name would refer to the working directory of the process,
    // so the test makes sure that nothing was left there.
    EXPECT_FALSE(fs::exists("save.dat.tmp"));
}

// An empty name is refused with the same wording as a null one. Each case leaves just one name
// empty, so the message shows which of them was checked.
TEST(SafeCommitFile, EmptyNamesAreArgumentErrors) {
    const struct Case {
        std::string source, destination, message;
    } cases[] = {{"", "b", "sourceFileName is null"}, {"a", "", "destinationFileName is null"}};
    for (const auto& c : cases) {
        try {
            SafeCommitFile(c.source, c.destination);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(SafeCommitFile, ReplacesTheDestinationAndKeepsItUnderTheBackupName) {
    TestSupport::TempDir directory;
    const std::string source = (directory.path() / "new").string();
    const std::string destination = (directory.path() / "file").string();
    WriteBytes(source, Bytes{2});
    WriteBytes(destination, Bytes{1});
    WriteBytes(destination + ".bak", Bytes{0});
    // The three files hold 2, 1 and 0. Afterwards the destination holds 2 and the backup 1, the
    // old backup is gone, and the source no longer exists because it was moved and not copied.
    SafeCommitFile(source, destination);  // no backup name: destination + ".bak"
    EXPECT_EQ(ReadBytes(destination), (Bytes{2}));
    EXPECT_EQ(ReadBytes(destination + ".bak"), (Bytes{1}));
    EXPECT_FALSE(fs::exists(source));

    WriteBytes(source, Bytes{3});
    // With a backup name given, the replaced file goes there and not to the default name.
    SafeCommitFile(source, destination, (directory.path() / "older").string());
    EXPECT_EQ(ReadBytes(destination), (Bytes{3}));
    EXPECT_EQ(ReadBytes(directory.path() / "older"), (Bytes{2}));
}

TEST(SafeCommitFile, WhenTheSourceCannotBePutInPlaceTheDestinationHoldsThePreviousFile) {
    TestSupport::TempDir directory;
    const std::string destination = (directory.path() / "save.dat").string();
    WriteBytes(destination, Bytes{7, 7});
    // Making the backup must not cost the player the save: when the second half of the exchange
    // fails, the previous file still has to be found under its own name.
    EXPECT_THROW(SafeCommitFile((directory.path() / "missing.tmp").string(), destination), std::system_error);
    EXPECT_EQ(ReadBytes(destination), (Bytes{7, 7}));

    // A destination that cannot be replaced (a directory that is not empty) stays as it was.
    const std::string source = (directory.path() / "save.tmp").string();
    WriteBytes(source, Bytes{8});
    const fs::path blocked = directory.path() / "blocked";
    fs::create_directories(blocked / "inside");
    EXPECT_THROW(SafeCommitFile(source, blocked.string()), std::system_error);
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    // The source survives the failure too, so the new data is not lost along with the attempt.
    EXPECT_EQ(ReadBytes(source), (Bytes{8}));
}

}  // namespace
}  // namespace SavesTests
