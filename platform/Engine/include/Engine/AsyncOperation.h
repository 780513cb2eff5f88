#pragma once

#include <Engine/Object.h>

#include <functional>
#include <vector>

namespace Engine {

class Scene;

// An engine operation that finishes on a later frame (loading or unloading a scene).
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.f : 0.f; }
    // Called once when the operation finishes (at once if it already has).
    void OnCompleted(std::function<void()> callback);

    // The scene a scene operation loads or unloads (null once that scene is gone).
    Scene* scene() const { return scene_.Get(); }

    void Complete();  // used by the engine
    void SetScene(Scene* scene);

private:
    Ref<Scene> scene_;
    bool done_ = false;
    std::vector<std::function<void()>> completed_;
};

}  // namespace Engine
