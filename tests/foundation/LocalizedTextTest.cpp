// The components that follow the interface language, and the app's phrase table.
#include "FoundationTestSupport.h"
#include "app/App.h"

#include "app/foundation/forms/SmartToggle.h"
#include "app/foundation/settings/AppLanguageSelectionView.h"
#include "app/foundation/text/ArabicFix.h"
#include "app/foundation/text/ArabicText.h"
#include "app/foundation/text/BidirectionalSupport.h"
#include "app/foundation/text/LocalizationManager.h"
#include "app/foundation/text/LocalizedArabicRichText.h"
#include "app/foundation/text/LocalizedArabicText.h"
#include "app/foundation/text/LocalizedChildReverse.h"
#include "app/foundation/text/LocalizedFlipImage.h"
#include "app/foundation/text/LocalizedRectAlignment.h"
#include "app/foundation/text/LocalizedTextColor.h"
#include "app/foundation/text/LocalizedTextDirection.h"
#include "app/foundation/text/LocalizedTextDirectionEvent.h"
#include "app/foundation/text/TabTextLocalizer.h"
#include "app/foundation/text/UIArabic.h"
#include "platform/core/Settings.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/Localization.h"
#include "platform/ui/Label.h"

using namespace platform;
using platform::text::Localization;
using platform::text::TextAlignment;
using platform::text::Translation;

namespace {

// Each test gets its own runtime and a small phrase table. The table lives in the process-wide
// Localization singleton, so the destructor empties it again. Its body runs before the member rt
// is destroyed.
class LocalizedText : public foundationtest::FoundationTest {
protected:
    LocalizedText() {
        // The placeholders differ on purpose of the tests below: "Stars" reads argument 0 in
        // Arabic but argument 3 in English. "Title_android" is a phrase of its own, stored beside
        // "Title". The table starts in English.
        Localization::Shared().LoadJson(R"({"languages": ["Arabic", "English"], "current": "English",
            "phrases": {"Direction": {"Arabic": "RTL", "English": "LTR"},
                        "Stars": {"Arabic": "لديك {0} نجوم", "English": "You have {3} stars"},
                        "Title": {"Arabic": "مكتبة", "English": "Library"},
                        "Title_android": {"Arabic": "مكتبة أندرويد", "English": "Android library"}}})");
    }
    ~LocalizedText() override { Localization::Shared().Clear(); }
    Object* Make(const char* name) { return Object::Create(name, nullptr, true); }
    // Members are initialised before the constructor body runs, so the runtime already exists when
    // the phrases are loaded.
    Runtime rt{{true, false}};
};

// The phrase's translation picks the side and AlignTop picks the height. With Arabic and AlignTop
// set, "Direction" gives "RTL", hence UpperRight; with English and AlignTop clear it gives "LTR",
// hence MiddleLeft.
TEST_F(LocalizedText, TextDirectionAlignsByAlignTopOnEveryTranslation) {
    struct Row {
        bool alignTop;
        const char* language;
        const char* term;
        TextAlignment expected;
    };
    const Row rows[] = {{false, "Arabic", "Direction", TextAlignment::MiddleRight},
                        {true, "Arabic", "Direction", TextAlignment::UpperRight},
                        {false, "English", "Direction", TextAlignment::MiddleLeft},
                        {true, "English", "Direction", TextAlignment::UpperLeft},
                        // No such phrase: the fallback, "LTR" when the scene left it empty.
                        {true, "Arabic", "Missing", TextAlignment::UpperLeft}};
    for (const Row& r : rows) {
        // The language is chosen before the component exists, so the first alignment, made during
        // the step below, already uses it.
        Localization::Shared().SetCurrentLanguage(r.language);
        Object* o = Make("Caption");
        auto* label = o->AddComponent<ui::Label>();
        // LowerCenter is the expected value of no row, so a match further down shows that the
        // component wrote the alignment.
        label->alignment = TextAlignment::LowerCenter;
        auto* direction = o->AddComponent<LocalizedTextDirection>();
        direction->Term = r.term;
        direction->AlignTop = r.alignTop;
        rt.Step(0.02);
        // FallbackText is not assigned in this test, yet it reads "LTR" after the first step, in
        // the rows whose phrase exists as well.
        EXPECT_EQ(direction->FallbackText, "LTR");
        EXPECT_EQ(label->alignment, r.expected) << r.language << " " << r.alignTop << " " << r.term;
        // Every translation aligns again, with no change test.
        label->alignment = TextAlignment::LowerCenter;
        // Setting the language that is already current still reaches the components; the label is
        // realigned at once, without another step.
        Localization::Shared().SetCurrentLanguage(r.language);
        EXPECT_EQ(label->alignment, r.expected);
        // Destroyed at once rather than left for a later step, so this row's component is gone
        // before the next row sets a language.
        Object::DestroyImmediate(o);
    }
}

