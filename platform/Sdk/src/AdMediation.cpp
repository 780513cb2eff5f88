/*
 * Passes a listener's exception to the engine log under "Ad SDK".
 */
#include <Engine/Log.h>
#include <Sdk/AdMediation.h>

namespace Sdk {

void LogListenerFailure(const char* notification, std::exception_ptr failure) {
    Engine::Log::ExceptionIn("Ad SDK", notification, failure);
}

}  // namespace Sdk
