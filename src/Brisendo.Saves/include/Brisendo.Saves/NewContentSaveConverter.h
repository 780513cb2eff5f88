#pragma once

#include <Brisendo.Saves/IncrementalSaveConverter.h>

namespace Brisendo::Saves {

// A version step whose content needs no change: only the version moves.
class NewContentSaveConverter final : public IncrementalSaveConverter {
public:
    NewContentSaveConverter(std::int32_t from, std::int32_t to) : from_(from), to_(to) {}

    bool CanConvertFromVersion(std::int32_t version) const override { return version == from_; }
    std::int32_t GoalVersion() const override { return to_; }

protected:
    void ConvertInternal(Json&) const override {}

private:
    std::int32_t from_;
    std::int32_t to_;
};

}  // namespace Brisendo::Saves
