#include "app/App.h"

#include "app/accounts/APIMaster.h"
#include "app/accounts/AccountsTypes.h"
#include "app/accounts/AuthunticationMaster.h"
#include "app/accounts/InternalAuthunticationMaster.h"
#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/CatalogueTypes.h"
#include "app/catalogue/ContentRepository.h"
#include "app/catalogue/DownloadQueueManager.h"
#include "app/catalogue/Downloader.h"
#include "app/catalogue/TagRepository.h"
#include "app/foundation/FoundationTypes.h"
#include "app/foundation/actions/CallableFunc.h"
#include "app/foundation/analytics/Analytics.h"
#include "app/foundation/base/PlatformUtils.h"
#include "app/foundation/base/RoutineWithResult.h"
#include "app/foundation/settings/ContentLanguageMaster.h"
#include "app/foundation/settings/DialectTag.h"
#include "app/foundation/settings/FilterAge.h"
#include "app/foundation/settings/SettingsSeams.h"
#include "app/foundation/startup/FoundationSeams.h"
#include "app/foundation/startup/StartupSteps.h"
#include "app/foundation/text/LocalizationManager.h"
#include "app/library/LibraryTypes.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/home/ContentListLoader.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/home/FilterBy.h"
#include "app/library/home/FilterMenu.h"
#include "app/library/landing/LandingPageMaster.h"
#include "app/library/progress/Achievement.h"
#include "app/library/progress/BadgesMaster.h"
#include "app/library/progress/EventsMaster.h"
#include "app/model/CatalogueHooks.h"
#include "app/players/PlayersTypes.h"
#include "app/players/legacy/LegacyTypes.h"
#include "app/players/legacy/TapEngine.h"
#include "app/players/stream/VideoStreamController.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Types.h"
#include "platform/input/InputTypes.h"
#include "platform/net/NetTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/services/ServicesTypes.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/StorageTypes.h"
#include "platform/text/Localization.h"
#include "platform/ui/UiTypes.h"
#include "platform/video/VideoTypes.h"

using Velmoro::Engine::Repository::ContentListLoader;
using Velmoro::Engine::Repository::ContentRepository;
using Velmoro::Engine::Repository::TagRepository;
using Velmoro::Engine::Ver15::DownloadModule::DownloadQueueManager;
using Velmoro::Engine::Ver_2::CatalogueHooks;

