/*
 * Checks the value holder gAny and the dictionary gPlist built on it. A gAny keeps a value of one
 * exact kind together with an optional function that turns it into text, and reading it as another
 * kind gives a default instead of a conversion. The gPlist tests store values through the typed
 * setters, which install matching text functions and run the change callback, or through Entries,
 * which does neither by itself. Copying is tested throughout: values are cloned, while a callback
 * stays with the dictionary it was installed on.
 */
#include "core/Plist.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>
#include <vector>

using namespace ZOR;

namespace {

struct TextCase {
    const char* name;
    // Includes the text function given at construction, on which the expected text depends as much
    // as on the value.
    gAny value;
    std::string text;
};

std::vector<TextCase> TextCases()
{
    // Reals are written with six significant digits: 123456.7 rounds to 123457, while 1234567
    // needs an exponent and becomes 1.23457e+06. On the small side 0.0001 stays plain and 0.00001
    // turns into 1e-05.
    return {
        {"bool true", gAny(true, AnyBoolToText), "1"},
        {"bool false", gAny(false, AnyBoolToText), "0"},
        {"int negative", gAny(std::int32_t{-12}, AnyIntToText), "-12"},
        {"int min", gAny(std::numeric_limits<std::int32_t>::min(), AnyIntToText), "-2147483648"},
        {"unsigned max", gAny(std::numeric_limits<std::uint32_t>::max(), AnyUIntToText), "4294967295"},
        {"float 2.5", gAny(2.5f, AnyFloatToText), "2.5"},
        {"float 100", gAny(100.0f, AnyFloatToText), "100"},
        {"float 0.1", gAny(0.1f, AnyFloatToText), "0.1"},
        {"float six digits", gAny(123456.7f, AnyFloatToText), "123457"},
        {"float million", gAny(1234567.0f, AnyFloatToText), "1.23457e+06"},
        {"float small", gAny(0.0001f, AnyFloatToText), "0.0001"},
        {"float tiny", gAny(0.00001f, AnyFloatToText), "1e-05"},
        {"float negative", gAny(-1.5f, AnyFloatToText), "-1.5"},
        {"double pi", gAny(3.14159265358979, AnyDoubleToText), "3.14159"},
        {"double zero", gAny(0.0, AnyDoubleToText), "0"},
        {"text", gAny(std::string("Hello world"), AnyStringToText), "Hello world"},
        // Kinds the system makes without a text function.
        {"short", gAny(std::int16_t{7}), ""},
        {"long", gAny(PlistLong{7}), ""},
        {"int64", gAny(std::int64_t{7}), ""},
        {"int read from a file", gAny(std::int32_t{7}, nullptr), ""},
        {"dictionary", gAny(gAnyDictionary{}), ""},
        {"bytes", gAny(gAnyBytes{1, 2}), ""},
        {"array", gAny(gAnyArray{gAny(1, AnyIntToText)}), ""},
        {"date", gAny(PlistDate{12.5}), ""},
        {"empty", gAny(), ""},
        // A text function given a value of another kind answers empty text.
        {"mismatched function", gAny(2.5, AnyIntToText), ""},
    };
}

TEST(AnyTest, TextOfEveryKind)
{
    for (const TextCase& c : TextCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.ToString(), c.text);
        EXPECT_EQ(gAny(c.value).ToString(), c.text); // a copy keeps the text function
    }
}

TEST(AnyTest, RealTextIgnoresACommaDecimalLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    // C functions follow setlocale, but new C++ streams follow the global std::locale. Both are
    // switched, so the text must be independent of either.
    const std::locale savedGlobal = std::locale::global(std::locale("de_DE.UTF-8"));
    // Both texts are made while the comma locale is in force and compared after it is gone. A
    // conversion that follows the locale would give 2,5.
    const std::string text = gAny(2.5f, AnyFloatToText).ToString();
    const std::string large = gAny(1234567.0, AnyDoubleToText).ToString();
    // Setting a named global C++ locale also sets the C locale. The C locale is therefore restored
    // last, so that the saved one stays in force.
    std::locale::global(savedGlobal);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text, "2.5");
    EXPECT_EQ(large, "1.23457e+06");
}

TEST(AnyTest, PrinterNamesKindAndValue)
{
    EXPECT_EQ(::testing::PrintToString(gAny(std::int32_t{-4}, AnyIntToText)), "int -4 (text \"-4\")");
    // No text part is printed here, as this value has no text function.
    EXPECT_EQ(::testing::PrintToString(gAny(PlistLong{5})), "long 5");
    EXPECT_EQ(::testing::PrintToString(gAny(std::int64_t{5})), "int64 5");
    // Round brackets matter: they make an array of two empty values.
    EXPECT_EQ(::testing::PrintToString(gAny(gAnyArray(2))), "array of 2");
    EXPECT_EQ(::testing::PrintToString(gAny()), "empty");
}

