/*
 * Draws the pieces of a cover: category icon, picture, title and language colour. The base part
 * finds its cover when it wakes and listens to OnContentSet, so each SetContent on the cover
 * reaches the part's own OnContentSet with the new content. Most parts finish there, but the
 * picture may need a fetch and a rounding step that end later, when the cover may already show
 * something else. Late results are therefore checked against the cover's current picture URL
 * before they are applied.
 */
#include "app/library/covers/CoverParts.h"

#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/Downloader.h"
#include "app/foundation/text/ArabicText.h"
#include "app/library/covers/BaseContentView.h"
#include "app/library/covers/CoverPicture.h"
#include "app/model/CatalogueHooks.h"
#include "platform/render/Texture.h"
#include "platform/storage/AssetContainer.h"
#include "platform/ui/Label.h"

#include <algorithm>

using Velmoro::Engine::Ver_2::CatalogueHooks;
using Velmoro::Engine::Ver_2::Category;
using Velmoro::Engine::Ver_2::Content;
using Velmoro::Engine::Ver_2::ContentPtr;
using Velmoro::Engine::Ver_2::Entity;

void ContentCoverPart::Awake() {
    cover_.Reset(GetComponentInParent<BaseContentView>());
    if (BaseContentView* cover = cover_.Get()) {
        platform::Handle<ContentCoverPart> self(this);
        // The part and its cover can be destroyed in either order, so both are looked up through
        // handles at each event. The returned listener is kept for removal in OnDestroy.
        listener_ = cover->OnContentSet.AddListener([self] {
            if (ContentCoverPart* part = self.Get())
                if (BaseContentView* c = part->cover_.Get()) part->OnContentSet(c->content);
        });
    }
}

void ContentCoverPart::OnDestroy() {
    // If the cover went first, its event went with it and there is nothing to remove.
    if (BaseContentView* cover = cover_.Get()) cover->OnContentSet.RemoveListener(listener_);
}

void ContentCoverIcon::Describe(platform::TypeBuilder<ContentCoverIcon>& t) {
    t.Inherit<ContentCoverPart>()
        .Field("StoryIcon", &ContentCoverIcon::StoryIcon)
        .Field("SongIcon", &ContentCoverIcon::SongIcon)
        .Field("ActivityIcon", &ContentCoverIcon::ActivityIcon);
}

void ContentCoverIcon::OnContentSet(const ContentPtr& content) {
    auto* image = GetComponent<platform::ui::Image>();
    if (!image || !content) return;
    // A category outside these three leaves the sprite as it was.
    switch (content->Category) {
    case Category::CategoryType::Story: image->sprite = StoryIcon; break;
    case Category::CategoryType::Song: image->sprite = SongIcon; break;
    case Category::CategoryType::Activity: image->sprite = ActivityIcon; break;
    default: break;
    }
}

void ContentCoverImage::Describe(platform::TypeBuilder<ContentCoverImage>& t) {
    t.Inherit<ContentCoverPart>()
        .Field("StaticImageHolder", &ContentCoverImage::StaticImageHolder)
        .Field("DownloadIcon", &ContentCoverImage::DownloadIcon)
        .Field("cornerRadius", &ContentCoverImage::cornerRadius);
}

void ContentCoverImage::OnContentSet(const ContentPtr& content) {
    if (!content) return;
    if (auto* image = StaticImageHolder.Get()) {
        // Cleared before anything else, so a recycled cover does not show the previous content's
        // picture while the new one is being fetched.
        image->texture = nullptr;
        image->color = platform::Color::White();
    }
    // The icon marks content that still has to be downloaded. Streamed video plays without an
    // archive, so it never gets the icon.
    if (auto* icon = DownloadIcon.Get())
        icon->SetEnabled(!AssetsBundleLoader::IsCached(*content) &&
                         content->SceneCategory != Category::CategoryType::VideoStream);
    // Without a still picture to fetch, the holder stays white and empty.
    if (content->AnimatedCover || content->CoverImageURL.empty()) return;
    // A cover shown before comes back at once on a rebind, without a fetch, a decode or a texture.
    if (auto kept = CoverPicture::Kept(content->CoverImageURL, cornerRadius)) {
        // The kept copy takes the same path as a fresh one, so it is fitted to the box as well.
        ApplyStaticImage(std::move(kept), content->CoverImageURL);
        return;
    }
    platform::Handle<ContentCoverImage> self(this);
    Downloader::Instance()->GetTexture(
        content->CoverImageURL,
        [self](std::shared_ptr<platform::Texture> texture, const std::string& url) {
            // A picture for a content this cover no longer shows is dropped, before and after its
            // rounded copy is made.
            auto stillShown = [self, url]() -> ContentCoverImage* {
                // The test compares URLs, not requests. If the cover moves from picture A to B
                // before A arrives, A is dropped; if it has moved back to A by then, A is
                // accepted.
                ContentCoverImage* part = self.Get();
                BaseContentView* cover = part ? part->Cover() : nullptr;
                return cover && cover->content && cover->content->CoverImageURL == url ? part : nullptr;
            };
            ContentCoverImage* part = stillShown();
            if (!part) return;
            // The radius is read from the part when the picture arrives, not when it was
            // requested.
            auto rounding =
                CoverPicture::RoundedAsync(texture, part->cornerRadius, url,
                                           [stillShown, texture, url](std::shared_ptr<platform::Texture> rounded) {
                                               // The copy is kept by URL: applying the picture finds it.
                                               if (auto* shown = stillShown(); shown && rounded)
                                                   shown->ApplyStaticImage(texture, url);
                                           });
            part->StartRoutine(platform::storage::AssetWorker::Await(rounding));
        },
        true);
}

