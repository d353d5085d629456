// The home chrome through the whole app against the demo content server: a tag search from the
// top menu and back to the whole library, the background following a scroll from stories to songs,
// the banner (shown, or left out on a server error or offline), and pictures of the home screen.
#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/TagRepository.h"
#include "app/foundation/actions/CallableFunc.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/foundation/text/ArabicFix.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/home/FilterMenu.h"
#include "app/library/home/HomeChrome.h"
#include "app/library/home/RowList.h"
#include "app/library/home/TagChips.h"
#include "app/library/list/BasicVelmoroContentList.h"
#include "app/library/list/CollectionCoverView.h"
#include "app/library/progress/BadgeSplashView.h"
#include "app/library/progress/EventsMaster.h"
#include "app/model/Version.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/net/WebRequest.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/UrlOpener.h"
#include "platform/text/Localization.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/support/ScreenshotChecks.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

using e2e::AppRun;
using Velmoro::Engine::Ver_2::Category;
using Velmoro::Engine::Ver_2::Content;
using Velmoro::Engine::Ver_2::EntityKind;
using CategoryType = Category::CategoryType;

namespace {

const std::string kBanner = "/engine-2-assets/Ads/Android_main_menu_ad.png";

platform::Object* Find(const std::string& path) { return platform::Object::FindByPath("/Home/" + path); }
bool Shown(const std::string& path) {
    platform::Object* o = Find(path);
    return o && o->activeInHierarchy();
}

class HomeChromeRoad : public e2e::E2eTest {
protected:
    // The app started on its home with its facilities (the first run already done), the catalogue
    // in, the push question answered.
    // A fresh installation asks about notifications on its first home only.
    std::unique_ptr<AppRun> StartHome(bool firstHome = true) {
        VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
        auto app = std::make_unique<AppRun>(true);
        EXPECT_TRUE(app->StepUntil([&] { return app->homeLoaded; }));
        if (firstHome) {
            EXPECT_TRUE(app->DismissPushSoftAsk());
        }
        EXPECT_TRUE(app->StepUntil([&] { return !app->ShownCovers().empty(); }));
        return app;
    }
    static platform::ui::Image* Banner() {
        platform::Object* o = Find("Banner");
        return o ? o->GetComponent<platform::ui::Image>() : nullptr;
    }
};

TEST_F(HomeChromeRoad, SearchATagListsItsContentsThenBackToTheWholeLibrary) {
    auto app = StartHome();
    auto* home = platform::FindObjectOfType<ContinousContentListView>();
    auto* list = platform::FindObjectOfType<BasicVelmoroContentList>();
    ASSERT_TRUE(home && list);
    ASSERT_TRUE(Shown("TopBar/SearchIcon") && Shown("TopBar/Share") && Shown("FilterMenu"));

    ASSERT_TRUE(app->Tap(Find("TopBar/SearchIcon")));
    ASSERT_TRUE(app->StepUntil([] { return Shown("SearchPanel"); }, 20));
    EXPECT_TRUE(Shown("TopBar/BackToHome"));
    EXPECT_FALSE(Shown("TopBar/SearchIcon") || Shown("TopBar/Share") || Shown("FilterMenu"));
    // The tag page holds a chip for every tag with a picture.
    std::vector<TagView_Big*> chips;
    ASSERT_TRUE(app->StepUntil([&] {
        chips.clear();
        for (TagView_Big* c : platform::FindObjectsOfType<TagView_Big>())
            if (c->tag) chips.push_back(c);
        return !chips.empty();
    }));
    size_t withPicture = 0;
    for (const auto& t : Velmoro::Engine::Repository::TagRepository::GetAllTags()) withPicture += t && t->HasImage;
    EXPECT_EQ(chips.size(), withPicture);

    // A tag whose contents are in the list: its chip shows them, and only them.
    TagView_Big* chosen = nullptr;
    std::vector<int> expected;
    for (TagView_Big* chip : chips) {
        expected.clear();
        for (const auto& c : home->AllContent)
            if (c && std::count(c->SearchTagIDs.begin(), c->SearchTagIDs.end(), chip->tag->ID))
                expected.push_back(c->ID);
        if (!expected.empty()) {
            chosen = chip;
            break;
        }
    }
    ASSERT_NE(chosen, nullptr);
    const auto tag = chosen->tag;
    app->Frames(20); // the page settles under the finger (frames, not real time: a busy machine draws fewer)
    ASSERT_TRUE(app->Tap(&chosen->object()));
    ASSERT_TRUE(app->StepUntil([&] { return ContinousContentListView::CurrentListingMode == ListingMode::Search; }));
    app->Frames(5);
    std::vector<int> listed;
    for (const auto& e : list->GetItems()) {
        ASSERT_EQ(e->CachedType(), EntityKind::Content);
        listed.push_back(e->ID);
    }
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    EXPECT_FALSE(Shown("SearchPanel"));
    EXPECT_TRUE(Shown("TopBar/BackToSearch"));
    auto* title = Find("TagTitle")->GetComponent<platform::ui::Label>();
    EXPECT_EQ(title->text(), ArabicFix::Fix(tag->GetTitle(Content::Language::Arabic)));
    EXPECT_TRUE(EventsMaster::Instance()->TagsSearchedIDs().Contains(tag->ID_string())) << "the search is counted";

    // The first search earns a badge: its splash shows, and the child closes it.
    BadgeSplashView* splash = nullptr;
    ASSERT_TRUE(
        app->StepUntil([&] { return (splash = platform::FindObjectOfType<BadgeSplashView>()) != nullptr; }, 20));
    for (int closed = 0; splash && closed < 5; ++closed) {
        ASSERT_TRUE(splash->CloseButton);
        ASSERT_TRUE(app->Tap(&splash->CloseButton->gameObject()));
        app->Frames(15);
        splash = platform::FindObjectOfType<BadgeSplashView>();
    }
    ASSERT_EQ(splash, nullptr) << "every earned badge shown once";

    // Back to the tag page, then home: the whole library in its categories again.
    ASSERT_TRUE(app->Tap(Find("TopBar/BackToSearch")));
    ASSERT_TRUE(app->StepUntil([] { return Shown("SearchPanel"); }, 20));
    ASSERT_TRUE(app->Tap(Find("TopBar/BackToHome")));
    ASSERT_TRUE(app->StepUntil(
        [&] { return !Shown("SearchPanel") && ContinousContentListView::CurrentListingMode == ListingMode::Velmoro; }));
    app->Frames(5);
    EXPECT_EQ(list->GetItems(), home->CleanedCollections);
    EXPECT_TRUE(Shown("TopBar/SearchIcon") && Shown("TopBar/Share") && Shown("FilterMenu"));
    EXPECT_EQ(title->text(), "");
}

// A story that needs a newer app asks for the update; its button opens this platform's store
// page with the desktop's link opener.
// Online once, the topics' pictures are seen and kept; offline, the search panel shows them from
// those saved copies, and a content that is not downloaded says it needs the internet.
TEST_F(HomeChromeRoad, OfflineTheTopicsShowTheirSavedPicturesAndADownloadSaysItNeedsTheInternet) {
    auto chipsWithPictures = [] {
        size_t n = 0, all = 0;
        for (TagView_Big* c : platform::FindObjectsOfType<TagView_Big>())
            if (c->tag) ++all, n += c->Image && c->Image->sprite;
        return all > 0 && n == all;
    };
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        platform::Settings::Set("networkReachable", online);
        auto app = StartHome(online);
        ASSERT_TRUE(app->Tap(Find("TopBar/SearchIcon")));
        ASSERT_TRUE(app->StepUntil([] { return Shown("SearchPanel"); }, 20));
        EXPECT_TRUE(app->StepUntil(chipsWithPictures, 20)) << "every topic shows its picture";
        if (online) continue;
        // A content that is not stored: its cover's tap asks for the internet instead.
        auto* home = platform::FindObjectOfType<ContinousContentListView>();
        ASSERT_NE(home, nullptr);
        std::shared_ptr<const Content> missing;
        for (const auto& c : home->AllContent)
            if (c && c->SceneCategory == CategoryType::Story && !AssetsBundleLoader::IsCached(*c)) {
                missing = c;
                break;
            }
        ASSERT_NE(missing, nullptr);
        auto* cover = platform::Object::Create("Cover")->AddComponent<ContentCoverView>();
        cover->content = missing;
        cover->OnClicked();
        app->Frames(2);
        auto dialogs = platform::FindObjectsOfType<PopupDialog>();
        ASSERT_EQ(dialogs.size(), 1u) << "the tap says why nothing downloads";
        EXPECT_FALSE(dialogs[0]->DialogText->GetComponent<platform::ui::Label>()->text().empty());
    }
}

