#pragma once
// The older stories' narrated text: a page text laid out as screen words from right to left,
// each lit at its start time from the page's time sheet (Pages), its colours from the template
// (SetPageTextColors), and a prepared strip of word images lit one after another
// (TextScript). Neither plays the narration: the page does.
#include "platform/core/Math.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"
#include "platform/storage/AssetLoaders.h"
#include "platform/ui/ScreenText.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Legacy {

// The page text file: optional start marks, then lines of words.
struct PageText {
    std::optional<double> x; // fraction of half the screen width right of the centre
    std::optional<double> y; // fraction of half the screen height above the centre
    std::vector<std::vector<std::string>> lines;
};
// A mark is read only where it stands (at the very beginning, the vertical one possibly after
// the horizontal one) and only when what lies between its two letters is a plain decimal number
// with a point; anything else is text and the fraction stays at its default.
PageText ParsePageText(const std::string& text);
// The start times of a time sheet, in word order; a faulty record ends the reading.
std::vector<double> ParseTimeSheet(const std::string& text);

// The screen size the narrated pages lay out for, taken once.
class PagesManager {
public:
    static int screenWidth();
    static int screenHeight();
    // Takes the screen size again on next use (a test that changes the screen).
    static void ForgetScreenSize();
};

class Pages : public platform::Component {
public:
    std::shared_ptr<platform::storage::TextAsset> PageTextFile, PageTimeSheet;
    platform::Color TextColor = platform::Color(0, 0, 0, 1);
    platform::Color HighlightTextColor = platform::Color(1, 0, 0, 1);
    bool byPassDelay = false;

    std::vector<double> wordHTimes;
    std::vector<platform::Handle<platform::ui::ScreenText>> GUIPageWords;
    std::string theFont = "Fonts/VelmoroFontAr";
    platform::Handle<platform::Object> textContainer;
    int lineSpacing = 0, wordSpacing = 9;
    float startOffsetX = 0, offSetY = 0, offSetX = 0;

    void Awake() override;
    void OnEnable() override;
    void StartStory();
    platform::Routine PlayPageAudioAndTextHighlight();

    static void Describe(platform::TypeBuilder<Pages>& t);

private:
    void Build();
    void CreateWordText(const std::string& word, bool firstOfLine);
    void Paint(size_t index, platform::Color color);
    bool built_ = false;
};

class SetPageTextColors : public platform::Component {
public:
    platform::Color TextColor = platform::Color(0, 0, 0, 1);
    platform::Color HighlightColor = platform::Color(1, 0, 0, 1);
    void Awake() override;
    static void Describe(platform::TypeBuilder<SetPageTextColors>& t) {
        t.Field("TextColor", &SetPageTextColors::TextColor).Field("HighlightColor", &SetPageTextColors::HighlightColor);
    }
};

class TextScript : public platform::Component {
public:
    float StartTextDelay = 0;
    std::vector<float> time_Shoot;
    std::shared_ptr<platform::Prefab> txt_Shoot;
    platform::Handle<platform::Object> go;
    std::vector<platform::Handle<platform::Object>> Texts;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void PlayText();
    void DestroyLastText();
    static std::vector<platform::Handle<platform::Object>> GetChildren(platform::Object* go);

    static void Describe(platform::TypeBuilder<TextScript>& t);

private:
    void Prepare();
    platform::Routine Highlight();
    platform::Routine ScaleTo(platform::Handle<platform::Object> word, float target, float seconds);
};

} // namespace Legacy
