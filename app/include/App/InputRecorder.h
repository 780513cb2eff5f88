#pragma once

#include <App/InputRecording.h>

#include <filesystem>
#include <fstream>

namespace Engine {
class Input;
}

namespace App {

// Writes what the input stage of each frame took, whoever queued it (a hand, the bot, a replay), to a
// recording. Each line is flushed as it is written; the closing line is written by Finish, so a
// program killed half-way leaves a file that reads as cut short rather than as a shorter run.
class InputRecorder {
public:
    // Throws std::runtime_error when the file cannot be written.
    InputRecorder(const std::filesystem::path& file, std::uint64_t seed, Serialization::DateTime start, int screenWidth,
                  int screenHeight);

    // After frame `frame` has run.
    void AfterFrame(const Engine::Input& input, long frame);
    // Closes the recording after `frames` frames. Later calls do nothing.
    void Finish(long frames);

private:
    void Write(const std::string& line);

    std::filesystem::path path_;
    std::ofstream out_;
    bool held_ = false;
    Engine::Vector2 position_{0.f};
    bool finished_ = false;
};

}  // namespace App
