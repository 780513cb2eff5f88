/*
 * Tests a setting that keeps its value in the runtime's preferences as text, under its key with
 * "local:" in front. Construction takes the stored entry, or writes the default if there is none,
 * and then calls the change callback once; SetValue updates the store and the held value and calls
 * back again. Booleans and enumerations with a name table are supported, and other types are
 * refused. The preferences belong to the Engine::Runtime, so a test creates that before any stored
 * value.
 */
#include <Brisendo.Utils/PrefsStoredValue.h>
#include <Engine/Runtime.h>
#include <Serialization/JsonEnum.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Quality {
enum class Level { Low, Medium, High };
// Sits in the enumeration's own namespace so that argument-dependent lookup finds it; the
// parameter serves only to select the overload. These names are what the store holds, so after a
// rename, entries saved under the old name fail to load.
constexpr auto JsonEnumNames(Level) {
    using N = Serialization::EnumName<Level>;
    return std::array{N{Level::Low, "Low"}, N{Level::Medium, "Medium"}, N{Level::High, "High"}};
}
// No name table: the store has no text form for it.
enum class Unnamed { A, B };
}  // namespace Quality

namespace {

using Brisendo::Utils::PrefsStoredValue;
using Quality::Level;

// Keeps each reported value in order. The callback captures this, so the recorder has to outlive
// the stored value and must not be moved.
template <class T>
struct Recorder {
    std::vector<T> calls;
    typename PrefsStoredValue<T>::ChangeCallback callback() {
        return [this](T value) { calls.push_back(value); };
    }
};

TEST(PrefsStoredValueTest, ANewInstallationWritesTheDefaultAndReportsItOnce) {
    Engine::Runtime runtime;
    Recorder<bool> changes;
    PrefsStoredValue<bool> music("music", changes.callback(), true);

    EXPECT_EQ(music.FullKey(), "local:music");
    EXPECT_EQ(runtime.prefs().GetString("local:music"), "True");
    // The bare key stays unused; only the prefixed one is written.
    EXPECT_FALSE(runtime.prefs().HasKey("music"));
    EXPECT_TRUE(music.Value());
    EXPECT_THAT(changes.calls, testing::ElementsAre(true));

    // An empty callback is allowed, and the default is still written.
    PrefsStoredValue<bool> sound("sound", {}, false);
    EXPECT_EQ(runtime.prefs().GetString("local:sound"), "False");
}

TEST(PrefsStoredValueTest, AStoredBoolIsTrueOnlyForTheExactTextTrue) {
    struct Case {
        const char* stored;
        bool expected;
    };
    // An empty entry still counts as stored, so it reads as false and does not fall back to the
    // default.
    for (const Case c : {Case{"True", true}, Case{"true", false}, Case{"TRUE", false}, Case{"False", false},
                         Case{"", false}, Case{"1", false}, Case{" True", false}}) {
        // A new runtime for each case, so no entry carries over to the next.
        Engine::Runtime runtime;
        runtime.prefs().SetString("local:vibrations", c.stored);
        Recorder<bool> changes;
        // The default is the opposite of what the stored text means, so a default taken by mistake shows.
        PrefsStoredValue<bool> vibrations("vibrations", changes.callback(), !c.expected);

        EXPECT_EQ(vibrations.Value(), c.expected) << c.stored;
        EXPECT_THAT(changes.calls, testing::ElementsAre(c.expected)) << c.stored;
        EXPECT_EQ(runtime.prefs().GetString("local:vibrations"), c.stored) << "restoring rewrote the entry";
    }
}

TEST(PrefsStoredValueTest, SettingAValueWritesItAtOnceAndCallsBackEvenWhenUnchanged) {
    Engine::Runtime runtime;
    Recorder<bool> changes;
    PrefsStoredValue<bool> music("music", changes.callback(), true);

    // Changes the store behind the object's back: the held value stays true, and the next SetValue
    // overwrites the foreign text.
    runtime.prefs().SetString("local:music", "edited elsewhere");
    EXPECT_TRUE(music.Value()) << "reading the value must not go back to the store";

    music.SetValue(true);
    EXPECT_EQ(runtime.prefs().GetString("local:music"), "True");
    music.SetValue(false);
    EXPECT_EQ(runtime.prefs().GetString("local:music"), "False");
    EXPECT_FALSE(music.Value());
    // One call from construction, one for setting true again and one for false.
    EXPECT_THAT(changes.calls, testing::ElementsAre(true, true, false));
}

TEST(PrefsStoredValueTest, SaveAndRestoreUseTheFullKey) {
    Engine::Runtime runtime;
    PrefsStoredValue<bool> flag("tutorial_jump", {}, true);
    flag.Save(false);
    EXPECT_EQ(runtime.prefs().GetString("local:tutorial_jump"), "False");
    EXPECT_TRUE(flag.Value()) << "Save writes the store only";
    // The stored "False" wins over the argument, which counts only when the entry is missing.
    EXPECT_FALSE(flag.Restore(true));

    runtime.prefs().DeleteKey("local:tutorial_jump");
    // With the entry deleted, Restore returns its argument and also writes it to the store.
    EXPECT_TRUE(flag.Restore(true));
    EXPECT_EQ(runtime.prefs().GetString("local:tutorial_jump"), "True");
}

TEST(PrefsStoredValueTest, AnEnumerationIsStoredByNameAndRestoredFromIt) {
    Engine::Runtime runtime;
    {
        Recorder<Level> changes;
        PrefsStoredValue<Level> quality("quality", changes.callback(), Level::Medium);
        EXPECT_EQ(runtime.prefs().GetString("local:quality"), "Medium");
        quality.SetValue(Level::High);
        EXPECT_EQ(runtime.prefs().GetString("local:quality"), "High");
        EXPECT_THAT(changes.calls, testing::ElementsAre(Level::Medium, Level::High));
    }
    Recorder<Level> changes;
    // The default Low differs from the stored High, so a default used by mistake would show. The
    // callback receives the restored value, once.
    PrefsStoredValue<Level> again("quality", changes.callback(), Level::Low);
    EXPECT_EQ(again.Value(), Level::High);
    EXPECT_THAT(changes.calls, testing::ElementsAre(Level::High));
}

TEST(PrefsStoredValueTest, AStoredNameThatIsNoMemberFailsAtConstructionAndIsKept) {
    // Names must match exactly, including case, and numbers are not accepted: "2" fails although
    // High has that value.
    for (const char* stored : {"Ultra", "high", "", "2"}) {
        Engine::Runtime runtime;
        runtime.prefs().SetString("local:quality", stored);
        int calls = 0;
        try {
            PrefsStoredValue<Level> quality("quality", [&](Level) { ++calls; }, Level::Low);
            ADD_FAILURE() << "no error for " << stored;
        } catch (const Brisendo::Utils::UnknownStoredNameError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("Requested value '" + std::string(stored) + "' was not found"));
            EXPECT_THAT(error.what(), testing::HasSubstr("Quality::Level"));
            EXPECT_THAT(error.what(), testing::HasSubstr("local:quality"));
        }
        // The error comes before the callback, and the unreadable entry is left in the store as it
        // was.
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(runtime.prefs().GetString("local:quality"), stored);
    }
}

