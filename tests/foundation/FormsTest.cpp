// The form kit (fields checked by their rules, each showing its own first error) and the selection
// kit (toggle groups with their effects, and the plain-toggle decorators), in a headless engine.
#include "FoundationTestSupport.h"

#include "app/foundation/forms/SmartForm.h"
#include "app/foundation/forms/SmartToggle.h"
#include "app/foundation/forms/SmartToggleEffects.h"
#include "app/foundation/forms/ToggleDecorators.h"
#include "app/foundation/forms/ValidationRules.h"
#include "app/foundation/text/BidirectionalSupport.h"
#include "app/foundation/text/LocalizationManager.h"
#include "platform/render/Sprite.h"
#include "platform/text/Localization.h"

using namespace platform;

namespace {

// Each test gets a fresh runtime and builds its own objects in it. MakeField and the fixtures
// derived from this one follow the same order: create inactive, wire everything up, then activate.
class Forms : public foundationtest::FoundationTest {
protected:
    // The base class has already pointed the data folder at a temporary one and cleared the seams
    // and start-up steps, so the runtime is created from that clean state.
    Forms() { rt = std::make_unique<Runtime>(RuntimeOptions{true, true}); }
    // Runs before the base destructor, so the runtime and its objects are gone by the time the
    // seams and settings are reset and the preferences closed.
    ~Forms() override { rt.reset(); }
    // Steps whole frames of a sixtieth of a second. The tween checks count on that: 6 frames are
    // 0.1 s, 20 frames a third of a second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Step(1.0 / 60);
    }

    // A field with an input (whose own image is `inputColor`), a tinted background and an error
    // label; `addRules` puts the rules on the field's object before the field is created.
    SmartInputField* MakeField(const std::string& name, Object* parent, const std::function<void(Object&)>& addRules,
                               Color inputColor = Color{0.9f, 0.9f, 1, 1}) {
        auto* o = Object::Create(name, parent, true);
        // The object stays inactive while it is put together and is activated at the end, so the
        // field does not come alive before its rules, label and background are in place.
        o->SetActive(false);
        auto* background = Object::Create("Background", o, true)->AddComponent<ui::Image>();
        background->color = Color{0.2f, 0.2f, 0.2f, 1};
        auto* inputObject = Object::Create("Input", o, true);
        // The input's image differs in colour from the 0.2 grey of the background, which lets a
        // test tell which of the two a cleared field goes back to.
        inputObject->AddComponent<ui::Image>()->color = inputColor;
        inputObject->AddComponent<ui::InputField>();
        auto* error = Object::Create("Error", o, true)->AddComponent<ui::Label>();
        // The order in which `addRules` adds the rules is the order they are asked in, so it
        // decides which message a field with several failing rules shows.
        addRules(*o);
        auto* field = o->AddComponent<SmartInputField>();
        field->ErrorText = Handle<ui::Label>(error);
        field->BackgorundImage = Handle<ui::Image>(background);
        o->SetActive(true);
        return field;
    }
    // A field without a label reads the same as one whose label is empty.
    static std::string ErrorOf(SmartInputField& field) { return field.ErrorText ? field.ErrorText->text() : ""; }
    // What a field shows for a rule's key: the key's message in the phrase table, else the key.
    static std::string Shown(const std::string& key) {
        // The key is passed as its own fallback. Fix is applied because the label holds text that
        // has been through it, so the bare phrase could differ from what is shown in Arabic.
        return BidirectionalSupport::Fix(LocalizationManager::Phrase(key, key));
    }

    std::unique_ptr<Runtime> rt;
};

// One row of the rule table. `firstError` decides both the expected result of Validate and the
// expected message. A null `rules` marks a match case, for which the test makes a second field
// holding `other`.
struct RuleCase {
    const char* what;
    std::function<void(Object&)> rules;
    std::string text;
    std::string other;      // the text of the field a match rule compares with
    std::string firstError; // empty: the field passes
};

