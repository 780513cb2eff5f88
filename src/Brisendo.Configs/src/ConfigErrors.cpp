#include <Brisendo.Configs/ConfigErrors.h>
#include <Engine/Log.h>

namespace Brisendo::Configs {

std::string DescribeError(const std::exception& error) {
    std::string text = error.what();
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& cause) {
        text += " ---> " + DescribeError(cause);
    } catch (...) {
        text += " ---> unknown error";
    }
    return text;
}

std::string DescribeError(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return DescribeError(e);
    } catch (...) {
        return "unknown error";
    }
}

void LogException(const std::exception& error) { Engine::Log::Write(Engine::LogLevel::Exception, DescribeError(error)); }

void LogException(const std::exception_ptr& error) {
    if (error) Engine::Log::Write(Engine::LogLevel::Exception, DescribeError(error));
}

}  // namespace Brisendo::Configs
