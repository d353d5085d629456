/*
 * Parses prefab documents written as JSON text, builds live objects from them and checks the
 * fields and references that were read, the documents that Save writes back, and the messages for
 * input that is refused. The Prefabs fixture registers the types and a "test" asset scheme;
 * Templates adds files in a temporary resource folder, so that documents can include each other
 * through "res:" addresses. Parse and Instantiate report through the same error string. A refused
 * document gives null and leaves no object behind.
 */
#include "CoreTestTypes.h"

#include "platform/core/Prefab.h"
#include "platform/core/Settings.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace platform;

namespace prefabtest {

// The gaps between the values matter: 1 and 3 fit the type but are not declared, which the tests
// on undeclared numbers rely on.
enum class Mood { Calm = 0, Happy = 5, Sleepy = 7 };

// Not a component. A described struct can be an item of a list field, and an item may leave keys
// out, as the second spot in kPrefab does.
struct Spot {
    std::string label;
    Vector2 at;
    static void Describe(TypeBuilder<Spot>& t) { t.Field("label", &Spot::label).Field("at", &Spot::at); }
};

class Sticker : public Asset {
public:
    // Set by the test scheme's loader. The address that a test reads back is not set there.
    std::string path;
};

class Widget : public Component {
public:
    // These fields cover the kinds of value a prefab can hold: plain values, an enumeration,
    // vectors, a colour, lists, references to objects and components, an asset and an event.
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string text;
    Mood mood = Mood::Calm;
    Vector3 offset;
    Color tint;
    std::vector<int> numbers;
    std::vector<Spot> spots;
    Handle<Object> target;
    Handle<Widget> peer;
    std::shared_ptr<Sticker> sticker;
    Event<> clicked;
    // Left out of Describe, so a prefab does not set it; it counts the calls of Hit that an event
    // makes.
    int hits = 0;
    void Hit() { ++hits; }
    static void Describe(TypeBuilder<Widget>& t) {
        t.Field("flag", &Widget::flag)
            .Field("count", &Widget::count)
            .Field("speed", &Widget::speed)
            .Field("text", &Widget::text)
            .Field("mood", &Widget::mood)
            .Field("offset", &Widget::offset)
            .Field("tint", &Widget::tint)
            .Field("numbers", &Widget::numbers)
            .Field("spots", &Widget::spots)
            .Field("target", &Widget::target)
            .Field("peer", &Widget::peer)
            .Field("sticker", &Widget::sticker)
            .Field("clicked", &Widget::clicked)
            .Method("Hit", &Widget::Hit);
    }
    // Writes text and not a fixed label, so an entry also proves that the fields were read before
    // Awake.
    void Awake() override { coretest::Journal().push_back("Widget.Awake " + text); }
};

} // namespace prefabtest

// These pairs give the names a document may use, matched by case, and also the numbers it may use
// in their place.
PLATFORM_ENUM_NAMES(prefabtest::Mood, {"Calm", prefabtest::Mood::Calm}, {"Happy", prefabtest::Mood::Happy},
                    {"Sleepy", prefabtest::Mood::Sleepy})

using prefabtest::Mood;
using prefabtest::Widget;

namespace {

// Root refers to the button, which comes later in the text, so references can be resolved only
// once the whole tree is built. The document also mixes the forms that are allowed: a component
// type by full and by short name, and an enumeration value by name and by number.
const char* kPrefab = R"({
  "format": "velmoro-prefab/1",
  "objects": [{
    "name": "Root",
    "transform": {"position": [1, 2, 0], "rotation": 30, "scale": [2, 2, 1]},
    "components": [{"type": "prefabtest.Widget", "fields": {
        "flag": true, "count": 3, "speed": 1.5, "text": "root", "mood": "Happy",
        "offset": [1, 2, 3], "tint": "#FF000080", "numbers": [1, 2, 3],
        "spots": [{"label": "a", "at": [1, 1]}, {"label": "b"}],
        "target": {"ref": "Panel/Button"}, "peer": {"ref": "Panel/Button:Widget"},
        "sticker": {"asset": "test:star"},
        "clicked": [{"target": "Panel/Button", "call": "Widget.Hit"}]}}],
    "children": [{
      "name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-10, -10]},
      "children": [{"name": "Button", "active": false, "tag": "Player",
                    "components": [{"type": "Widget", "enabled": false, "fields": {"text": "button", "mood": 7}}]}]
    }]
  }]
})";

class Prefabs : public ::testing::Test {
protected:
    void SetUp() override {
        // Types have to be known before a document names them. This includes Spot, which appears
        // only as a list item.
        coretest::RegisterTypes();
        TypeRegistry::Shared().Register<prefabtest::Spot>("prefabtest::Spot");
        TypeRegistry::Shared().Register<prefabtest::Widget>("prefabtest::Widget");
        coretest::Journal().clear();
        Assets::RegisterScheme(
            "test", [](const std::string& path, const std::type_info&, std::string& error) -> std::shared_ptr<Asset> {
                // The loader gets the part after the colon, so "test:star" arrives as "star". Any
                // other path fails with a message that has to reach the caller of Instantiate.
                if (path != "star") {
                    error = "no test asset " + path;
                    return nullptr;
                }
                auto s = std::make_shared<prefabtest::Sticker>();
                s->path = path;
                return s;
            });
    }
    // Schemes outlive the fixture, so this one is taken out again after each test.
    void TearDown() override { Assets::UnregisterScheme("test"); }
    Runtime rt{{true, false}};
};

} // namespace

