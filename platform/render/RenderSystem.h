#pragma once
// The render facility's system: it owns the SDL window and renderer and draws every frame.
// Windowed it opens a window of the emulated device's size (setting "device": "phone" or
// "tablet"; "screenWidth", "screenHeight" and "screenDpi" override the preset), scaled down to
// fit the desktop. Headless (RuntimeOptions::headless or --headless) it uses SDL's offscreen
// video driver with the accelerated renderer, falling back to the software renderer on a memory
// surface. Either way the frame is drawn into a target of the device's size, so read-backs and
// screenshots have the device's pixels whatever the window's size.
#include "platform/core/Handle.h"
#include "platform/core/Runtime.h"
#include "platform/render/Texture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Surface;

namespace platform {

class Material;
class Sprite;

struct OpaqueRows;

// One textured quad in target pixels (origin top-left, y down), as SDL draws it.
struct DrawQuad {
    SDL_Texture* texture = nullptr;
    Rect source;      // texture pixels, origin top-left
    Rect destination; // target pixels, origin top-left
    float angle = 0;  // degrees, clockwise on screen
    Vector2 center;   // rotation centre, relative to destination's corner
    bool flipX = false, flipY = false;
    Color color = Color::White();
    // Every source pixel the quad samples is opaque (when the whole texture is not).
    bool opaqueSource = false;
};

// Something the cameras draw besides sprite renderers (particles), sorted with them by sorting
// layer, order in layer, nearer z, then enable sequence.
struct WorldDrawable {
    int layer = 0, order = 0;
    float z = 0;
    long sequence = 0;
    std::function<void(class RenderSystem&, const class Camera&)> draw;
    // The cameras' own sprite renderers are drawn by the system itself (no callable each).
    Handle<class SpriteRenderer> sprite;
};

class RenderSystem : public System {
public:
    explicit RenderSystem(Runtime& runtime);
    ~RenderSystem() override;

    static RenderSystem* Current();

    void Render() override;
    void EndOfFrame() override;

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Window* Window() const { return window_; }
    bool Accelerated() const { return accelerated_; }
    const std::string& BackendName() const { return backend_; }
    // The device's size in pixels (the frame's size).
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Changes the emulated screen (tests, benchmarks).
    void Resize(int width, int height, float dpi);

    // The frame as drawn so far (rows top to bottom), or a block of it (origin bottom-left,
    // clamped to the frame).
    Image ReadFrame() const;
    Image ReadPixels(Rect block) const;
    // The current target: a render texture being drawn into, else the frame.
    Image ReadCurrentTarget(Rect block) const;
    bool SaveScreenshot(const std::string& path) const;

    // Drawing into the current target (render facility and interface toolkit).
    void Draw(const DrawQuad& quad);
    void FillRect(Rect destination, Color color);         // target pixels, origin top-left
    void DrawLine(Vector2 from, Vector2 to, Color color); // target pixels, origin top-left, alpha-blended
    // Where a texture is opaque, as its owner last uploaded it: drawn at full alpha, an opaque
    // part replaces what lies under it instead of blending with it. The picture is the same; a
    // software rasteriser (the headless renderer) then skips reading the target back, most of a
    // full-screen layer's cost. The span lives as long as the texture (nullptr: blend it all).
    static void MarkOpaque(SDL_Texture* texture, const OpaqueRows* rows);
    // Intersects the clip with a rectangle (target pixels, origin top-left) until the matching Pop.
    void PushClip(Rect clip);
    void PopClip();
    int TargetWidth() const;
    int TargetHeight() const;
    // Target switching, for render textures.
    void PushTarget(RenderTexture* target);
    void PopTarget();
    RenderTexture* CurrentRenderTexture() const;

    // Uploads a texture's pixels to the renderer now, so that its first draw does not pay for it
    // (objects prepared ahead of the frame that shows them).
    void Upload(const Texture& texture) const;

    // Draws a sprite at a world placement as seen by a camera's pixels-per-unit, with a material.
    // Used by sprite renderers; public for tools that draw a sprite directly.
    void DrawSprite(const Sprite& sprite, const class Transform& transform, Color color, bool flipX, bool flipY,
                    const Material* material, const class Camera& camera);

    // Draws a picture centred on a world point, size world units tall (its width by the sprite's
    // aspect), as a camera sees it: a particle. No sprite: a filled square.
    void DrawBillboard(const Sprite* sprite, Vector3 position, float size, Color color, const class Camera& camera);
    // Sources of world drawables, asked once per frame in order (a facility above render: the
    // particles). A source registered again at the same order replaces the one there.
    using WorldDrawableSource = std::function<void(std::vector<WorldDrawable>&)>;
    static void RegisterWorldDrawables(int order, WorldDrawableSource source);

    // Drawers called after the cameras each frame, by order (the interface toolkit's canvases). A
    // drawer registered again at the same order replaces the one there.
    using OverlayDrawer = std::function<void(RenderSystem&)>;
    static void RegisterOverlay(int order, OverlayDrawer drawer);

    // The renderer generation: changes whenever a renderer is made, so textures re-upload.
    static std::uint64_t Generation();
    // Frames drawn by this system.
    long FramesDrawn() const { return frames_; }

private:
    void CreateDevice(bool headless);
    void CreateFrameTarget();
    void ApplyClip();
    void DrawCameras();
    // Draws a quad as bands of rows, its opaque middle unblended; false when not worth it.
    bool DrawInBands(SDL_Texture* texture, const OpaqueRows& rows, const SDL_Rect& src, const SDL_FRect& dst);
    // Whether r (target pixels, origin top-left) lies wholly outside the current target.
    bool BesideTarget(const SDL_FRect& r) const;
    // Whether a fill of r is a clear of the current target: it covers the target and the clip.
    bool ClearsTarget(const SDL_FRect& r) const;

    Runtime& runtime_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    bool accelerated_ = false;
    bool headless_ = true;
    void (*glFlush_)() = nullptr; // an OpenGL renderer's, for headless frames that are never presented
    std::string backend_;
    int width_ = 0, height_ = 0;
    float dpi_ = 0;
    long frames_ = 0;
    bool screenshotWritten_ = false;
    std::vector<Rect> clips_;
    std::vector<RenderTexture*> targets_;
};

} // namespace platform
