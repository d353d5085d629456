#pragma once
// A short caption that draws smaller when its box is narrower than the text at its own size (a
// tag chip's title in a narrow chip), so that it never runs past the box's edges.
#include "platform/core/Types.h"

#include <string>

class LabelFitsItsBox : public platform::Component {
public:
    // Layout units kept clear on each side of the text.
    float margin = 8;

    void Awake() override;
    void LateUpdate() override;
    static void Describe(platform::TypeBuilder<LabelFitsItsBox>& t) { t.Field("margin", &LabelFitsItsBox::margin); }

private:
    int designSize_ = 0;
    std::string fittedText_;
    float fittedWidth_ = -1;
};
