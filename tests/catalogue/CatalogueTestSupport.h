/*
 * Builds catalogue JSON and content entities for tests, and gives them a fixture with known
 * settings. MinimalContent makes one record, which FileOf wraps with others as a catalogue text;
 * MakeContent skips the text and builds the entity directly. The fixture resets the hooks both
 * before and after a test, because hooks and settings are shared state that would otherwise leak
 * into the next one. Fixtures that override SetUp or TearDown must call the base versions.
 */
#pragma once
// Small builders for catalogue texts and entities in tests.
#include "app/model/CatalogueHooks.h"
#include "app/model/Content.h"
#include "platform/core/Settings.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace catalogue_test {

// A content record with exactly the required keys.
inline nlohmann::json MinimalContent(int id) {
    return {{"ID", id},
            {"MinEngineVersion", "2.2.2"},
            {"TagsIDs", nlohmann::json::array()},
            {"SearchTagIDs", nlohmann::json::array()},
            {"Pillars", nlohmann::json::array()}};
}

inline std::string FileOf(const nlohmann::json& records) { return nlohmann::json{{"list", records}}.dump(); }

inline std::shared_ptr<const Velmoro::Engine::Ver_2::Content> MakeContent(int id, std::string categoryData = "") {
    auto c = std::make_shared<Velmoro::Engine::Ver_2::Content>();
    c->ID = id;
    c->CategoryData = std::move(categoryData);
    return c;
}

inline std::vector<int> IdsOf(const std::vector<std::shared_ptr<const Velmoro::Engine::Ver_2::Content>>& list) {
    std::vector<int> ids;
    for (const auto& c : list) ids.push_back(c->ID);
    return ids;
}

// Every test starts from the catalogue's own defaults and a known origin.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Velmoro::Engine::Ver_2::CatalogueHooks::Reset();
        platform::Settings::Set("contentServerOrigin", "http://cdn.test");
        platform::Settings::Set("platform", "Android");
    }
    void TearDown() override {
        Velmoro::Engine::Ver_2::CatalogueHooks::Reset();
        platform::Settings::Reset();
    }
    static void SetContentLanguage(Velmoro::Engine::Ver_2::Entity::Language language) {
        // Replaces a shared hook until the next Reset, so it belongs after SetUp. The language is
        // captured by value and outlives this call.
        Velmoro::Engine::Ver_2::CatalogueHooks::Current().GetContentLanguage = [language] { return language; };
    }
};

} // namespace catalogue_test
