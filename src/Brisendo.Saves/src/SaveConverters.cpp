/*
 * Brings a save document to a later version by editing it in place. SaveConverter runs its steps
 * in order, and each is asked about the document as the step before left it. An incremental step
 * decides by the version number in the header.
 */
#include <Brisendo.Saves/DropOlderSavesConverter.h>
#include <Brisendo.Saves/SaveConverter.h>
#include <Brisendo.Saves/SaveFromNewVersionConverter.h>
#include <Brisendo.Saves/SaveModelConverter.h>
#include <Serialization/JsonMembers.h>

#include <stdexcept>
#include <string>

namespace Brisendo::Saves {
namespace {
const char* const VersionKey = "serializationVersion";
}

// A document without a header is merely not convertible, but a header without a readable version
// is an error and throws.
bool IncrementalSaveConverter::CanConvert(const Json& json) const {
    if (!json.is_object()) return false;
    const auto header = json.find(SaveModelConverter::HeaderKey);
    if (header == json.end()) return false;
    if (!header->is_object()) throw std::runtime_error("The save header is not an object");
    const auto version = header->find(VersionKey);
    if (version == header->end() || version->is_null()) throw std::runtime_error("The save header has no \"serializationVersion\"");
    std::int32_t number = 0;
    try {
        ::Serialization::FromJson(*version, number);
    } catch (const ::Serialization::JsonReadError& error) {
        // The path is built from the inside out: the version member first, then the header around
        // it.
        throw error.InMember(VersionKey).InMember(SaveModelConverter::HeaderKey);
    }
    return CanConvertFromVersion(number);
}

void IncrementalSaveConverter::Convert(Json& json) const {
    // Stamped before ConvertInternal runs, so a conversion that keeps only the header carries the
    // new version along.
    json[SaveModelConverter::HeaderKey][VersionKey] = std::to_string(GoalVersion());
    ConvertInternal(json);
}

// Everything but the header is dropped: {header, a, b} becomes {header}, and a document without
// one becomes {}.
void SaveFromNewVersionConverter::ConvertInternal(Json& json) const {
    Json kept = Json::object();
    if (const auto header = json.find(SaveModelConverter::HeaderKey); header != json.end()) {
        kept[SaveModelConverter::HeaderKey] = std::move(*header);
    }
    json = std::move(kept);
}

SaveConverter::SaveConverter() { chain_.push_back(std::make_unique<DropOlderSavesConverter>(Serialization::MinimumVersion)); }

Json* SaveConverter::ConvertToLatest(Json* json) {
    if (json == nullptr) return nullptr;
    for (const auto& step : chain_) {
        if (step->CanConvert(*json)) step->Convert(*json);
    }
    return json;
}

}  // namespace Brisendo::Saves
