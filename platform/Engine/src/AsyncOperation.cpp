#include <Engine/AsyncOperation.h>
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
    for (auto& c : callbacks) c();
}

}  // namespace Engine
