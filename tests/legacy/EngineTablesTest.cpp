// The engine pieces the older stories stand on: types registered from tables over one class,
// calls by name carrying an asset or object argument, objects by tag, the seeded random source
// and screen text.
#include "LegacyTestSupport.h"

#include "app/players/legacy/LegacyRuntime.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/ScreenText.h"

#include <set>

using namespace legacytest;
using platform::Object;

namespace {

// One class under several registered names, each with its own fields and methods.
class TableThing : public platform::Component {
public:
    // Field values by name. Reading a name that was never set creates it as 0, and a map keeps
    // references to its entries valid while others are added, which the int& handed out by FieldAt
    // relies on.
    std::map<std::string, int> numbers;
    std::vector<std::string> calls;
};

void RegisterThing(const std::string& name, const std::vector<std::string>& fields) {
    // The names are captured by copy, here and in the inner lambdas, because the registered
    // accessors are used long after the arguments of this call are gone.
    platform::TypeRegistry::RegisterAs<TableThing>(name, [fields, name](platform::TypeBuilder<TableThing>& t) {
        for (const auto& f : fields) t.FieldAt<int>(f, [f](TableThing& s) -> int& { return s.numbers[f]; });
        // The registered name goes into the record, so a test can tell which registration answered
        // although both run the same C++ class.
        t.Method("Ping", [name](TableThing& s) { s.calls.push_back(name + ".Ping"); });
        // "sum" is not among the declared fields, so adding to it leaves the loaded values alone.
        t.MethodWith<int>("Add", [](TableThing& s, int v) { s.numbers["sum"] += v; });
    });
}

class EngineTables : public LegacyTest {};

} // namespace

TEST_F(EngineTables, TypesFromTablesLoadSaveAndAnswerByTheirOwnNames) {
    RegisterThing("Tables.First", {"a", "b"});
    RegisterThing("Tables.Second", {"c"});
    RegisterThing("Tables.First", {"never"}); // a second registration changes nothing
    Object* o = Build({{{"name", "Thing"},
                        {"components",
                         {{{"type", "Tables.First"}, {"fields", {{"a", 3}, {"b", 4}}}},
                          {{"type", "Tables.Second"}, {"fields", {{"c", 5}}}}}}}});
    ASSERT_TRUE(o);
    // Asking by C++ class finds both components, in the order the prefab lists them; asking by
    // registered name, as below, picks out one.
    auto things = o->GetComponents<TableThing>();
    ASSERT_EQ(things.size(), 2u);
    EXPECT_EQ(things[0]->Type().fullName, "Tables.First");
    EXPECT_EQ(things[1]->Type().fullName, "Tables.Second");
    EXPECT_EQ(things[0]->numbers["a"], 3);
    EXPECT_EQ(things[0]->numbers["b"], 4);
    EXPECT_EQ(things[1]->numbers["c"], 5);
    EXPECT_EQ(things[0]->Type().Field("never"), nullptr);
    EXPECT_EQ(o->GetComponent("Tables.Second"), things[1]);

    // A message goes to every component that has the method, so each thing records one Ping under
    // its own name.
    o->SendMessage("Ping");
    o->SendMessage("Add", 2);
    EXPECT_EQ(things[0]->calls, std::vector<std::string>{"Tables.First.Ping"});
    EXPECT_EQ(things[1]->calls, std::vector<std::string>{"Tables.Second.Ping"});
    EXPECT_EQ(things[1]->numbers["sum"], 2);

    const auto saved = platform::Prefab::Save(*o).dump();
    EXPECT_NE(saved.find("Tables.Second"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"c\":5"), std::string::npos) << saved;
}