TEST_F(Prefabs, LoadsEveryKindOfFieldAndReference) {
    std::string error;
    auto prefab = Prefab::Parse(kPrefab, "widget.prefab.json", error);
    ASSERT_TRUE(prefab) << error;
    Object* root = prefab->Instantiate(nullptr, true, &error);
    ASSERT_TRUE(root) << error;
    auto* w = root->GetComponent<Widget>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->flag);
    EXPECT_EQ(w->count, 3);
    EXPECT_FLOAT_EQ(w->speed, 1.5f);
    EXPECT_EQ(w->mood, Mood::Happy);
    EXPECT_EQ(w->offset, (Vector3{1, 2, 3}));
    // The last two hexadecimal digits of the colour are the alpha: 80 is 128, and 128 / 255 is
    // about 0.502.
    EXPECT_NEAR(w->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(w->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(w->spots.size(), 2u);
    EXPECT_EQ(w->spots[1].label, "b");
    EXPECT_EQ(w->spots[0].at, (Vector2{1, 1}));
    Object* button = root->Find("Panel/Button");
    ASSERT_TRUE(button);
    EXPECT_EQ(w->target.Get(), button);
    // A component reference, "Panel/Button:Widget", gives the component itself, although both it
    // and its object are switched off.
    EXPECT_EQ(w->peer.Get(), button->GetComponent<Widget>());
    EXPECT_EQ(w->peer->mood, Mood::Sleepy);
    EXPECT_FALSE(w->peer->enabled());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(button->tag, "Player");
    ASSERT_TRUE(w->sticker);
    // The loader filled in only the path "star", so the full address was added by the asset
    // system.
    EXPECT_EQ(w->sticker->address, "test:star");
    w->clicked.Invoke();
    // The event's call was bound to the button's widget by path and method name, and it runs
    // although that widget is disabled.
    EXPECT_EQ(w->peer->hits, 1);
    // Only the active root was awoken; the inactive button waits for its activation.
    EXPECT_EQ(coretest::Journal(), (std::vector<std::string>{"Widget.Awake root"}));
}

TEST_F(Prefabs, SaveThenLoadGivesTheSameDocument) {
    std::string error;
    Object* root = Prefab::Parse(kPrefab, "widget", error)->Instantiate(nullptr, true, &error);
    ASSERT_TRUE(root) << error;
    // The first save is the reference, not kPrefab: saving writes full type names and leaves out
    // defaults, so it differs from the text that was read.
    nlohmann::json saved = Prefab::Save(*root);
    auto again = Prefab::FromJson(saved, "saved", error);
    ASSERT_TRUE(again) << error;
    Object* copy = again->Instantiate(nullptr, true, &error);
    ASSERT_TRUE(copy) << error;
    EXPECT_EQ(Prefab::Save(*copy), saved);
    // The copy's reference has to lead into the copy's own tree and not back to the object that
    // was saved.
    EXPECT_EQ(copy->GetComponent<Widget>()->peer.Get(), copy->Find("Panel/Button")->GetComponent<Widget>());
    Object* clone = Object::Instantiate(*root);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->name(), "Root(Clone)");
    EXPECT_NEAR(clone->transform().localRotation(), 30, 1e-5);
}

TEST_F(Prefabs, InstantiateInactiveUnderAParent) {
    std::string error;
    auto prefab = Prefab::Parse(kPrefab, "widget", error);
    Object* holder = Object::Create("Holder");
    // Built inactive, the tree is complete with its fields read, but no Awake has run.
    Object* root = prefab->Instantiate(holder, false);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->parent(), holder);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(coretest::Journal().empty());
    root->SetActive(true);
    // The button is inactive by its own flag, so activating the root does not awaken it.
    EXPECT_EQ(coretest::Journal(), (std::vector<std::string>{"Widget.Awake root"}));
}

