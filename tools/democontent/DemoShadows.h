#pragma once
// The shadow-matching demo's pictures: things a child can name (an apple, a fish, a house...)
// drawn in flat colours with a dark outline on a clear ground, so that each one's silhouette is
// its own recognisable shape, with the word for each in Arabic and English.
#include "platform/core/Image.h"

#include <string>
#include <vector>

namespace democontent {

struct ShadowThing {
    std::string name; // the picture's asset name
    std::string english, arabic;
};

// The things in the order the demo levels use them, three per level.
const std::vector<ShadowThing>& ShadowThings();
// The picture of the thing at index i of ShadowThings(), size x size pixels (transparent around it).
platform::Image ShadowPicture(size_t index, int size);
// A level's calm background: a sky of the level's colour over a green hill, a sun in a corner.
platform::Image ShadowBackground(int width, int height, int level);

} // namespace democontent
