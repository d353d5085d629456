/*
 * Ties a toggle to the stored favourite flag of the cover's content. Each content set loads the
 * new ID and its flag into the toggle, and each toggle change stores the new state under that ID.
 * Without a cover, id keeps the value it was given.
 */
#include "app/library/covers/FavoriteBtn.h"

#include "app/foundation/sounds/SFXMaster.h"
#include "app/library/covers/BaseContentView.h"
#include "app/library/filters/Favorite.h"

using Velmoro::Engine::Filter::Favorite;

void FavoriteBtn::Describe(platform::TypeBuilder<FavoriteBtn>& t) {
    t.Field("id", &FavoriteBtn::id).Method("OnClick", &FavoriteBtn::OnClick);
}

void FavoriteBtn::Awake() {
    cover_.Reset(GetComponentInParent<BaseContentView>());
    toggle_.Reset(GetComponent<platform::ui::Toggle>());
    if (BaseContentView* cover = cover_.Get()) {
        platform::Handle<FavoriteBtn> self(this);
        listener_ = cover->OnContentSet.AddListener([self] {
            if (FavoriteBtn* b = self.Get()) b->OnContentSet();
        });
    }
    if (platform::ui::Toggle* toggle = toggle_.Get()) {
        platform::Handle<FavoriteBtn> self(this);
        // The bool is ignored: OnClick reads the toggle itself, so it also works when called by
        // name through Describe.
        toggle->onValueChanged.AddListener([self](bool) {
            if (FavoriteBtn* b = self.Get()) b->OnClick();
        });
    }
}

void FavoriteBtn::OnDestroy() {
    if (BaseContentView* cover = cover_.Get()) cover->OnContentSet.RemoveListener(listener_);
}

void FavoriteBtn::OnContentSet() {
    BaseContentView* cover = cover_.Get();
    if (!cover || !cover->content) return;
    id = cover->content->ID;
    platform::ui::Toggle* toggle = toggle_.Get();
    if (!toggle) return;
    // A recycled row shows its new content's flag quietly: no click, no sound.
    toggle->SetIsOnWithoutNotify(Favorite::IsFavorite(id));
    // Writes back the flag just read, which leaves an explicit false for an ID never marked.
    if (toggle->isOn()) Favorite::MakeFavorite(id);
    else Favorite::UnFavorite(id);
}

void FavoriteBtn::OnClick() {
    platform::ui::Toggle* toggle = toggle_.Get();
    if (!toggle) return;
    // Only marking plays the sound; unmarking is silent.
    if (toggle->isOn()) {
        SFXMaster::Instance()->FavoriteSFX();
        Favorite::MakeFavorite(id);
    } else {
        Favorite::UnFavorite(id);
    }
}
