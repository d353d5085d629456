#include "tools/democontent/DemoBanner.h"

#include <filesystem>

namespace democontent {

std::vector<std::string> BannerPaths() {
    return {"/engine-2-assets/Ads/Android_main_menu_ad.png", "/engine-2-assets/Ads/iOS_main_menu_ad.png"};
}

bool WriteBanners(ImagePainter& painter, const std::string& outDir, std::vector<std::string>& written,
                  std::string* error) {
    unsigned seed = 4099;
    for (const std::string& path : BannerPaths()) {
        // Wide and short, as the banner's place on the home screen; the caption fills most of the
        // height, so it reads on a phone as well as on a tablet.
        const Picture picture{1000, 200, seed++, {"مكتبة فيلمورو", "Velmoro"}, false, 2.6f, "banner"};
        if (!painter.Draw(picture, (std::filesystem::path(outDir) / path.substr(1)).string(), error)) return false;
        written.push_back(path);
    }
    return true;
}

} // namespace democontent
