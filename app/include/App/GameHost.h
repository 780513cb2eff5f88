#pragma once

#include <App/FramePacer.h>
#include <App/HostOptions.h>
#include <App/InputRecorder.h>
#include <App/InputScript.h>
#include <Engine/Runtime.h>
#include <Serialization/DateTime.h>

#include <functional>
#include <memory>

namespace Brisendo::Core {
class Registry;
}

namespace App {

// The game in one object: the engine runtime with the game's content registered, the program's
// libraries (Jetfall::RegisterLibraries), the log, the frame step, and what feeds and records the
// pointer. The headless host, the desktop host and the end-to-end tests drive it frame by frame.
//
// Stepped runs (headless, a screenshot, a replay) are deterministic: the worker jobs a frame hands out
// (the configuration fetch, the packing and writing of the save) wait until the frame is over and then
// run one by one, in order, before the next frame starts, so their results come back on the same
// frame and their log lines in the same order however busy the machine is; and the UTC clock the game
// reads follows the simulated real time from a fixed start (the recording's, on a replay), so the
// dates in saves do too.
class GameHost {
public:
    // `moreLibraries` registers libraries beyond the program's own, after them (a test's own module).
    // With `options.replay` the recording is read and checked first (InputRecordingError when it
    // cannot be played); its seed and clock start then stand for the options'.
    explicit GameHost(const HostOptions& options, const std::function<void(Brisendo::Core::Registry&)>& moreLibraries = {});
    ~GameHost();

    // Opens the first scene of the loader chain.
    void Boot();
    void RunFrame();
    // One frame of the given real time (the desktop host's measured, pause-free delta).
    void RunFrame(float realDelta);
    void RunFrames(long count);

    // Who plays instead of a person: called before every frame (a replay's script is set by the
    // constructor). Null for none.
    void SetInputScript(std::shared_ptr<InputScript> script) { script_ = std::move(script); }
    bool HasInputScript() const { return script_ != nullptr; }
    bool InputScriptFinished() const { return script_ && script_->Finished(); }
    // Frames run since the boot.
    long frame() const { return frame_; }
    bool deterministic() const { return deterministic_; }
    // Where the game's UTC clock started (stepped runs).
    Serialization::DateTime clockStart() const { return clockStart_; }

    Engine::Runtime& runtime() { return *runtime_; }
    const HostOptions& options() const { return options_; }
    static constexpr float kFixedStep = 1.f / 60.f;

private:
    void BeforeFrame();
    void AfterFrame();

    HostOptions options_;
    bool deterministic_ = false;
    Serialization::DateTime clockStart_{};
    std::unique_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<InputScript> script_;
    std::unique_ptr<InputRecorder> recorder_;
    long frame_ = 0;
};

// The headless loop of a booted host: frames until the frame count is reached, the input script has
// played out, the game asks to quit or `stopRequested` says so (checked before every frame, so the
// frame in progress always completes). With a frame count or a script it runs as fast as it can; with
// nothing bounded to play it keeps the simulated clock at real-time pace, `pacer` sleeping out the
// rest of every frame. Returns the number of frames run.
long RunHeadlessLoop(GameHost& host, const std::function<bool()>& stopRequested, FramePacer& pacer);

// Runs the game without a window until the frame count is reached, the bot has played its runs, the
// replay has ended, the game asks to quit, or SIGINT or SIGTERM arrives; then shuts down in order (a
// save being written is finished). Returns 0, or 1 when the bot could not play its runs.
int RunHeadless(const HostOptions& options);

}  // namespace App
