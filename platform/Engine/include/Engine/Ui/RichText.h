#pragma once

#include <Engine/Ui/Color.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A stretch of a text drawn in one style: characters, or one inline sprite of the text's icon
// sheet. What a style leaves unset (no colour, no size) is the text's own.
struct TextRun {
    std::string text;            // the characters (UTF-8); empty for a sprite
    int sprite = -1;             // the icon sheet index of an inline sprite; -1 for characters
    std::optional<Color> color;  // from the innermost <color=...>
    std::optional<float> size;   // from the innermost <size=...>
    bool bold = false;           // inside <b>...</b>

    static TextRun Plain(std::string characters) {
        TextRun run;
        run.text = std::move(characters);
        return run;
    }
    bool isSprite() const { return sprite >= 0; }
    bool operator==(const TextRun&) const = default;
};

// Splits a text's mark-up into runs. Understood:
//   <color=#RRGGBB>...</color>  also #RGB, #RGBA, #RRGGBBAA, a colour name (red, green, blue, white,
//                               black, yellow, orange, ...), the value optionally in double quotes
//   <b>...</b>                  bold
//   <size=N>...</size>          font size N (a positive number)
//   <sprite=N>                  the icon sheet's sprite N, inline
// Tags nest; a closing tag ends the latest open tag of its kind. A tag that is not understood, an
// opening tag that is never closed, a closing tag with nothing to close and a '<' without its '>'
// are shown as the characters they are: nothing written is ever dropped. Adjacent characters of
// one style form one run; a text without mark-up is one plain run (none when it is empty).
std::vector<TextRun> ParseRichText(std::string_view markup);

// The colour a colour name stands for in mark-up (case does not matter); none for unknown names.
std::optional<Color> NamedColor(std::string_view name);

}  // namespace Engine
