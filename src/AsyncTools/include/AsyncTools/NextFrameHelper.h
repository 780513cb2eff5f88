#pragma once

#include <Engine/Behaviour.h>

#include <functional>

namespace AsyncTools {

// The frame job queue: actions queued during one frame run during the next frame's update, in
// queue order. An action queued by a running action waits for the frame after. The queue belongs
// to the main thread; Enqueue from any other thread is an error (std::logic_error).
//
// One hidden instance lives in the persistent scene (made by AsyncTools::Initialize) and drains the
// queue each update. When it goes away with the engine, the actions still queued are dropped.
class NextFrameHelper final : public Engine::Behaviour {
public:
    static void Enqueue(std::function<void()> action);

    void Update() override;
    void OnDestroy() override;
};

}  // namespace AsyncTools
