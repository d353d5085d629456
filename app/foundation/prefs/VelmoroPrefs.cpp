/*
 * Stores typed values in the platform's preference store under keys derived from the caller's
 * name. Each setter and its getter build the key in the same way, and changing one builder would
 * orphan values already saved. Integers, floats and strings share one key form, so a name should
 * be used for only one of these types.
 */
#include "app/foundation/prefs/VelmoroPrefs.h"

#include "platform/storage/PreferenceStore.h"

using platform::storage::Preferences;

void VelmoroPrefs::SetInt(const std::string& key, int value) { Preferences::SetInt(PrefixedKey(key), value); }
int VelmoroPrefs::GetInt(const std::string& key, int defaultValue) {
    return Preferences::GetInt(PrefixedKey(key), defaultValue);
}
void VelmoroPrefs::SetFloat(const std::string& key, float value) { Preferences::SetFloat(PrefixedKey(key), value); }
float VelmoroPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Preferences::GetFloat(PrefixedKey(key), defaultValue);
}
void VelmoroPrefs::SetString(const std::string& key, const std::string& value) {
    Preferences::SetString(PrefixedKey(key), value);
}
std::string VelmoroPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Preferences::GetString(PrefixedKey(key), defaultValue);
}
// Tests the shared key form, so it does not tell a string from a number saved under the same name.
bool VelmoroPrefs::HasStringKey(const std::string& key) { return Preferences::HasKey(PrefixedKey(key)); }

// Saved as the integer 1 or 0; a missing entry reads as false.
void VelmoroPrefs::SetBool(const std::string& key, bool value) { Preferences::SetInt(BoolKey(key), value ? 1 : 0); }
bool VelmoroPrefs::GetBool(const std::string& key) { return Preferences::GetInt(BoolKey(key), 0) != 0; }

bool VelmoroPrefs::HasEnumgKey(const std::string& key) { return Preferences::HasKey(EnumKey(key)); }

// A colour takes four float entries, one per channel.
void VelmoroPrefs::SetColor(const std::string& key, platform::Color value) {
    Preferences::SetFloat(ColorKey(key, 'r'), value.r);
    Preferences::SetFloat(ColorKey(key, 'g'), value.g);
    Preferences::SetFloat(ColorKey(key, 'b'), value.b);
    Preferences::SetFloat(ColorKey(key, 'a'), value.a);
}

// The default applies per channel, so a partly saved colour mixes stored and default values.
platform::Color VelmoroPrefs::GetColor(const std::string& key, platform::Color defaultValue) {
    return {Preferences::GetFloat(ColorKey(key, 'r'), defaultValue.r),
            Preferences::GetFloat(ColorKey(key, 'g'), defaultValue.g),
            Preferences::GetFloat(ColorKey(key, 'b'), defaultValue.b),
            Preferences::GetFloat(ColorKey(key, 'a'), defaultValue.a)};
}

// Red stands for the whole colour, because SetColor writes all four channels together.
bool VelmoroPrefs::HasColorKey(const std::string& key) { return Preferences::HasKey(ColorKey(key, 'r')); }

// This and the two methods below use the key exactly as given, so the caller must pass the
// complete stored key.
bool VelmoroPrefs::Exists(const std::string& storedKey) { return Preferences::HasKey(storedKey); }
std::string VelmoroPrefs::ReadText(const std::string& storedKey) { return Preferences::GetString(storedKey, ""); }
void VelmoroPrefs::WriteText(const std::string& storedKey, const std::string& value) {
    Preferences::SetString(storedKey, value);
}
