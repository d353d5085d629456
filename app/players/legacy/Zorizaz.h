#pragma once
// The Zorizaz story: eleven tappable pages in the word-list dialect. A press over the story
// player's controls never reaches a page, and every handled tap ends the frame's step. Besides
// the common reactions the pages have their own few mechanics: the swapped hearts and guitar, the
// balloons' coloured stars, the fire that burns for five seconds, the cabinet's sparks and shoes,
// the half turns, the beads and the table's colours, the piano's sparkles and the talking bubble.
#include "app/players/legacy/TapEngine.h"
#include "platform/core/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace Legacy::Zorizaz {

// The eleven scene tables, in scene order (Touch_Scenc_01 .. 11).
const std::vector<std::shared_ptr<const SceneTable>>& SceneTables();

// The colour a balloon gives the star and its sparkles, by the balloon's name (transparent black
// for a balloon of another name).
platform::Color BalloonColour(const std::string& balloonName);

} // namespace Legacy::Zorizaz
