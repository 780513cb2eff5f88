/*
 * Holds the process-wide logger behind a mutex and turns captured exceptions into log calls.
 * Readers get their own shared pointer, so a logger replaced meanwhile lives until its last user
 * lets go.
 */
#include <Brisendo.Utils/Debug.h>

#include <mutex>
#include <stdexcept>

namespace Brisendo::Utils {
namespace {

struct LoggerSlot {
    std::mutex mutex;
    std::shared_ptr<ILogger> logger = std::make_shared<EngineLogger>();
};

LoggerSlot& Slot() {
    static LoggerSlot slot;
    return slot;
}

}  // namespace

std::shared_ptr<ILogger> Debug::Logger() {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    return slot.logger;
}

void Debug::SetLogger(std::shared_ptr<ILogger> logger) {
    // Null brings back a fresh engine logger, so Logger() never returns null.
    if (!logger) logger = std::make_shared<EngineLogger>();
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.logger = std::move(logger);
}

void Debug::LogException(const std::exception_ptr& error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogException(e);
    } catch (...) {
        LogException(std::runtime_error("unknown error"));
    }
}

}  // namespace Brisendo::Utils
