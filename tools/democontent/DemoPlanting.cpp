// The planting game's story: the activities of kind "story" open a story of two pages, a title
// page that says what the child is going to do (its picture revealed from one side by a clipping
// animation while the title slides in), and the garden where the game is played. The
// game's page carries the whole game on a canvas of its own, wired by name to the controller; it
// never ends its narration itself, so the story stays on the garden until the child leaves it.
#include "tools/democontent/DemoPlanting.h"
#include "tools/democontent/DemoArchives.h"

#include "platform/text/ArabicShaper.h"

namespace democontent {
namespace {

using json = nlohmann::json;
using Velmoro::Engine::Ver_2::Content;

// Ends in a dot, since Game() and ControllerCall() append a type name straight after it.
constexpr const char* kGame = "Velmoro.Engine.Contents.Activities.Planting.";

// The name must be a key that Planting writes into the manifest: Ref("SeedWord") gives
// "archive:SeedWord", which clip() registers. Pictures of the platform itself use "builtin:"
// instead and need no manifest record.
json Ref(const std::string& name) { return {{"asset", "archive:" + name}}; }
// A path starts at the canvas, as in "Game/Plant/Seed", and not at the page object above it. With
// ":" and a full type name added, it points at that component instead of the object.
json Obj(const std::string& path) { return {{"ref", path}}; }
json Component(const std::string& type, json fields = json::object()) {
    return fields.empty() ? json{{"type", type}} : json{{"type", type}, {"fields", std::move(fields)}};
}
std::string Game(const std::string& type) { return kGame + type; }
// A call of the controller's method from an event list.
json ControllerCall(const std::string& method) {
    // The target must match the names given to the canvas and to the controller's element below.
    // OnSunClick, for example, becomes a one-element list whose call ends in
    // "AgricultureActivity_Controller.OnSunClick".
    return json::array({{{"target", "Game/Controller"}, {"call", Game("AgricultureActivity_Controller.") + method}}});
}
// Both anchors sit at the parent's middle, so x and y are offsets from its centre and do not
// depend on its size.
json Rect(float x, float y, float w, float h) {
    return {{"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"sizeDelta", {w, h}}, {"anchoredPosition", {x, y}}};
}
// The anchors are the parent's corners, so a zero sizeDelta fills it. A negative one leaves a
// margin: the title's -60 and -30 take 30 off the left and right and 15 off the top and bottom.
json Stretch() { return {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}; }
// Pictures let touches through unless asked otherwise. Those that carry a button or can be dragged
// must pass true, or they get no touch.
json Picture(const std::string& sprite, bool touches = false, const char* colour = "#FFFFFFFF") {
    return Component("platform.ui.Image", {{"sprite", Ref(sprite)}, {"color", colour}, {"raycastTarget", touches}});
}
// Components and children must be JSON arrays. A braced list of component objects becomes one,
// even with a single element, because its items are not name and value pairs. Children and active
// are written only when they differ from "none" and "true".
json Element(const std::string& name, json rect, json components, json children = json::array(), bool active = true) {
    json o = {{"name", name}, {"rect", std::move(rect)}, {"components", std::move(components)}};
    if (!children.empty()) o["children"] = std::move(children);
    if (!active) o["active"] = false;
    return o;
}
// The text is taken as it is, so Arabic must already be shaped by the caller. Touches pass through
// to whatever lies behind the words.
json Label(const std::string& text, int size, const char* colour) {
    return Component("platform.ui.Label", {{"text", text},
                                           {"fontSize", size},
                                           {"bold", true},
                                           {"color", colour},
                                           {"alignment", "MiddleCenter"},
                                           {"raycastTarget", false}});
}
// A hint: the hand shows `delay` seconds after the controller runs the hint.
json Hint(const std::string& name, float x, float y, float delay, float turn) {
    // The references below are absolute, so a hint works only as a direct child of the Game
    // canvas.
    const std::string self = "Game/" + name;
    // The hand is inactive in its own right, apart from the inactive hint around it. Switching the
    // hint on therefore does not show the hand; that takes the SetActiveFunc call after the delay.
    json hand = Element("Hand", Rect(0, 0, 160, 160), {Picture("Hand")}, json::array(), false);
    // The rotation is put on the hand alone, so the hint's own position is not affected by it.
    hand["transform"] = {{"rotation", turn}};
    // FireEventDelay calls the SetActiveFunc on this same element, which in turn activates the
    // Hand child. Renaming the child means changing the target path too.
    return Element(
        name, Rect(x, y, 160, 160),
        {Component("Velmoro.Engine.Ver15.FireEventDelay",
                   {{"Delay", delay}, {"CallFuncs", {Obj(self + ":Velmoro.Engine.Ver15.SetActiveFunc")}}}),
         Component("Velmoro.Engine.Ver15.SetActiveFunc", {{"TargetObjects", {Obj(self + "/Hand")}}, {"Param", true}})},
        {hand}, false);
}

// Both texts are plain and unshaped, because the narration needs them that way; shown() shapes the
// Arabic for the screen.
struct Words {
    const char* arabic;
    const char* english;
};
constexpr Words kIntro{"هيا نزرع شجرة مع زدادود", "Let's plant a tree with Zadadod"};
constexpr Words kHowTo{"اضغط على البذرة لتزرعها، ثم ساعدها لتنمو", "Tap the seed to plant it, then help it grow"};
constexpr Words kSeed{"بذرة", "seed"};
// Both spoken and shown, so the voice and the card cannot drift apart.
constexpr Words kWellDone{"أحسنت! لقد زرعت شجرة", "Well done! You grew a tree"};
constexpr Words kAgain{"العب مرة أخرى", "Play again"};

} // namespace

// Fills entries with the files' bytes and manifest with a record for each asset, under the name
// that Ref() uses. On false, whatever was added before stays in both, so the caller must not treat
// them as untouched. The error pointer may be null.
bool ArchiveBuilder::Planting(const Content& c, Entries& entries, json& manifest, std::string* error) {
    // Any language other than English is handled as Arabic, in speech and on screen.
    const bool arabic = c.ContentLanguage != Content::Language::English;
    // The cast comes before the product, so a large ID wraps around instead of overflowing a
    // signed number. ID 3 gives 21003 and its four clips use 21004 to 21007; ID 4 starts at 28004,
    // so neighbouring stories do not share seeds.
    const unsigned seed = static_cast<unsigned>(c.ID) * 7001u;
    auto say = [&](const Words& w) { return std::string(arabic ? w.arabic : w.english); };
    // For text on screen only. Feeding its result to the narration would hand over shaped letters
    // instead of the plain words.
    auto shown = [&](const Words& w) {
        return arabic ? platform::text::ShapeArabic(w.arabic, false, false) : std::string(w.english);
    };
    // The extra fields are merged last, so they win over type and entry if they use the same key.
    // Using a name twice silently replaces both the file and its record.
    auto sprite = [&](const std::string& name, const platform::Image& image, json extra = json::object()) {
        const std::string entry = "pictures/" + name + ".png";
        entries[entry] = {Png(image), false};
        json record = {{"type", "sprite"}, {"entry", entry}};
        record.update(extra);
        manifest[name] = record;
    };
    // Each clip needs a salt of its own, or two clips of the story would be narrated with the same
    // seed.
    auto clip = [&](const std::string& name, const std::string& text, unsigned salt) {
        entries["audio/" + name + ".wav"] = {Narration(text, arabic, seed + salt), true};
        manifest[name] = {{"type", "audioclip"}, {"entry", "audio/" + name + ".wav"}};
    };
    // A picture's own name becomes its manifest key, so the references below, such as
    // Ref("SunRays"), depend on these names.
    for (const PlantingPicture& p : PlantingPictures()) sprite(p.name, p.image);
    // The pages' pictures in the story world: 10 units tall, as the story camera shows them.
    sprite("Page01_Picture", PlantingGarden(720, 720, true), {{"pivot", {0.5, 0.5}}, {"pixelsPerUnit", 720 / 5.4}});
    // The name must be the page's name plus "_Picture", because page() builds its sprite reference
    // that way.
    sprite("Page02_Picture", PlantingGarden(720, 720, false), {{"pivot", {0.5, 0.5}}, {"pixelsPerUnit", 720 / 5.4}});
    // The title is read out before the introduction. An English story without an English title
    // falls back to the main title, just as the title band does, so voice and screen agree.
    clip("Page01_Narration",
         (arabic ? c.Title : (c.EnglishTitle.empty() ? c.Title : c.EnglishTitle)) + ". " + say(kIntro), 1);
    clip("Page02_Narration", say(kHowTo), 2);
    clip("SeedWord", say(kSeed), 3);
    clip("WellDone", say(kWellDone), 4);
    manifest["PageMaterial"] = {{"type", "material"}, {"shader", "Sprites/Default"}};

    // Plays by itself when the page wakes. It relies on a clip named after the page plus
    // "_Narration".
    auto narration = [&](const std::string& page) {
        return json{{"name", "Narration"},
                    {"components",
                     {Component("platform.AudioSource", {{"clip", Ref(page + "_Narration")}, {"playOnAwake", true}}),
                      Component("AudioTag", {{"TagType", "VO"}})}}};
    };
    // Sizes and offsets inside are counted on a 1080 by 1920 screen: the tools at y -560 lie 560
    // below the middle, within the 960 of the lower half.
    auto canvas = [](const std::string& name, json children) {
        return json{{"name", name},
                    {"rect", Stretch()},
                    {"components",
                     {Component("platform.ui.Canvas", {{"sortingOrder", 1}}),
                      Component("platform.ui.CanvasScaler", {{"uiScaleMode", "ScaleWithScreenSize"},
                                                             {"referenceResolution", {1080, 1920}},
                                                             {"matchWidthOrHeight", 0.5}})}},
                    {"children", std::move(children)}};
    };
    // The extra argument is an array of components for the page's root object, added after the
    // renderer and the Page component. The page's picture must already have its "_Picture" name.
    auto page = [&](const std::string& name, json children, json extra) {
        json components = {Component("platform.SpriteRenderer",
                                     {{"sprite", Ref(name + "_Picture")}, {"sharedMaterial", Ref("PageMaterial")}}),
                           Component("Velmoro.Engine.Contents.Story.Page")};
        for (auto& e : extra) components.push_back(e);
        // The additional pair of braces makes "objects" a list with one root object rather than an
        // object itself.
        json prefab = {{"format", "velmoro-prefab/1"},
                       {"objects",
                        {{{"name", name},
                          {"transform", {{"position", {0, 1.2, 0}}}},
                          {"components", components},
                          {"children", std::move(children)}}}}};
        // dump throws on text that is not valid UTF-8, so such a title leaves this function as an
        // exception and not through the error string.
        entries["pages/" + name + ".prefab.json"] = {prefab.dump(1), true};
        manifest[name] = {{"type", "prefab"}, {"entry", "pages/" + name + ".prefab.json"}};
    };

    // The title page: the grown tree and what the child is going to do; it ends after its words.
    const std::string title = arabic ? c.Title : (c.EnglishTitle.empty() ? c.Title : c.EnglishTitle);
    // Kept apart from title, whose plain form matches what the narration reads.
    const std::string titleShown = arabic ? platform::text::ShapeArabic(title, false, false) : title;
    // The title band stands aside where its slide begins, so no frame shows it in place too early.
    json band = Element("Band",
                        {{"anchorMin", {0.05, 0.16}},
                         {"anchorMax", {0.95, 0.32}},
                         {"sizeDelta", {0, 0}},
                         {"anchoredPosition", {-1000, 0}}},
                        {Component("platform.ui.Image", {{"color", "#FFFFFFE6"},
                                                         {"sprite", {{"asset", "builtin:Pill"}}},
                                                         {"type", "Sliced"},
                                                         {"pixelsPerUnitMultiplier", 0.6},
                                                         {"raycastTarget", false}})},
                        {Element("Sentence", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-60, -30}}},
                                 {Label(titleShown, 72, "#3D2C5EFF")})});
    // The garden is revealed from one side while the title slides in; the page ends after its words.
    entries["clips/Page01_End.json"] = {
        json{
            {"name", "Page01_End"},
            {"length", 4.0},
            {"curves", {{{"path", ""}, {"type", "Clipping"}, {"property", "_ClipLeft"}, {"keys", {{0, 1}, {1.5, 0}}}}}},
            {"events", {{{"time", 4.0}, {"function", "PageFinished"}}}}}
            .dump(),
        true};
    // The x offset must stay equal to the band's anchoredPosition x, -1000, or the slide would not
    // begin where the band stands. The component has to be added before page() takes its copy of
    // the band.
    band["components"].push_back(
        Component("ScrollIntro", {{"offset", {-1000, -100}}, {"speed", 50}, {"Horizontal", true}}));
    // In this clip the reveal takes 1.5 seconds, and PageFinished fires at 4.0, which is also the
    // clip's length. Change those two together, so that the event is not left beyond the end.
    manifest["Page01_End"] = {{"type", "animationclip"}, {"entry", "clips/Page01_End.json"}};
    // The Clipping component must sit on the page's root beside the Animation, since the clip's
    // curve drives its _ClipLeft from 1 to 0.
    page("Page01", {narration("Page01"), canvas("Text", {band})},
         {Component("Clipping", {{"ClippingShader", "Sprites/Clipping"}}),
          Component("platform.Animation", {{"clip", Ref("Page01_End")}})});