TEST_F(HomeChromeRoad, TheUpdateDialogsButtonOpensTheStorePage) {
    platform::Settings::Set("androidStoreLink", "https://store.example/velmoro");
    std::vector<std::string> opened;
    platform::services::UrlOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto app = StartHome();
    ContentCoverView* cover = app->StoryCoverInView(
        [](const Content& c) { return !Velmoro::Engine::Version::IsLessEngineVersion(c.MinEngineVersion); });
    ASSERT_NE(cover, nullptr) << "a story for a newer app";
    ASSERT_TRUE(app->Tap(&cover->object()));
    PopupDialog* dialog = nullptr;
    ASSERT_TRUE(app->StepUntil([&] { return (dialog = platform::FindObjectOfType<PopupDialog>()) != nullptr; }, 5));
    ASSERT_TRUE(app->Tap(&dialog->LeftBtn->gameObject()));
    platform::services::UrlOpener::SetOpener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/velmoro"});
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "main.2.3");
}

TEST_F(HomeChromeRoad, TheBackgroundFollowsAScrollFromStoriesToSongs) {
    auto app = StartHome();
    auto* home = platform::FindObjectOfType<ContinousContentListView>();
    auto* list = platform::FindObjectOfType<BasicVelmoroContentList>();
    auto* background = Find("Background")->GetComponent<platform::ui::Image>();
    auto* songs = Find("Background/SongsAudio")->GetComponent<platform::AudioSource>();
    ASSERT_TRUE(home && list && background && songs);
    const auto songColour = MainContainerBackground::ColourOf(CategoryType::Song);
    ASSERT_EQ(ContinousContentListView::CurrentCategoryType, CategoryType::Story) << "the list starts on stories";
    EXPECT_NE(background->color, *songColour);

    // The child scrolls from the stories' end of the list towards the songs, a cover at a time.
    const auto& items = list->GetItems();
    int lastSong = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (items[i]->CachedType() == EntityKind::Collection && items[i]->Category == CategoryType::Song) {
            lastSong = i;
            break;
        }
    ASSERT_GE(lastSong, 0);
    bool songPlayed = false;
    for (int i = static_cast<int>(items.size()) - 1;
         i >= lastSong && ContinousContentListView::CurrentCategoryType != CategoryType::Song; --i) {
        list->SmoothScrollTo(i, 0.3f, 0, 0);
        app->StepUntil(
            [&] {
                songPlayed = songPlayed || songs->isPlaying();
                return false;
            },
            0.5);
    }
    ASSERT_TRUE(app->StepUntil([&] {
        songPlayed = songPlayed || songs->isPlaying();
        return background->color == *songColour;
    })) << "the background turns to the songs' colour";
    EXPECT_TRUE(songPlayed) << "and the songs' sound plays";
    EXPECT_EQ(ContinousContentListView::CurrentCategoryType, CategoryType::Song);
    auto* songsButton = Find("FilterMenu/Songs")->GetComponent<SelectionFilter>();
    EXPECT_TRUE(songsButton->IsOn()) << "the songs button is selected";
}

