#pragma once
// Where the content server keeps the catalogue and the contents' files. Each base is the setting
// "contentServerOrigin" followed by a fixed path, read when asked so that a changed origin applies.
// The model derives its URLs from these; ContentRepository offers the same bases under its names.
#include <string>

namespace Velmoro::Engine::Ver_2::ContentServer {

std::string Origin();
std::string JsonAPI();                // origin + "/engine-2-assets/API/V2.4/"
std::string AssetsCloud();            // origin + "/engine-2-assets/Assets/"
std::string CollectionsImagesCloud(); // origin + "/engine-2-assets/Collections/Images/"
std::string CollectionsVOCloud();     // origin + "/engine-2-assets/Collections/Audio/"

} // namespace Velmoro::Engine::Ver_2::ContentServer