    // The garden: the game on its own canvas.
    const std::string controller = Game("AgricultureActivity_Controller");
    // Kept as a string because it serves twice: as the component's type and in the controller's
    // references to the tools and the bucket.
    const std::string dragable = Game("AgricultureActivity_Dragable");
    // The fully transparent image gives the drop area a size of 520 by 560 without drawing
    // anything. The tree's pivot is at its foot, so it grows upwards from y -160 whatever size a
    // stage has. The soil spans y -275 to -125, so it takes in both that foot and the seed's
    // TargetY of -190, while the seed starts above it at -60. The inactive pictures are handed to
    // the controller by path.
    json plant = Element(
        "Plant", Rect(0, -150, 520, 560),
        {Component("platform.ui.Image", {{"color", "#FFFFFF00"}}), Component(Game("AgricultureActivity_PlantDrop"))},
        {Element("Tree",
                 {{"anchorMin", {0.5, 0.5}},
                  {"anchorMax", {0.5, 0.5}},
                  {"pivot", {0.5, 0}},
                  {"sizeDelta", {0, 0}},
                  {"anchoredPosition", {0, -160}}},
                 {Component("platform.ui.Image", {{"raycastTarget", false}}),
                  Component(Game("AgricultureActivity_Tree"),
                            {{"Stages", {Ref("TreeStage1"), Ref("TreeStage2"), Ref("TreeStage3")}}})}),
         Element("Seed", Rect(0, -60, 120, 120),
                 {Picture("Seed", true),
                  Component("platform.ui.Button", {{"onClick", ControllerCall("OnSeedButtonClick")}}),
                  Component("platform.AudioSource", {{"clip", Ref("SeedWord")}, {"playOnAwake", false}}),
                  Component(Game("AgricultureActivity_Seed"), {{"TargetY", -190}})}),
         Element("Soil", Rect(0, -200, 380, 150), {Picture("Soil")}),
         Element("ToolsInPlace", Rect(215, -130, 190, 190), {Picture("Tools")}, json::array(), false),
         Element("BucketInPlace_Left", Rect(-175, 40, 260, 260), {Picture("BucketPouringLeft")}, json::array(), false),
         Element("BucketInPlace_Right", Rect(175, 40, 260, 260), {Picture("BucketPouringRight")}, json::array(), false),
         Element("Fruit", Rect(-150, -215, 110, 110), {Picture("Fruit")}, json::array(), false)});

