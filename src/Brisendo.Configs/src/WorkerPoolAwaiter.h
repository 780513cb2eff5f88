#pragma once

#include <AsyncTools/Waits.h>
#include <AsyncTools/WorkerPool.h>

namespace Brisendo::Configs::detail {

// Goes on in a thread of the program's worker pool, wherever the coroutine is now.
class WorkerPoolAwaiter final : public AsyncTools::Awaiter {
public:
    bool IsCompleted() const override { return false; }
    void OnCompleted(std::function<void()> action) override { AsyncTools::WorkerPool::Shared()->Post(std::move(action)); }
};

}  // namespace Brisendo::Configs::detail
