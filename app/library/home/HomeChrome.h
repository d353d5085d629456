#pragma once
// The home scene's chrome around the home list: the top menu, the background whose colour and
// sound follow the category in view, the banner from the content server, the page-wide filter,
// the search button and the search panel with its tag page.
#include "app/foundation/actions/CallableFunc.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/home/FilterBy.h"
#include "app/model/Category.h"
#include "app/model/IFilter.h"
#include "app/model/Tag.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"

#include <memory>
#include <optional>
#include <string>

class MainPagePanel : public platform::Component {
public:
    platform::Handle<platform::Object> Menu;
    platform::Handle<platform::Object> SearchIcon;
    platform::Handle<platform::Object> BackToMenu;
    platform::Handle<platform::Object> BackToFilterNull;
    platform::Handle<platform::Object> Share;

    void ShowBackToFilterNull() { Show(BackToFilterNull, true); }
    void HideBackToFilterNull() { Show(BackToFilterNull, false); }
    void HideTopMenu();
    void ShowMenu();
    void ShowBackToMenu(bool shown) { Show(BackToMenu, shown); }
    void GoToSettings();

    static void Describe(platform::TypeBuilder<MainPagePanel>& t) {
        t.Field("Menu", &MainPagePanel::Menu)
            .Field("SearchIcon", &MainPagePanel::SearchIcon)
            .Field("BackToMenu", &MainPagePanel::BackToMenu)
            .Field("BackToFilterNull", &MainPagePanel::BackToFilterNull)
            .Field("Share", &MainPagePanel::Share)
            .Method("ShowBackToFilterNull", &MainPagePanel::ShowBackToFilterNull)
            .Method("HideBackToFilterNull", &MainPagePanel::HideBackToFilterNull)
            .Method("HideTopMenu", &MainPagePanel::HideTopMenu)
            .Method("ShowMenu", &MainPagePanel::ShowMenu)
            .Method("ShowBackToMenu", &MainPagePanel::ShowBackToMenu)
            .Method("GoToSettings", &MainPagePanel::GoToSettings);
    }

    static void Show(const platform::Handle<platform::Object>& object, bool shown) {
        if (platform::Object* o = object.Get()) o->SetActive(shown);
    }
};

class MainContainerBackground : public platform::Component {
public:
    using CategoryType = Velmoro::Engine::Ver_2::Category::CategoryType;

    platform::Handle<ContinousContentListView> ListView;
    platform::Handle<Velmoro::Engine::Ver15::PlayAudio> StoriesAudio;
    platform::Handle<Velmoro::Engine::Ver15::PlayAudio> SongsAudio;
    platform::Handle<Velmoro::Engine::Ver15::PlayAudio> GamesAudio;

    // The colour of a category, none for the others.
    static std::optional<platform::Color> ColourOf(CategoryType category);

    void SetList(CategoryType category);
    void Awake() override;
    void OnDestroy() override;
    static void Describe(platform::TypeBuilder<MainContainerBackground>& t) {
        t.Field("ListView", &MainContainerBackground::ListView)
            .Field("StoriesAudio", &MainContainerBackground::StoriesAudio)
            .Field("SongsAudio", &MainContainerBackground::SongsAudio)
            .Field("GamesAudio", &MainContainerBackground::GamesAudio);
    }

private:
    platform::Handle<platform::ui::Image> image_;
    platform::Handle<ContinousContentListView> listened_;
    int listener_ = -1;
};

// The banner: a picture from the content server, kept as the scene made it when none arrives.
class MainMenuAdSpace : public platform::Component {
public:
    static constexpr float WaitSeconds = 0.2f;
    // The banner's address for the current platform.
    static std::string BannerUrl();

    void Start() override;
    static void Describe(platform::TypeBuilder<MainMenuAdSpace>&) {}

private:
    platform::Routine Fetch();
};

class MainPageFilterFlag : public platform::Component {
public:
    static inline std::shared_ptr<const Velmoro::Engine::Filter::IFilter> filter;
    platform::Handle<FilterBy> DefaultFilterBy;

    void Init();
    static void Describe(platform::TypeBuilder<MainPageFilterFlag>& t) {
        t.Field("DefaultFilterBy", &MainPageFilterFlag::DefaultFilterBy).Method("Init", &MainPageFilterFlag::Init);
    }
};

// No tag search for English content: the button neither shows nor reacts then.
class SearchButton : public platform::Component {
public:
    void Start() override;
    static void Describe(platform::TypeBuilder<SearchButton>&) {}
};

class SearchPanel : public platform::Component {
public:
    platform::Handle<platform::Object> BackToSearch;
    platform::Handle<platform::Object> BackToHome;
    platform::Handle<platform::Object> FilterMenu;
    platform::Handle<platform::Object> SearchIcon;
    platform::Handle<platform::Object> TrashIcon;
    platform::Handle<platform::Object> ShareIcon;
    platform::Handle<platform::ui::Label> TagTitle;

    void Show();
    void Hide();
    void HideToSearch(const Velmoro::Engine::Tags::Tag& tag);
    // The panel of the loaded scenes, when there is one (it may be hidden).
    static SearchPanel* Find();

    static void Describe(platform::TypeBuilder<SearchPanel>& t) {
        t.Field("BackToSearch", &SearchPanel::BackToSearch)
            .Field("BackToHome", &SearchPanel::BackToHome)
            .Field("FilterMenu", &SearchPanel::FilterMenu)
            .Field("SearchIcon", &SearchPanel::SearchIcon)
            .Field("TrashIcon", &SearchPanel::TrashIcon)
            .Field("ShareIcon", &SearchPanel::ShareIcon)
            .Field("TagTitle", &SearchPanel::TagTitle)
            .Method("Show", &SearchPanel::Show)
            .Method("Hide", &SearchPanel::Hide);
    }

private:
    void SetTitle(const std::string& text);
};