    // The panel starts inactive, so its playOnAwake clip is heard when the panel is switched on,
    // not when the page opens. The PlayAgain override adds the LoadScene component that its own
    // onClick calls; the target path repeats the nesting FinalInfo, Card, PlayAgain and must
    // follow any renaming.
    json wellDone =
        Element("FinalInfo", Stretch(),
                {Component("platform.ui.Image", {{"color", "#3D2C5E33"}}),
                 Component("platform.AudioSource", {{"clip", Ref("WellDone")}, {"playOnAwake", true}})},
                {{{"prefab", "res:Kit/Card"},
                  {"name", "Card"},
                  {"overrides", {{"rect", {{"sizeDelta", {900, 640}}, {"anchoredPosition", {0, 290}}}}}},
                  {"children",
                   {Element("Star", Rect(0, 125, 220, 220), {Picture("Star")}),
                    Element("Message", Rect(0, -55, 820, 110), {Label(shown(kWellDone), 52, "#3D2C5EFF")}),
                    {{"prefab", "res:Kit/PillButton"},
                     {"name", "PlayAgain"},
                     {"overrides",
                      {{"rect", {{"anchoredPosition", {0, -190}}, {"sizeDelta", {600, 160}}}},
                       {"components", {Component("LoadScene", {{"SceneToLoad", "ContentLoader"}})}},
                       {".:platform.ui.Button",
                        {{"onClick", {{{"target", "Game/FinalInfo/Card/PlayAgain"}, {"call", "LoadScene.Load"}}}}}},
                       {"Label:platform.ui.Label", {{"text", shown(kAgain)}}}}}}}}}},
                false);