TEST_F(Prefabs, BrokenFilesAreClearErrorsAndLeaveNothingBehind) {
    struct Case {
        std::string what, text, expected;
    };
    // Builds a document with a root R that holds the given components and a child Kid without any.
    // Kid lets a reference name an object that exists but lacks the component asked for.
    auto with = [](const std::string& components) {
        return std::string(R"({"format": "velmoro-prefab/1", "objects": [{"name": "R", "components": [)") + components +
               R"(], "children": [{"name": "Kid"}]}]})";
    };
    std::vector<Case> cases{
        {"bad JSON", "{\"format\": ", "JSON error"},
        {"wrong format", R"({"format": "other", "objects": []})", "format"},
        {"unknown type", with(R"({"type": "NoSuchThing"})"),
         "objects/0/components/0: unknown component type 'NoSuchThing'"},
        {"unknown field", with(R"({"type": "Widget", "fields": {"nope": 1}})"), "unknown field 'nope'"},
        {"wrong value", with(R"({"type": "Widget", "fields": {"count": "x"}})"), "field 'count': expected a number"},
        {"bad enum name", with(R"({"type": "Widget", "fields": {"mood": "happy"}})"), "unknown value name 'happy'"},
        {"dangling reference", with(R"({"type": "Widget", "fields": {"target": {"ref": "Nowhere"}}})"),
         "reference 'Nowhere'"},
        {"wrong component in reference", with(R"({"type": "Widget", "fields": {"peer": {"ref": "Kid:Widget"}}})"),
         "no component"},
        {"missing asset", with(R"({"type": "Widget", "fields": {"sticker": {"asset": "test:moon"}}})"),
         "no test asset moon"},
        {"event to a missing method",
         with(R"({"type": "Widget", "fields": {"clicked": [{"target": ".", "call": "Widget.Nope"}]}})"),
         "has no method"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        std::string error;
        auto prefab = Prefab::Parse(c.text, "broken.prefab.json", error);
        // Some cases fail in Parse and others only in Instantiate. Both write to the same string,
        // so the checks below need not know which step refused.
        Object* made = prefab ? prefab->Instantiate(nullptr, true, &error) : nullptr;
        EXPECT_EQ(made, nullptr);
        EXPECT_NE(error.find("broken.prefab.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Neither the root nor an object built before the failure may stay in the scene, and no
        // Awake may have run for a tree that was given up.
        EXPECT_EQ(Object::FindByName("R"), nullptr);
        EXPECT_TRUE(coretest::Journal().empty());
    }
}

// Documents the JSON library itself refuses with an exception other than a syntax error.
TEST_F(Prefabs, EveryJsonLibraryErrorIsAnErrorResult) {
    struct Case {
        std::string what, text, expected;
    };
    // The number 1e400 is well formed but beyond the largest double, about 1.8e308. In the second
    // case the text is valid JSON, and the trouble comes from reading a number as a string.
    std::vector<Case> cases{
        {"number beyond a double", R"({"format":"velmoro-prefab/1","objects":[{"name":"P","layer":1e400}]})",
         "JSON error"},
        {"format of another type", R"({"format":1,"objects":[]})", "format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // Declared outside because the assignment happens inside the macro's statement and the
        // result is checked after it.
        std::shared_ptr<Prefab> prefab;
        EXPECT_NO_THROW(prefab = Prefab::Parse(c.text, "odd.prefab.json", error));
        EXPECT_FALSE(prefab);
        EXPECT_NE(error.find("odd.prefab.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// A number the field's type cannot hold, which would otherwise convert with undefined behaviour
// or load as an infinity that saves as null.
TEST_F(Prefabs, NumbersOutOfTheirFieldsRangeAreErrorsNamingTheField) {
    struct Case {
        std::string what, object, expected;
    };
    auto widget = [](const std::string& fields) {
        return R"({"name": "R", "components": [{"type": "Widget", "fields": {)" + fields + "}}]}";
    };
    // An int ends at 2147483647, so 3000000000 is too large, and a float ends at about 3.4e38, so
    // 1e39 is. All of these numbers fit the JSON library's own types, so only the field's type can
    // refuse them. For a list the message also gives the index of the item, here [1].
    std::vector<Case> cases{
        {"int given a huge float", widget(R"("count": 1e300)"), "field 'count'"},
        {"int given a huge integer", widget(R"("count": 3000000000)"), "field 'count'"},
        {"float beyond float range", widget(R"("speed": 1e39)"), "field 'speed'"},
        {"vector beyond float range", widget(R"("offset": [0, -1e39, 0])"), "field 'offset'"},
        {"enumeration beyond its type", widget(R"("mood": 10000000000)"), "field 'mood'"},
        {"list item beyond int range", widget(R"("numbers": [1, -1e300])"), "field 'numbers': [1]"},
        {"layer beyond int range", R"({"name": "R", "layer": 3000000000})", "\"layer\""},
        {"rotation beyond float range", R"({"name": "R", "transform": {"rotation": 1e39}})", "out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        std::string error;
        auto prefab = Prefab::Parse(R"({"format": "velmoro-prefab/1", "objects": [)" + c.object + "]}",
                                    "range.prefab.json", error);
        // Parsing succeeds, because the range is checked only when Instantiate reads the value
        // into a field.
        ASSERT_TRUE(prefab) << error;
        EXPECT_EQ(prefab->Instantiate(nullptr, true, &error), nullptr);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find("out of range"), std::string::npos) << error;
        EXPECT_EQ(Object::FindByName("R"), nullptr);
    }
}

// An enumeration field takes only the numbers its type declares: another would load, then be saved
// as a text no reader knows, and a copy of the object would fail.
TEST_F(Prefabs, UndeclaredEnumerationNumbersAreRefusedAndDeclaredOnesCopy) {
    // Takes the value as raw JSON text, so a caller can pass a bare number or a name in quotes.
    auto make = [](const std::string& mood, std::string& error) -> Object* {
        auto prefab = Prefab::Parse(
            R"({"format": "velmoro-prefab/1", "objects": [{"name": "R", "components": [{"type": "Widget", "fields": {"mood": )" +
                mood + "}}]}]}",
            "enum.prefab.json", error);
        return prefab ? prefab->Instantiate(nullptr, true, &error) : nullptr;
    };
    // The value 1 lies between two declared ones and -7 below them all, so a check of the range
    // alone would not refuse both.
    for (const char* undeclared : {"83333", "1", "-7"}) {
        SCOPED_TRACE(undeclared);
        LogCapture log;
        std::string error;
        EXPECT_EQ(make(undeclared, error), nullptr);
        EXPECT_NE(error.find("field 'mood'"), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("unknown value ") + undeclared), std::string::npos) << error;
    }
    for (const char* declared : {"7", "\"Happy\"", "0"}) {
        SCOPED_TRACE(declared);
        std::string error;
        Object* made = make(declared, error);
        ASSERT_NE(made, nullptr) << error;
        // The copy has to accept whatever form the original's value is written in, which is why
        // declared values are copied here as well.
        Object* copy = Object::Instantiate(*made);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetComponent<Widget>()->mood, made->GetComponent<Widget>()->mood);
    }
    // A value set in code without a name is saved as its number.
    std::string error;
    Object* made = make("0", error);
    ASSERT_NE(made, nullptr) << error;
    // No document can bring in this value, since 3 is not declared; only code can set it.
    made->GetComponent<Widget>()->mood = static_cast<Mood>(3);
    EXPECT_EQ(Prefab::Save(*made)["objects"][0]["components"][0]["fields"]["mood"], 3);
}

// ---- templates: instance entries, overrides, nesting, and saving them back ----

namespace {

// A row: a root that points at its own label, the label, and a panel holding an icon.
const char* kRow = R"({"format": "velmoro-prefab/1", "objects": [{
  "name": "Row", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 120]},
  "components": [{"type": "Widget", "fields": {"text": "row", "speed": 2, "target": {"ref": "Label"},
                  "peer": {"ref": "Label:Widget"}, "clicked": [{"target": "Label", "call": "Widget.Hit"}]}}],
  "children": [
    {"name": "Label", "rect": {}, "components": [{"type": "Widget", "fields": {"text": "label", "count": 1}}]},
    {"name": "Panel", "rect": {}, "children": [{"name": "Icon", "rect": {"anchorMin": [0, 0], "sizeDelta": [64, 64]}}]}]}]})";

// Two rows, the first changed from inside this template (its reference names this file's tree).
const char* kCard = R"({"format": "velmoro-prefab/1", "objects": [{
  "name": "Card", "rect": {}, "components": [{"type": "Widget", "fields": {"text": "card"}}],
  "children": [
    {"prefab": "res:Kit/Row", "name": "Top", "overrides": {"Label:Widget": {"text": "top", "target": {"ref": "Top/Panel"}}}},
    {"prefab": "res:Kit/Row"}]}]})";

