/*
 * Runs the controls around the home list: which buttons show, the background's colour and sound,
 * the banner and the search panel. Most of it is switching scene objects through
 * MainPagePanel::Show, which ignores an unset handle. The background instead listens to the list's
 * OnUpdateFilter and passes a category on to SetList, which also moves the selection in the filter
 * menu. The banner loads in a routine of its own, and the page-wide filter is a static filled on
 * first need.
 */
#include "app/library/home/HomeChrome.h"

#include "app/catalogue/ContentRepository.h"
#include "app/catalogue/Downloader.h"
#include "app/catalogue/DownloadsNotifications.h"
#include "app/foundation/base/PlatformUtils.h"
#include "app/foundation/settings/ContentLanguageMaster.h"
#include "app/foundation/settings/SettingsMenu.h"
#include "app/foundation/sounds/SFXMaster.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/foundation/text/ArabicFix.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/home/FilterMenu.h"
#include "app/model/CatalogueHooks.h"
#include "app/model/InterfaceLanguage.h"
#include "platform/anim/Tween.h"
#include "platform/core/NotificationCenter.h"
#include "platform/net/WebRequest.h"
#include "platform/ui/Widgets.h"

#include <typeinfo>

using Velmoro::Engine::Ver_2::Category;
using Velmoro::Engine::Ver_2::Entity;

// ---- top menu ----

void MainPagePanel::HideTopMenu() {
    // ShowMenu is the exact reverse and the two must name the same objects; neither touches
    // BackToFilterNull.
    Show(Menu, false);
    Show(Share, false);
    Show(SearchIcon, false);
    Show(BackToMenu, true);
}

void MainPagePanel::ShowMenu() {
    Show(Menu, true);
    Show(Share, true);
    Show(SearchIcon, true);
    Show(BackToMenu, false);
}

void MainPagePanel::GoToSettings() {
    SFXMaster::Instance()->TapSFX();
    // Set before the load, because this static is what carries the wanted page over to the
    // settings scene.
    SettingsMenu::PageToStartSettings = SettingsMenu::Page::Main;
    Velmoro::Engine::ScenesMaster::Instance()->LoadScene(Velmoro::Engine::ScenesMaster::VelmoroScenes::Settings);
}

// ---- background ----

std::optional<platform::Color> MainContainerBackground::ColourOf(CategoryType category) {
    switch (category) {
    case CategoryType::Story: return platform::Color{236 / 255.0f, 164 / 255.0f, 68 / 255.0f, 1};
    case CategoryType::Song: return platform::Color{172 / 255.0f, 228 / 255.0f, 236 / 255.0f, 1};
    case CategoryType::Activity: return platform::Color{207 / 255.0f, 219 / 255.0f, 86 / 255.0f, 1};
    // No colour also means no sound: SetList stops there, having only moved the selection.
    default: return std::nullopt;
    }
}

void MainContainerBackground::Awake() {
    image_.Reset(GetComponent<platform::ui::Image>());
    ContinousContentListView* list = ListView.Get();
    // Without a list nothing is registered and listener_ stays -1, which OnDestroy takes as
    // nothing to remove.
    if (!list) return;
    platform::Handle<MainContainerBackground> self(this);
    listener_ = list->OnUpdateFilter.AddListener([self](ContinousContentListView::FilterPtr filter) {
        MainContainerBackground* background = self.Get();
        // Only the category in view moves the background: collections, tags and the rest leave it.
        if (!background || !filter || typeid(*filter) != typeid(Category)) return;
        // The cast is sound because typeid has matched the exact type; a class derived from
        // Category would have been turned away above.
        background->SetList(static_cast<const Category&>(*filter).Type());
    });
    // Remembers the list that issued the listener number, so OnDestroy removes it from that list
    // even if ListView has been pointed elsewhere since.
    listened_ = ListView;
}

void MainContainerBackground::OnDestroy() {
    if (ContinousContentListView* list = listened_.Get(); list && listener_ >= 0)
        list->OnUpdateFilter.RemoveListener(listener_);
}

void MainContainerBackground::SetList(CategoryType category) {
    // This only changes the look of the buttons and does not call their Filter, so the list is not
    // filtered again in answer to its own notification.
    for (FilterByCategory* button : platform::FindObjectsOfType<FilterByCategory>()) {
        if (button->Category != category) continue;
        auto* selection = button->GetComponent<SelectionFilter>();
        auto* menu = button->GetComponentInParent<FilterMenu>();
        if (selection && menu) menu->SetSelected(*selection);
    }
    const std::optional<platform::Color> colour = ColourOf(category);
    if (!colour) return;
    if (platform::ui::Image* image = image_.Get()) {
        platform::Handle<platform::ui::Image> target(image);
        // The fade starts from the colour on screen now, so a change of category halfway through
        // does not jump back. The handle is checked at each step because the image may go away
        // during the fade.
        platform::Tweens::Property(image, "color", image->color, *colour, 1.0f, [target](platform::Color c) {
            if (platform::ui::Image* i = target.Get()) i->color = c;
        }).SetOwner(*image);
    }
    // Just Story, Song and Activity get this far, so the last branch means Activity. A category
    // newly given a colour in ColourOf would play GamesAudio unless it gets a branch here.
    const platform::Handle<Velmoro::Engine::Ver15::PlayAudio>& sound = category == CategoryType::Story  ? StoriesAudio
                                                                       : category == CategoryType::Song ? SongsAudio
                                                                                                        : GamesAudio;
    if (Velmoro::Engine::Ver15::PlayAudio* play = sound.Get()) play->PlayAudoiClip();
}

