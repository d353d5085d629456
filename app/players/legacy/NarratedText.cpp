/*
 * Shows a page's narrated words and highlights them one after another in time with the speech.
 * Pages parses a text and a time sheet, builds one label per word a single time, and repaints the
 * labels on each run. TextScript does the same with ready-made word pictures, which it also
 * scales. The two read time differently: Pages holds start times counted from the beginning of the
 * run, TextScript holds how long each word stays lit. In both, words and times are paired by
 * index, so their order must match.
 */
#include "app/players/legacy/NarratedText.h"

#include "app/foundation/text/ArabicFix.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Legacy {

using platform::Color;
using platform::Handle;
using platform::Object;

namespace {

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Empty pieces are kept, so "a//b" gives three pieces and an empty string gives one empty piece.
// The result therefore has at least one element.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t from = 0;
    while (true) {
        const size_t at = s.find(sep, from);
        out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 1;
    }
}

// A plain decimal number written with a point, whatever the process's locale; surrounding
// white space is allowed. nullopt for anything else.
std::optional<double> Number(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    double value = 0;
    const char* end = t.data() + t.size();
    auto [ptr, ec] = std::from_chars(t.data(), end, value, std::chars_format::fixed);
    // The whole text must be used up: "1e3" is refused because fixed format stops at the e.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Reads a mark "<letter>number<letter>" at the start of `text`; on success the text continues
// after its closing letter.
std::optional<double> Mark(std::string& text, char letter) {
    // The text is changed only on success, so a page that merely begins with the letter, such as
    // "xbox", keeps its words.
    const std::string t = Trim(text);
    if (t.empty() || t[0] != letter) return std::nullopt;
    const size_t close = t.find(letter, 1);
    if (close == std::string::npos) return std::nullopt;
    auto value = Number(t.substr(1, close - 1));
    if (!value) return std::nullopt;
    text = t.substr(close + 1);
    return value;
}

} // namespace

PageText ParsePageText(const std::string& source) {
    PageText page;
    std::string text = source;
    // The x mark is looked for first, so it must stand before the y mark. "x0.8xA/B|C" gives x
    // 0.8, no y, and the lines A, B and C alone.
    page.x = Mark(text, 'x');
    page.y = Mark(text, 'y');
    text = Trim(text);
    for (const std::string& line : Split(text, '|')) page.lines.push_back(Split(line, '/'));
    return page;
}

// Each record is "start,end_" and only the start is kept, though the end must be a number too.
// "0.5,1_1.2,2_" gives 0.5 and 1.2. Reading stops at the first record that does not fit, keeping
// those before it.
std::vector<double> ParseTimeSheet(const std::string& source) {
    std::string text;
    text.reserve(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '\r' && i + 1 < source.size() && source[i + 1] == '\n') {
            ++i;
            continue;
        }
        text += source[i];
    }
    text = Trim(text);
    std::vector<double> times;
    size_t at = 0;
    while (at < text.size()) {
        const size_t comma = text.find(',', at);
        if (comma == std::string::npos) break;
        const size_t underscore = text.find('_', comma + 1);
        if (underscore == std::string::npos) break;
        auto start = Number(text.substr(at, comma - at));
        auto end = Number(text.substr(comma + 1, underscore - comma - 1));
        if (!start || !end) break;
        times.push_back(*start);
        at = underscore + 1;
    }
    return times;
}

// ---- screen size ----

namespace {
int& Width() {
    static int w = -1;
    return w;
}
int& Height() {
    static int h = -1;
    return h;
}
void Take() {
    // The size is taken once and then held, so a later change of the screen does not shift the
    // layout. A negative width means not taken yet.
    if (Width() < 0) {
        Width() = platform::Screen::width();
        Height() = platform::Screen::height();
    }
}
} // namespace

int PagesManager::screenWidth() {
    Take();
    return Width();
}
int PagesManager::screenHeight() {
    Take();
    return Height();
}
// Resetting the width is enough, because Take reads both values again.
void PagesManager::ForgetScreenSize() { Width() = -1; }

// ---- Pages ----

void Pages::Describe(platform::TypeBuilder<Pages>& t) {
    t.Field("PageTextFile", &Pages::PageTextFile)
        .Field("PageTimeSheet", &Pages::PageTimeSheet)
        .Field("TextColor", &Pages::TextColor)
        .Field("HighlightTextColor", &Pages::HighlightTextColor)
        .Field("byPassDelay", &Pages::byPassDelay)
        .Method("StartStory", &Pages::StartStory)
        .Method("PlayPageAudioAndTextHighlight", &Pages::PlayPageAudioAndTextHighlight);
}

