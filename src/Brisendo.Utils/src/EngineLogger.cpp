/*
 * Passes log calls on to the engine's log at the matching level. The Format variants first build
 * the whole text with FormatText, so a malformed format or a missing argument throws
 * std::invalid_argument and nothing is logged.
 */
#include <Brisendo.Utils/ILogger.h>
#include <Brisendo.Utils/TextFormat.h>
#include <Engine/Log.h>

namespace Brisendo::Utils {

void EngineLogger::Log(std::string_view message) { Engine::Log::Info(message); }
void EngineLogger::LogWarning(std::string_view message) { Engine::Log::Warning(message); }
void EngineLogger::LogError(std::string_view message) { Engine::Log::Error(message); }

// The arguments are already text: "{0} of {1}" with "2" and "5" logs "2 of 5".
void EngineLogger::LogFormat(std::string_view format, const std::vector<std::string>& args) {
    Engine::Log::Info(FormatText(format, args));
}
void EngineLogger::LogWarningFormat(std::string_view format, const std::vector<std::string>& args) {
    Engine::Log::Warning(FormatText(format, args));
}
void EngineLogger::LogErrorFormat(std::string_view format, const std::vector<std::string>& args) {
    Engine::Log::Error(FormatText(format, args));
}

void EngineLogger::LogException(const std::exception& error) { Engine::Log::Exception(error); }

}  // namespace Brisendo::Utils