TEST_F(HomeChromeRoad, TheBannerComesFromTheContentServer) {
    auto app = StartHome();
    ASSERT_TRUE(app->StepUntil([] { return Banner() && Banner()->sprite; }, 10));
    EXPECT_EQ(Banner()->color, platform::Color::White());
    EXPECT_EQ(server_->RequestsTo(kBanner).size(), 1u);
}

TEST_F(HomeChromeRoad, AServerErrorOrNoNetworkLeavesTheBannerOut) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "server error" : "offline");
        server_->ClearRequests();
        server_->AddRule({kBanner, 500});
        platform::Settings::Set("networkReachable", online);
        platform::Runtime runtime{{true, true}};
        platform::LogCapture log;
        platform::Object* o = platform::Object::Create("Banner", nullptr, true);
        auto* image = o->AddComponent<platform::ui::Image>();
        image->color = {1, 1, 1, 0};
        o->AddComponent<MainMenuAdSpace>();
        const auto step = [&] {
            runtime.Step(1.0 / 30);
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the server's thread
        };
        // Online, the server's answer is waited for; then some frames more either way.
        if (online) {
            ASSERT_TRUE(platform::testing::StepUntil(
                [&] { return server_->RequestsTo(kBanner).size() == 1 && platform::net::Http::ActiveTransfers() == 0; },
                step, 1.0 / 30, 30));
        }
        for (int i = 0; i < 60; ++i) step();
        EXPECT_FALSE(image->sprite);
        EXPECT_EQ(image->color, (platform::Color{1, 1, 1, 0})) << "the picture stays as the scene made it";
        EXPECT_EQ(server_->RequestsTo(kBanner).size(), online ? 1u : 0u);
    }
}