TEST_F(Forms, EveryRuleShowsItsOwnErrorAndOnlyTheFirstFailingRuleSpeaks) {
    // The limits are captured by value, since the returned function runs later, inside MakeField,
    // when the call that made it is over.
    auto length = [](int min, int max) {
        return [min, max](Object& o) {
            auto* rule = o.AddComponent<Rule_Length>();
            rule->Min = min;
            rule->Max = max;
        };
    };
    auto mandatory = [](Object& o) { o.AddComponent<Rule_Mandatory>(); };
    // Adds the rules of `a` before those of `b`, so `a` is the one that speaks when both fail.
    auto both = [](std::function<void(Object&)> a, std::function<void(Object&)> b) {
        return [a, b](Object& o) {
            a(o);
            b(o);
        };
    };
    Object* otherParent = Object::Create("Others");
    // Both ends of a length are allowed: with 2 to 4, "ab" and "abcd" pass while "a" and "abcde"
    // fail. The Arabic word has four letters but eight bytes in UTF-8, so counting bytes would
    // turn that row into a failure. An empty text breaks both rules of the combined rows, which
    // therefore differ just in the order of the rules.
    const RuleCase cases[] = {
        {"mandatory, empty", mandatory, "", "", "Unqiue"},
        {"mandatory, filled", mandatory, "a", "", ""},
        {"length, too short", length(2, 4), "a", "", "Wrong Length"},
        {"length, at the minimum", length(2, 4), "ab", "", ""},
        {"length, at the maximum", length(2, 4), "abcd", "", ""},
        {"length, too long", length(2, 4), "abcde", "", "Wrong Length"},
        {"length counts Arabic characters, not bytes", length(2, 4), "سلام", "", ""},
        {"length before mandatory, empty", both(length(6, 20), mandatory), "", "", "Wrong Length"},
        {"mandatory before length, empty", both(mandatory, length(6, 20)), "", "", "Unqiue"},
        {"match, different", nullptr, "secret1", "secret2", "Not same"},
        {"match, differs only in case", nullptr, "Secret", "secret", "Not same"},
        {"match, same", nullptr, "secret1", "secret1", ""},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        SmartInputField* other = nullptr;
        std::function<void(Object&)> rules = c.rules;
        // The match rows come here. The other field has to exist before the rule is added, because
        // the rule is given a handle to it.
        if (!rules) {
            other = MakeField("Other", otherParent, [](Object&) {});
            other->Input()->SetText(c.other);
            rules = [other](Object& o) { o.AddComponent<Rule_MatchOtherField>()->OtherField = Handle(other); };
        }
        SmartInputField* field = MakeField("Field", nullptr, rules);
        field->Input()->SetText(c.text);
        const bool passes = c.firstError.empty();
        // The result, the error state, the label and the background colour are all checked from
        // the one Validate call, so they have to agree with each other.
        EXPECT_EQ(field->Validate(), passes);
        EXPECT_EQ(field->HasError(), !passes);
        EXPECT_EQ(ErrorOf(*field), passes ? "" : Shown(c.firstError));
        // The rule itself answers with its key; the field shows that key's message.
        for (ValidationRule* rule : field->GetComponents<ValidationRule>())
            if (auto error = rule->IsValid(*field)) {
                EXPECT_EQ(error->Error, c.firstError);
                // Leaves the loop at the first rule that reports an error. For "mandatory before
                // length, empty" the length rule would fail too, but its key is not the one shown
                // and must not be compared.
                break;
            }
        // A passing field is compared with the colour it holds as its original.
        EXPECT_EQ(field->BackgorundImage->color, passes ? field->BGOriginalColor : SmartInputField::ErrorColor);
        // Destroyed at once rather than at the end of a frame, so no field is carried into the
        // next case. The field under test goes first, as its rule may refer to the other one.
        Object::DestroyImmediate(&field->object());
        if (other) Object::DestroyImmediate(&other->object());
    }
}

