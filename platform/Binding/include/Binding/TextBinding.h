#pragma once

#include <Binding/GraphicBinding.h>
#include <Engine/Ui/Text.h>

#include <string>

namespace Binding {

// A text that shows an observable value (its mark-up included, so a bound "<sprite=1>" is an icon).
using TextBinding = GraphicBinding<Engine::Text, std::string>;

template <>
void GraphicBinding<Engine::Text, std::string>::Show(Engine::Text& text, std::string value);

}  // namespace Binding
