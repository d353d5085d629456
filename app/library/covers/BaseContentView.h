#pragma once
// A content's cover: holds the content it shows and tells its parts (the favourite heart, the
// download controls) each time it is given one.
#include "app/model/Content.h"
#include "platform/core/Types.h"

class BaseContentView : public platform::Component {
public:
    Velmoro::Engine::Ver_2::ContentPtr content;
    // Raised after every SetContent; parts read the new content from `content`.
    platform::Event<> OnContentSet;
    // Parts may listen, but nothing raises it: a cover is only ever re-bound, never emptied.
    platform::Event<> OnContentClear;

    virtual void SetContent(Velmoro::Engine::Ver_2::ContentPtr value);
    void ClearContent() {}
    static void Describe(platform::TypeBuilder<BaseContentView>& t) {
        t.Field("OnContentSet", &BaseContentView::OnContentSet)
            .Field("OnContentClear", &BaseContentView::OnContentClear);
    }
};
