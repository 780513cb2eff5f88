/*
 * Plays recorded pointer input back into the engine, at most one input per call, walking the
 * recording forward by index. The walk relies on the inputs being sorted by frame.
 */
#include <App/ReplayScript.h>

#include <Engine/Runtime.h>

namespace App {

void ReplayScript::BeforeFrame(Engine::Runtime& runtime, long frame) {
    lastFrame_ = frame;
    // Inputs of frames already gone (a host that started counting late) are dropped, not bunched up.
    while (next_ < recording_.inputs.size() && recording_.inputs[next_].frame < frame) ++next_;
    if (next_ >= recording_.inputs.size() || recording_.inputs[next_].frame != frame) return;
    const RecordedInput& input = recording_.inputs[next_++];
    const Engine::Screen& screen = runtime.screen();
    Engine::Vector2 position = input.position;
    // Positions are scaled from the recorded screen to the current one: x 100 recorded at width
    // 400 becomes 200 at width 800.
    if (screen.width != recording_.screenWidth || screen.height != recording_.screenHeight) {
        position.x *= static_cast<float>(screen.width) / static_cast<float>(recording_.screenWidth);
        position.y *= static_cast<float>(screen.height) / static_cast<float>(recording_.screenHeight);
    }
    runtime.input().QueuePointer(input.kind != RecordedInput::Kind::Release, position);
}

}  // namespace App