void ContentCoverImage::ApplyStaticImage(std::shared_ptr<platform::Texture> texture, const std::string& url) {
    auto* image = StaticImageHolder.Get();
    if (!image || !texture) return;
    image->texture = CoverPicture::Rounded(texture, cornerRadius, url);
    image->color = platform::Color::White();
    // The holder may be inactive in the template, so it is switched on once it has a picture to
    // show.
    image->object().SetActive(true);
    FitCover(texture->width(), texture->height());
}

void ContentCoverImage::FitCover(int width, int height) {
    auto* rt = StaticImageHolder ? StaticImageHolder->rectTransform() : nullptr;
    if (!rt || width <= 0 || height <= 0) return;
    // The template's picture area is the box: square, wide and tall covers keep their shape in it,
    // centred.
    if (!boxPlaced_) {
        // Measured on the first fit only, because the lines below overwrite this rectangle. In a
        // 200 by 200 box a wide cover leaves it 200 by 100; measuring again would squeeze the next
        // cover into that smaller area.
        box_ = rt->size();
        boxTop_ = rt->anchoredPosition.y;
        boxPlaced_ = true;
    }
    if (box_.x <= 0 || box_.y <= 0) return;
    // The smaller ratio wins, so neither side overflows. A 400 by 200 picture in a 200 by 200 box
    // gives 0.5 and 1, so it is scaled by 0.5 to 200 by 100.
    const float scale = std::min(box_.x / static_cast<float>(width), box_.y / static_cast<float>(height));
    rt->anchorMin = rt->anchorMax = platform::Vector2(0.5f, 1);
    rt->pivot = platform::Vector2(0.5f, 1);
    rt->sizeDelta = platform::Vector2(static_cast<float>(width) * scale, static_cast<float>(height) * scale);
    // Anchor and pivot both sit at the top centre, so y places the top edge. Half the unused
    // height is taken off: for the 200 by 100 result in a box 200 high, that is 50 below the box's
    // top.
    rt->anchoredPosition = platform::Vector2(0, boxTop_ - (box_.y - rt->sizeDelta.y) / 2);
}

const std::string& ContentCoverTitle::TitleOf(const Content& content) {
    // The English title needs all three conditions, so a story or song keeps Title whatever the
    // language. The result is a reference into the content and lasts only as long as the content
    // does.
    if (content.Category == Category::CategoryType::Activity &&
        CatalogueHooks::ContentLanguage() == Entity::Language::English && !content.EnglishTitle.empty())
        return content.EnglishTitle;
    return content.Title;
}

void ContentCoverTitle::SetTitle(const std::string& title) {
    // When the object carries both components, only ArabicText is given the title; the plain label
    // is the fallback and gets the text unshaped.
    if (auto* shaped = GetComponent<ArabicText>()) shaped->SetText(title);
    else if (auto* label = GetComponent<platform::ui::Label>()) label->SetText(title);
}

void ContentCoverTitle::SetTitle(const Content& content) { SetTitle(TitleOf(content)); }

void ContentCoverTitle::OnContentSet(const ContentPtr& content) {
    if (content) SetTitle(*content);
}

void ContentCoverLanguageColor::Describe(platform::TypeBuilder<ContentCoverLanguageColor>& t) {
    t.Inherit<ContentCoverPart>().Field("Image", &ContentCoverLanguageColor::Image);
}

platform::Color ContentCoverLanguageColor::ColorFor(const Content& content) {
    // The colour tells languages apart only when both are listed together. With a single content
    // language chosen, every cover is white.
    if (CatalogueHooks::ContentLanguage() != Entity::Language::All) return platform::Color::White();
    switch (content.ContentLanguage) {
    case Entity::Language::English: return platform::Color(0, 0, 1, 1);
    // Yellow, being 255, 235 and 4 out of 255.
    case Entity::Language::Arabic: return platform::Color(1, 0.92156863f, 0.015686275f, 1);
    default: return platform::Color::White();
    }
}

void ContentCoverLanguageColor::OnContentSet(const ContentPtr& content) {
    if (auto* image = Image.Get(); image && content) image->color = ColorFor(*content);
}
