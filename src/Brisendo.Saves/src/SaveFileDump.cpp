#include "PosixFiles.h"

#include <Brisendo.Saves/SaveFileDump.h>
#include <Brisendo.Saves/SaveModelConverter.h>
#include <Brisendo.Saves/SavePacker.h>
#include <Serialization/JsonText.h>

#include <stdexcept>

namespace Brisendo::Saves {

std::string DumpSaveFile(const std::filesystem::path& path, const ISavePacker& packer) {
    const std::optional<Bytes> bytes = detail::ReadWholeFile(path.string());
    if (!bytes) throw std::runtime_error("There is no save file at " + path.string());
    const std::optional<Json> document = packer.Unpack(bytes);
    Json ordered = Json::object();
    if (const auto header = document->find(SaveModelConverter::HeaderKey); header != document->end()) {
        ordered[SaveModelConverter::HeaderKey] = *header;
    }
    for (auto member = document->begin(); member != document->end(); ++member) {
        if (member.key() != SaveModelConverter::HeaderKey) ordered[member.key()] = member.value();
    }
    return ::Serialization::ToText(ordered, 2);
}

std::string DumpSaveFile(const std::filesystem::path& path) {
    const SavePacker packer;
    return DumpSaveFile(path, packer);
}

}  // namespace Brisendo::Saves
