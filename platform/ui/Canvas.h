#pragma once
// Canvases hold interface elements (objects with rect transforms). A screen-space canvas keeps its
// root rectangle the size of the screen divided by its scale factor, so an element's world
// coordinates are screen pixels (overlay) or the camera's world units (camera mode, placed in
// front of that camera). Canvases draw after every camera, in increasing sorting order; within one
// canvas, elements draw in hierarchy order (later on top). A nested canvas with overrideSorting
// draws, and is ray cast, with its own sorting order.
#include "platform/core/Types.h"
#include "platform/render/Camera.h"

#include <vector>

namespace platform::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    Handle<Camera> worldCamera;
    float planeDistance = 100;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetWorldCamera(Camera* camera) { worldCamera.Reset(camera); }
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // The canvas whose sorting order counts for this one (itself, or the nearest ancestor that
    // sorts on its own).
    Canvas& sortingCanvas();
    int effectiveSortingOrder() { return sortingCanvas().sortingOrder; }
    float scaleFactor();
    // The camera that shows it (none for overlays).
    Camera* eventCamera();

    // World point of an element of this canvas to screen pixels (origin bottom-left), and back.
    Vector2 WorldToScreen(Vector3 world);
    Vector3 ScreenToWorld(Vector2 screen);
    // An element's rectangle on screen.
    Rect ScreenRectOf(const RectTransform& rt);

    // Places the root rectangle for the screen (run before layout, drawing and ray casts).
    void UpdateRoot();
    static std::vector<Canvas*> AllEnabled();
    static void UpdateAll();

    static void Describe(TypeBuilder<Canvas>& t);
    long sequence() const { return sequence_; }

private:
    long sequence_ = 0;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Scales a root canvas: a constant factor, or the screen's size against a reference resolution
// (matchWidthOrHeight 0: width counts, 1: height counts, between: a logarithmic blend).
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;
    float ComputeScale(Vector2 screen) const;
    static void Describe(TypeBuilder<CanvasScaler>& t);
};

// Fades a subtree and switches its interaction and ray casts.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    static void Describe(TypeBuilder<CanvasGroup>& t);
};

class RectTransformUtility {
public:
    // A screen point in the local space of a rectangle, through the canvas that holds it (camera:
    // the camera to use, none for overlays). False when the rectangle is in no canvas and no
    // camera is given.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Camera* camera,
                                                   Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);
    static Vector2 WorldToScreenPoint(Camera* camera, Vector3 world);
};

Canvas* CanvasOf(const Object& object);

} // namespace platform::ui

PLATFORM_ENUM_NAMES(platform::ui::RenderMode, {"ScreenSpaceOverlay", platform::ui::RenderMode::ScreenSpaceOverlay},
                    {"ScreenSpaceCamera", platform::ui::RenderMode::ScreenSpaceCamera},
                    {"WorldSpace", platform::ui::RenderMode::WorldSpace})
PLATFORM_ENUM_NAMES(platform::ui::ScaleMode, {"ConstantPixelSize", platform::ui::ScaleMode::ConstantPixelSize},
                    {"ScaleWithScreenSize", platform::ui::ScaleMode::ScaleWithScreenSize})
