/*
 * Reads phrase tables from JSON, looks texts up by phrase and language, and tells listeners when a
 * language is set. LoadFile hands the file's bytes to LoadJson, which fills local containers and
 * replaces the members only at its end. Both GetTranslation overloads go through GetText, so one
 * rule decides what counts as missing. Loading, clearing and SetTranslation call no listener;
 * components get the new texts once SetCurrentLanguage runs.
 */
#include "platform/text/Localization.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform::text {

Localization& Localization::Shared() {
    static Localization table;
    return table;
}

bool Localization::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Localization: cannot read " + path);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // A bad document logs twice: LoadJson gives the reason, this adds the path.
    if (!LoadJson(text.str())) {
        Log::Error("Localization: " + path + " is not a phrase table");
        return false;
    }
    return true;
}

// An object without any of the three keys is accepted and leaves the table empty.
bool Localization::LoadJson(std::string_view json) {
    const auto doc = ParseJson(json);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Localization: the phrase table is not a JSON object");
        return false;
    }
    std::vector<std::string> languages;
    if (auto it = doc.find("languages"); it != doc.end()) {
        if (!it->is_array()) {
            Log::Error("Localization: \"languages\" is not a list");
            return false;
        }
        // Entries that are not strings and repeated names are skipped; the first occurrence fixes
        // a language's place in the list.
        for (const auto& name : *it)
            if (name.is_string() &&
                std::find(languages.begin(), languages.end(), name.get<std::string>()) == languages.end())
                languages.push_back(name.get<std::string>());
    }
    decltype(phrases_) phrases;
    if (auto it = doc.find("phrases"); it != doc.end()) {
        if (!it->is_object()) {
            Log::Error("Localization: \"phrases\" is not an object");
            return false;
        }
        for (const auto& [phrase, texts] : it->items()) {
            if (!texts.is_object()) {
                Log::Warning("Localization: phrase \"" + phrase + "\" has no texts");
                continue;
            }
            // The entry is made before its texts are read, so HasPhrase is true even for a phrase
            // without a usable text.
            auto& entry = phrases[phrase];
            for (const auto& [language, value] : texts.items()) {
                if (!value.is_string()) continue;
                entry[language] = value.get<std::string>();
                // Languages met only in the texts join after the listed ones.
                if (std::find(languages.begin(), languages.end(), language) == languages.end())
                    languages.push_back(language);
            }
        }
    }
    std::string current;
    if (auto it = doc.find("current"); it != doc.end() && it->is_string()) current = it->get<std::string>();
    // Runs after the phrases, so a file without "languages" can still default to a language found
    // in its texts.
    if (current.empty() && !languages.empty()) current = languages.front();

    // Nothing below can reject the document, so the old table stays whole until here.
    languages_ = std::move(languages);
    phrases_ = std::move(phrases);
    current_ = std::move(current);
    return true;
}

// Listeners stay registered and their ids stay valid.
void Localization::Clear() {
    languages_.clear();
    phrases_.clear();
    current_.clear();
}

void Localization::SetCurrentLanguage(const std::string& language) {
    current_ = language;
    // A listener may add or remove listeners (a component destroyed by a language switch):
    // call the ones registered now, skipping any removed meanwhile.
    const auto snapshot = listeners_;
    for (const auto& entry : snapshot) {
        // Not a structured binding: clang 14 cannot capture one in a lambda.
        const auto id = entry.first;
        // Checked before each call, because the previous listener may have removed this one. The
        // snapshot's copy also keeps a function alive while it removes itself.
        const bool stillThere =
            std::any_of(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; });
        // Passes the member, so if a listener switches the language again, the remaining ones get
        // the newest value. An empty function is skipped, since calling it would throw.
        if (stillThere && entry.second) entry.second(current_);
    }
}

std::optional<Translation> Localization::GetTranslation(std::string_view phrase) const {
    return GetTranslation(phrase, current_);
}

std::optional<Translation> Localization::GetTranslation(std::string_view phrase, std::string_view language) const {
    auto text = GetText(phrase, language);
    if (!text) return std::nullopt;
    return Translation{std::string(language), std::move(*text)};
}

// An empty text counts as missing. Uses find rather than [], so a lookup never adds an entry.
std::optional<std::string> Localization::GetText(std::string_view phrase, std::string_view language) const {
    const auto entry = phrases_.find(std::string(phrase));
    if (entry == phrases_.end()) return std::nullopt;
    const auto text = entry->second.find(std::string(language));
    if (text == entry->second.end() || text->second.empty()) return std::nullopt;
    return text->second;
}

void Localization::SetTranslation(const std::string& phrase, const std::string& language, const std::string& text) {
    phrases_[phrase][language] = text;
    if (std::find(languages_.begin(), languages_.end(), language) == languages_.end()) languages_.push_back(language);
    // In a table without a current language, the first one set becomes current.
    if (current_.empty()) current_ = language;
}

bool Localization::HasPhrase(std::string_view phrase) const { return phrases_.count(std::string(phrase)) > 0; }

Localization::ListenerId Localization::AddLanguageChangedListener(Listener listener) {
    // Ids count up and are not reused, so removing an old id cannot hit a newer listener.
    const ListenerId id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Localization::RemoveLanguageChangedListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

} // namespace platform::text
