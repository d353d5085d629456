#pragma once
// Where the content server keeps the tag list and the tags' images.
#include <string>

namespace Velmoro::Engine::Repository {

class TagRepository {
public:
    static std::string TagsAssetsCloud();  // origin + "/engine-2-assets/Tags/"
    static std::string TagsJsonAPI();      // origin + "/engine-2-assets/API/Tags/"
};

} // namespace Velmoro::Engine::Repository
