#pragma once

#include <AsyncTools/Task.h>
#include <Brisendo.Saves/SaveValueTypes.h>

#include <optional>
#include <string>

namespace Brisendo::Saves {

// A store of saves: true once the data is stored.
class ISaveIoWriter {
public:
    virtual ~ISaveIoWriter() = default;
    virtual AsyncTools::Task<bool> Write(const Bytes& data, const std::optional<std::string>& key) = 0;
};

}  // namespace Brisendo::Saves
