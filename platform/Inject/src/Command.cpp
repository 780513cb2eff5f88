#include <Inject/Command.h>

namespace Inject {

void Command::RunExecute() {
    executing_ = true;
    try {
        Execute();
    } catch (...) {
        executing_ = false;
        throw;
    }
    executing_ = false;
    if (!retained_) Finish();
}

void Command::Release() {
    // The binder lets go of a finished command; this keeps it until Release itself has returned
    // (the binder keeps it longer still, see CommandBinder::Retire).
    const std::shared_ptr<Command> keep = weak_from_this().lock();
    retained_ = false;
    if (!executing_) Finish();
}

void Command::Finish() {
    if (finished_) return;
    finished_ = true;
    if (auto callback = std::move(onFinished_)) {
        onFinished_ = nullptr;
        callback();
    }
}

}  // namespace Inject
