/*
 * Checks the typed preference calls against the raw store beneath them: a value is written on one
 * side and read on the other, which pins both the key layout and the conversion. Plain values sit
 * under "Player1_" and the key, while bools, enums and colours put their own type word in front of
 * that. Raw writes plant numbers and text that the typed setters are not asked for here, to show
 * when a read falls back to the caller's default.
 */
#include "FoundationTestSupport.h"

#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/model/Entity.h"
#include "platform/core/Log.h"

using platform::storage::Preferences;
using Language = Velmoro::Engine::Ver_2::Entity::Language;

class Prefs : public foundationtest::FoundationTest {};

TEST_F(Prefs, BoolsLiveUnderTheirOwnPrefixAndAnyNonZeroIsTrue) {
    VelmoroPrefs::SetBool("not_first_time_use_2", true);
    EXPECT_TRUE(Preferences::HasKey("bool_Player1_not_first_time_use_2"));
    EXPECT_EQ(Preferences::GetInt("bool_Player1_not_first_time_use_2", -1), 1);
    // The plain key stays free, so a bool and an int saved under one name do not overwrite each
    // other.
    EXPECT_FALSE(Preferences::HasKey("Player1_not_first_time_use_2"));
    EXPECT_TRUE(VelmoroPrefs::GetBool("not_first_time_use_2"));

    EXPECT_FALSE(VelmoroPrefs::GetBool("never_set"));
    // 5 and -1 read as true and 0 as false, so a reader that compared with 1 would fail here.
    for (int stored : {5, -1, 0}) {
        Preferences::SetInt("bool_Player1_flag", stored);
        EXPECT_EQ(VelmoroPrefs::GetBool("flag"), stored != 0) << stored;
    }
}

TEST_F(Prefs, PlainValuesShareTheProfileKey) {
    VelmoroPrefs::SetInt("count", 4);
    EXPECT_EQ(Preferences::GetInt("Player1_count", 0), 4);
    VelmoroPrefs::SetString("default::dialect:key", "Egypt");
    EXPECT_EQ(VelmoroPrefs::GetString("default::dialect:key", "Classic"), "Egypt");
    EXPECT_TRUE(VelmoroPrefs::HasStringKey("default::dialect:key"));
    EXPECT_EQ(VelmoroPrefs::GetString("default::age_group:key", "All"), "All");
    VelmoroPrefs::SetFloat("volume", 0.5f);
    EXPECT_FLOAT_EQ(VelmoroPrefs::GetFloat("volume", 1), 0.5f);
}

TEST_F(Prefs, EnumsAreStoredByNameAndReadExactly) {
    const std::string key = "main::menu::content::language::toggle";
    VelmoroPrefs::SetEnum(key, Language::English);
    EXPECT_EQ(Preferences::GetString("enum_Player1_" + key), "English");
    EXPECT_TRUE(VelmoroPrefs::HasEnumgKey(key));
    EXPECT_EQ(VelmoroPrefs::GetEnum(key, Language::All), Language::English);

    platform::LogCapture log;
    // Names match by case: "english" is not "English", so the read gives the default and logs one
    // error.
    Preferences::SetString("enum_Player1_" + key, "english");
    EXPECT_EQ(VelmoroPrefs::GetEnum(key, Language::All), Language::All);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    // The bad text stays until the next write.
    EXPECT_EQ(Preferences::GetString("enum_Player1_" + key), "english");
}

TEST_F(Prefs, EnumDigitsCountOnlyForDeclaredValues) {
    const std::string key = "lang";
    Preferences::SetString("enum_Player1_lang", "1");
    EXPECT_EQ(VelmoroPrefs::GetEnum(key, Language::All), Language::English);
    platform::LogCapture log;
    // "1" above is read as English, but no language has the value 7, so the default comes back
    // instead of an enum value without a name.
    Preferences::SetString("enum_Player1_lang", "7");
    EXPECT_EQ(VelmoroPrefs::GetEnum(key, Language::Arabic), Language::Arabic);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_EQ(VelmoroPrefs::GetEnum("missing", Language::English), Language::English);
}

TEST_F(Prefs, ColoursMixStoredAndDefaultChannels) {
    const platform::Color fallback{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_FALSE(VelmoroPrefs::HasColorKey("bg"));
    // Red alone is enough for the colour to count as stored; the other three channels then come
    // from the fallback, giving 0.9, 0.2, 0.3, 0.4.
    Preferences::SetFloat("color_Player1_bg.r", 0.9f);
    EXPECT_TRUE(VelmoroPrefs::HasColorKey("bg"));
    EXPECT_EQ(VelmoroPrefs::GetColor("bg", fallback), (platform::Color{0.9f, 0.2f, 0.3f, 0.4f}));

    VelmoroPrefs::SetColor("full", {0.25f, 0.5f, 0.75f, 1});
    for (const char* channel : {".r", ".g", ".b", ".a"})
        EXPECT_TRUE(Preferences::HasKey(std::string("color_Player1_full") + channel)) << channel;
    EXPECT_EQ(VelmoroPrefs::GetColor("full", fallback), (platform::Color{0.25f, 0.5f, 0.75f, 1}));
}
