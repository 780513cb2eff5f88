/*
 * Turns markup with bold, color, size and sprite tags into a list of runs, each holding either
 * text or a sprite in one style. Tokenize() cuts the markup into text and well-formed tags,
 * Match() pairs opening with closing tags and turns the rest back into text, and ParseRichText()
 * walks the result while tracking the styles in force. Malformed or unpaired tags raise no error;
 * they stay visible as typed.
 */
#include <Engine/Ui/RichText.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

enum class Kind { Text, Open, Close, Sprite };
enum class Style { Color, Bold, Size };
// Must equal the number of Style values, because Match() uses a style as an index into an array of
// this size.
constexpr std::size_t kStyles = 3;

// One piece of markup. Its raw view points into the caller's string, so tokens must not outlive
// it; color, size and sprite carry meaning just for the tags that set them.
struct Token {
    Kind kind = Kind::Text;
    Style style = Style::Bold;
    std::string_view raw;  // the characters as written
    Color color{0.f};
    float size = 0.f;
    int sprite = -1;
    bool matched = false;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char can hold for bytes
        // outside ASCII; hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Strips one pair of double quotes. A quote on one side stays in the value, which then fails to
// parse.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// #RGB, #RGBA, #RRGGBB or #RRGGBBAA; alpha is opaque when left out.
std::optional<Color> HexColor(std::string_view digits) {
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    // Up to four digits means one per channel, otherwise two.
    const std::size_t width = n <= 4 ? 1 : 2;
    std::array<float, 4> channels{0.f, 0.f, 0.f, 1.f};
    for (std::size_t c = 0; c < n / width; ++c) {
        int value = 0;
        for (std::size_t k = 0; k < width; ++k) {
            const int d = HexDigit(digits[c * width + k]);
            if (d < 0) return std::nullopt;
            value = value * 16 + d;
        }
        // Multiplying by 17 repeats the digit: F is 15, and 15 * 17 = 255.
        if (width == 1) value *= 17;  // #F00 is #FF0000
        channels[c] = static_cast<float>(value) / 255.f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<Color> ParseColor(std::string_view value) {
    value = Unquoted(value);
    if (!value.empty() && value.front() == '#') return HexColor(value.substr(1));
    return NamedColor(value);
}

std::optional<float> ParseSize(std::string_view value) {
    value = Unquoted(value);
    float size = 0.f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The whole value must be used up, so "20px" is refused, as are zero, negative and infinite
    // sizes. The negated comparison matches the NaN-proof style used elsewhere.
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(size) || !(size > 0.f))
        return std::nullopt;
    return size;
}

std::optional<int> ParseSpriteIndex(std::string_view value) {
    value = Unquoted(value);
    int index = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
    // Overflow is reported through the error code, and trailing characters or a negative index
    // make the tag plain text.
    if (error != std::errc() || end != value.data() + value.size() || index < 0) return std::nullopt;
    return index;
}

// The tag written between '<' and '>', as a token; a text token when it is not one we understand.
Token ReadTag(std::string_view raw, std::string_view body) {
    Token token;
    token.raw = raw;
    const auto equals = body.find('=');
    // Without an equals sign this is the whole body. Tag names are compared exactly, so "<B>" is
    // text, while color names may be in either case.
    const std::string_view name = body.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : body.substr(equals + 1);
    const bool hasValue = equals != std::string_view::npos;
    if (!hasValue && (body == "b" || body == "/b" || body == "/color" || body == "/size")) {
        const bool closing = body.front() == '/';
        token.kind = closing ? Kind::Close : Kind::Open;
        const std::string_view what = closing ? body.substr(1) : body;
        token.style = what == "b" ? Style::Bold : what == "color" ? Style::Color : Style::Size;
    } else if (hasValue && name == "color") {
        // The new token replaces the whole old one, so raw is passed again; Match() may still turn
        // the tag back into text, which needs it.
        if (auto color = ParseColor(value)) token = Token{Kind::Open, Style::Color, raw, *color};
    } else if (hasValue && name == "size") {
        if (auto size = ParseSize(value)) {
            token.kind = Kind::Open;
            token.style = Style::Size;
            token.size = *size;
        }
    } else if (hasValue && name == "sprite") {
        if (auto index = ParseSpriteIndex(value)) {
            token.kind = Kind::Sprite;
            token.sprite = *index;
        }
    }
    return token;
}

// textStart marks the first character not yet put in a token. An unknown tag leaves it alone and
// so joins the text around it: "a<x>b<b>c" becomes the text "a<x>b", an opening tag and the text
// "c".
std::vector<Token> Tokenize(std::string_view markup) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    std::size_t i = 0;
    auto flushText = [&](std::size_t end) {
        if (end > textStart)
            tokens.push_back(Token{Kind::Text, Style::Bold, markup.substr(textStart, end - textStart)});
    };
    while (i < markup.size()) {
        if (markup[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = markup.find_first_of("<>", i + 1);
        if (close == std::string_view::npos || markup[close] == '<') {
            // A '<' that opens no tag is a character like any other.
            i = close == std::string_view::npos ? markup.size() : close;
            continue;
        }
        Token tag = ReadTag(markup.substr(i, close + 1 - i), markup.substr(i + 1, close - i - 1));
        if (tag.kind != Kind::Text) {
            flushText(i);
            tokens.push_back(tag);
            textStart = close + 1;
        }
        i = close + 1;
    }
    flushText(markup.size());
    return tokens;
}

// Pairs each closing tag with the latest unpaired opening tag of its kind; whatever stays unpaired
// is shown as written.
void Match(std::vector<Token>& tokens) {
    // One stack of token positions per style lets different styles overlap: in
    // "<b><size=20>x</b></size>" both pairs are matched.
    std::array<std::vector<std::size_t>, kStyles> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        auto& stack = open[static_cast<std::size_t>(t.style)];
        if (t.kind == Kind::Open) {
            stack.push_back(i);
        } else if (t.kind == Kind::Close && !stack.empty()) {
            tokens[stack.back()].matched = true;
            t.matched = true;
            stack.pop_back();
        }
    }
    for (Token& t : tokens) {
        // Leaves each remaining closing tag with an earlier opening tag of its style, which
        // ParseRichText() relies on when it pops.
        if ((t.kind == Kind::Open || t.kind == Kind::Close) && !t.matched) t.kind = Kind::Text;
    }
}

}  // namespace

std::optional<Color> NamedColor(std::string_view name) {
    static constexpr std::pair<std::string_view, const char*> kNames[] = {
        {"aqua", "00ffff"},    {"black", "000000"},    {"blue", "0000ff"},      {"brown", "a52a2a"},
        {"cyan", "00ffff"},    {"darkblue", "0000a0"}, {"fuchsia", "ff00ff"},   {"green", "008000"},
        {"grey", "808080"},    {"gray", "808080"},     {"lightblue", "add8e6"}, {"lime", "00ff00"},
        {"magenta", "ff00ff"}, {"maroon", "800000"},   {"navy", "000080"},      {"olive", "808000"},
        {"orange", "ffa500"},  {"purple", "800080"},   {"red", "ff0000"},       {"silver", "c0c0c0"},
        {"teal", "008080"},    {"white", "ffffff"},    {"yellow", "ffff00"},
    };
    for (const auto& [known, hex] : kNames) {
        // The table holds six digits per color, so named colors come out opaque.
        if (EqualsIgnoringCase(name, known)) return HexColor(hex);
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view markup) {
    std::vector<TextRun> runs;
    if (markup.empty()) return runs;
    if (markup.find('<') == std::string_view::npos) {
        runs.push_back(TextRun::Plain(std::string(markup)));
        return runs;
    }
    std::vector<Token> tokens = Tokenize(markup);
    Match(tokens);

    std::vector<Color> colors;
    std::vector<float> sizes;
    int boldDepth = 0;
    // The innermost open color and size win; with none open the run keeps its default. Bold has no
    // value to remember, so a depth is enough.
    auto style = [&] {
        TextRun run;
        if (!colors.empty()) run.color = colors.back();
        if (!sizes.empty()) run.size = sizes.back();
        run.bold = boldDepth > 0;
        return run;
    };
    for (const Token& t : tokens) {
        switch (t.kind) {
            case Kind::Text: {
                TextRun run = style();
                // Joins neighbouring text of equal style, so a stray tag does not split a run:
                // "a</b>c" arrives as three text tokens and leaves as one run. A sprite always
                // stands alone.
                if (!runs.empty() && !runs.back().isSprite() && runs.back().color == run.color &&
                    runs.back().size == run.size && runs.back().bold == run.bold) {
                    runs.back().text.append(t.raw);
                } else {
                    run.text = std::string(t.raw);
                    runs.push_back(std::move(run));
                }
                break;
            }
            case Kind::Sprite: {
                TextRun run = style();
                run.sprite = t.sprite;
                runs.push_back(std::move(run));
                break;
            }
            case Kind::Open:
                if (t.style == Style::Color) colors.push_back(t.color);
                if (t.style == Style::Size) sizes.push_back(t.size);
                if (t.style == Style::Bold) ++boldDepth;
                break;
            case Kind::Close:
                // The stack cannot be empty here, because Match() has left just paired tags.
                if (t.style == Style::Color) colors.pop_back();
                if (t.style == Style::Size) sizes.pop_back();
                if (t.style == Style::Bold) --boldDepth;
                break;
        }
    }
    return runs;
}

}  // namespace Engine
