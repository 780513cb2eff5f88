#include "Releaser.h"

#include <system_error>
#include <utility>

namespace Engine::Physics {
namespace {

// A node is a leaf when it has no second child.
void FreeNodes(btDbvtNode* root, std::vector<btDbvtNode*>& stack) {
    stack.clear();
    stack.push_back(root);
    while (!stack.empty()) {
        btDbvtNode* node = stack.back();
        stack.pop_back();
        if (node->isinternal()) {
            stack.push_back(node->childs[0]);
            stack.push_back(node->childs[1]);
        }
        btAlignedFree(node);
    }
}

}  // namespace

Releaser::~Releaser() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    // What was never sent, and what the thread had no time for (none: it drains the queue first).
    Batch rest{std::move(trees_), std::move(proxies_)};
    Free(rest);
    for (Batch& batch : queue_) Free(batch);
}

void Releaser::TakeTree(btDbvt& tree) {
    if (tree.m_root != nullptr) trees_.push_back(tree.m_root);
    tree.m_root = nullptr;
    tree.m_leaves = 0;
    tree.m_lkhd = -1;
    tree.m_opath = 0;
}

void Releaser::Send() {
    if (trees_.empty() && proxies_.empty()) return;
    {
        std::lock_guard lock(mutex_);
        Batch batch;
        if (!spare_.empty()) {
            batch = std::move(spare_.back());
            spare_.pop_back();
        }
        std::swap(batch.trees, trees_);
        std::swap(batch.proxies, proxies_);
        queue_.push_back(std::move(batch));
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { Run(); });
            } catch (const std::system_error&) {
                // No thread to be had: the memory is freed here, as it would have been without one.
                for (Batch& queued : queue_) Free(queued);
                queue_.clear();
                return;
            }
        }
    }
    wake_.notify_one();
}

void Releaser::Free(Batch& batch) {
    std::vector<btDbvtNode*> stack;
    for (btDbvtNode* root : batch.trees) FreeNodes(root, stack);
    for (btDbvtProxy* proxy : batch.proxies) btAlignedFree(proxy);
    batch.trees.clear();
    batch.proxies.clear();
}

void Releaser::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing is left
        Batch batch = std::move(queue_.front());
        queue_.erase(queue_.begin());
        lock.unlock();
        Free(batch);
        lock.lock();
        spare_.push_back(std::move(batch));
    }
}

}  // namespace Engine::Physics
