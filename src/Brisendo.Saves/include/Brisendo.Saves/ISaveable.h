#pragma once

#include <Brisendo.Saves/ISaveComponent.h>
#include <Brisendo.Saves/SaveValueTypes.h>

#include <memory>
#include <type_traits>

namespace Brisendo::Saves {

// A component whose state goes into the save document as one record. ISaveable<> is the untyped
// contract every component has; ISaveable<T> the typed one for its record type T.
template <class T = void>
class ISaveable;

template <>
class ISaveable<void> {
public:
    virtual ~ISaveable() = default;
    // The state of a new player.
    virtual void PrepareInitial() = 0;
    // After every component of a loaded document has received its record.
    virtual void OnPostLoad(Duration timeSinceSave, DateTime utcNow) = 0;
};

template <class T>
class ISaveable {
    static_assert(std::is_base_of_v<ISaveComponent, T>, "a saveable's record type must be an ISaveComponent");

public:
    virtual ~ISaveable() = default;
    // A new record describing the current state; it must share nothing mutable with the live state,
    // since it is turned into JSON on a worker thread.
    virtual std::shared_ptr<T> Serialize() = 0;
    // Take over the state of `save`; `lastSaveTime` is the document's timestamp (UTC).
    virtual void Deserialize(const T& save, DateTime lastSaveTime) = 0;
};

}  // namespace Brisendo::Saves
