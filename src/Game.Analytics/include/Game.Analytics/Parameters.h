#pragma once

#include <Brisendo.Analytics/EventParameters.h>

#include <string>
#include <utility>

namespace Game::Analytics {

// Builds an event's parameters one entry at a time:
//   Parameters::Value().Add("attempt", 3).Add("result", std::string("win")).Dictionary
class Parameters {
public:
    Brisendo::Analytics::EventParameters Dictionary;

    static Parameters Value() { return Parameters(); }

    // Stores the entry, replacing one of the same name.
    Parameters& Add(const std::string& key, Brisendo::Analytics::ParameterValue value) {
        Dictionary.insert_or_assign(key, std::move(value));
        return *this;
    }
    // A text literal is a text, never a flag.
    Parameters& Add(const std::string& key, const char* text) { return Add(key, std::string(text)); }
};

}  // namespace Game::Analytics
