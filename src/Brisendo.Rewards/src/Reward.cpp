#include <Brisendo.Rewards/Reward.h>

#include <stdexcept>

namespace Brisendo::Rewards {

void Reward::Give() {
    if (!SaveRequested) throw std::logic_error("The reward has not been injected: it has no save request");
    GiveInternal();
    SaveRequested->Dispatch();
}

}  // namespace Brisendo::Rewards
