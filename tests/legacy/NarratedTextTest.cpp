// The narrated page text: its marks and time sheet read defensively, the words laid out right to
// left from the marks, lit at their start times, and the strip of word images.
#include "LegacyTestSupport.h"

#include "app/players/legacy/NarratedText.h"
#include "platform/storage/AssetLoaders.h"
#include "platform/ui/Graphic.h"

#include <clocale>

using namespace legacytest;
using platform::Object;

namespace {

// Pages here run in steps of 0.02 s, so the timing tests look at least 0.05 s to either side of an
// expected change.
class NarratedText : public LegacyTest {
protected:
    std::shared_ptr<platform::storage::TextAsset> Text(const std::string& name, const std::string& text) {
        auto asset = std::make_shared<platform::storage::TextAsset>();
        asset->text = text;
        Serve(name, asset);
        return asset;
    }
    // Both files are served before Build, which needs them to resolve the page's references. The
    // names are fixed, so a second call replaces the files of the first.
    Legacy::Pages* Page(const std::string& text, const std::string& sheet) {
        Text("PageText", text);
        Text("TimeSheet", sheet);
        Object* page = Build(
            {{{"name", "Page"},
              {"components",
               {{{"type", "Legacy.Pages"},
                 {"fields", {{"PageTextFile", AssetRef("PageText")}, {"PageTimeSheet", AssetRef("TimeSheet")}}}}}}}});
        return page ? page->GetComponent<Legacy::Pages>() : nullptr;
    }
    static platform::Color ColorOf(Legacy::Pages& p, size_t i) { return p.GUIPageWords[i]->label().color; }
    // Tests for the default highlight, pure red with no green; it does not fit a page whose
    // template sets other colours.
    static bool Lit(Legacy::Pages& p, size_t i) { return ColorOf(p, i).g == 0 && ColorOf(p, i).r == 1; }
    // Stops at the first step that reaches the given time, so it can overshoot by up to 0.02 s.
    void Until(float seconds) {
        while (platform::Time::time() < seconds) rt.Step(0.02f);
    }
};

} // namespace