// The children are reversed when the incoming direction differs from lastDirection, which is then
// updated. A repeated direction must leave the order alone, and going back to the first direction
// must restore it.
TEST_F(LocalizedText, ChildReverseGivenRtlTwiceReversesOnce) {
    Localization::Shared().SetCurrentLanguage("Arabic");
    Object* row = Make("Row");
    for (const char* n : {"A", "B", "C"}) Object::Create(n, row, true);
    auto* reverse = row->AddComponent<LocalizedChildReverse>();
    reverse->Term = "Direction";
    // Declares the children as laid out left to right. The first Arabic translation, "RTL",
    // therefore counts as a change and turns ABC into CBA.
    reverse->lastDirection = "LTR";
    // Joins the names in child order, so the string shows the order itself.
    auto names = [&] {
        std::string s;
        for (Object* c : row->Children()) s += c->name();
        return s;
    };
    rt.Step(0.02);
    EXPECT_EQ(names(), "CBA");
    // Delivers "RTL" a second time. Reversing on every translation would bring back "ABC" here.
    Localization::Shared().SetCurrentLanguage("Arabic");
    EXPECT_EQ(names(), "CBA");
    EXPECT_EQ(reverse->lastDirection, "RTL");
    Localization::Shared().SetCurrentLanguage("English");
    EXPECT_EQ(names(), "ABC");
}

// Three components sit on one object, each keeping its own lastDirection. Flip and alignment
// change different parts of the transform, so their results can be checked together.
TEST_F(LocalizedText, MirroringComponentsActOnlyWhenTheDirectionChanges) {
    Object* o = Make("Arrow");
    // A scale of 2 rather than 1 shows that mirroring negates the existing scale, giving -2, and
    // does not simply write -1.
    o->transform().SetLocalScale({2, 1, 1});
    RectTransform* rect = o->rectTransform();
    rect->anchorMin = {0, 0.5f};
    rect->anchorMax = {0.25f, 0.5f};
    rect->pivot = {0.2f, 0.5f};
    rect->anchoredPosition = {30, 7};
    auto* flip = o->AddComponent<LocalizedFlipImage>();
    auto* align = o->AddComponent<LocalizedRectAlignment>();
    auto* event = o->AddComponent<LocalizedTextDirectionEvent>();
    int raised = 0;
    event->OnDirectionChange.AddListener([&] { ++raised; });
    // The list type is spelled out because the three pointers have different types; a plain braced
    // list would not deduce their common base.
    for (LocalizedDirectionComponent* c : std::initializer_list<LocalizedDirectionComponent*>{flip, align, event}) {
        c->Term = "Direction";
        c->lastDirection = "LTR";
    }
    // The direction equals lastDirection, so this first translation must change nothing and raise
    // nothing.
    rt.Step(0.02); // English: "LTR", as laid out
    EXPECT_EQ(o->transform().localScale().x, 2);
    EXPECT_EQ(raised, 0);
    // The first call changes "LTR" to "RTL" and mirrors; the second repeats "RTL" and must do
    // nothing. Mirroring twice would put the scale back to 2 and raise the event a second time.
    Localization::Shared().SetCurrentLanguage("Arabic");
    Localization::Shared().SetCurrentLanguage("Arabic");
    EXPECT_EQ(o->transform().localScale().x, -2);
    // The anchors stretch over the mirrored span, so a stretched rectangle keeps its width.
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.75f);
    // Each new anchor comes from the opposite old one: the maximum is 1 - 0 = 1 and the minimum is
    // 1 - 0.25 = 0.75. Without that exchange the minimum would end up above the maximum.
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 1);
    EXPECT_FLOAT_EQ(rect->pivot.x, 0.8f);
    // The horizontal offset changes sign because it is now measured from the mirrored anchors; the
    // vertical offset is left as it was.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -30);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 7);
    EXPECT_EQ(raised, 1);
}

