#pragma once
// Where the content server keeps the catalogue and the contents' files. Each base is the setting
// "contentServerOrigin" followed by a fixed path, read when asked so that a changed origin applies.
#include <string>

namespace Velmoro::Engine::Repository {

class ContentRepository {
public:
    static std::string ContentServerOrigin();
    static std::string ContentJsonAPI();          // origin + "/engine-2-assets/API/V2.4/"
    static std::string ContentAssetsCloud();      // origin + "/engine-2-assets/Assets/"
    static std::string CollectionsImagesCloud();  // origin + "/engine-2-assets/Collections/Images/"
    static std::string CollectionsVOCloud();      // origin + "/engine-2-assets/Collections/Audio/"
};

} // namespace Velmoro::Engine::Repository
