#pragma once
// The home list's content row until the full content cover (download, progress, ribbons) takes
// its place: the content's cover picture, rounded, and its title in the content's language.
#include "app/library/covers/BaseContentView.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"

class ContentCardView : public BaseContentView {
public:
    platform::Handle<platform::ui::RawImage> CoverImage;
    platform::Handle<platform::ui::Label> Title;
    float cornerRadius = 0.08f; // of the picture's shorter side

    void SetContent(Velmoro::Engine::Ver_2::ContentPtr value) override;
    static void Describe(platform::TypeBuilder<ContentCardView>& t);

private:
    void FitCover(int width, int height);
    std::string requestedURL_;
    platform::Vector2 box_;
    float boxTop_ = 0;
    bool boxPlaced_ = false;
};
