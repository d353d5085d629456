#include "app/players/stream/VideoStreamListing.h"

#include "app/library/home/ContinousContentListView.h"
#include "app/library/landing/LandingPageMaster.h"
#include "app/library/list/BasicVelmoroContentList.h"
#include "app/library/list/EntityCast.h"
#include "app/model/InterfaceLanguage.h"
#include "platform/text/Localization.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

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
    auto related = RelatedVideos(LandingPageMaster::content);
    // In Arabic the row is read from the right: the first video sits at the right end, where the
    // row opens, and a short row keeps to that end.
    const bool fromTheRight = CurrentInterfaceLanguage() == InterfaceLanguage::Arabic;
    if (fromTheRight) std::reverse(related.begin(), related.end());
    list->packAtEnd = fromTheRight;
    const int count = static_cast<int>(related.size());
    list->SetItems(related);
    if (fromTheRight && count > 0) list->ScrollTo(count - 1, 1, 1);
}

void VideoStreamingBackground::Start() {
    const auto& content = LandingPageMaster::content;
    if (!content || content->Category != Category::CategoryType::Story) return;
    if (auto* image = GetComponent<platform::ui::Image>()) image->color = {0.9254902f, 0.6431373f, 0.26666668f, 1};
}
