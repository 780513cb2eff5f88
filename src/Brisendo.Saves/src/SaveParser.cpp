/*
 * Turns a JSON document into a save model and back through SaveModelConverter, handing a null
 * document on as a null model.
 */
#include <Brisendo.Saves/SaveModelConverter.h>
#include <Brisendo.Saves/SaveParser.h>

namespace Brisendo::Saves {

std::shared_ptr<SaveModel> SaveParser::FromJson(const Json* json) const {
    if (json == nullptr) return nullptr;
    return std::make_shared<SaveModel>(SaveModelConverter::Read(*json));
}

Json SaveParser::ToJson(const SaveModel& saveModel) const { return SaveModelConverter::Write(saveModel); }

}  // namespace Brisendo::Saves