void Pages::Awake() {
    // The template's colours reach the words before they are built, whichever component of the
    // two was created first.
    if (auto* colors = object().GetComponent<SetPageTextColors>()) {
        TextColor = colors->TextColor;
        HighlightTextColor = colors->HighlightColor;
    }
    Build();
}

void Pages::Build() {
    if (built_) return;
    built_ = true;
    // Without both files textContainer stays empty, which is how StartStory knows there is nothing
    // to play.
    if (!PageTextFile || !PageTimeSheet) return;
    Object* container = Object::Create("textContainer", &object(), true);
    platform::ui::ScreenText::MakeScreenContainer(*container);
    textContainer.Reset(container);
    const int width = PagesManager::screenWidth(), height = PagesManager::screenHeight();
    lineSpacing = width / 30;
    // Offsets count from the screen centre, so 0.9 is nine tenths of the way to the edge. At a
    // width of 1280 that is 576, and an x mark of 0.8 makes it 512.
    startOffsetX = static_cast<float>(width * 0.5 * 0.9);
    offSetY = static_cast<float>(height * 0.5 * 0.9);
    const PageText page = ParsePageText(PageTextFile->text);
    if (page.x) startOffsetX = static_cast<float>(width * 0.5 * *page.x);
    if (page.y) offSetY = static_cast<float>(height * 0.5 * *page.y);
    for (const auto& line : page.lines) {
        offSetX = startOffsetX;
        // The first word of a line must not step past the last word of the line above, hence the
        // flag.
        for (size_t i = 0; i < line.size(); ++i) CreateWordText(line[i], i == 0);
        offSetY -= static_cast<float>(lineSpacing);
    }
    wordHTimes = ParseTimeSheet(PageTimeSheet->text);
}

void Pages::CreateWordText(const std::string& word, bool firstOfLine) {
    auto* text = platform::ui::ScreenText::Create("text", *textContainer);
    text->viewportPosition = {0.5f, 0.5f};
    text->anchor = platform::text::TextAlignment::MiddleRight;
    auto& label = text->label();
    label.font = theFont;
    label.fontSize = PagesManager::screenWidth() / 40;
    label.color = TextColor;
    label.alignment = platform::text::TextAlignment::MiddleCenter;
    text->SetText(ArabicFix::Fix(word, true, false));
    // Words run from right to left. The last stored label is still the previous word here, since
    // this one is added at the end. From 576, a previous word 100 wide and a spacing of 10 lead to
    // 466.
    if (!firstOfLine && !GUIPageWords.empty() && GUIPageWords.back())
        offSetX -= GUIPageWords.back()->Width() + static_cast<float>(wordSpacing);
    text->pixelOffset = {offSetX, offSetY};
    text->Place();
    GUIPageWords.emplace_back(text);
}

void Pages::Paint(size_t index, Color color) {
    if (index < GUIPageWords.size() && GUIPageWords[index]) GUIPageWords[index]->label().color = color;
}

void Pages::OnEnable() { StartStory(); }

void Pages::StartStory() {
    if (!textContainer) return;
    // An earlier run must end first, or two runs would paint the same labels at once. The new run
    // then resets any word left highlighted.
    StopAllRoutines();
    StartRoutine(PlayPageAudioAndTextHighlight());
}

platform::Routine Pages::PlayPageAudioAndTextHighlight() {
    for (size_t i = 0; i < GUIPageWords.size(); ++i) Paint(i, TextColor);
    // Words without a time are never highlighted, and times without a word are ignored.
    const size_t count = std::min(GUIPageWords.size(), wordHTimes.size());
    if (count == 0) co_return;
    // Unsorted start times wait nothing rather than a negative time.
    co_yield platform::WaitForSeconds{static_cast<float>(std::max(0.0, wordHTimes[0]))};
    size_t i = 0;
    while (true) {
        if (i > 0) Paint(i - 1, TextColor);
        Paint(i, HighlightTextColor);
        ++i;
        if (i >= count) break;
        // Start times become gaps: 0.5, 1.2 and 2 wait 0.5, 0.7 and 0.8 s. The last word then
        // stays lit for 3 s.
        co_yield platform::WaitForSeconds{static_cast<float>(std::max(0.0, wordHTimes[i] - wordHTimes[i - 1]))};
    }
    co_yield platform::WaitForSeconds{3.0f};
    Paint(i - 1, TextColor);
}

