/*
 * Cuts textures into named rectangles, either the full picture as one sprite or one cell of an
 * even grid. The sheet's constructor checks the grid once, so Get can divide without a remainder.
 * Each sprite holds a shared pointer to its texture, so it can outlive the sheet that made it.
 */
#include <Engine/Ui/Sprite.h>

#include <stdexcept>

namespace Engine {

Sprite Sprite::Whole(std::string name, std::shared_ptr<const Texture> texture) {
    if (!texture) throw std::invalid_argument("A sprite needs a texture");
    // Measured first, because the next statement moves the texture pointer away.
    const Rect rect{0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Sprite{std::move(name), std::move(texture), rect};
}

SpriteSheet::SpriteSheet(std::string name, std::shared_ptr<const Texture> texture, int columns, int rows)
    : name_(std::move(name)), texture_(std::move(texture)), columns_(columns), rows_(rows) {
    if (!texture_) throw std::invalid_argument("Sprite sheet " + name_ + " needs a texture");
    // Must precede the remainder test, which would divide by zero on an empty grid.
    if (columns_ < 1 || rows_ < 1)
        throw std::invalid_argument("Sprite sheet " + name_ + " needs at least one column and one row");
    if (texture_->width() % columns_ != 0 || texture_->height() % rows_ != 0)
        throw std::invalid_argument("Sprite sheet " + name_ + ": a " + std::to_string(texture_->width()) +
                                    "x" + std::to_string(texture_->height()) +
                                    " picture does not divide into " + std::to_string(columns_) +
                                    " columns and " + std::to_string(rows_) + " rows");
}

Sprite SpriteSheet::Get(int index) const {
    if (!Contains(index))
        throw std::out_of_range("Sprite sheet " + name_ + " has no sprite " + std::to_string(index) +
                                " (it holds " + std::to_string(count()) + ")");
    const float w = static_cast<float>(texture_->width() / columns_);
    const float h = static_cast<float>(texture_->height() / rows_);
    // Cells count from 0 along each row: with 4 columns of 32 by 32 cells, index 6 is column 2,
    // row 1, so the rectangle starts at 64, 32.
    const Rect rect{static_cast<float>(index % columns_) * w, static_cast<float>(index / columns_) * h, w, h};
    return Sprite{name_ + "/" + std::to_string(index), texture_, rect};
}

}  // namespace Engine
