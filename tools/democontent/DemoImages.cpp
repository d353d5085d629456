/*
 * Draws one demo picture per call and saves it as a JPEG or PNG. The ground is either a scene
 * painted for the picture's subject or, without a subject, a flat colour strewn with seven shapes
 * chosen by the seed. Text lines are then laid over it from the top down, each on its own white
 * band, and the surface is written to disk. The image library is started once in the constructor;
 * if that fails, the stored error makes every later drawing call return false at once.
 */
#include "tools/democontent/DemoImages.h"

#include "platform/text/ArabicShaper.h"
#include "platform/text/TextRenderer.h"
#include "tools/democontent/DemoIllustrations.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

namespace democontent {
namespace {

// Fonts with Latin and Arabic letters; the first one found is used. Arabic is drawn letter by
// letter, unshaped, which is enough to tell pictures apart.
struct Rgb {
    Uint8 r, g, b;
};

// Expects all three inputs in 0..1. For h 0.5, s 0.45, v 0.95: c and x are both 0.4275, m is
// 0.5225 and the sector is 3, giving (133, 242, 242).
Rgb FromHsv(float h, float s, float v) {
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    // The remainder brings a hue of exactly 1 back to sector 0, the same red as hue 0.
    const int sector = static_cast<int>(h * 6) % 6;
    switch (sector) {
    case 0:
        r = c;
        g = x;
        break;
    case 1:
        r = x;
        g = c;
        break;
    case 2:
        g = c;
        b = x;
        break;
    case 3:
        g = x;
        b = c;
        break;
    case 4:
        r = x;
        b = c;
        break;
    default:
        r = c;
        b = x;
        break;
    }
    auto to8 = [m](float f) { return static_cast<Uint8>(std::lround((f + m) * 255)); };
    return {to8(r), to8(g), to8(b)};
}

// Clips to the surface, so shapes may hang over an edge. Needs 32-bit pixels, since it stores a
// whole Uint32.
void Plot(SDL_Surface* s, int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
    // The pitch counts bytes, so the row is found before the cast to pixels.
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    reinterpret_cast<Uint32*>(row)[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, 255);
}

void Disc(SDL_Surface* s, int cx, int cy, int radius, Rgb c) {
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            if (x * x + y * y <= radius * radius) Plot(s, cx + x, cy + y, c);
}

// The apex is at the top and the rows widen every second step: size 4 gives widths 1, 1, 3, 3.
void Triangle(SDL_Surface* s, int cx, int cy, int size, Rgb c) {
    for (int y = 0; y < size; ++y) {
        const int half = y / 2;
        for (int x = -half; x <= half; ++x) Plot(s, cx + x, cy - size / 2 + y, c);
    }
}

} // namespace

struct ImagePainter::State {
    bool ready = false;
    std::string error;
};

ImagePainter::ImagePainter() : state(std::make_unique<State>()) {
    // IMG_Init returns the formats it could load, so the masked comparison also catches the case
    // where just one of the two came up.
    if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG)) != (IMG_INIT_PNG | IMG_INIT_JPG)) {
        state->error = std::string("IMG_Init: ") + IMG_GetError();
        return;
    }
    state->ready = true;
}

ImagePainter::~ImagePainter() { IMG_Quit(); }

bool ImagePainter::Ready(std::string* error) const {
    if (!state->ready && error) *error = state->error;
    return state->ready;
}

