#pragma once
// The demo jigsaws' pictures: a sunny landscape (sky, sun, clouds, hills, a house and a tree) whose
// parts differ from piece to piece, so a child can tell where a piece belongs.
#include "platform/core/Image.h"

namespace democontent {

// The same picture for the same size and seed; any size (the grid need not divide it).
platform::Image JigsawPicture(int width, int height, unsigned seed);

} // namespace democontent
