/*
 * Holds pictures as RGBA bytes with the top row first and uploads them to SDL only when Native is
 * asked for them. Edits just mark the whole picture, or a block of it, as changed. A texture with
 * an encoded source whose pixels nobody has read drops its bytes after a whole upload and decodes
 * them again on demand, so code that touches pixels goes through Pixels, Restore or Forget first.
 * Render textures live on the renderer alone. In both kinds the renderer's generation number tells
 * whether a native handle still belongs to the current renderer.
 */
#include "platform/render/Texture.h"

#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Codecs.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace platform {
namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
Color FromBytes(const std::uint8_t* p) { return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f}; }
// Render textures between Begin and End, innermost last; active() falls back on it when there is
// no render system.
std::vector<RenderTexture*> gActive;
} // namespace

// Storage has four bytes a pixel in either format; RGB24 only pins alpha to 255, here and in
// SetPixel.
Texture::Texture(int width, int height, TextureFormat format)
    : image_(std::max(0, width), std::max(0, height)), format_(format) {
    if (format_ == TextureFormat::RGB24)
        for (size_t i = 3; i < image_.rgba.size(); i += 4) image_.rgba[i] = 255;
}

Texture::Texture(Image image) : image_(std::move(image)) {}

Texture::~Texture() { Release(); }

namespace {
// Taken by Destroy, by copies made off the main thread and when pixels are let go or decoded
// again; all are rare, so one lock serves.
std::mutex& OffMainThreadCopies() {
    static std::mutex lock;
    return lock;
}
} // namespace

// The source has to decode to the picture's present size, which Restore checks. Clearing read_
// lets the next whole upload drop the bytes.
void Texture::KeepSource(EncodedSource source) {
    encoded_ = source ? std::make_shared<const EncodedSource>(std::move(source)) : nullptr;
    read_ = false;
}

namespace {
// Touches no texture state, so it can run on any thread without the lock.
Image DecodeFrom(const Texture::EncodedSource& source, std::string& error) {
    std::vector<std::uint8_t> bytes;
    Image decoded;
    if (!source(bytes)) error = "its source is gone";
    else storage::ImageCodec::Decode(bytes, decoded, error);
    return decoded;
}
} // namespace

void Texture::Restore() const {
    if (!released_) return;
    std::string error;
    Image decoded = DecodeFrom(*encoded_, error);
    // Width and height outlive the dropped bytes, so they can vouch for the new picture. On
    // failure a fresh picture of the same size takes its place, which keeps later pixel access in
    // range and stops the decoding from being tried at every call.
    if (decoded.width != image_.width || decoded.height != image_.height) {
        Log::Error("Texture '" + name + "' cannot decode its picture again: " + error);
        decoded = Image(image_.width, image_.height);
    }
    // Only the swap is locked; decoding under the lock would hold up copies on other threads.
    std::lock_guard lock(OffMainThreadCopies());
    image_ = std::move(decoded);
    released_ = false;
}

// Setting read_ keeps the bytes in memory after later uploads, so a texture that is read
// repeatedly is not decoded each time.
const Image& Texture::Pixels() const {
    Restore();
    read_ = true;
    return image_;
}

// Called before edits, since the source would no longer match the picture. Restore must come
// first: it needs the source, and it clears released_ under the lock before the source goes, which
// CopyImageOffMainThread relies on.
void Texture::Forget() {
    Restore();
    encoded_.reset();
}

// SDL frees a renderer's textures along with the renderer, so a handle from an earlier generation
// is only forgotten; destroying it would free it twice.
void Texture::Release() const {
    if (native_ && generation_ == RenderSystem::Generation() && RenderSystem::Current()) SDL_DestroyTexture(native_);
    native_ = nullptr;
}

// Coordinates outside are clamped to the edge. y counts from the bottom while rows are stored from
// the top: in a picture 4 high, y 0 is row 3.
Color Texture::GetPixel(int x, int y) const {
    if (image_.Empty()) return Color::Clear();
    Pixels();
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    return FromBytes(image_.Pixel(x, height() - 1 - y));
}

// Pixels outside are ignored. Many calls cost one upload, as they only set the flag that the next
// Native reads.
void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    Forget();
    std::uint8_t* p = image_.Pixel(x, height() - 1 - y);
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b),
    p[3] = format_ == TextureFormat::RGB24 ? 255 : ToByte(c.a);
    dirty_ = true;
}

