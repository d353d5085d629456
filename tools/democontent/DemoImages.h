#pragma once
// Draws the demo's pictures: an illustrated scene of a subject (DemoIllustrations.h), with lines
// of text only where a real picture carries them (the banner's name).
#include <memory>
#include <string>
#include <vector>

namespace democontent {

struct Picture {
    int width = 512;
    int height = 512;
    unsigned seed = 1;              // background, shapes and their places when there is no subject
    std::vector<std::string> lines; // drawn centred from the top, the first one largest
    bool jpeg = false;              // else PNG
    // The lines' size relative to the short side (the first a ninth of it, the others a sixteenth);
    // a wide, short picture such as a banner reads at a larger scale.
    float textScale = 1.0f;
    // The illustrated scene (SubjectFor); empty draws coloured shapes from the seed.
    std::string subject;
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
