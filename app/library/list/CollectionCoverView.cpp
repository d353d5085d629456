/*
 * Shows one collection at a time on a row that may be rebound, and turns taps into a notification.
 * SetCollection stores the cover and voice addresses before it asks for either, because the
 * answers arrive later and are compared with them. A cover passes from download to rounding to the
 * image, unless a finished one was kept and can be shown directly. coverPending_ remembers an
 * unfinished cover so that OnEnable can ask again. The tap cool-down is static and thus shared by
 * all covers.
 */
#include "app/library/list/CollectionCoverView.h"

#include "app/catalogue/Downloader.h"
#include "app/foundation/text/ArabicText.h"
#include "app/library/covers/CoverPicture.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Runtime.h"
#include "platform/storage/AssetContainer.h"

void CollectionCoverView::Describe(platform::TypeBuilder<CollectionCoverView>& t) {
    t.Inherit<BaseContentView>()
        .Field("ItemIndex", &CollectionCoverView::ItemIndex)
        .Field("CoverImage", &CollectionCoverView::CoverImage)
        .Field("Title", &CollectionCoverView::Title)
        .Field("VO_Source", &CollectionCoverView::VO_Source)
        .Field("VO_Controller", &CollectionCoverView::VO_Controller)
        .Field("Button", &CollectionCoverView::Button)
        .Field("cornerRadius", &CollectionCoverView::cornerRadius)
        .Method("OnClick", &CollectionCoverView::OnClick)
        .Method("CoolDown", &CollectionCoverView::CoolDown);
}

void CollectionCoverView::Awake() {
    if (!Button) Button.Reset(GetComponent<platform::ui::Button>());
    if (!Button) Button.Reset(GetComponentInChildren<platform::ui::Button>(true));
    if (auto* button = Button.Get()) {
        // The listener holds a handle, not a bare pointer, so a click after the view is gone finds
        // nothing and does nothing.
        platform::Handle<CollectionCoverView> self(this);
        button->onClick.AddListener([self] {
            if (CollectionCoverView* c = self.Get()) c->OnClick();
        });
    }
}

void CollectionCoverView::SetCollection(Velmoro::Engine::Ver_2::CollectionPtr collection) {
    // The same collection object bound again keeps its picture and starts no new requests. The
    // comparison is by pointer, not by content.
    if (collection == Collection) return;
    Collection = std::move(collection);
    if (auto* image = CoverImage.Get()) {
        image->texture = nullptr;
        // Zero alpha hides the image until the new cover arrives; otherwise an image without a
        // texture could show as a plain white box.
        image->color = platform::Color(1, 1, 1, 0);
    }
    if (!Collection) return;
    if (auto* title = Title.Get()) {
        // The English title is used only when the collection asks for English and has one;
        // otherwise the main title is shown.
        const std::string& text = Collection->ShouldBeEnglish() && !Collection->EnglishTitle.empty()
                                      ? Collection->EnglishTitle
                                      : Collection->Title;
        if (auto* shaped = title->GetComponent<ArabicText>()) shaped->SetText(text);
        else title->SetText(text);
    }
    coverURL_ = Collection->CoverURL();
    voURL_ = Collection->VOAudioURL();
    FetchCover();
    platform::Handle<CollectionCoverView> self(this);
    Downloader::Instance()->GetMP3(voURL_, [self](std::shared_ptr<platform::AudioClip> clip, const std::string& url) {
        CollectionCoverView* view = self.Get();
        // An answer counts when its address contains the one wanted now, so a longer form of the
        // address still matches. A late answer for an earlier collection normally fails this test.
        if (!view || !clip || url.find(view->voURL_) == std::string::npos) return;
        if (auto* source = view->VO_Source.Get()) source->clip = clip;
    });
}

void CollectionCoverView::OnEnable() {
    if (coverPending_ && Collection) FetchCover();
}

void CollectionCoverView::FetchCover() {
    platform::Handle<CollectionCoverView> self(this);
    const float radius = cornerRadius;
    // A cover shown before comes back at once on a rebind, without a fetch, a decode or a texture.
    auto* coverImage = CoverImage.Get();
    if (auto kept = CoverPicture::Kept(coverURL_, radius); kept && coverImage) {
        coverImage->texture = std::move(kept);
        coverImage->color = platform::Color::White();
        coverPending_ = false;
    } else {
        coverPending_ = true;
        // Answers may come back in any order: each is taken only while its collection is still shown.
        Downloader::Instance()->GetTexture(
            coverURL_,
            [self, radius](std::shared_ptr<platform::Texture> texture, const std::string& url) {
                CollectionCoverView* view = self.Get();
                if (!view || !texture || url.find(view->coverURL_) == std::string::npos) return;
                // A row switched off stops here with coverPending_ still true, so OnEnable fetches
                // the cover when the row comes back.
                if (!view->object().activeInHierarchy()) return;
                auto rounding = CoverPicture::RoundedAsync(
                    texture, radius, url, [self, url](std::shared_ptr<platform::Texture> rounded) {
                        // The row may have been bound to another collection meanwhile.
                        CollectionCoverView* shown = self.Get();
                        if (!shown || !rounded || url.find(shown->coverURL_) == std::string::npos) return;
                        if (auto* image = shown->CoverImage.Get()) {
                            image->texture = std::move(rounded);
                            image->color = platform::Color::White();
                        }
                        // Cleared only once the rounded cover has been accepted. A failed download
                        // or a dropped answer leaves the flag set for the next OnEnable.
                        shown->coverPending_ = false;
                    });
                view->StartRoutine(platform::storage::AssetWorker::Await(rounding));
            },
            true);
    }
}

void CollectionCoverView::OnClick() {
    // The cool-down ends by the clock: the list re-lays its rows at once after a toggle, and a
    // row switched off would drop a delayed call, leaving every cover blocked.
    if (ButtonIsDisabled && platform::Time::unscaledTimeAsDouble() < coolDownEnds_) return;
    platform::NotificationCenter::PostNotification(this, CollectionToggled);
    ButtonIsDisabled = true;
    coolDownEnds_ = platform::Time::unscaledTimeAsDouble() + CoolDownSeconds;
    Invoke("CoolDown", CoolDownSeconds);
}

void CollectionCoverView::CoolDown() { ButtonIsDisabled = false; }
