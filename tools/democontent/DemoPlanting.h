#pragma once
// The planting game's pictures: a garden, the seed, soil, tools, a bucket (standing and pouring),
// the sun and its rays, three growth stages of a tree, a fruit, the character Zadadod (still,
// smiling and jumping), a hint hand and a star, drawn in flat colours with a dark outline.
#include "platform/core/Image.h"

#include <string>
#include <vector>

namespace democontent {

struct PlantingPicture {
    std::string name; // the sprite's asset name
    platform::Image image;
};

// Every picture of the game, in a fixed order. The tree's stages are drawn four times as tall as
// they show: the game shows a stage at a quarter of its picture's height.
std::vector<PlantingPicture> PlantingPictures();
// The garden alone, size x size: the pages' picture in the story world.
platform::Image PlantingGarden(int width, int height, bool withTree);

} // namespace democontent
