#pragma once

#include <Brisendo.Saves/SaveBehaviour.h>
#include <Brisendo.Saves/SaveBlockingContext.h>
#include <Inject/Signal.h>

namespace Brisendo::Saves {

// Blocks saving for a reason, or lifts one block of that reason.
class ChangeSaveBehaviour : public Inject::Signal<SaveBehaviour, SaveBlockingContext> {};

}  // namespace Brisendo::Saves
