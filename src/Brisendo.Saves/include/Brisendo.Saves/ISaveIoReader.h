#pragma once

#include <AsyncTools/Task.h>
#include <Brisendo.Saves/SaveValueTypes.h>

#include <optional>
#include <string>

namespace Brisendo::Saves {

// A source of saves: the stored bytes, or nothing when there is no save.
class ISaveIoReader {
public:
    virtual ~ISaveIoReader() = default;
    virtual AsyncTools::Task<std::optional<Bytes>> Read(const std::optional<std::string>& key) = 0;
};

}  // namespace Brisendo::Saves
