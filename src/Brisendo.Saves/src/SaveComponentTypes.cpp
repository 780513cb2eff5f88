/*
 * Keeps the process-wide list of save component types in the order of registration, created on
 * first use.
 */
#include <Brisendo.Saves/SaveComponentTypes.h>

namespace Brisendo::Saves {

std::vector<SaveComponentType>& SaveComponentTypes::Storage() {
    static std::vector<SaveComponentType> types;
    return types;
}

bool SaveComponentTypes::Register(SaveComponentType type) {
    auto& types = Storage();
    // A program that boots twice (tests, benchmarks) registers its libraries twice.
    for (auto registered = types.rbegin(); registered != types.rend(); ++registered) {
        // Only the latest entry of a name decides: after A and then B under one name, registering
        // A again appends it, which makes it the latest once more.
        if (registered->Attribute.Name != type.Attribute.Name) continue;
        if (registered->Type == type.Type) return true;
        break;
    }
    types.push_back(std::move(type));
    return true;
}

const std::vector<SaveComponentType>& SaveComponentTypes::Registered() { return Storage(); }

}  // namespace Brisendo::Saves
