#pragma once
// Orthographic cameras. orthographicSize is half the view's height in world units; the view's
// width follows from the target's aspect. Screen points are pixels with the origin at the
// bottom-left of the target, as input reports them.
#include "platform/core/Types.h"
#include "platform/render/Texture.h"

#include <functional>
#include <memory>

namespace platform {

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5;
    float depth = 0; // cameras draw in increasing depth
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Rect rect{0, 0, 1, 1}; // the normalised viewport within the target
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera tagged "MainCamera" (else the first enabled camera), or none.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    // Sizes ≤ 0 are clamped to 0.01 with a warning.
    void SetOrthographicSize(float size);
    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const; // in target pixels, origin bottom-left
    float aspect() const;
    float PixelsPerUnit() const; // target pixels per world unit

    Vector3 WorldToScreenPoint(Vector3 world) const;  // z: the distance in front of the camera
    Vector3 ScreenToWorldPoint(Vector3 screen) const; // z: the depth in front of the camera
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const { return ScreenToWorldPoint(ViewportToScreenPoint(viewport)); }
    // The world rectangle the camera sees.
    Rect WorldView() const;

    // Called after this camera has drawn, with its target still current (read-backs go there).
    int AddAfterRender(std::function<void(Camera&)> callback);
    void RemoveAfterRender(int id);
    void RunAfterRender();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Camera>& t);

private:
    std::vector<std::pair<int, std::function<void(Camera&)>>> afterRender_;
    int nextCallback_ = 0;
};

} // namespace platform

PLATFORM_ENUM_NAMES(platform::CameraClearFlags, {"SolidColor", platform::CameraClearFlags::SolidColor},
                    {"Nothing", platform::CameraClearFlags::Nothing})
