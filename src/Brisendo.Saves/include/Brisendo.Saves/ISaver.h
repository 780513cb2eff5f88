#pragma once

#include <Brisendo.Saves/SaveData.h>

#include <memory>

namespace Brisendo::Saves {

// Applies a whole document to every saveable component, and makes one from them.
class ISaver {
public:
    virtual ~ISaver() = default;
    virtual void LoadFromSave(const std::shared_ptr<SaveData>& saveData) = 0;
    virtual std::shared_ptr<SaveData> CreateSave() = 0;
};

}  // namespace Brisendo::Saves