// The block is cropped to the texture, so the result can be shorter than w * h: x 6 and w 4 on a
// texture 8 wide give 2 colours a row. Rows run from the bottom up.
std::vector<Color> Texture::GetPixels(int x, int y, int w, int h) const {
    Pixels();
    int x0 = std::clamp(x, 0, width()), y0 = std::clamp(y, 0, height());
    int x1 = std::clamp(x + w, 0, width()), y1 = std::clamp(y + h, 0, height());
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(std::max(0, x1 - x0)) * std::max(0, y1 - y0));
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) out.push_back(FromBytes(image_.Pixel(xx, height() - 1 - yy)));
    return out;
}

void Texture::SetPixels(int x, int y, int w, int h, const std::vector<Color>& colors) {
    if (w <= 0 || h <= 0 || colors.size() < static_cast<size_t>(w) * h) {
        Log::Error("Texture.SetPixels: the block and the colours do not match");
        return;
    }
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) SetPixel(x + xx, y + yy, colors[static_cast<size_t>(yy) * w + xx]);
}

void Texture::SetImage(Image image) {
    Forget();
    image_ = std::move(image);
    dirty_ = true;
}

void Texture::Reinitialize(int w, int h) {
    Forget();
    image_ = Image(std::max(0, w), std::max(0, h));
    dirty_ = true;
}

// Takes the nearest source pixel without blending: going from 4 columns to 2 keeps columns 0 and
// 2. The old picture is replaced only after the loop, which still reads its size and pixels.
void Texture::Resize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    Forget();
    Image out(w, h);
    if (!image_.Empty()) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* s = image_.Pixel(x * width() / w, y * height() / h);
                std::copy(s, s + 4, out.Pixel(x, y));
            }
    }
    image_ = std::move(out);
    dirty_ = true;
}

// Decodes into a local picture, so bytes that fail leave the texture as it was.
bool Texture::LoadImage(const std::vector<std::uint8_t>& bytes) {
    Image decoded;
    std::string error;
    if (!storage::ImageCodec::Decode(bytes, decoded, error)) {
        Log::Warning("Texture.LoadImage: " + error);
        return false;
    }
    SetImage(std::move(decoded));
    return true;
}

std::vector<std::uint8_t> Texture::EncodeToPNG() const {
    std::vector<std::uint8_t> out;
    std::string error;
    if (!storage::ImageCodec::EncodePng(Pixels(), out, error)) Log::Error("Texture.EncodeToPNG: " + error);
    return out;
}

std::vector<std::uint8_t> Texture::EncodeToJPG(int quality) const {
    std::vector<std::uint8_t> out;
    std::string error;
    if (!storage::ImageCodec::EncodeJpeg(Pixels(), quality, out, error)) Log::Error("Texture.EncodeToJPG: " + error);
    return out;
}

void Texture::ReadPixels(Rect source, int destX, int destY) {
    RenderSystem* rs = RenderSystem::Current();
    if (!rs) return;
    Image block = rs->ReadCurrentTarget(source);
    Forget();
    for (int y = 0; y < block.height; ++y)
        for (int x = 0; x < block.width; ++x) {
            // The block's last row is its bottom one and lands on destY: in a block 10 high, row 9
            // goes to destY and row 0 to destY + 9.
            int tx = destX + x, ty = destY + (block.height - 1 - y);
            if (tx < 0 || ty < 0 || tx >= width() || ty >= height()) continue;
            const std::uint8_t* s = block.Pixel(x, y);
            std::copy(s, s + 4, image_.Pixel(tx, height() - 1 - ty));
        }
    dirty_ = true;
}

// Clearing released_ keeps a later Restore from decoding the picture back into a destroyed
// texture.
void Texture::Destroy() {
    destroyed_ = true;
    Release();
    Image gone; // freed outside the lock
    {
        std::lock_guard lock(OffMainThreadCopies());
        std::swap(gone, image_);
        released_ = false;
    }
}

Image Texture::CopyImageOffMainThread() const {
    std::shared_ptr<const EncodedSource> encoded;
    {
        // The lock covers the flag together with what it describes. The shared pointer copied here
        // keeps the source alive if the texture forgets it during decoding.
        std::lock_guard lock(OffMainThreadCopies());
        if (!released_) return image_;
        encoded = encoded_;
    }
    // Let go: decoded here from the bytes, which never change, leaving the texture as it is.
    std::string error;
    return encoded ? DecodeFrom(*encoded, error) : Image();
}

// Writes no pixels, only notes which ones the next Native must upload. Here y counts rows from the
// top. Pending blocks merge into one enclosing rectangle with inclusive ends: columns 0 to 3 and
// 10 to 12 become 0 to 12.
void Texture::ApplyBlock(int x, int y, int w, int h) {
    Forget();
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(image_.width, x + w) - 1, y1 = std::min(image_.height, y + h) - 1;
    if (x1 < x0 || y1 < y0) return;
    if (blockX1_ < blockX0_) {
        blockX0_ = x0, blockY0_ = y0, blockX1_ = x1, blockY1_ = y1;
        return;
    }
    blockX0_ = std::min(blockX0_, x0), blockY0_ = std::min(blockY0_, y0);
    blockX1_ = std::max(blockX1_, x1), blockY1_ = std::max(blockY1_, y1);
}

