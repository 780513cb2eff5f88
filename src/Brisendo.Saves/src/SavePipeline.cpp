#include <Brisendo.Saves/SavePipeline.h>
#include <Engine/Log.h>
#include <Inject/InjectionBinder.h>
#include <Inject/TypeName.h>
#include <Serialization/JsonText.h>

#include <stdexcept>

namespace Brisendo::Saves {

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
        Json* document = converter->ConvertToLatest(json ? &*json : nullptr);
        co_return SaveParsingResult{parser->FromJson(document), false};
    } catch (const std::exception& error) {
        Engine::Log::Error("Error while processing save by " + readerName + ": " + error.what());
    }
    co_return SaveParsingResult::Corrupted();
}

std::string SavePipeline::ToJson(const SaveModel& model) const { return ::Serialization::ToText(SaveParser->ToJson(model), 2); }

}  // namespace Brisendo::Saves
