/*
 * Tests the static entry points for time and logging, and the text formatting that fills numbered
 * placeholders. Time and Debug pass calls on to a replaceable object held in process-wide state,
 * where null selects the engine's own. Tests that install a replacement therefore restore the
 * earlier object or the default before they end, or later tests would read the wrong clock or log.
 */
#include <Brisendo.Utils/Debug.h>
#include <Brisendo.Utils/TextFormat.h>
#include <Brisendo.Utils/Time.h>
#include <Engine/Runtime.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Brisendo::Utils;

// Its readings differ from anything the engine clock reaches here, such as frame 42 after four
// real frames, so each check shows which clock answered. Setting the scale changes only this
// object.
class FixedTime final : public ITime {
public:
    float deltaTime() const override { return 0.25f; }
    double realtimeSinceStartup() const override { return 99.0; }
    int frameCount() const override { return 42; }
    float timeScale() const override { return scale; }
    void SetTimeScale(float value) override { scale = value; }
    float time() const override { return 7.f; }
    float scale = 1.f;
};

TEST(TimeFacadeTest, ReadsTheEngineClockUntilReplacedAndAgainWhenRestored) {
    Engine::Runtime runtime;
    for (int i = 0; i < 3; ++i) runtime.RunFrame(1.f / 60);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 60);
    EXPECT_FLOAT_EQ(Time::time(), 3.f / 60);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 3.0 / 60, 1e-6);
    // Written through to the engine clock. The next frame of 1/60 s therefore reports a delta of
    // 0.5/60.
    Time::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(runtime.time().timeScale, 0.5f);
    runtime.RunFrame(1.f / 60);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60);

    // Kept so that the engine clock can be put back after the replacement.
    const auto engineClock = Time::Provider();
    auto fixed = std::make_shared<FixedTime>();
    Time::SetProvider(fixed);
    EXPECT_EQ(Time::frameCount(), 42);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 7.f);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 99.0);
    Time::SetTimeScale(0.f);
    EXPECT_FLOAT_EQ(fixed->scale, 0.f);
    EXPECT_FLOAT_EQ(runtime.time().timeScale, 0.5f) << "the replaced clock is left alone";

    Time::SetProvider(engineClock);
    // Three frames plus the scaled one; the readings of the replacement left no trace.
    EXPECT_EQ(Time::frameCount(), 4);
    Time::SetProvider(nullptr);  // the engine clock again, never no clock
    ASSERT_NE(Time::Provider(), nullptr);
    EXPECT_EQ(Time::frameCount(), 4);
}

// Stores one line per call, starting with a word for the level, so a single list checks both order
// and level.
class RecordingLogger final : public ILogger {
public:
    void Log(std::string_view m) override { lines.push_back("info " + std::string(m)); }
    void LogWarning(std::string_view m) override { lines.push_back("warning " + std::string(m)); }
    void LogError(std::string_view m) override { lines.push_back("error " + std::string(m)); }
    void LogFormat(std::string_view f, const std::vector<std::string>& a) override { Record("info", f, a); }
    void LogWarningFormat(std::string_view f, const std::vector<std::string>& a) override { Record("warning", f, a); }
    void LogErrorFormat(std::string_view f, const std::vector<std::string>& a) override { Record("error", f, a); }
    void LogException(const std::exception& e) override { lines.push_back("exception " + std::string(e.what())); }
    std::vector<std::string> lines;

private:
    // Leaves the format unfilled and appends the arguments, so the test sees what the logger was
    // handed: "{0}" with "a" and "b" at info level becomes "info {0} |a |b".
    void Record(const char* level, std::string_view format, const std::vector<std::string>& args) {
        std::string line = std::string(level) + " " + std::string(format);
        for (const auto& a : args) line += " |" + a;
        lines.push_back(line);
    }
};