namespace {

// The rectangle must lie inside the picture; nothing is clamped here.
bool AllOpaque(const Image& image, int x, int y, int w, int h) {
    for (int yy = y; yy < y + h; ++yy) {
        const std::uint8_t* p = image.Pixel(x, yy);
        for (int i = 0; i < w; ++i, p += 4)
            if (p[3] != 255) return false;
    }
    return true;
}

// The longest run of rows that are opaque through and through.
OpaqueRows OpaqueRowsOf(const Image& image) {
    OpaqueRows best{0, 0, image.height};
    int runStart = 0;
    // Goes one step past the last row to close a run that reaches the bottom. With rows 0, 1 and 3
    // to 5 opaque out of 6, y 2 records 0 to 2 and y 6 replaces it with 3 to 6, the end being
    // exclusive. Of equally long runs the first stays.
    for (int y = 0; y <= image.height; ++y) {
        if (y < image.height && AllOpaque(image, 0, y, image.width, 1)) continue;
        if (y - runStart > best.bottom - best.top) best.top = runStart, best.bottom = y;
        runStart = y + 1;
    }
    return best;
}

} // namespace

// The stale handle is dropped first, then one of the wrong size, as an SDL texture cannot be
// resized. Either way a new one is made, and it is marked dirty because its contents are undefined
// until a whole upload.
SDL_Texture* Texture::Native(SDL_Renderer* renderer) const {
    if (destroyed_ || image_.Empty() || !renderer) return nullptr;
    if (generation_ != RenderSystem::Generation()) native_ = nullptr; // made by a renderer that is gone
    if (native_ && (nativeW_ != image_.width || nativeH_ != image_.height)) Release();
    if (!native_) {
        native_ =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image_.width, image_.height);
        if (!native_) {
            Log::Error(std::string("Texture upload failed: ") + SDL_GetError());
            return nullptr;
        }
        generation_ = RenderSystem::Generation();
        nativeW_ = image_.width;
        nativeH_ = image_.height;
        SDL_SetTextureBlendMode(native_, SDL_BLENDMODE_BLEND);
        dirty_ = true;
    }
    // Set at every call, so a changed filterMode takes effect without a new upload.
    SDL_SetTextureScaleMode(native_, filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (dirty_) {
        Restore(); // a new renderer needs the pixels again
        SDL_UpdateTexture(native_, nullptr, image_.rgba.data(), image_.width * 4);
        dirty_ = false;
        // Has to come before the bytes are let go below, since it scans them.
        opaque_ = OpaqueRowsOf(image_);
        coverage_.clear();
        RenderSystem::MarkOpaque(native_, &opaque_);
        if (encoded_ && !read_) {
            // Only the renderer needs them now; the size stays known.
            std::vector<std::uint8_t> gone;
            std::lock_guard lock(OffMainThreadCopies());
            gone.swap(image_.rgba);
            released_ = true;
        }
    } else if (blockX1_ >= blockX0_) {
        // The pixels are present here, as ApplyBlock restored them and dropped the source. The
        // inclusive ends need + 1 for a size, and the pitch stays that of a full row because the
        // block is read in place from the whole picture.
        const SDL_Rect block{blockX0_, blockY0_, blockX1_ - blockX0_ + 1, blockY1_ - blockY0_ + 1};
        SDL_UpdateTexture(native_, &block, image_.Pixel(blockX0_, blockY0_), image_.width * 4);
        // A block can only take opacity away here; a picture made opaque bit by bit stays blended
        // until its next whole upload, which draws the same pixels.
        coverage_.clear();
        if (block.y < opaque_.bottom && block.y + block.h > opaque_.top &&
            !AllOpaque(image_, block.x, block.y, block.w, block.h))
            opaque_ = OpaqueRows{0, 0, image_.height};
    }
    // An end before the start means no block is pending; a whole upload has covered any block as
    // well.
    blockX1_ = blockX0_ - 1;
    return native_;
}

