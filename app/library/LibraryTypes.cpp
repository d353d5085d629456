/*
 * Hands the registry the component and record types of the covers, home list, landing page,
 * content lists and progress screens, one call per type. Each string repeats the C++ type in the
 * angle brackets, namespace included, and nothing in the function checks that the two agree. There
 * are no conditions and no state, so every call runs in the order written. A class whose header is
 * included but that has no call here still compiles, so a new type needs both the include and the
 * call.
 */
#include "app/library/LibraryTypes.h"

#include "app/library/covers/BaseContentView.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/covers/CoverParts.h"
#include "app/library/covers/DownloadingBar.h"
#include "app/library/covers/FavoriteBtn.h"
#include "app/library/covers/IsNewRibbonView.h"
#include "app/library/dashboard/UserDashboardIntroAniamtion.h"
#include "app/library/home/ContentListLoader.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/home/DeleteControls.h"
#include "app/library/home/FilterBy.h"
#include "app/library/home/FilterMenu.h"
#include "app/library/home/HeaderTitleFit.h"
#include "app/library/home/HomeChrome.h"
#include "app/library/home/LabelFitsItsBox.h"
#include "app/library/home/RowList.h"
#include "app/library/home/TagChips.h"
#include "app/library/home/VelmoroHierarchyStickyHeader.h"
#include "app/library/landing/ContentRecommendations.h"
#include "app/library/landing/DialectBtn.h"
#include "app/library/landing/DialectViewCreator.h"
#include "app/library/landing/LandingPageContentTypeIcon.h"
#include "app/library/landing/LandingPageMaster.h"
#include "app/library/landing/LandingPagePillarsMaster.h"
#include "app/library/landing/RecommendationsDialog.h"
#include "app/library/landing/RecommendationsList.h"
#include "app/library/landing/StoryMuteMusicView.h"
#include "app/library/list/BasicVelmoroContentList.h"
#include "app/library/list/CollectionCoverView.h"
#include "app/library/list/CollectionVO.h"
#include "app/library/list/ListItemTemplates.h"
#include "app/library/progress/BadgeSplashView.h"
#include "app/library/progress/BadgesListView.h"
#include "app/library/progress/BadgesMaster.h"
#include "app/library/progress/EventsMaster.h"
#include "app/library/progress/LevelsIndicatorMaster.h"
#include "app/library/progress/LevelsMaster.h"
#include "app/library/progress/PillarAchievementsMaster.h"
#include "platform/core/Types.h"

