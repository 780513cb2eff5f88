/*
 * Lists saveables in the order in which they registered.
 */
#pragma once

#include <Brisendo.Saves/ISaveablesRegistry.h>

namespace Brisendo::Saves {

class SaveablesRegistry final : public ISaveablesRegistry {
public:
    const std::vector<ISaveable<>*>& Saveables() const override { return saveables_; }
    void Register(ISaveable<>& saveable) override { saveables_.push_back(&saveable); }

private:
    // Borrowed pointers: a saveable must outlive their use, and one registered twice is listed
    // twice.
    std::vector<ISaveable<>*> saveables_;
};

}  // namespace Brisendo::Saves