TEST_F(NarratedText, MarksAreReadOnlyWhereTheyStandAndAsPlainNumbers) {
    struct Case {
        const char* text;
        std::optional<double> x, y;
        size_t firstLineWords;
    };
    // In the first case the marks give x = 0.5 and y = 0.2, the slash parts A from B, and the bar
    // starts a second line, leaving two words in the first.
    const Case cases[] = {
        {"x0.5xy0.2yA/B|C", 0.5, 0.2, 2},           {"y0.3y A/B", std::nullopt, 0.3, 2},
        {"A/B|C", std::nullopt, std::nullopt, 2},   {"x0.5 A/B", std::nullopt, std::nullopt, 2}, // a lone mark is text
        {"fox/box", std::nullopt, std::nullopt, 2},                                              // Latin x inside words
        {"x0,5xA", std::nullopt, std::nullopt, 1}, // a decimal comma is no number
    };
    for (const auto& c : cases) {
        const auto page = Legacy::ParsePageText(c.text);
        EXPECT_EQ(page.x, c.x) << c.text;
        EXPECT_EQ(page.y, c.y) << c.text;
        ASSERT_FALSE(page.lines.empty()) << c.text;
        EXPECT_EQ(page.lines[0].size(), c.firstLineWords) << c.text;
    }
    // With no closing x the mark stays part of the first word, its space included.
    EXPECT_EQ(Legacy::ParsePageText("x0.5 A/B").lines[0][0], "x0.5 A");
    // Two slashes in a row keep an empty word between them, so later words do not move up to an
    // earlier start time.
    EXPECT_EQ(Legacy::ParsePageText("a//b").lines[0], (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(NarratedText, TimeSheetsReadTheSameWhateverTheLineBreaksOrLocale) {
    // Only the first number of each "start,end_" record is returned: 0.5 and 1.2, not 1.0 or 2.0.
    const std::vector<double> two{0.5, 1.2};
    EXPECT_EQ(Legacy::ParseTimeSheet("0.5,1.0_1.2,2.0_"), two);
    EXPECT_EQ(Legacy::ParseTimeSheet("0.5,1.0_\n1.2,2.0_\n"), two);
    EXPECT_EQ(Legacy::ParseTimeSheet("  0.5,1.0_\r\n 1.2, 2.0_\r\n"), two);
    // A faulty record ends the reading there.
    EXPECT_EQ(Legacy::ParseTimeSheet("0.5,1.0_1.2,2.0"), std::vector<double>{0.5});
    // The sound record "3,4_" after the bad one is not picked up either, since skipping one record
    // would shift the times of the words behind it.
    EXPECT_EQ(Legacy::ParseTimeSheet("0.5,1.0_abc,2_3,4_"), std::vector<double>{0.5});
    EXPECT_TRUE(Legacy::ParseTimeSheet("").empty());
    // The numbers do not follow the process's locale.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the next setlocale call may overwrite the string this pointer refers
    // to.
    const std::string saved = before ? before : "C";
    // In this locale the decimal sign is a comma, so a locale-bound parser would stop at the point
    // in "0.5". Where the locale is not installed the call returns null and the two checks are
    // skipped.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(Legacy::ParseTimeSheet("0.5,1.0_1.2,2.0_"), two);
        EXPECT_EQ(Legacy::ParsePageText("x0.5xA").x, 0.5);
    }
    // The locale belongs to the whole process and would carry over into later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(NarratedText, WordsStandRightToLeftFromTheMarks) {
    Legacy::Pages* p = Page("x0.5xy0.2y A/B|C", "0.5,1_1.2,2_2,3_");
    ASSERT_TRUE(p);
    // The words of both lines stand in one flat list, in reading order: A, B, then C from the
    // second line.
    ASSERT_EQ(p->GUIPageWords.size(), 3u);
    EXPECT_EQ(p->lineSpacing, 36);
    EXPECT_EQ(p->GUIPageWords[0]->label().fontSize, 27);
    EXPECT_EQ(p->GUIPageWords[0]->label().font, "Fonts/VelmoroFontAr");
    auto& a = *p->GUIPageWords[0];
    auto& b = *p->GUIPageWords[1];
    auto& c = *p->GUIPageWords[2];
    EXPECT_EQ(a.object().name(), "text");
    EXPECT_EQ(a.object().parent()->name(), "textContainer");
    EXPECT_EQ(a.anchor, platform::text::TextAlignment::MiddleRight);
    // A's right edge a quarter of the width right of the centre, a tenth of the height above.
    EXPECT_FLOAT_EQ(a.pixelOffset.x, 270);
    EXPECT_FLOAT_EQ(a.pixelOffset.y, 192);
    EXPECT_GT(a.Width(), 5);
    // With a right-hand anchor the offset is a word's right edge, so B begins one word width and a
    // gap of 9 to the left of A.
    EXPECT_FLOAT_EQ(b.pixelOffset.x, 270 - a.Width() - 9);
    EXPECT_FLOAT_EQ(b.pixelOffset.y, 192);
    EXPECT_FLOAT_EQ(c.pixelOffset.x, 270);
    // C opens the second line: back at the right edge of 270, one line spacing lower at 192 - 36 =
    // 156.
    EXPECT_FLOAT_EQ(c.pixelOffset.y, 192 - 36);

    Legacy::Pages* plain = Page("A", "0,1_");
    ASSERT_TRUE(plain);
    // Without marks both factors are 0.9 of the half screen: 540 * 0.9 = 486 across and 960 * 0.9
    // = 864 up.
    EXPECT_FLOAT_EQ(plain->GUIPageWords[0]->pixelOffset.x, 1080 * 0.5f * 0.9f);
    EXPECT_FLOAT_EQ(plain->GUIPageWords[0]->pixelOffset.y, 1920 * 0.5f * 0.9f);
}

TEST_F(NarratedText, EachWordLightsAtItsStartTimeAndTheLastGoesDarkThreeSecondsLater) {
    // Read before the page is built; no step runs in between, so this is also the moment the
    // page's times count from.
    const float shown = platform::Time::time();
    Legacy::Pages* p = Page("A/B", "0.5,1.0_1.2,2.0_");
    ASSERT_TRUE(p);
    Until(shown + 0.45f);
    EXPECT_FALSE(Lit(*p, 0));
    Until(shown + 0.55f);
    EXPECT_TRUE(Lit(*p, 0));
    EXPECT_FALSE(Lit(*p, 1));
    // B's start at 1.2 is what darkens A; the end time of 1.0 in A's record was not kept by the
    // parser.
    Until(shown + 1.25f);
    EXPECT_FALSE(Lit(*p, 0));
    EXPECT_TRUE(Lit(*p, 1));
    // The last word has no successor to darken it, so it goes out at 1.2 + 3 = 4.2, checked just
    // before and just after.
    Until(shown + 4.15f);
    EXPECT_TRUE(Lit(*p, 1));
    Until(shown + 4.25f);
    EXPECT_FALSE(Lit(*p, 1));

    // Shown again: from the start.
    p->object().SetActive(false);
    rt.Step(0.02f);
    p->object().SetActive(true);
    // The second showing counts from here: A is dark at 0.4 and lit at 0.6, although its first
    // start time is long past.
    const float again = platform::Time::time();
    Until(again + 0.4f);
    EXPECT_FALSE(Lit(*p, 0));
    Until(again + 0.6f);
    EXPECT_TRUE(Lit(*p, 0));
}

TEST_F(NarratedText, ShortUnsortedSheetsAndLongFramesStayInRange) {
    const float shown = platform::Time::time();
    // Four words get only two start times, and the second time lies before the first, so indexing
    // by word would run past the list.
    Legacy::Pages* p = Page("A/B/C/D", "1.0,1_0.5,1_");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->wordHTimes.size(), 2u);
    // A single step passes both start times and the three seconds after them, 1.0 + 3 = 4 at the
    // latest.
    rt.Step(5.0f); // one long frame
    rt.Step(5.0f);
    rt.Step(5.0f);
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Lit(*p, i)) << i;
    (void)shown;
    // Without a sheet nothing is built.
    Text("PageText", "A");
    // The time sheet served earlier is still there, but this page holds no reference to it.
    Object* none =
        Build({{{"name", "NoSheet"},
                {"components", {{{"type", "Legacy.Pages"}, {"fields", {{"PageTextFile", AssetRef("PageText")}}}}}}}});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->GetComponent<Legacy::Pages>()->GUIPageWords.empty());
    EXPECT_EQ(none->Find("textContainer"), nullptr);
}

