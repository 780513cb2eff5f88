/*
 * Reads and writes the title through Label, which looks the text up on each call; without a text,
 * writing does nothing and reading gives an empty string.
 */
#include <Brisendo.DebugPanel/DebugComponentHeader.h>
#include <Engine/SceneObject.h>

namespace Brisendo::DebugPanel {

Engine::Text* DebugComponentHeader::Label() const {
    if (Engine::Text* text = header.Get()) return text;
    return sceneObject().GetComponentInChildren<Engine::Text>(true);
}

void DebugComponentHeader::SetHeader(const std::string& text) {
    if (Engine::Text* label = Label()) label->SetText(text);
}

std::string DebugComponentHeader::HeaderText() const {
    const Engine::Text* label = Label();
    return label != nullptr ? label->text() : std::string();
}

}  // namespace Brisendo::DebugPanel
