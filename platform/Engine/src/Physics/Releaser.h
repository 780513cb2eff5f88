#pragma once

// Frees, on a thread of its own, Bullet memory that nothing refers to any more: the broad phase's
// tree of a scene that went and the proxies of its colliders. Taking a tree of ten thousand nodes
// apart is a walk of scattered memory, a cache miss per node; the main thread hands it over and goes
// on. The memory is Bullet's own (freed through btAlignedFree, which any thread may call), and what
// is handed over is cut off from the broad phase first, so the worker and the main thread never
// share anything but the queue.

#include <btBulletDynamicsCommon.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::Physics {

class Releaser {
public:
    Releaser() = default;
    ~Releaser();  // frees what is still queued, then the thread ends
    Releaser(const Releaser&) = delete;
    Releaser& operator=(const Releaser&) = delete;

    // Takes the whole of the tree and leaves it empty, as btDbvt::clear does, without touching its
    // nodes. The tree's one cached spare node stays with it.
    void TakeTree(btDbvt& tree);
    // Every proxy given is no longer in any tree, list or pair.
    void TakeProxy(btDbvtProxy* proxy) { proxies_.push_back(proxy); }
    // Sends what was taken since the last call to the thread.
    void Send();

private:
    struct Batch {
        std::vector<btDbvtNode*> trees;
        std::vector<btDbvtProxy*> proxies;
    };
    static void Free(Batch& batch);
    void Run();

    std::vector<btDbvtNode*> trees_;
    std::vector<btDbvtProxy*> proxies_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Batch> queue_;
    std::vector<Batch> spare_;  // emptied batches, whose buffers the next ones reuse
    bool stopping_ = false;
    std::thread thread_;  // started with the first batch
};

}  // namespace Engine::Physics
