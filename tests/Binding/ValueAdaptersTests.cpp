/*
 * Registers named converters between value types and checks both the conversions and the wording
 * of the errors. Adapters can be a class with a Convert method or a function, and can be fetched
 * untyped, working on std::any, or typed, with both types checked on lookup.
 */
#include <Binding/ValueAdapters.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>

namespace {

using Binding::ValueAdapters;
using testing::HasSubstr;

struct Twice {
    std::string Convert(const int& value) const { return std::to_string(value * 2); }
};

// Only std::invalid_argument is turned into text; an exception of another type escapes and fails
// the test, so the error's type is checked along with its message.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "no error";
}

TEST(ValueAdapters, AnAdapterIsFoundByItsNameAndConvertsWhatItWasRegisteredFor) {
    ValueAdapters adapters;
    adapters.Register<Twice, int, std::string>("Twice");
    adapters.Register<int, std::string>("Plain", [](const int& v) { return "#" + std::to_string(v); });
    EXPECT_TRUE(adapters.Has("Twice"));
    // Untyped use: the int 21 goes in and a std::any holding the string "42" comes out.
    EXPECT_EQ(std::any_cast<std::string>(adapters.Get("Twice").Convert(21)), "42");
    EXPECT_EQ(std::any_cast<std::string>(adapters.Get<int, std::string>("Plain").Convert(7)), "#7");
}

TEST(ValueAdapters, UnknownNamesTakenNamesAndWrongTypesAreClearErrors) {
    ValueAdapters adapters;
    adapters.Register<Twice, int, std::string>("Twice");
    // Names are case-sensitive, so "twice" does not find "Twice".
    EXPECT_EQ(MessageOf([&] { adapters.Get("twice"); }), "There is no value adapter named \"twice\"");
    EXPECT_THAT(MessageOf([&] { adapters.Register<Twice, int, std::string>("Twice"); }),
                HasSubstr("\"Twice\" is already registered"));
    EXPECT_THAT(
        MessageOf([&] { adapters.Register<int, std::string>("", [](const int&) { return std::string(); }); }),
        HasSubstr("needs a name"));
    EXPECT_THAT(MessageOf([&] { adapters.Get<double, std::string>("Twice"); }), HasSubstr("not double into"));
    EXPECT_THAT(MessageOf([&] { adapters.Get("Twice").Convert(std::string("x")); }),
                HasSubstr("converts int"));
    // An empty std::any has no type to name, so it gets its own wording.
    EXPECT_THAT(MessageOf([&] { adapters.Get("Twice").Convert(std::any()); }), HasSubstr("an empty value"));
}

}  // namespace
