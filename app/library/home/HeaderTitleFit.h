#pragma once
// The header's title: kept in the room left between the buttons beside it, and drawn smaller when
// that room is narrower than the title at its own size (a control that shows up beside it, a
// narrow phone), so that no button ever stands over it.
#include "platform/core/Types.h"
#include "platform/ui/Widgets.h"

#include <string>
#include <vector>

class HeaderTitleFit : public platform::Component {
public:
    // Layout units kept clear between the title's text and a button.
    float margin = 16;

    void Start() override;
    void LateUpdate() override;
    static void Describe(platform::TypeBuilder<HeaderTitleFit>& t) { t.Field("margin", &HeaderTitleFit::margin); }

private:
    // Every button of the scene as it starts (those that come and go with the header's state
    // included); each frame the ones shown beside the title bound its room.
    std::vector<platform::Handle<platform::ui::Button>> buttons_;
    int designSize_ = 0;
    std::string measuredText_;
    float designWidth_ = 0;
};
