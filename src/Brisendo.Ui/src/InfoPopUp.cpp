/*
 * Fills a text pop-up and makes it close itself after its lifetime. Prepare gives way to a pop-up
 * that already shows the same text; otherwise it sets the text and starts a delayed Close. Options
 * must be set before the call.
 */
#include <Brisendo.Ui/InfoPopUp.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/Ui/Text.h>
#include <Tween/Tween.h>

#include <cmath>

namespace Brisendo::Ui {

std::shared_ptr<InfoPopUpOptions> InfoPopUp::DefaultOptions() { return std::make_shared<InfoPopUpOptions>(); }

void InfoPopUp::Prepare() {
    for (InfoPopUp* other : Engine::Runtime::Current().FindObjectsOfType<InfoPopUp>()) {
        if (other == this || other->sceneObject().destroyRequested() || !other->Options) continue;
        if (other->Options->Text == Options->Text) {
            // The earlier one stays; this one goes without its closing notifications.
            Engine::Destroy(sceneObject());
            return;
        }
    }
    if (text) text->SetText(Options->Text);
    float seconds = lifetime;
    // The finite test catches NaN, which a comparison with 0 lets through; NaN, infinity and -2
    // all become 0.
    if (!std::isfinite(seconds) || seconds < 0.f) {
        Engine::Log::Warning("InfoPopUp " + sceneObject().name() +
                             " has an invalid lifetime; it closes at once");
        seconds = 0.f;
    }
    Engine::Ref<InfoPopUp> self(this);
    Tween::DelayedCall(
        seconds,
        [self] {
            if (self) self->Close();
        },
        true)
        .SetTarget(*this);
}

}  // namespace Brisendo::Ui
