/*
 * Turns a save file into indented JSON text. The file's bytes go through the packer's Unpack, and
 * the members are then copied into a new object, header first. A missing file, bytes that cannot
 * be unpacked and a document that is not an object each end in an exception.
 */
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
    std::optional<Json> document;
    try {
        document = packer.Unpack(bytes);
    } catch (const std::exception&) {
        // The parser's own message would speak of a position in text the file never was.
        document.reset();
    }
    if (!document || !document->is_object()) {
        throw std::runtime_error(path.string() + " is not a save file: it cannot be decrypted with this game's settings and is not JSON text");
    }
    Json ordered = Json::object();
    if (const auto header = document->find(SaveModelConverter::HeaderKey); header != document->end()) {
        ordered[SaveModelConverter::HeaderKey] = *header;
    }
    for (auto member = document->begin(); member != document->end(); ++member) {
        // The header was inserted above; the others follow in the order the document gives them.
        if (member.key() != SaveModelConverter::HeaderKey) ordered[member.key()] = member.value();
    }
    return ::Serialization::ToText(ordered, 2);
}

std::string DumpSaveFile(const std::filesystem::path& path) {
    // The default packer loads the encryption settings through the engine, so this overload throws
    // when none is running.
    const SavePacker packer;
    return DumpSaveFile(path, packer);
}

}  // namespace Brisendo::Saves
