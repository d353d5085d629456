#pragma once
// The story's pages by template name, in reading order, shown one at a time. Pages are loaded from
// the active archive only when needed (the shown page and, through the pre-loader, its direct
// neighbours) and destroyed beyond a distance of two, so a long story never holds all its pages:
// the pictures only those pages used are forgotten by the archive too, and load again on return.
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Types.h"

#include <set>
#include <string>
#include <vector>

namespace Velmoro::Engine::Contents::Story {

class PagesList : public platform::Component {
public:
    std::vector<std::string> PageTemplateNames;
    // One slot per page: the loaded page object, or empty (not loaded yet, or destroyed since).
    std::vector<platform::Handle<platform::Object>> PageObjects;
    int currentPageIndex = 0;
    int CurrentPageIndex() const { return currentPageIndex; }

    platform::Event<int> OnPageChanged;
    platform::Event<platform::Object*> OnPageLoaded;

    // Lets the archive forget the pictures of the destroyed pages once they are gone.
    void Update() override;
    void StartStory();
    void Next();
    void Prev();
    // The arrows read in the story's direction: left is forward in an Arabic story.
    void OnLeftClick();
    void OnRightClick();
    // Shows the current page again from its start; nothing while it is still loading.
    void ReplayFrame();
    bool LoadPage(int index);
    bool UnLoadPage(int index);

    // An Arabic story reads from the right: its arrows and pages are mirrored.
    static bool ArabicStory();

    int PageCount() const { return static_cast<int>(PageTemplateNames.size()); }
    bool IsLoading(int index) const { return loading_.count(index) != 0; }
    // The page object of a slot, or none.
    platform::Object* PageAt(int index) const;

    static void Describe(platform::TypeBuilder<PagesList>& t) {
        t.Field("PageTemplateNames", &PagesList::PageTemplateNames)
            .Field("OnPageChanged", &PagesList::OnPageChanged)
            .Method("StartStory", &PagesList::StartStory)
            .Method("Next", &PagesList::Next)
            .Method("Prev", &PagesList::Prev)
            .Method("OnLeftClick", &PagesList::OnLeftClick)
            .Method("OnRightClick", &PagesList::OnRightClick)
            .Method("ReplayFrame", &PagesList::ReplayFrame);
    }

private:
    void SetActivePage(int index);
    void OnTemplate(int index, const std::shared_ptr<platform::Prefab>& page);
    bool Filled(int index) const { return PageAt(index) != nullptr; }
    // Makes a page that is not shown yet ready to show at once: its pictures on the renderer and
    // its sounds in the audio device's format.
    static void Prepare(platform::Object& page);

    std::set<int> loading_;
    // Pages whose template is missing or is no page: they never load, and they are reported once
    // each time the child reaches them.
    std::set<int> broken_;
    int reported_ = -1;
    // Pages destroyed and not gone yet: once they are, their pictures may be forgotten.
    std::vector<platform::Handle<platform::Object>> going_;
};

} // namespace Velmoro::Engine::Contents::Story
