#pragma once

#include <functional>
#include <vector>

namespace Engine {

// An engine operation that finishes on a later frame (loading or unloading a scene).
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.f : 0.f; }
    // Called once when the operation finishes (at once if it already has).
    void OnCompleted(std::function<void()> callback);

    void Complete();  // used by the engine

private:
    bool done_ = false;
    std::vector<std::function<void()>> completed_;
};

}  // namespace Engine
