/*
 * Turns exceptions into text through the engine's log and writes that text at Exception level,
 * whether the error arrives as a reference or as an exception pointer.
 */
#include <Brisendo.Configs/ConfigErrors.h>
#include <Engine/Log.h>

namespace Brisendo::Configs {

std::string DescribeError(const std::exception& error) { return Engine::Log::Describe(error); }

std::string DescribeError(const std::exception_ptr& error) { return Engine::Log::Describe(error); }

void LogException(const std::exception& error) { Engine::Log::Write(Engine::LogLevel::Exception, DescribeError(error)); }

// A null pointer means no error and writes nothing.
void LogException(const std::exception_ptr& error) {
    if (error) Engine::Log::Write(Engine::LogLevel::Exception, DescribeError(error));
}

}  // namespace Brisendo::Configs
