#pragma once

#include <Brisendo.Saves/ISaveConverter.h>
#include <Brisendo.Saves/IncrementalSaveConverter.h>

#include <memory>
#include <vector>

namespace Brisendo::Saves {

// Runs the chain of version steps in order; each step that accepts the document converts it. The
// chain of this program drops documents older than Serialization::MinimumVersion.
class SaveConverter final : public ISaveConverter {
public:
    SaveConverter();
    explicit SaveConverter(std::vector<std::unique_ptr<IncrementalSaveConverter>> chain) : chain_(std::move(chain)) {}

    Json* ConvertToLatest(Json* json) override;

    const std::vector<std::unique_ptr<IncrementalSaveConverter>>& chain() const { return chain_; }

private:
    std::vector<std::unique_ptr<IncrementalSaveConverter>> chain_;
};

}  // namespace Brisendo::Saves