TEST_F(EngineTables, AnimationEventsCarryAnAssetAndMissingMethodsAreToldOnce) {
    auto pop = Clip("Pop");
    Object* o = Object::Create("Fruit");
    o->AddComponent<Legacy::FruitsStory::NewScript>();
    std::string error;
    auto clip =
        platform::AnimationClip::FromJson({{"events",
                                            {{{"time", 0.1}, {"function", "playsound"}, {"object", AssetRef("Pop")}},
                                             {{"time", 0.2}, {"function", "NoSuchMethod"}}}}},
                                          error);
    ASSERT_TRUE(clip) << error;
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].objectAsset, pop);

    platform::LogCapture log;
    // Events are fired by hand, so their times of 0.1 and 0.2 play no part.
    platform::FireAnimationEvent(*o, clip->events[0]);
    auto* sound = Legacy::SoundManager::Instance();
    ASSERT_TRUE(sound->SfxSource);
    EXPECT_EQ(sound->SfxSource->clip, pop);
    // Three calls to a method that does not exist leave one log line, below error level, so a
    // looping clip cannot flood the log.
    for (int i = 0; i < 3; ++i) platform::FireAnimationEvent(*o, clip->events[1]);
    EXPECT_EQ(log.CountContaining("NoSuchMethod"), 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);

    // An asset of the wrong type is refused; the method does not run.
    auto sprite = SpriteNamed("NotAClip");
    platform::AnimationEvent wrong;
    wrong.function = "playsound";
    wrong.hasObject = true;
    wrong.objectAsset = sprite;
    // The clip is still the one set by the first event, which is how the test sees that the method
    // was not run with the sprite.
    platform::FireAnimationEvent(*o, wrong);
    EXPECT_EQ(sound->SfxSource->clip, pop);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "wrong type"));
}

TEST_F(EngineTables, ActiveObjectsByTagInQueryOrder) {
    Object* a = Object::Create("A");
    Object* b = Object::Create("B");
    // C is a child of A and is created after B. B has the tag too but is inactive, so the result
    // is A, then C.
    Object* c = Object::Create("C", a);
    a->tag = c->tag = "Fruit";
    b->tag = "Fruit";
    b->SetActive(false);
    EXPECT_EQ(Object::FindAllWithTag("Fruit"), (std::vector<Object*>{a, c}));
    EXPECT_TRUE(Object::FindAllWithTag("None").empty());
}

TEST_F(EngineTables, SeededRandomRepeatsAndStaysInRange) {
    // Both generators must be asked for the same things in the same order: one int and one float
    // each round. An extra draw from either would shift its sequence and break the comparison.
    platform::Random one(7), two(7);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int v = one.Range(-2, 3);
        EXPECT_EQ(v, two.Range(-2, 3));
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
        const float f = one.value();
        EXPECT_EQ(f, two.value());
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    // The upper end of an int range is left out: Range(-2, 3) gives -2, -1, 0, 1 and 2, and 500
    // draws are expected to hit all five.
    EXPECT_EQ(seen.size(), 5u);
    // An empty range gives its lower end.
    EXPECT_EQ(one.Range(4, 4), 4);
}

TEST_F(EngineTables, ScreenTextIsMeasuredAtOnceAndStandsByItsAnchor) {
    Object* container = Object::Create("Container");
    auto* word = platform::ui::ScreenText::Create("text", *container);
    word->label().font = "Fonts/VelmoroFontAr";
    word->label().fontSize = 27;
    word->SetText("kitten");
    // No frame has run yet, so the width must already be right when SetText returns.
    const float shortWidth = word->Width();
    word->SetText("kittens and puppies");
    EXPECT_GT(shortWidth, 10);
    // 19 characters against 6, so more than twice the width holds even though letters differ in
    // width.
    EXPECT_GT(word->Width(), shortWidth * 2);

    // With this anchor the offset places the right edge and the vertical middle of the text: x is
    // 540 + 200 = 740 and y is 960 + 100 = 1060.
    word->anchor = platform::text::TextAlignment::MiddleRight;
    word->pixelOffset = {200, 100};
    word->Place();
    rt.Step(1.0f / 60);
    // The corners used are 0 at the bottom left, 1 at the top left and 2 at the top right.
    platform::Vector3 corners[4];
    word->object().rectTransform()->GetWorldCorners(corners);
    // An overlay canvas draws one unit per pixel from the bottom-left of the screen.
    EXPECT_NEAR(corners[2].x, 540 + 200, 0.5);
    EXPECT_NEAR((corners[0].y + corners[1].y) / 2, 960 + 100, 0.5);
    EXPECT_NEAR(corners[2].x - corners[1].x, word->Width(), 0.5);
}