    // The name "Game" begins the paths used throughout, so it cannot change alone. Children are
    // listed from back to front: the garden first, the rays before the sun at the same centre, and
    // the final panel last. Zadadod's script is written out by hand because Component() has no way
    // to set "enabled" to false. The controller's element has no picture; it holds the references,
    // and each must match an element's path and, where given, a component's type.
    json game = canvas(
        "Game",
        {Element("Background", Stretch(), {Picture("Garden")}),
         Element("SunEffectGO", Rect(290, 450, 560, 560), {Picture("SunRays")}, json::array(), false),
         Element("Sun", Rect(290, 450, 260, 260),
                 {Picture("Sun", true), Component("platform.ui.Button", {{"onClick", ControllerCall("OnSunClick")}})}),
         Element("Zadadod", Rect(-390, 60, 240, 305),
                 {Picture("Zadadod", true),
                  Component("platform.ui.Button", {{"onClick", ControllerCall("OnClickZadadod")}}),
                  {{"type", Game("AgricultureActivity_Zadadod")},
                   {"enabled", false},
                   {"fields", {{"SmileSprite", Ref("ZadadodSmile")}, {"JumpSprite", Ref("ZadadodJump")}}}}}),
         plant,
         Element("Tools", Rect(-240, -560, 220, 220),
                 {Picture("Tools", true),
                  Component(dragable,
                            {{"ReturnToOriginalPlace", true}, {"OnReachGoal", ControllerCall("OnToolsReachGoal")}}),
                  Component("platform.ui.Draggable")}),
         Element("Bucket", Rect(240, -560, 220, 220),
                 {Picture("Bucket", true),
                  Component(Game("AgricultureActivity_Bucket"), {{"WateringSprite", Ref("BucketPouringRight")}}),
                  Component(dragable, {{"ReturnToOriginalPlace", true},
                                       {"OnReachGoal", ControllerCall("OnWaterBucketReachGoal")}}),
                  Component("platform.ui.Draggable")}),
         Hint("WaterDragHand", 130, -430, 1.0f, 40), Hint("SunTapHand", 290, 250, 1.0f, 0),
         Element("Controller", Rect(0, 0, 10, 10),
                 {Component(controller,
                            {{"WaterBucket", Obj("Game/Bucket:" + dragable)},
                             {"Seed", Obj("Game/Plant/Seed:" + Game("AgricultureActivity_Seed"))},
                             {"Tree", Obj("Game/Plant/Tree:" + Game("AgricultureActivity_Tree"))},
                             {"Tools", Obj("Game/Tools:" + dragable)},
                             {"ToolsInPlace", Obj("Game/Plant/ToolsInPlace")},
                             {"BucketInPlace_Left", Obj("Game/Plant/BucketInPlace_Left")},
                             {"BucketInPlace_Right", Obj("Game/Plant/BucketInPlace_Right")},
                             {"FinalInfo", Obj("Game/FinalInfo")},
                             {"SunEffectGO", Obj("Game/SunEffectGO")},
                             {"Fruit", Obj("Game/Plant/Fruit")},
                             {"Zadadod", Obj("Game/Zadadod:" + Game("AgricultureActivity_Zadadod"))},
                             {"SunTapHand", Obj("Game/SunTapHand:Velmoro.Engine.Ver15.FireEventDelay")},
                             {"WaterDragHand", Obj("Game/WaterDragHand:Velmoro.Engine.Ver15.FireEventDelay")}})}),
         wellDone});
    // The empty array means no Animation, so this page has no clip event calling PageFinished as
    // the title page has.
    page("Page02", {narration("Page02"), game}, json::array());

