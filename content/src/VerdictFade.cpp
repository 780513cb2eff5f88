/*
 * Keeps a word visible for the hold time, lowers its alpha to zero over the fade time, then
 * deactivates the object; enabling it or changing the text starts over.
 */
#include "VerdictFade.h"

#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Text.h>

#include <algorithm>

namespace Content {

void VerdictFade::OnEnable() { Restart(); }

void VerdictFade::Restart() {
    if (!text_) text_ = GetComponent<Engine::Text>();
    Engine::Text* text = text_.Get();
    if (text == nullptr) return;
    // Taken only once: on later restarts the text may carry a faded alpha.
    if (!haveColour_) {
        colour_ = text->color();
        haveColour_ = true;
    }
    text->SetColor(colour_);
    shown_ = text->text();
    elapsed_ = 0.f;
}

void VerdictFade::Update() {
    Engine::Text* text = text_.Get();
    if (text == nullptr) return;
    if (text->text() != shown_) Restart();
    elapsed_ += Engine::GetTime().unscaledDeltaTime;
    // With the defaults, 1.1 seconds elapsed gives 0.5.
    const float faded = fadeSeconds > 0.f ? std::clamp((elapsed_ - holdSeconds) / fadeSeconds, 0.f, 1.f)
                                          : (elapsed_ >= holdSeconds ? 1.f : 0.f);
    Engine::Color colour = colour_;
    colour.a *= 1.f - faded;
    text->SetColor(colour);
    if (faded >= 1.f) sceneObject().SetActive(false);
}

}  // namespace Content
