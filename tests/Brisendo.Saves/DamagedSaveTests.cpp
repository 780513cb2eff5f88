// The save file when it is not what the game wrote: links, FIFOs, huge files, and saves that could
// not be used, which must survive the first write after them.
#include "SavesTestSupport.h"

#include <Brisendo.Saves/LocalSaveWorker.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace SavesTests {
namespace {

namespace fs = std::filesystem;

// The rfind call with position 0 tests for the prefix. Directory iteration has no fixed order, so
// the paths are sorted.
std::vector<fs::path> DamagedCopies(const fs::path& directory) {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.path().filename().string().rfind("save.dat.damaged-", 0) == 0) copies.push_back(entry.path());
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

TEST(LocalSaveWorker, RefusesAnythingButASmallRegularFileWithoutBlocking) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& save, const fs::path& elsewhere);
    };
    const Case cases[] = {
        {"a link to a valid file", [](const fs::path& save, const fs::path& elsewhere) {
             // The target is a readable file, so a refusal can only be due to the link.
             WriteBytes(elsewhere, Bytes{1, 2, 3});
             fs::create_symlink(elsewhere, save);
         }},
        {"a FIFO", [](const fs::path& save, const fs::path&) { ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0); }},
        {"a directory", [](const fs::path& save, const fs::path&) { fs::create_directory(save); }},
        {"a 64 GiB sparse file", [](const fs::path& save, const fs::path&) {
             // One byte, then stretched to 64 times 2^30 bytes; it has to be refused for its size
             // before anything tries to load it.
             std::ofstream(save, std::ios::binary).put('x');
             fs::resize_file(save, std::uintmax_t{64} << 30);
         }},
    };
    for (const Case& c : cases) {
        TestSupport::TempDir directory;
        LocalSaveWorker worker(directory.path());
        c.make(worker.path(), directory.path() / "elsewhere");
        // A plain open of a FIFO for reading waits for a writer, and there is none, so a blocking
        // worker would hang here instead of failing.
        EXPECT_THROW(worker.Read(std::nullopt).GetResult(), std::system_error) << c.what;
    }
}

TEST(LocalSaveWorker, WritesNoBytesThroughALinkPlantedAsTheTemporaryFile) {
    TestSupport::TempDir directory;
    const fs::path outside = directory.path() / "outside";
    WriteBytes(outside, Bytes{7, 7, 7});
    LocalSaveWorker worker(directory.path());
    // The link sits where the worker puts its temporary file. Writing through it would change the
    // outside file, and renaming it would turn the save itself into a link; the checks below cover
    // both.
    fs::create_symlink(outside, directory.path() / "save.dat.tmp");
    ASSERT_TRUE(worker.Write(Bytes{1, 2}, std::nullopt).GetResult());
    EXPECT_EQ(ReadBytes(outside), (Bytes{7, 7, 7}));
    EXPECT_EQ(ReadBytes(worker.path()), (Bytes{1, 2}));
    EXPECT_FALSE(fs::is_symlink(worker.path()));
}

TEST(LocalSaveWorker, AMarkedSaveIsMovedAsideOnceBeforeTheFirstWriteOfAnyWorkerOfTheFile) {
    TestSupport::TempDir directory;
    // In the game two workers store the same file, one after the other, for every save.
    LocalSaveWorker local(directory.path());
    LocalSaveWorker remote(directory.path());
    ASSERT_TRUE(local.Write(Bytes{1, 1}, std::nullopt).GetResult());
    // The mark is set through one worker and the next write goes through the other, so it must
    // belong to the file and not to the worker.
    remote.KeepAsideBeforeNextWrite();
    TestSupport::LogCapture log;
    ASSERT_TRUE(local.Write(Bytes{2}, std::nullopt).GetResult());
    // The mark was used up by the write before; if it still held, the fresh save would be moved
    // aside as a second copy.
    ASSERT_TRUE(remote.Write(Bytes{2}, std::nullopt).GetResult());
    const auto copies = DamagedCopies(directory.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(copies[0]), (Bytes{1, 1}));
    EXPECT_TRUE(log.Contains("The save that could not be used was kept as " + copies[0].string()));
    EXPECT_EQ(ReadBytes(local.path()), (Bytes{2}));
    ASSERT_TRUE(local.Write(Bytes{3}, std::nullopt).GetResult());
    EXPECT_EQ(DamagedCopies(directory.path()).size(), 1u);
}

TEST(LocalSaveWorker, KeepsTheFiveNewestDamagedSavesAndNeverOverwritesOne) {
    TestSupport::TempDir directory;
    LocalSaveWorker worker(directory.path());
    ASSERT_TRUE(worker.Write(Bytes{0}, std::nullopt).GetResult());
    // Quicker than the clock: several copies share their millisecond and still get names of their own.
    for (std::uint8_t i = 1; i <= 7; ++i) {
        // Each write first moves the previous content aside, so write 1 sets 0 aside and write 7
        // sets 6 aside. Of these seven copies the two oldest, 0 and 1, are dropped, and 7 is the
        // save itself.
        worker.KeepAsideBeforeNextWrite();
        ASSERT_TRUE(worker.Write(Bytes{i}, std::nullopt).GetResult());
    }
    std::vector<Bytes> kept;
    for (const auto& copy : DamagedCopies(directory.path())) kept.push_back(ReadBytes(copy));
    // Sorted by content, so the check does not depend on how the copies' names sort.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<Bytes>{{2}, {3}, {4}, {5}, {6}}));
}

}  // namespace
}  // namespace SavesTests