    // The list starts as an explicit empty array so that push_back appends a page's record to it.
    // Each TemplateName must be a manifest key written by page().
    json data = {{"Data", json::array()}};
    for (const char* name : {"Page01", "Page02"})
        data["Data"].push_back({{"TemplateName", name},
                                {"hasClose", true},
                                {"CloseOffset", {0, 0}},
                                {"PrevOffset", {0, 0}},
                                {"NextOffset", {0, 0}}});
    data["CameraSize"] = 5;
    data["HasMute"] = true;
    data["HasAutoMode"] = false;
    data["HasReplayFrame"] = false;
    data["StoryWidth"] = 2730;
    entries["StoryData.json"] = {data.dump(1), true};
    manifest["StoryData"] = {{"type", "json"}, {"entry", "StoryData.json"}};
    // Failures to make a picture or a clip are caught here as empty bytes, so the calls above need
    // no checks of their own. The scan covers the whole map, including entries the caller had put
    // there before, and stops at the first empty one.
    for (const auto& [name, entry] : entries)
        if (entry.bytes.empty()) {
            // The name is the entry's path, for example "audio/WellDone.wav", not its manifest
            // key.
            if (error) *error = "cannot make " + name + " of the planting story";
            return false;
        }
    return true;
}

} // namespace democontent
