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
