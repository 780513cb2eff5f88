#include <Brisendo.Saves/SaveModelConverter.h>
#include <Brisendo.Saves/SavePipeline.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Inject/InjectionBinder.h>
#include <Inject/TypeName.h>
#include <Serialization/JsonText.h>

#include <stdexcept>

namespace Brisendo::Saves {
namespace {

// Members of a document besides its header: the records it holds (or held, before conversion).
std::size_t RecordMembers(const Json* document) {
    if (document == nullptr || !document->is_object()) return 0;
    return document->size() - document->count(SaveModelConverter::HeaderKey);
}

void KeepAside(ISaveIoReader& reader, const std::string& readerName) {
    Engine::Guarded(readerName, "KeepAsideBeforeNextWrite", [&] { reader.KeepAsideBeforeNextWrite(); });
}

}  // namespace

void SavePipeline::InjectFrom(Inject::InjectionBinder& binder) {
    SavePacker = binder.GetInstance<ISavePacker>();
    SaveConverter = binder.GetInstance<ISaveConverter>();
    SaveParser = binder.GetInstance<ISaveParser>();
}

AsyncTools::Task<SaveParsingResult> SavePipeline::GetSaveModelAsync(std::shared_ptr<ISaveIoReader> reader, std::optional<std::string> cid) {
    // The services are kept by the flow itself, whatever happens to the pipeline meanwhile.
    const auto packer = SavePacker;
    const auto converter = SaveConverter;
    const auto parser = SaveParser;
    std::string readerName = "null";
    if (reader) {
        const ISaveIoReader& source = *reader;
        readerName = Inject::TypeName(typeid(source));
    }
    try {
        if (!reader) throw std::invalid_argument("There is no save reader");
        const std::optional<Bytes> bytes = co_await reader->Read(cid);
        if (!bytes) co_return SaveParsingResult::Empty();
        std::optional<Json> json = packer->Unpack(bytes);
        const std::size_t storedRecords = RecordMembers(json ? &*json : nullptr);
        Json* document = converter->ConvertToLatest(json ? &*json : nullptr);
        // A document too old to load is dropped and the game starts as new; the player's records are
        // still in the file, and are kept before the first save replaces them.
        if (storedRecords > 0 && RecordMembers(document) == 0) KeepAside(*reader, readerName);
        co_return SaveParsingResult{parser->FromJson(document), false};
    } catch (const std::exception& error) {
        Engine::Log::Error("Error while processing save by " + readerName + ": " + error.what());
    }
    if (reader) KeepAside(*reader, readerName);
    co_return SaveParsingResult::Corrupted();
}

std::string SavePipeline::ToJson(const SaveModel& model) const { return ::Serialization::ToText(SaveParser->ToJson(model), 2); }

}  // namespace Brisendo::Saves