TEST(AnyTest, KindsStayDistinctAndAWrongKindReadGivesTheDefault)
{
    // No conversion takes place, not even between integers that could hold the value: 7 stored as
    // PlistLong reads as 0 through both integer types.
    const gAny asLong(PlistLong{7});
    EXPECT_EQ(asLong.Get<PlistLong>().value, 7);
    EXPECT_EQ(asLong.Get<std::int32_t>(), 0);
    EXPECT_EQ(asLong.Get<std::int64_t>(), 0);

    const gAny asInt(std::int32_t{-3});
    EXPECT_EQ(asInt.Get<std::uint32_t>(), 0u);
    EXPECT_EQ(asInt.Get<std::int16_t>(), 0);
    EXPECT_EQ(asInt.Get<bool>(), false);
    // GetIf answers null for another kind, so it can tell a mismatch from a stored 0, which Get
    // cannot.
    EXPECT_EQ(asInt.GetIf<std::int64_t>(), nullptr);

    const gAny asDouble(1.5);
    EXPECT_EQ(asDouble.Get<float>(), 0.0f);
    EXPECT_EQ(asDouble.Get<double>(), 1.5);

    EXPECT_EQ(gAny().Get<std::string>(), "");
    // A character literal is stored as std::string, not as a pointer.
    EXPECT_TRUE(gAny("abc").Is<std::string>());
}

TEST(AnyTest, CopyAndAssignCloneTheHeldValue)
{
    gAnyDictionary nested;
    nested.emplace("a", gAny(1, AnyIntToText));
    gAny source(nested);
    gAny copy(source);
    // Adding to the copy's dictionary must not show in the source, so the copy has to own a
    // dictionary of its own.
    copy.GetIf<gAnyDictionary>()->emplace("b", gAny(2, AnyIntToText));
    EXPECT_EQ(source.GetIf<gAnyDictionary>()->size(), 1u);
    EXPECT_EQ(copy.GetIf<gAnyDictionary>()->size(), 2u);

    // Assign replaces the text function along with the value. The null function given below
    // therefore leaves 3.0 without text, though the value itself can still be read.
    copy.Assign(std::string("x"), AnyStringToText);
    EXPECT_EQ(copy.ToString(), "x");
    copy.Assign(3.0, nullptr);
    EXPECT_EQ(copy.ToString(), "");
    EXPECT_EQ(copy.Get<double>(), 3.0);
}

// Counts the change callback's calls and remembers the keys and dictionaries.
struct ChangeLog {
    // Static, so that it can be passed as a plain function pointer. The context must be the
    // ChangeLog itself and has to live as long as the callback may run.
    static void Record(void* context, const char* key, gPlist* dictionary)
    {
        auto* self = static_cast<ChangeLog*>(context);
        // Stores the key as a string of its own, so the log does not depend on how long the
        // pointer stays valid.
        self->keys.emplace_back(key);
        self->dictionaries.push_back(dictionary);
    }
    std::vector<std::string> keys;
    std::vector<gPlist*> dictionaries;
};

TEST(PlistTest, TypedGettersGiveWhatTheSettersStored)
{
    gPlist plist;
    plist.SetBool("flag", true);
    plist.SetInt("count", -42);
    plist.SetFloat("volume", 0.75f);
    plist.SetString("name", "Anna");

    EXPECT_TRUE(plist.GetBool("flag"));
    EXPECT_EQ(plist.GetInt("count"), -42);
    EXPECT_EQ(plist.GetFloat("volume"), 0.75f);
    EXPECT_EQ(plist.GetString("name"), "Anna");
    // The setters supply the text function for their kind, which is why a flag reads as 1 here.
    EXPECT_EQ(plist.ValueAt("count").ToString(), "-42");
    EXPECT_EQ(plist.ValueAt("volume").ToString(), "0.75");
    EXPECT_EQ(plist.ValueAt("flag").ToString(), "1");
    EXPECT_EQ(plist.ValueAt("name").ToString(), "Anna");
}

TEST(PlistTest, AbsentKeysGiveDefaultsAndInsertNothing)
{
    gPlist plist;
    ChangeLog changes;
    plist.SetChangeCallback(&changes, &ChangeLog::Record);
    EXPECT_FALSE(plist.GetBool("missing"));
    EXPECT_EQ(plist.GetInt("missing"), 0);
    EXPECT_EQ(plist.GetFloat("missing"), 0.0f);
    EXPECT_EQ(plist.GetString("missing"), "");
    EXPECT_TRUE(plist.GetDictionary("missing").Entries().empty());
    EXPECT_TRUE(plist.ValueAt("missing").empty());
    EXPECT_EQ(plist.ValueAt("missing").ToString(), "");
    // The getters above must not have created the key, as operator[] of a standard map would.
    EXPECT_FALSE(plist.Has("missing"));
    EXPECT_TRUE(changes.keys.empty());
}

