/*
 * Hands a bound string to an image as its sprite, unless it already has it.
 */
#include <Binding/ImageBinding.h>

#include <utility>

namespace Binding {

template <>
void GraphicBinding<Engine::Image, std::string>::Show(Engine::Image& image, std::string value) {
    if (image.sprite() != value) image.SetSprite(std::move(value));
}

}  // namespace Binding