// The arguments belong to the component, not to a phrase, so they outlast changes of language and
// of term. The same list is used through the whole test.
TEST_F(LocalizedText, SetArgGrowsTheListAndRefreshesTheText) {
    Object* o = Make("Stars");
    auto* label = o->AddComponent<ui::Label>();
    o->AddComponent<ArabicText>();
    auto* text = o->AddComponent<LocalizedArabicText>();
    text->Term = "Stars";
    rt.Step(0.02);
    // The argument list is still empty, so index 3 is out of range and the placeholder stays as
    // written.
    EXPECT_EQ(label->text(), "You have {3} stars");
    // The value comes first and the index second. Index 3 in an empty list pads entries 0 to 2
    // with empty strings, and the label is refreshed within the call.
    text->SetArg("5", 3);
    EXPECT_EQ(text->Args, (std::vector<std::string>{"", "", "", "5"}));
    EXPECT_EQ(label->text(), "You have 5 stars");
    // A negative index is ignored: the list keeps its four entries.
    text->SetArg("7", -1);
    EXPECT_EQ(text->Args.size(), 4u);
    // Arabic goes through the shaping setter, arguments filled in first.
    text->SetArg("3", 0);
    // The list is now "3", "", "", "5". The Arabic phrase reads entry 0, so it shows 3 while the 5
    // meant for the English phrase goes unused.
    Localization::Shared().SetCurrentLanguage("Arabic");
    EXPECT_EQ(label->text(), BidirectionalSupport::Fix("لديك 3 نجوم"));
    // No translation: the fallback text, shaped.
    text->Term = "Missing";
    text->FallbackText = "نجمة {0}";
    // Only fields were assigned above, so the lookup is run again by hand. Entry 0 is still "3"
    // and fills the fallback's placeholder too.
    text->OnLocalize();
    EXPECT_EQ(label->text(), BidirectionalSupport::Fix("نجمة 3"));
}

// FormatArgs is static and needs neither a component nor the phrase table, so this test runs
// without the fixture.
TEST(LocalizedTextArgs, EachPlaceholderIsReplacedOnceInOnePass) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* expected;
    };
    // A placeholder is braces around a whole number that is a valid index; whatever else is in
    // braces is copied unchanged, such as an index past the end, a letter, nothing at all or a
    // missing closing brace. In "{10}" both digits are read together, giving the eleventh
    // argument, "ten", not argument 1 followed by a 0.
    const Case cases[] = {
        {"{0} and {1}", {"{1}", "b"}, "{1} and b"}, // an argument's own "{1}" is not replaced again
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{2} stays, {x} and {} too", {"a"}, "{2} stays, {x} and {} too"},
        {"{0", {"a"}, "{0"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalizedArabicText::FormatArgs(c.text, c.args), c.expected) << c.text;
}

TEST_F(LocalizedText, RichTextFollowsTheLanguageAndThePlatformPhrase) {
    // The platform setting and specialForAndroid together lead the lookup from "Title" to
    // "Title_android". Both are in place before the step that first translates.
    Settings::Set("platform", "Android");
    Object* o = Make("Heading");
    auto* label = o->AddComponent<ui::RichLabel>();
    auto* rich = o->AddComponent<LocalizedArabicRichText>();
    rich->Term = "Title";
    rich->specialForAndroid = true;
    std::vector<std::string> told;
    rich->OnUpdateTranslation = [&](const std::optional<Translation>& t) { told.push_back(t ? t->Text : "<none>"); };
    rt.Step(0.02);
    EXPECT_EQ(label->text(), "Android library");
    EXPECT_FALSE(label->rightToLeft);
    EXPECT_EQ(label->alignment, TextAlignment::UpperLeft);
    Localization::Shared().SetCurrentLanguage("Arabic");
    EXPECT_TRUE(label->rightToLeft);
    EXPECT_EQ(label->alignment, TextAlignment::UpperRight);
    EXPECT_EQ(label->text(), LocalizedArabicRichText::FixText("مكتبة أندرويد"));
    // One call for the first step and one for the switch. The callback gets the phrase as stored
    // in the table, while the label above holds the text after FixText.
    EXPECT_EQ(told, (std::vector<std::string>{"Android library", "مكتبة أندرويد"}));

    // The static setter: none clears; keepAlignment keeps the label's own alignment.
    label->alignment = TextAlignment::MiddleCenter;
    // The direction follows the language named in the translation, not the current one, which is
    // still Arabic here.
    LocalizedArabicRichText::SetTextToMeshPro(Translation{"English", "Hi"}, *label, true);
    EXPECT_EQ(label->alignment, TextAlignment::MiddleCenter);
    EXPECT_EQ(label->text(), "Hi");
    LocalizedArabicRichText::SetTextToMeshPro(std::nullopt, *label, false);
    EXPECT_EQ(label->text(), "");
    EXPECT_FALSE(label->rightToLeft);
}

