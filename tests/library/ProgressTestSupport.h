/*
 * Isolates achievement tests: preferences go to one temporary folder and the badge table to
 * another, which VELMORO_RESOURCES names. The hooks for the store review and the badge splash are
 * replaced by a counter and a list of names, so a test can check what was asked for. SetUp writes
 * a default table, which UseTable overwrites.
 */
#pragma once
// A fresh preference store and, when asked, a badge table of the test's own, per test.
#include "app/library/progress/Achievement.h"
#include "app/library/progress/BadgeSplashView.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Settings::MutableCommand().dataDir = data.Str();
        platform::storage::Preferences::Close();
        // An unset variable leaves savedResources empty, which TearDown takes as the cue to unset
        // it again.
        if (const char* r = std::getenv("VELMORO_RESOURCES")) savedResources = r;
        ::setenv("VELMORO_RESOURCES", resources.Str().c_str(), 1);
        UseTable(R"({"Achievements": [
            {"AchievementType": "ReadStory", "countToUnlock": 1, "EnName": "First Story", "Name": "القصة الأولى", "Logic": "RateApp"},
            {"AchievementType": "ReadStory", "countToUnlock": 2, "EnName": "Two Stories", "Name": "قصتان"},
            {"AchievementType": "Search", "countToUnlock": 1, "EnName": "Explorer", "Name": "المستكشف"},
            {"AchievementType": "StartApp", "countToUnlock": 3, "EnName": "Regular", "Name": "الزائر"}]})");
        // Both hooks capture this, so TearDown must clear them before the fixture is destroyed.
        RateApp::StoreReviewHook() = [this] { ++reviewHookRuns; };
        BadgeSplashView::Seams().Present = [this](BadgeSplashView&, const Achievement& a) {
            announced.push_back(a.EnName);
        };
    }
    void TearDown() override {
        RateApp::StoreReviewHook() = nullptr;
        BadgeSplashView::Seams() = {};
        if (savedResources.empty()) ::unsetenv("VELMORO_RESOURCES");
        else ::setenv("VELMORO_RESOURCES", savedResources.c_str(), 1);
        platform::storage::Preferences::Close();
        platform::Settings::MutableCommand().dataDir.clear();
    }
    void UseTable(const std::string& json) {
        platform::testing::WriteFile(resources.Path() / "AchievementsList.json", json);
    }

    platform::testing::TempDir data;
    platform::testing::TempDir resources;
    std::string savedResources;
    // Declared after the two folders, so it is destroyed before they are.
    platform::Runtime runtime{{true, false}};
    int reviewHookRuns = 0;
    std::vector<std::string> announced;
};
