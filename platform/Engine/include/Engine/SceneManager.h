#pragma once

#include <Engine/AsyncOperation.h>
#include <Engine/Scene.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class LoadSceneMode { Single, Additive };

// Scenes are built by code registered under their names. Loading and unloading are asynchronous:
// an operation requested in one frame completes in the scene stage of the next frame.
class SceneManager {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const;

    // Unknown scene names are an error (std::invalid_argument) at the call.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
    // Unloading a scene that is already being unloaded (requested, or finishing right now) does
    // nothing more and returns that unload's operation.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    // Loaded and loading scenes, in load order (the persistent scene is not among them).
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene& GetSceneAt(int index) const { return *scenes_.at(static_cast<std::size_t>(index)); }
    Scene* GetSceneByName(const std::string& name) const;  // first loaded one
    Scene* GetActiveScene() const;
    bool SetActiveScene(Scene& scene);

    // The scene whose objects survive every scene change.
    Scene& persistentScene() { return *persistent_; }
    void DontDestroyOnLoad(SceneObject& object);

    // Every scene objects can be found in: the loaded scenes in load order, then the persistent scene.
    std::vector<Scene*> SearchOrder() const;

    // Runs the operations requested before this frame (called once per frame by the runtime). A
    // failing scene builder or waiter is logged; the other operations due this frame still run.
    void ProcessPendingOperations(int frame);

    // The builder registered under the name (empty if none): lets a tool or test wrap a scene.
    SceneBuilder GetBuilder(const std::string& name) const;
    // Destroys every scene (application shutdown).
    void Shutdown();

private:
    struct Pending {
        enum Kind { Load, Unload } kind;
        Scene* scene;
        std::shared_ptr<AsyncOperation> operation;
        int requestedFrame;
    };
    void FinishLoad(Scene& scene);
    void FinishUnload(Scene& scene);
    const Pending* FindUnload(const Scene& scene) const;

    std::map<std::string, SceneBuilder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Pending> pending_;
    std::vector<Pending> processing_;  // the operations of the pass that is running now
    Ref<Scene> active_;
    int nextHandle_ = 1;
};

}  // namespace Engine
