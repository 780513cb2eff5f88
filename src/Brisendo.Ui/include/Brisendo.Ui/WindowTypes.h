#pragma once

#include <stdexcept>
#include <string>

namespace Brisendo::Ui {

// Marker of every class that carries a window's options.
class IWindowOptions {
public:
    virtual ~IWindowOptions() = default;
};

// Which UI root a window opens on; every window of the game opens on the Local one.
enum class UiRootType : int { Global = 0, Local = 1 };

// "Global" or "Local".
const char* ToString(UiRootType type);

// No window template under "UI/" + the window class's name.
class WindowNotFoundException : public std::runtime_error {
public:
    explicit WindowNotFoundException(const std::string& message) : std::runtime_error(message) {}
};

// Names a window class for tools; the builder itself goes by the class name.
struct WindowMetaAttribute {
    explicit WindowMetaAttribute(std::string id) : Id(std::move(id)) {}
    std::string Id;
};

}  // namespace Brisendo::Ui