TEST(PrefsStoredValueTest, AnEnumerationValueWithoutANameIsRefusedAndChangesNothing) {
    Engine::Runtime runtime;
    Recorder<Level> changes;
    PrefsStoredValue<Level> quality("quality", changes.callback(), Level::Low);
    // Seven is a valid value of the underlying int but has no entry in the name table. SetValue
    // refuses it before it touches the store, the held value or the callback.
    EXPECT_THROW(quality.SetValue(static_cast<Level>(7)), Brisendo::Utils::UnnamedStoredValueError);
    EXPECT_THROW(quality.Save(static_cast<Level>(7)), Brisendo::Utils::UnnamedStoredValueError);
    EXPECT_EQ(quality.Value(), Level::Low);
    EXPECT_EQ(runtime.prefs().GetString("local:quality"), "Low");
    EXPECT_THAT(changes.calls, testing::ElementsAre(Level::Low));
}

// Returns the message of the refusal, or "no error" if construction succeeds; an exception of
// another type passes through and fails the test.
template <class T>
std::string ConstructionError(const char* key) {
    try {
        PrefsStoredValue<T> value(key);
    } catch (const Brisendo::Utils::UnsupportedStoredTypeError& error) {
        return error.what();
    }
    return "no error";
}

TEST(PrefsStoredValueTest, OtherTypesFailWithTheUnsupportedTypeError) {
    Engine::Runtime runtime;
    EXPECT_EQ(ConstructionError<int>("count"), "type int is not supported yet in PrefsStoredValue");
    EXPECT_EQ(ConstructionError<float>("volume"), "type float is not supported yet in PrefsStoredValue");
    EXPECT_EQ(ConstructionError<double>("name"), "type double is not supported yet in PrefsStoredValue");
    EXPECT_EQ(ConstructionError<Quality::Unnamed>("unnamed"),
              "type Quality::Unnamed is not supported yet in PrefsStoredValue");
    // The type is refused before anything is written, so no default is left under these keys.
    for (const char* key : {"local:count", "local:volume", "local:name", "local:unnamed"}) {
        EXPECT_FALSE(runtime.prefs().HasKey(key)) << key;
    }
}

TEST(PrefsStoredValueTest, ValuesAreKeptAcrossRunsOfTheProgram) {
    TestSupport::TempDir dir;
    {
        // Both runtimes use the same directory. The inner scope destroys the first one before the
        // second opens, as between two runs of a program.
        Engine::Runtime runtime(Engine::RuntimeOptions{dir.path(), {}, Engine::ClockMode::Simulated});
        PrefsStoredValue<bool> music("music", {}, true);
        music.SetValue(false);
        PrefsStoredValue<Level> quality("quality", {}, Level::Low);
        quality.SetValue(Level::High);
        runtime.RunFrame(1.f / 60);
    }
    Engine::Runtime runtime(Engine::RuntimeOptions{dir.path(), {}, Engine::ClockMode::Simulated});
    // The defaults true and Low are the opposite of what was saved, so values that had not been
    // kept would be noticed.
    EXPECT_FALSE(PrefsStoredValue<bool>("music", {}, true).Value());
    EXPECT_EQ(PrefsStoredValue<Level>("quality", {}, Level::Low).Value(), Level::High);
}

}  // namespace
