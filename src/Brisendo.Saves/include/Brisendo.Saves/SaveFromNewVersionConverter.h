#pragma once

#include <Brisendo.Saves/IncrementalSaveConverter.h>
#include <Brisendo.Saves/Serialization.h>

namespace Brisendo::Saves {

// Documents of a newer format keep only their header.
class SaveFromNewVersionConverter final : public IncrementalSaveConverter {
public:
    bool CanConvertFromVersion(std::int32_t version) const override { return version > Serialization::CurrentVersion; }
    std::int32_t GoalVersion() const override { return Serialization::CurrentVersion + 1; }

protected:
    void ConvertInternal(Json& json) const override;
};

}  // namespace Brisendo::Saves
