#pragma once

#include <Brisendo.Utils/ILogger.h>
#include <Brisendo.Utils/TextFormat.h>

#include <exception>
#include <memory>
#include <string_view>
#include <utility>

namespace Brisendo::Utils {

// Static logging that goes through a replaceable logger (DebugLoggerAccess), the engine log unless
// replaced. Safe to call from any thread.
class Debug {
public:
    static void Log(std::string_view message) { Logger()->Log(message); }
    static void LogWarning(std::string_view message) { Logger()->LogWarning(message); }
    static void LogError(std::string_view message) { Logger()->LogError(message); }

    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        Logger()->LogFormat(format, {ToFormatArgument(args)...});
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        Logger()->LogWarningFormat(format, {ToFormatArgument(args)...});
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        Logger()->LogErrorFormat(format, {ToFormatArgument(args)...});
    }

    static void LogException(const std::exception& error) { Logger()->LogException(error); }
    // An error caught as std::exception_ptr; nothing when it is empty.
    static void LogException(const std::exception_ptr& error);

private:
    friend class DebugLoggerAccess;
    static std::shared_ptr<ILogger> Logger();
    static void SetLogger(std::shared_ptr<ILogger> logger);
};

// Reads and replaces the logger behind Debug.
class DebugLoggerAccess {
public:
    static std::shared_ptr<ILogger> Logger() { return Debug::Logger(); }
    // Null puts the engine log back.
    static void SetLogger(std::shared_ptr<ILogger> logger) { Debug::SetLogger(std::move(logger)); }
};

}  // namespace Brisendo::Utils
