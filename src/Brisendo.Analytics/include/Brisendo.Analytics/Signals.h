#pragma once

#include <Inject/Signal.h>

#include <string>

namespace Brisendo::Analytics {

// The Facebook user id of the signed-in player, once the Facebook SDK knows it.
class FacebookIdReceived : public Inject::Signal<std::string> {};

}  // namespace Brisendo::Analytics
