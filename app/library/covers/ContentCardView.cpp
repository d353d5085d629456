/*
 * Binds a content to a list row: the title is set at once, while the cover comes later from the
 * downloader. The row remembers the URL it asked for, and the answer is checked against it. Covers
 * are fitted into the picture area measured when the first one arrives.
 */
#include "app/library/covers/ContentCardView.h"

#include "app/catalogue/Downloader.h"
#include "app/catalogue/model/CatalogueHooks.h"
#include "app/foundation/text/ArabicText.h"
#include "app/library/covers/CoverPicture.h"

PLATFORM_COMPONENT(ContentCardView)

void ContentCardView::Describe(platform::TypeBuilder<ContentCardView>& t) {
    t.Inherit<BaseContentView>()
        .Field("CoverImage", &ContentCardView::CoverImage)
        .Field("Title", &ContentCardView::Title)
        .Field("cornerRadius", &ContentCardView::cornerRadius);
}

void ContentCardView::SetContent(Velmoro::Engine::Ver_2::ContentPtr value) {
    // Compared before the base call replaces `content`. The test is by ID, so a new object for the
    // same content updates the title but keeps the picture.
    const bool same = value && content && value->ID == content->ID;
    BaseContentView::SetContent(std::move(value));
    if (!content) return;
    if (auto* title = Title.Get()) {
        // Either an English content or an English interface asks for EnglishTitle; when that is
        // empty, Title is used.
        const bool english =
            content->ContentLanguage == Velmoro::Engine::Ver_2::Entity::Language::English ||
            Velmoro::Engine::Ver_2::CatalogueHooks::InterfaceLanguage().find("English") != std::string::npos;
        const std::string& text = english && !content->EnglishTitle.empty() ? content->EnglishTitle : content->Title;
        if (auto* shaped = title->GetComponent<ArabicText>()) shaped->SetText(text);
        else title->SetText(text);
    }
    if (same) return;
    if (auto* image = CoverImage.Get()) {
        image->texture = nullptr;
        // Fully transparent until a picture arrives, so no untextured rectangle shows meanwhile.
        image->color = platform::Color(1, 1, 1, 0);
    }
    requestedURL_ = content->CoverImageURL;
    if (requestedURL_.empty()) return;
    // The answer can come after the row is gone, so the callback holds a handle and not the
    // pointer.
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
                view->FitCover(texture->width(), texture->height());
            }
        },
        true);
}

void ContentCardView::FitCover(int width, int height) {
    auto* rt = CoverImage ? CoverImage->rectTransform() : nullptr;
    if (!rt || width <= 0 || height <= 0) return;
    // The template's picture area is the box: square, wide and tall covers keep their shape in it,
    // centred.
    if (!boxPlaced_) {
        // Measured once, because the lines below overwrite the size and position read here.
        box_ = rt->size();
        boxTop_ = rt->anchoredPosition.y;
        boxPlaced_ = true;
    }
    if (box_.x <= 0 || box_.y <= 0) return;
    // The smaller ratio keeps the whole picture inside: a 400 by 200 cover in a 100 by 100 box
    // gets 0.25 and becomes 100 by 50.
    const float scale = std::min(box_.x / static_cast<float>(width), box_.y / static_cast<float>(height));
    rt->anchorMin = rt->anchorMax = platform::Vector2(0.5f, 1);
    rt->pivot = platform::Vector2(0.5f, 1);
    rt->sizeDelta = platform::Vector2(static_cast<float>(width) * scale, static_cast<float>(height) * scale);
    // Half of the unused height goes above the picture: 50 high in a box of 100 moves it down by
    // 25.
    rt->anchoredPosition = platform::Vector2(0, boxTop_ - (box_.y - rt->sizeDelta.y) / 2);
}
