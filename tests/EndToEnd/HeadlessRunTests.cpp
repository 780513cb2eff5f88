#include <App/GameHost.h>
#include <Brisendo.Core/AppRoot.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using App::FramePacer;
using Duration = FramePacer::Duration;

App::HostOptions Options(const std::filesystem::path& dataDir) {
    App::HostOptions options;
    options.headless = true;
    options.dataDirectory = dataDir;
    options.assetsDirectory = JETFALL_ASSETS_DIR;
    return options;
}

// With nothing bounded to play, the host sleeps out every frame so that the simulated clock keeps
// real-time pace (here a fake clock that moves only when the host sleeps); with a frame count it
// runs flat out and never sleeps.
TEST(HeadlessRun, UnboundedRunsArePacedAtRealTimeAndFrameCountsRunFlatOut) {
    for (const bool bounded : {false, true}) {
        SCOPED_TRACE(bounded ? "--frames 90" : "no frame limit");
        Brisendo::Core::AppRoot::Inited = false;
        TestSupport::TempDir dir;
        auto options = Options(dir.path());
        if (bounded) options.frames = 90;
        App::GameHost host(options);
        host.Boot();
        Duration now{0};
        std::vector<Duration> sleeps;
        const Duration step = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(App::GameHost::kFixedStep));
        FramePacer pacer(step, [&] { return now; }, [&](Duration d) {
            sleeps.push_back(d);
            now += d;
        });
        int checks = 0;
        const long frames = App::RunHeadlessLoop(host, [&] { return ++checks > 120; }, pacer);
        if (bounded) {
            EXPECT_EQ(frames, 90);
            EXPECT_TRUE(sleeps.empty());
        } else {
            EXPECT_EQ(frames, 120) << "stops when asked, after the frame in progress";
            EXPECT_EQ(sleeps.size(), 120u);
            const double realSeconds = std::chrono::duration<double>(now).count();
            EXPECT_NEAR(realSeconds, host.runtime().time().unscaledTimeAsDouble, 1e-3) << "the game clock keeps real time";
        }
        Brisendo::Core::AppRoot::Inited = false;
    }
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Waits for a condition for at most `seconds` (a bound on a hang, not a measurement).
bool WaitFor(const std::function<bool()>& condition, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

// The real program, headless without a frame limit: SIGINT or SIGTERM ends it after the frame in
// progress, with exit code 0 and a log that runs to its last line.
TEST(HeadlessRun, SigintAndSigtermEndTheProgramCleanlyWithACompleteLog) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const std::string name = signal == SIGINT ? "SIGINT" : "SIGTERM";
        SCOPED_TRACE(name);
        TestSupport::TempDir dir;
        const std::filesystem::path log = dir.path() / "jetfall.log";
        const std::string output = (dir.path() / "output.txt").string();
        const std::string dataDir = dir.path().string();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only async-signal-safe calls between fork and exec: the test process has threads.
            const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                dup2(fd, STDOUT_FILENO);
                dup2(fd, STDERR_FILENO);
            }
            execl(JETFALL_PROGRAM, JETFALL_PROGRAM, "--headless", "--data-dir", dataDir.c_str(), "--assets",
                  JETFALL_ASSETS_DIR, "--seed", "3", static_cast<char*>(nullptr));
            _exit(127);
        }
        const bool started = WaitFor([&] { return ReadFile(log).find("Active scene: Game_One") != std::string::npos; }, 120);
        EXPECT_TRUE(started) << ReadFile(output);
        kill(child, signal);
        int status = 0;
        const bool ended = WaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 60);
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "still running after " << name;
            continue;
        }
        ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal instead of exiting";
        EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(output);
        const std::string text = ReadFile(log);
        EXPECT_THAT(text, ::testing::HasSubstr("[Info] Stopping on " + name + " after "));
        EXPECT_THAT(text, ::testing::EndsWith("[Info] Jetfall has shut down\n")) << "the log is complete";
    }
}

}  // namespace
