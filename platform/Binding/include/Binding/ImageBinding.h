#pragma once

#include <Binding/GraphicBinding.h>
#include <Engine/Ui/Image.h>

#include <string>

namespace Binding {

// An image that shows the picture an observable value names (a resource path, or the name of a
// picture drawn in code); an empty name leaves the image its plain colour.
using ImageBinding = GraphicBinding<Engine::Image, std::string>;

template <>
void GraphicBinding<Engine::Image, std::string>::Show(Engine::Image& image, std::string value);

}  // namespace Binding
