// The parental gate from its template, in a headless engine: the right digits run the guarded
// action once, a wrong entry draws a new number, the close button runs nothing, and the number is
// spelt out in the interface language. Pictures go to "screenshots/" for a look by eye.
#include "FoundationTestSupport.h"

#include "app/foundation/dialogs/LocalizedPopupDialog.h"
#include "app/foundation/gate/ParenalGateMaster.h"
#include "app/foundation/gate/ShareAppMaster.h"
#include "app/foundation/text/LocalizationManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/ShareService.h"
#include "platform/text/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"

#include <filesystem>

using namespace platform;

namespace {

// Each test gets a fresh headless engine and its own `runs` counter, which the guarded action
// increments. `handle` tests false once its gate is destroyed, so tests ask it, and not the raw
// pointer from `Open`, whether the gate is still there.
class ParentalGate : public foundationtest::FoundationTest {
protected:
    ParentalGate() {
        Settings::Set("screenWidth", 1080);
        Settings::Set("screenHeight", 1920);
        rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
        auto* cam = Object::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = Color(1, 0.95f, 0.88f);
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(LocalizationManager::LoadPhraseTable());
        text::Localization::Shared().SetCurrentLanguage("Arabic");
        // The fixed seed goes in before any gate opens, so a failure that depends on the drawn
        // digits can be repeated.
        ParenalGateMaster::Seed(7);
        std::filesystem::create_directories("screenshots");
    }
    ~ParentalGate() override {
        // The engine and its objects go first, then the shared localization, whose language and
        // phrases would otherwise carry over into the next test.
        rt.reset();
        text::Localization::Shared().Clear();
    }
    // One step is 1/60 s, so `Frames(20)` covers about 0.33 s, enough for the 0.2 s delay that
    // empties the digit row.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Step(1.0 / 60);
    }
    // The action captures the fixture, which outlives the gate. Each call points `handle` at the
    // newest gate, so a test that opens two follows the second one.
    ParenalGateMaster* Open(bool showClose = true) {
        ParenalGateMaster* gate = ParenalGateMaster::ShowDialog([this] { ++runs; }, showClose);
        Frames(1);
        handle = gate;
        return gate;
    }
    // Taps the digit buttons of the template (their wiring included) for each digit of `digits`.
    void Type(ParenalGateMaster& gate, const std::string& digits) {
        // The string "314" presses Digit3, Digit1 and Digit4 in that order. No frame is stepped
        // between taps, so a whole entry falls within one frame. A missing button ends only this
        // helper, not the calling test.
        for (char d : digits) {
            Object* button = gate.gameObject().Find(std::string("Panel/Digit") + d);
            ASSERT_TRUE(button) << d;
            button->GetComponent<ui::Button>()->onClick.Invoke();
        }
    }
    static std::string WrongAnswer(const std::string& right) {
        std::string wrong = right;
        // Only the first digit changes: "123" becomes "223" and "314" becomes "114". The result
        // keeps its length and stays within 1 to 4, so it counts as a full entry. `right` must not
        // be empty.
        wrong[0] = wrong[0] == '1' ? '2' : '1';
        return wrong;
    }
    std::string Shown(ParenalGateMaster& gate) { return gate.NumbersText->GetComponent<ui::Label>()->text(); }

    std::unique_ptr<Runtime> rt;
    Handle<ParenalGateMaster> handle;
    int runs = 0;
};

TEST_F(ParentalGate, RightAnswerRunsTheActionOnceAndCloses) {
    ParenalGateMaster* gate = Open();
    ASSERT_TRUE(gate);
    const std::string answer = gate->rightAnswer;
    ASSERT_EQ(answer.size(), 3u);
    for (char d : answer) EXPECT_TRUE(d >= '1' && d <= '4') << answer;
    Type(*gate, answer);
    // The action runs inside the last tap's `Invoke`, before any frame is stepped. The gate itself
    // is checked only after the next frame.
    EXPECT_EQ(runs, 1);
    // The same digits again in this frame, before the gate goes, run nothing more.
    Type(*gate, answer);
    Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(handle) << "the gate closes after the right answer";
}

TEST_F(ParentalGate, WrongAnswerDrawsANewNumberAndRunsNothing) {
    // English is set without shaping, so the label can be compared directly with `SpellOut`. Under
    // the fixture's Arabic the two strings would differ.
    text::Localization::Shared().SetCurrentLanguage("English");
    ParenalGateMaster* gate = Open();
    ASSERT_TRUE(gate);
    bool changed = false;
    // Three digits from 1 to 4 give 64 numbers, so a new draw may equal the old one. One change
    // within eight entries is therefore enough.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string before = gate->rightAnswer;
        Type(*gate, WrongAnswer(before));
        Frames(1);
        // This must stay ahead of the lines that read `gate`, since the raw pointer would dangle
        // if the gate had closed.
        ASSERT_TRUE(handle) << "a wrong entry keeps the gate open";
        changed = changed || gate->rightAnswer != before;
        EXPECT_EQ(Shown(*gate), ParenalGateMaster::SpellOut(gate->rightAnswer, "English"));
    }
    EXPECT_TRUE(changed) << "eight wrong entries never drew another number";
    EXPECT_EQ(runs, 0);
    // The row empties 0.2 s after a full entry; the right answer still opens the gate afterwards.
    Frames(20);
    for (const auto& label : gate->GetComponentInChildren<ParenalGateResultDigits>()->DigitTexts)
        EXPECT_EQ(label->text(), "");
    Type(*gate, gate->rightAnswer);
    EXPECT_EQ(runs, 1);
}