// A template whose top-level object is itself an instance.
const char* kWrapped = R"({"format": "velmoro-prefab/1", "objects": [
  {"prefab": "res:Kit/Card", "name": "Wrapped", "overrides": {"Top/Label:Widget": {"count": 7}}, "children": [{"name": "Tail"}]}]})";

// Has each shape of override: fields of a component ("Label:Widget"), keys of the instance's own
// root ("rect", "active", "tag"), and keys of an object below it ("Panel/Icon"). The second
// instance changes nothing, so it shows whether the first one's overrides leak into the template.
const char* kOuterRow = R"({"format": "velmoro-prefab/1", "objects": [{"name": "Root", "rect": {}, "children": [
  {"prefab": "res:Kit/Row", "name": "Dialect",
   "overrides": {"Label:Widget": {"text": "Dialect"}, "rect": {"anchoredPosition": [0, -240]}, "active": false,
                 "tag": "Player", "Panel/Icon": {"active": false, "rect": {"sizeDelta": [48, 48]}}},
   "children": [{"name": "Extra"}]},
  {"prefab": "res:Kit/Row"}]}]})";

// Reaches through Wrapped and Card into both rows. "Top" is the row that Card renames, and "Row"
// is the other one, which keeps its template's name. The component is given by its full type name
// here and by its short one in Wrapped, and both must find the same widget.
const char* kOuterWrapped = R"({"format": "velmoro-prefab/1", "objects": [
  {"prefab": "res:Kit/Wrapped", "overrides": {"Top/Label:prefabtest.Widget": {"speed": 3}, "Row/Panel/Icon": {"active": false}}}]})";

// The scene has a "Label" of its own: the row's override sends the click there, while the row's
// own references keep naming the row's label.
const char* kOuterRefs = R"({"format": "velmoro-prefab/1", "objects": [{"name": "Root", "rect": {}, "children": [
  {"name": "Label", "components": [{"type": "Widget", "fields": {"text": "scene"}}]},
  {"prefab": "res:Kit/Row", "name": "First", "overrides": {"Label:Widget": {"clicked": [{"target": "Label", "call": "Widget.Hit"}]}}},
  {"prefab": "res:Kit/Row", "name": "Second"}]}]})";

class Templates : public Prefabs {
protected:
    void SetUp() override {
        Prefabs::SetUp();
        // Copied into a string before setenv is called, since that call may make the pointer from
        // getenv invalid.
        const char* old = std::getenv("VELMORO_RESOURCES");
        oldResources_ = old ? old : "";
        // From here on "res:Kit/Row" is read from Kit/Row.prefab.json in this test's own folder.
        setenv("VELMORO_RESOURCES", dir_.Str().c_str(), 1);
        Write("Kit/Row", kRow);
        Write("Kit/Card", kCard);
        Write("Kit/Wrapped", kWrapped);
    }
    void TearDown() override {
        setenv("VELMORO_RESOURCES", oldResources_.c_str(), 1);
        Prefabs::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        platform::testing::WriteFile(dir_.Path() / (name + ".prefab.json"), text);
    }
    // Gives null when either step fails; the name passed to Parse is the one that error messages
    // have to start with.
    Object* Make(const std::string& text, std::string& error) {
        auto prefab = Prefab::Parse(text, "outer.prefab.json", error);
        return prefab ? prefab->Instantiate(nullptr, true, &error) : nullptr;
    }
    // Accepts null, so the result of Find can be passed straight in. On an object with several
    // widgets it gives the first.
    static Widget* W(Object* o) { return o ? o->GetComponent<Widget>() : nullptr; }