TEST_F(NarratedText, TemplateColoursReachTheWords) {
    Text("PageText", "A/B");
    Text("TimeSheet", "0.1,1_0.2,1_");
    Object* page =
        Build({{{"name", "Page"},
                {"components",
                 {{{"type", "Legacy.Pages"},
                   {"fields", {{"PageTextFile", AssetRef("PageText")}, {"PageTimeSheet", AssetRef("TimeSheet")}}}},
                  {{"type", "Legacy.SetPageTextColors"},
                   {"fields", {{"TextColor", "#0000FF"}, {"HighlightColor", "#00FF00"}}}}}}}});
    ASSERT_TRUE(page);
    auto* p = page->GetComponent<Legacy::Pages>();
    // The colour component has already written its value into the page when Build returns.
    EXPECT_FLOAT_EQ(p->TextColor.b, 1);
    EXPECT_FLOAT_EQ(ColorOf(*p, 1).b, 1);
    // Falls between the starts at 0.1 and 0.2, so the first word wears the highlight green.
    Until(platform::Time::time() + 0.15f);
    EXPECT_FLOAT_EQ(ColorOf(*p, 0).g, 1);
}

// ---- the strip of word images ----

namespace {

// Adds a page whose words are images taken from a served template, and keeps the stepping helper
// of the text tests.
class WordStrip : public NarratedText {
protected:
    // Serves a template of three images W0 to W2, then builds the page that refers to it. Each
    // word's turn is 0.5 s, the first beginning after the delay.
    Legacy::TextScript* Strip(float delay) {
        nlohmann::json words = nlohmann::json::array();
        for (int i = 0; i < 3; ++i)
            words.push_back({{"name", "W" + std::to_string(i)},
                             {"rect", nlohmann::json::object()},
                             {"components", {{{"type", "platform.ui.Image"}}}}});
        std::string error;
        nlohmann::json root = {{"name", "Strip"}, {"rect", nlohmann::json::object()}, {"children", words}};
        // The array is spelled out because braces around a single json value may copy that value
        // instead of wrapping it in a list.
        nlohmann::json doc = {{"format", "velmoro-prefab/1"}, {"objects", nlohmann::json::array({root})}};
        auto strip = platform::Prefab::FromJson(doc, "Strip", error);
        EXPECT_TRUE(strip) << error;
        Serve("Strip", strip);
        Object* o = Build(
            {{{"name", "Scene"},
              {"components",
               {{{"type", "Legacy.TextScript"},
                 {"fields",
                  {{"StartTextDelay", delay}, {"time_Shoot", {0.5, 0.5, 0.5}}, {"txt_Shoot", AssetRef("Strip")}}}}}}}});
        return o ? o->GetComponent<Legacy::TextScript>() : nullptr;
    }
    // Looks only at the green channel, which is zero while the word is lit.
    static bool Red(Legacy::TextScript& s, size_t i) {
        return s.Texts[i]->GetComponent<platform::ui::Graphic>()->color.g == 0;
    }
};

} // namespace

