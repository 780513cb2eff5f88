/*
 * Keeps the scenes that exist and carries out their loading and unloading in two steps. A request
 * only queues an entry in pending_ and returns an operation; ProcessPendingOperations later moves
 * entries from earlier frames to processing_, finishes them in the order they were asked for and
 * completes their operations. A scene stands in scenes_ from the request to load it until its
 * unload finishes, so its loaded and unloading flags tell what may be done with it. The persistent
 * scene is held apart from that list, so no unload reaches it.
 */
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/SceneManager.h>

#include <algorithm>
#include <stdexcept>

namespace Engine {

// The persistent scene has handle 0 and counts as loaded at once, since no load operation is run
// for it.
SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", 0)) { persistent_->SetLoaded(true); }

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    // Checked before anything is queued, so an unknown name in Single mode leaves the present
    // scenes alone.
    if (!IsRegistered(name)) {
        throw std::invalid_argument("Scene '" + name + "' couldn't be loaded because it has not been registered");
    }
    const int frame = Runtime::Current().time().frameCount;
    // The unloads enter the queue before the load with the same frame number, so the old scenes
    // are gone before the new one is built. A scene still waiting to load is included: its load
    // runs first, then its unload.
    if (mode == LoadSceneMode::Single) {
        for (const auto& scene : scenes_) {
            if (!scene->isUnloading()) UnloadSceneAsync(*scene);
        }
    }
    scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
    auto operation = std::make_shared<AsyncOperation>();
    operation->SetScene(scenes_.back().get());
    pending_.push_back(Pending{Pending::Load, scenes_.back().get(), operation, frame});
    return operation;
}

// Looks through both lists, because an unload that is being carried out has already left pending_.
// Entries whose scene was freed hold null and match nothing.
const SceneManager::Pending* SceneManager::FindUnload(const Scene& scene) const {
    for (const auto* list : {&pending_, &processing_}) {
        for (const auto& p : *list) {
            if (p.kind == Pending::Unload && p.scene == &scene) return &p;
        }
    }
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    // An unload that is finishing right now (its objects' destroy hooks may ask again) counts too:
    // a second request would outlive the scene and free it twice.
    if (const Pending* running = FindUnload(scene)) return running->operation;
    // The persistent scene isn't in scenes_, so asking to unload it ends in the exception below.
    const bool known = std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (!known) throw std::invalid_argument("Scene to unload is invalid");
    scene.SetUnloading(true);
    auto operation = std::make_shared<AsyncOperation>();
    operation->SetScene(&scene);
    pending_.push_back(Pending{Pending::Unload, &scene, operation, Runtime::Current().time().frameCount});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    for (const auto& scene : scenes_) {
        if (scene->name() == name) return UnloadSceneAsync(*scene);
    }
    throw std::invalid_argument("Scene to unload is invalid");
}

// Several scenes may share a name. One that is loaded and staying is preferred; failing that, the
// first match is returned even if it is still loading or already unloading.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
    Scene* fallback = nullptr;
    for (const auto& scene : scenes_) {
        if (scene->name() != name) continue;
        if (scene->isLoaded() && !scene->isUnloading()) return scene.get();
        if (fallback == nullptr) fallback = scene.get();
    }
    return fallback;
}

Scene* SceneManager::GetActiveScene() const { return active_.Get(); }

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.isLoaded() || scene.isUnloading()) return false;
    active_ = Ref<Scene>(&scene);
    return true;
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    if (object.parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root scene objects");
        return;
    }
    object.MoveToScene(persistent_.get());
}

// Loaded scenes come in the order they were requested, and the persistent scene is last. A scene
// being unloaded is still listed until it is freed.
std::vector<Scene*> SceneManager::SearchOrder() const {
    std::vector<Scene*> result;
    for (const auto& scene : scenes_) {
        if (scene->isLoaded()) result.push_back(scene.get());
    }
    result.push_back(persistent_.get());
    return result;
}

// A request made in frame 10 waits for a call with frame 11 or later. The queue is split before
// any work starts, so what hooks and builders request meanwhile lands in pending_ and waits for a
// later call.
void SceneManager::ProcessPendingOperations(int frame) {
    std::vector<Pending> later;
    for (auto& p : pending_) (p.requestedFrame < frame ? processing_ : later).push_back(std::move(p));
    pending_ = std::move(later);
    // Index loop: the list stays readable (for the unload check) while hooks run.
    for (std::size_t i = 0; i < processing_.size(); ++i) {
        const Pending p = processing_[i];
        if (p.kind == Pending::Load) {
            FinishLoad(*p.scene);
        } else {
            FinishUnload(*p.scene);
            processing_[i].scene = nullptr;  // freed: a new scene may take its address
        }
        p.operation->Complete();
    }
    processing_.clear();
}

// Unlike the lookup in FinishLoad, an unknown name gives an empty builder here rather than an
// exception.
SceneManager::SceneBuilder SceneManager::GetBuilder(const std::string& name) const {
    const auto found = builders_.find(name);
    return found != builders_.end() ? found->second : SceneBuilder();
}

void SceneManager::FinishLoad(Scene& scene) {
    auto& runtime = Runtime::Current();
    runtime.SuspendAwake();
    Guarded(scene.name(), "scene builder", [&] { builders_.at(scene.name())(scene); });
    // The scene is marked loaded, and made active if none is, before Awake is resumed, so code run
    // by the resume finds it in that state.
    scene.SetLoaded(true);
    Log::Info("Scene loaded: " + scene.name());
    // A scene that already has an unload queued behind this load is not made active.
    if (!active_ && !scene.isUnloading()) active_ = Ref<Scene>(&scene);
    runtime.ResumeAwake();
}

void SceneManager::FinishUnload(Scene& scene) {
    // The hooks run while the scene is still in scenes_, so they can look it up and ask about its
    // unload.
    scene.DestroyAllObjects();
    Log::Info("Scene unloaded: " + scene.name());
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    // Taken out of the list before it is freed, so scenes_ never holds a scene whose destructor is
    // running here.
    std::unique_ptr<Scene> doomed = std::move(*it);
    scenes_.erase(it);
    doomed.reset();
    // active_ tests empty once its scene is freed, so this check must follow the reset. The first
    // loaded scene that isn't unloading takes over.
    if (!active_) {
        for (const auto& s : scenes_) {
            if (s->isLoaded() && !s->isUnloading()) {
                active_ = Ref<Scene>(s.get());
                break;
            }
        }
    }
}

// Drops the waiting requests without completing them, then empties the scenes from the newest to
// the oldest. The persistent scene goes last and is only emptied, not freed.
void SceneManager::Shutdown() {
    pending_.clear();
    while (!scenes_.empty()) {
        scenes_.back()->DestroyAllObjects();
        scenes_.pop_back();
    }
    persistent_->DestroyAllObjects();
}

}  // namespace Engine
