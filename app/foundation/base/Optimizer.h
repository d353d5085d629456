#pragma once
// Memory trims: unloading what nothing references, and shrinking downloaded pictures to the box
// they are shown in.
#include "platform/core/Image.h"
#include "platform/render/Texture.h"

#include <optional>

class Optimizer {
public:
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    // Asks the engine to unload resources that nothing references any more.
    static void OptimizeRAM();

    // The size a picture of width x height is shrunk to for a box of maxWidth x maxHeight (a
    // negative side stands for the screen's), or none when it is left as it is. Only a picture
    // larger than the box on both sides shrinks; the result covers the box on one side and
    // overflows it on the other. The aspects are compared truncated to whole numbers, so a picture
    // whose truncated aspect equals the box's becomes exactly the box.
    static std::optional<Size> OptimizedSize(int width, int height, int maxWidth, int maxHeight);

    // Rescales the texture in place to OptimizedSize by nearest-point sampling (downloaded images).
    static void OptimizeTexture2D(platform::Texture& texture, int maxWidth, int maxHeight);
    // The same on a decoded picture that is not a texture yet.
    static void OptimizeTexture2D(platform::Image& texture, int maxWidth, int maxHeight);
};
