#include "app/players/stream/VideoStreamListing.h"

#include "app/library/home/ContinousContentListView.h"
#include "app/library/landing/LandingPageMaster.h"
#include "app/library/list/BasicVelmoroContentList.h"
#include "app/library/list/EntityCast.h"
#include "platform/ui/Graphic.h"

PLATFORM_COMPONENT(VideoStreamListing)
PLATFORM_COMPONENT(VideoStreamingBackground)

using Velmoro::Engine::LandingPageMaster;
using Velmoro::Engine::Ver_2::Category;
using Velmoro::Engine::Ver_2::Content;
using Velmoro::Engine::Ver_2::ContentPtr;

void VideoStreamListing::Awake() { list = GetComponent<BasicVelmoroContentList>(); }

std::vector<ContentPtr> VideoStreamListing::RelatedVideos(const ContentPtr& current) {
    std::vector<ContentPtr> related;
    if (!current) return related;
    for (const auto& entity : ContinousContentListView::CleanedEntities) {
        // Contents only: collections and the dividers between sections are other kinds.
        auto content = EntityAs<Content>(entity);
        if (content && content->SceneCategory == Category::CategoryType::VideoStream &&
            content->Category == current->Category)
            related.push_back(std::move(content));
    }
    return related;
}

void VideoStreamListing::Start() {
    if (!list) return;
    list->Init();
    list->SetItems(RelatedVideos(LandingPageMaster::content));
}

void VideoStreamingBackground::Start() {
    const auto& content = LandingPageMaster::content;
    if (!content || content->Category != Category::CategoryType::Story) return;
    if (auto* image = GetComponent<platform::ui::Image>()) image->color = {0.9254902f, 0.6431373f, 0.26666668f, 1};
}
