#pragma once
// Gives the back key the meaning of a screen's own back button: the button is pressed, unless a
// higher canvas (an open dialog) covers it; a switched-off button may quit the app instead.
#include "platform/core/Types.h"
#include "platform/ui/Widgets.h"

class AndroidBackButtonClick : public platform::Component {
public:
    // Found at start on this object, else among its children.
    platform::Handle<platform::ui::Button> btn;
    bool QuitIfNotInteracable = false;

    void Start() override;
    void Update() override;

    static void Describe(platform::TypeBuilder<AndroidBackButtonClick>& t) {
        t.Field("QuitIfNotInteracable", &AndroidBackButtonClick::QuitIfNotInteracable);
    }

private:
    // The highest sorting order among the canvases of the elements under the button's point on
    // screen (0 when there are none).
    int HighestOrderOverButton() const;
};
