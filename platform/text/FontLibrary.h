#pragma once
// Font files and opened fonts. Files are found through fontconfig (Debian's font packages) or in
// the app's resources ("Fonts/VelmoroFontAr" -> resources/Fonts/VelmoroFontAr.ttf or .otf).
// SDL2_ttf draws with one font at a time and has no fallback, so layout asks here which face of a
// chain has each code point; opened fonts are cached per face and pixel size, because labels
// re-render often and opening a font parses the whole file. Main thread only.
#include <cstddef> // before Image.h, which uses size_t without including it

#include "platform/core/Image.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

using FaceId = int;
constexpr FaceId NoFace = -1;

struct FontMetrics {
    int ascent = 0;   // pixels above the baseline
    int descent = 0;  // pixels below the baseline (positive)
    int lineSkip = 0; // recommended distance between baselines
};

class FontLibrary {
public:
    static FontLibrary& Shared();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when SDL2_ttf could not start or no default face exists (then nothing draws).
    bool Ready();

    // A font name to a file: an absolute file path, a resource path (with or without extension),
    // or a fontconfig family ("Noto Sans"). Empty when nothing matches; fontconfig's substitutes
    // for an unknown family do not count as a match.
    std::string FindFontFile(std::string_view name, bool bold = false);

    // The faces a label draws with, best first: the named font (when it resolves), then the
    // Arabic face, the Latin face and DejaVu Sans (settings "arabicFontFamily" and
    // "latinFontFamily" choose the first two). Bold uses a bold file when there is one, else the
    // regular file drawn emboldened.
    struct FontChain {
        std::vector<FaceId> faces;
        FaceId arabicFace = NoFace; // the default Arabic face within faces (NoFace when missing)
        bool bold = false;
    };
    const FontChain& Chain(std::string_view fontName, bool bold);

    // The face of the chain to draw c with: Arabic code points prefer the Arabic face, others
    // the Latin one; the named font always comes first. When no face of the chain has the glyph,
    // fontconfig is asked for any installed font that has it. `current` is the face of the run
    // in progress: spaces and marks stay in it when it has them, which keeps runs long.
    FaceId FaceFor(const FontChain& chain, char32_t c, FaceId current);
    bool HasGlyph(FaceId face, char32_t c);
    const std::string& FacePath(FaceId face) const;

    FontMetrics Metrics(FaceId face, int pixelSize);
    // Advance width of a UTF-8 run in pixels.
    int MeasureWidth(FaceId face, int pixelSize, std::string_view utf8);
    // How many bytes MeasureWidth has measured in all (what a layout costs, for tests).
    std::uint64_t MeasuredBytes() const;
    // The run drawn as white glyphs: straight alpha, RGB = 255. Empty for an empty run.
    Image RenderRun(FaceId face, int pixelSize, std::string_view utf8);

    // Closes every opened font (they reopen on demand), e.g. after a resource reload.
    void ClearCache();

private:
    FontLibrary();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::text