    platform::testing::TempDir dir_;
    std::string oldResources_;
};

} // namespace

TEST_F(Templates, AnInstanceBuildsTheTemplateInPlaceAndAppliesItsOverrides) {
    std::string error;
    Object* root = Make(kOuterRow, error);
    ASSERT_TRUE(root) << error;
    ASSERT_EQ(root->ChildCount(), 2u);
    Object* dialect = root->Child(0);
    EXPECT_EQ(dialect->name(), "Dialect");
    // The instance remembers its template, which is what allows Save to write it as an instance
    // again.
    EXPECT_EQ(dialect->prefabSource, "res:Kit/Row");
    EXPECT_FALSE(dialect->activeSelf());
    EXPECT_EQ(dialect->tag, "Player");
    // A rect override changes its keys only.
    EXPECT_EQ(dialect->rectTransform()->anchoredPosition, (Vector2{0, -240}));
    EXPECT_EQ(dialect->rectTransform()->anchorMin, (Vector2{0, 1}));
    EXPECT_EQ(dialect->rectTransform()->sizeDelta, (Vector2{0, 120}));
    // So does a field override: the template's other fields stay.
    EXPECT_EQ(W(dialect->Find("Label"))->text, "Dialect");
    EXPECT_EQ(W(dialect->Find("Label"))->count, 1);
    Object* icon = dialect->Find("Panel/Icon");
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(icon->rectTransform()->sizeDelta, (Vector2{48, 48}));
    EXPECT_EQ(icon->rectTransform()->anchorMin, (Vector2{0, 0}));
    // Extra children come after the template's own.
    ASSERT_EQ(dialect->ChildCount(), 3u);
    EXPECT_EQ(dialect->Child(2)->name(), "Extra");
    // The template itself is untouched by another instance's overrides.
    Object* plain = root->Child(1);
    // An entry without a name takes the name of the template's root.
    EXPECT_EQ(plain->name(), "Row");
    EXPECT_TRUE(plain->activeSelf());
    EXPECT_EQ(W(plain->Find("Label"))->text, "label");
    EXPECT_EQ(plain->Find("Panel/Icon")->rectTransform()->sizeDelta, (Vector2{64, 64}));
    EXPECT_EQ(plain->ChildCount(), 2u);
}

TEST_F(Templates, TemplatesNestAndOverridesReachIntoNestedInstances) {
    std::string error;
    Object* root = Make(kOuterWrapped, error);
    ASSERT_TRUE(root) << error;
    // The name comes from the entry inside Wrapped and replaces "Card", while the text below still
    // comes from Card's own root.
    EXPECT_EQ(root->name(), "Wrapped");
    // One object is the root at each of the levels, and it remembers the template that the
    // outermost file named.
    EXPECT_EQ(root->prefabSource, "res:Kit/Wrapped");
    EXPECT_EQ(W(root)->text, "card");
    Object* top = root->Find("Top");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->prefabSource, "res:Kit/Row");
    // Each level's override holds: the card's text, the wrapper's count, the outer file's speed.
    Widget* label = W(top->Find("Label"));
    EXPECT_EQ(label->text, "top");
    EXPECT_EQ(label->count, 7);
    EXPECT_FLOAT_EQ(label->speed, 3);
    // The reference "Top/Panel" was written in Card, so it is followed from Card's root and ends
    // at this row's own panel.
    EXPECT_EQ(label->target.Get(), top->Find("Panel"));
    EXPECT_EQ(W(root->Find("Row/Label"))->text, "label");
    EXPECT_FALSE(root->Find("Row/Panel/Icon")->activeSelf());
    EXPECT_TRUE(top->Find("Panel/Icon")->activeSelf());
    // Card brings Top and Row, and the entry in Wrapped adds Tail after them.
    ASSERT_EQ(root->ChildCount(), 3u);
    EXPECT_EQ(root->Child(2)->name(), "Tail");
}

TEST_F(Templates, ReferencesResolveInTheFileTheyAreWrittenIn) {
    std::string error;
    Object* root = Make(kOuterRefs, error);
    ASSERT_TRUE(root) << error;
    Object* sceneLabel = root->Find("Label");
    for (const char* name : {"First", "Second"}) {
        SCOPED_TRACE(name);
        Object* row = root->Find(name);
        ASSERT_TRUE(row);
        // The template's references name the row's own label, in every instance.
        EXPECT_EQ(W(row)->target.Get(), row->Find("Label"));
        EXPECT_EQ(W(row)->peer.Get(), W(row->Find("Label")));
        // The row's event names "Label", which in its own file is the row's label, so the scene's
        // label of the same name must not be hit.
        W(row)->clicked.Invoke();
        EXPECT_EQ(W(row->Find("Label"))->hits, 1);
    }
    // The override was written in the outer file: its target is the outer file's label.
    W(root->Find("First/Label"))->clicked.Invoke();
    EXPECT_EQ(W(sceneLabel)->hits, 1);
    // Still the one hit from the loop above, so the click went to the scene's label alone.
    EXPECT_EQ(W(root->Find("First/Label"))->hits, 1);
}