// ArabicText looks at the label on its own object: a plain label gets text from
// BidirectionalSupport::Fix, a rich one from LocalizedArabicRichText::FixText.
TEST_F(LocalizedText, ArabicTextPicksThePlainOrTheRichLabel) {
    Object* plain = Make("Plain");
    auto* plainLabel = plain->AddComponent<ui::Label>();
    Object* rich = Make("Rich");
    auto* richLabel = rich->AddComponent<ui::RichLabel>();
    const std::string text = "abc مرحبا <b>بك</b>";
    plain->AddComponent<ArabicText>()->SetText(text);
    rich->AddComponent<ArabicText>()->SetText(text);
    EXPECT_EQ(plainLabel->text(), BidirectionalSupport::Fix(text));
    EXPECT_EQ(richLabel->text(), LocalizedArabicRichText::FixText(text));
    EXPECT_FALSE(richLabel->rightToLeft);
    // A bare string carries no language, so the rich label stayed left to right above despite its
    // Arabic words. A Translation names its language, and that turns the label round.
    rich->GetComponent<ArabicText>()->SetText(Translation{"Arabic", "مرحبا"}, false);
    EXPECT_TRUE(richLabel->rightToLeft);
    // Nothing to set on: nothing happens.
    Make("Bare")->AddComponent<ArabicText>()->SetText(text);
}

TEST_F(LocalizedText, ColourTabsUiArabicLanguageViewAndLanguageCode) {
    Object* o = Make("EnglishButton");
    auto* label = o->AddComponent<ui::Label>();
    auto* colour = o->AddComponent<LocalizedTextColor>();
    colour->Term = "Title";
    // The colour depends on whether the current language is this one: English gives
    // OnSelectedColor, any other gives DefaultColor.
    colour->LanguageToHighlight = "English";
    colour->OnSelectedColor = Color(1, 0, 0);
    colour->DefaultColor = Color(0, 0, 1);
    rt.Step(0.02);
    EXPECT_EQ(label->color, Color(1, 0, 0));
    // Arabic stays current to the end of this test, which the language code checked last relies
    // on.
    Localization::Shared().SetCurrentLanguage("Arabic");
    EXPECT_EQ(label->color, Color(0, 0, 1));

    using Language = Velmoro::Engine::Ver_2::Entity::Language;
    Object* tab = Make("Tab");
    auto* tabLabel = tab->AddComponent<ui::Label>();
    tab->AddComponent<ArabicText>();
    auto* localizer = tab->AddComponent<TabTextLocalizer>();
    localizer->ArabicString = "قصص";
    localizer->EnglishString = "Stories";
    // The content language is separate from the interface language, which is Arabic throughout
    // this loop. Arabic shows the shaped Arabic string, while English and All both show the
    // English string unshaped.
    for (auto [language, shown] :
         {std::pair{Language::Arabic, BidirectionalSupport::Fix("قصص")},
          std::pair{Language::English, std::string("Stories")}, std::pair{Language::All, std::string("Stories")}}) {
        TabTextLocalizer::SetAllContentLanguage(language);
        EXPECT_EQ(tabLabel->text(), shown);
    }

    Object* wrapped = Make("Wrapped");
    // The width of 100 is the limit passed to ArabicFix::Fix in the check below.
    wrapped->rectTransform()->sizeDelta = {100, 50};
    auto* wrappedLabel = wrapped->AddComponent<ui::Label>();
    auto* ui = wrapped->AddComponent<UIArabic>();
    ui->arabicText = "مكتبةالأطفالالكبيرةالجميلةجدا";
    rt.Step(0.02);
    EXPECT_EQ(wrappedLabel->text(), ArabicFix::Fix(ui->arabicText, 100.0f));
    // The text has no spaces, so a line break means that a single overlong word was split. It also
    // shows that the width took effect, which the comparison above would not reveal if the text
    // fitted.
    EXPECT_NE(wrappedLabel->text().find('\n'), std::string::npos);

    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Ar");
}

