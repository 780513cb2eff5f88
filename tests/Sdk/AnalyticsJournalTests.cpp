// The analytics services' journal: lines reach their files, held lines are not lost at exit, and a
// folder or disk that cannot take them costs one log line and nothing else.
#include <Engine/Runtime.h>
#include <Sdk/AnalyticsJournal.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Sdk::AnalyticsJournal;
using ::testing::ElementsAre;

// Returns the lines without their line ends. A file that does not exist gives an empty list, so a
// missing file shows up as a failed comparison.
std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsJournal, EveryLineIsInItsServicesFileOnceTheJournalCloses) {
    TestSupport::TempDir dir;
    const auto folder = dir.path() / "analytics";
    {
        AnalyticsJournal journal(folder);
        journal.Append("firebase", R"({"event":"a"})");
        // A held line waits in the journal until Flush or until the journal closes, while appended
        // lines go ahead of it.
        journal.Hold("appmetrica", R"({"event":"held-1"})");
        journal.Append("appmetrica", R"({"event":"direct"})");
        journal.Hold("appmetrica", R"({"event":"held-2"})");
        journal.Append("firebase", R"({"event":"b"})");
        journal.Flush();
        // Read while the journal is still open: Flush alone must have brought the lines to the
        // file.
        EXPECT_THAT(FileLines(AnalyticsJournal::FileOf(folder, "firebase")),
                    ElementsAre(R"({"event":"a"})", R"({"event":"b"})"));
        // No Flush follows, so writing this line is left to the journal's destructor at the end of
        // the block.
        journal.Hold("appmetrica", R"({"event":"held-at-exit"})");
        journal.Append("firebase", R"({"event":"c"})");
    }
    EXPECT_THAT(FileLines(AnalyticsJournal::FileOf(folder, "firebase")),
                ElementsAre(R"({"event":"a"})", R"({"event":"b"})", R"({"event":"c"})"));
    // "direct" was appended between two held lines but comes first, since those were still
    // waiting. Held lines keep their own order.
    EXPECT_THAT(FileLines(AnalyticsJournal::FileOf(folder, "appmetrica")),
                ElementsAre(R"({"event":"direct"})", R"({"event":"held-1"})", R"({"event":"held-2"})",
                            R"({"event":"held-at-exit"})"));
}

// A file that already exists (an earlier session) is added to, not replaced.
TEST(AnalyticsJournal, ALaterSessionAddsToTheFiles) {
    TestSupport::TempDir dir;
    for (const char* event : {"first", "second"}) {
        AnalyticsJournal journal(dir.path());
        // Each pass closes its journal, so the second one opens a file that already has a line.
        // The text is stored as given; it need not be JSON.
        journal.Append("facebook", event);
    }
    EXPECT_THAT(FileLines(AnalyticsJournal::FileOf(dir.path(), "facebook")), ElementsAre("first", "second"));
}

TEST(AnalyticsJournal, AFolderOrDiskThatCannotTakeTheLinesIsLoggedOnceAndNothingFails) {
    struct Case {
        const char* name;
        // Sets up one kind of failure inside the temporary folder it is given.
        std::function<std::filesystem::path(const std::filesystem::path&)> prepare;  // returns the folder
    };
    const std::vector<Case> cases = {
        {"folder under a file",
         [](const std::filesystem::path& dir) {
             // The temporary stream closes at the end of this statement and leaves a plain file,
             // under which no folder can be created.
             std::ofstream(dir / "data") << "a file where the data folder should be";
             return dir / "data" / "analytics";
         }},
        {"full disk",
         [](const std::filesystem::path& dir) {
             std::filesystem::create_directories(dir / "analytics");
             // On Linux, /dev/full can be opened but refuses writes with "no space left". Through
             // this link the folder and the opening succeed, and the failure comes when the lines
             // are written.
             std::filesystem::create_symlink("/dev/full", dir / "analytics" / "firebase.jsonl");
             return dir / "analytics";
         }},
    };
    for (const auto& c : cases) {
        TestSupport::TempDir dir;
        const auto folder = c.prepare(dir.path());
        // Outlives the journal's block below, so an error logged while the journal closes is
        // counted too.
        TestSupport::LogCapture log;
        {
            AnalyticsJournal journal(folder);
            // Three rounds give the failure several chances to be logged again; the count below
            // still has to be 1.
            for (int round = 0; round < 3; ++round) {
                EXPECT_NO_THROW(journal.Append("firebase", "{}"));
                EXPECT_NO_THROW(journal.Flush());
            }
        }
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u)
            << c.name << ": " << testing::PrintToString(log.texts());
        EXPECT_TRUE(log.ContainsPart("Analytics events are not saved in " + folder.string())) << c.name;
    }
}

TEST(AnalyticsJournal, TheCurrentJournalFollowsTheEnginesDataDirectory) {
    TestSupport::TempDir first;
    TestSupport::TempDir second;
    EXPECT_EQ(AnalyticsJournal::Current(), nullptr);  // no engine
    for (const auto* dir : {&first, &second}) {
        Engine::RuntimeOptions options;
        options.dataDirectory = dir->path();
        // Ends with each pass, so the second pass starts a new engine with a different data
        // directory.
        Engine::Runtime runtime(options);
        auto journal = AnalyticsJournal::Current();
        ASSERT_TRUE(journal);
        EXPECT_EQ(journal->folder(), dir->path() / "analytics");
        // Held and not flushed: the line reaches the file just because the journal is closed
        // later.
        journal->Hold("appmetrica", "kept for this data directory");
    }
    // The first journal was closed, its held line written, when the second data directory came.
    EXPECT_THAT(FileLines(AnalyticsJournal::FileOf(first.path() / "analytics", "appmetrica")),
                ElementsAre("kept for this data directory"));
    // No third data directory comes to replace the second journal, so it is closed by hand before
    // its file is read and before the temporary folders go.
    AnalyticsJournal::CloseCurrent();
    EXPECT_THAT(FileLines(AnalyticsJournal::FileOf(second.path() / "analytics", "appmetrica")),
                ElementsAre("kept for this data directory"));
}

}  // namespace
