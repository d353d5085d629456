// The composition root's registration, in a program whose test main registers nothing: no type,
// loader or system exists before App::RegisterTypes runs, and after it every component the app's
// scenes and templates name can be built.
#include "app/App.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/core/Types.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/AssetLoaders.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// The component types a prefab or scene file names: in "components" lists, and after the colon
// of the override keys that address a component ("Label:platform.ui.Label").
void CollectTypes(const nlohmann::json& j, std::set<std::string>& out) {
    // Arrays carry no type names of their own, so they are only a way down to their items.
    // Strings, numbers and null fall through both checks and add nothing.
    if (j.is_array()) {
        for (const auto& item : j) CollectTypes(item, out);
        return;
    }
    if (!j.is_object()) return;
    for (const auto& [key, value] : j.items()) {
        if (key == "components" && value.is_array()) {
            for (const auto& component : value)
                if (component.is_object() && component.contains("type") && component["type"].is_string())
                    out.insert(component["type"].get<std::string>());
        }
        if (key == "overrides" && value.is_object()) {
            // The part after the last colon is taken, so "Label:platform.ui.Label" yields
            // "platform.ui.Label". A key without a colon names no component and is skipped.
            for (const auto& [path, unused] : value.items())
                if (auto colon = path.rfind(':'); colon != std::string::npos) out.insert(path.substr(colon + 1));
        }
        // This runs for "components" and "overrides" values too, so types nested inside a
        // component's own data are also found.
        CollectTypes(value, out);
    }
}

std::set<std::string> TypesNamedByResources() {
    std::set<std::string> types;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(platform::Settings::ResourcesDir())) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !name.ends_with(".json")) continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, a malformed file gives a discarded value instead of
        // throwing, and the next line passes over it.
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_discarded()) CollectTypes(doc, types);
    }
    return types;
}

// Registration is process-wide and is not undone here, so this test has to run before the others
// in the program. GoogleTest's default declaration order gives that; shuffling, or a new test
// placed above it that registers types, would break the empty checks.
TEST(Registration, NothingExistsBeforeTheCompositionRootRegistersAndAllOfItAfter) {
    EXPECT_TRUE(platform::TypeRegistry::All().empty());
    EXPECT_TRUE(platform::storage::AssetLoaders::Types().empty());
    {
        // The inner scope destroys this runtime before RegisterTypes runs, so the two runtimes do
        // not overlap.
        platform::Runtime bare;
        EXPECT_EQ(bare.GetSystem<platform::RenderSystem>(), nullptr);
    }

    App::RegisterTypes();
    EXPECT_NE(platform::TypeRegistry::Find("platform.ui.Canvas"), nullptr);
    EXPECT_NE(platform::TypeRegistry::Find("Velmoro.Engine.ScenesMaster"), nullptr);
    EXPECT_NE(platform::storage::AssetLoaders::Find("prefab"), nullptr);
    EXPECT_NE(platform::storage::AssetLoaders::Find("texture"), nullptr);
    EXPECT_NE(platform::storage::AssetLoaders::Find("audioclip"), nullptr);
    EXPECT_NE(platform::storage::AssetLoaders::Find("animator"), nullptr);
    platform::Runtime full;
    EXPECT_NE(full.GetSystem<platform::RenderSystem>(), nullptr);
    EXPECT_NE(full.GetSystem<platform::ui::UISystem>(), nullptr);
}

TEST(Registration, EveryComponentTheScenesAndTemplatesNameIsRegistered) {
    App::RegisterTypes();
    const std::set<std::string> named = TypesNamedByResources();
    // Guards the loop below from passing on nothing: a wrong resources directory would give an
    // empty set and no checks. At least 51 distinct names are needed.
    ASSERT_GT(named.size(), 50u);
    for (const std::string& type : named) EXPECT_NE(platform::TypeRegistry::Find(type), nullptr) << type;
}

TEST(Registration, RegisteringAgainChangesNothing) {
    App::RegisterTypes();
    // Plain auto makes copies, so the second registration cannot alter the values it is compared
    // with.
    const auto types = platform::TypeRegistry::All();
    const auto loaders = platform::storage::AssetLoaders::Types();
    App::RegisterTypes();
    EXPECT_EQ(platform::TypeRegistry::All(), types);
    EXPECT_EQ(platform::storage::AssetLoaders::Types(), loaders);
}

} // namespace