TEST_F(LocalizedText, LanguageViewSelectsTheItemOfTheInterfaceLanguage) {
    for (const char* language : {"Arabic", "English"}) {
        SCOPED_TRACE(language);
        Localization::Shared().SetCurrentLanguage(language);
        Object* view = Make("Languages");
        // The view is inactive while it is put together, so the items, values and listeners are in
        // place before activation starts the components.
        view->SetActive(false);
        auto* group = view->AddComponent<SmartToggleGroup>();
        auto* arabic = Object::Create("Arabic", view, true)->AddComponent<SmartToggleItem>();
        auto* english = Object::Create("English", view, true)->AddComponent<SmartToggleItem>();
        arabic->Value = "Arabic";
        english->Value = "English";
        group->Items = {Handle(arabic), Handle(english)};
        auto* selection = view->AddComponent<AppLanguageSelectionView>();
        selection->Arabic.Reset(arabic);
        selection->English.Reset(english);
        std::vector<std::string> told;
        // The listeners pass a selection back into the view, as a wired scene would. They hold
        // told by reference; the view is destroyed at the end of the round, before told goes out
        // of scope.
        for (SmartToggleItem* item : {arabic, english})
            item->OnSelect.AddListener([&, selection](std::string value) {
                told.push_back(value);
                selection->SetInterfaceLanguage(value);
            });
        view->SetActive(true);
        rt.Step(0.02);
        SmartToggleItem* expected = std::string(language) == "Arabic" ? arabic : english;
        EXPECT_EQ(group->DefaultSelected.Get(), expected);
        EXPECT_EQ(group->CurrentSelected(), expected);
        // Shown at start as the current language: the table keeps its language.
        EXPECT_EQ(told, std::vector<std::string>{language});
        EXPECT_EQ(Localization::Shared().CurrentLanguage(), language);
        // The other item switches the interface language.
        SmartToggleItem* other = expected == arabic ? english : arabic;
        // The click selects the other item, whose listener hands its value to
        // SetInterfaceLanguage, so the shared table changes within the call.
        other->OnClick();
        EXPECT_EQ(Localization::Shared().CurrentLanguage(), other->Value);
        Object::DestroyImmediate(view);
    }
}

TEST(PhraseTable, LoadsWhenTheAppIsAssembledWithTheDialogPhrasesInBothLanguages) {
    // Starting from an empty table means that the phrases found below were loaded by App::Install.
    // There is no fixture here, so the table is also cleared by hand at the end.
    Localization::Shared().Clear();
    {
        App::Install();
        auto& table = Localization::Shared();
        EXPECT_EQ(table.CurrentLanguage(), "Arabic");
        struct Row {
            const char* phrase;
            const char* arabic;
            const char* english;
        };
        const Row rows[] = {{"Yes", "نعم", "Yes"},
                            {"No", "لا", "No"},
                            {"AreYouSure", "هل انت متأكد؟", "Are you sure?"},
                            {"CancelDownloading", "هل تود وقف التنزيل؟", "Do you want to cancel downloading?"},
                            {"SomethingWentWrong", "حدث خطأ ما", "Something went wrong"},
                            {"NoInternet", "يجب الاتصال بالانترنت", "You need to be connected to the internet"},
                            {"Direction", "RTL", "LTR"}};
        for (const Row& r : rows) {
            EXPECT_EQ(table.GetText(r.phrase, "Arabic"), r.arabic) << r.phrase;
            EXPECT_EQ(table.GetText(r.phrase, "English"), r.english) << r.phrase;
        }
        // The digits are phrases too, one for each from "Digit_0" to "Digit_9".
        for (int d = 0; d < 10; ++d) EXPECT_TRUE(table.HasPhrase("Digit_" + std::to_string(d)));
    }
    Localization::Shared().Clear();
}

} // namespace
