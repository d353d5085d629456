#pragma once
// The streamed-video scene's controls: they hide themselves after TimeoutToHide seconds (the
// objects of ToHide show instead), and the video's frame goes full screen and back with a tween of
// its edges. Outside full screen the frame is inset from its parent (50 units left, right and top,
// 100 at the bottom), clipped by its mask, and the close button shows.
//
// The frame's parent is this component's own object, the stage, which holds its place in the scene
// outside full screen; in full screen the stage grows with the same tween over the whole of its
// parent and is drawn above its siblings, so the frame covers the screen, with FullScreenBackdrop
// (shown only then) behind the letterboxed video. The full-screen control shows ExitSprite while
// full screen is on (the way back), its scene sprite otherwise; the back key leaves full screen too.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"

#include <vector>

namespace Velmoro::Engine::Contents::Video {

class VideoControllersMaster : public platform::Component {
public:
    static constexpr float kTweenSeconds = 1;
    static constexpr platform::Vector2 kInsetLowerLeft{50, 100};
    static constexpr platform::Vector2 kInsetUpperRight{-50, -50};

    float TimeoutToHide = 5;
    std::vector<platform::Handle<platform::Object>> ToHide;
    std::vector<platform::Handle<platform::Object>> ToShow;
    platform::Handle<platform::Object> ClostBtn;
    platform::Handle<platform::Object> FullSreenCanvas;
    platform::Handle<platform::ui::Mask> VideoMask;
    platform::Handle<platform::Object> FullScreenBackdrop;
    platform::Handle<platform::ui::Image> FullScreenIcon;
    std::shared_ptr<platform::Sprite> ExitSprite;
    bool isHidden = false;
    bool isFullScreen = false;
    float showTimeout = 0;

    void ResetTimeoutTimer();
    void Toggle();
    void SetVisibility(bool show);
    void SetFullScreen(bool fullScreen);
    void SetAutoVisibility(bool show);

    void Start() override;
    void Update() override;

    // A rectangle's lower-left and upper-right offsets from its anchors.
    static platform::Vector2 OffsetMin(const platform::RectTransform& rect);
    static platform::Vector2 OffsetMax(const platform::RectTransform& rect);
    static void SetOffsets(platform::RectTransform& rect, platform::Vector2 lowerLeft, platform::Vector2 upperRight);

    static void Describe(platform::TypeBuilder<VideoControllersMaster>& t) {
        t.Field("TimeoutToHide", &VideoControllersMaster::TimeoutToHide)
            .Field("ToHide", &VideoControllersMaster::ToHide)
            .Field("ToShow", &VideoControllersMaster::ToShow)
            .Field("ClostBtn", &VideoControllersMaster::ClostBtn)
            .Field("FullSreenCanvas", &VideoControllersMaster::FullSreenCanvas)
            .Field("VideoMask", &VideoControllersMaster::VideoMask)
            .Field("FullScreenBackdrop", &VideoControllersMaster::FullScreenBackdrop)
            .Field("FullScreenIcon", &VideoControllersMaster::FullScreenIcon)
            .Field("ExitSprite", &VideoControllersMaster::ExitSprite)
            .Method("ResetTimeoutTimer", &VideoControllersMaster::ResetTimeoutTimer)
            .Method("Toggle", &VideoControllersMaster::Toggle)
            .Method("SetVisibility", &VideoControllersMaster::SetVisibility)
            .Method("SetFullScreen", &VideoControllersMaster::SetFullScreen)
            .Method("SetAutoVisibility", &VideoControllersMaster::SetAutoVisibility);
    }

private:
    struct Place {
        platform::Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    };
    static Place PlaceOf(const platform::RectTransform& rect);
    static void Put(platform::RectTransform& rect, const Place& place);
    void MoveStage(bool full);

    Place windowed_{}; // the stage's place in the scene
    bool placeKept_ = false;
    std::shared_ptr<platform::Sprite> windowedSprite_;
};

} // namespace Velmoro::Engine::Contents::Video