// A rule's text is the key of its message: with the app's phrase table the child's parent reads a
// sentence in the interface language, never the key.
TEST_F(Forms, ErrorsReadAsMessagesOfTheInterfaceLanguage) {
    // The sentences expected below come from this table, so a failed load ends the test here.
    ASSERT_TRUE(LocalizationManager::LoadPhraseTable());
    struct Row {
        const char* language;
        const char* empty;
        const char* wrongLength;
    };
    for (const Row& row : {Row{"English", "Please fill this in", "This is too short or too long"},
                           Row{"Arabic", "هذه الخانة مطلوبة", "عدد الأحرف غير مناسب"}}) {
        SCOPED_TRACE(row.language);
        // The language is chosen before the fields are made, and each pass makes new ones, so no
        // text from the English pass can be read in the Arabic one.
        text::Localization::Shared().SetCurrentLanguage(row.language);
        auto* name = MakeField("Name", nullptr, [](Object& o) { o.AddComponent<Rule_Mandatory>(); });
        auto* password = MakeField("Password", nullptr, [](Object& o) {
            auto* rule = o.AddComponent<Rule_Length>();
            rule->Min = 6;
            rule->Max = 30;
        });
        // Three characters against a minimum of 6 break the length rule, while the name stays
        // empty and breaks the mandatory one.
        password->Input()->SetText("abc");
        EXPECT_FALSE(name->Validate());
        EXPECT_FALSE(password->Validate());
        EXPECT_EQ(ErrorOf(*name), BidirectionalSupport::Fix(row.empty));
        EXPECT_EQ(ErrorOf(*password), BidirectionalSupport::Fix(row.wrongLength));
        Object::DestroyImmediate(&name->object());
        Object::DestroyImmediate(&password->object());
    }
    // The localization is shared, not owned by the fixture's runtime, so it is emptied here to
    // keep the table and the Arabic setting out of later tests.
    text::Localization::Shared().Clear();
}

TEST_F(Forms, AFormShowsTheErrorOfEveryFailingFieldAfterOneValidate) {
    auto* formObject = Object::Create("Form", nullptr, true);
    auto* name = MakeField("Name", formObject, [](Object& o) { o.AddComponent<Rule_Mandatory>(); });
    auto* password = MakeField("Password", formObject, [](Object& o) {
        auto* rule = o.AddComponent<Rule_Length>();
        rule->Min = 6;
        rule->Max = 30;
    });
    auto* hidden = MakeField("Hidden", formObject, [](Object& o) { o.AddComponent<Rule_Mandatory>(); });
    // Left empty, this field would fail its mandatory rule if it were asked. The absence of an
    // error on it later shows that it was skipped, not that it passed.
    hidden->object().SetActive(false);
    auto* form = formObject->AddComponent<SmartForm>();
    password->Input()->SetText("abc");

    // Two fields fail here. A form that stopped at the first failure would leave the password's
    // label empty.
    EXPECT_FALSE(form->Validate());
    EXPECT_EQ(ErrorOf(*name), Shown("Unqiue"));
    EXPECT_EQ(ErrorOf(*password), Shown("Wrong Length"));
    // Only the active fields belong to the form.
    EXPECT_FALSE(hidden->HasError());

    name->Input()->SetText("Huda");
    password->Input()->SetText("abcdef");
    // The hidden field is still empty, so this pass also shows that an inactive field does not
    // hold the form back.
    EXPECT_TRUE(form->Validate());
}

TEST_F(Forms, TypingOrAPassClearsAShownError) {
    auto* field = MakeField(
        "Field", nullptr, [](Object& o) { o.AddComponent<Rule_Mandatory>(); }, Color{0.95f, 0.9f, 0.8f, 1});
    EXPECT_FALSE(field->Validate());
    // A pass clears the error shown, though the text changed without a notice.
    field->Input()->SetTextWithoutNotify("x");
    EXPECT_TRUE(field->Validate());
    EXPECT_FALSE(field->HasError());
    EXPECT_EQ(ErrorOf(*field), "");
    // The background takes the colour of the input's image given above, not the grey that
    // MakeField put on the background itself.
    EXPECT_EQ(field->BackgorundImage->color, (Color{0.95f, 0.9f, 0.8f, 1}));
    // So does the first change of the text, back to the colour of the input's own image.
    EXPECT_FALSE((field->Input()->SetText(""), field->Validate()));
    // Validate is not called after this change, so it is the input's change notice that removes
    // the error.
    field->Input()->SetText("xy");
    EXPECT_FALSE(field->HasError());
    EXPECT_EQ(ErrorOf(*field), "");
    EXPECT_EQ(field->BackgorundImage->color, (Color{0.95f, 0.9f, 0.8f, 1}));

    // The comma operator empties the text first and then yields the result of Validate. The order
    // matters: a change of text clears an error, so emptying it after validating would wipe the
    // one wanted here.
    EXPECT_FALSE((field->Input()->SetText(""), field->Validate()));
    // Called while the error is showing, so the checks after it see the work of Clear itself.
    field->Clear();
    EXPECT_FALSE(field->HasError());
    EXPECT_EQ(field->Input()->text(), "");
}

