#pragma once

namespace Engine {
class Runtime;
}

namespace App {

// What hands the pointer to the game frame by frame instead of a person: a replayed recording or the
// bot. The host calls it once before every frame it runs, on the main thread.
class InputScript {
public:
    virtual ~InputScript() = default;

    // Before frame `frame` runs (1 is the first frame after the boot): queue what this frame's input
    // stage is to take. The state left by the frames before is there to be read.
    virtual void BeforeFrame(Engine::Runtime& runtime, long frame) = 0;
    // True once there is nothing more to play; a host that runs for the script then stops.
    virtual bool Finished() const = 0;
};

}  // namespace App
