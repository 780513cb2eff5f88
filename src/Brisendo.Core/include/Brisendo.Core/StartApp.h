#pragma once

#include <Inject/Signal.h>

namespace Brisendo::Core {

// Dispatched once when the context launches; the start-up sequence is bound to it.
class StartApp : public Inject::Signal<> {};

}  // namespace Brisendo::Core
