#pragma once

#include <Engine/Math.h>
#include <Engine/Rendering/Texture.h>

#include <memory>
#include <string>

namespace Engine {

// A rectangle of a picture shown by an image or inline in a text. The rectangle is in the
// texture's pixels, measured from its top left corner (the order of its rows).
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    Rect rect;

    // The whole of a picture.
    static Sprite Whole(std::string name, std::shared_ptr<const Texture> texture);
};

// An icon sheet: one picture cut into a grid of equal cells, addressed by index row by row from
// the top left (index 0 is the top left cell, index `columns` the first cell of the second row).
class SpriteSheet {
public:
    // The picture's width and height must divide evenly into the columns and rows.
    SpriteSheet(std::string name, std::shared_ptr<const Texture> texture, int columns, int rows);

    const std::string& name() const { return name_; }
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int count() const { return columns_ * rows_; }
    bool Contains(int index) const { return index >= 0 && index < count(); }
    // The cell at index; an index outside the sheet is an std::out_of_range.
    Sprite Get(int index) const;

private:
    std::string name_;
    std::shared_ptr<const Texture> texture_;
    int columns_;
    int rows_;
};

}  // namespace Engine
