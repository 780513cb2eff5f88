#pragma once

#include <Brisendo.Saves/ISaveable.h>

#include <vector>

namespace Brisendo::Saves {

// The components enrolled for saving, in registration order. The registry does not own them; they
// are single instances of the same context and live as long as it.
class ISaveablesRegistry {
public:
    virtual ~ISaveablesRegistry() = default;
    virtual const std::vector<ISaveable<>*>& Saveables() const = 0;
    // Appends; no duplicate check.
    virtual void Register(ISaveable<>& saveable) = 0;
};

}  // namespace Brisendo::Saves