TEST_F(Templates, ObjectOverridesAppendComponents) {
    // The root and a template's object each get a widget after their own components; the icon's
    // reference and event were written here, so they name this file's objects.
    std::string error;
    Object* root = Make(R"({"format": "velmoro-prefab/1", "objects": [{"name": "Root", "rect": {}, "children": [
      {"name": "Label", "components": [{"type": "Widget", "fields": {"text": "scene"}}]},
      {"prefab": "res:Kit/Row", "name": "Tagged", "overrides": {
         "components": [{"type": "Widget", "fields": {"text": "second"}}, {"type": "coretest.Recorder"}],
         ".:coretest.Recorder": {"label": "tagged"},
         "Panel/Icon": {"active": false, "components": [{"type": "Widget", "fields": {"text": "icon", "count": 4,
            "target": {"ref": "Label"}, "clicked": [{"target": "Label", "call": "Widget.Hit"}]}}]}}}]}]})",
                        error);
    ASSERT_TRUE(root) << error;
    Object* row = root->Find("Tagged");
    ASSERT_TRUE(row);
    // The row's own widget comes first, then the two appended components in the order they are
    // written.
    ASSERT_EQ(row->Components().size(), 3u);
    EXPECT_EQ(W(row)->text, "row");
    // GetComponent gives the first widget, so the appended one has to be reached by its index.
    auto* second = dynamic_cast<Widget*>(row->Components()[1].get());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text, "second");
    // Awoken with the template's own, its fields already read; the inactive icon's waits.
    const auto& journal = coretest::Journal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Widget.Awake second"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "Widget.Awake icon"), journal.end());
    // A field override in the same block reaches an appended component, whatever the keys' order.
    auto* recorder = row->GetComponent<coretest::Recorder>();
    ASSERT_TRUE(recorder);
    EXPECT_EQ(recorder->label, "tagged");
    // Awake recorded the new label and not the default "r", so the override was applied before the
    // component was awoken.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "tagged.Awake"), journal.end());
    Object* icon = row->Find("Panel/Icon");
    EXPECT_FALSE(icon->activeSelf());
    Widget* added = W(icon);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->text, "icon");
    EXPECT_EQ(added->count, 4);
    // Row has a label too, but this reference was written in the outer file and leads to the
    // scene's.
    EXPECT_EQ(added->target.Get(), root->Find("Label"));
    added->clicked.Invoke();
    EXPECT_EQ(W(root->Find("Label"))->hits, 1);
    // Such an instance no longer matches its template's structure: it is saved in full, and
    // builds the same tree again.
    nlohmann::json saved = Prefab::Save(*root);
    // The instance is the second child, after the scene's label.
    EXPECT_FALSE(saved["objects"][0]["children"][1].contains("prefab"));
    auto again = Prefab::FromJson(saved, "saved.prefab.json", error);
    ASSERT_TRUE(again) << error;
    Object* rebuilt = again->Instantiate(nullptr, true, &error);
    ASSERT_TRUE(rebuilt) << error;
    EXPECT_EQ(W(rebuilt->Find("Tagged/Panel/Icon"))->text, "icon");
}

