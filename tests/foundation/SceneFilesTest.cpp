// The app's scene and template files: each loads, and none places a manager (a manager placed in a
// scene would die with that scene, in the middle of a switch it runs).
#include "FoundationTestSupport.h"

#include "app/foundation/base/Singleton.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scenes.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

void CollectTypes(const nlohmann::json& object, std::vector<std::string>& out) {
    for (const auto& c : object.value("components", nlohmann::json::array())) out.push_back(c.value("type", ""));
    for (const auto& child : object.value("children", nlohmann::json::array())) CollectTypes(child, out);
}

// What a file builds, written with every instance expanded.
nlohmann::json BuiltTree(const platform::Prefab& prefab) {
    std::vector<std::unique_ptr<platform::Object>> trees;
    std::string error;
    EXPECT_TRUE(prefab.BuildDetached(trees, error)) << error;
    std::vector<const platform::Object*> roots;
    for (const auto& tree : trees) roots.push_back(tree.get());
    return platform::Prefab::SaveObjects(roots, {.expandInstances = true});
}

nlohmann::json BuiltTree(const std::string& file) {
    std::string error;
    auto prefab = platform::Prefab::LoadFile(file, error);
    EXPECT_TRUE(prefab) << error;
    return prefab ? BuiltTree(*prefab) : nlohmann::json();
}

std::vector<fs::path> TreeFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(platform::Settings::ResourcesDir())) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".scene.json") || name.ends_with(".prefab.json")) files.push_back(entry.path());
    }
    return files;
}

} // namespace

TEST(SceneFiles, NoSceneOrTemplatePlacesAManager) {
    // The probe tells a manager when it sees one.
    const platform::TypeInfo* switcher = platform::TypeRegistry::Find("Velmoro.Engine.ScenesMaster");
    ASSERT_NE(switcher, nullptr);
    EXPECT_NE(dynamic_cast<SingletonBase*>(switcher->create().get()), nullptr);

    const auto files = TreeFiles();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << file;
        std::vector<std::string> types;
        for (const auto& object : doc.value("objects", nlohmann::json::array())) CollectTypes(object, types);
        for (const std::string& type : types) {
            const platform::TypeInfo* info = platform::TypeRegistry::Find(type);
            if (!info || !info->create) continue; // a room that is not part of this program
            auto probe = info->create();
            EXPECT_EQ(dynamic_cast<SingletonBase*>(probe.get()), nullptr) << file << " places the manager " << type;
        }
    }
}

TEST(SceneFiles, TheFoundationsScenesLoad) {
    foundationtest::DataFolder data;
    platform::Runtime rt{{true, false}};
    for (const char* name : {"Splash", "LandingPage", "main.2.3", "Settings"}) {
        platform::LogCapture log;
        platform::SceneManager::LoadAsync(name);
        rt.Step(0.02);
        EXPECT_EQ(platform::SceneManager::ActiveSceneName(), name) << log.Count(platform::LogLevel::Error);
    }
}

// The settings scene is written with templates, some of them given components by overrides; saved
// with its instances kept (those falling back to full objects), it builds the very same tree.
TEST(SceneFiles, TheSettingsSceneSavedWithItsInstancesBuildsTheSameTree) {
    platform::Runtime rt{{true, false}};
    const std::string scene = platform::Settings::ResourcesDir() + "/scenes/Settings.scene.json";
    const nlohmann::json expected = BuiltTree(scene);
    ASSERT_FALSE(expected.is_null());

    std::vector<std::unique_ptr<platform::Object>> trees;
    std::string error;
    auto prefab = platform::Prefab::LoadFile(scene, error);
    ASSERT_TRUE(prefab && prefab->BuildDetached(trees, error)) << error;
    std::vector<const platform::Object*> roots;
    for (const auto& tree : trees) roots.push_back(tree.get());
    const nlohmann::json savedDoc = platform::Prefab::SaveObjects(roots);
    EXPECT_NE(savedDoc.dump().find("\"prefab\":\"res:Settings/"), std::string::npos) << "instances were kept";
    auto saved = platform::Prefab::FromJson(savedDoc, "saved Settings", error);
    ASSERT_TRUE(saved) << error;
    const nlohmann::json rebuilt = BuiltTree(*saved);
    EXPECT_TRUE(rebuilt == expected) << "changes from the scene file: "
                                     << nlohmann::json::diff(expected, rebuilt).dump(1);
}

// The home scene's repeated parts are template instances: the filter buttons of one template, the
// top menu's buttons of the kit's round button, the search page of the kit's card.
TEST(SceneFiles, TheHomeSceneBuildsItsRepeatedPartsFromTemplates) {
    platform::Runtime rt{{true, false}};
    std::string error;
    auto prefab = platform::Prefab::LoadFile(platform::Settings::ResourcesDir() + "/scenes/main.2.3.scene.json", error);
    std::vector<std::unique_ptr<platform::Object>> trees;
    ASSERT_TRUE(prefab && prefab->BuildDetached(trees, error)) << error;
    platform::Object* home = nullptr;
    for (const auto& tree : trees)
        if (tree->name() == "Home") home = tree.get();
    ASSERT_NE(home, nullptr);
    platform::Object* menu = home->Find("FilterMenu");
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->ChildCount(), 5u);
    for (platform::Object* button : menu->Children()) {
        EXPECT_EQ(button->prefabSource, "res:Home/FilterButton") << button->name();
        EXPECT_NE(button->GetComponent("FilterBy"), nullptr) << button->name();
    }
    for (const char* path : {"TopBar/Menu/Settings", "TopBar/SearchIcon", "TopBar/Share", "TopBar/BackToHome",
                             "TopBar/BackToSearch", "TopBar/BackToFilterNull"}) {
        platform::Object* button = home->Find(path);
        ASSERT_TRUE(button) << path;
        EXPECT_EQ(button->prefabSource, "res:Kit/IconButton") << path;
    }
    ASSERT_TRUE(home->Find("SearchPanel/Card"));
    EXPECT_EQ(home->Find("SearchPanel/Card")->prefabSource, "res:Kit/Card");
}
