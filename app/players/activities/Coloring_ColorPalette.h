#pragma once
// The palette offered beside a colouring page or the drawing brushes, from the archive's "Colors".
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/render/Texture.h"

#include <memory>
#include <vector>

namespace Velmoro::Engine::Contents::Activities::Coloring {

struct Coloring_ColorPaletteData {
    std::vector<platform::Color> Colors;

    static void Describe(platform::TypeBuilder<Coloring_ColorPaletteData>& t) {
        t.Field("Colors", &Coloring_ColorPaletteData::Colors);
    }
};

class Coloring_ColorPalette : public platform::Component {
public:
    std::vector<platform::Color> Colors;

    void InitColors(const Coloring_ColorPaletteData& data) { Colors = data.Colors; }

    static void Describe(platform::TypeBuilder<Coloring_ColorPalette>&) {}
};

// The colouring page's controller, which receives the line art.
class Coloring_Controller : public platform::Component {
public:
    std::shared_ptr<platform::Texture> ColoringPage;

    void InitWithColoringPage(std::shared_ptr<platform::Texture> page) { ColoringPage = std::move(page); }

    static void Describe(platform::TypeBuilder<Coloring_Controller>&) {}
};

} // namespace Velmoro::Engine::Contents::Activities::Coloring
