/*
 * Converts between a save model and its JSON document, which holds the header and, beside it, one
 * member per component under its save name. SaveTypeTable links names and types in both
 * directions. Write goes from a record's dynamic type to its name, and Read from a member's name
 * to its type; both pass over what the table does not know.
 */
#include <Brisendo.Saves/SaveModelConverter.h>
#include <Serialization/JsonMembers.h>

#include <map>
#include <optional>
#include <stdexcept>

namespace Brisendo::Saves {

// The later registration of a name wins, and the second pass needs the finished result of the
// first. With A as "x", B as "x" and A as "y", "x" belongs to B and "y" to A. Had B not come
// between, both names would still read as A, but A would be written as "y".
SaveTypeTable::SaveTypeTable(const std::vector<SaveComponentType>& registrations) {
    for (const auto& registration : registrations) byName_.insert_or_assign(registration.Attribute.Name, registration);
    // A type's name is the last one it was registered under that it still holds.
    for (const auto& registration : registrations) {
        const auto held = byName_.find(registration.Attribute.Name);
        if (held != byName_.end() && held->second.Type == registration.Type) {
            nameOfType_.insert_or_assign(registration.Type, registration.Attribute.Name);
        }
    }
}

const SaveComponentType* SaveTypeTable::FindByName(std::string_view saveName) const {
    const auto found = byName_.find(saveName);
    // The pointer refers to an entry inside the table and is valid only as long as the table is.
    return found == byName_.end() ? nullptr : &found->second;
}

const SaveComponentType* SaveTypeTable::FindByType(const std::type_index& type) const {
    const auto name = nameOfType_.find(type);
    return name == nameOfType_.end() ? nullptr : FindByName(name->second);
}

std::vector<std::string> SaveTypeTable::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : byName_) names.push_back(name);
    return names;
}

const SaveTypeTable& SaveModelConverter::SaveTypes() {
    // Built once, on the first call; a type registered after that is not seen, so registration
    // must be finished before the first read or write.
    static const SaveTypeTable table(SaveComponentTypes::Registered());
    return table;
}

Json SaveModelConverter::Write(const SaveModel& model) {
    const SaveTypeTable& types = SaveTypes();
    Json json = Json::object();
    json[HeaderKey] = ::Serialization::ToJson(model.Header);
    for (const auto& component : model.Components) {
        if (!component) continue;
        const ISaveComponent& record = *component;
        const SaveComponentType* type = types.FindByType(typeid(record));
        // A type registered without a Write function can still be loaded, but its records are not
        // stored again.
        if (type == nullptr || !type->Write) continue;
        json[type->Attribute.Name] = type->Write(record);
    }
    return json;
}

SaveModel SaveModelConverter::Read(const Json& json) {
    if (!json.is_object()) {
        throw ::Serialization::JsonReadError("Cannot read a save document from " + std::string(json.type_name()) +
                                             ": a JSON object is expected.");
    }
    const SaveTypeTable& types = SaveTypes();
    std::optional<SerializationHeader> header;
    std::vector<std::shared_ptr<ISaveComponent>> components;
    std::map<std::type_index, std::size_t> slotOfType;  // a later record of a type takes the earlier one's place

    for (auto member = json.begin(); member != json.end(); ++member) {
        const std::string& key = member.key();
        if (key == HeaderKey) {
            if (header) throw std::runtime_error("Duplicate header in save file");
            // Members the header does not carry keep these values.
            SerializationHeader read(::Serialization::NowUtc());
            try {
                ::Serialization::FromJson(member.value(), read);
            } catch (const ::Serialization::JsonReadError& error) {
                throw error.InMember(key);
            }
            header = read;
            continue;
        }
        const SaveComponentType* type = types.FindByName(key);
        // A member with an unknown name does not reach the model, so writing that model later
        // leaves it out.
        if (type == nullptr) continue;
        std::shared_ptr<ISaveComponent> record;
        try {
            record = type->Read(member.value());
        } catch (const ::Serialization::JsonReadError& error) {
            throw error.InMember(key);
        }
        // Has to come before the dereference below, which needs a record to ask for its type.
        if (!record) throw std::runtime_error("Type " + type->TypeName + " is not ISaveComponent!");
        const ISaveComponent& read = *record;
        // The record's actual type is the key here, not the registered one, so two names that
        // produce the same type share a slot.
        const std::type_index actual = typeid(read);
        if (const auto slot = slotOfType.find(actual); slot != slotOfType.end()) {
            // If "x" and "y" both give an A and "x" comes first, at index 0, the record of "y"
            // replaces it there and the list does not grow.
            components[slot->second] = std::move(record);
        } else {
            // The size before the push is the index that the new record is about to get.
            slotOfType.emplace(actual, components.size());
            components.push_back(std::move(record));
        }
    }
    // A document without a header is accepted and gets a default one with the current time.
    if (!header) header = SerializationHeader(::Serialization::NowUtc());
    return SaveModel(*header, std::move(components));
}

}  // namespace Brisendo::Saves
