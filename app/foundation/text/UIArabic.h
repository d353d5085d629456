#pragma once
// A plain label showing Arabic text shaped and word-wrapped to its own rectangle's width.
#include "platform/core/Types.h"

#include <string>

class UIArabic : public platform::Component {
public:
    // Shown when it starts.
    std::string arabicText;

    void Start() override;
    void SetText(const std::string& text);
    // The text as it would be shown, without showing it.
    std::string SetTextRet(const std::string& text) const;

    static void Describe(platform::TypeBuilder<UIArabic>& t) {
        t.Field("arabicText", &UIArabic::arabicText).Method("SetText", &UIArabic::SetText);
    }
};
