#include "CoreTestTypes.h"

#include "platform/core/Prefab.h"

#include <gtest/gtest.h>

using namespace platform;

namespace prefabtest {

enum class Mood { Calm = 0, Happy = 5, Sleepy = 7 };

struct Spot {
    std::string label;
    Vector2 at;
    static void Describe(TypeBuilder<Spot>& t) { t.Field("label", &Spot::label).Field("at", &Spot::at); }
};

class Sticker : public Asset {
public:
    std::string path;
};

class Widget : public Component {
public:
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
    void Awake() override { coretest::Journal().push_back("Widget.Awake " + text); }
};

} // namespace prefabtest

PLATFORM_ENUM_NAMES(prefabtest::Mood, {"Calm", prefabtest::Mood::Calm}, {"Happy", prefabtest::Mood::Happy},
                    {"Sleepy", prefabtest::Mood::Sleepy})
PLATFORM_RECORD(prefabtest::Spot)
PLATFORM_COMPONENT(prefabtest::Widget)

using prefabtest::Mood;
using prefabtest::Widget;

namespace {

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
        coretest::Journal().clear();
        Assets::RegisterScheme(
            "test", [](const std::string& path, const std::type_info&, std::string& error) -> std::shared_ptr<Asset> {
                if (path != "star") {
                    error = "no test asset " + path;
                    return nullptr;
                }
                auto s = std::make_shared<prefabtest::Sticker>();
                s->path = path;
                return s;
            });
    }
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
    EXPECT_NEAR(w->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(w->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(w->spots.size(), 2u);
    EXPECT_EQ(w->spots[1].label, "b");
    EXPECT_EQ(w->spots[0].at, (Vector2{1, 1}));
    Object* button = root->Find("Panel/Button");
    ASSERT_TRUE(button);
    EXPECT_EQ(w->target.Get(), button);
    EXPECT_EQ(w->peer.Get(), button->GetComponent<Widget>());
    EXPECT_EQ(w->peer->mood, Mood::Sleepy);
    EXPECT_FALSE(w->peer->enabled());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(button->tag, "Player");
    ASSERT_TRUE(w->sticker);
    EXPECT_EQ(w->sticker->address, "test:star");
    w->clicked.Invoke();
    EXPECT_EQ(w->peer->hits, 1);
    // Only the active root was awoken; the inactive button waits for its activation.
    EXPECT_EQ(coretest::Journal(), (std::vector<std::string>{"Widget.Awake root"}));
}

TEST_F(Prefabs, SaveThenLoadGivesTheSameDocument) {
    std::string error;
    Object* root = Prefab::Parse(kPrefab, "widget", error)->Instantiate(nullptr, true, &error);
    ASSERT_TRUE(root) << error;
    nlohmann::json saved = Prefab::Save(*root);
    auto again = Prefab::FromJson(saved, "saved", error);
    ASSERT_TRUE(again) << error;
    Object* copy = again->Instantiate(nullptr, true, &error);
    ASSERT_TRUE(copy) << error;
    EXPECT_EQ(Prefab::Save(*copy), saved);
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
    Object* root = prefab->Instantiate(holder, false);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->parent(), holder);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(coretest::Journal().empty());
    root->SetActive(true);
    EXPECT_EQ(coretest::Journal(), (std::vector<std::string>{"Widget.Awake root"}));
}

TEST_F(Prefabs, BrokenFilesAreClearErrorsAndLeaveNothingBehind) {
    struct Case {
        std::string what, text, expected;
    };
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
        Object* made = prefab ? prefab->Instantiate(nullptr, true, &error) : nullptr;
        EXPECT_EQ(made, nullptr);
        EXPECT_NE(error.find("broken.prefab.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(Object::FindByName("R"), nullptr);
        EXPECT_TRUE(coretest::Journal().empty());
    }
}
