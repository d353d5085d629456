#pragma once
// Cover pictures as the home list shows them: a copy of the downloaded picture with its corners
// cut round (the cached picture itself stays as it came, other screens share it).
#include <memory>
#include <string>

namespace platform {
class Texture;
}

namespace CoverPicture {
// radius is a fraction of the picture's shorter side; no picture gives none. With the picture's URL
// the copy is kept by URL, so a row bound again to it later (even after the fetch-and-cache
// service let its texture go) gets the same copy without a decode, a copy or a new texture.
std::shared_ptr<platform::Texture> Rounded(const std::shared_ptr<platform::Texture>& source, float radius,
                                           const std::string& url = "");
// The copy kept for a URL and radius, or none.
std::shared_ptr<platform::Texture> Kept(const std::string& url, float radius);
// Lets every kept copy go (a new run in tests, as a new process starts with none).
void Forget();
} // namespace CoverPicture
