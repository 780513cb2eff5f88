#include <Engine/AsyncOperation.h>
#include <Engine/Guard.h>
#include <Engine/Scene.h>

namespace Engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (done_) {
        callback();
    } else {
        completed_.push_back(std::move(callback));
    }
}

void AsyncOperation::SetScene(Scene* scene) { scene_ = Ref<Scene>(scene); }

void AsyncOperation::Complete() {
    if (done_) return;
    done_ = true;
    auto callbacks = std::move(completed_);
    completed_.clear();
    // Callbacks belong to whoever waits: one that fails must not keep the others (or the rest of the
    // frame's scene operations) from hearing of the completion.
    for (auto& c : callbacks) Guarded("scene operation", "completion callback", c);
}

}  // namespace Engine
