#pragma once

#include <AsyncTools/Task.h>
#include <Brisendo.Saves/ISaveConverter.h>
#include <Brisendo.Saves/ISaveIoReader.h>
#include <Brisendo.Saves/ISavePacker.h>
#include <Brisendo.Saves/ISaveParser.h>
#include <Brisendo.Saves/SaveParsingResult.h>
#include <Inject/Injectable.h>

#include <memory>
#include <optional>
#include <string>

namespace Brisendo::Saves {

// From a source's bytes to a document: read, unpack, convert, parse.
class SavePipeline : public virtual Inject::IInjectable {
public:
    std::shared_ptr<ISavePacker> SavePacker;
    std::shared_ptr<ISaveConverter> SaveConverter;
    std::shared_ptr<ISaveParser> SaveParser;

    SavePipeline() = default;
    SavePipeline(std::shared_ptr<ISavePacker> packer, std::shared_ptr<ISaveConverter> converter, std::shared_ptr<ISaveParser> parser)
        : SavePacker(std::move(packer)), SaveConverter(std::move(converter)), SaveParser(std::move(parser)) {}

    void InjectFrom(Inject::InjectionBinder& binder) override;

    // Empty when the source has no save; Corrupted (with the error logged) when anything fails.
    AsyncTools::Task<SaveParsingResult> GetSaveModelAsync(std::shared_ptr<ISaveIoReader> reader, std::optional<std::string> cid);

    // The document as indented JSON text, for diagnostics.
    std::string ToJson(const SaveModel& model) const;
};

}  // namespace Brisendo::Saves
