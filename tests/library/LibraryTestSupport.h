/*
 * Builds contents and collections for tests and keeps one test's shared state from reaching the
 * next. The fixture moves the data directory into a temporary folder, sets the network to offline,
 * and resets the filter and catalogue statics both before and after the test. A fixture that
 * extends it should call this SetUp first and this TearDown last.
 */
#pragma once
// Catalogue items made in a line, and a fresh preference store per test, for the library's
// filter and list tests.
#include "app/library/filters/FilterMaster.h"
#include "app/library/filters/FilterSeams.h"
#include "app/model/CatalogueHooks.h"
#include "app/model/Collection.h"
#include "app/model/Content.h"
#include "platform/core/Settings.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace librarytest {

using Velmoro::Engine::Ver_2::Category;
using Velmoro::Engine::Ver_2::Collection;
using Velmoro::Engine::Ver_2::Content;
using Velmoro::Engine::Ver_2::ContentPtr;
using Velmoro::Engine::Ver_2::Entity;
using CategoryType = Category::CategoryType;
using Language = Entity::Language;

// The one category goes into both Category and SceneCategory, so a test that needs them to differ
// must change the result. ID 7 gives the title "content 7".
inline ContentPtr MakeContent(int id, CategoryType category = CategoryType::Story, Language language = Language::Arabic,
                              bool twin = false) {
    auto c = std::make_shared<Content>();
    c->ID = id;
    c->Category = category;
    c->SceneCategory = category;
    c->ContentLanguage = language;
    c->hasTwin = twin;
    c->Title = "content " + std::to_string(id);
    return c;
}

inline std::shared_ptr<Collection> MakeCollection(int id, CategoryType category, std::vector<int> contentIDs) {
    auto c = std::make_shared<Collection>();
    c->ID = id;
    c->Category = category;
    c->ContentIDs = std::move(contentIDs);
    // Keep the collections' own order (no completions asked).
    c->ForceSoring = true;
    c->Title = "collection " + std::to_string(id);
    return c;
}

// A null entry becomes -1 instead of being skipped, so length and positions still match the list.
inline std::vector<int> IDs(const std::vector<ContentPtr>& list) {
    std::vector<int> ids;
    for (const auto& c : list) ids.push_back(c ? c->ID : -1);
    return ids;
}

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Settings::MutableCommand().dataDir = data.Str();
        platform::Settings::Set("networkReachable", false);
        platform::storage::Preferences::Close();
        Velmoro::Engine::Filter::FilterMaster::ResetState();
        Velmoro::Engine::Filter::FilterSeams::Reset();
        Velmoro::Engine::Ver_2::CatalogueHooks::Reset();
    }
    void TearDown() override {
        Velmoro::Engine::Filter::FilterMaster::ResetState();
        Velmoro::Engine::Filter::FilterSeams::Reset();
        Velmoro::Engine::Ver_2::CatalogueHooks::Reset();
        // The store is closed while dataDir still names the temporary folder; Reset and
        // LoadDefaults then drop the offline override.
        platform::storage::Preferences::Close();
        platform::Settings::MutableCommand().dataDir.clear();
        platform::Settings::Reset();
        platform::Settings::LoadDefaults();
    }
    platform::testing::TempDir data;
};

} // namespace librarytest
