#pragma once
// Textures keep their pixels on the CPU (every texture stays readable: pictures are read back,
// cropped, masked and flood-filled) and upload them to the renderer on first draw after a change.
// A picture decoded from a file may keep where it came from instead: once uploaded it lets its
// pixels go (the renderer holds them, and a story's pages are pictures of several megabytes that
// nothing reads), and the first read decodes them again and keeps them from then on.
// Render textures live on the renderer only: they are drawn into and read back.
#include <cstddef> // Image.h uses size_t without including it

#include "platform/core/Asset.h"
#include "platform/core/Image.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;
struct SDL_Renderer;

namespace platform {

enum class TextureFormat { RGBA32, RGB24 };
enum class FilterMode { Point, Bilinear };

// The rows [top, bottom) of a texture (origin top-left) in which every pixel is opaque.
struct OpaqueRows {
    int top = 0, bottom = 0;
    int height = 0; // the texture's: a span over all of it marks the whole texture opaque
    bool Whole() const { return height > 0 && top == 0 && bottom == height; }
};

class Texture : public Asset {
public:
    Texture() = default;
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    explicit Texture(Image image);
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    TextureFormat format() const { return format_; }
    FilterMode filterMode = FilterMode::Bilinear;

    // Pixels: (0,0) is the bottom-left pixel, as texture coordinates are. Blocks are clamped to
    // the texture.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    std::vector<Color> GetPixels(int x, int y, int w, int h) const;
    void SetPixels(int x, int y, int w, int h, const std::vector<Color>& colors);
    std::vector<Color> GetPixels() const { return GetPixels(0, 0, width(), height()); }
    void SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width(), height(), colors); }
    // The whole picture, rows top to bottom (the Image convention).
    const Image& image() const { return Pixels(); }
    Image& MutableImage() {
        Pixels();
        dirty_ = true;
        return image_;
    }
    // Where the encoded picture these pixels were decoded from (PNG or JPEG) can be read again:
    // after an upload the pixels are let go until something reads them. Any change of the pixels
    // forgets it. It must be callable from any thread and fail (false) once its source is gone.
    using EncodedSource = std::function<bool(std::vector<std::uint8_t>& bytes)>;
    void KeepSource(EncodedSource source);
    // Whether the pixels are held on the CPU now (false while only the renderer has them).
    bool HoldsPixels() const { return !released_; }
    void SetImage(Image image);
    // Uploads the changed pixels before the next draw.
    void Apply() { dirty_ = true; }
    // For changes confined to a block: the pixels to edit in place (nothing is marked), then the
    // block that changed (image coordinates, rows top to bottom), of which only the rows and
    // columns it covers are uploaded before the next draw. A big picture filled bit by bit then
    // does not travel whole to the renderer at each change.
    Image& EditPixels() {
        Pixels();
        return image_;
    }
    void ApplyBlock(int x, int y, int w, int h);
    // A new size; the pixels are cleared.
    void Reinitialize(int width, int height);
    // Nearest-point rescale of the pixels.
    void Resize(int width, int height);
    // Decodes PNG or JPEG bytes into this texture, which takes the decoded size.
    bool LoadImage(const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> EncodeToPNG() const;
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;

    // Copies a block of the current render target (the frame, or the active render texture) into
    // this texture at (destX, destY); the block is clamped to the target. y up from the bottom.
    void ReadPixels(Rect source, int destX, int destY);

    // A destroyed texture draws nothing and never crashes.
    void Destroy();
    // A copy of the pixels for a thread other than the main one (a worker copying a downloaded
    // picture): Destroy waits for it, so the copy is whole, or empty once destroyed. Nothing else
    // may change the pixels meanwhile.
    Image CopyImageOffMainThread() const;
    bool IsDestroyed() const { return destroyed_; }

    // The renderer's copy, uploaded when needed (render facility only).
    SDL_Texture* Native(SDL_Renderer* renderer) const;
    // Whether the pixels a quad sampling the block (texture pixels, origin top-left) can reach,
    // its filtering included, are all clear or all opaque, as last uploaded. Answers are kept
    // until the next upload: a sliced picture asks the same nine blocks every frame.
    enum class Coverage { Mixed, Clear, Opaque };
    Coverage BlockCoverage(int x, int y, int w, int h) const;

private:
    void Release() const;
    // The pixels, decoded again when they were let go; a read keeps them from then on.
    const Image& Pixels() const;
    void Restore() const;
    void Forget(); // a change of the pixels: the encoded picture no longer describes them
    mutable Image image_;
    std::shared_ptr<const EncodedSource> encoded_;
    mutable bool released_ = false, read_ = false;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool destroyed_ = false;
    mutable bool dirty_ = true;
    mutable int blockX0_ = 0, blockY0_ = 0, blockX1_ = -1, blockY1_ = -1; // empty when x1 < x0
    mutable SDL_Texture* native_ = nullptr;
    mutable std::uint64_t generation_ = 0;
    mutable int nativeW_ = 0, nativeH_ = 0;
    mutable OpaqueRows opaque_; // of what was last uploaded
    struct KnownCoverage {
        int x, y, w, h;
        Coverage coverage;
    };
    mutable std::vector<KnownCoverage> coverage_;
};

class RenderTexture : public Asset {
public:
    RenderTexture(int width, int height);
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Draws that follow go into this texture until the matching End (nested calls are kept).
    void Begin();
    void End();
    void Clear(Color color);
    // The pixels as they are now (rows top to bottom); empty without a renderer.
    Image ReadPixels() const;
    // A CPU texture holding the pixels (for drawing it again, or saving it).
    std::shared_ptr<Texture> ToTexture() const;

    // The currently active render texture, or none (the frame).
    static RenderTexture* active();

    SDL_Texture* Native(SDL_Renderer* renderer) const;

private:
    int width_, height_;
    mutable SDL_Texture* native_ = nullptr;
    mutable std::uint64_t generation_ = 0;
};

} // namespace platform
