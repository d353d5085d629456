#pragma once
// Drawn interface elements: images (a sprite, or a plain colour), texture images, and the masks
// that clip their children to their rectangle.
#include "platform/core/Types.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"

namespace platform::ui {

class Canvas;

// What a graphic draws with: the target and the screen mapping of its canvas.
struct UIDrawContext {
    RenderSystem& system;
    Canvas& canvas;
    float alpha = 1; // canvas groups above
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    std::shared_ptr<Material> material;
    // The graphic's own copy of its material (a new default one when it has none), made on first
    // use and again whenever another material was put in its place: what one element changes is
    // seen by no other element sharing the material.
    Material& InstanceMaterial();

    // The element's rectangle on screen (origin bottom-left); empty when it is in no canvas.
    Rect ScreenRect() const;
    Canvas* canvas() const;
    virtual void Draw(UIDrawContext& context) = 0;
    // Whether a screen point hits it (inside its rectangle by default).
    virtual bool Raycast(Vector2 screen) const;
    // Layout sizes (the toolkit's layout groups and size fitters ask).
    virtual float PreferredWidth() { return 0; }
    virtual float PreferredHeight() { return 0; }
    // Widgets fade a graphic for their state without touching its colour.
    float stateAlpha = 1;
    Color stateTint = Color::White();

    static void Describe(TypeBuilder<Graphic>& t);

protected:
    std::weak_ptr<Material> instance_;
    // The rectangle in target pixels (origin top-left).
    Rect TargetRect(UIDrawContext& context) const;
    Color DrawColor(UIDrawContext& context) const;
};

// Simple stretches the sprite over the rectangle; Filled shows a part of it (fillAmount); Sliced
// keeps the sprite's border corners at their size, stretches its edges along one axis and its
// middle both ways (a sprite without a border draws as Simple). A rectangle too small for the
// corners shrinks them all by one factor, so they keep their shape.
enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0; // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
    float fillAmount = 1;
    bool preserveAspect = false;
    // Sliced: one texture pixel of the border is 1 / pixelsPerUnitMultiplier interface units (then
    // scaled with the canvas), so a larger multiplier gives smaller corners from the same sprite.
    float pixelsPerUnitMultiplier = 1;
    bool fillCenter = true; // Sliced: off leaves the middle empty (a frame)

    // The rectangle takes the sprite's size in pixels.
    void SetNativeSize();
    void SetFillAmount(float value) { fillAmount = std::clamp(value, 0.0f, 1.0f); }
    void Draw(UIDrawContext& context) override;
    float PreferredWidth() override { return sprite ? sprite->rect().width : 0; }
    float PreferredHeight() override { return sprite ? sprite->rect().height : 0; }
    static void Describe(TypeBuilder<Image>& t);

private:
    void DrawSliced(UIDrawContext& context, Rect destination, Color color, const MaterialCut& cut);
};

// Shows a whole texture (not a sprite), or the part of it in uvRect. A render texture, when set,
// is shown instead (a camera's drawing, as it is this frame). With preserveAspect the texture is
// drawn as large as fits, centred, at its own shape (a video letterboxed in its frame); what is
// around it shows what lies behind.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    std::shared_ptr<RenderTexture> renderTexture;
    Rect uvRect{0, 0, 1, 1};
    bool preserveAspect = false;
    void Draw(UIDrawContext& context) override;
    static void Describe(TypeBuilder<RawImage>& t);
};

// Clips the children to the object's rectangle (and their ray casts). Mask also draws the graphic
// on its object unless showMaskGraphic is off.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
    static void Describe(TypeBuilder<Mask>& t);
};

class RectMask2D : public Component {};

// The largest rectangle of width:height's shape that fits in box, centred in it.
Rect FitInside(Rect box, float width, float height);

} // namespace platform::ui

PLATFORM_ENUM_NAMES(platform::ui::ImageType, {"Simple", platform::ui::ImageType::Simple},
                    {"Filled", platform::ui::ImageType::Filled}, {"Sliced", platform::ui::ImageType::Sliced})
PLATFORM_ENUM_NAMES(platform::ui::FillMethod, {"Horizontal", platform::ui::FillMethod::Horizontal},
                    {"Vertical", platform::ui::FillMethod::Vertical},
                    {"Radial360", platform::ui::FillMethod::Radial360})
