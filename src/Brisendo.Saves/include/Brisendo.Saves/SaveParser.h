#pragma once

#include <Brisendo.Saves/ISaveParser.h>

namespace Brisendo::Saves {

// The document converter behind ISaveParser. It keeps no state, so any thread may use it.
class SaveParser final : public ISaveParser {
public:
    std::shared_ptr<SaveModel> FromJson(const Json* json) const override;
    Json ToJson(const SaveModel& saveModel) const override;
};

}  // namespace Brisendo::Saves
