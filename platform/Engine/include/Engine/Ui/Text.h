#pragma once

#include <Engine/Ui/Graphic.h>
#include <Engine/Ui/RichText.h>

#include <string>
#include <vector>

namespace Engine {

// Where a text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text in its rectangle, placed by its alignment, in its font size and colour unless its mark-up
// says otherwise (see ParseRichText): coloured, bold and sized stretches and inline sprites of its
// icon sheet. With rich text off, or without mark-up, it is one plain run.
class Text : public Graphic {
public:
    static constexpr const char* kDefaultSpriteSheet = "UI/Icons/InlineSprites";

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    bool richText() const { return richText_; }
    void SetRichText(bool value);
    // What a renderer draws, in order. Parsed once per change of the text, on first read.
    const std::vector<TextRun>& runs() const;
    // The icon sheet (a resource path) whose cells <sprite=N> shows.
    const std::string& spriteSheet() const { return spriteSheet_; }
    void SetSpriteSheet(std::string path) { spriteSheet_ = std::move(path); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int value);  // not negative
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor value) { alignment_ = value; }

private:
    std::string text_;
    bool richText_ = true;
    std::string spriteSheet_ = kDefaultSpriteSheet;
    mutable std::vector<TextRun> runs_;
    mutable bool runsStale_ = false;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace Engine
