/*
 * A fader without animation: both directions call onFinished, if set, before they return.
 */
#include <Brisendo.Ui/UiFader.h>

namespace Brisendo::Ui {

void DefaultFader::FadeIn(FadeFinished onFinished) {
    if (onFinished) onFinished();
}

void DefaultFader::FadeOut(FadeFinished onFinished) {
    if (onFinished) onFinished();
}

}  // namespace Brisendo::Ui
