/*
 * Writes a recording line by line while the game runs: a header on opening, a line for each frame
 * with a press, a release or a moved hold, and the closing line from Finish. Every line is flushed
 * and checked, so a failed write throws at once.
 */
#include <App/InputRecorder.h>

#include <Engine/Input.h>

#include <stdexcept>

namespace App {

InputRecorder::InputRecorder(const std::filesystem::path& file, std::uint64_t seed, Serialization::DateTime start,
                             int screenWidth, int screenHeight)
    : path_(file), out_(file, std::ios::binary | std::ios::trunc) {
    if (!out_) throw std::runtime_error("cannot write the recording " + file.string());
    Write(RecordingHeaderLine(seed, start, screenWidth, screenHeight));
}

void InputRecorder::Write(const std::string& line) {
    out_ << line << '\n';
    out_.flush();
    if (!out_) throw std::runtime_error("cannot write the recording " + path_.string());
}

void InputRecorder::AfterFrame(const Engine::Input& input, long frame) {
    if (finished_) return;
    RecordedInput recorded;
    recorded.frame = frame;
    recorded.position = input.pointerPosition();
    if (input.GetPointerDown()) {
        recorded.kind = RecordedInput::Kind::Press;
    } else if (input.GetPointerUp()) {
        recorded.kind = RecordedInput::Kind::Release;
    } else if (input.GetPointer() && held_ && recorded.position != position_) {
        // held_ requires a recorded press first, since ReadInputRecording refuses a hold while the
        // pointer is up.
        recorded.kind = RecordedInput::Kind::Hold;
    } else {
        return;
    }
    held_ = input.GetPointer();
    position_ = recorded.position;
    Write(RecordingInputLine(recorded));
}

void InputRecorder::Finish(long frames) {
    if (finished_) return;
    // Set before the write, so a call after a failed one does not write again.
    finished_ = true;
    Write(RecordingEndLine(frames));
}

}  // namespace App