// A group of items A, B, C under one object, with a colour effect on each item and a marker that
// follows the selection.
class Toggles : public Forms {
protected:
    // Builds the group and steps one frame, after which the default is selected. `defaultItem` has
    // to be "A", "B" or "C", since looking up another name in `items` would add a null entry and
    // leave the group without a default.
    void Build(const std::string& defaultItem, bool jumpFirstTime = true) {
        root = Object::Create("Group", nullptr, true);
        root->SetActive(false);
        group = root->AddComponent<SmartToggleGroup>();
        // The items stand at x = 0, 300 and 600, all at y = 0. The marker checks are built on
        // these numbers.
        float x = 0;
        for (const char* name : {"A", "B", "C"}) {
            auto* o = Object::Create(name, root, true);
            o->transform().SetLocalPosition({x, 0, 0});
            x += 300;
            o->AddComponent<ui::Image>();
            o->AddComponent<ui::Label>();
            auto* item = o->AddComponent<SmartToggleItem>();
            item->Value = name;
            // Records the value of each selection as it is raised, repeats included, so a test can
            // compare the whole history and not just the last state.
            item->OnSelect.AddListener([this](std::string value) { selections.push_back(value); });
            auto* colour = o->AddComponent<SmartItemEffect_GraphicColor>();
            // 0.2 s is 12 frames: a tween is halfway after 6 and finished well before 20.
            colour->Duration = 0.2f;
            auto* font = o->AddComponent<SmartItemEffect_TextFont>();
            font->OnFont = "bold";
            font->OffFont = "regular";
            auto* size = o->AddComponent<SmartItemEffect_WidthHeight>();
            size->Duration = 0.2f;
            size->OnSize = {200, 120};
            size->OffSize = {150, 100};
            // Items belong to the group through this list. Being a child of the group's object is
            // not enough.
            group->Items.emplace_back(item);
            items[name] = item;
        }
        auto* marker = Object::Create("Marker", root, true);
        // Neither coordinate matches an item's, so a test can see that x was taken from the
        // selected item and that y stayed at 40.
        marker->transform().SetLocalPosition({-50, 40, 0});
        follow = marker->AddComponent<SmartGroupEffect_FollowPosition>();
        follow->Duration = 0.2f;
        follow->JumpFirstTime = jumpFirstTime;
        marker->SetActive(false); // group effects count inactive ones too
        // Set before the activation, so the group finds its default when it starts.
        group->DefaultSelected = Handle(items[defaultItem]);
        root->SetActive(true);
        Frames(1);
    }
    Color ColourOf(const char* name) { return items[name]->GetComponent<ui::Image>()->color; }
    Object* root = nullptr;
    SmartToggleGroup* group = nullptr;
    SmartGroupEffect_FollowPosition* follow = nullptr;
    std::map<std::string, SmartToggleItem*> items;
    std::vector<std::string> selections;
};

