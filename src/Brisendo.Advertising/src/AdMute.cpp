#include "AdMute.h"

#include <AsyncTools/AsyncTools.h>
#include <Engine/Guard.h>

#include <stdexcept>
#include <utility>

namespace Brisendo::Advertising {

AdMute::AdMute(Inject::LazyInject<Sounds::ISounds>& sounds) {
    if (!Engine::Guarded("Advertiser", "Mute", [&] { sounds_ = sounds.Value(); })) return;
    // Unmute follows even when Mute fails halfway: whatever it silenced is given back.
    Engine::Guarded("Advertiser", "Mute", [&] { sounds_->Mute(); });
}

void AdMute::End() noexcept {
    auto sounds = std::exchange(sounds_, nullptr);
    if (!sounds) return;
    auto unmute = [sounds] { Engine::Guarded("Advertiser", "Unmute", [&] { sounds->Unmute(); }); };
    // A task dropped on another thread destroys the waiting coroutine there; the sound service is
    // the main thread's, so the unmute goes to it.
    if (!AsyncTools::IsMainThread()) {
        std::shared_ptr<AsyncTools::SynchronizationContext> main;
        try {
            main = AsyncTools::MainThreadContext();
        } catch (const std::logic_error&) {
            // No main thread recorded (the asynchronous tools are not initialised): nowhere to post.
        }
        if (main) {
            Engine::Guarded("Advertiser", "Unmute", [&] { main->Post(unmute); });
            return;
        }
    }
    unmute();
}

}  // namespace Brisendo::Advertising