// The row list opens from its button over the home list: the top menu gives way to the back-to-menu
// button, the rows share the page filter's contents in turn and make their covers, follow the filter
// menu, go back to the previous filter, and close again with the menu restored.
TEST_F(HomeChromeRoad, TheRowListOpensOverTheHomeAndBackToTheMenu) {
    auto app = StartHome();
    auto* home = platform::FindObjectOfType<ContinousContentListView>();
    ASSERT_TRUE(home);
    ASSERT_TRUE(Shown("RowsButton"));
    EXPECT_FALSE(Shown("RowList") || Shown("TopBar/BackToMenu") || Shown("TopBar/BackToMainList"));

    ASSERT_TRUE(app->Tap(Find("RowsButton")));
    ASSERT_TRUE(app->StepUntil([] { return Shown("RowList"); }));
    EXPECT_TRUE(Shown("TopBar/BackToMenu") && Shown("TopBar/BackToMainList"));
    EXPECT_FALSE(Shown("TopBar/Menu") || Shown("TopBar/Share") || Shown("TopBar/SearchIcon") || Shown("RowsButton"));
    auto* view = Find("RowList")->GetComponent<ContentListView>();
    ASSERT_TRUE(view && view->AllContent);
    EXPECT_EQ(view->AllContent->size(), home->CleanedContent.size());

    auto* row0 = Find("RowList/Row0")->GetComponent<ContentListRow>();
    auto* row1 = Find("RowList/Row1")->GetComponent<ContentListRow>();
    ASSERT_TRUE(row0 && row1);
    // The rows hold exactly the page filter's contents of the category, dealt out in turn.
    auto expectRows = [&](CategoryType category) {
        size_t expected = 0;
        const Category categoryFilter(category);
        for (const auto& c : home->CleanedContent) expected += c && categoryFilter.IsIncluded(*c);
        ASSERT_GT(expected, 0u);
        EXPECT_EQ(row0->List.size() + row1->List.size(), expected);
        EXPECT_TRUE(row0->List.size() == row1->List.size() || row0->List.size() == row1->List.size() + 1);
        for (const auto* row : {row0, row1})
            for (const auto& e : row->List) EXPECT_EQ(e->Category, category) << e->ID;
    };
    auto* filter = dynamic_cast<const Category*>(MainPageFilterFlag::filter.get());
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->Type(), CategoryType::Story);
    expectRows(CategoryType::Story);
    // Each row's covers read from its end: the first cell shows the row's last entity.
    auto* cells = Find("RowList/Row0")->GetComponent<BasicVelmoroContentList>();
    ASSERT_TRUE(app->StepUntil([&] { return cells->VisibleItemsCount() > 0; }));
    ASSERT_FALSE(cells->GetItems().empty());
    EXPECT_EQ(cells->GetItems().front(), row0->List.back());
    EXPECT_FALSE(platform::FindObjectsOfType<ContentCoverView>().empty());

    ASSERT_TRUE(app->Tap(Find("FilterMenu/Songs")));
    ASSERT_TRUE(app->StepUntil([&] {
        auto* f = dynamic_cast<const Category*>(MainPageFilterFlag::filter.get());
        return f && f->Type() == CategoryType::Song;
    }));
    expectRows(CategoryType::Song);
    ASSERT_TRUE(app->Tap(Find("TopBar/BackToMainList")));
    ASSERT_TRUE(app->StepUntil([&] {
        auto* f = dynamic_cast<const Category*>(MainPageFilterFlag::filter.get());
        return f && f->Type() == CategoryType::Story;
    }));
    expectRows(CategoryType::Story);

    ASSERT_TRUE(app->Tap(Find("TopBar/BackToMenu")));
    ASSERT_TRUE(app->StepUntil([] { return !Shown("RowList"); }));
    EXPECT_TRUE(Shown("TopBar/Menu") && Shown("TopBar/Share") && Shown("TopBar/SearchIcon") && Shown("RowsButton"));
    EXPECT_FALSE(Shown("TopBar/BackToMenu") || Shown("TopBar/BackToMainList"));
}

