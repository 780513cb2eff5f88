#pragma once

#include <Engine/Ui/Graphic.h>
#include <Engine/Ui/Sprite.h>

#include <optional>
#include <string>

namespace Engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture (a sprite from the art, by name, or one made in code) tinted by its colour and
// stretched over its rectangle; without a picture it is a plain rectangle of its colour.
// A filled image shows only the part given by fillAmount, from its fill origin: for horizontal
// fills 0 is the left edge and 1 the right, for vertical fills 0 the bottom and 1 the top, for
// radial fills 0 the bottom and 1 the top of the circle, turning clockwise.
class Image : public Graphic {
public:
    // The picture's name: a path of the resources ("UI/Splash"), or the name of a sprite given in code.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name);
    // A sprite made in code or cut from an icon sheet.
    void SetSprite(Sprite sprite);
    // What a renderer shows: the sprite given in code, else the picture named by sprite(), loaded
    // from the runtime's resources on first use. Null when there is none; a picture that is missing
    // or cannot be read is logged once (as a warning) and the image shows its plain colour.
    const Sprite* shownSprite() const;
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
    mutable std::optional<Sprite> shown_;
    mutable bool looked_ = false;  // shown_ is settled for the current name
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.f;
};

}  // namespace Engine
