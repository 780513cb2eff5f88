#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Object.h>
#include <Engine/Ui/Text.h>

#include <string>

namespace Brisendo::DebugPanel {

// The title line above one section of the debug panel.
class DebugComponentHeader : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> header;  // scene-set; the first text below the header when not set

    void SetHeader(const std::string& text);
    // What the header shows ("" without a text).
    std::string HeaderText() const;

private:
    Engine::Text* Label() const;
};

}  // namespace Brisendo::DebugPanel