// Pictures of the home: the top of the list and the search panel open, on a phone and a tablet, in
// Arabic and English. The PNGs go under the test's build folder ("screenshots/Home-…").
TEST_F(HomeChromeRoad, PicturesOfTheHomeAndTheSearchPanel) {
    std::filesystem::create_directories("screenshots");
    struct Device {
        const char* name;
        int width, height;
    };
    bool first = true;
    for (const Device device : {Device{"phone", 1080, 1920}, Device{"tablet", 1536, 2048}}) {
        for (const char* language : {"Arabic", "English"}) {
            const std::string name = std::string(device.name) + "-" + language;
            SCOPED_TRACE(name);
            platform::Settings::Set("screenWidth", device.width);
            platform::Settings::Set("screenHeight", device.height);
            platform::text::Localization::Shared().SetCurrentLanguage(language);
            auto app = StartHome(first);
            first = false;
            ASSERT_TRUE(app->StepUntil([] { return Banner() && Banner()->sprite; }, 10));
            app->StepUntil([] { return false; }, 1.2); // the background's colour settles
            auto* render = platform::RenderSystem::Current();
            ASSERT_TRUE(render->SaveScreenshot("screenshots/Home-" + name + ".png"));

            // The row opens at the reading side: the first stories' collection (the list's last
            // item) stands whole against the right edge in Arabic and against the left in English,
            // and the row runs on away from it.
            const bool arabicInterface = std::string(language) == "Arabic";
            CollectionCoverView* opening = nullptr;
            for (CollectionCoverView* c : app->ShownCovers())
                if (!opening || c->ItemIndex > opening->ItemIndex) opening = c;
            ASSERT_TRUE(opening);
            const auto screenRect = [](platform::Object& o) {
                return platform::ui::CanvasOf(o)->ScreenRectOf(*o.rectTransform());
            };
            const platform::Rect first = screenRect(opening->object());
            const float screen = static_cast<float>(device.width);
            EXPECT_GE(first.x, 0.0f);
            EXPECT_LE(first.xMax(), screen);
            if (arabicInterface) EXPECT_GT(first.x, screen - first.xMax()) << "it stands at the right";
            else EXPECT_LT(first.x, screen - first.xMax()) << "it stands at the left";
            for (CollectionCoverView* c : app->ShownCovers()) {
                if (c == opening) continue;
                const platform::Rect next = screenRect(c->object());
                if (arabicInterface) EXPECT_LT(next.x, first.x) << "the row runs on to the left";
                else EXPECT_GT(next.x, first.x) << "the row runs on to the right";
            }

            // Every top-menu button is a large target, and the filter captions follow the language.
            for (const char* button : {"TopBar/Menu/Settings", "TopBar/SearchIcon", "TopBar/Share"}) {
                platform::Object* o = Find(button);
                ASSERT_TRUE(o && o->activeInHierarchy()) << button;
                const platform::Rect r = platform::ui::CanvasOf(*o)->ScreenRectOf(*o->rectTransform());
                EXPECT_GE(std::min(r.width, r.height), 100.0f * device.width / 1080 * 0.9f) << button;
            }
            // The pills' captions keep clear of their rounded ends, and the title clear of the
            // bar's buttons.
            const float margin = 14.0f * static_cast<float>(device.width) / 1080;
            for (const char* pill : {"Stories", "Songs", "Activities", "Favorites", "Downloaded"}) {
                platform::Object* button = Find(std::string("FilterMenu/") + pill);
                ASSERT_TRUE(button) << pill;
                auto* caption = button->GetComponentInChildren<platform::ui::Label>();
                ASSERT_TRUE(caption) << pill;
                platform::testing::CheckTextInside(*caption, *button, margin);
            }
            auto* title = Find("TopBar/Title")->GetComponentInChildren<platform::ui::Label>();
            ASSERT_TRUE(title);
            const platform::Rect titleText = platform::testing::TextOnScreen(*title);
            for (auto* button : Find("TopBar")->GetComponentsInChildren<platform::ui::Button>()) {
                if (!button->object().activeInHierarchy()) continue;
                platform::Object& o = button->object();
                const platform::Rect r = platform::ui::CanvasOf(o)->ScreenRectOf(*o.rectTransform());
                const bool apart = titleText.xMax() <= r.x || r.xMax() <= titleText.x;
                EXPECT_TRUE(apart) << "the title \"" << title->text() << "\" runs into " << o.Path();
            }
            const std::string stories = Find("FilterMenu/Stories/Label")->GetComponent<platform::ui::Label>()->text();
            const bool arabic = std::string(language) == "Arabic";
            const std::u32string letters = platform::text::DecodeUtf8(stories);
            EXPECT_EQ(std::any_of(letters.begin(), letters.end(), [](char32_t c) { return c >= 0x0600; }), arabic)
                << stories;

            // The row list open over the home.
            ASSERT_TRUE(app->Tap(Find("RowsButton")));
            ASSERT_TRUE(app->StepUntil([] { return Shown("RowList"); }));
            app->StepUntil([] { return false; }, 1.0); // the covers' pictures arrive
            ASSERT_TRUE(render->SaveScreenshot("screenshots/Home-Rows-" + name + ".png"));
            ASSERT_TRUE(app->Tap(Find("TopBar/BackToMenu")));
            ASSERT_TRUE(app->StepUntil([] { return !Shown("RowList") && Shown("TopBar/SearchIcon"); }));

            ASSERT_TRUE(app->Tap(Find("TopBar/SearchIcon")));
            ASSERT_TRUE(app->StepUntil([] { return Shown("SearchPanel"); }, 20));
            app->StepUntil([] { return false; }, 1.0); // the chips' pictures arrive
            ASSERT_TRUE(render->SaveScreenshot("screenshots/Home-Search-" + name + ".png"));
            const std::string heading = Find("SearchPanel/Heading")->GetComponent<platform::ui::Label>()->text();
            EXPECT_FALSE(heading.empty());
            // The grid opens with whole columns, none cut at the view's edge, and reads from the
            // right in Arabic, from the left in English.
            platform::Object* tags = Find("SearchPanel/Tags");
            const platform::Rect view = platform::ui::CanvasOf(*tags)->ScreenRectOf(*tags->rectTransform());
            std::vector<platform::Rect> cells;
            for (auto* tag : tags->GetComponentsInChildren<TagView_Big>()) {
                platform::Object& o = tag->object();
                const platform::Rect r = platform::ui::CanvasOf(o)->ScreenRectOf(*o.rectTransform());
                const bool inside = r.x >= view.x - 0.5f && r.xMax() <= view.xMax() + 0.5f;
                const bool outside = r.xMax() <= view.x + 0.5f || r.x >= view.xMax() - 0.5f;
                EXPECT_TRUE(inside || outside) << o.Path() << " is cut at the view's edge";
                cells.push_back(r);
            }
            ASSERT_GE(cells.size(), 2u);
            if (arabic) EXPECT_GT(cells[0].x, cells[1].x) << "the first topic stands at the right";
            else EXPECT_LT(cells[0].x, cells[1].x) << "the first topic stands at the left";
            EXPECT_TRUE(view.Contains(cells[0].center())) << "the first topic is in view";
            app.reset();
        }
    }
    platform::text::Localization::Shared().SetCurrentLanguage("Arabic");
}

