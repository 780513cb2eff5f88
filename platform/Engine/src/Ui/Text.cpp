#include <Engine/Ui/Text.h>

#include <stdexcept>

namespace Engine {

void Text::SetFontSize(int value) {
    if (value < 0) throw std::invalid_argument("A font size cannot be negative");
    fontSize_ = value;
}

}  // namespace Engine
