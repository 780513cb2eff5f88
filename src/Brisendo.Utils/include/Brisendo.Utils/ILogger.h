#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace Brisendo::Utils {

// Where the Debug facade sends its messages. The formatted variants take a composite format
// ("{0}", see TextFormat.h) and the text of its arguments.
class ILogger {
public:
    virtual ~ILogger() = default;

    virtual void Log(std::string_view message) = 0;
    virtual void LogWarning(std::string_view message) = 0;
    virtual void LogError(std::string_view message) = 0;
    virtual void LogFormat(std::string_view format, const std::vector<std::string>& args) = 0;
    virtual void LogWarningFormat(std::string_view format, const std::vector<std::string>& args) = 0;
    virtual void LogErrorFormat(std::string_view format, const std::vector<std::string>& args) = 0;
    virtual void LogException(const std::exception& error) = 0;
};

// Writes to the engine log at info, warning, error and exception level.
class EngineLogger final : public ILogger {
public:
    void Log(std::string_view message) override;
    void LogWarning(std::string_view message) override;
    void LogError(std::string_view message) override;
    void LogFormat(std::string_view format, const std::vector<std::string>& args) override;
    void LogWarningFormat(std::string_view format, const std::vector<std::string>& args) override;
    void LogErrorFormat(std::string_view format, const std::vector<std::string>& args) override;
    void LogException(const std::exception& error) override;
};

}  // namespace Brisendo::Utils