// Pictures of the home on the child's way, on a phone and a tablet, in Arabic and English: a
// collection open ("screenshots/Home-Open-…"), then a story of it downloaded, opened and left from
// its landing page ("screenshots/Home-Back-…"). The open collection's thumbnail stands clear of
// every card and heart, the trash control that the stored story brings clear of the title, and the
// child comes back to a whole first card at the reading side.
TEST_F(HomeChromeRoad, PicturesOfAnOpenCollectionAndTheWayBackFromAStory) {
    WriteArchives();
    std::filesystem::create_directories("screenshots");
    const auto screenRect = [](platform::Object& o) {
        return platform::ui::CanvasOf(o)->ScreenRectOf(*o.rectTransform());
    };
    bool first = true;
    platform::testing::ForEachDeviceAndLanguage([&](const auto&, const std::string& language, const std::string& name) {
        const bool arabic = language == "Arabic";
        platform::text::Localization::Shared().SetCurrentLanguage(language);
        auto app = StartHome(first);
        first = false;
        auto* render = platform::RenderSystem::Current();
        ContentCoverView* cover = app->StoryCoverInView([](const Content& c) {
            return !AssetsBundleLoader::IsCached(c) &&
                   Velmoro::Engine::Version::IsLessEngineVersion(c.MinEngineVersion);
        });
        ASSERT_NE(cover, nullptr);
        app->StepUntil([] { return false; }, 1.0);
        ASSERT_TRUE(render->SaveScreenshot("screenshots/Home-Open-" + name + ".png"));

        platform::Object* header = Find("ActiveHeader");
        ASSERT_TRUE(header && header->activeInHierarchy()) << "the open collection's thumbnail floats";
        const platform::Rect thumbnail = screenRect(*header);
        const float screen = static_cast<float>(render->Width());
        if (arabic) EXPECT_GT(thumbnail.center().x, screen / 2) << "at the reading side: the right";
        else EXPECT_LT(thumbnail.center().x, screen / 2) << "at the reading side: the left";
        int cards = 0;
        for (ContentCoverView* c : platform::FindObjectsOfType<ContentCoverView>()) {
            platform::Object* card = c->object().Find("Card");
            if (!card || !card->activeInHierarchy()) continue;
            ++cards;
            EXPECT_FALSE(thumbnail.Overlaps(screenRect(*card))) << "the thumbnail covers " << c->content->ID;
        }
        EXPECT_GE(cards, 2);
        // Each card's chips are in its content's language: English tags on an English content.
        int chips = 0;
        for (ContentCoverView* c : platform::FindObjectsOfType<ContentCoverView>()) {
            if (!c->content) continue;
            const bool englishContent = c->content->ContentLanguage == Content::Language::English;
            for (TagView* chip : c->object().GetComponentsInChildren<TagView>()) {
                auto* label = chip->GetComponentInChildren<platform::ui::Label>();
                if (!chip->tag || !label) continue;
                ++chips;
                platform::testing::CheckCaption(*label, !englishContent);
                platform::testing::CheckTextInside(*label, chip->object(), 6.0f);
            }
        }
        EXPECT_GE(chips, 2);
        platform::Object* rows = Find("RowsButton");
        ASSERT_TRUE(rows);
        EXPECT_FALSE(thumbnail.Overlaps(screenRect(*rows)));

        const auto story = cover->content;
        ASSERT_TRUE(app->Tap(&cover->object()));
        ASSERT_TRUE(app->StepUntil([&] { return AssetsBundleLoader::IsCached(*story); }, 60));
        app->StepUntil([] { return false; }, 0.3);
        ASSERT_TRUE(app->Tap(&cover->object()));
        ASSERT_TRUE(app->InScene("ContentLanding"));
        app->StepUntil([] { return false; }, 1.0);
        ASSERT_TRUE(app->Tap(platform::Object::FindByPath("/LandingRoot/Main/TopBar/BackButton")));
        ASSERT_TRUE(app->InScene("main.2.3"));
        ASSERT_TRUE(app->StepUntil([] { return Shown("TopBar/TrashButton/Trash"); }, 5))
            << "a stored story brings the trash control";
        app->StepUntil([] { return false; }, 1.5);
        ASSERT_TRUE(render->SaveScreenshot("screenshots/Home-Back-" + name + ".png"));

        // The title's text stands clear of every button level with it, the trash control's too.
        auto* title = Find("TopBar/Title")->GetComponent<platform::ui::Label>();
        ASSERT_TRUE(title);
        const platform::Rect titleText = platform::testing::TextOnScreen(*title);
        platform::testing::CheckCaption(*title, arabic);
        for (auto* button : platform::FindObjectsOfType<platform::ui::Button>()) {
            const platform::Rect r = screenRect(button->object());
            if (r.yMax() <= titleText.y || r.y >= titleText.yMax()) continue;
            EXPECT_TRUE(titleText.xMax() <= r.x || r.xMax() <= titleText.x)
                << "the title \"" << title->text() << "\" runs into " << button->object().Path();
        }

        // The card at the reading side is whole.
        platform::Object* list = Find("HomeList");
        const platform::Rect view = screenRect(*list);
        std::vector<platform::Rect> shown;
        for (auto* holder : list->GetComponentsInChildren<ContentCoverView>())
            if (holder->object().activeInHierarchy()) shown.push_back(screenRect(holder->object()));
        for (auto* holder : list->GetComponentsInChildren<CollectionCoverView>())
            if (holder->object().activeInHierarchy()) shown.push_back(screenRect(holder->object()));
        std::erase_if(shown, [&](const platform::Rect& r) { return !r.Overlaps(view); });
        ASSERT_FALSE(shown.empty());
        const auto firstCard = std::max_element(
            shown.begin(), shown.end(), [&](const auto& a, const auto& b) { return arabic ? a.x < b.x : a.x > b.x; });
        EXPECT_GE(firstCard->x, view.x - 0.5f) << "the first card is cut at the left";
        EXPECT_LE(firstCard->xMax(), view.xMax() + 0.5f) << "the first card is cut at the right";
        app.reset();
    });
    platform::text::Localization::Shared().SetCurrentLanguage("Arabic");
}

} // namespace