TEST_F(Toggles, TheDefaultIsSelectedOnceAtStartAndTheEffectsShowIt) {
    Build("B");
    EXPECT_EQ(selections, (std::vector<std::string>{"B"}));
    EXPECT_EQ(group->CurrentSelected(), items["B"]);
    EXPECT_EQ(group->PreviousSelected(), nullptr);
    // The marker jumps under the first selection at once, keeping its own y.
    EXPECT_EQ(follow->transform().localPosition(), (Vector3{300, 40, 0}));
    // The first move uses up the jump by clearing this flag, so the moves after it are tweened.
    EXPECT_FALSE(follow->JumpFirstTime);
    // The fonts are checked after the single frame of Build, as they switch at once. Colours and
    // sizes need their 0.2 s and are checked after the wait.
    EXPECT_EQ(items["B"]->GetComponent<ui::Label>()->font, "bold");
    EXPECT_EQ(items["A"]->GetComponent<ui::Label>()->font, "regular");
    Frames(20);
    // Build sets no colours on the effect, so these are its defaults: black for the selected item,
    // mid grey for the others.
    EXPECT_EQ(ColourOf("B"), (Color{0, 0, 0, 1}));
    EXPECT_EQ(ColourOf("A"), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(items["B"]->object().rectTransform()->sizeDelta, (Vector2{200, 120}));
    EXPECT_EQ(items["C"]->object().rectTransform()->sizeDelta, (Vector2{150, 100}));

    // Later selections tween: halfway through, the marker is between the two items.
    items["C"]->OnClick();
    // Six frames are 0.1 s of a 0.2 s tween. The checks ask just for a place strictly between B at
    // 300 and C at 600, so they hold whatever the easing.
    Frames(6);
    const float x = follow->transform().localPosition().x;
    EXPECT_GT(x, 300);
    EXPECT_LT(x, 600);
    Frames(20);
    EXPECT_FLOAT_EQ(follow->transform().localPosition().x, 600);
    EXPECT_EQ(ColourOf("C"), (Color{0, 0, 0, 1}));
    EXPECT_EQ(ColourOf("B"), (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(Toggles, SelectingTheSelectedItemAgainRaisesItAgainAndKeepsThePrevious) {
    Build("A");
    items["B"]->OnClick();
    items["B"]->OnClick();
    EXPECT_EQ(selections, (std::vector<std::string>{"A", "B", "B"}));
    EXPECT_EQ(group->CurrentSelected(), items["B"]);
    // The second click on B is raised, but it does not make B its own predecessor. If it did, Back
    // would have nowhere to go but B.
    EXPECT_EQ(group->PreviousSelected(), items["A"]);
}

TEST_F(Toggles, BackSwapsTheLastTwoSelectionsAndResetGoesToTheDefault) {
    Build("C");
    group->OnSelect(*items["A"]);
    group->OnSelect(*items["B"]);
    // Back is a selection too: it makes the item just left the previous one. After C, A, B the
    // first Back gives A with B behind it, and the second gives B again.
    group->Back();
    EXPECT_EQ(group->CurrentSelected(), items["A"]);
    group->Back();
    EXPECT_EQ(group->CurrentSelected(), items["B"]);
    group->Reset();
    EXPECT_EQ(group->CurrentSelected(), items["C"]);
    // Back and Reset reach the listeners like a click does, which makes six entries for the start,
    // two selections, two Backs and the Reset.
    EXPECT_EQ(selections, (std::vector<std::string>{"C", "A", "B", "A", "B", "C"}));
}

TEST_F(Toggles, AnItemIsMadeTheDefaultOfTheGroupThatListsIt) {
    root = Object::Create("Group", nullptr, true);
    // The group is never activated here: finding the group that lists an item works on the `Items`
    // list alone, without a start or a frame.
    root->SetActive(false);
    group = root->AddComponent<SmartToggleGroup>();
    auto* listed = Object::Create("Listed", root, true);
    group->Items.emplace_back(listed->AddComponent<SmartToggleItem>());
    auto* stray = Object::Create("Stray", root, true);
    stray->AddComponent<SmartToggleItem>();
    EXPECT_TRUE(SmartToggleGroup::SetDefaultOf(*listed));
    // The stray has the same parent and the same component as the listed item and is refused
    // because no group lists it.
    EXPECT_FALSE(SmartToggleGroup::SetDefaultOf(*stray));
    // The refused call has left the earlier default in place.
    EXPECT_EQ(group->DefaultSelected.Get(), listed->GetComponent<SmartToggleItem>());
}

// A switch with its background and knob.
class Switches : public Forms {
protected:
    // The runtime already exists, since the base constructor has run. Colours and parts are set
    // while the object is inactive, and one frame then lets the switch start.
    Switches() {
        auto* o = Object::Create("Switch", nullptr, true);
        o->SetActive(false);
        auto* background = o->AddComponent<ui::Image>();
        auto* knob = Object::Create("Knob", o, true)->AddComponent<ui::Image>();
        toggle = o->AddComponent<ToggleSwitch>();
        toggle->BGOnColor = Color{0, 1, 0, 1};
        toggle->BGOffColor = Color{1, 0, 0, 1};
        toggle->Background = Handle(background);
        toggle->Switch = Handle(knob);
        o->SetActive(true);
        Frames(1);
    }
    // The knob's place as a fraction of the switch's width, read from its anchor: 0 is off, 1 is
    // on, and values between mean it is sliding.
    float Knob() const { return toggle->Switch->object().rectTransform()->anchorMin.x; }
    ToggleSwitch* toggle = nullptr;
};

TEST_F(Switches, AnAnimatedSwitchSlidesItsKnobInAboutATenthOfASecond) {
    // Gives a known starting point, with the knob at 0 without any frame being stepped.
    toggle->Set(false);
    EXPECT_EQ(Knob(), 0);
    toggle->SetOn(true);
    // The state and the background colour change at once. The knob alone takes time.
    EXPECT_TRUE(toggle->currentState);
    EXPECT_EQ(toggle->Background->color, (Color{0, 1, 0, 1}));
    Frames(3);
    EXPECT_GT(Knob(), 0);
    EXPECT_LT(Knob(), 1);
    EXPECT_TRUE(toggle->isAnimating);
    // The first 3 frames are 0.05 s, in the middle of the slide. With these 6 the total is 0.15 s,
    // past its end.
    Frames(6);
    EXPECT_EQ(Knob(), 1);
    EXPECT_FALSE(toggle->isAnimating);
    auto* rect = toggle->Switch->object().rectTransform();
    // The pivot moves together with the anchors, so at the on end the knob is held by its right
    // edge rather than its centre.
    EXPECT_EQ(rect->pivot, (Vector2{1, 0.5f}));
    EXPECT_EQ(rect->anchorMax, (Vector2{1, 0.5f}));
}

TEST_F(Switches, TogglingTwiceWhileItSlidesEndsAtTheFinalStateAtOnce) {
    toggle->Set(false);
    toggle->Toggle(true);
    Frames(2);
    // Two frames in, the knob is still on its way to on. This second call turns the switch off and
    // ends the slide, instead of starting one back.
    toggle->Toggle(true);
    EXPECT_FALSE(toggle->currentState);
    EXPECT_EQ(toggle->Background->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(Knob(), 0);
    EXPECT_FALSE(toggle->isAnimating);
    // Gives a leftover of the first slide the time to show itself: it would carry the knob away
    // from 0.
    Frames(10);
    EXPECT_EQ(Knob(), 0);
}

TEST_F(Forms, CheckboxAndLabelColourFollowTheirToggle) {
    auto* o = Object::Create("Check", nullptr, true);
    o->SetActive(false);
    auto* image = o->AddComponent<ui::Image>();
    auto* toggle = o->AddComponent<ui::Toggle>();
    auto* label = Object::Create("Label", o, true)->AddComponent<ui::Label>();
    auto* checkbox = o->AddComponent<ToggleCheckbox>();
    // Sprites without a texture are enough, because the checks ask which of the two is set and
    // nothing is drawn.
    auto on = Sprite::Create(nullptr, Rect{0, 0, 1, 1});
    auto off = Sprite::Create(nullptr, Rect{0, 0, 1, 1});
    checkbox->OnSprite = on;
    checkbox->OffSprite = off;
    auto* colour = o->AddComponent<ToggleGroupLabelColor>();
    colour->isOnColor = Color{0, 0, 1, 1};
    colour->isOffColor = Color{0.5f, 0.5f, 0.5f, 1};
    o->SetActive(true);
    Frames(1);
    // Both decorators show the off state after the first frame, though the toggle has not changed
    // yet.
    EXPECT_EQ(image->sprite, off);
    EXPECT_EQ(label->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    toggle->SetIsOn(true);
    // No frame is stepped after the change, so both decorators have to react to the toggle's
    // notice itself.
    EXPECT_EQ(image->sprite, on);
    EXPECT_EQ(label->color, (Color{0, 0, 1, 1}));
}

} // namespace
