// The shared rounded templates of resources/Kit/, built on a phone-shaped screen: each loads with
// the children other templates override, its buttons are large, round and take a tap on their
// caption, and the card sits on its shadow inside its rim.
#include "platform/core/Prefab.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Differs from white by 0.12 in blue, more than the tolerance of Near, so a white card face can't
// be taken for bare background.
const Color kBackground(1, 0.95f, 0.88f);

class KitTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        // Half a 1080x1920 phone: the templates' units are two screen pixels each.
        Settings::Set("screenWidth", 540);
        Settings::Set("screenHeight", 960);
        runtime = std::make_unique<Runtime>(RuntimeOptions{true, true});
        auto* cam = Object::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = kBackground;
        auto* root = Object::Create("Canvas", nullptr, true);
        canvas = root->AddComponent<ui::Canvas>();
        auto* scaler = root->AddComponent<ui::CanvasScaler>();
        scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = Vector2(1080, 1920);
        // Both ratios are the same here, 540/1080 and 960/1920, so the scale is 0.5 whichever side
        // is matched.
        scaler->matchWidthOrHeight = 0.5f;
        // No frame has run yet, so the root is updated by hand before a test builds a template
        // under it.
        canvas->UpdateRoot();
    }
    // The runtime ends before the settings go back to their defaults, and the phone-sized screen
    // doesn't reach the next test.
    void TearDown() override {
        runtime.reset();
        Settings::Reset();
        Settings::LoadDefaults();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Step(1.0 / 60);
    }
    // Returns null when the prefab can't be loaded, so callers assert on the result. An
    // instantiation error fails the test here but still hands back whatever was made.
    Object* Build(const std::string& name) {
        auto prefab = Prefab::FromResources("Kit/" + name);
        if (!prefab) return nullptr;
        std::string error;
        Object* made = prefab->Instantiate(&canvas->object(), true, &error);
        EXPECT_TRUE(error.empty()) << error;
        return made;
    }
    platform::Image Frame() { return runtime->GetSystem<RenderSystem>()->ReadFrame(); }
    // x and y on screen from the bottom-left corner.
    static Color At(const platform::Image& frame, float x, float y) {
        // Image rows count from the top, so y is flipped: in a 960-pixel frame y = 0 reads row
        // 959. Fractions are cut off, and y must stay below the height or the row turns negative.
        const auto* p = frame.Pixel(static_cast<int>(x), frame.height - 1 - static_cast<int>(y));
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
    }
    // Compares each channel by itself and ignores alpha. The default tolerance lets 12 of 255
    // steps pass (0.047) and refuses 13 (0.051).
    static bool Near(Color a, Color b, float tolerance = 0.05f) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    std::unique_ptr<Runtime> runtime;
    ui::Canvas* canvas = nullptr;
};

// The tap test walks these names, while the build test has its own table with the expected parts,
// so a new template belongs in both.
const char* const kTemplates[] = {"Card", "PillButton", "IconButton", "TopBar"};

TEST_F(KitTemplates, EachBuildsWithTheChildrenOthersOverrideAndOnlyPlatformComponents) {
    using Check = std::function<bool(const Object&)>;
    const Check image = [](const Object& o) { return o.GetComponent<ui::Image>() != nullptr; };
    // An Image on the same object rules it out: a caption has to be text alone.
    const Check label = [](const Object& o) {
        return o.GetComponent<ui::Label>() != nullptr && o.GetComponent<ui::Image>() == nullptr;
    };
    const Check button = [](const Object& o) {
        return o.GetComponent<ui::Button>() != nullptr && o.GetComponent<ui::Image>() != nullptr;
    };
    // A bare rectangle for others to fill. The rect transform is asked for separately and must not
    // count as a component, or the list could not be empty.
    const Check area = [](const Object& o) {
        return o.rectTransform() != nullptr && o.GetComponents<Component>().empty();
    };
    struct Part {
        const char* path; // "" is the template's root
        // Points at one of the local checks above, so the table is valid only inside this test.
        const Check* kind;
    };
    struct Case {
        const char* name;
        std::vector<Part> parts;
    };
    const Case cases[] = {
        {"Card", {{"Shadow", &image}, {"Background", &image}, {"Rim", &image}, {"Content", &area}}},
        {"PillButton", {{"", &button}, {"Label", &label}}},
        {"IconButton", {{"", &button}, {"Icon", &image}}},
        {"TopBar",
         {{"Background", &image},
          {"Title", &label},
          {"BackButton", &button},
          {"BackButton/Icon", &image},
          {"HomeButton", &button},
          {"HomeButton/Icon", &image}}},
    };
    for (const Case& k : cases) {
        Object* made = Build(k.name);
        ASSERT_NE(made, nullptr) << k.name;
        EXPECT_EQ(made->name(), k.name);
        for (const Part& part : k.parts) {
            // An empty path starts with the terminating zero and means the root itself; otherwise
            // Find follows the slashes, as in BackButton/Icon.
            const Object* o = *part.path ? made->Find(part.path) : made;
            ASSERT_NE(o, nullptr) << k.name << "/" << part.path;
            EXPECT_TRUE((*part.kind)(*o)) << k.name << "/" << part.path;
        }
        // Any scene, dialog or archive page can nest them: nothing of the app inside.
        std::function<void(const nlohmann::json&)> types = [&](const nlohmann::json& object) {
            // rfind from position 0 is a starts-with test: it gives 0 for a type beginning with
            // the prefix and npos otherwise. A component with no type reads as an empty string and
            // fails too.
            for (const auto& c : object.value("components", nlohmann::json::array()))
                EXPECT_EQ(c.value("type", "").rfind("platform.", 0), 0u) << k.name << ": " << c.value("type", "");
            for (const auto& child : object.value("children", nlohmann::json::array())) types(child);
        };
        // Reads the resource's own JSON, so type names are compared as written there. The
        // temporary prefab lives until the whole call ends, which keeps the document alive during
        // the walk.
        types(Prefab::FromResources(std::string("Kit/") + k.name)->Document()["objects"][0]);
        Object::DestroyImmediate(made);
    }
}

