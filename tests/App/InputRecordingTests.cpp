/*
 * Takes the input recording file through both directions: a recorder fed from a stepped input
 * object writes one, and the reader returns what was recorded or throws. The format is one JSON
 * object per line: a header with seed, start and screen, then press, hold and release entries in
 * rising frame order, then a closing frame count. The first test compares the values of a round
 * trip exactly; the second writes damaged texts in turn and matches each error.
 */
#include <App/InputRecorder.h>
#include <App/InputRecording.h>
#include <Engine/Input.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using App::RecordedInput;
using Kind = RecordedInput::Kind;

const std::string kHeader =
    R"({"recording":"jetfall input","version":1,"seed":7,"start":"2026-12-24T14:00:00.000Z","screen":[1080,1920]})";

// Replaces the same run.jsonl on each call. Binary mode keeps line ends as given, and the
// temporary stream closes the file at the end of its statement, before a reader gets the path.
std::filesystem::path Write(const TestSupport::TempDir& dir, const std::string& text) {
    const auto file = dir.path() / "run.jsonl";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file;
}

// What a frame's input stage took is what comes back: kinds, frames and every bit of the positions
// (a replay taps exactly where the recording did), with the seed, clock start and screen.
TEST(InputRecording, WhatTheRecorderWritesReadsBackExactly) {
    TestSupport::TempDir dir;
    const auto file = dir.path() / "run.jsonl";
    const auto start = Serialization::DateTime{std::chrono::milliseconds{1'798'120'800'123}};
    {
        // The seed is 2^64 - 1, which neither a signed 64-bit integer nor a double can hold (a
        // double rounds it to 2^64), so a detour through either would show.
        App::InputRecorder recorder(file, 18'446'744'073'709'551'615ull, start, 720, 1280);
        Engine::Input input;
        // Per frame: the state queued before it (none: the pointer stays as it was).
        struct Frame {
            bool queue;
            bool held;
            Engine::Vector2 at;
        };
        // Numbered from 1 as they run. Frame 2 gives the press, 3 repeats its state, 4 moves while
        // down and gives a hold, 5 queues nothing and stays down, 6 gives the release.
        const std::vector<Frame> frames = {{false, false, {}},
                                           {true, true, {0.1f, 1e-7f}},
                                           {true, true, {0.1f, 1e-7f}},  // held in place: nothing new
                                           {true, true, {333.333f, 1919.99f}},
                                           {false, false, {}},
                                           {true, false, {333.333f, 1919.99f}},
                                           {true, false, {5.f, 5.f}}};  // moved while up: nothing
        long frame = 0;
        for (const Frame& f : frames) {
            // The order matters: the state is queued, BeginFrame takes it in, and only then does
            // the recorder look at the input.
            if (f.queue) input.QueuePointer(f.held, f.at);
            input.BeginFrame();
            recorder.AfterFrame(input, ++frame);
        }
        recorder.Finish(frame);
        // Must change nothing: the count read back below is 7, not 99.
        recorder.Finish(99);  // once only
    }
    const App::InputRecording read = App::ReadInputRecording(file);
    EXPECT_EQ(read.seed, 18'446'744'073'709'551'615ull);
    EXPECT_EQ(read.start, start);
    EXPECT_EQ(read.screenWidth, 720);
    EXPECT_EQ(read.screenHeight, 1280);
    EXPECT_EQ(read.frames, 7);
    // Stops here on a wrong count, since the checks below index three entries.
    ASSERT_EQ(read.inputs.size(), 3u);
    EXPECT_EQ(read.inputs[0].frame, 2);
    EXPECT_EQ(read.inputs[0].kind, Kind::Press);
    EXPECT_EQ(read.inputs[0].position.x, 0.1f);
    // Plain equality, with no tolerance: six fixed decimals would already turn 1e-7f into zero.
    EXPECT_EQ(read.inputs[0].position.y, 1e-7f);
    EXPECT_EQ(read.inputs[1].frame, 4);
    EXPECT_EQ(read.inputs[1].kind, Kind::Hold);
    EXPECT_EQ(read.inputs[1].position.x, 333.333f);
    EXPECT_EQ(read.inputs[1].position.y, 1919.99f);
    EXPECT_EQ(read.inputs[2].frame, 6);
    EXPECT_EQ(read.inputs[2].kind, Kind::Release);
}

