/*
 * Exercises the limits of reading JSON text: how deeply it may nest, how long an error message may
 * grow, and which numbers a floating-point member takes. Nested builds the deep inputs, some far
 * past the limit and some right at its edge. Failures are expected as JsonReadError, so another
 * exception, or a crash from deep recursion, fails the test.
 */
#include <Serialization/JsonMembers.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Serialization::Json;
using Serialization::JsonReadError;
using Serialization::MaxJsonDepth;

// Wraps inner in the given number of arrays or objects; Nested(2, '{', '}') gives {"a":{"a":1}}.
// The count must not be negative, as it also becomes the length of the closing run.
std::string Nested(int levels, char open, char close, const std::string& inner = "1") {
    std::string text;
    for (int i = 0; i < levels; ++i) text += open == '{' ? std::string("{\"a\":") : std::string(1, open);
    text += inner;
    text += std::string(static_cast<std::size_t>(levels), close);
    return text;
}

TEST(ParseJsonDocument, NestingBeyondTheLimitIsAnOrdinaryReadError) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case tooDeep[] = {
        {"arrays 100 000 deep", Nested(100000, '[', ']')},
        {"objects 100 000 deep", Nested(100000, '{', '}')},
        {"one level too many", Nested(MaxJsonDepth + 1, '[', ']')},
        {"unclosed and deep", std::string(100000, '[')},
    };
    for (const Case& c : tooDeep) {
        try {
            Serialization::ParseJsonDocument(c.text);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const JsonReadError& error) {
            // The unclosed text is also a syntax error, so for it the kind of exception is checked
            // but not the message.
            if (c.text.back() != '[') {
                EXPECT_NE(std::string(error.what()).find("nest deeper than 100 levels"), std::string::npos) << c.what << ": " << error.what();
            }
        }
    }
    // Exactly at the limit the text is accepted. The dump has one bracket per level on each side
    // plus the digit: 201 characters for 100 levels.
    EXPECT_EQ(Serialization::ParseJsonDocument(Nested(MaxJsonDepth, '[', ']')).dump().size(), 2u * MaxJsonDepth + 1);
}

TEST(ParseJsonDocument, ReadingADeepValueIntoATypeFailsWithoutPrintingItWhole) {
    // The conversion error shows the value; it must be short, and get there without deep recursion.
    try {
        // One level below the limit, so parsing succeeds and the failure comes from the
        // conversion, where "a" holds an object instead of an int. The text is 595 characters long
        // at 99 levels, so a message under 400 cannot contain it whole.
        Serialization::ParseJsonText<std::map<std::string, int>>(Nested(MaxJsonDepth - 1, '{', '}'));
        ADD_FAILURE() << "a nested object was read as a number";
    } catch (const JsonReadError& error) {
        EXPECT_LT(std::string(error.what()).size(), 400u) << error.what();
    }
}

}  // namespace

namespace {

struct Numbers {
    float single = 1.f;
    double wide = 2.0;
    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("single", &Numbers::single), Serialization::Member("wide", &Numbers::wide)};
    }
};

TEST(ReadFloating, NumbersTheMemberCannotHoldAreRefusedNeverMadeInfinite) {
    // 4.2e127 and -1e39 fit a double but not a float, whose limit is about 3.4e38; 1e400 is too
    // large even for a double.
    for (const char* text : {R"({"single": 4.2e127})", R"({"single": -1e39})", R"({"single": "inf"})", R"({"wide": "nan"})",
                             R"({"wide": "-infinity"})", R"({"wide": 1e400})"}) {
        EXPECT_THROW(Serialization::ParseJsonText<Numbers>(text), JsonReadError) << text;
    }
    // Just inside the float limit, and a number written as a string, which is accepted as long as
    // it is finite.
    const auto read = Serialization::ParseJsonText<Numbers>(R"({"single": 3.4e38, "wide": "1e300"})");
    EXPECT_FLOAT_EQ(read.single, 3.4e38f);
    EXPECT_DOUBLE_EQ(read.wide, 1e300);
}

}  // namespace
