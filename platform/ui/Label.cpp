#include "platform/ui/Label.h"

#include "platform/render/ImageTools.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>

namespace platform::ui {

namespace {

// Rows of a recycling list are bound again with texts they showed before, and many labels show
// the same text: a picture once rendered for a text and style is shared by every label that
// draws it, so a rebind neither lays the text out nor makes a new texture. The least recently
// used go once more are kept; a label keeps its own picture alive as long as it shows it.
struct RenderedLabel {
    std::shared_ptr<Texture> texture;
    int offsetX = 0, offsetY = 0;
};
class RenderedLabels {
public:
    static constexpr size_t kKept = 256;
    const RenderedLabel* Find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->second;
    }
    void Keep(const std::string& key, RenderedLabel label) {
        if (auto it = index_.find(key); it != index_.end()) {
            order_.erase(it->second);
            index_.erase(it);
        }
        order_.emplace_front(key, std::move(label));
        index_[key] = order_.begin();
        if (order_.size() > kKept) {
            index_.erase(order_.back().first);
            order_.pop_back();
        }
    }

private:
    std::list<std::pair<std::string, RenderedLabel>> order_;
    std::unordered_map<std::string, std::list<std::pair<std::string, RenderedLabel>>::iterator> index_;
};
RenderedLabels& SharedRenderings() {
    static RenderedLabels labels;
    return labels;
}

// Keeps only the rows and columns the glyphs touch. A text is laid out in its whole box, and a
// story page's sentence in a box nearly the screen's width holds about a megabyte of clear pixels,
// on the CPU and again on the renderer; drawn at its offset, the cut picture gives the same frame.
void CutToInk(text::RenderedText& rendered) {
    const platform::Image& image = rendered.image;
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.Pixel(0, y);
        for (int x = 0; x < image.width; ++x) {
            if (row[static_cast<size_t>(x) * 4 + 3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    // Nothing to draw (only spaces) is left as it was: the label still has its picture.
    if (right < 0 || (left == 0 && top == 0 && right == image.width - 1 && bottom == image.height - 1)) return;
    // The text's rows run top down; the picture tools count blocks from the bottom row.
    platform::Image cut =
        ImageTools::Cropped(image, left, image.height - 1 - bottom, right - left + 1, bottom - top + 1);
    rendered.offsetX += left;
    rendered.offsetY += top;
    rendered.image = std::move(cut);
}

} // namespace

void Label::Describe(TypeBuilder<Label>& t) {
    t.Inherit<Graphic>()
        .Field("text", &Label::text_)
        .Field("font", &Label::font)
        .Field("fontSize", &Label::fontSize)
        .Field("bold", &Label::bold)
        .Field("alignment", &Label::alignment)
        .Field("overflow", &Label::overflow)
        .Field("lineSpacing", &Label::lineSpacing)
        .Field("richText", &Label::richText)
        .Method("SetText", &Label::SetText);
}

void RichLabel::Describe(TypeBuilder<RichLabel>& t) {
    t.Inherit<Label>().Field("rightToLeft", &RichLabel::rightToLeft);
}

text::TextSettings Label::Settings(float scale) const {
    text::TextSettings s;
    s.font = font;
    s.size = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    s.bold = bold;
    // Plain labels draw white and are tinted when drawn, so a colour change costs no new picture;
    // rich labels keep their tags' colours and draw in the label's colour.
    s.color = richText ? color : Color::White();
    s.alignment = alignment;
    s.overflow = overflow;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    if (auto* rich = dynamic_cast<const RichLabel*>(this)) s.rightToLeft = rich->rightToLeft;
    return s;
}

void Label::Refresh(float scale, int boxWidth, int boxHeight) {
    text::TextSettings s = Settings(scale);
    s.width = std::max(0, boxWidth);
    s.height = std::max(0, boxHeight);
    char key[256];
    std::snprintf(key, sizeof key, "%s|%d|%d|%d|%d|%d|%d|%.3f|%d|%d|%.3f,%.3f,%.3f,%.3f", font.c_str(), s.size, s.bold,
                  static_cast<int>(s.alignment), static_cast<int>(s.overflow), s.width, s.height, s.lineSpacing,
                  s.richText, s.rightToLeft, s.color.r, s.color.g, s.color.b, s.color.a);
    std::string fullKey = std::string(key) + "|" + text_;
    if (fullKey == cacheKey_ && cache_) return;
    cacheKey_ = std::move(fullKey);
    cacheScale_ = scale;
    if (text_.empty()) {
        cache_.reset();
        return;
    }
    if (const RenderedLabel* shared = SharedRenderings().Find(cacheKey_)) {
        cache_ = shared->texture;
        offsetX_ = shared->offsetX;
        offsetY_ = shared->offsetY;
        return;
    }
    text::RenderedText rendered = text::RenderText(text_, s);
    CutToInk(rendered);
    offsetX_ = rendered.offsetX;
    offsetY_ = rendered.offsetY;
    if (rendered.image.Empty()) {
        cache_.reset();
        return;
    }
    // A new texture each time: the one this label drew before may be another label's too.
    cache_ = std::make_shared<Texture>(std::move(rendered.image));
    SharedRenderings().Keep(cacheKey_, {cache_, offsetX_, offsetY_});
}

void Label::Draw(UIDrawContext& ctx) {
    Rect dst = TargetRect(ctx);
    RectTransform* rt = object().rectTransform();
    if (!rt || dst.width <= 0 || dst.height <= 0) return;
    const float scale = rt->rect().width > 0 ? dst.width / rt->rect().width : 1;
    Refresh(scale, static_cast<int>(std::lround(dst.width)), static_cast<int>(std::lround(dst.height)));
    if (!cache_) return;
    Color c = DrawColor(ctx);
    if (richText) c = Color(1, 1, 1, c.a);
    DrawQuad q;
    q.texture = cache_->Native(ctx.system.Renderer());
    q.source = Rect(0, 0, static_cast<float>(cache_->width()), static_cast<float>(cache_->height()));
    q.destination = Rect(std::round(dst.x) + offsetX_, std::round(dst.y) + offsetY_,
                         static_cast<float>(cache_->width()), static_cast<float>(cache_->height()));
    q.color = c;
    ctx.system.Draw(q);
}

float Label::PreferredWidth() {
    text::TextSettings s = Settings(1);
    s.width = 0;
    return text::MeasureText(text_, s).x;
}

float Label::PreferredHeight() {
    text::TextSettings s = Settings(1);
    RectTransform* rt = object().rectTransform();
    s.width = rt && overflow != text::TextOverflow::Overflow ? static_cast<int>(rt->rect().width) : 0;
    return text::MeasureText(text_, s).y;
}

} // namespace platform::ui
