#include <Sdk/AdMediation.h>

#include <Engine/Log.h>

namespace Sdk {

void LogListenerFailure(const char* notification, std::exception_ptr failure) {
    Engine::Log::ExceptionIn("Ad SDK", notification, failure);
}

}  // namespace Sdk