TEST_F(Templates, BrokenInstancesAreClearErrorsAndLeaveNothingBehind) {
    // This template can be read as JSON but names an unknown type, so its error has to be passed
    // on through the file that includes it.
    Write("Kit/Bad",
          R"({"format": "velmoro-prefab/1", "objects": [{"name": "Bad", "components": [{"type": "NoSuchThing"}]}]})");
    // A and B include each other, so expanding either one would never end.
    Write("Kit/A",
          R"({"format": "velmoro-prefab/1", "objects": [{"name": "A", "children": [{"prefab": "res:Kit/B"}]}]})");
    Write("Kit/B",
          R"({"format": "velmoro-prefab/1", "objects": [{"name": "B", "children": [{"prefab": "res:Kit/A"}]}]})");
    struct Case {
        std::string what, instance;
        // Several pieces may have to appear in one message, such as the place in the outer file
        // and the file in which the fault lies.
        std::vector<std::string> expected;
    };
    // The place of the instance in the outer document: the first child of the first object.
    // Messages about an override continue this path with the key as it was written.
    const std::string at = "objects/0/children/0";
    std::vector<Case> cases{
        {"missing template",
         R"({"prefab": "res:Kit/Nope"})",
         {at + ": template 'res:Kit/Nope' cannot be loaded", "Kit/Nope.prefab.json"}},
        {"override path naming no object",
         R"({"prefab": "res:Kit/Row", "overrides": {"Nowhere:Widget": {"count": 1}}})",
         {at + "/overrides/Nowhere:Widget: 'Nowhere' names no object"}},
        {"object override naming no object",
         R"({"prefab": "res:Kit/Row", "overrides": {"Panel/Gone": {"active": false}}})",
         {at + "/overrides/Panel/Gone: 'Panel/Gone' names no object"}},
        {"component missing on the path",
         R"({"prefab": "res:Kit/Row", "overrides": {"Panel/Icon:Widget": {"count": 1}}})",
         {at + "/overrides/Panel/Icon:Widget: 'Panel/Icon' has no component Widget"}},
        {"unknown component type",
         R"({"prefab": "res:Kit/Row", "overrides": {"Label:NoSuchThing": {}}})",
         {"unknown component type 'NoSuchThing'"}},
        {"unknown field",
         R"({"prefab": "res:Kit/Row", "overrides": {"Label:Widget": {"nope": 1}}})",
         {at + "/overrides/Label:Widget (prefabtest.Widget): unknown field 'nope'"}},
        {"unknown object key",
         R"({"prefab": "res:Kit/Row", "overrides": {"Panel": {"colour": 1}}})",
         {at + "/overrides/Panel: unknown key 'colour'"}},
        {"appended component of an unknown type",
         R"({"prefab": "res:Kit/Row", "overrides": {"Panel/Icon": {"components": [{"type": "NoSuchThing"}]}}})",
         {at + "/overrides/Panel/Icon/components/0: unknown component type 'NoSuchThing'"}},
        {"unknown instance key", R"({"prefab": "res:Kit/Row", "fields": {}})", {"unknown key 'fields' of an instance"}},
        {"dangling reference in an override",
         R"({"prefab": "res:Kit/Row", "overrides": {".:Widget": {"target": {"ref": "Row/Nowhere"}}}})",
         {at + "/overrides/.:Widget (prefabtest.Widget): reference 'Row/Nowhere'"}},
        {"broken template",
         R"({"prefab": "res:Kit/Bad"})",
         {"in template 'res:Kit/Bad'",
          "Kit/Bad.prefab.json): objects/0/components/0: unknown component type 'NoSuchThing'"}},
        {"templates including each other",
         R"({"prefab": "res:Kit/A"})",
         {"templates include each other: " + dir_.Str() + "/Kit/A.prefab.json -> " + dir_.Str() +
          "/Kit/B.prefab.json -> " + dir_.Str() + "/Kit/A.prefab.json"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        std::string error;
        Object* made =
            Make(R"({"format": "velmoro-prefab/1", "objects": [{"name": "Outer", "children": [)" + c.instance + "]}]}",
                 error);
        EXPECT_EQ(made, nullptr);
        // Searching backwards from position 0 can match only at the start, so this checks a
        // prefix: the message begins with the outer file even when a template is at fault.
        EXPECT_EQ(error.rfind("outer.prefab.json: ", 0), 0u) << error;
        for (const auto& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << error;
        EXPECT_EQ(Object::FindByName("Outer"), nullptr);
        // Row has widgets that write to the journal when awoken, so an empty one shows that no
        // part of the tree came to life.
        EXPECT_TRUE(coretest::Journal().empty());
    }
}

// Each template includes the next twice: 24 of them would make 2^24 objects.
TEST_F(Templates, ATemplateBombStopsAtTheObjectLimitNamingFileAndPath) {
    for (int i = 0; i < 24; ++i) {
        const std::string next = "res:Kit/Bomb" + std::to_string(i + 1);
        // The last file is a single leaf, and each file before it is a pair that includes the next
        // one twice, so the number of objects doubles at each level while the files stay small.
        Write("Kit/Bomb" + std::to_string(i),
              i == 23 ? R"({"format": "velmoro-prefab/1", "objects": [{"name": "Leaf"}]})"
                      : R"({"format": "velmoro-prefab/1", "objects": [{"name": "Pair", "children": [{"prefab": ")" +
                            next + R"("}, {"prefab": ")" + next + R"("}]}]})");
    }
    const std::string outer =
        R"({"format": "velmoro-prefab/1", "objects": [{"name": "Outer", "children": [{"prefab": "res:Kit/Bomb0"}]}]})";
    LogCapture log;
    std::string error;
    EXPECT_EQ(Make(outer, error), nullptr);
    // The message starts in the outer file and then names the templates on the way down, one
    // inside the other.
    EXPECT_EQ(error.rfind("outer.prefab.json: objects/0/children/0: in template 'res:Kit/Bomb0'", 0), 0u) << error;
    // The innermost file and path where the limit was passed end the chain of templates.
    const std::string end =
        ".prefab.json): objects/0: expands to more than 50000 objects (the setting maxPrefabObjects)";
    // The chain of templates makes the message long, so a failure prints just its last 300
    // characters.
    EXPECT_TRUE(error.ends_with(end)) << error.substr(error.size() - std::min<size_t>(error.size(), 300));
    EXPECT_EQ(Object::FindByName("Outer"), nullptr);

    // A five-level one is the outer object and 2^5 - 1 below it: it builds at a limit of 32, not 31.
    for (int i = 0; i < 5; ++i) {
        const std::string next = "res:Kit/Small" + std::to_string(i + 1);
        Write("Kit/Small" + std::to_string(i),
              i == 4 ? R"({"format": "velmoro-prefab/1", "objects": [{"name": "Leaf"}]})"
                     : R"({"format": "velmoro-prefab/1", "objects": [{"name": "Pair", "children": [{"prefab": ")" +
                           next + R"("}, {"prefab": ")" + next + R"("}]}]})");
    }
    const std::string small =
        R"({"format": "velmoro-prefab/1", "objects": [{"name": "Small", "children": [{"prefab": "res:Kit/Small0"}]}]})";
    // Kept in a std::function because the lambda has to call itself by name.
    std::function<size_t(const Object&)> count = [&](const Object& o) {
        size_t n = 1;
        for (size_t i = 0; i < o.ChildCount(); ++i) n += count(*o.Child(i));
        return n;
    };
    // The levels hold 1 + 2 + 4 + 8 + 16 = 31 objects, and with the outer one 32. A tree of
    // exactly the limit's size is still allowed.
    platform::Settings::Set("maxPrefabObjects", 32);
    Object* made = Make(small, error);
    ASSERT_NE(made, nullptr) << error;
    EXPECT_EQ(count(*made), 32u);
    platform::Settings::Set("maxPrefabObjects", 31);
    EXPECT_EQ(Make(small, error), nullptr);
    // With a limit of 31 it is the last leaf that goes over, so the message ends in the innermost
    // file.
    EXPECT_NE(error.find("Kit/Small4.prefab.json): objects/0: expands to more than 31 objects"), std::string::npos)
        << error;
    // Settings are shared by the whole process, so the small limit must not stay in force for
    // later tests.
    platform::Settings::Set("maxPrefabObjects", nullptr);
}

