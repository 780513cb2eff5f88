#pragma once

#include <Brisendo.Saves/IncrementalSaveConverter.h>

namespace Brisendo::Saves {

// Documents older than the minimum are dropped: every member goes, the header too.
class DropOlderSavesConverter final : public IncrementalSaveConverter {
public:
    explicit DropOlderSavesConverter(std::int32_t minVersionNotToDrop) : minVersionNotToDrop_(minVersionNotToDrop) {}

    bool CanConvertFromVersion(std::int32_t version) const override { return version < minVersionNotToDrop_; }
    std::int32_t GoalVersion() const override { return minVersionNotToDrop_; }

protected:
    void ConvertInternal(Json& json) const override { json = Json::object(); }

private:
    std::int32_t minVersionNotToDrop_;
};

}  // namespace Brisendo::Saves
