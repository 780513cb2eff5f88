#include <Brisendo.Saves/SaveComponentTypes.h>

namespace Brisendo::Saves {

std::vector<SaveComponentType>& SaveComponentTypes::Storage() {
    static std::vector<SaveComponentType> types;
    return types;
}

bool SaveComponentTypes::Register(SaveComponentType type) {
    Storage().push_back(std::move(type));
    return true;
}

const std::vector<SaveComponentType>& SaveComponentTypes::Registered() { return Storage(); }

}  // namespace Brisendo::Saves
