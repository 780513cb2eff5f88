// Reading a recorded run from arbitrary bytes: every file is either taken whole, with frames in order,
// presses and releases alternating and positions that are numbers, or refused with the recording's own
// error naming the line — never a crash, never another kind of error. What was taken is written
// again line by line and reads back the same.
#include <App/InputRecording.h>
#include <Engine/Log.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Made once at start-up and shared by every input; each run overwrites the same two files in it.
std::filesystem::path g_directory;

// Aborts instead of returning an error, because the fuzzer counts a crash as a finding and the
// smoke driver saves the current input on SIGABRT.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Walks the inputs with the last frame and the button state. Frames must rise strictly, so two
// inputs cannot share one; starting from -1 lets frame 0 through. With 10 frames, a press at 3 and
// a release at 10 pass, while a second press at 5 fails. A recording may end with the button still
// held.
void Check(const App::InputRecording& recording) {
    long last = -1;
    bool held = false;
    for (const auto& input : recording.inputs) {
        if (input.frame <= last || input.frame < 0 || input.frame > recording.frames) Fail("frames out of order or range");
        if (!std::isfinite(input.position.x) || !std::isfinite(input.position.y)) Fail("a position that is not a number");
        const bool press = input.kind == App::RecordedInput::Kind::Press;
        const bool release = input.kind == App::RecordedInput::Kind::Release;
        // Any kind other than a press needs the button held; one that is not a release either
        // leaves it held.
        if ((press && held) || (!press && !held)) Fail("presses and releases do not alternate");
        if (press) held = true;
        if (release) held = false;
        last = input.frame;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsole(false);
    char name[] = "/tmp/jetfall-recording-fuzz-XXXXXX";
    // mkdtemp writes the final name over the X's, so the name must be a writable array and not a
    // string literal.
    if (::mkdtemp(name) == nullptr) std::abort();
    g_directory = name;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = g_directory / "run.jsonl";
    {
        // The inner block closes the stream, which flushes the bytes to disk before the reader
        // opens the file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    App::InputRecording recording;
    try {
        recording = App::ReadInputRecording(file);
    } catch (const App::InputRecordingError&) {
        return 0;
    } catch (const std::exception& other) {
        std::fprintf(stderr, "refused with an error of another kind: %s\n", other.what());
        std::abort();
    }
    Check(recording);
    const auto again = g_directory / "again.jsonl";
    {
        std::ofstream out(again, std::ios::binary | std::ios::trunc);
        out << App::RecordingHeaderLine(recording.seed, recording.start, recording.screenWidth, recording.screenHeight) << '\n';
        for (const auto& input : recording.inputs) out << App::RecordingInputLine(input) << '\n';
        out << App::RecordingEndLine(recording.frames) << '\n';
    }
    App::InputRecording reread;
    try {
        // Here even the recording's own error is a failure, since the text came from the
        // application's own line writers.
        reread = App::ReadInputRecording(again);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "a recording that was read does not read again once written: %s\n", error.what());
        std::abort();
    }
    // Equal input counts are settled here first, because the loop below indexes both lists with
    // one counter.
    if (reread.seed != recording.seed || reread.frames != recording.frames || reread.inputs.size() != recording.inputs.size() ||
        reread.screenWidth != recording.screenWidth || reread.screenHeight != recording.screenHeight) {
        Fail("a recording changed when written and read again");
    }
    for (std::size_t i = 0; i < reread.inputs.size(); ++i) {
        const auto& a = recording.inputs[i];
        const auto& b = reread.inputs[i];
        // Frame and kind must match exactly; positions may differ by up to 0.01, so 12.345 may
        // come back as 12.34.
        if (a.frame != b.frame || a.kind != b.kind || std::fabs(a.position.x - b.position.x) > 0.01f ||
            std::fabs(a.position.y - b.position.y) > 0.01f) {
            Fail("an input changed when written and read again");
        }
    }
    return 0;
}
