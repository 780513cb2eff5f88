#pragma once

#include <Engine/Ui/Graphic.h>

#include <string>

namespace Engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture (a sprite from the art, by name) tinted by its colour and stretched over its rectangle.
// A filled image shows only the part given by fillAmount, from its fill origin: for horizontal
// fills 0 is the left edge and 1 the right, for vertical fills 0 the bottom and 1 the top, for
// radial fills 0 the bottom and 1 the top of the circle, turning clockwise.
class Image : public Graphic {
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    ImageType type() const { return type_; }
    void SetType(ImageType value) { type_ = value; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod value) { fillMethod_ = value; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int value);  // 0 or 1
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);  // clamped to 0..1; not a number is an error

private:
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.f;
};

}  // namespace Engine
