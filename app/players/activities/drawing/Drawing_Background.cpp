/*
 * Steps an index round a ring from 0 to MaxNumber and shows the matching picture, where 0 stands
 * for none. Next and Previous move the index and hand it to LoadIndex, which loads the sprite or
 * hides the image.
 */
#include "app/players/activities/drawing/Drawing_Background.h"

#include "platform/render/Sprite.h"
#include "platform/storage/Resources.h"

#include <cstdio>

namespace Velmoro::Engine::Contents::Activities::Drawing {

void Drawing_Background::Start() {
    currentIndex = 0;
    LoadIndex(0);
}

std::string Drawing_Background::PicturePath(int i) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", i);
    return std::string("Paints/") + digits;
}

platform::ui::Image* Drawing_Background::Picture() {
    if (!image) image.Reset(GetComponent<platform::ui::Image>());
    return image.Get();
}

// Leaves currentIndex alone, so a direct call does not move the point from which Next and Previous
// step.
void Drawing_Background::LoadIndex(int i) {
    platform::ui::Image* picture = Picture();
    if (!picture) return;
    std::shared_ptr<platform::Sprite> sprite;
    if (i != 0) sprite = platform::storage::Resources::Load<platform::Sprite>(PicturePath(i), "sprite");
    // A missing picture shows none; the cycle goes on.
    picture->sprite = sprite;
    // Set both ways, since a picture that follows an empty index has to undo the zero alpha.
    picture->color.a = sprite ? 1.0f : 0.0f;
}

void Drawing_Background::Next() {
    currentIndex = currentIndex < MaxNumber ? currentIndex + 1 : 0;
    LoadIndex(currentIndex);
}

void Drawing_Background::Previous() {
    // With MaxNumber 11, Previous goes from 0 to 11 and Next from 11 to 0.
    currentIndex = currentIndex <= 0 ? MaxNumber : currentIndex - 1;
    LoadIndex(currentIndex);
}

} // namespace Velmoro::Engine::Contents::Activities::Drawing
