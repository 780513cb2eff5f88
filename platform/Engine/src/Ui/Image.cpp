#include <Engine/Ui/Image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

void Image::SetFillOrigin(int value) {
    if (value != 0 && value != 1) throw std::invalid_argument("An image fill origin is 0 or 1");
    fillOrigin_ = value;
}

void Image::SetFillAmount(float value) {
    if (std::isnan(value)) throw std::invalid_argument("An image fill amount must be a number");
    fillAmount_ = std::clamp(value, 0.f, 1.f);
}

}  // namespace Engine