namespace App {
namespace {

// What each open hook waits for: the screen or service that will fill it once it exists.
constexpr const char* kStoreReview = "the platform's store-review prompt";

void InstallCatalogueModel() {
    CatalogueHooks& model = CatalogueHooks::Current();
    // The home list's language cleaning and the English collection covers follow the setting...
    model.GetContentLanguage = ContentLanguageMaster::GetContentLanguage;
    // Content files live in the folder of the emulated platform.
    model.PlatformFolder = PlatformUtils::Current;
    // Collections without a forced order are sorted once the child has completed something.
    model.HasCompletedAnyContent = [] { return !EventsMaster::Instance()->AllContentCompletedUniqueIDs().empty(); };
    model.SortContent = ContentListLoader::SortContent;
    // Asking a collection whether it shows collections turns the filter menu's selection off.
    model.SetSelectionMenuOff = FilterBy::SetSelectionMenuOff;
}

void InstallStartup() {
    StartupSteps& steps = StartupSteps::Current();
    steps.DownloaderInit = [] { Downloader::Init(); };
    steps.ResetHomeList = ContinousContentListView::Reset;
    steps.InitBadges = [] { BadgesMaster::Instance()->Init(); };
    steps.DownloadAllContentData = [] { return ContentRepository::DownloadAllContentData(); };
    steps.DownloadAllCollectionData = [] { return ContentRepository::DownloadAllCollectionData(); };
    steps.DownloadTagsData = [] { return TagRepository::DownloadTagsData(); };
    // Every download path publishes a list, possibly empty, so this wait always ends.
    steps.TagsPublished = [] { return TagRepository::TagsCache() != nullptr; };
}

// The start-up user query: an answer keeps the server's active flag, no answer (for any reason)
// logs the parent out. Runs on the splash, which owns the query.
platform::Routine RefreshStoredUser(platform::Component& owner) {
    InternalAuthunticationMaster* store = InternalAuthunticationMaster::Instance();
    RoutineWithResult<UserPtr> query(owner, APIMaster::Instance()->GetUserData(store->Current_User()));
    co_yield query.Routine();
    if (query.result) store->SetActiveStatus(query.result->isActive);
    else store->Logout();
}

void InstallAccounts() {
    StartupSteps& steps = StartupSteps::Current();
    // Prepares the stored account: a half-stored one is cleared, and nobody stored means logged out.
    steps.AccountInit = [] { Velmoro::Engine::Authuntication::AuthunticationMaster::Instance()->Init(); };
    steps.IsLoggedIn = [] { return InternalAuthunticationMaster::Instance()->IsLoggedIn(); };
    steps.RefreshUser = RefreshStoredUser;
}

void InstallAnalytics() {
    // The content-start report carries the stored defaults of the settings.
    Analytics::ChoiceSources& choices = Analytics::Choices();
    choices.DefaultAgeGroup = [] {
        return platform::EnumToName(Velmoro::Engine::Filter::FilterAge::DefaultAgeGroup());
    };
    choices.DefaultDialect = [] { return platform::EnumToName(DialectTag::DefaultDialect()); };
    // ...and the dialect chosen on the landing page.
    choices.SelectedDialect = [] { return platform::EnumToName(Velmoro::Engine::LandingPageMaster::DialectType); };
}

void InstallSettings() {
    SettingsSeams& settings = SettingsSeams::Current();
    // A new content language rebuilds the home list's cleaned lists on its next check.
    settings.MarkHomeListLanguageChanged = [] { ContinousContentListView::ShouldUpdateLanguauge = true; };
    // The settings menus choose which filter button the menu starts on.
    settings.SetMenuDefaultFilter = [](platform::Object& menu, platform::Object& button) {
        auto* filterMenu = menu.GetComponent<FilterMenu>();
        auto* selection = button.GetComponent<SelectionFilter>();
        if (filterMenu && selection) filterMenu->DefaultFilter.Reset(selection);
    };
}

void InstallCovers() {
    // The update dialog's store button opens the store page with the desktop's link opener.
    ContentCoverView::OpenURL = [](const std::string& link) { platform::services::UrlOpener::Open(link); };
    // A related video's cover plays it in place, in the streamed-video scene's player.
    StreamingListContentCoverView::PlayVideo = [](Velmoro::Engine::Ver_2::ContentPtr content) {
        if (auto* player = platform::FindObjectOfType<VideoStreamController>()) player->PlayVideo(std::move(content));
    };
}

void InstallLandingPage() {
    // Opening a content makes it the landing page's current content, which every player reads.
    FoundationSeams::Current().SetCurrentContent = [](Velmoro::Engine::Ver_2::ContentPtr content) {
        Velmoro::Engine::LandingPageMaster::content = std::move(content);
    };
}

void InstallHomeChrome() {
    // The language-based clip lists follow the landing page's current content.
    Velmoro::Engine::Ver15::PlayRandomClipLanguageBased::CurrentContent = [] {
        return Velmoro::Engine::LandingPageMaster::content;
    };
}

template <typename F> Hook Entry(std::string name, const F& hook, const char* waitsFor = "") {
    return {std::move(name), static_cast<bool>(hook), waitsFor};
}

} // namespace

void RegisterTypes() {
    platform::TypeRegistry& registry = platform::TypeRegistry::Shared();
    // The platform's facilities (core and text register nothing of their own)...
    platform::storage::RegisterTypes(registry);
    platform::net::RegisterTypes(registry);
    platform::render::RegisterTypes(registry);
    platform::input::RegisterTypes(registry);
    platform::ui::RegisterTypes(registry);
    platform::audio::RegisterTypes(registry);
    platform::video::RegisterTypes(registry);
    platform::anim::RegisterTypes(registry);
    platform::physics::RegisterTypes(registry);
    platform::services::RegisterTypes(registry);
    // ...then the app's (the catalogue model registers nothing).
    app::foundation::RegisterTypes(registry);
    app::catalogue::RegisterTypes(registry);
    app::library::RegisterTypes(registry);
    app::players::RegisterTypes(registry);
    app::players::legacy::RegisterTypes(registry);
    app::accounts::RegisterTypes(registry);
}

void Install() {
    RegisterTypes();
    // The phrases are in place before any scene's component asks for one; a table already filled
    // (a test's own) is left as it is.
    if (platform::text::Localization::Shared().Languages().empty()) LocalizationManager::LoadPhraseTable();
    Legacy::UseSpriteSortingForHits();
    InstallCatalogueModel();
    InstallStartup();
    InstallAccounts();
    InstallAnalytics();
    InstallSettings();
    InstallLandingPage();
    InstallCovers();
    InstallHomeChrome();
}

// Every hook of the app. Those marked with what they wait for stay open until that screen or
// service is built; whoever builds it fills the hook in Install above and drops the mark here.
std::vector<Hook> Hooks() {
    const CatalogueHooks& model = CatalogueHooks::Current();
    const StartupSteps& steps = StartupSteps::Current();
    const SettingsSeams& settings = SettingsSeams::Current();
    const Analytics::ChoiceSources& choices = Analytics::Choices();
    return {
        Entry("CatalogueHooks.GetContentLanguage", model.GetContentLanguage),
        Entry("CatalogueHooks.PlatformFolder", model.PlatformFolder),
        Entry("CatalogueHooks.HasCompletedAnyContent", model.HasCompletedAnyContent),
        Entry("CatalogueHooks.SortContent", model.SortContent),
        Entry("CatalogueHooks.SetSelectionMenuOff", model.SetSelectionMenuOff),
        Entry("StartupSteps.DownloaderInit", steps.DownloaderInit),
        Entry("StartupSteps.AccountInit", steps.AccountInit),
        Entry("StartupSteps.ResetHomeList", steps.ResetHomeList),
        Entry("StartupSteps.InitBadges", steps.InitBadges),
        Entry("StartupSteps.IsLoggedIn", steps.IsLoggedIn),
        Entry("StartupSteps.RefreshUser", steps.RefreshUser),
        Entry("StartupSteps.DownloadAllContentData", steps.DownloadAllContentData),
        Entry("StartupSteps.DownloadAllCollectionData", steps.DownloadAllCollectionData),
        Entry("StartupSteps.DownloadTagsData", steps.DownloadTagsData),
        Entry("StartupSteps.TagsPublished", steps.TagsPublished),
        Entry("FoundationSeams.SetCurrentContent", FoundationSeams::Current().SetCurrentContent),
        Entry("SettingsSeams.MarkHomeListLanguageChanged", settings.MarkHomeListLanguageChanged),
        Entry("SettingsSeams.SetMenuDefaultFilter", settings.SetMenuDefaultFilter),
        Entry("Analytics.Choices.DefaultAgeGroup", choices.DefaultAgeGroup),
        Entry("Analytics.Choices.DefaultDialect", choices.DefaultDialect),
        Entry("Analytics.Choices.SelectedDialect", choices.SelectedDialect),
        Entry("ContentCoverView.OpenURL", ContentCoverView::OpenURL),
        Entry("RateApp.StoreReviewHook", RateApp::StoreReviewHook(), kStoreReview),
        Entry("StreamingListContentCoverView.PlayVideo", StreamingListContentCoverView::PlayVideo),
        Entry("PlayRandomClipLanguageBased.CurrentContent",
              Velmoro::Engine::Ver15::PlayRandomClipLanguageBased::CurrentContent),
    };
}

} // namespace App
