#pragma once
// The localisation table: phrases with their text per language, the current interface language
// and a change event. The phrase file is JSON:
//   {"languages": ["Arabic", "English"], "current": "Arabic",
//    "phrases": {"Yes": {"Arabic": "نعم", "English": "Yes"}, ...}}
// "current" is optional (the first language is current then). Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::text {

struct Translation {
    std::string Language;
    std::string Text;
    bool operator==(const Translation&) const = default;
};

class Localization {
public:
    using Listener = std::function<void(const std::string& language)>;
    using ListenerId = int;

    // The table the app's components share.
    static Localization& Shared();

    // Replace the table's phrases and languages. On a bad file or document the table is left
    // unchanged, an error is logged and the result is false.
    bool LoadFile(const std::string& path);
    bool LoadJson(std::string_view json);
    void Clear();

    const std::vector<std::string>& Languages() const { return languages_; }
    const std::string& CurrentLanguage() const { return current_; }
    // Every call tells the listeners (in the order they were added), even when the language is
    // already current, so that components set up late still receive their texts.
    void SetCurrentLanguage(const std::string& language);

    // The phrase in the current language, or in a given one; none when the phrase is missing or
    // has no text in that language.
    std::optional<Translation> GetTranslation(std::string_view phrase) const;
    std::optional<Translation> GetTranslation(std::string_view phrase, std::string_view language) const;
    std::optional<std::string> GetText(std::string_view phrase, std::string_view language) const;
    // Entries can be built in code too; an unknown language joins the language list.
    void SetTranslation(const std::string& phrase, const std::string& language, const std::string& text);
    bool HasPhrase(std::string_view phrase) const;

    ListenerId AddLanguageChangedListener(Listener listener);
    void RemoveLanguageChangedListener(ListenerId id);

private:
    std::vector<std::string> languages_;
    std::string current_;
    // phrase -> language -> text
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> phrases_;
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextId_ = 1;
};

} // namespace platform::text
