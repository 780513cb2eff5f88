#pragma once

#include <Brisendo.Saves/SaveComponentTypes.h>
#include <Brisendo.Saves/SaveModel.h>
#include <Brisendo.Saves/SaveValueTypes.h>

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Brisendo::Saves {

// The save-name table: save name to record type. Of two types declaring the same name, the one
// registered last keeps it.
class SaveTypeTable {
public:
    explicit SaveTypeTable(const std::vector<SaveComponentType>& registrations);

    const SaveComponentType* FindByName(std::string_view saveName) const;
    // The save name whose type is exactly `type`, if any.
    const SaveComponentType* FindByType(const std::type_index& type) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, SaveComponentType, std::less<>> byName_;
    std::map<std::type_index, std::string> nameOfType_;
};

// Reads and writes the whole save document:
//   { "header": { "saveDate": <date-time>, "serializationVersion": 8 }, "<save name>": {record}, ... }
class SaveModelConverter {
public:
    static constexpr const char* HeaderKey = "header";

    // Built on first use from every registered type with a save name.
    static const SaveTypeTable& SaveTypes();

    // The header, then each record under its save name in the order of the components; records
    // whose type has no save name are left out.
    static Json Write(const SaveModel& model);

    // Members other than the header and known save names are ignored; of two records of one type
    // the later wins; a document without a header gets one made now. Throws for a second header
    // ("Duplicate header in save file"), for a value that is not a save record ("Type {0} is not
    // ISaveComponent!"), and for members that do not fit their types.
    static SaveModel Read(const Json& json);
};

}  // namespace Brisendo::Saves
