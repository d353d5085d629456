#pragma once
// Labels: text laid out and drawn by the text facility (fonts with per-run fallback, wrapping,
// nine alignments) into a cached texture, drawn again only when the text, style or size changes.
// A label draws the code points it is given from left to right: Arabic is shaped before it
// reaches a label (the input field and the app's Arabic text components do that).
#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace platform::ui {

class Label : public Graphic {
public:
    std::string font; // family, resource path or file; empty: the default fonts
    int fontSize = 32;
    bool bold = false;
    text::TextAlignment alignment = text::TextAlignment::UpperLeft;
    text::TextOverflow overflow = text::TextOverflow::Wrap;
    float lineSpacing = 1;
    bool richText = false;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value) { text_ = value; }
    // The settings the label draws with now, at its canvas's scale.
    text::TextSettings Settings(float scale) const;
    // The rendered picture (after the last draw), for tests and tools: only the pixels the glyphs
    // touch, drawn at their place in the box.
    const std::shared_ptr<Texture>& Rendered() const { return cache_; }
    // Renders now if anything changed (drawing does this by itself).
    void Refresh(float scale, int boxWidth, int boxHeight);

    void Draw(UIDrawContext& context) override;
    float PreferredWidth() override;
    float PreferredHeight() override;
    static void Describe(TypeBuilder<Label>& t);

protected:
    std::string text_;
    std::shared_ptr<Texture> cache_;
    std::string cacheKey_;
    int offsetX_ = 0, offsetY_ = 0;
    float cacheScale_ = 1;
};

// A label with inline tags (<b>, <color=…>, <size=…>) and a right-to-left flag that lays each
// line out from the right.
class RichLabel : public Label {
public:
    RichLabel() { richText = true; }
    bool rightToLeft = false;
    static void Describe(TypeBuilder<RichLabel>& t);
};

} // namespace platform::ui

PLATFORM_ENUM_NAMES(platform::text::TextOverflow, {"Wrap", platform::text::TextOverflow::Wrap},
                    {"Overflow", platform::text::TextOverflow::Overflow},
                    {"Truncate", platform::text::TextOverflow::Truncate})
