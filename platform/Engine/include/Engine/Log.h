#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };

const char* ToString(LogLevel level);

// The engine log: standard error (colour mark-up stripped) plus a log file (mark-up kept), and
// listeners for tools and tests. Safe to call from any thread.
class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(const std::exception& error);
    static void Exception(const std::exception_ptr& error);
    // "Exception in <hook> of <who>: <message> ---> <cause> ..."; what `Guarded` writes.
    static void ExceptionIn(std::string_view who, std::string_view hook, const std::exception_ptr& error);
    static void Write(LogLevel level, std::string_view message);

    // Opens (appending) the log file; an empty path closes it.
    static void SetFile(const std::filesystem::path& path);
    static void SetConsole(bool enabled);
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // An error's message followed by those of its nested causes: "outer ---> inner ---> innermost".
    // Anything thrown that is not a std::exception reads "unknown error".
    static std::string Describe(const std::exception& error);
    static std::string Describe(const std::exception_ptr& error);

    // "<color=red>x</color>" becomes "x"; other text is kept.
    static std::string StripMarkup(std::string_view message);
};

}  // namespace Engine
