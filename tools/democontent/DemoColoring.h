#pragma once
// The demo's colouring pages: anti-aliased black line art on white paper with closed regions of
// many sizes (a big sky, a house with a small window, a flower's petals), and their palette.
#include "platform/core/Image.h"

#include <nlohmann/json.hpp>

namespace democontent {

// The same picture for the same size and seed.
platform::Image ColoringPage(int width, int height, unsigned seed);
// Twelve bright colours (RGBA 0..1), red first.
nlohmann::json ColoringPalette();

} // namespace democontent
