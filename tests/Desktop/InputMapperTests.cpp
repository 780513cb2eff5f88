#include <Desktop/InputMapper.h>
#include <gtest/gtest.h>

namespace {

using Desktop::HostAction;

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Pad(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    return event;
}

struct Mapping : ::testing::Test {
    Engine::Input input;
    Desktop::InputMapper mapper{input};
    Mapping() { mapper.SetWindowSize(540, 960, 1080, 1920); }

    // What the next frame's input stage shows: pressed, held, released.
    std::tuple<bool, bool, bool> Frame() {
        input.BeginFrame();
        return {input.GetPointerDown(), input.GetPointer(), input.GetPointerUp()};
    }
    void ExpectTap() {
        EXPECT_EQ(Frame(), std::make_tuple(true, true, false));
        EXPECT_EQ(Frame(), std::make_tuple(false, false, true));
        EXPECT_EQ(Frame(), std::make_tuple(false, false, false));
    }
};

// Space, a gamepad's A and the left mouse button are each one tap: pressed on one frame, released
// on the next.
TEST_F(Mapping, KeysPadAndMouseAreTaps) {
    const std::pair<SDL_Event, SDL_Event> taps[] = {
        {Key(SDL_KEYDOWN, SDLK_SPACE), Key(SDL_KEYUP, SDLK_SPACE)},
        {Pad(SDL_CONTROLLERBUTTONDOWN), Pad(SDL_CONTROLLERBUTTONUP)},
        {Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), Mouse(SDL_MOUSEBUTTONUP, 100, 200)},
    };
    for (const auto& [down, up] : taps) {
        EXPECT_EQ(mapper.Handle(down), HostAction::None);
        EXPECT_EQ(mapper.Handle(up), HostAction::None);
        ExpectTap();
    }
    // A held key repeating is still one press.
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_SPACE);
    mapper.Handle(repeat);
    repeat.key.repeat = 1;
    mapper.Handle(repeat);
    mapper.Handle(Key(SDL_KEYUP, SDLK_SPACE));
    ExpectTap();
}

// The mouse's window points become screen pixels from the bottom left (the drawable is twice the
// window's size here).
TEST_F(Mapping, PositionsAreScreenPixelsFromTheBottom) {
    mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Frame();
    EXPECT_EQ(input.pointerPosition(), Engine::Vector2(200.f, 1520.f));
}

// Escape pauses: no input reaches the game; a click resumes without being a tap, and neither is its
// release. Escape again resumes too.
TEST_F(Mapping, PauseSwallowsInputAndTheResumingClick) {
    EXPECT_EQ(mapper.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE)), HostAction::Pause);
    EXPECT_TRUE(mapper.paused());
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_SPACE));
    mapper.Handle(Key(SDL_KEYUP, SDLK_SPACE));
    EXPECT_EQ(mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10)), HostAction::Resume);
    EXPECT_FALSE(mapper.paused());
    mapper.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), std::make_tuple(false, false, false));

    EXPECT_EQ(mapper.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE)), HostAction::Pause);
    EXPECT_EQ(mapper.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE)), HostAction::Resume);
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_SPACE));
    mapper.Handle(Key(SDL_KEYUP, SDLK_SPACE));
    ExpectTap();
}

// Pausing while the pointer is held lets it go, so the game does not come back with it stuck.
TEST_F(Mapping, PausingReleasesAHeldPointer) {
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_SPACE));
    EXPECT_EQ(Frame(), std::make_tuple(true, true, false));
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_EQ(Frame(), std::make_tuple(false, false, true));
    mapper.Handle(Key(SDL_KEYUP, SDLK_SPACE));
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_EQ(Frame(), std::make_tuple(false, false, false));
}

TEST_F(Mapping, WindowKeysAndClosing) {
    EXPECT_EQ(mapper.Handle(Key(SDL_KEYDOWN, SDLK_F11)), HostAction::ToggleFullscreen);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(mapper.Handle(quit), HostAction::Quit);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(mapper.Handle(close), HostAction::Quit);
}

}  // namespace
