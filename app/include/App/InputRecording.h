#pragma once

#include <Engine/Math.h>
#include <Serialization/DateTime.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace App {

// One change of the pointer as a frame's input stage took it.
struct RecordedInput {
    enum class Kind { Press, Hold, Release };  // "press", "hold" (moved while held), "release"
    long frame = 0;
    Kind kind = Kind::Press;
    Engine::Vector2 position{0.f};  // in pixels of the recorded screen
};

// A run's inputs with what else decides the run: the seed, the moment the game's clock started at, the
// screen's size (the positions of the buttons follow it). Stored as JSON lines: a header, one line per
// input, and a last line with the number of frames, so that a file cut short is told from a whole one:
//   {"recording":"jetfall input","version":1,"seed":7,"start":"2026-12-24T14:00:00.000Z","screen":[1080,1920]}
//   {"frame":301,"input":"press","x":540,"y":960}
//   {"frames":1800}
struct InputRecording {
    static constexpr int kVersion = 1;

    std::uint64_t seed = 0;
    Serialization::DateTime start{};
    int screenWidth = 0;
    int screenHeight = 0;
    long frames = 0;                    // frames the recorded run lasted
    std::vector<RecordedInput> inputs;  // by frame, at most one per frame
};

// A recording that cannot be played: the message names the file and the line.
class InputRecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and checks a whole recording before anything is played: the format and version, every line's
// fields, the order of the frames, that presses and releases alternate, and the closing line.
// Throws InputRecordingError.
InputRecording ReadInputRecording(const std::filesystem::path& file);

const char* InputKindName(RecordedInput::Kind kind);

// The lines of the format, for the recorder.
std::string RecordingHeaderLine(std::uint64_t seed, Serialization::DateTime start, int screenWidth, int screenHeight);
std::string RecordingInputLine(const RecordedInput& input);
std::string RecordingEndLine(long frames);

}  // namespace App
