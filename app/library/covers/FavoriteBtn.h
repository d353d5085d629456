#pragma once
// The favourite heart on a content cover: shows the stored flag of the cover's content and stores
// the child's taps.
#include "platform/core/Types.h"
#include "platform/ui/Widgets.h"

class BaseContentView;

class FavoriteBtn : public platform::Component {
public:
    int id = 0;

    void OnClick();
    void Awake() override;
    void OnDestroy() override;
    static void Describe(platform::TypeBuilder<FavoriteBtn>& t);

private:
    void OnContentSet();
    platform::Handle<BaseContentView> cover_;
    platform::Handle<platform::ui::Toggle> toggle_;
    int listener_ = 0;
};
