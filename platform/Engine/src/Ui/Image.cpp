/*
 * Keeps the sprite an image shows and how much of it is filled. A sprite set by name is looked up
 * when shownSprite() first needs it, and the outcome is kept until a sprite is set again. A sprite
 * set as an object is checked against its texture and needs no lookup.
 */
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/Ui/Image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

void Image::SetSprite(std::string name) {
    sprite_ = std::move(name);
    shown_.reset();
    looked_ = false;
}

void Image::SetSprite(Sprite sprite) {
    if (!sprite.texture) throw std::invalid_argument("An image's sprite needs a texture");
    const Rect& r = sprite.rect;
    // Negated comparisons also refuse rectangles that are not numbers.
    if (!(r.x >= 0.f && r.y >= 0.f && r.width > 0.f && r.height > 0.f &&
          r.xMax() <= static_cast<float>(sprite.texture->width()) && r.yMax() <= static_cast<float>(sprite.texture->height())))
        throw std::invalid_argument("An image's sprite must be a rectangle inside its texture");
    sprite_ = sprite.name;
    shown_ = std::move(sprite);
    looked_ = true;
}

const Sprite* Image::shownSprite() const {
    if (!looked_) {
        // Set before the lookup, so that a missing or failing sprite is warned about once and not
        // on every call.
        looked_ = true;
        if (!sprite_.empty() && Runtime::Exists()) {
            try {
                shown_ = Runtime::Current().resources().LoadSprite(sprite_);
                if (!shown_) Log::Warning("Image sprite " + sprite_ + " not found");
            } catch (const std::exception& error) {
                Log::Warning("Image sprite " + sprite_ + " could not be shown: " + Log::Describe(error));
            }
        }
    }
    return shown_ ? &*shown_ : nullptr;
}

void Image::SetFillOrigin(int value) {
    if (value != 0 && value != 1) throw std::invalid_argument("An image fill origin is 0 or 1");
    fillOrigin_ = value;
}

void Image::SetFillAmount(float value) {
    // NaN would pass through std::clamp, as its comparisons are false; infinities simply end up at
    // 0 or 1.
    if (std::isnan(value)) throw std::invalid_argument("An image fill amount must be a number");
    fillAmount_ = std::clamp(value, 0.f, 1.f);
}

}  // namespace Engine