TEST_F(KitTemplates, ButtonsAreLargeAndRoundAndATapOnTheirCaptionClicksThem) {
    for (const char* name : kTemplates) {
        Object* made = Build(name);
        ASSERT_NE(made, nullptr) << name;
        Frames(1);
        // One frame serves all the colour checks and is taken before the first tap, so no press
        // can have changed a button's look.
        const platform::Image frame = Frame();
        for (ui::Button* b : made->GetComponentsInChildren<ui::Button>()) {
            const std::string who = std::string(name) + ": " + b->gameObject().name();
            // These are canvas units, while ScreenRect below is in pixels: the minimum of 120
            // units is 60 pixels on this screen.
            const Rect units = b->rectTransform()->rect();
            EXPECT_GE(units.height, 120) << who << " is a target for small fingers";
            EXPECT_GE(units.width, 120) << who;
            auto* face = b->GetComponent<ui::Image>();
            // For a face 60 pixels high the round end has radius 30. The samples are then 9 pixels
            // in at mid-height, 30 pixels in just under the top, and the corner pixel, about 41
            // from the end's centre and so outside it.
            const Rect screen = face->ScreenRect();
            // Inside the round end but clear of the caption or icon: the face's colour.
            EXPECT_TRUE(Near(At(frame, screen.x + 0.15f * screen.height, screen.center().y), face->color)) << who;
            // Where the round end meets the straight top: a stretched disc would be lower there.
            EXPECT_TRUE(Near(At(frame, screen.x + 0.5f * screen.height, screen.yMax() - 2), face->color)) << who;
            // The rectangle's corner is rounded off: what lies behind shows.
            EXPECT_FALSE(Near(At(frame, screen.x + 1, screen.y + 1), face->color, 0.1f)) << who;
        }
        for (ui::Button* b : made->GetComponentsInChildren<ui::Button>()) {
            int clicks = 0;
            b->onClick.AddListener([&] { ++clicks; });
            ASSERT_TRUE(Input::TapObject(b->gameObject())); // the middle, where the caption or icon is
            Frames(3);
            EXPECT_EQ(clicks, 1) << name << ": " << b->gameObject().name();
            // The listener holds a reference to clicks, which ends with this pass of the loop, so
            // it must be removed first.
            b->onClick.RemoveAllListeners();
        }
        // Gone at once, so the next template is drawn and tapped without this one in the way.
        Object::DestroyImmediate(made);
    }
}

TEST_F(KitTemplates, TheCardSitsOnASoftShadowInsideItsRim) {
    Object* card = Build("Card");
    ASSERT_NE(card, nullptr);
    Frames(1);
    const platform::Image frame = Frame();
    const Rect r = card->Find("Background")->GetComponent<ui::Image>()->ScreenRect();
    // Taken from the component, so recolouring the rim in the template needs no change here.
    const Color rim = card->Find("Rim")->GetComponent<ui::Image>()->color;
    const float cx = r.center().x;
    EXPECT_TRUE(Near(At(frame, cx, r.center().y), Color::White())) << "the middle";
    EXPECT_TRUE(Near(At(frame, cx, r.yMax() - 2), rim)) << "the rim along the top";
    EXPECT_TRUE(Near(At(frame, r.x + 2, r.center().y), rim)) << "and down the side";
    // With the sample 2 pixels down this bounds the rim: it must reach the first and end before 8
    // pixels, which is 16 template units.
    EXPECT_TRUE(Near(At(frame, cx, r.yMax() - 8), Color::White())) << "the rim is a thin line";
    // Below the card the shadow darkens the background, fading with the distance.
    const Color near = At(frame, cx, r.y - 3), far = At(frame, cx, r.y - 12), beyond = At(frame, cx, r.y - 30);
    // Green is 0.95 in the background, so 3 pixels below the card it must have dropped under 0.90;
    // at 12 pixels it must be lighter again, and at 30 back to within 0.02.
    EXPECT_LT(near.g, kBackground.g - 0.05f);
    EXPECT_GT(far.g, near.g);
    EXPECT_TRUE(Near(beyond, kBackground, 0.02f));
}

} // namespace
