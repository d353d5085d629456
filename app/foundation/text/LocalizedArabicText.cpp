#include "app/foundation/text/LocalizedArabicText.h"

#include "app/foundation/text/ArabicText.h"

// One pass over the text: an argument is put in place once, so a value that itself holds "{1}"
// stays as it is. A placeholder with no argument stays as written.
std::string LocalizedArabicText::FormatArgs(const std::string& text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            size_t end = i + 1;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - i <= 9) ++end;
            if (end > i + 1 && end < text.size() && text[end] == '}') {
                const size_t index = std::stoul(text.substr(i + 1, end - i - 1));
                if (index < args.size()) {
                    out += args[index];
                    i = end + 1;
                    continue;
                }
            }
        }
        out += text[i++];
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
