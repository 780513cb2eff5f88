#include <Brisendo.Rewards/Reward.h>

#include <Engine/Guard.h>

#include <stdexcept>

namespace Brisendo::Rewards {

void Reward::Give() {
    if (!SaveRequested) throw std::logic_error("The reward has not been injected: it has no save request");
    GiveInternal();
    // The reward is given by now: a failing save listener is logged, never reported as a failed
    // reward that a caller might give again.
    Engine::Guarded("Reward", "SaveRequested", [&] { SaveRequested->Dispatch(); });
}

}  // namespace Brisendo::Rewards
