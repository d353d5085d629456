/*
 * Shows one story page at a time and keeps only nearby pages in memory. Navigation changes
 * currentPageIndex and calls SetActivePage, which shows a filled slot or starts its load. The
 * answer arrives in OnTemplate, which fills the slot and calls SetActivePage again for whichever
 * page is current by then. StartStory has to run first, since it sizes PageObjects and LoadPage
 * refuses indexes outside it. Unloaded pages wait in going_ until Update finds them destroyed and
 * lets the archive drop unused assets.
 */
#include "app/players/story/PagesList.h"

#include "app/catalogue/ContentRepository.h"
#include "app/library/landing/LandingPageMaster.h"
#include "app/players/story/BrokenContentReport.h"
#include "app/players/story/Page.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/ContentArchive.h"

#include <cstdlib>

namespace Velmoro::Engine::Contents::Story {

bool PagesList::ArabicStory() {
    // With no current content the story counts as not Arabic, so left goes back and right goes
    // forward.
    return LandingPageMaster::content && LandingPageMaster::content->ContentLanguage == Ver_2::Entity::Language::Arabic;
}

platform::Object* PagesList::PageAt(int index) const {
    if (index < 0 || index >= static_cast<int>(PageObjects.size())) return nullptr;
    return PageObjects[static_cast<size_t>(index)].Get();
}

void PagesList::Update() {
    if (going_.empty()) return;
    // A destroyed page goes at the end of a frame. Only pictures are forgotten: nothing changes
    // them after loading, and they are most of a page's memory.
    for (const auto& page : going_)
        if (page) return;
    going_.clear();
    if (auto archive = Repository::ContentRepository::ActiveAssetBundle)
        archive->UnloadUnused({"sprite", "texture", "audioclip"});
}

void PagesList::Prepare(platform::Object& page) {
    if (const platform::RenderSystem* render = platform::RenderSystem::Current())
        for (const auto* renderer : page.GetComponentsInChildren<platform::SpriteRenderer>(true))
            if (renderer->sprite && renderer->sprite->texture()) render->Upload(*renderer->sprite->texture());
    // The narration starts as the page shows: its sound is made ready for the device beforehand.
    if (const platform::AudioSystem* audio = platform::AudioSystem::Current())
        for (const auto* source : page.GetComponentsInChildren<platform::AudioSource>(true))
            if (source->clip) audio->Prepare(*source->clip);
}

void PagesList::StartStory() {
    if (PageObjects.empty()) PageObjects.resize(PageTemplateNames.size());
    SetActivePage(0);
}

void PagesList::Next() {
    // Stops at the last page: with five pages, index 4 gives 4 + 1 >= 5 and nothing changes.
    if (currentPageIndex + 1 >= PageCount()) return;
    ++currentPageIndex;
    SetActivePage(currentPageIndex);
}

void PagesList::Prev() {
    if (currentPageIndex <= 0) return;
    --currentPageIndex;
    SetActivePage(currentPageIndex);
}

void PagesList::OnLeftClick() { ArabicStory() ? Next() : Prev(); }

void PagesList::OnRightClick() { ArabicStory() ? Prev() : Next(); }

void PagesList::ReplayFrame() {
    platform::Object* page = PageAt(currentPageIndex);
    if (!page) return;
    // SetActivePage returns early for a page that is already active, so it must be switched off
    // first to be shown again and to raise OnPageChanged.
    page->SetActive(false);
    SetActivePage(currentPageIndex);
}

// True means that a load was started. A page that is present, already loading or known to be
// broken gives false, so callers may ask repeatedly without loading twice.
bool PagesList::LoadPage(int index) {
    if (index < 0 || index >= PageCount() || index >= static_cast<int>(PageObjects.size())) return false;
    if (Filled(index) || IsLoading(index) || broken_.count(index)) return false;
    // Marked before the routine starts: if the answer came at once, marking afterwards would leave
    // the page loading forever.
    loading_.insert(index);
    platform::Handle<PagesList> self(this);
    // The routine is this list's: it ends with the list, and the handle keeps a late answer away.
    StartRoutine(Repository::ContentRepository::LoadStoryPage(LandingPageMaster::content,
                                                              PageTemplateNames[static_cast<size_t>(index)],
                                                              [self, index](std::shared_ptr<platform::Prefab> page) {
                                                                  if (PagesList* list = self.Get())
                                                                      list->OnTemplate(index, page);
                                                              }));
    return true;
}

void PagesList::OnTemplate(int index, const std::shared_ptr<platform::Prefab>& page) {
    loading_.erase(index);
    const std::string& name = PageTemplateNames[static_cast<size_t>(index)];
    platform::Object* instance = nullptr;
    std::string error;
    if (page) instance = page->Instantiate(&object(), false, &error);
    if (instance && !instance->GetComponent<Page>()) {
        error = "its root has no Page";
        platform::Object::DestroyImmediate(instance);
        instance = nullptr;
    } else if (!page) {
        error = "the archive has no such page";
    }
    if (!instance) {
        platform::Log::Error("PagesList: page " + std::to_string(index) + " (" + name + ") does not load: " + error);
        broken_.insert(index);
        // A broken neighbour stays quiet until the user reaches it; only the current page is
        // reported right away.
        if (index == currentPageIndex) SetActivePage(currentPageIndex);
        return;
    }
    PageObjects[static_cast<size_t>(index)] = platform::Handle<platform::Object>(instance);
    // The current page is shown a few lines below, so preparing ahead only helps the others.
    if (index != currentPageIndex) Prepare(*instance);
    // Listeners run before the page is shown, so they can hook its events or strip its objects
    // first.
    OnPageLoaded.Invoke(instance);
    // The current index is passed, not the loaded one. If page 4 arrives while page 3 is showing,
    // the call finds page 3 active and changes nothing.
    SetActivePage(currentPageIndex);
}

bool PagesList::UnLoadPage(int index) {
    platform::Object* page = PageAt(index);
    if (!page) return false;
    going_.emplace_back(page);
    platform::Object::Destroy(page);
    // The slot is emptied at once, although the object lives a little longer, so the page counts
    // as not loaded and may be requested again.
    PageObjects[static_cast<size_t>(index)].Reset();
    return true;
}

void PagesList::SetActivePage(int index) {
    if (index < 0 || index >= static_cast<int>(PageObjects.size())) return;
    if (!Filled(index)) {
        if (broken_.count(index)) {
            // A broken page cannot show: the child gets the error dialog, and the arrows and the
            // close control still lead on or out.
            if (reported_ != index) ::ReportBrokenContent("PagesList", "page " + std::to_string(index) + " is broken");
            reported_ = index;
            return;
        }
        // The previous page stays visible during the load, because the loop that hides it runs
        // only once the new page is there.
        LoadPage(index);
        return;
    }
    // Showing a good page resets this, so coming back to a broken one reports it again.
    reported_ = -1;
    if (PageAt(index)->activeSelf()) return;
    for (int i = 0; i < static_cast<int>(PageObjects.size()); ++i) {
        platform::Object* page = PageAt(i);
        if (!page) continue;
        // At index 5, pages 3 to 7 are kept if loaded, and page 2 is unloaded because 5 - 2 = 3.
        if (std::abs(index - i) > 2) UnLoadPage(i);
        else page->SetActive(i == index);
    }
    OnPageChanged.Invoke(currentPageIndex);
}

} // namespace Velmoro::Engine::Contents::Story
