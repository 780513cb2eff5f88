/*
 * Parses a JSON text and passes the document to the target's own reader, together with its object.
 */
#include <Brisendo.Configs/Parser.h>

namespace Brisendo::Configs {

void Parser::ParseJsonInto(const std::string& text, const JsonTarget& target) const {
    const Serialization::Json document = Serialization::ParseJsonDocument(text);
    target.read(document, target.object);
}

}  // namespace Brisendo::Configs
