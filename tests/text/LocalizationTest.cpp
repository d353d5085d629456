/*
 * Checks the phrase table that turns a phrase and a language into text. It is filled from a JSON
 * file, from a JSON string or entry by entry, and lookups use the current language unless another
 * is named. The tests also cover what a failed load leaves behind and how listeners hear of a
 * language change, including one that is removed while the change is being announced.
 */
#include "platform/text/Localization.h"

#include "platform/core/Log.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

// VELMORO_TEXT_FIXTURES must be defined at compile time as the folder that holds phrases.json.
const std::string kFixture = std::string(VELMORO_TEXT_FIXTURES) + "/phrases.json";

TEST(Localization, LoadsPhrasesFromAFile) {
    Localization table;
    ASSERT_TRUE(table.LoadFile(kFixture));
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"Arabic", "English"}));
    EXPECT_EQ(table.CurrentLanguage(), "Arabic");
    EXPECT_EQ(table.GetTranslation("Yes"), (Translation{"Arabic", "\u0646\u0639\u0645"}));
    EXPECT_EQ(table.GetTranslation("Yes", "English"), (Translation{"English", "Yes"}));
    EXPECT_EQ(table.GetText("Direction", "English"), "LTR");
}

// A lookup has no translation in three cases: an unknown phrase, an unknown language, and a known
// phrase without text in the language asked for. It does not fall back to another language:
// OnlyArabic has Arabic text, yet English gets nothing.
TEST(Localization, MissingPhraseOrEmptyTextHasNoTranslation) {
    Localization table;
    ASSERT_TRUE(table.LoadFile(kFixture));
    EXPECT_FALSE(table.GetTranslation("Unknown"));
    EXPECT_FALSE(table.GetTranslation("Yes", "French"));
    EXPECT_FALSE(table.GetTranslation("OnlyArabic", "English"));
    EXPECT_TRUE(table.GetTranslation("OnlyArabic", "Arabic"));
}

// Arabic is listed first here, so English can only come from the "current" entry and not from the
// order of the languages.
TEST(Localization, CurrentLanguageFromTheDocument) {
    Localization table;
    ASSERT_TRUE(table.LoadJson(R"({"languages":["Arabic","English"],"current":"English",
                                   "phrases":{"Yes":{"Arabic":"نعم","English":"Yes"}}})"));
    EXPECT_EQ(table.CurrentLanguage(), "English");
    EXPECT_EQ(table.GetTranslation("Yes")->Text, "Yes");
}

TEST(Localization, BadDocumentsLeaveTheTableAsItWas) {
    Localization table;
    ASSERT_TRUE(table.LoadFile(kFixture));
    // The capture starts after the good load, so the count below covers the failing loads alone.
    LogCapture log;
    for (const char* bad : {"", "not json", "[1,2]", R"({"phrases":[1]})", R"({"languages":"Arabic"})"}) {
        EXPECT_FALSE(table.LoadJson(bad)) << bad;
    }
    EXPECT_FALSE(table.LoadFile((platform::testing::TempDir().Path() / "missing.json").string()));
    // Five bad strings and one missing file make six errors, one for each failed load.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    // The phrase from the first load is still there, so a failed load neither clears the table nor
    // half fills it.
    EXPECT_EQ(table.GetTranslation("No")->Text, "\u0644\u0627");
}

TEST(Localization, SettingTheLanguageTellsListenersInOrder) {
    Localization table;
    ASSERT_TRUE(table.LoadFile(kFixture));
    std::vector<std::string> heard;
    const auto first = table.AddLanguageChangedListener([&](const std::string& l) { heard.push_back("1:" + l); });
    // This listener reads the table from inside the call, which gives "Yes" only if the language
    // has switched before the listeners are told.
    table.AddLanguageChangedListener(
        [&](const std::string& l) { heard.push_back("2:" + l + ":" + table.GetTranslation("Yes")->Text); });
    table.SetCurrentLanguage("English");
    // Setting the language it already has still tells the listeners, which is why each entry is
    // expected twice.
    table.SetCurrentLanguage("English");
    EXPECT_EQ(heard, (std::vector<std::string>{"1:English", "2:English:Yes", "1:English", "2:English:Yes"}));

    heard.clear();
    table.RemoveLanguageChangedListener(first);
    table.SetCurrentLanguage("Arabic");
    EXPECT_EQ(heard, (std::vector<std::string>{"2:Arabic:\u0646\u0639\u0645"}));
}

TEST(Localization, ListenerRemovedDuringTheEventIsNotCalled) {
    Localization table;
    int secondCalls = 0;
    Localization::ListenerId second = 0;
    // The lambda captures second by reference because the id is known only once the next line has
    // registered that listener; by the time the event runs it holds the real value.
    table.AddLanguageChangedListener([&](const std::string&) { table.RemoveLanguageChangedListener(second); });
    second = table.AddLanguageChangedListener([&](const std::string&) { ++secondCalls; });
    table.SetCurrentLanguage("English");
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(table.CurrentLanguage(), "English");
}

TEST(Localization, EntriesBuiltInCode) {
    Localization table;
    table.SetTranslation("Hello", "English", "Hello");
    table.SetTranslation("Hello", "Arabic", "\u0645\u0631\u062D\u0628\u0627");
    EXPECT_EQ(table.CurrentLanguage(), "English");
    // Languages are listed in the order their first entries came in, here English before Arabic.
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"English", "Arabic"}));
    EXPECT_TRUE(table.HasPhrase("Hello"));
    EXPECT_EQ(table.GetTranslation("Hello", "Arabic"), (Translation{"Arabic", "\u0645\u0631\u062D\u0628\u0627"}));
}

} // namespace
} // namespace platform::text