TEST_F(ParentalGate, CloseButtonRunsNothingAndShowsOnlyWhenAsked) {
    ParenalGateMaster* hidden = Open(false);
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->CloseGO->activeSelf());
    // The first gate is removed at once, so that the second opens alone.
    Object::DestroyImmediate(&hidden->gameObject());
    ParenalGateMaster* gate = Open(true);
    ASSERT_TRUE(gate && gate->CloseGO->activeSelf());
    gate->CloseGO->GetComponent<ui::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(runs, 0);
}

struct Spelling {
    const char* number;
    const char* language;
    const char* words;
};

// `SpellOut` is called without a gate and returns the words in digit order, before any Arabic
// shaping: "314" gives three, one, four.
TEST_F(ParentalGate, NumberIsSpeltOutInTheLanguage) {
    const Spelling cases[] = {
        {"123", "English", "One - Two - Three"},
        {"441", "English", "Four - Four - One"},
        {"123", "Arabic", "واحد - اثنان - ثلاثة"},
        {"314", "Arabic", "ثلاثة - واحد - أربعة"},
    };
    for (const Spelling& c : cases) EXPECT_EQ(ParenalGateMaster::SpellOut(c.number, c.language), c.words) << c.number;
}

TEST_F(ParentalGate, LanguageSwitchRespellsTheSameNumber) {
    text::Localization::Shared().SetCurrentLanguage("English");
    ParenalGateMaster* gate = Open();
    ASSERT_TRUE(gate);
    const std::string answer = gate->rightAnswer;
    EXPECT_EQ(Shown(*gate), ParenalGateMaster::SpellOut(answer, "English")) << "English is set unshaped";
    text::Localization::Shared().SetCurrentLanguage("Arabic");
    // No frame is stepped after the switch, so the label must be respelt during the language
    // change itself, and the number must not be drawn again.
    EXPECT_EQ(gate->rightAnswer, answer);
    const std::string arabic = Shown(*gate);
    EXPECT_NE(arabic, ParenalGateMaster::SpellOut(answer, "English"));
    EXPECT_NE(arabic, ParenalGateMaster::SpellOut(answer, "Arabic")) << "Arabic goes through the shaping";
    EXPECT_FALSE(arabic.empty());
}

TEST_F(ParentalGate, PicturesInArabicAndEnglish) {
    for (const char* language : {"Arabic", "English"}) {
        text::Localization::Shared().SetCurrentLanguage(language);
        ParenalGateMaster* gate = Open();
        ASSERT_TRUE(gate);
        // One digit cannot complete a three-digit entry, so the picture shows a partly filled row
        // and the gate stays open.
        Type(*gate, "1");
        Frames(2);
        auto* render = rt->GetSystem<RenderSystem>();
        ASSERT_TRUE(render->SaveScreenshot(std::string("screenshots/ParentalGate") + language + ".png"));
        EXPECT_FALSE(Shown(*gate).empty());
        Object::DestroyImmediate(&gate->gameObject());
        Frames(1);
    }
}

TEST_F(ParentalGate, ShareAsksFirstThenGoesThroughTheGate) {
    Settings::Set("downloadLink", "https://example.org/get");
    std::vector<services::TextShare> shared;
    services::ShareService::SetShare([&shared](const services::TextShare& share) {
        shared.push_back(share);
        return true;
    });
    // The dialog follows the chosen language while the shared text stays Arabic, so English here
    // tells the two apart.
    text::Localization::Shared().SetCurrentLanguage("English");
    auto* sharer = Object::Create("Share")->AddComponent<ShareAppMaster>();
    sharer->ShareAction();
    Frames(1);
    auto dialogs = FindObjectsOfType<LocalizedPopupDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->DialogText->GetComponent<ui::RichLabel>()->text(),
              "Share Velmoro World with your friends and loved ones");
    EXPECT_EQ(dialogs[0]->LeftBtn->GetComponentInChildren<ui::Label>()->text(), "Share");
    dialogs[0]->LeftBtn->onClick.Invoke();
    Frames(1);
    // This gate is opened by the dialog's button and not by `Open`, so it is searched for, and
    // `shared` takes the place of `runs` as evidence.
    auto* gate = FindObjectOfType<ParenalGateMaster>();
    ASSERT_TRUE(gate);
    EXPECT_TRUE(shared.empty()) << "nothing is shared before the gate is passed";
    Type(*gate, gate->rightAnswer);
    // The share callback refers to the local `shared`, so it is replaced before the asserts below,
    // which may leave the test early.
    services::ShareService::SetShare(nullptr);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].subject, "");
    EXPECT_EQ(shared[0].title, "");
    EXPECT_EQ(shared[0].text, ShareAppMaster::SharedText());
    const std::string tail = "\n\nللتحميل\nhttps://example.org/get";
    ASSERT_GT(shared[0].text.size(), tail.size());
    EXPECT_EQ(shared[0].text.substr(shared[0].text.size() - tail.size()), tail);
    // `rfind` with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(shared[0].text.rfind("تطبيق عالم فيلمورو", 0), 0u) << "the shared text is the Arabic one";
}

} // namespace