TEST_F(Templates, SavingWritesOnlyWhatDiffersFromNewObjects) {
    std::string error;
    // Almost all of these values are what a new object has anyway. Only the speed of 0.5 and the
    // box's anchorMin of (0, 0) differ, so they alone should remain when the tree is saved.
    Object* root = Make(R"({"format": "velmoro-prefab/1", "objects": [{"name": "Plain",
        "transform": {"position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1]},
        "components": [{"type": "Widget", "enabled": true, "fields": {"flag": false, "count": 0, "speed": 0.5, "text": "",
                        "mood": "Calm", "numbers": [], "target": null, "clicked": []}}],
        "children": [{"name": "Box", "active": true, "tag": "Untagged", "layer": 0,
                      "rect": {"anchorMin": [0, 0], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [100, 100],
                               "anchoredPosition": [0, 0]}}]}]})",
                        error);
    ASSERT_TRUE(root) << error;
    // The comparison is between JSON values, so the order of keys does not matter. The type is
    // written by its full name although it was read by the short one.
    EXPECT_EQ(Prefab::Save(*root), nlohmann::json::parse(R"({"format": "velmoro-prefab/1", "objects": [{"name": "Plain",
        "components": [{"type": "prefabtest.Widget", "fields": {"speed": 0.5}}],
        "children": [{"name": "Box", "rect": {"anchorMin": [0, 0]}}]}]})"));
}

TEST_F(Templates, InstancesAreSavedWithOnlyWhatDiffersFromTheirTemplate) {
    std::string error;
    Object* root = Make(kOuterRow, error);
    ASSERT_TRUE(root) << error;
    // The result is the document that was read, with the full type name in the override's key. The
    // second instance has no differences and shrinks to its template's address.
    EXPECT_EQ(Prefab::Save(*root),
              nlohmann::json::parse(R"({"format": "velmoro-prefab/1", "objects": [{"name": "Root", "rect": {},
        "children": [
          {"prefab": "res:Kit/Row", "name": "Dialect",
           "overrides": {"active": false, "tag": "Player", "rect": {"anchoredPosition": [0, -240]},
                         "Label:prefabtest.Widget": {"text": "Dialect"}, "Panel/Icon": {"active": false, "rect": {"sizeDelta": [48, 48]}}},
           "children": [{"name": "Extra"}]},
          {"prefab": "res:Kit/Row"}]}]})"));

    // Changes made at run time are overrides too; a clone remembers its templates.
    Object* dialect = root->Find("Dialect");
    W(dialect->Find("Label"))->count = 9;
    // Saved on its own, the instance is the document's first object. The template's label has a
    // count of 1, so the 9 set above now appears beside the text.
    EXPECT_EQ(Prefab::Save(*dialect)["objects"][0]["overrides"]["Label:prefabtest.Widget"],
              nlohmann::json::parse(R"({"text": "Dialect", "count": 9})"));
    EXPECT_EQ(Object::Instantiate(*dialect)->prefabSource, "res:Kit/Row");

    // Once its structure differs from the template's, the instance is written in full.
    Object::Create("Added", dialect->Find("Panel"));
    nlohmann::json full = Prefab::Save(*root)["objects"][0]["children"][0];
    EXPECT_FALSE(full.contains("prefab"));
    EXPECT_EQ(full["name"], "Dialect");
    // The first index leads to the panel, and the second to the new object, which comes after the
    // icon.
    EXPECT_EQ(full["children"][1]["children"][1]["name"], "Added");
    // In the template this reference was just "Label". Written in full it belongs to the outer
    // document, so its path now starts below that document's root.
    EXPECT_EQ(full["components"][0]["fields"]["target"], nlohmann::json::parse(R"({"ref": "Dialect/Label"})"));
    // Writing one instance in full does not change how the other one of the same template is
    // saved.
    EXPECT_EQ(Prefab::Save(*root)["objects"][0]["children"][1], nlohmann::json::parse(R"({"prefab": "res:Kit/Row"})"));

    // Expanded, nothing names a template.
    EXPECT_EQ(Prefab::Save(*root, {.expandInstances = true}).dump().find("\"prefab\""), std::string::npos);
}

TEST_F(Templates, LoadSaveLoadGivesTheSameSavedDocument) {
    for (const char* text : {kOuterRow, kOuterWrapped, kOuterRefs}) {
        std::string error;
        Object* first = Make(text, error);
        ASSERT_TRUE(first) << error;
        // The texts of the two documents may differ in form, so the first save is what the second
        // one is compared with.
        const nlohmann::json saved = Prefab::Save(*first);
        SCOPED_TRACE(saved.dump());
        auto again = Prefab::FromJson(saved, "saved.prefab.json", error);
        ASSERT_TRUE(again) << error;
        Object* second = again->Instantiate(nullptr, true, &error);
        ASSERT_TRUE(second) << error;
        EXPECT_EQ(Prefab::Save(*second), saved);
        // The short form shows only differences from the templates; the expanded form compares the
        // complete trees as well.
        EXPECT_EQ(Prefab::Save(*second, {.expandInstances = true}), Prefab::Save(*first, {.expandInstances = true}));
        // No frame is stepped here, so an ordinary Destroy would leave these trees in the scene
        // for the next document.
        Object::DestroyImmediate(first);
        Object::DestroyImmediate(second);
    }
}
