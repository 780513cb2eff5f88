#pragma once

#include <Brisendo.Configs/IConfigParser.h>

namespace Brisendo::Configs {

// Reads configuration texts with the program's JSON rules (Serialization/JsonMembers.h): "$type"
// honoured where a value's type may differ from the declared one, null values ignored, enumerations
// by name or number, members the class does not declare ignored.
class Parser final : public IConfigParser {
public:
    void ParseJsonInto(const std::string& text, const JsonTarget& target) const override;
};

}  // namespace Brisendo::Configs