TEST(PlistTest, ReadingAnotherKindGivesTheGettersDefault)
{
    // Values as the property-list reader makes them: reals are double,
    // "uinteger" is unsigned, and no text function.
    gPlist plist;
    // Entries goes past the setters, so kinds without a setter, such as double, can be put in.
    plist.Entries().emplace("real", gAny(2.5));
    plist.Entries().emplace("uint", gAny(std::uint32_t{9}, AnyUIntToText));
    plist.Entries().emplace("date", gAny(PlistDate{1.0}));
    plist.SetString("text", "5");
    plist.SetInt("number", 1);

    // The double 2.5 is not narrowed to float. In the same way the text 5 is not parsed as a
    // number, and the number 1 does not count as true.
    EXPECT_EQ(plist.GetFloat("real"), 0.0f);
    EXPECT_EQ(plist.GetInt("uint"), 0);
    EXPECT_EQ(plist.GetInt("text"), 0);
    EXPECT_FALSE(plist.GetBool("number"));
    EXPECT_EQ(plist.GetString("number"), "");
    EXPECT_EQ(plist.GetFloat("number"), 0.0f);
    EXPECT_TRUE(plist.GetDictionary("date").Entries().empty());
    // A default can mean an absent key or another kind, and Has tells the two apart.
    EXPECT_TRUE(plist.Has("real"));
}

TEST(PlistTest, SetterReplacesAValueOfAnyKind)
{
    gPlist plist;
    plist.SetString("value", "text");
    plist.SetInt("value", 5);
    EXPECT_EQ(plist.GetInt("value"), 5);
    EXPECT_EQ(plist.GetString("value"), "");
    plist.SetBool("value", false);
    EXPECT_EQ(plist.ValueAt("value").ToString(), "0");
    // The three sets went to one key, so one entry remains.
    EXPECT_EQ(plist.Entries().size(), 1u);
}

TEST(PlistTest, ChangeCallbackRunsOncePerSetWithTheKey)
{
    gPlist plist;
    ChangeLog changes;
    plist.SetChangeCallback(&changes, &ChangeLog::Record);

    plist.SetInt("player_money", 10);
    plist.SetInt("player_money", 10); // unchanged value: told again
    plist.SetBool("sound", true);
    plist.SetFloat("volume", 0.5f);
    plist.SetString("name", std::string("Bo"));
    (void)plist.GetInt("player_money");
    plist.Entries().erase("sound"); // direct access tells nobody

    EXPECT_EQ(changes.keys, (std::vector<std::string>{"player_money", "player_money", "sound", "volume", "name"}));
    for (gPlist* dictionary : changes.dictionaries)
        EXPECT_EQ(dictionary, &plist);
}

TEST(PlistTest, CallbackSeesTheNewValue)
{
    struct Seen {
        // Tells three outcomes apart: -1 if the callback never ran, 0 if it ran before the value
        // was stored, and 3 if it ran afterwards.
        int value = -1;
    } seen;
    gPlist plist;
    plist.SetChangeCallback(&seen, [](void* context, const char* key, gPlist* dictionary) {
        static_cast<Seen*>(context)->value = dictionary->GetInt(key);
    });
    plist.SetInt("jokers", 3);
    EXPECT_EQ(seen.value, 3);
}

TEST(PlistTest, NestedDictionaryComesBackAsAnIndependentCopy)
{
    gAnyDictionary nested;
    nested.emplace("level", gAny(std::int32_t{4}, AnyIntToText));
    gPlist source;
    ChangeLog changes;
    source.SetChangeCallback(&changes, &ChangeLog::Record);
    // Entered directly, so this step adds nothing to the log that is checked to be empty at the
    // end.
    source.Entries().emplace("settings", gAny(nested));

    // The result is a separate dictionary without the source's callback. Setting keys in it
    // neither reaches the source nor is logged.
    gPlist copy = source.GetDictionary("settings");
    EXPECT_EQ(copy.GetInt("level"), 4);
    copy.SetInt("level", 9);
    copy.SetInt("extra", 1);

    EXPECT_EQ(source.GetDictionary("settings").GetInt("level"), 4);
    EXPECT_FALSE(source.GetDictionary("settings").Has("extra"));
    EXPECT_TRUE(changes.keys.empty());
}

TEST(PlistTest, AssignmentCopiesEntriesAndKeepsTheTargetsCallback)
{
    gPlist source;
    ChangeLog sourceChanges, targetChanges;
    source.SetChangeCallback(&sourceChanges, &ChangeLog::Record);
    source.SetInt("a", 1);

    gPlist target;
    target.SetChangeCallback(&targetChanges, &ChangeLog::Record);
    target.SetInt("old", 2);
    // Assignment drops the old entries and takes over those of the source, but the callback stays
    // the target's own.
    target = source;
    EXPECT_FALSE(target.Has("old"));
    EXPECT_EQ(target.GetInt("a"), 1);
    target.SetInt("b", 2);
    // The assignment itself is not logged: a arrived in the target without a call, and just the
    // two SetInt calls appear.
    EXPECT_EQ(targetChanges.keys, (std::vector<std::string>{"old", "b"}));
    EXPECT_EQ(sourceChanges.keys, (std::vector<std::string>{"a"}));

    gPlist copied(source); // a copy starts without a callback
    copied.SetInt("c", 3);
    EXPECT_EQ(sourceChanges.keys.size(), 1u);
}

} // namespace
