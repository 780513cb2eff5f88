#pragma once

#include <Inject/Injectable.h>

#include <functional>
#include <memory>

namespace Inject {

// A unit of work made fresh and injected for each dispatch of the signal it is bound to. It finishes
// when Execute returns, unless it called Retain; then it finishes when it calls Release. In a
// sequence the next command waits for that; a command that never releases holds its sequence.
//
// Release() may be the last thing a command's binder needed it for, yet the code that called it
// (a callback of the command's own) usually goes on: the command stays alive until that code has
// returned, so no command author has to care where in a callback Release() comes.
class Command : public virtual IInjectable, public std::enable_shared_from_this<Command> {
public:
    virtual void Execute() = 0;

    void Retain() { retained_ = true; }
    void Release();
    bool retained() const { return retained_; }

    // Used by the command binder: called once when the command has finished.
    void SetOnFinished(std::function<void()> callback) { onFinished_ = std::move(callback); }
    void RunExecute();

private:
    void Finish();
    std::function<void()> onFinished_;
    bool retained_ = false;
    bool executing_ = false;
    bool finished_ = false;
};

}  // namespace Inject
