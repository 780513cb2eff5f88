#pragma once

#include <App/FramePacer.h>
#include <App/HostOptions.h>
#include <Engine/Runtime.h>

#include <functional>
#include <memory>

namespace Brisendo::Core {
class Registry;
}

namespace App {

// The game in one object: the engine runtime with the game's content registered, the program's
// libraries (Jetfall::RegisterLibraries), the log, the frame step. The headless host and the
// end-to-end tests drive it frame by frame.
class GameHost {
public:
    // `moreLibraries` registers libraries beyond the program's own, after them (a test's own module).
    explicit GameHost(const HostOptions& options, const std::function<void(Brisendo::Core::Registry&)>& moreLibraries = {});
    ~GameHost();

    // Opens the first scene of the loader chain.
    void Boot();
    void RunFrame();
    // One frame of the given real time (the desktop host's measured, pause-free delta).
    void RunFrame(float realDelta);
    void RunFrames(long count);

    Engine::Runtime& runtime() { return *runtime_; }
    const HostOptions& options() const { return options_; }
    static constexpr float kFixedStep = 1.f / 60.f;

private:
    HostOptions options_;
    std::unique_ptr<Engine::Runtime> runtime_;
};

// The headless loop of a booted host: frames until the frame count is reached, the game asks to quit
// or `stopRequested` says so (checked before every frame, so the frame in progress always
// completes). With a frame count it runs as fast as it can; with nothing bounded to play it keeps
// the simulated clock at real-time pace, `pacer` sleeping out the rest of every frame. Returns the
// number of frames run.
long RunHeadlessLoop(GameHost& host, const std::function<bool()>& stopRequested, FramePacer& pacer);

// Runs the game without a window until the frame count is reached, the game asks to quit, or SIGINT
// or SIGTERM arrives; then shuts down in order (a save being written is finished) and returns 0.
int RunHeadless(const HostOptions& options);

}  // namespace App
