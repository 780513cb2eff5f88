#pragma once

#include <App/InputRecording.h>
#include <App/InputScript.h>

#include <cstddef>

namespace App {

// Plays a recording back: before each recorded frame it queues the pointer state that frame's input
// stage took, so the game sees the same presses, holds and releases on the same frames. Positions are
// scaled when the screen differs in size from the recorded one (the layout follows the screen).
class ReplayScript final : public InputScript {
public:
    explicit ReplayScript(InputRecording recording) : recording_(std::move(recording)) {}

    void BeforeFrame(Engine::Runtime& runtime, long frame) override;
    bool Finished() const override { return lastFrame_ >= recording_.frames; }

    const InputRecording& recording() const { return recording_; }

private:
    InputRecording recording_;
    std::size_t next_ = 0;
    long lastFrame_ = 0;
};

}  // namespace App
