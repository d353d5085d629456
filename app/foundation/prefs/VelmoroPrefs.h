#pragma once
// The app's typed front over the platform's preference store. Every key gets the profile prefix
// "Player1_"; booleans, enumerations and colours also get a type prefix ("bool_", "enum_",
// "color_"), so they never collide with the int, float or text of the same key. Nothing is cached:
// every read goes to the store and every write is handed to it at once.
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

#include <charconv>
#include <string>
#include <type_traits>

class VelmoroPrefs {
public:
    static std::string GetPrefsPrefix() { return "Player1_"; }

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasStringKey(const std::string& key);

    // Stored as int 1 or 0; any non-zero int reads as true.
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key);

    // Stored as the value's declared name.
    template <typename T> static void SetEnum(const std::string& key, T value) {
        static_assert(std::is_enum_v<T> && platform::EnumNames<T>::known, "declare the names with PLATFORM_ENUM_NAMES");
        WriteText(EnumKey(key), platform::EnumToName(value));
    }
    // The stored name read back exactly (letter case counts); digits are taken only when they
    // number a declared value. Anything else gives the default with an error log, and the stored
    // text is left as it is.
    template <typename T> static T GetEnum(const std::string& key, T defaultValue) {
        static_assert(std::is_enum_v<T> && platform::EnumNames<T>::known, "declare the names with PLATFORM_ENUM_NAMES");
        const std::string stored = EnumKey(key);
        if (!Exists(stored)) return defaultValue;
        const std::string text = ReadText(stored);
        if (auto byName = platform::EnumFromName<T>(text)) return *byName;
        long long number = 0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, number);
        if (!text.empty() && ec == std::errc() && ptr == end) {
            for (const auto& [name, value] : platform::EnumNames<T>::Table())
                if (static_cast<long long>(value) == number) return value;
        }
        platform::Log::Error("Requested value '" + text + "' was not found in the enumeration (key " + stored + ")");
        return defaultValue;
    }
    static bool HasEnumgKey(const std::string& key);

    // Four floats, one key per channel.
    static void SetColor(const std::string& key, platform::Color value);
    // Each channel falls back to the default's by itself, so a partly stored colour mixes the two.
    static platform::Color GetColor(const std::string& key, platform::Color defaultValue);
    // Only the red channel is tested.
    static bool HasColorKey(const std::string& key);

    // The stored keys of a caller's key.
    static std::string PrefixedKey(const std::string& key) { return GetPrefsPrefix() + key; }
    static std::string BoolKey(const std::string& key) { return "bool_" + PrefixedKey(key); }
    static std::string EnumKey(const std::string& key) { return "enum_" + PrefixedKey(key); }
    static std::string ColorKey(const std::string& key, char channel) {
        return "color_" + PrefixedKey(key) + "." + channel;
    }

private:
    static bool Exists(const std::string& storedKey);
    static std::string ReadText(const std::string& storedKey);
    static void WriteText(const std::string& storedKey, const std::string& value);
};
