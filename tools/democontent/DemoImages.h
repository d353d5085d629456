#pragma once
// Draws the demo's pictures: a coloured background, a few shapes and the title, so that every
// cover, landing image, collection cover and tag image is recognisable in a screenshot.
#include <memory>
#include <string>
#include <vector>

namespace democontent {

struct Picture {
    int width = 512;
    int height = 512;
    unsigned seed = 1;              // background, shapes and their places
    std::vector<std::string> lines; // drawn centred from the top, the first one largest
    bool jpeg = false;              // else PNG
    // The lines' size relative to the short side (the first a ninth of it, the others a sixteenth);
    // a wide, short picture such as a banner reads at a larger scale.
    float textScale = 1.0f;
};

class ImagePainter {
public:
    ImagePainter();
    ~ImagePainter();
    ImagePainter(const ImagePainter&) = delete;
    ImagePainter& operator=(const ImagePainter&) = delete;

    bool Ready(std::string* error) const;
    // Writes the picture to path (folders created). False with a reason when it cannot.
    bool Draw(const Picture& picture, const std::string& path, std::string* error);

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace democontent