// A file that cannot be played is refused whole, before anything runs, with the file and the line.
TEST(InputRecording, DamagedOrForeignFilesAreRefusedWithTheLineThatIsWrong) {
    // Valid lines for the cases to combine. The closing count of 20 lies after both inputs, at
    // frames 10 and 11, so it adds no error of its own.
    const std::string press = R"({"frame":10,"input":"press","x":1,"y":2})";
    const std::string release = R"({"frame":11,"input":"release","x":1,"y":2})";
    const std::string end = R"({"frames":20})";
    const struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "empty, not an input recording"},
        {kHeader + "\n", "cut short: the closing \"frames\" line is missing"},
        {kHeader + "\n" + press + "\n" + release + "\n", "cut short"},
        {kHeader + "\n" + press + "\n" + R"({"frame":11,"inp)", "line 3: not valid JSON"},
        {"\x89PNG\r\n\x1a\n\x00\x00", "line 1: not valid JSON"},
        {"[1,2,3]\n", "line 1: expected a JSON object"},
        {R"({"recording":"something else","version":1})" "\n", "line 1: not a jetfall input recording"},
        {R"({"recording":"jetfall input","version":2,"seed":1,"start":"2026-12-24T14:00:00Z","screen":[1,1]})" "\n",
         "line 1: version 2 is not the one this program reads (1)"},
        {R"({"recording":"jetfall input","version":1,"seed":-1,"start":"2026-12-24T14:00:00Z","screen":[1,1]})" "\n",
         "\"seed\" must be a whole number of at least 0"},
        {R"({"recording":"jetfall input","version":1,"seed":1,"start":"yesterday","screen":[1,1]})" "\n",
         "\"start\" must be an ISO 8601 UTC time"},
        {R"({"recording":"jetfall input","version":1,"seed":1,"start":"2026-12-24T14:00:00Z","screen":[0,1920]})" "\n",
         "\"screen\" must be [width, height] in pixels"},
        {R"({"recording":"jetfall input","version":1,"start":"2026-12-24T14:00:00Z","screen":[1,1]})" "\n",
         "\"seed\" is missing"},
        {kHeader + "\n" + R"({"frame":0,"input":"press","x":1,"y":2})" + "\n" + end, "line 2: \"frame\" is out of range"},
        {kHeader + "\n" + press + "\n" + R"({"frame":10,"input":"release","x":1,"y":2})" + "\n" + end,
         "line 3: frame 10 does not come after frame 10"},
        {kHeader + "\n" + R"({"frame":10,"input":"tap","x":1,"y":2})" + "\n" + end,
         "line 2: \"input\" must be press, hold or release"},
        {kHeader + "\n" + R"({"frame":10,"input":"press","x":"left","y":2})" + "\n" + end, "\"x\" must be a number"},
        {kHeader + "\n" + R"({"frame":10,"input":"press","x":1e300,"y":2})" + "\n" + end, "\"x\" is not a position on a screen"},
        {kHeader + "\n" + R"({"frame":10,"input":"press","x":1})" + "\n" + end, "line 2: \"y\" is missing"},
        {kHeader + "\n" + release + "\n" + end, "line 2: a release while the pointer is up"},
        {kHeader + "\n" + press + "\n" + R"({"frame":12,"input":"press","x":1,"y":2})" + "\n" + end,
         "line 3: a press while the pointer is down"},
        {kHeader + "\n" + press + "\n\n" + end, "line 3: empty line"},
        {kHeader + "\n" + press + "\n" + R"({"frames":5})", "line 3: the run ends before its last input"},
        {kHeader + "\n" + end + "\n" + press + "\n", "line 3: more after the closing \"frames\" line"},
        {kHeader + "\n" + R"({"frames":1e3})", "line 2: \"frames\" must be a whole number"},
    };
    TestSupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = Write(dir, c.text);
        try {
            App::ReadInputRecording(file);
            ADD_FAILURE() << "read without complaint";
        } catch (const App::InputRecordingError& error) {
            // Checked apart from the fragment, because some cases expect only the field's message
            // without a line number.
            EXPECT_THAT(error.what(), ::testing::StartsWith(file.string() + ": "));
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
        }
    }
    // Write only makes run.jsonl, so this path does not exist; the error type is the same as for
    // bad contents.
    EXPECT_THROW(App::ReadInputRecording(dir.path() / "missing.jsonl"), App::InputRecordingError);
}

}  // namespace
