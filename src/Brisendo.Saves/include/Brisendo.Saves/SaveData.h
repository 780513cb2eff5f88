#pragma once

#include <Brisendo.Saves/SaveModel.h>
#include <Brisendo.Saves/SaveParsingResult.h>

#include <memory>

namespace Brisendo::Saves {

// A loaded or made document, with where it came from.
class SaveData {
public:
    virtual ~SaveData() = default;

    std::shared_ptr<SaveModel> Result;  // may be absent
    bool HasErrors = false;

    virtual bool IsLocalSave() const { return false; }
    virtual bool IsInitial() const { return false; }

    bool IsEmpty() const { return Result == nullptr || Result->Components.empty(); }
    bool SaveCameFromNewerBuild() const { return Result != nullptr && Result->CameFromNewBuild(); }

protected:
    SaveData() = default;
    explicit SaveData(const SaveParsingResult& parsed) : Result(parsed.SaveModel), HasErrors(parsed.HasErrors) {}
    explicit SaveData(std::shared_ptr<SaveModel> model) : Result(std::move(model)) {}
};

// From the local source, or made by the saver.
class LocalSaveData final : public SaveData {
public:
    explicit LocalSaveData(const SaveParsingResult& parsed) : SaveData(parsed) {}
    explicit LocalSaveData(std::shared_ptr<SaveModel> model) : SaveData(std::move(model)) {}
    bool IsLocalSave() const override { return true; }
};

// From the remote source.
class RemoteSaveData final : public SaveData {
public:
    explicit RemoteSaveData(const SaveParsingResult& parsed) : SaveData(parsed) {}
    explicit RemoteSaveData(std::shared_ptr<SaveModel> model) : SaveData(std::move(model)) {}
};

// Nothing usable was found: the game starts as new.
class InitialSaveData final : public SaveData {
public:
    InitialSaveData() = default;
    bool IsInitial() const override { return true; }
};

}  // namespace Brisendo::Saves