TEST(DebugFacadeTest, AReplacedLoggerGetsEverythingAndTheEngineLogNothing) {
    TestSupport::LogCapture engineLog;
    const auto original = DebugLoggerAccess::Logger();
    auto recorder = std::make_shared<RecordingLogger>();
    DebugLoggerAccess::SetLogger(recorder);
    EXPECT_EQ(DebugLoggerAccess::Logger(), recorder);

    Debug::Log("hello");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    // Arguments are already text when the logger receives them: 12 becomes "12", true becomes
    // "True" and 1.5 becomes "1.5". Filling the placeholders is left to the logger.
    Debug::LogFormat("{0}: main thread, frame: {1}", "Loader", 12);
    Debug::LogWarningFormat("{0} {1}", true, 1.5);
    Debug::LogErrorFormat("none");
    Debug::LogException(std::runtime_error("boom"));
    Debug::LogException(std::make_exception_ptr(std::out_of_range("far")));
    // A pointer to something that is no std::exception is reported as "unknown error", and the
    // null pointer after it adds no line, so ten calls leave nine lines.
    Debug::LogException(std::make_exception_ptr(17));
    Debug::LogException(std::exception_ptr{});
    EXPECT_THAT(recorder->lines,
                testing::ElementsAre("info hello", "warning careful", "error broken",
                                     "info {0}: main thread, frame: {1} |Loader |12", "warning {0} {1} |True |1.5",
                                     "error none", "exception boom", "exception far", "exception unknown error"));
    EXPECT_TRUE(engineLog.texts().empty());

    DebugLoggerAccess::SetLogger(original);
    Debug::Log("back");
    // Still nine: after the original logger is back, the recorder no longer hears anything.
    EXPECT_EQ(recorder->lines.size(), 9u);
    EXPECT_TRUE(engineLog.Contains("back"));
}

TEST(DebugFacadeTest, TheDefaultLoggerWritesTheEngineLogAtEachLevel) {
    // Null selects the default logger, so the test does not depend on what was installed before.
    DebugLoggerAccess::SetLogger(nullptr);
    TestSupport::LogCapture log;
    Debug::Log("plain");
    // Unlike the recorder above, the default logger fills the placeholders before writing; markup
    // in the next call goes through unchanged.
    Debug::LogWarningFormat("{0} of {1}", 3, "x");
    Debug::LogErrorFormat("<color=red>{0}</color>", "failed");
    Debug::LogException(std::logic_error("bad state"));
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].level, Engine::LogLevel::Info);
    EXPECT_EQ(lines[0].text, "plain");
    EXPECT_EQ(lines[1].level, Engine::LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "3 of x");
    EXPECT_EQ(lines[2].level, Engine::LogLevel::Error);
    EXPECT_EQ(lines[2].text, "<color=red>failed</color>");
    EXPECT_EQ(lines[3].level, Engine::LogLevel::Exception);
    EXPECT_EQ(lines[3].text, "bad state");
}

TEST(TextFormatTest, FillsPlaceholdersByIndex) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    };
    // Placeholders may repeat and come in any order, doubled braces give one literal brace, and
    // spare arguments are ignored. "{10}" means index ten, not index one followed by a zero.
    for (const Case& c : std::vector<Case>{
             {"{0}: main thread, frame: {1}", {"Boot", "3"}, "Boot: main thread, frame: 3"},
             {"{1}{0}{1}", {"a", "b"}, "bab"},
             {"{{0}} is {0}", {"x"}, "{0} is x"},
             {"no placeholders", {"unused"}, "no placeholders"},
             {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
             {"", {}, ""},
         }) {
        EXPECT_EQ(FormatText(c.format, c.args), c.expected) << c.format;
    }
}

TEST(TextFormatTest, RejectsBrokenFormats) {
    // With a single argument, index 1 is already out of range. The others have no plain number, an
    // unmatched brace, a sign, a format suffix or an index too large for a 32-bit int.
    for (const char* format : {"{1}", "{x}", "{0", "}", "{}", "a } b", "{-1}", "{0:F2}", "{99999999999}"}) {
        EXPECT_THROW(FormatText(format, {"only"}), std::invalid_argument) << format;
    }
    // Caught by hand because the text matters too: the message must quote the placeholder that
    // could not be filled.
    try {
        FormatText("{3}", {"a"});
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("{3}"));
    }
}

}  // namespace
