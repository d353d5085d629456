/*
 * Draws each frame with SDL into a texture of the device's size, then stretches it onto the window
 * or, when headless, just flushes the commands. Render runs the cameras by depth and then the
 * registered overlays. Targets and clips are two stacks whose tops say where drawing goes; a null
 * target stands for the frame texture. World and texture coordinates count y upwards and SDL
 * counts it downwards, so the drawing and read-back code flips y against the target's height.
 * Uploaded textures belong to one SDL renderer, and a process-wide generation number rises
 * whenever that renderer is made, replaced or destroyed.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace platform {
namespace {

// The system constructed last. The destructor clears it only if it still points to the one going
// away, so an older system's end does not hide a newer one.
RenderSystem* gCurrent = nullptr;
// Kept outside the class so that the count goes on rising across systems and an old upload cannot
// match a new renderer's number.
std::uint64_t gGeneration = 1;

std::map<int, RenderSystem::OverlayDrawer>& Overlays() {
    // Made on first use, so a drawer can be registered during static initialisation, whatever
    // order the files are initialised in. The map's keys give the drawing order.
    static std::map<int, RenderSystem::OverlayDrawer> overlays;
    return overlays;
}

struct DevicePreset {
    int width, height;
    float dpi;
};

DevicePreset PresetFor(const std::string& device) {
    if (device == "tablet") return {1536, 2048, 320};
    if (device != "phone") Log::Warning("Unknown device preset '" + device + "', using the phone");
    return {1080, 1920, 420};
}

// SDL's video part is started once per process and outlives any one RenderSystem; it is shut down
// at exit.
bool gVideoStarted = false;
std::string gVideoDriver;

bool StartVideo(bool headless) {
    if (gVideoStarted) {
        // The driver cannot change within a process; a headless run after a windowed one keeps it.
        return true;
    }
    // Hints have to be set before SDL_InitSubSystem, which is where the video driver is chosen.
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The engine makes the mouse from touches itself (the touch-as-mouse switch).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With batching SDL queues draw calls until something flushes them, which is why Render ends
    // with a flush when it does not present.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Video start failed: ") + SDL_GetError());
        return false;
    }
    gVideoStarted = true;
    // The driver's name can be null, and building a std::string from null is undefined.
    gVideoDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    std::atexit([] { SDL_Quit(); });
    return true;
}

SDL_FRect ToSdl(const Rect& r) { return SDL_FRect{r.x, r.y, r.width, r.height}; }

// A colour channel as the renderer takes it.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Reads a block of the current render target, with x and y counted from its top-left corner. SDL
// delivers the rows top to bottom, and a pitch of w * 4 packs them without gaps, just as Image
// stores them. An empty block or a failed read gives an empty image.
Image ReadTarget(SDL_Renderer* renderer, int x, int y, int w, int h) {
    Image img(std::max(0, w), std::max(0, h));
    if (img.Empty()) return img;
    SDL_Rect r{x, y, w, h};
    if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) {
        Log::Error(std::string("Read-back failed: ") + SDL_GetError());
        return Image();
    }
    return img;
}

} // namespace

RenderSystem* RenderSystem::Current() { return gCurrent; }
std::uint64_t RenderSystem::Generation() { return gGeneration; }

// Registering again under the same order replaces the earlier drawer.
void RenderSystem::RegisterOverlay(int order, OverlayDrawer drawer) { Overlays()[order] = std::move(drawer); }

RenderSystem::RenderSystem(Runtime& runtime) : runtime_(runtime) {
    headless_ = runtime.Options().headless || Settings::Command().headless;
    DevicePreset preset = PresetFor(Settings::GetString("device", "phone"));
    width_ = static_cast<int>(Settings::GetNumber("screenWidth", preset.width));
    height_ = static_cast<int>(Settings::GetNumber("screenHeight", preset.height));
    dpi_ = static_cast<float>(Settings::GetNumber("screenDpi", preset.dpi));
    // Replaces both sizes when either is unusable, so a width of 1200 with a height of 0 gives the
    // preset's 1080 x 1920 and not a mix of the two shapes.
    if (width_ <= 0 || height_ <= 0) width_ = preset.width, height_ = preset.height;
    if (dpi_ <= 0) dpi_ = preset.dpi;
    ++gGeneration;
    gCurrent = this;
    CreateDevice(headless_);
    // Set even if no device could be made, so code that asks for the screen's size still gets one.
    Screen::SetSize(width_, height_, dpi_);
}

RenderSystem::~RenderSystem() {
    const std::string& shot = Settings::Command().screenshot;
    // Covers a run that ended before the requested frame, or that asked for a screenshot without a
    // frame count. It has to come before the frame texture is destroyed, because it reads from it.
    if (!shot.empty() && !screenshotWritten_ && frames_ > 0) SaveScreenshot(shot);
    // Taken down in dependency order: the frame belongs to the renderer, and the renderer draws on
    // the surface or the window.
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    ++gGeneration; // every texture's upload belonged to this renderer
    if (gCurrent == this) gCurrent = nullptr;
}

// Makes the window, then the best renderer available: accelerated on the window, else software.
// Software draws on a surface of its own when headless or without a window, and on the window
// otherwise. If nothing works renderer_ stays null, and the drawing methods return early on that.
void RenderSystem::CreateDevice(bool headless) {
    if (!StartVideo(headless)) return;
    int winW = width_, winH = height_;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (headless) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        // Fit the device's screen on the desktop, keeping its shape.
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // Shrinks but does not enlarge, and leaves 8% of the desktop free. A 1080 x 1920
            // device on a usable 1920 x 1040 gets the scale 0.92 * 1040 / 1920, about 0.498, so a
            // window of 538 x 956. The frame texture keeps the full device size.
            float scale = std::min({1.0f, 0.92f * usable.w / width_, 0.92f * usable.h / height_});
            winW = std::max(1, static_cast<int>(width_ * scale));
            winH = std::max(1, static_cast<int>(height_ * scale));
        }
        flags |= SDL_WINDOW_RESIZABLE;
    }
    window_ = SDL_CreateWindow("Velmoro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH, flags);
    const bool forceSoftware = Settings::GetString("renderer", "") == "software";
    if (window_ && !forceSoftware)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer_) {
        accelerated_ = true;
    } else {
        if (!forceSoftware)
            Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "), drawing in software");
        if (headless || !window_) {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
            if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        } else {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
    }
    if (!renderer_) {
        Log::Error(std::string("No renderer could be made: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) backend_ = info.name;
    // Matches by prefix because SDL has more than one OpenGL renderer, such as opengl and
    // opengles2. With other renderers glFlush_ is not looked up here.
    if (accelerated_ && backend_.rfind("opengl", 0) == 0)
        glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    Log::Info("Renderer " + backend_ + " on video driver " + gVideoDriver + ", " + std::to_string(width_) + "x" +
              std::to_string(height_) + (headless ? " (headless)" : ""));
    CreateFrameTarget();
}

void RenderSystem::CreateFrameTarget() {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!frame_) {
        Log::Error(std::string("No frame target: ") + SDL_GetError());
        return;
    }
    // A new target texture has undefined contents, so it is cleared to opaque black. The frame is
    // left as the current render target.
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void RenderSystem::Resize(int width, int height, float dpi) {
    // A size of 0 or less is ignored altogether, while a dpi of 0 or less only keeps the old dpi.
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    if (dpi > 0) dpi_ = dpi;
    if (renderer_) {
        if (surface_) {
            // The software renderer draws on its surface: make both again at the new size.
            SDL_DestroyTexture(frame_);
            // The old texture is already gone, so the pointer must be cleared or CreateFrameTarget
            // would destroy it a second time.
            frame_ = nullptr;
            SDL_DestroyRenderer(renderer_);
            SDL_FreeSurface(surface_);
            // Uploads made for the old renderer went with it. When the renderer draws on a window
            // it stays, so the uploads stay valid and only the frame texture is replaced.
            ++gGeneration;
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
            renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        }
        if (renderer_) CreateFrameTarget();
    }
    Screen::SetSize(width_, height_, dpi_);
}

int RenderSystem::TargetWidth() const {
    RenderTexture* rt = CurrentRenderTexture();
    return rt ? rt->width() : width_;
}
int RenderSystem::TargetHeight() const {
    RenderTexture* rt = CurrentRenderTexture();
    return rt ? rt->height() : height_;
}
// Null means the frame, either because the stack is empty or because a null target was pushed.
// TargetWidth and TargetHeight then answer with the frame's size.
RenderTexture* RenderSystem::CurrentRenderTexture() const { return targets_.empty() ? nullptr : targets_.back(); }

void RenderSystem::PushTarget(RenderTexture* target) {
    // Pushed even without a renderer, so that pushes and pops stay balanced and the target's size
    // is still right.
    targets_.push_back(target);
    if (!renderer_) return;
    SDL_SetRenderTarget(renderer_, target ? target->Native(renderer_) : frame_);
    // Switching the target in SDL does not carry the clip along, so it is set again after each
    // switch.
    ApplyClip();
}

void RenderSystem::PopTarget() {
    if (!targets_.empty()) targets_.pop_back();
    if (!renderer_) return;
    RenderTexture* rt = CurrentRenderTexture();
    SDL_SetRenderTarget(renderer_, rt ? rt->Native(renderer_) : frame_);
    ApplyClip();
}

// Narrows the clip to the part shared with the one below it, so a nested clip cannot show more
// than its parent. Under a parent spanning x 0 to 100, a clip at x 80 with width 50 becomes 80 to
// 100. Clips that do not meet give a size of 0 instead of a negative one. The rectangle is in
// target pixels from the top-left.
void RenderSystem::PushClip(Rect clip) {
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        float x0 = std::max(o.x, clip.x), y0 = std::max(o.y, clip.y);
        float x1 = std::min(o.xMax(), clip.xMax()), y1 = std::min(o.yMax(), clip.yMax());
        clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    clips_.push_back(clip);
    ApplyClip();
}

void RenderSystem::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void RenderSystem::ApplyClip() {
    if (!renderer_) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    // Rounds outwards so that partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to 21, a
    // width of 11.
    SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
               static_cast<int>(std::ceil(c.xMax()) - std::floor(c.x)),
               static_cast<int>(std::ceil(c.yMax()) - std::floor(c.y))};
    if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-10, -10, 1, 1}; // nothing is visible
    SDL_RenderSetClipRect(renderer_, &r);
}

void RenderSystem::Upload(const Texture& texture) const {
    if (renderer_) texture.Native(renderer_);
}

void RenderSystem::MarkOpaque(SDL_Texture* texture, const OpaqueRows* rows) {
    // SDL keeps the bare pointer, not a copy, so the rows must live as long as the texture can be
    // drawn. The const is cast away only because SDL takes a void pointer; Draw reads it back as
    // const.
    if (texture) SDL_SetTextureUserData(texture, const_cast<OpaqueRows*>(rows));
}

// The common end of the textured draws: skips what cannot be seen, then picks the cheapest way to
// copy the rest. An unblended copy is used when every source pixel and the tint are opaque, bands
// when only the middle rows are, and a blended copy otherwise. The destination is in target pixels
// with the origin at the top-left.
void RenderSystem::Draw(const DrawQuad& q) {
    if (!renderer_ || !q.texture) return;
    Uint8 a = ToByte(q.color.a);
    // Tested after rounding to a byte, so an alpha of 0.001 is skipped as well.
    if (a == 0 || q.destination.width == 0 || q.destination.height == 0) return;
    // Only textures set user data, and only to their opaque rows (render textures set none).
    const auto* rows = static_cast<const OpaqueRows*>(SDL_GetTextureUserData(q.texture));
    const bool opaque = a == 255 && (q.opaqueSource || (rows && rows->Whole()));
    // Tint and alpha are kept on the SDL texture from one draw to the next, so both are set for
    // each draw.
    SDL_SetTextureColorMod(q.texture, ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b));
    SDL_SetTextureAlphaMod(q.texture, a);
    // SDL takes the source in whole pixels, so it is rounded to the nearest; a part thinner than
    // half a pixel rounds to nothing and is not drawn.
    SDL_Rect src{static_cast<int>(std::lround(q.source.x)), static_cast<int>(std::lround(q.source.y)),
                 static_cast<int>(std::lround(q.source.width)), static_cast<int>(std::lround(q.source.height))};
    if (src.w <= 0 || src.h <= 0) return;
    SDL_FRect dst = ToSdl(q.destination);
    // A quad beside the target (a panel slid away) costs the renderer its setup for nothing.
    if (q.angle == 0 && BesideTarget(dst)) return;
    SDL_FPoint center{q.center.x, q.center.y};
    int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    if (q.angle == 0 && flip == 0 && !opaque && a == 255 && rows && DrawInBands(q.texture, *rows, src, dst)) return;
    // Has to follow the attempt at bands, which sets blend modes of its own on the same texture.
    SDL_SetTextureBlendMode(q.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (q.angle == 0 && flip == 0) SDL_RenderCopyF(renderer_, q.texture, &src, &dst);
    else SDL_RenderCopyExF(renderer_, q.texture, &src, &dst, q.angle, &center, static_cast<SDL_RendererFlip>(flip));
}

bool RenderSystem::DrawInBands(SDL_Texture* texture, const OpaqueRows& rows, const SDL_Rect& src,
                               const SDL_FRect& dst) {
    // Worth it for a big picture with rounded or soft top and bottom edges (a cover): its
    // opaque middle, less the row filtering blends with each neighbour, drawn unblended.
    if (dst.w * dst.h < 16384) return false;
    // For a source of rows 0 to 200 with rows.top 20 and rows.bottom 180, the middle runs from 21
    // to 179. Its 158 rows are at least half of the 200, so three bands are drawn. At a
    // destination height of 400 the scale is 2 and the middle starts 42 pixels down.
    const int top = std::max(src.y, rows.top + 1), bottom = std::min(src.y + src.h, rows.bottom - 1);
    if ((bottom - top) * 2 < src.h) return false;
    const float scale = dst.h / static_cast<float>(src.h);
    auto band = [&](int from, int to, SDL_BlendMode mode) {
        // A source that begins or ends inside the opaque rows has no soft band on that side.
        if (to <= from) return;
        const SDL_Rect s{src.x, from, src.w, to - from};
        const SDL_FRect d{dst.x, dst.y + static_cast<float>(from - src.y) * scale, dst.w,
                          static_cast<float>(to - from) * scale};
        SDL_SetTextureBlendMode(texture, mode);
        SDL_RenderCopyF(renderer_, texture, &s, &d);
    };
    band(src.y, top, SDL_BLENDMODE_BLEND);
    band(top, bottom, SDL_BLENDMODE_NONE);
    band(bottom, src.y + src.h, SDL_BLENDMODE_BLEND);
    return true;
}

void RenderSystem::FillRect(Rect destination, Color color) {
    if (!renderer_) return;
    const Uint8 a = ToByte(color.a);
    // An opaque colour replaces what is below it, so blending would be wasted work.
    SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), a);
    SDL_FRect r = ToSdl(destination);
    if (BesideTarget(r)) return;
    // An opaque colour over the whole target (a screen's background) is a clear, which a renderer
    // does far faster than it fills.
    if (a == 255 && ClearsTarget(r)) SDL_RenderClear(renderer_);
    else SDL_RenderFillRectF(renderer_, &r);
}

void RenderSystem::DrawLine(Vector2 from, Vector2 to, Color color) {
    if (!renderer_ || color.a <= 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y);
}

bool RenderSystem::BesideTarget(const SDL_FRect& r) const {
    // Touching an edge counts as outside, since a rectangle ending exactly at 0 or starting at the
    // target's width covers no pixel.
    return r.x >= static_cast<float>(TargetWidth()) || r.y >= static_cast<float>(TargetHeight()) || r.x + r.w <= 0 ||
           r.y + r.h <= 0;
}

// Whether a fill of r may be replaced by clearing the current target. The rectangle has to cover
// the whole target, and may reach beyond it: x = -5 with width 1090 covers a target 1080 wide.
bool RenderSystem::ClearsTarget(const SDL_FRect& r) const {
    const float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
    auto covers = [&](float x, float y, float rw, float rh) { return x <= 0 && y <= 0 && x + rw >= w && y + rh >= h; };
    if (!covers(r.x, r.y, r.w, r.h)) return false;
    // A clear ignores the clip: only a clip that hides nothing lets it stand for the fill.
    return clips_.empty() || covers(clips_.back().x, clips_.back().y, clips_.back().width, clips_.back().height);
}

// Places a sprite by its pivot: the pivot goes from world units to target pixels, the part kept by
// the material is laid out around it, and the result goes to Draw as one quad. Size comes from the
// world scale and the camera's pixels per unit. A missing or destroyed texture, a fully cut sprite
// or a scale of 0 draws nothing.
void RenderSystem::DrawSprite(const Sprite& sprite, const Transform& transform, Color color, bool flipX, bool flipY,
                              const Material* material, const Camera& camera) {
    const auto& texture = sprite.texture();
    if (!texture || texture->IsDestroyed() || texture->width() == 0) return;
    MaterialCut cut = CutOf(material);
    if (cut.Empty()) return;
    Vector3 scale = transform.lossyScale();
    if (scale.x == 0 || scale.y == 0) return;
    // A negative scale mirrors the sprite. It is turned into a flip here, and the size below uses
    // the absolute value; together with a flip already asked for it cancels out.
    if (scale.x < 0) flipX = !flipX;
    if (scale.y < 0) flipY = !flipY;
    const float ppu = camera.PixelsPerUnit();
    const Rect view = camera.pixelRect();
    const Vector3 cam = camera.transform().position();
    const Vector3 pos = transform.position();
    const float targetH = static_cast<float>(TargetHeight());
    // The pivot's place in target pixels (origin top-left).
    const float px = view.x + view.width / 2 + (pos.x - cam.x) * ppu;
    // With a target 1920 high, a full view, the camera at 0 and 192 pixels per unit, a sprite at y
    // = 2 lands at 1920 - (960 + 384) = 576 from the top.
    const float py = targetH - (view.y + view.height / 2 + (pos.y - cam.y) * ppu);

    const Rect sr = sprite.rect();
    const Vector2 size = sprite.worldSize();
    const Vector2 pivot = sprite.pivot();
    // The kept part in sprite-local units (pivot at 0), before flipping.
    float x0 = (cut.u0 - pivot.x) * size.x, x1 = (cut.u1 - pivot.x) * size.x;
    float y0 = (cut.v0 - pivot.y) * size.y, y1 = (cut.v1 - pivot.y) * size.y;
    // Flipping mirrors the kept span about the pivot. With a width of 2, the pivot in the middle
    // and the left quarter cut, -0.5 to 1 becomes -1 to 0.5, so the gap moves to the right side.
    if (flipX) std::swap(x0, x1), x0 = -x0, x1 = -x1;
    if (flipY) std::swap(y0, y1), y0 = -y0, y1 = -y1;
    const float sx = std::fabs(scale.x) * ppu, sy = std::fabs(scale.y) * ppu;

    DrawQuad q;
    q.texture = texture->NativeFor(renderer_, material);
    // The source rectangle is counted from the texture's top. In a texture 100 high, an uncut
    // sprite at y = 20 with height 30 starts at row 100 - 50 = 50.
    q.source = Rect(sr.x + cut.u0 * sr.width, texture->height() - (sr.y + cut.v1 * sr.height),
                    (cut.u1 - cut.u0) * sr.width, (cut.v1 - cut.v0) * sr.height);
    q.destination = Rect(px + x0 * sx, py - y1 * sy, (x1 - x0) * sx, (y1 - y0) * sy);
    // SDL turns clockwise for positive angles, with y pointing down, so the world angle changes
    // its sign.
    q.angle = -transform.rotation();
    // SDL wants the turning point relative to the destination's corner. Taking it from the pivot
    // keeps a cut sprite turning about the same place as a whole one.
    q.center = Vector2(px - q.destination.x, py - q.destination.y);
    q.flipX = flipX;
    q.flipY = flipY;
    Color c = color;
    // The material's colour is multiplied in before TintOf, so the greyscale shader turns both
    // colours grey.
    if (material) c = TintOf(material, c * material->color);
    c.a *= cut.alpha;
    q.color = c;
    // The rectangle of a turned quad does not bound what it covers, so only unturned ones are
    // dropped here.
    if (q.angle == 0) {
        // Nothing to draw outside the target.
        if (q.destination.xMax() < 0 || q.destination.yMax() < 0 || q.destination.x > TargetWidth() ||
            q.destination.y > targetH)
            return;
    }
    Draw(q);
}

namespace {
std::map<int, RenderSystem::WorldDrawableSource>& WorldSources() {
    static std::map<int, RenderSystem::WorldDrawableSource> sources;
    return sources;
}
} // namespace

void RenderSystem::RegisterWorldDrawables(int order, WorldDrawableSource source) {
    // One source per order number: a second registration under the same number replaces the first.
    WorldSources()[order] = std::move(source);
}

// Draws an upright quad centred on a world position; the sprite's pivot is not used. The size is
// the height in world units, and the width follows the sprite's shape: 64 x 32 pixels at size 1
// and 100 pixels per unit gives 200 x 100. Without a usable texture a plain square of the colour
// is filled instead.
void RenderSystem::DrawBillboard(const Sprite* sprite, Vector3 position, float size, Color color,
                                 const Camera& camera) {
    if (size <= 0 || color.a <= 0) return;
    const float ppu = camera.PixelsPerUnit();
    const Rect view = camera.pixelRect();
    const Vector3 cam = camera.transform().position();
    const float targetH = static_cast<float>(TargetHeight());
    const float px = view.x + view.width / 2 + (position.x - cam.x) * ppu;
    const float py = targetH - (view.y + view.height / 2 + (position.y - cam.y) * ppu);
    const float h = size * ppu;
    float w = h;
    DrawQuad q;
    if (sprite && sprite->texture() && !sprite->texture()->IsDestroyed() && sprite->texture()->width() > 0) {
        const Rect sr = sprite->rect();
        if (sr.height > 0) w = h * sr.width / sr.height;
        q.texture = sprite->texture()->Native(renderer_);
        q.source = Rect(sr.x, sprite->texture()->height() - sr.yMax(), sr.width, sr.height);
    }
    q.destination = Rect(px - w / 2, py - h / 2, w, h);
    if (q.destination.xMax() < 0 || q.destination.yMax() < 0 || q.destination.x > TargetWidth() ||
        q.destination.y > targetH)
        return;
    q.color = color;
    if (q.texture) Draw(q);
    else FillRect(q.destination, color);
}

// Gathers everything in the world into one sorted list, then draws that list once for each camera.
void RenderSystem::DrawCameras() {
    auto cameras = Camera::allCameras();
    // The stable sort keeps cameras of equal depth in the order allCameras gave them.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    std::vector<WorldDrawable> drawables;
    for (SpriteRenderer* sr : SpriteRenderer::InDrawOrder()) {
        if (!sr->sprite) continue;
        // The list outlives calls into other code, such as drawables and after-render callbacks,
        // which may destroy a sprite renderer. It therefore holds a handle, which is looked up
        // again just before drawing.
        drawables.push_back({sr->SortingLayerValue(),
                             sr->sortingOrder,
                             sr->transform().position().z,
                             sr->enableSequence(),
                             {},
                             Handle<SpriteRenderer>(sr)});
    }
    const size_t spriteCount = drawables.size();
    for (const auto& [order, source] : WorldSources()) source(drawables);
    // The sprites came sorted; only others make a merge needed.
    if (drawables.size() > spriteCount)
        std::stable_sort(drawables.begin(), drawables.end(), [](const WorldDrawable& a, const WorldDrawable& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z; // farther first
            return a.sequence < b.sequence;
        });
    for (Camera* camera : cameras) {
        // The target comes first because TargetHeight below asks for the one on top of the stack.
        PushTarget(camera->targetTexture.get());
        Rect view = camera->pixelRect();
        const float th = static_cast<float>(TargetHeight());
        // Keeps the camera inside its viewport. A view over the lower half of a target 1920 high
        // has y = 0 and height 960, which becomes a top of 1920 - 960 = 960.
        PushClip(Rect(view.x, th - view.yMax(), view.width, view.height));
        if (camera->clearFlags == CameraClearFlags::SolidColor) {
            // Without blending the background's own alpha is written too, so a render texture can
            // be given a transparent background.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            Color bg = camera->backgroundColor;
            SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), ToByte(bg.a));
            SDL_FRect r{view.x, th - view.yMax(), view.width, view.height};
            // A camera over the whole target clears it: a renderer clears far faster than it fills.
            if (ClearsTarget(r)) SDL_RenderClear(renderer_);
            else SDL_RenderFillRectF(renderer_, &r);
        }
        for (const WorldDrawable& d : drawables) {
            // An entry without a draw function is a sprite; those from other sources draw
            // themselves.
            if (!d.draw) {
                const SpriteRenderer* r = d.sprite.Get();
                if (r && r->sprite)
                    DrawSprite(*r->sprite, r->transform(), r->color, r->flipX, r->flipY, r->sharedMaterial().get(),
                               *camera);
            } else {
                d.draw(*this, *camera);
            }
        }
        // Runs before the pops, so that ReadCurrentTarget called from a callback reads what this
        // camera has drawn.
        camera->RunAfterRender();
        PopClip();
        PopTarget();
    }
}

void RenderSystem::Render() {
    if (!renderer_ || !frame_) return;
    ++frames_;
    // Starts from empty stacks, so a push left without its pop does not carry over into the next
    // frame. The same is done after the overlays, so the screenshot and the window copy start from
    // the frame with no clip.
    targets_.clear();
    clips_.clear();
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    DrawCameras();
    for (auto& [order, draw] : Overlays()) draw(*this);
    targets_.clear();
    clips_.clear();
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_RenderSetClipRect(renderer_, nullptr);

    const CommandLine& cmd = Settings::Command();
    // frames_ was raised at the top, so it counts from 1: a count of 3 saves during the third
    // call. If writing fails the flag stays false and the destructor tries once more.
    if (!cmd.screenshot.empty() && cmd.frames > 0 && frames_ == cmd.frames) {
        if (SaveScreenshot(cmd.screenshot)) screenshotWritten_ = true;
    }
    if (!headless_ && window_) {
        // Show the frame on the window, scaled to its size.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        SDL_SetRenderTarget(renderer_, frame_);
    } else {
        SDL_RenderFlush(renderer_);
        // SDL_RenderFlush only hands SDL's batch to OpenGL. Without a present nothing ever submits
        // the driver's own queue: llvmpipe under the offscreen driver then kept every frame's
        // commands, about 100 KB a frame at phone size. A present's swap does this on a window.
        if (glFlush_ && SDL_GL_GetCurrentContext()) glFlush_();
    }
}

void RenderSystem::EndOfFrame() {}

Image RenderSystem::ReadFrame() const {
    return ReadPixels(Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)));
}

// Copies a block of the frame, given from the bottom-left, whatever target is current, and puts
// that target back afterwards. Parts outside the frame are cut off, so the image can be smaller
// than asked for, or empty.
Image RenderSystem::ReadPixels(Rect block) const {
    if (!renderer_ || !frame_) return Image();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    int x0 = std::clamp(static_cast<int>(block.x), 0, width_),
        x1 = std::clamp(static_cast<int>(block.xMax()), 0, width_);
    int y0 = std::clamp(static_cast<int>(block.y), 0, height_),
        y1 = std::clamp(static_cast<int>(block.yMax()), 0, height_);
    // SDL counts from the top, so the block's upper edge is its first row. In a frame 1920 high, y
    // = 100 with height 50 reads 50 rows from row 1770.
    Image img = ReadTarget(renderer_, x0, height_ - y1, x1 - x0, y1 - y0);
    SDL_SetRenderTarget(renderer_, previous);
    return img;
}

// Cuts and flips the block as ReadPixels does, but against the size of the target on top of the
// stack and without switching targets.
Image RenderSystem::ReadCurrentTarget(Rect block) const {
    if (!renderer_) return Image();
    const int w = TargetWidth(), h = TargetHeight();
    int x0 = std::clamp(static_cast<int>(block.x), 0, w), x1 = std::clamp(static_cast<int>(block.xMax()), 0, w);
    int y0 = std::clamp(static_cast<int>(block.y), 0, h), y1 = std::clamp(static_cast<int>(block.yMax()), 0, h);
    return ReadTarget(renderer_, x0, h - y1, x1 - x0, y1 - y0);
}

bool RenderSystem::SaveScreenshot(const std::string& path) const {
    Image img = ReadFrame();
    if (img.Empty()) return false;
    // The surface borrows the image's pixels without copying them, so the image has to stay alive
    // until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32, img.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok) Log::Info("Screenshot written to " + path);
    else Log::Error("Screenshot could not be written to " + path + ": " + IMG_GetError());
    return ok;
}

} // namespace platform
