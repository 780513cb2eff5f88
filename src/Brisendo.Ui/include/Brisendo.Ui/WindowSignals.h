#pragma once

#include <Engine/Object.h>
#include <Inject/Signal.h>

namespace Brisendo::Ui {

class Window;

// Each carries the window it speaks of (a weak handle: a listener may keep it safely). The framework
// itself does not listen; they are the hooks for other modules.
class WindowOpening : public Inject::Signal<Engine::Ref<Window>> {};
class WindowOpened : public Inject::Signal<Engine::Ref<Window>> {};
class WindowClosing : public Inject::Signal<Engine::Ref<Window>> {};
class WindowClosed : public Inject::Signal<Engine::Ref<Window>> {};

}  // namespace Brisendo::Ui
