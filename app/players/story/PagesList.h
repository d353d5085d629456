#pragma once
// The story's pages by template name, in reading order. The loader fills the names and starts the
// story; paging through the archive's templates belongs to the story player.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <string>
#include <vector>

namespace Velmoro::Engine::Contents::Story {

class PagesList : public platform::Component {
public:
    std::vector<std::string> PageTemplateNames;
    // The page being shown; -1 until the story starts.
    int CurrentPage = -1;

    void StartStory() { CurrentPage = 0; }

    static void Describe(platform::TypeBuilder<PagesList>& t) {
        t.Field("PageTemplateNames", &PagesList::PageTemplateNames).Method("StartStory", &PagesList::StartStory);
    }
};

} // namespace Velmoro::Engine::Contents::Story
