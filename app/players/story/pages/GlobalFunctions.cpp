/*
 * Looks its objects up by name or tag on each call and keeps no pointers between calls. The
 * guessing game advances one step per DrawPicture call: the drawn index goes into shownImages, and
 * the bubble's name, stripped of its prefix, becomes Page9RequestedImage. Both are static, so they
 * outlast the page and the component.
 */
#include "app/players/story/pages/GlobalFunctions.h"

#include "app/players/story/pages/ElementsClick.h"
#include "platform/anim/Animation.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

using platform::Animation;
using platform::Object;

void GlobalFunctions::SwitchToGreyScaleAll() {
    if (!test) return;
    for (Object* o : Object::FindAllWithTag("GreyScaled"))
        if (auto* renderer = o->GetComponent<platform::SpriteRenderer>()) renderer->SetSharedMaterial(test);
}

void GlobalFunctions::DrawPicture() {
    // Checked before drawing: with all four asked, a draw for a fifth would never end.
    if (shownImages.size() >= 4) {
        Object* ant = Object::FindByName("AntPurple");
        if (auto* clips = ant ? ant->GetComponent<Animation>() : nullptr) clips->Play("AntDown");
        // Cleared even when the ant or its clips are missing, so the next call starts a new game.
        shownImages.clear();
        Page9RequestedImage.reset();
        return;
    }
    Object* bubbles = Object::FindByName("BubbleBig");
    if (!bubbles) return;
    int index = 0;
    do index = platform::Random::Shared().Range(0, 4);
    while (std::find(shownImages.begin(), shownImages.end(), index) != shownImages.end());
    shownImages.push_back(index);
    // No picture is requested at the first draw of a game, so only later draws clear the earlier
    // bubbles.
    if (Page9RequestedImage)
        for (Object* bubble : bubbles->Children()) app::players::story::pages::ShowByTint(bubble, false);
    if (static_cast<size_t>(index) >= bubbles->ChildCount()) return;
    Object* bubble = bubbles->Child(static_cast<size_t>(index));
    if (auto* clips = bubble->GetComponent<Animation>()) clips->Play();
    std::string picture = bubble->name();
    // Each search resumes where the cut was made, so a child named "BubbleSun" gives "Sun".
    for (size_t at = picture.find("Bubble"); at != std::string::npos; at = picture.find("Bubble", at))
        picture.erase(at, 6);
    Page9RequestedImage = picture;
}

void GlobalFunctions::hideNote() {
    Object* note = Object::FindByName("MusicNote");
    Object* bubble = Object::FindByName("NoteBubble1");
    if (!note || !bubble) return;
    app::players::story::pages::ShowByTint(note, false);
    app::players::story::pages::ShowByTint(bubble, false);
}

void GlobalFunctions::resetEyes() {
    Object* eyes = Object::FindByName("Eyes");
    Object* parent = eyes ? eyes->parent() : nullptr;
    Object* grandparent = parent ? parent->parent() : nullptr;
    auto* a = parent ? parent->GetComponent<Animation>() : nullptr;
    auto* b = grandparent ? grandparent->GetComponent<Animation>() : nullptr;
    // The eyes move only while both animations above them exist and are idle, so a running clip is
    // not disturbed.
    if (!a || !b || a->isPlaying() || b->isPlaying()) return;
    eyes->transform().SetLocalPosition({-3.412669f, 5.05092f, 0});
}

void GlobalFunctions::GrowFlower() {
    std::vector<Object*> flowers = Object::FindAllWithTag("OrangeFlowers");
    // Names compare character by character, so "Flower10" comes before "Flower2". One flower plays
    // per call, and a later one gets its turn only when the animations before it are disabled.
    std::stable_sort(flowers.begin(), flowers.end(), [](Object* a, Object* b) { return a->name() < b->name(); });
    for (Object* flower : flowers)
        if (auto* clips = flower->GetComponent<Animation>(); clips && clips->enabled()) {
            clips->Play();
            return;
        }
}
