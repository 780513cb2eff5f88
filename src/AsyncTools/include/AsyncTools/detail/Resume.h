#pragma once

#include <Engine/Routine.h>

#include <atomic>
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>

namespace AsyncTools::detail {

// Marks a promise whose coroutine frame owns itself (it destroys itself when it finishes), so that
// nobody else will ever destroy it.
struct SelfOwnedFrame {};

template <class Promise>
inline constexpr bool IsEngineRoutine = std::is_same_v<Promise, Engine::Routine::promise_type>;

// One suspended coroutine and the right to resume it. Whichever copy of the callback runs first
// resumes it; later calls do nothing. If every copy is dropped unrun (a queue shut down, a source
// abandoned) a self-owned frame is destroyed here instead of leaking.
class ResumeBlock {
public:
    ResumeBlock(std::coroutine_handle<> handle, bool destroyIfDropped)
        : handle_(handle.address()), destroyIfDropped_(destroyIfDropped) {}
    ResumeBlock(const ResumeBlock&) = delete;
    ResumeBlock& operator=(const ResumeBlock&) = delete;
    ~ResumeBlock() {
        if (!destroyIfDropped_) return;
        if (void* address = handle_.exchange(nullptr)) std::coroutine_handle<>::from_address(address).destroy();
    }

    void Resume() {
        if (void* address = handle_.exchange(nullptr)) std::coroutine_handle<>::from_address(address).resume();
    }
    // Gives the coroutine back to its caller (it was not suspended after all).
    void Release() { handle_.store(nullptr); }

private:
    std::atomic<void*> handle_;
    bool destroyIfDropped_;
};

class Resumer {
public:
    template <class Promise>
    static Resumer For(std::coroutine_handle<Promise> handle) {
        static_assert(!IsEngineRoutine<Promise>,
                      "Engine routines are stepped by the frames; wait in them with the engine's frame waits");
        return Resumer(std::make_shared<ResumeBlock>(handle, std::is_base_of_v<SelfOwnedFrame, Promise>));
    }

    std::function<void()> Callback() const {
        return [block = block_] { block->Resume(); };
    }
    void Release() const { block_->Release(); }

private:
    explicit Resumer(std::shared_ptr<ResumeBlock> block) : block_(std::move(block)) {}
    std::shared_ptr<ResumeBlock> block_;
};

}  // namespace AsyncTools::detail
