#include <Desktop/DesktopHost.h>

#include "Gamepads.h"

#include <App/GameHost.h>
#include <App/StopSignals.h>
#include <Desktop/AudioOut.h>
#include <Desktop/FrameClock.h>
#include <Desktop/GlWindow.h>
#include <Desktop/InputMapper.h>
#include <Desktop/Renderer.h>
#include <Engine/Audio/AudioMixer.h>
#include <Engine/Log.h>

#include <SDL.h>

#include <string>

namespace Desktop {
namespace {

void FitScreen(const GlWindow& window, Engine::Runtime& runtime, InputMapper& input) {
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    window.WindowSize(windowWidth, windowHeight);
    window.DrawableSize(pixelWidth, pixelHeight);
    if (pixelWidth <= 0 || pixelHeight <= 0) return;  // minimised
    // The whole window is safe on a desktop: no notch, no rounded corners.
    runtime.screen().SetSize(pixelWidth, pixelHeight);
    input.SetWindowSize(windowWidth, windowHeight, pixelWidth, pixelHeight);
}

}  // namespace

int RunDesktop(const App::HostOptions& options) {
    const bool screenshot = !options.screenshot.empty();
    App::StopSignals signals;
    GlWindow window(options.width, options.height, screenshot);
    {
        App::GameHost host(options);
        Engine::Runtime& runtime = host.runtime();
        Renderer renderer;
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
        AudioOut audio;
        FrameClock clock = FrameClock::Steady();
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
                        Engine::Log::Info("Paused (Escape or a click resumes)");
                        break;
                    case HostAction::Resume:
                        clock.Resume();
                        audio.SetPaused(false);
                        break;
                    case HostAction::None:
                        break;
                }
            }
            if (quit || signals.requested() || runtime.application().quitRequested) break;
            if (input.paused()) {
                // No frame runs: the last picture stays, and the loop waits for the key or click.
                renderer.Present(runtime.screen().width, runtime.screen().height);
                window.Swap();
                SDL_WaitEventTimeout(nullptr, 100);
                continue;
            }
            // A screenshot's frames take the fixed step, so frame N shows the same on every machine.
            host.RunFrame(screenshot ? App::GameHost::kFixedStep : clock.NextDelta());
            ++frame;
            audio.Feed(*mixer);
            renderer.Render(runtime);
            if (screenshot) {
                if (frame >= shotFrame) {
                    WritePng(options.screenshot, renderer.width(), renderer.height(), renderer.ReadPixels());
                    Engine::Log::Info("Frame " + std::to_string(frame) + " written to " + options.screenshot.string());
                    break;
                }
                continue;
            }
            int drawableWidth = 0, drawableHeight = 0;
            window.DrawableSize(drawableWidth, drawableHeight);
            renderer.Present(drawableWidth, drawableHeight);
            window.Swap();
            if (options.frames && frame >= *options.frames) break;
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
