#pragma once

#include <Brisendo.Saves/SaveModel.h>

#include <memory>

namespace Brisendo::Saves {

// What reading one source gave: a document, nothing (Empty), or nothing because of errors (Corrupted).
struct SaveParsingResult {
    std::shared_ptr<Saves::SaveModel> SaveModel;
    bool HasErrors = false;

    bool IsEmpty() const { return SaveModel == nullptr; }

    static SaveParsingResult Empty() { return {nullptr, false}; }
    static SaveParsingResult Corrupted() { return {nullptr, true}; }
};

}  // namespace Brisendo::Saves