bool ImagePainter::Draw(const Picture& p, const std::string& path, std::string* error) {
    if (!state->ready) {
        if (error) *error = state->error;
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // Every value comes from this one sequence, so an added or reordered draw changes all that
    // follows for the same seed.
    std::mt19937 random(p.seed);
    std::uniform_real_distribution<float> unit(0, 1);
    const float hue = unit(random);
    const int shortSide = std::min(p.width, p.height);
    if (!p.subject.empty()) PaintScene(surface, p.subject);
    else {
        const Rgb background = FromHsv(hue, 0.45f, 0.95f);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, background.r, background.g, background.b, 255));
        SDL_LockSurface(surface);
        for (int i = 0; i < 7; ++i) {
            // The offset of 0.15 to 0.85 keeps shapes away from the background's hue, and fmod
            // wraps it: 0.9 + 0.5 becomes 0.4.
            const Rgb colour = FromHsv(std::fmod(hue + 0.15f + 0.7f * unit(random), 1.0f), 0.7f, 0.85f);
            const int x = static_cast<int>(unit(random) * static_cast<float>(p.width));
            // Centres start 35% down, which leaves the top mostly free for the text.
            const int y = static_cast<int>((0.35f + 0.65f * unit(random)) * static_cast<float>(p.height));
            const int size = static_cast<int>((0.06f + 0.12f * unit(random)) * static_cast<float>(shortSide));
            switch (i % 3) {
            case 0: Disc(surface, x, y, size, colour); break;
            case 1: {
                // The lock is for direct pixel writes; it is released around SDL's own fill and
                // retaken, so that the unlock after the loop still has its pair.
                SDL_UnlockSurface(surface);
                SDL_Rect r{x - size, y - size / 2, 2 * size, size};
                SDL_FillRect(surface, &r, SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, 255));
                SDL_LockSurface(surface);
                break;
            }
            default: Triangle(surface, x, y, 2 * size, colour); break;
            }
        }
        SDL_UnlockSurface(surface);
    }

    // The lines on a pale band at the top, the first one largest (over a scene, a band only as
    // wide as the line).
    int y = shortSide / 16;
    for (size_t i = 0; i < p.lines.size(); ++i) {
        if (p.lines[i].empty()) continue;
        const int size =
            std::max(10, static_cast<int>(static_cast<float>(shortSide) * p.textScale / (i == 0 ? 9.0f : 16.0f)));
        // Through the engine's text facility, so Arabic lines come out joined and right to left
        // (and every glyph found in one of the fonts), as the app itself draws them.
        platform::text::TextSettings settings;
        settings.size = size;
        settings.bold = true;
        settings.color = platform::Color{25 / 255.0f, 25 / 255.0f, 40 / 255.0f, 1};
        // Only lines with Arabic letters are shaped: the shaper lays every line out as a
        // right-to-left paragraph, which would turn "00000003 | Arabic" round.
        const bool arabic = std::any_of(p.lines[i].begin(), p.lines[i].end(), [](char c) {
            // Plain char may be signed, which would make these bytes negative and the range test
            // fail.
            const auto byte = static_cast<unsigned char>(c);
            return byte >= 0xD8 && byte <= 0xDB; // lead bytes of U+0600..U+06FF
        });
        platform::text::RenderedText rendered = platform::text::RenderText(
            arabic ? platform::text::ShapeArabic(p.lines[i], false, false) : p.lines[i], settings);
        if (rendered.image.Empty()) continue;
        // This surface borrows the pixels of the rendered image, which must therefore live until
        // the text has been blitted and freed.
        SDL_Surface* text =
            SDL_CreateRGBSurfaceWithFormatFrom(rendered.image.rgba.data(), rendered.image.width, rendered.image.height,
                                               32, rendered.image.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (!text) continue;
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
        // Fit wide lines by scaling them down.
        SDL_Rect dst{0, y, text->w, text->h};
        if (dst.w > p.width - 16) {
            // The height is scaled first because it needs the old width: 768x48 on a picture 400
            // wide becomes 384x24.
            dst.h = dst.h * (p.width - 16) / dst.w;
            dst.w = p.width - 16;
        }
        dst.x = (p.width - dst.w) / 2;
        SDL_Rect band{0, y - 4, p.width, dst.h + 8};
        // Half the text height is added at each side: a 200x40 line at x 100 gets a band from 80
        // to 320.
        if (!p.subject.empty()) band = {dst.x - dst.h / 2, y - 4, dst.w + dst.h, dst.h + 8};
        SDL_FillRect(surface, &band, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
        SDL_BlitScaled(text, nullptr, surface, &dst);
        SDL_FreeSurface(text);
        // Bands reach 4 pixels beyond the text above and below, so a step of 10 leaves a gap of 2
        // between them.
        y += dst.h + 10;
    }

    std::error_code ec;
    // With an error code the call doesn't throw; if the folder is still missing, the save below
    // fails and reports it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const int rc = p.jpeg ? IMG_SaveJPG(surface, path.c_str(), 90) : IMG_SavePNG(surface, path.c_str());
    // Freed before the result is checked, so success and failure both release it.
    SDL_FreeSurface(surface);
    if (rc != 0) {
        if (error) *error = path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

} // namespace democontent
