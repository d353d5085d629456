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
