#pragma once
// The colouring page: the archive's line art copied into a fill canvas, filled where the child taps
// with the palette's current swatch, reset to blank, and shared (behind the parental gate).
#include "app/players/activities/Coloring_Color.h"
#include "app/players/activities/Pan.h"
#include "app/players/activities/Zoom.h"
#include "platform/core/Math.h"
#include "platform/core/Types.h"
#include "platform/render/Camera.h"
#include "platform/render/FillCanvas.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Velmoro::Engine::Contents::Activities::Coloring {

class Coloring_ColorPalette;

class Coloring_Controller : public platform::Component {
public:
    static inline const std::string SCREENSHOT_PREFIX = "Velmoro_Screenshot_";

    platform::Handle<Pan> PanController;
    platform::Handle<Zoom> ZoomController;
    platform::Handle<platform::ui::RawImage> Image;
    platform::Handle<platform::ui::Image> ColoringPageContainer;
    platform::Handle<platform::Camera> MyCamera;
    float ClickDistanceThreshold = 0.3f;
    platform::Event<Coloring_Color*> OnColorApplied;

    void Awake() override;

    void InitWithColoringPage(std::shared_ptr<platform::Texture> texture);
    // A tap on the page, at the pointer's position.
    void PointerClick();
    void Reset();
    // The page's "start again" button: asks first, in the interface language, and starts the page
    // again only on yes, so a stray tap does not wipe a child's colours.
    void AskToReset();
    void Share();

    // The tap's canvas pixel for a screen point (origin bottom-left), none when the point does not
    // reach the page's plane or no page is shown.
    std::optional<std::pair<int, int>> CanvasPixelAt(platform::Vector2 screen);
    // Fills at a screen point with the current swatch; false when nothing was painted.
    bool ApplyAt(platform::Vector2 screen);
    // The shared picture's name for a moment given in seconds since 1970.
    static std::string ScreenshotName(double secondsSince1970);

    const platform::FillCanvas* Canvas() const { return imageContainer.get(); }
    const std::shared_ptr<platform::Texture>& Original() const { return original; }

    static void Describe(platform::TypeBuilder<Coloring_Controller>& t) {
        t.Field("PanController", &Coloring_Controller::PanController)
            .Field("ZoomController", &Coloring_Controller::ZoomController)
            .Field("Image", &Coloring_Controller::Image)
            .Field("ColoringPageContainer", &Coloring_Controller::ColoringPageContainer)
            .Field("MyCamera", &Coloring_Controller::MyCamera)
            .Field("ClickDistanceThreshold", &Coloring_Controller::ClickDistanceThreshold)
            .Field("OnColorApplied", &Coloring_Controller::OnColorApplied)
            .Method("PointerClick", &Coloring_Controller::PointerClick)
            .Method("Reset", &Coloring_Controller::Reset)
            .Method("AskToReset", &Coloring_Controller::AskToReset)
            .Method("Share", &Coloring_Controller::Share);
    }

private:
    std::unique_ptr<platform::FillCanvas> imageContainer;
    std::shared_ptr<platform::Texture> original;
    platform::Handle<Coloring_ColorPalette> ColorPalette;
};

} // namespace Velmoro::Engine::Contents::Activities::Coloring