// Covers the case where this component wakes before Pages; in the other order Pages has already
// fetched the same colours.
void SetPageTextColors::Awake() {
    if (auto* pages = object().GetComponent<Pages>()) {
        pages->TextColor = TextColor;
        pages->HighlightTextColor = HighlightColor;
    }
}

// ---- TextScript ----

void TextScript::Describe(platform::TypeBuilder<TextScript>& t) {
    t.Field("StartTextDelay", &TextScript::StartTextDelay)
        .Field("time_Shoot", &TextScript::time_Shoot)
        .Field("txt_Shoot", &TextScript::txt_Shoot)
        .Field("go", &TextScript::go)
        .Field("Texts", &TextScript::Texts)
        .Method("PlayText", &TextScript::PlayText)
        .Method("DestroyLastText", &TextScript::DestroyLastText);
}

std::vector<Handle<Object>> TextScript::GetChildren(Object* parent) {
    std::vector<Handle<Object>> out;
    if (!parent) return out;
    for (size_t i = 0; i < parent->ChildCount(); ++i) out.emplace_back(parent->Child(i));
    return out;
}

// Runs from both Start and OnEnable, so it makes a copy only when go is empty. The list is filled
// from the children only when it holds no live word, which keeps words assigned by hand.
void TextScript::Prepare() {
    if (!go && txt_Shoot) go.Reset(txt_Shoot->Instantiate(&object(), true));
    bool any = false;
    for (auto& t : Texts) any = any || static_cast<bool>(t);
    if (!any && go) Texts = GetChildren(go.Get());
}

void TextScript::Start() { Prepare(); }

void TextScript::OnEnable() {
    Prepare();
    for (auto& word : Texts) {
        // A strip that DestroyLastText removed is not touched again.
        if (!word) continue;
        // A run that was cut short can leave a word red or shrunken, so every word goes back to
        // its resting look.
        word->transform().SetLocalScale({0.65f, 0.65f, 0.65f});
        if (auto* image = word->GetComponent<platform::ui::Graphic>()) image->color = Color::White();
    }
    Invoke("PlayText", StartTextDelay);
}

// Otherwise a pending start could fire while disabled, or add to the one the next enabling
// schedules.
void TextScript::OnDisable() { CancelInvoke("PlayText"); }

void TextScript::PlayText() { StartRoutine(Highlight()); }

platform::Routine TextScript::Highlight() {
    const size_t count = std::min(Texts.size(), time_Shoot.size());
    for (size_t i = 0; i < count; ++i) {
        // The handle is copied because the word can disappear during the wait, so it is tested
        // again afterwards.
        Handle<Object> word = Texts[i];
        if (word) {
            StartRoutine(ScaleTo(word, 0.55f, 0.2f));
            if (auto* image = word->GetComponent<platform::ui::Graphic>()) image->color = Color(1, 0, 0, 1);
        }
        // The time passes even for a missing word, so the words after it keep their place in the
        // narration.
        co_yield platform::WaitForSeconds{std::max(0.0f, time_Shoot[i])};
        if (word) {
            StartRoutine(ScaleTo(word, 0.65f, 0.1f));
            if (auto* image = word->GetComponent<platform::ui::Graphic>()) image->color = Color::White();
        }
    }
}

platform::Routine TextScript::ScaleTo(Handle<Object> word, float target, float seconds) {
    float elapsed = 0;
    while (elapsed <= seconds) {
        // The word can be destroyed between two frames, so each step checks it again.
        if (!word) co_return;
        // Each frame moves the word a growing fraction of the remaining way; the fraction is
        // capped so a long frame lands on the target instead of beyond it.
        const float f = std::clamp(elapsed, 0.0f, 1.0f);
        const platform::Vector3 s = word->transform().localScale();
        const platform::Vector3 goal{target, target, target};
        word->transform().SetLocalScale(s + (goal - s) * f);
        elapsed += platform::Time::deltaTime();
        co_yield nullptr;
    }
}

void TextScript::DestroyLastText() {
    // Running highlights and scalings stop before their words go. Only the strip under go is
    // destroyed; words assigned from elsewhere stay.
    StopAllRoutines();
    if (go) Object::Destroy(go.Get());
    go.Reset();
}

} // namespace Legacy
