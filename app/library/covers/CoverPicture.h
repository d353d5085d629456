#pragma once
// Cover pictures as the home list shows them: a copy of the downloaded picture with its corners
// cut round (the cached picture itself stays as it came, other screens share it).
#include <memory>

namespace platform {
class Texture;
}

namespace CoverPicture {
// radius is a fraction of the picture's shorter side; no picture gives none.
std::shared_ptr<platform::Texture> Rounded(const std::shared_ptr<platform::Texture>& source, float radius);
} // namespace CoverPicture