namespace app::library {

// The header only forward-declares TypeRegistry, which is enough for callers that pass a reference
// along. The calls in this body need its full definition, so the platform include above has to
// stay.
void RegisterTypes(platform::TypeRegistry& registry) {
    // BaseContentView comes ahead of ContentCoverView, and that ahead of
    // StreamingListContentCoverView. This is also their line of inheritance: the Describe of each
    // later class calls Inherit on the one before it.
    registry.Register<BaseContentView>("BaseContentView");
    // The class lives in Velmoro::Engine::Repository, so the string carries that whole prefix.
    // ProgressHooks sets the static RegisterStartAppEvent on this class to score home loads.
    registry.Register<Velmoro::Engine::Repository::ContentListLoader>("Velmoro::Engine::Repository::ContentListLoader");
    registry.Register<ContentCoverView>("ContentCoverView");
    registry.Register<StreamingListContentCoverView>("StreamingListContentCoverView");
    // The icon, image and language colour parts inherit their description from this class. They
    // are components of their own, which look for a BaseContentView when they wake, so they serve
    // plain and streamed covers alike.
    registry.Register<ContentCoverPart>("ContentCoverPart");
    registry.Register<ContentCoverIcon>("ContentCoverIcon");
    registry.Register<ContentCoverImage>("ContentCoverImage");
    registry.Register<ContentCoverTitle>("ContentCoverTitle");
    registry.Register<ContentCoverLanguageColor>("ContentCoverLanguageColor");
    registry.Register<ContentViewDeleteBtn>("ContentViewDeleteBtn");
    registry.Register<TrashButton>("TrashButton");
    registry.Register<DownloadingBar>("DownloadingBar");
    // ContentCoverView looks for this class among its children when it starts a download, then
    // activates it and sets its progress to 0. It is registered apart from DownloadingBar, under
    // its own name.
    registry.Register<ContentCoverDownloadingBar>("ContentCoverDownloadingBar");
    registry.Register<IsNewRibbonView>("IsNewRibbonView");
    registry.Register<TagView>("TagView");
    registry.Register<TagView_Big>("TagView_Big");
    registry.Register<BaseTagsListView>("BaseTagsListView");
    registry.Register<CoverTagsRow>("CoverTagsRow");
    registry.Register<ContentCoverTagsListView>("ContentCoverTagsListView");
    registry.Register<LandingPageTagsListView>("LandingPageTagsListView");
    registry.Register<SearchPageTagsListView>("SearchPageTagsListView");
    // The string follows the class name letter for letter, unusual spelling included. Renaming the
    // class does not touch the string, so both have to be edited together.
    registry.Register<UserDashboardIntroAniamtion>("UserDashboardIntroAniamtion");
    registry.Register<FavoriteBtn>("FavoriteBtn");
    registry.Register<FilterBy>("FilterBy");
    registry.Register<FilterByAge>("FilterByAge");
    registry.Register<FilterByCategory>("FilterByCategory");
    registry.Register<FilterByCollection>("FilterByCollection");
    registry.Register<FilterByDownloaded>("FilterByDownloaded");
    registry.Register<FilterByFavorite>("FilterByFavorite");
    registry.Register<FilterByHomeListing>("FilterByHomeListing");
    registry.Register<FilterByNull>("FilterByNull");
    registry.Register<FilterByTag>("FilterByTag");
    registry.Register<FilterMenu>("FilterMenu");
    registry.Register<SelectionFilter>("SelectionFilter");
    registry.Register<Tag_FilterNull>("Tag_FilterNull");
    // As with the intro animation, the spelling in the string is the spelling of the class and has
    // to stay in step with it.
    registry.Register<ContinousContentListView>("ContinousContentListView");
    registry.Register<MainPagePanel>("MainPagePanel");
    registry.Register<HeaderTitleFit>("HeaderTitleFit");
    registry.Register<LabelFitsItsBox>("LabelFitsItsBox");
    registry.Register<MainContainerBackground>("MainContainerBackground");
    registry.Register<MainMenuAdSpace>("MainMenuAdSpace");
    registry.Register<MainPageFilterFlag>("MainPageFilterFlag");
    registry.Register<SearchButton>("SearchButton");
    registry.Register<SearchPanel>("SearchPanel");
    registry.Register<ContentListRow>("ContentListRow");
    registry.Register<ContentListView>("ContentListView");
    registry.Register<BackToMainList>("BackToMainList");
    registry.Register<ContentListLayout>("ContentListLayout");
    // From here to StoryMuteMusicView the classes live in Velmoro::Engine, and their strings keep
    // that prefix. Dropping it from a string would still compile but would register the type under
    // a different name.
    registry.Register<Velmoro::Engine::ContentRecommendations>("Velmoro::Engine::ContentRecommendations");
    registry.Register<Velmoro::Engine::DialectBtn>("Velmoro::Engine::DialectBtn");
    registry.Register<Velmoro::Engine::DialectViewCreator>("Velmoro::Engine::DialectViewCreator");
    registry.Register<Velmoro::Engine::LandingPageContentTypeIcon>("Velmoro::Engine::LandingPageContentTypeIcon");
    registry.Register<Velmoro::Engine::LandingPageMaster>("Velmoro::Engine::LandingPageMaster");
    registry.Register<Velmoro::Engine::LandingPagePillarsMaster>("Velmoro::Engine::LandingPagePillarsMaster");
    registry.Register<Velmoro::Engine::RecommendationsDialog>("Velmoro::Engine::RecommendationsDialog");
    registry.Register<Velmoro::Engine::RecommendationsList>("Velmoro::Engine::RecommendationsList");
    registry.Register<Velmoro::Engine::StoryMuteMusicView>("Velmoro::Engine::StoryMuteMusicView");
    registry.Register<ListItemTemplates>("ListItemTemplates");
    registry.Register<BasicVelmoroContentList>("BasicVelmoroContentList");
    registry.Register<CollectionCoverView>("CollectionCoverView");
    registry.Register<CollectionVO>("CollectionVO");
    registry.Register<VelmoroHierarchyStickyHeader>("VelmoroHierarchyStickyHeader");
    // The two badge dialogs are separate components with no shared base of their own. Each
    // publishes its closing method under a different name: CloseDialog here, which moves on to the
    // next queued badge, and Close on the grey one, which has no queue.
    registry.Register<BadgeSplashView>("BadgeSplashView");
    registry.Register<BadgeGraySplashView>("BadgeGraySplashView");
    registry.Register<BadgeImageView>("BadgeImageView");
    registry.Register<BadgesListView>("BadgesListView");
    // Registering the class loads no badges. That happens in its Init, called by the InitBadges
    // startup step that ProgressHooks fills in.
    registry.Register<BadgesMaster>("BadgesMaster");
    // ProgressHooks asks this class for the completed content ids to answer whether anything was
    // ever completed; an empty result means no.
    registry.Register<EventsMaster>("EventsMaster");
    registry.Register<LevelPoint>("LevelPoint");
    registry.Register<LevelPointsGroup>("LevelPointsGroup");
    registry.Register<LevelGroupView>("LevelGroupView");
    registry.Register<LevelsIndicatorMaster>("LevelsIndicatorMaster");
    registry.Register<LevelsMaster>("LevelsMaster");
    registry.Register<PillarAchievementsMaster>("PillarAchievementsMaster");
    registry.Register<PillarAchievementView>("PillarAchievementView");
    registry.Register<UserJourney>("UserJourney");
}

} // namespace app::library