// ---- banner ----

std::string MainMenuAdSpace::BannerUrl() {
    return Velmoro::Engine::Repository::ContentRepository::ContentServerOrigin() + "/engine-2-assets/Ads/" +
           PlatformUtils::Current() + "_main_menu_ad.png";
}

void MainMenuAdSpace::Start() { StartRoutine(Fetch()); }

platform::Routine MainMenuAdSpace::Fetch() {
    if (!platform::net::Http::IsNetworkReachable()) co_return;
    co_yield platform::WaitForSeconds{WaitSeconds};
    // Checked again after the wait, since the banner may have been hidden meanwhile and the
    // download would then be for nothing.
    if (!object().activeInHierarchy()) co_return;
    platform::Handle<MainMenuAdSpace> self(this);
    // Through the fetch-and-cache service: https only (http to loopback), a bounded answer and a
    // decoder that refuses what is no picture; no answer leaves the scene's picture.
    platform::Routine download = Downloader::Instance()->DownloadSpriteLogic(
        BannerUrl(), false, [self](std::shared_ptr<platform::Sprite> sprite) {
            // The answer may come after the banner is gone, hence the handle. Colour and sprite
            // change together and only once a picture has arrived, so the scene's own picture
            // keeps its colour until then.
            MainMenuAdSpace* banner = self.Get();
            auto* image = banner ? banner->GetComponent<platform::ui::Image>() : nullptr;
            if (!image || !sprite) return;
            image->color = platform::Color::White();
            image->sprite = std::move(sprite);
        });
    co_yield std::move(download);
}

// ---- page filter ----

void MainPageFilterFlag::Init() {
    // The static keeps the first filter for the whole run, so later scenes do not replace it with
    // their own default. The button must have woken before this call, or a filter it builds in
    // Init is still null; a null result leaves the next Init free to try again.
    if (filter) return;
    if (FilterBy* button = DefaultFilterBy.Get()) filter = button->PublicGetFilter();
}

// ---- search ----

void SearchButton::Start() {
    // The content language is read once at Start; a later change counts only when the button
    // starts anew.
    if (ContentLanguageMaster::GetContentLanguage() != Entity::Language::English) return;
    if (auto* button = GetComponent<platform::ui::Button>()) button->SetEnabled(false);
    if (auto* image = GetComponent<platform::ui::Image>()) image->SetEnabled(false);
}

// Hidden objects have to be searched too, because Hide and HideToSearch switch off the panel's own
// object.
SearchPanel* SearchPanel::Find() { return platform::FindObjectOfType<SearchPanel>(true); }

void SearchPanel::SetTitle(const std::string& text) {
    if (platform::ui::Label* label = TagTitle.Get()) label->SetText(text);
}

void SearchPanel::Show() {
    MainPagePanel::Show(ShareIcon, false);
    MainPagePanel::Show(SearchIcon, false);
    // Inside this class FilterMenu is the handle member, not the component class of the same name.
    MainPagePanel::Show(FilterMenu, false);
    MainPagePanel::Show(BackToSearch, false);
    MainPagePanel::Show(TrashIcon, false);
    MainPagePanel::Show(BackToHome, true);
    object().SetActive(true);
    SetTitle("");
}

// Goes from the open panel to a tag's page, with the tag's title in the header. SearchIcon is not
// touched, so it stays hidden as Show left it.
void SearchPanel::HideToSearch(const Velmoro::Engine::Tags::Tag& tag) {
    MainPagePanel::Show(ShareIcon, false);
    MainPagePanel::Show(FilterMenu, false);
    MainPagePanel::Show(BackToHome, false);
    object().SetActive(false);
    MainPagePanel::Show(TrashIcon, false);
    MainPagePanel::Show(BackToSearch, true);
    // The title follows the interface language, not the content language; any interface language
    // other than English gets the Arabic title.
    const Entity::Language shown =
        CurrentInterfaceLanguage() == InterfaceLanguage::English ? Entity::Language::English : Entity::Language::Arabic;
    SetTitle(ArabicFix::Fix(tag.GetTitle(shown)));
}

void SearchPanel::Hide() {
    MainPagePanel::Show(ShareIcon, true);
    MainPagePanel::Show(SearchIcon, true);
    MainPagePanel::Show(FilterMenu, true);
    MainPagePanel::Show(BackToHome, false);
    MainPagePanel::Show(BackToSearch, false);
    object().SetActive(false);
    // The trash icon is not simply shown again like the others, as it belongs on screen only while
    // the list holds a stored content. The notification asks for that to be worked out anew.
    platform::NotificationCenter::PostNotification(
        this, Velmoro::Engine::Ver15::DownloadModule::DownloadsNotifications::UpdateTrashIconState);
    SetTitle("");
}