TEST_F(WordStrip, WordsLightOneAfterAnotherAfterTheDelay) {
    const float start = platform::Time::time();
    auto* s = Strip(1.0f);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->Texts.size(), 3u);
    EXPECT_FLOAT_EQ(s->Texts[0]->transform().localScale().x, 0.65f);
    Until(start + 0.9f);
    EXPECT_FALSE(Red(*s, 0));
    Until(start + 1.1f);
    EXPECT_TRUE(Red(*s, 0));
    // A tenth of a second into its turn the word is below its resting scale of 0.65 but still
    // above 0.55.
    EXPECT_LT(s->Texts[0]->transform().localScale().x, 0.65f);
    EXPECT_GT(s->Texts[0]->transform().localScale().x, 0.55f);
    // The second turn begins at 1.0 + 0.5 = 1.5, and the first word loses its red with it.
    Until(start + 1.6f);
    EXPECT_FALSE(Red(*s, 0));
    EXPECT_TRUE(Red(*s, 1));
}

TEST_F(WordStrip, HidingDuringTheDelayCancelsAndShowingSchedulesAnew) {
    const float start = platform::Time::time();
    auto* s = Strip(1.0f);
    Until(start + 0.5f);
    s->object().SetActive(false);
    // The first delay would have run out at 1.0, while the page was hidden.
    Until(start + 1.5f);
    s->object().SetActive(true);
    const float shown = platform::Time::time();
    // Had the old schedule survived, the first word would be red by now; a fresh delay of one
    // second keeps it dark until after 0.9.
    Until(shown + 0.9f);
    EXPECT_FALSE(Red(*s, 0));
    Until(shown + 1.1f);
    EXPECT_TRUE(Red(*s, 0));
}

TEST_F(WordStrip, AStripDestroyedByItsEventIsNotTouchedAgain) {
    auto* s = Strip(0.2f);
    // Stops 0.1 s into the first word's turn, so the strip is destroyed while its sequence is
    // still running.
    Until(platform::Time::time() + 0.3f);
    s->DestroyLastText();
    rt.Step(0.02f);
    EXPECT_FALSE(s->go);
    // The list keeps its entries after the destruction, but each handle tested here reads as empty
    // once its object is gone.
    EXPECT_FALSE(s->Texts[0]);
    s->object().SetActive(false);
    rt.Step(0.02f);
    s->object().SetActive(true);
    // Long enough to pass the 0.2 s delay and the first word's turn on the new strip.
    Until(platform::Time::time() + 1.0f);
    // Shown again, the page makes a new strip from its template.
    ASSERT_TRUE(s->go);
    EXPECT_EQ(s->Texts.size(), 3u);
    EXPECT_TRUE(s->Texts[0]);
}
