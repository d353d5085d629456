#include "app/foundation/text/LocalizedArabicText.h"

#include "app/foundation/text/ArabicText.h"

PLATFORM_COMPONENT(LocalizedArabicText)

std::string LocalizedArabicText::FormatArgs(const std::string& text, const std::vector<std::string>& args) {
    std::string out = text;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        for (size_t at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder, at + args[i].size()))
            out.replace(at, placeholder.size(), args[i]);
    }
    return out;
}

void LocalizedArabicText::SetArg(const std::string& value, int index) {
    if (index < 0) return;
    const size_t at = static_cast<size_t>(index);
    const bool grew = Args.size() < at + 1;
    if (grew) Args.resize(at + 1);
    if (!grew && Args[at] == value) return;
    Args[at] = value;
    OnLocalize();
}

void LocalizedArabicText::OnTranslation(const std::optional<platform::text::Translation>& translation) {
    if (translation && translation->Language != "Arabic") {
        // Latin text needs no shaping: straight onto the label.
        if (platform::ui::Label* label = ArabicText::PlainLabelOf(gameObject()))
            label->SetText(Args.empty() ? translation->Text : FormatArgs(translation->Text, Args));
        return;
    }
    std::string text = translation ? translation->Text : FallbackText;
    if (!Args.empty()) text = FormatArgs(text, Args);
    if (auto* arabic = GetComponent<ArabicText>()) arabic->SetText(text);
}
