#pragma once

#include <Brisendo.Saves/SaveModel.h>
#include <Brisendo.Saves/SaveValueTypes.h>

#include <memory>

namespace Brisendo::Saves {

// Turns the JSON document into a SaveModel and back.
class ISaveParser {
public:
    virtual ~ISaveParser() = default;
    // Null for an absent document.
    virtual std::shared_ptr<SaveModel> FromJson(const Json* json) const = 0;
    virtual Json ToJson(const SaveModel& saveModel) const = 0;
};

}  // namespace Brisendo::Saves
