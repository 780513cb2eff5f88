#include <Desktop/DesktopHost.h>

#include "Gamepads.h"

#include <App/GameHost.h>
#include <App/StopSignals.h>
#include <Brisendo.Sounds/SoundsView.h>
#include <Desktop/AudioOut.h>
#include <Desktop/FrameClock.h>
#include <Desktop/GlWindow.h>
#include <Desktop/InputMapper.h>
#include <Desktop/Renderer.h>
#include <Engine/Audio/AudioMixer.h>
#include <Engine/Log.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Desktop {
namespace {

using App::FramePacer;

void FitScreen(const GlWindow& window, Engine::Runtime& runtime, InputMapper& input) {
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    window.WindowSize(windowWidth, windowHeight);
    window.DrawableSize(pixelWidth, pixelHeight);
    if (pixelWidth <= 0 || pixelHeight <= 0) return;  // minimised
    // The whole window is safe on a desktop: no notch, no rounded corners.
    runtime.screen().SetSize(pixelWidth, pixelHeight);
    input.SetWindowSize(windowWidth, windowHeight, pixelWidth, pixelHeight);
}

// The display's refresh period (60 Hz when it does not say).
FramePacer::Duration RefreshPeriod(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    const int hertz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    return std::chrono::duration_cast<FramePacer::Duration>(std::chrono::duration<double>(1.0 / hertz));
}

// Vsync normally holds the loop to the display's rate. Where it does not hold (a virtual display, a
// driver that ignores it) the loop would spin as fast as it can: once the first frames show that,
// the loop paces itself to the display's rate.
class VsyncWatch {
public:
    explicit VsyncWatch(FramePacer::Duration period) : period_(period) {}

    void AfterFrame() {
        if (pacer_) {
            pacer_->WaitForNextFrame();
            return;
        }
        if (decided_) return;
        // The first frames load scenes and make textures: they say nothing about vsync.
        if (++frames_ == kWarmUp) start_ = std::chrono::steady_clock::now();
        if (frames_ < kWarmUp + kSample) return;
        decided_ = true;
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        if (elapsed < period_ * kSample / 2) pacer_.emplace(FramePacer::RealTime(period_));
    }

private:
    static constexpr int kWarmUp = 10;
    static constexpr int kSample = 30;
    FramePacer::Duration period_;
    std::chrono::steady_clock::time_point start_;
    int frames_ = 0;
    bool decided_ = false;
    std::optional<FramePacer> pacer_;
};

}  // namespace

int RunDesktop(const App::HostOptions& options) {
    const bool screenshot = !options.screenshot.empty();
    App::StopSignals signals;
    GlWindow window(options.width, options.height, screenshot);
    {
        App::GameHost host(options);
        Engine::Runtime& runtime = host.runtime();
        // Optional so that a screenshot can let its GL objects go before the picture is encoded.
        std::optional<Renderer> renderer(std::in_place);
        InputMapper input(runtime.input());
        Gamepads gamepads;
        if (screenshot) {
            // Exactly the asked size, whatever the window manager made of the hidden window.
            runtime.screen().SetSize(options.width, options.height);
        } else {
            FitScreen(window, runtime, input);
        }
        // Sources routed to no group are heard through it as they are.
        const auto mixer = Engine::AudioMixer::Create("Desktop");
        // Once the game's own mixer exists it is the one heard: its groups carry the player's sound
        // switches and an ad's silence (and it mixes unrouted sources too).
        Engine::Ref<Brisendo::Sounds::SoundsView> sounds;
        AudioOut audio;
        FrameClock clock = FrameClock::Steady();
        VsyncWatch vsync(RefreshPeriod(window.window()));
        host.Boot();

        const long shotFrame = options.frames.value_or(1);
        long frame = 0;
        bool quit = false;
        while (!quit) {
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
                gamepads.Handle(event);
                switch (input.Handle(event)) {
                    case HostAction::Quit:
                        quit = true;
                        break;
                    case HostAction::ToggleFullscreen:
                        window.ToggleFullscreen();
                        break;
                    case HostAction::Resized:
                        if (!screenshot) FitScreen(window, runtime, input);
                        break;
                    case HostAction::Pause:
                        clock.Pause();
                        audio.SetPaused(true);
                        SDL_SetWindowTitle(window.window(), "Jetfall (paused: Escape or a click resumes)");
                        Engine::Log::Info("Paused (Escape or a click resumes)");
                        break;
                    case HostAction::Resume:
                        clock.Resume();
                        audio.SetPaused(false);
                        SDL_SetWindowTitle(window.window(), "Jetfall");
                        break;
                    case HostAction::None:
                        break;
                }
            }
            if (quit || signals.requested() || runtime.application().quitRequested) break;
            if (input.paused()) {
                // No frame runs: the last picture stays, and the loop waits for the key or click.
                renderer->Present(runtime.screen().width, runtime.screen().height);
                window.Swap();
                SDL_WaitEventTimeout(nullptr, 100);
                continue;
            }
            // A screenshot's frames take the fixed step, so frame N shows the same on every machine.
            host.RunFrame(screenshot ? App::GameHost::kFixedStep : clock.NextDelta());
            ++frame;
            if (!sounds) sounds = runtime.FindObjectOfType<Brisendo::Sounds::SoundsView>(true);
            audio.Feed(sounds && sounds->Mixer ? *sounds->Mixer : *mixer);
            renderer->Render(runtime);
            if (screenshot) {
                if (frame >= shotFrame) {
                    // Reading the pixels back waits until the frame is fully drawn; encoding them is
                    // the picture's own cost, so the log marks both moments.
                    const std::vector<std::uint8_t> pixels = renderer->ReadPixels();
                    Engine::Log::Info("Frame " + std::to_string(frame) + " drawn");
                    const int width = renderer->width(), height = renderer->height();
                    // The drawing's textures, buffers and shaders are done with: the encoder's
                    // buffers then reuse their memory instead of adding to the program's peak.
                    renderer.reset();
                    WritePng(options.screenshot, width, height, pixels);
                    Engine::Log::Info("Frame " + std::to_string(frame) + " written to " + options.screenshot.string());
                    break;
                }
                continue;
            }
            int drawableWidth = 0, drawableHeight = 0;
            window.DrawableSize(drawableWidth, drawableHeight);
            renderer->Present(drawableWidth, drawableHeight);
            window.Swap();
            if (options.frames && frame >= *options.frames) break;
            vsync.AfterFrame();
        }
        if (signals.requested()) {
            Engine::Log::Info(std::string("Stopping on ") + App::StopSignals::Name(signals.signal()) + " after " +
                              std::to_string(frame) + " frames");
        }
        // Leaving the block shuts the game down as the headless host does (a save being written is
        // finished) while the window's context is still there for the GL objects.
    }
    return 0;
}

}  // namespace Desktop
