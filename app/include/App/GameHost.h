#pragma once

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
    void RunFrames(long count);

    Engine::Runtime& runtime() { return *runtime_; }
    const HostOptions& options() const { return options_; }
    static constexpr float kFixedStep = 1.f / 60.f;

private:
    HostOptions options_;
    std::unique_ptr<Engine::Runtime> runtime_;
};

// Runs the game without a window until the frame count is reached or the game asks to quit.
int RunHeadless(const HostOptions& options);

}  // namespace App
