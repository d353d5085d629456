#include "app/library/covers/ContentCardView.h"

#include "app/catalogue/Downloader.h"
#include "app/catalogue/model/CatalogueHooks.h"
#include "app/library/covers/CoverPicture.h"

PLATFORM_COMPONENT(ContentCardView)

void ContentCardView::Describe(platform::TypeBuilder<ContentCardView>& t) {
    t.Inherit<BaseContentView>()
        .Field("CoverImage", &ContentCardView::CoverImage)
        .Field("Title", &ContentCardView::Title)
        .Field("cornerRadius", &ContentCardView::cornerRadius);
}

void ContentCardView::SetContent(Velmoro::Engine::Ver_2::ContentPtr value) {
    const bool same = value && content && value->ID == content->ID;
    BaseContentView::SetContent(std::move(value));
    if (!content) return;
    if (auto* title = Title.Get()) {
        const bool english =
            content->ContentLanguage == Velmoro::Engine::Ver_2::Entity::Language::English ||
            Velmoro::Engine::Ver_2::CatalogueHooks::InterfaceLanguage().find("English") != std::string::npos;
        title->SetText(english && !content->EnglishTitle.empty() ? content->EnglishTitle : content->Title);
    }
    if (same) return;
    if (auto* image = CoverImage.Get()) {
        image->texture = nullptr;
        image->color = platform::Color(1, 1, 1, 0);
    }
    requestedURL_ = content->CoverImageURL;
    if (requestedURL_.empty()) return;
    platform::Handle<ContentCardView> self(this);
    const float radius = cornerRadius;
    Downloader::Instance()->GetTexture(
        requestedURL_,
        [self, radius](std::shared_ptr<platform::Texture> texture, const std::string& url) {
            ContentCardView* view = self.Get();
            // A picture for a content this row no longer shows is dropped.
            if (!view || !texture || url.find(view->requestedURL_) == std::string::npos) return;
            if (auto* image = view->CoverImage.Get()) {
                image->texture = CoverPicture::Rounded(texture, radius);
                image->color = platform::Color::White();
            }
        },
        true);
}
