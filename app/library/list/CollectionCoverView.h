#pragma once
// A collection's cover in the home list: its picture and spoken name fetched for the collection
// it shows now, and a tap that expands or collapses the list.
#include "app/library/covers/BaseContentView.h"
#include "app/model/Collection.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"

#include <string>

class CollectionCoverView : public BaseContentView {
public:
    int ItemIndex = -1;
    platform::Handle<platform::ui::RawImage> CoverImage;
    platform::Handle<platform::ui::Label> Title;
    platform::Handle<platform::AudioSource> VO_Source;
    platform::Handle<platform::Object> VO_Controller;
    Velmoro::Engine::Ver_2::CollectionPtr Collection;
    platform::Handle<platform::ui::Button> Button;
    float cornerRadius = 0.08f; // of the picture's shorter side

    // Posted on the notification hub by a tap, with the cover as sender: the home list holding the
    // cover (or, for a cover outside any list, the first active one) expands or collapses it.
    static inline const std::string CollectionToggled = "CollectionToggled";

    // One tap on any collection cover blocks the others for CoolDownSeconds.
    static inline bool ButtonIsDisabled = false;
    static constexpr float CoolDownSeconds = 0.1f;

    void SetCollection(Velmoro::Engine::Ver_2::CollectionPtr collection);
    void OnClick();
    void Awake() override;
    void OnEnable() override;
    static void Describe(platform::TypeBuilder<CollectionCoverView>& t);

private:
    void CoolDown();
    void FetchCover();
    std::string coverURL_, voURL_;
    // Asked for and not shown yet: a row put away meanwhile (a recycled row) cannot finish it, so
    // the picture is asked for again when the row shows.
    bool coverPending_ = false;
    static inline double coolDownEnds_ = 0;
};
