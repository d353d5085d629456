#pragma once
// A short message over the current scene that goes by itself: what an action did ("Saved for
// later", "Your picture is in Pictures"), for the child or parent who pressed. It never takes a
// touch, and a new one takes the place of the one showing. The message comes from the phrase
// table in the interface language.
#include "app/foundation/text/ArabicText.h"
#include "platform/core/Types.h"

#include <string>

class Toast : public platform::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "Dialogs/Toast";

    platform::Handle<ArabicText> Text;
    float Seconds = 2.5f;

    // Shows the phrase's text (the fallback when the table has none); `detail`, when given, takes
    // the place of "{0}" in it. Nullptr (logged) when the template cannot be made.
    static Toast* Show(const std::string& phrase, const std::string& fallback, const std::string& detail = {});
    // The toast showing now, if any (tests).
    static Toast* Current();
    const std::string& Message() const { return message_; }

    void Update() override;
    void OnDestroy() override;

    static void Describe(platform::TypeBuilder<Toast>& t) {
        t.Field("Text", &Toast::Text).Field("Seconds", &Toast::Seconds);
    }

private:
    std::string message_;
    float shown_ = 0;
};