// Tells whether a cut of the picture is fully clear, fully opaque or neither, with y counted from
// the top. Answers are remembered per exact rectangle until the next upload.
Texture::Coverage Texture::BlockCoverage(int x, int y, int w, int h) const {
    if (opaque_.Whole()) return Coverage::Opaque;
    for (const auto& known : coverage_)
        if (known.x == x && known.y == y && known.w == w && known.h == h) return known.coverage;
    // Marks the pixels as read, so the texture keeps them from now on. A picture that is opaque
    // throughout has returned above and never pays for this.
    Pixels();
    // One pixel more on every side: bilinear filtering reaches the neighbours of the block's edge.
    const int x0 = std::max(0, x - 1), y0 = std::max(0, y - 1);
    // A block at x 10 and 20 wide is checked over columns 9 to 30.
    const int x1 = std::min(image_.width, x + w + 1), y1 = std::min(image_.height, y + h + 1);
    bool clear = true, opaque = true;
    for (int yy = y0; yy < y1 && (clear || opaque); ++yy) {
        const std::uint8_t* p = image_.Pixel(x0, yy);
        for (int i = x0; i < x1; ++i, p += 4) {
            clear = clear && p[3] == 0;
            opaque = opaque && p[3] == 255;
        }
    }
    // An empty block leaves both flags true, so it is sorted out first and counts as Mixed.
    const Coverage coverage = x1 <= x0 || y1 <= y0 ? Coverage::Mixed
                              : clear              ? Coverage::Clear
                              : opaque             ? Coverage::Opaque
                                                   : Coverage::Mixed;
    // A picture drawn at many cuts (a filled bar) would grow the list without bound.
    if (coverage_.size() >= 32) coverage_.clear();
    coverage_.push_back({x, y, w, h, coverage});
    return coverage;
}

// ---- RenderTexture ----

RenderTexture::RenderTexture(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}

RenderTexture::~RenderTexture() {
    if (native_ && generation_ == RenderSystem::Generation() && RenderSystem::Current()) SDL_DestroyTexture(native_);
}

// There is no copy in main memory: after a change of renderer the texture is made anew and what
// was drawn into it is gone.
SDL_Texture* RenderTexture::Native(SDL_Renderer* renderer) const {
    if (!renderer) return nullptr;
    if (generation_ != RenderSystem::Generation()) native_ = nullptr;
    if (!native_) {
        native_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!native_) {
            Log::Error(std::string("Render texture failed: ") + SDL_GetError());
            return nullptr;
        }
        generation_ = RenderSystem::Generation();
        SDL_SetTextureBlendMode(native_, SDL_BLENDMODE_BLEND);
        // A new render texture starts transparent.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        // Creation can happen while something else is being drawn to, so the target in use is put
        // back after the clear.
        SDL_SetRenderTarget(renderer, native_);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, previous);
    }
    return native_;
}

// Needs a matching End; pairs may nest.
void RenderTexture::Begin() {
    gActive.push_back(this);
    if (RenderSystem* rs = RenderSystem::Current()) rs->PushTarget(this);
}

void RenderTexture::End() {
    if (!gActive.empty()) gActive.pop_back();
    if (RenderSystem* rs = RenderSystem::Current()) rs->PopTarget();
}

// The render system is asked first because Clear and ReadPixels push targets that gActive does not
// see.
RenderTexture* RenderTexture::active() {
    if (RenderSystem* rs = RenderSystem::Current()) return rs->CurrentRenderTexture();
    return gActive.empty() ? nullptr : gActive.back();
}

void RenderTexture::Clear(Color color) {
    RenderSystem* rs = RenderSystem::Current();
    if (!rs || !rs->Renderer()) return;
    rs->PushTarget(this);
    SDL_Renderer* r = rs->Renderer();
    SDL_RenderSetClipRect(r, nullptr);
    // These casts cut off the fraction, so 0.5 gives 127 here.
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(std::clamp(color.r, 0.f, 1.f) * 255),
                           static_cast<Uint8>(std::clamp(color.g, 0.f, 1.f) * 255),
                           static_cast<Uint8>(std::clamp(color.b, 0.f, 1.f) * 255),
                           static_cast<Uint8>(std::clamp(color.a, 0.f, 1.f) * 255));
    SDL_RenderClear(r);
    rs->PopTarget();
}

// Without a renderer the result is an empty picture, and ToTexture then makes an empty texture.
// The cast is there because PushTarget takes a non-const pointer.
Image RenderTexture::ReadPixels() const {
    RenderSystem* rs = RenderSystem::Current();
    if (!rs || !rs->Renderer()) return Image();
    rs->PushTarget(const_cast<RenderTexture*>(this));
    Image img = rs->ReadCurrentTarget(Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)));
    rs->PopTarget();
    return img;
}

// The pixels are copied into main memory, so the new texture does not follow later drawing and can
// be uploaded again to another renderer.
std::shared_ptr<Texture> RenderTexture::ToTexture() const { return std::make_shared<Texture>(ReadPixels()); }

} // namespace platform
