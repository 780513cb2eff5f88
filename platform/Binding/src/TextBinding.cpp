/*
 * Writes a bound string into a text, unless it already reads the same.
 */
#include <Binding/TextBinding.h>

#include <utility>

namespace Binding {

template <>
void GraphicBinding<Engine::Text, std::string>::Show(Engine::Text& text, std::string value) {
    if (text.text() != value) text.SetText(std::move(value));
}

}  // namespace Binding
