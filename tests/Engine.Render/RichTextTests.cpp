/*
 * Checks how ParseRichText turns markup into a flat list of styled runs and how a Text component
 * exposes them. Two tables pair markup with the exact runs expected: one for tags that take
 * effect, one for those that must stay visible as characters. Runs are compared whole, so a stray
 * style or a needless split fails too. The printer stands in the Engine namespace because
 * googletest looks for it where TextRun is declared.
 */
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/Ui/RichText.h>
#include <Engine/Ui/Text.h>
#include <gtest/gtest.h>

#include <optional>

namespace Engine {
// Failures name the run the way it reads.
void PrintTo(const TextRun& run, std::ostream* out) {
    *out << (run.isSprite() ? "sprite " + std::to_string(run.sprite) : "\"" + run.text + "\"");
    // Colour and size are optional: unset means the run leaves them to its surroundings, so they
    // are printed only when present.
    if (run.color)
        *out << " colour(" << run.color->r << "," << run.color->g << "," << run.color->b << ","
             << run.color->a << ")";
    if (run.bold) *out << " bold";
    if (run.size) *out << " size " << *run.size;
}
}  // namespace Engine

using namespace Engine;

namespace {

// A run written the short way: characters or a sprite, then its style.
TextRun Chars(std::string text, std::optional<Color> color = std::nullopt, bool bold = false,
              std::optional<float> size = std::nullopt) {
    // Starts from a plain run and sets each style, so arguments left out mean unstyled text.
    TextRun run = TextRun::Plain(std::move(text));
    run.color = color;
    run.bold = bold;
    run.size = size;
    return run;
}
TextRun SpriteRun(int index, std::optional<Color> color = std::nullopt) {
    TextRun run;
    // The text stays empty: a run is either characters or one sprite.
    run.sprite = index;
    run.color = color;
    return run;
}

const Color kRed(1.f, 0.f, 0.f, 1.f);
// The named green is half bright, 128 of 255, unlike #00FF00.
const Color kGreen(0.f, 128.f / 255.f, 0.f, 1.f);
// Matches #FF800080: hex 80 is 128, and the last pair is the alpha.
const Color kOrangeHalf(1.f, 128.f / 255.f, 0.f, 128.f / 255.f);

struct Case {
    const char* markup;
    std::vector<TextRun> runs;
};

TEST(RichTextTest, MarkupBecomesStyledRuns) {
    // Neighbouring runs of equal style merge: the two greens, written differently, become one
    // "yz". Styles nest as well: "red" inside bold, size and colour carries the three of them, and
    // each closing tag takes just its own away, which leaves " bold" only bold.
    const Case cases[] = {
        {"", {}},
        {"1.50k", {Chars("1.50k")}},
        {"a < b > c", {Chars("a < b > c")}},
        {"<color=#FF0000>hot</color> cold", {Chars("hot", kRed), Chars(" cold")}},
        {"<color=red>x</color><color=\"green\">y</color><color=GREEN>z</color>",
         {Chars("x", kRed), Chars("yz", kGreen)}},
        {"<color=#FF800080>o</color>", {Chars("o", kOrangeHalf)}},
        {"<color=#F00>short</color>", {Chars("short", kRed)}},
        {"<sprite=1>\n1.50k", {SpriteRun(1), Chars("\n1.50k")}},
        {"<b>big <size=40>and <color=red>red<sprite=4></color></size> bold</b>.",
         {Chars("big ", std::nullopt, true), Chars("and ", std::nullopt, true, 40.f),
          Chars("red", kRed, true, 40.f),
          [] {
              // SpriteRun sets no weight or size, so the sprite's inherited styles are added here.
              TextRun r = SpriteRun(4, kRed);
              r.bold = true;
              r.size = 40.f;
              return r;
          }(),
          Chars(" bold", std::nullopt, true), Chars(".")}},
        // The inner colour wins and the outer comes back when it closes.
        {"<color=red>r<color=#00FF00>g</color>r</color>",
         {Chars("r", kRed), Chars("g", Color(0.f, 1.f, 0.f, 1.f)), Chars("r", kRed)}},
        // A closing tag ends the latest open tag of its own kind, even across another kind.
        {"<b><color=red>x</b>y</color>", {Chars("x", kRed, true), Chars("y", kRed)}},
    };
    // The markup is added to the message because one loop runs all the cases.
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.markup), c.runs) << c.markup;
}

TEST(RichTextTest, WhatIsNotUnderstoodOrNotClosedIsShownAsWritten) {
    // A tag that fails to parse joins the text around it instead of vanishing, and its closing tag
    // stays too. In "<b>a<b>b</b>" the closing tag pairs with the nearer opening one, so the first
    // is shown and only the last b is bold. Unknown tags inside a valid one still take its style,
    // as the red "<i>b</i>" shows.
    const Case cases[] = {
        {"<i>slanted</i>", {Chars("<i>slanted</i>")}},
        {"<color=#GG0000>x</color>", {Chars("<color=#GG0000>x</color>")}},
        {"<color=chartreuse>x</color>", {Chars("<color=chartreuse>x</color>")}},
        {"<size=-3>x</size>", {Chars("<size=-3>x</size>")}},
        {"<sprite=-1><sprite=one>", {Chars("<sprite=-1><sprite=one>")}},
        {"<b>never closed", {Chars("<b>never closed")}},
        {"nothing to close</b>", {Chars("nothing to close</b>")}},
        {"<b>a<b>b</b>", {Chars("<b>a"), Chars("b", std::nullopt, true)}},
        {"<color=red>cut off", {Chars("<color=red>cut off")}},
        {"<color=red", {Chars("<color=red")}},
        {"<<b>x</b>", {Chars("<"), Chars("x", std::nullopt, true)}},
        {"<color=red>a <i>b</i></color>", {Chars("a <i>b</i>", kRed)}},
        {"<>", {Chars("<>")}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.markup), c.runs) << c.markup;
}

TEST(RichTextTest, ATextFollowsItsChangesAndCanStayPlain) {
    Runtime runtime;
    runtime.scenes().Register("S", [](Scene&) {});
    runtime.scenes().LoadSceneAsync("S");
    // Carries out the requested load, so that there is an active scene to create the object in.
    runtime.RunFrame(1.f / 60);
    auto& text = runtime.scenes().GetActiveScene()->CreateObject("counter").AddComponent<Text>();
    // A new Text has no characters and so no runs, not one empty run.
    EXPECT_TRUE(text.runs().empty());
    text.SetText("<sprite=1>150");
    ASSERT_EQ(text.runs().size(), 2u);
    EXPECT_EQ(text.runs()[0].sprite, 1);
    EXPECT_EQ(text.runs()[1].text, "150");
    EXPECT_EQ(text.spriteSheet(), Text::kDefaultSpriteSheet);

    // The text is not set again: switching the mode alone must rebuild the runs from the same
    // string, now with the tag as characters.
    text.SetRichText(false);
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.runs()[0], Chars("<sprite=1>150"));
    // Back in rich mode, a new string must replace the old plain run as well as be parsed.
    text.SetRichText(true);
    text.SetText("<b>2</b>");
    EXPECT_EQ(text.runs(), std::vector<TextRun>{Chars("2", std::nullopt, true)});
}

}  // namespace
