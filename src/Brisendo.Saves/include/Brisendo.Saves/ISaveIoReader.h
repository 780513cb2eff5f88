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
    // What Read gave could not be read or applied: the source keeps that stored save before anything
    // replaces it, so that a damaged save is never lost to the next write. A source that cannot keep
    // anything ignores it.
    virtual void KeepAsideBeforeNextWrite() {}
};

}  // namespace Brisendo::Saves
