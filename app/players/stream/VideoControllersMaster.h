#pragma once
// The streamed-video scene's controls: they hide themselves after TimeoutToHide seconds (the
// objects of ToHide show instead), and the video's frame goes full screen and back with a tween of
// its edges. Outside full screen the frame is inset from its parent (50 units left, right and top,
// 100 at the bottom), clipped by its mask, and the close button shows.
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
            .Method("ResetTimeoutTimer", &VideoControllersMaster::ResetTimeoutTimer)
            .Method("Toggle", &VideoControllersMaster::Toggle)
            .Method("SetVisibility", &VideoControllersMaster::SetVisibility)
            .Method("SetFullScreen", &VideoControllersMaster::SetFullScreen)
            .Method("SetAutoVisibility", &VideoControllersMaster::SetAutoVisibility);
    }
};

} // namespace Velmoro::Engine::Contents::Video
