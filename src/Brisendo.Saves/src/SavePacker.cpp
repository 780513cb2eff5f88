#include "Utf16Text.h"

#include <Brisendo.Saves/EncryptionHelper.h>
#include <Brisendo.Saves/SaveModelConverter.h>
#include <Brisendo.Saves/SavePacker.h>
#include <Engine/Log.h>
#include <Serialization/Bson.h>

#include <bson/bson.h>

#include <cstring>
#include <stdexcept>

namespace Brisendo::Saves {
namespace {

const char* const DuplicateHeader = "Duplicate header in save file";

// One BSON document from the start of the plain text, as long as its length prefix says.
ByteView FirstDocument(const Bytes& plain) {
    if (plain.size() < 4) return plain;
    const std::uint32_t length = plain[0] | (plain[1] << 8) | (plain[2] << 16) | (static_cast<std::uint32_t>(plain[3]) << 24);
    if (length < 5 || length > plain.size()) return plain;
    return ByteView(plain.data(), length);
}

// Decoders keep one value of a repeated key, so a second header would vanish silently; the document
// is checked for it on its way in, where the repetition can still be seen.
void RejectRepeatedHeader(ByteView document) {
    bson_t root;
    if (!bson_init_static(&root, document.data(), document.size())) return;  // already validated by the decoder
    bson_iter_t member;
    if (!bson_iter_init(&member, &root)) return;
    int headers = 0;
    while (bson_iter_next(&member)) {
        if (std::strcmp(bson_iter_key(&member), SaveModelConverter::HeaderKey) == 0 && ++headers > 1) {
            throw std::runtime_error(DuplicateHeader);
        }
    }
}

Json ParseTextDocument(const std::string& text) {
    int headers = 0;
    const Json::parser_callback_t check = [&headers](int depth, Json::parse_event_t event, Json& parsed) {
        // As deep as the binary form allows, so that whatever is loaded can be saved again.
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= ::Serialization::MaxBsonDepth) throw std::runtime_error("The save text nests too deeply");
        if (event == Json::parse_event_t::key && depth == 1 && parsed == SaveModelConverter::HeaderKey && ++headers > 1) {
            throw std::runtime_error(DuplicateHeader);
        }
        return true;
    };
    Json document = Json::parse(text, check, true, true);
    if (!document.is_object()) throw std::runtime_error("The save text is not a JSON object");
    return document;
}

}  // namespace

SavePacker::SavePacker() : SavePacker(SaveEncryptionSettings::Load()) {}

SavePacker::SavePacker(const SaveEncryptionSettings& settings)
    : key_(std::async(std::launch::async, [keyData = settings.KeyData, salt = settings.Sgs] {
          Bytes key = EncryptionHelper::GenerateKey(keyData, salt, KeySize / 8);
          // One empty block packed here readies what the cryptography library sets up on its first
          // use for the whole process (its cipher and its random generator), which the first save
          // would otherwise wait for. A failure here comes again at that save, which reports it.
          try {
              Bytes scratch;
              EncryptionHelper::Encryptor(key, scratch, KeySize).FlushFinalBlock();
          } catch (const std::exception&) {
          }
          return key;
      }).share()) {}

const Bytes& SavePacker::Key() const { return key_.get(); }

Bytes SavePacker::Pack(const Json& json) const {
    Bytes stream;
    EncryptingStream encryptor = EncryptionHelper::Encryptor(Key(), stream, KeySize);
    const Bytes bson = ::Serialization::ToBson(json);
    stream.reserve(stream.size() + bson.size() + 16);
    encryptor.Write(bson);
    encryptor.FlushFinalBlock();
    return stream;
}

std::optional<Json> SavePacker::Unpack(const std::optional<Bytes>& raw) const {
    if (!raw) return std::nullopt;
    // Outside the attempt below: a key that could not be derived is that error, not unreadable bytes.
    const Bytes& key = Key();
    std::optional<Json> document;
    Bytes plain;
    ByteView encoded;
    try {
        DecryptingStream decryptor = EncryptionHelper::Decryptor(key, *raw, KeySize);
        plain = decryptor.ReadToEnd();
        encoded = FirstDocument(plain);
        document = ::Serialization::FromBson(encoded);
    } catch (const std::exception&) {
        Engine::Log::Warning("Can not decrypt save. May be, raw data is a text string");
    }
    if (document) {
        RejectRepeatedHeader(encoded);
        return document;
    }
    return ParseTextDocument(detail::Utf16LeToUtf8(*raw));
}

}  // namespace Brisendo::Saves
