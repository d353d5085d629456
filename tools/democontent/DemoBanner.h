#pragma once
// The home's main-menu banner of the demo server, one per platform, drawn like the other pictures.
#include "tools/democontent/DemoImages.h"

#include <string>
#include <vector>

namespace democontent {

// The server paths of the banners ("/engine-2-assets/Ads/<platform>_main_menu_ad.png").
std::vector<std::string> BannerPaths();
// Writes every banner under outDir and notes its server path in written.
bool WriteBanners(ImagePainter& painter, const std::string& outDir, std::vector<std::string>& written,
                  std::string* error);

} // namespace democontent
