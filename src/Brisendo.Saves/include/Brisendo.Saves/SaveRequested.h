#pragma once

#include <Inject/Signal.h>

namespace Brisendo::Saves {

// A component's saved state changed: save at the end of this frame.
class SaveRequested : public Inject::Signal<> {};

}  // namespace Brisendo::Saves
