/*
 * Finds font files, picks a face for each character, and measures and draws runs of text with
 * SDL_ttf. A face id is an index into a list of file and synthetic-bold pairs; fonts are opened on
 * demand per face and pixel size. Callers take a chain for a font name, ask FaceFor about each
 * character, then hand runs in display order to MeasureWidth and RenderRun. Ready, Chain or
 * FindFontFile must run first, because they start SDL_ttf and no font opens before that. The
 * caches in Impl take no lock.
 */
#include "platform/text/FontLibrary.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/text/Utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <fribidi.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <map>
#include <unordered_map>

namespace platform::text {
namespace {

// Coverage questions need an opened font; any size answers them.
constexpr int CoverageSize = 16;

// An empty path means nothing was found. boldFile says the file is bold by itself, which keeps
// FaceForFile from thickening it again.
struct FoundFile {
    std::string path;
    bool boldFile = false;
};

bool SameFamily(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The casts matter: tolower is undefined for negative values, which a plain char holds for
        // UTF-8 bytes above 0x7F.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Font names come from scenes and archives: only plain relative names may reach into the
// resources folder.
bool IsSafeResourceName(std::string_view name) {
    const std::filesystem::path p{std::string(name)};
    if (p.is_absolute() || p.has_root_name()) return false;
    // Whole path parts are compared, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// Spaces, digits and punctuation read naturally in whichever face the neighbouring letters use.
bool StaysInCurrentRun(char32_t c) {
    // A mark stays with the face of its letter where that face has it, since a mark drawn from
    // another font could not attach.
    if (IsCombiningMark(c)) return true;
    if (c == U' ' || c == U'\t' || c == 0xA0) return true;
    // The range test must come first, because isalpha accepts only values that fit an unsigned
    // char. Punctuation beyond ASCII goes through the normal face search.
    return c < 0x80 && !std::isalpha(static_cast<int>(c));
}

// Runs arrive shaped and in display order, ready to be drawn left to right. Latin runs are.
// Arabic runs are not drawn that way: the Naskh faces join letters by cursive attachment, which
// HarfBuzz (inside SDL_ttf) applies only to Arabic laid out right to left. So an Arabic run goes
// back to logical order (each letter keeping its marks after it, brackets pre-mirrored because
// HarfBuzz mirrors them again) and is drawn right to left, which puts every glyph back where the
// display order had it, now joined.
std::string PrepareRun(TTF_Font* font, std::string_view utf8) {
    const std::u32string visual = DecodeUtf8(utf8);
    if (std::none_of(visual.begin(), visual.end(), IsArabic)) {
        // Fonts are cached and shared between runs, so direction and script are set on both paths;
        // otherwise an earlier Arabic run would leave this one right to left.
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, "Zyyy");
        return std::string(utf8);
    }
    std::u32string logical;
    logical.reserve(visual.size());
    size_t end = visual.size();
    // Walks from the end one letter group at a time. With m a mark on B, the display order C B m A
    // is cut into A, then B m, then C, giving A B m C. A mark with no letter before it forms its
    // own group at index 0.
    while (end > 0) {
        size_t start = end - 1;
        while (start > 0 && IsCombiningMark(visual[start])) --start;
        for (size_t i = start; i < end; ++i) {
            FriBidiChar mirrored = visual[i];
            logical.push_back(fribidi_get_mirror_char(visual[i], &mirrored) ? static_cast<char32_t>(mirrored)
                                                                            : visual[i]);
        }
        end = start;
    }
    TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
    TTF_SetFontScriptName(font, "Arab");
    return EncodeUtf8(logical);
}

} // namespace

struct FontLibrary::Impl {
    struct Face {
        std::string path;
        bool syntheticBold = false;
    };

    bool started = false;
    bool ttfReady = false;
    bool warnedNoFace = false;
    std::vector<Face> faces;
    // The synthetic flag is part of the key, so one file used both plain and thickened gets two
    // face ids.
    std::map<std::pair<std::string, bool>, FaceId> faceByFile;
    // A null font records a failed opening, so the file is not tried again for that size.
    std::map<std::pair<FaceId, int>, TTF_Font*> fonts;
    std::unordered_map<std::uint64_t, bool> coverage;
    std::unordered_map<std::uint64_t, FaceId> fallback; // (code point, bold) -> face
    // Chain returns references into this map; a std::map leaves its entries in place when others
    // are added.
    std::map<std::pair<std::string, bool>, FontLibrary::FontChain> chains;
    FaceId arabicRegular = NoFace, arabicBold = NoFace;
    bool defaultsResolved = false;
    std::vector<FaceId> defaultRegular, defaultBold;

    void Start() {
        if (started) return;
        // Set before the work, so a failed start is logged once and not repeated.
        started = true;
        ttfReady = TTF_WasInit() > 0 || TTF_Init() == 0;
        if (!ttfReady) Log::Error(std::string("Text: SDL_ttf failed to start: ") + TTF_GetError());
        if (!FcInit()) Log::Warning("Text: fontconfig failed to start; only resource fonts are available");
    }

    ~Impl() {
        // Fonts must be closed while SDL_ttf still runs, so this comes before TTF_Quit.
        CloseFonts();
        if (ttfReady) TTF_Quit();
        // Fontconfig is ours alone in this program; releasing it keeps leak checkers quiet.
        if (started) FcFini();
    }

    void CloseFonts() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        fonts.clear();
    }

    // Gives the existing id for a known pair, else appends. Faces are not removed or reordered,
    // because ids held in chains and caches are indices into the list.
    FaceId AddFace(const std::string& path, bool syntheticBold) {
        auto key = std::make_pair(path, syntheticBold);
        if (auto it = faceByFile.find(key); it != faceByFile.end()) return it->second;
        faces.push_back({path, syntheticBold});
        const auto id = static_cast<FaceId>(faces.size() - 1);
        faceByFile.emplace(std::move(key), id);
        return id;
    }

    FaceId FaceForFile(const FoundFile& file, bool bold) {
        if (file.path.empty()) return NoFace;
        // Bold is synthesized only when the file lacks it: for a bold request, "X-Bold.ttf" is
        // used as it is and "X.ttf" is thickened.
        return AddFace(file.path, bold && !file.boldFile);
    }

    FoundFile FromResources(std::string_view name, bool bold) {
        if (!IsSafeResourceName(name)) return {};
        const std::filesystem::path dir = Settings::ResourcesDir();
        std::error_code ec;
        const std::string base(name);
        if (bold) {
            for (const char* ext : {".ttf", ".otf", ".ttc"}) {
                const auto p = dir / (base + "-Bold" + ext);
                if (std::filesystem::is_regular_file(p, ec)) return {p.string(), true};
            }
        }
        // The empty extension lets a name that already carries one, such as "X.ttf", match
        // directly. A bold request gets here when there is no "-Bold" file.
        for (const char* ext : {"", ".ttf", ".otf", ".ttc"}) {
            const auto p = dir / (base + ext);
            if (std::filesystem::is_regular_file(p, ec)) return {p.string(), false};
        }
        return {};
    }

    FoundFile FromFontconfig(std::string_view family, bool bold) {
        FcPattern* pattern = FcPatternCreate();
        if (!pattern) return {};
        const std::string familyText(family);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyText.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        // FcFontMatch expects both substitutions to have been applied to the pattern; the null
        // configuration means the current one.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match) return {};
        FoundFile found;
        bool familyMatches = false;
        FcChar8* value = nullptr;
        // Fontconfig answers with its nearest font even when the family is not installed, so the
        // result counts only if one of its family names is the one asked for. A font may list
        // several, for example in different languages.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
            if (SameFamily(reinterpret_cast<const char*>(value), family)) familyMatches = true;
        if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
            // The string belongs to the match, so it is copied before the pattern is destroyed.
            found.path = reinterpret_cast<const char*>(value);
            int weight = FC_WEIGHT_REGULAR;
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
            // Demibold already counts as bold, so such a file is not thickened further.
            found.boldFile = weight >= FC_WEIGHT_DEMIBOLD;
        }
        FcPatternDestroy(match);
        return found;
    }

    // Tries an absolute path, then the resources folder, then the system fonts, so a shipped font
    // wins over an installed one of the same name. A file given by absolute path is reported as
    // not bold, so a bold request thickens it.
    FoundFile Find(std::string_view name, bool bold) {
        if (name.empty()) return {};
        std::error_code ec;
        const std::filesystem::path asPath{std::string(name)};
        if (asPath.is_absolute() && std::filesystem::is_regular_file(asPath, ec)) return {asPath.string(), false};
        if (auto found = FromResources(name, bold); !found.path.empty()) return found;
        return FromFontconfig(name, bold);
    }

    FaceId FallbackFor(char32_t c, bool bold) {
        // The lowest bit holds the weight: U+0041 gives 130 for regular and 131 for bold.
        const std::uint64_t key = (static_cast<std::uint64_t>(c) << 1) | (bold ? 1 : 0);
        if (auto it = fallback.find(key); it != fallback.end()) return it->second;
        FaceId face = NoFace;
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* wanted = FcCharSetCreate();
        if (pattern && wanted) {
            FcCharSetAddChar(wanted, c);
            FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
            FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
                FcCharSet* has = nullptr;
                FcChar8* file = nullptr;
                // The nearest match may still lack the character, so its own character set is
                // checked before it is accepted.
                if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, c) &&
                    FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                    // The pattern asks for no weight, so a bold request always thickens the file
                    // found.
                    face = AddFace(reinterpret_cast<const char*>(file), bold);
                }
                FcPatternDestroy(match);
            }
        }
        // The pattern holds its own reference to the set, so both are released, each only if it
        // was created.
        if (wanted) FcCharSetDestroy(wanted);
        if (pattern) FcPatternDestroy(pattern);
        // A miss is stored as NoFace too, so a character without a font costs one search per
        // weight.
        fallback.emplace(key, face);
        return face;
    }

    void ResolveDefaults() {
        if (defaultsResolved) return;
        defaultsResolved = true;
        const std::string arabic = Settings::GetString("arabicFontFamily", "Noto Naskh Arabic");
        const std::string latin = Settings::GetString("latinFontFamily", "Noto Sans");
        for (bool bold : {false, true}) {
            auto& chain = bold ? defaultBold : defaultRegular;
            for (const std::string& family : {arabic, latin, std::string("DejaVu Sans")}) {
                const FaceId face = FaceForFile(Find(family, bold), bold);
                if (face == NoFace) {
                    // Logged for the regular pass only, so one missing family does not warn twice.
                    if (!bold) Log::Warning("Text: font \"" + family + "\" was not found");
                    continue;
                }
                // The settings may name the same family twice, or one that is also the last
                // resort; the chain keeps its first place.
                if (std::find(chain.begin(), chain.end(), face) == chain.end()) chain.push_back(face);
                if (family == arabic) (bold ? arabicBold : arabicRegular) = face;
            }
        }
    }

    TTF_Font* Open(FaceId face, int pixelSize) {
        if (!ttfReady || face < 0 || face >= static_cast<FaceId>(faces.size())) return nullptr;
        // Clamped before the key is made, so sizes 0 and 1 share one font, as do 2048 and 5000.
        pixelSize = std::clamp(pixelSize, 1, 2048);
        const auto key = std::make_pair(face, pixelSize);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        // 72 dpi: a point is a pixel, so sizes are the labels' pixel sizes.
        TTF_Font* font = TTF_OpenFont(faces[face].path.c_str(), pixelSize);
        if (!font) {
            Log::Warning("Text: could not open font " + faces[face].path + ": " + TTF_GetError());
        } else {
            if (faces[face].syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
        // Stored even when null, which limits the warning to once per face and size until the
        // cache is cleared.
        fonts.emplace(key, font);
        return font;
    }
};

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because the owning pointer must be able to delete it.
FontLibrary::~FontLibrary() = default;

// True needs SDL_ttf and at least one regular default face; a font that is only reachable by name
// does not count.
bool FontLibrary::Ready() {
    impl_->Start();
    impl_->ResolveDefaults();
    if (impl_->ttfReady && impl_->defaultRegular.empty() && !impl_->warnedNoFace) {
        impl_->warnedNoFace = true;
        Log::Error("Text: no usable font was found; labels draw nothing");
    }
    return impl_->ttfReady && !impl_->defaultRegular.empty();
}

std::string FontLibrary::FindFontFile(std::string_view name, bool bold) {
    impl_->Start();
    return impl_->Find(name, bold).path;
}

// The chain is the named font, if found, followed by the defaults without repeats. Naming "DejaVu
// Sans" under the default settings gives DejaVu, Arabic, Latin. An unknown name is cached as well,
// so its warning appears once per weight.
const FontLibrary::FontChain& FontLibrary::Chain(std::string_view fontName, bool bold) {
    impl_->Start();
    impl_->ResolveDefaults();
    auto key = std::make_pair(std::string(fontName), bold);
    if (auto it = impl_->chains.find(key); it != impl_->chains.end()) return it->second;
    FontChain chain;
    chain.bold = bold;
    chain.arabicFace = bold ? impl_->arabicBold : impl_->arabicRegular;
    if (!fontName.empty()) {
        const FaceId named = impl_->FaceForFile(impl_->Find(fontName, bold), bold);
        if (named == NoFace) {
            Log::Warning("Text: font \"" + std::string(fontName) + "\" was not found; using the default fonts");
        } else {
            chain.faces.push_back(named);
        }
    }
    for (FaceId face : bold ? impl_->defaultBold : impl_->defaultRegular)
        if (std::find(chain.faces.begin(), chain.faces.end(), face) == chain.faces.end()) chain.faces.push_back(face);
    return impl_->chains.emplace(std::move(key), std::move(chain)).first->second;
}

bool FontLibrary::HasGlyph(FaceId face, char32_t c) {
    // The face fills the high half and the character the low half: face 2 with U+0627 gives
    // 0x200000627.
    const std::uint64_t key = (static_cast<std::uint64_t>(face) << 32) | c;
    if (auto it = impl_->coverage.find(key); it != impl_->coverage.end()) return it->second;
    TTF_Font* font = impl_->Open(face, CoverageSize);
    const bool has = font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
    impl_->coverage.emplace(key, has);
    return has;
}

FaceId FontLibrary::FaceFor(const FontChain& chain, char32_t c, FaceId current) {
    // Keeping the current face avoids splitting a run at each space or digit, but only while that
    // face can draw the character.
    if (current != NoFace && StaysInCurrentRun(c) && HasGlyph(current, c)) return current;
    const bool arabic = IsArabic(c);
    // The named font first; then, for anything but Arabic, every face but the Arabic one, so
    // Latin letters are drawn with the Latin face even when the Arabic face has some of them.
    for (size_t i = 0; i < chain.faces.size(); ++i) {
        const FaceId face = chain.faces[i];
        if (!arabic && face == chain.arabicFace && i != 0) continue;
        if (HasGlyph(face, c)) return face;
    }
    // The Arabic face passed over above still gets its chance before the system is searched.
    if (!arabic && chain.arabicFace != NoFace && HasGlyph(chain.arabicFace, c)) return chain.arabicFace;
    if (const FaceId found = impl_->FallbackFor(c, chain.bold); found != NoFace) return found;
    // No font has the character, so it stays in the current run instead of starting a new one.
    // NoFace comes back only when there is no current face and the chain is empty.
    return current != NoFace ? current : (chain.faces.empty() ? NoFace : chain.faces.front());
}

const std::string& FontLibrary::FacePath(FaceId face) const {
    // Gives unknown ids something lasting to refer to. For a known id the reference points into
    // the face list, which may move when a face is added, so copy the path before looking up more
    // fonts.
    static const std::string none;
    return face >= 0 && face < static_cast<FaceId>(impl_->faces.size()) ? impl_->faces[face].path : none;
}

FontMetrics FontLibrary::Metrics(FaceId face, int pixelSize) {
    TTF_Font* font = impl_->Open(face, pixelSize);
    if (!font) return {};
    // SDL_ttf reports the descent as negative below the baseline; it is returned as a positive
    // distance, -5 becoming 5.
    return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

namespace {
// A plain tally shared by the whole program; nothing is ordered by it, so relaxed access is
// enough.
std::atomic<std::uint64_t> measuredBytes{0};
} // namespace

std::uint64_t FontLibrary::MeasuredBytes() const { return measuredBytes.load(std::memory_order_relaxed); }

int FontLibrary::MeasureWidth(FaceId face, int pixelSize, std::string_view utf8) {
    if (utf8.empty()) return 0;
    measuredBytes.fetch_add(utf8.size(), std::memory_order_relaxed);
    TTF_Font* font = impl_->Open(face, pixelSize);
    if (!font) return 0;
    int w = 0, h = 0;
    // RenderRun prepares its text the same way, which keeps the measured width in step with what
    // is drawn.
    const std::string text = PrepareRun(font, utf8);
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

Image FontLibrary::RenderRun(FaceId face, int pixelSize, std::string_view utf8) {
    if (utf8.empty()) return {};
    TTF_Font* font = impl_->Open(face, pixelSize);
    if (!font) return {};
    const std::string text = PrepareRun(font, utf8);
    // White leaves the glyph shape in the alpha channel alone, so multiplying by a colour tints
    // the text.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, four per pixel as the copy
    // below expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return {};
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied row by row because a surface's pitch may be larger than its width times four.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(pixels + static_cast<size_t>(y) * rgba->pitch, static_cast<size_t>(rgba->w) * 4, image.Pixel(0, y));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// Faces, chains and fallback choices are kept, so ids and chains held by callers stay valid and
// fonts reopen on the next use. Openings that failed are tried again.
void FontLibrary::ClearCache() {
    impl_->CloseFonts();
    impl_->coverage.clear();
}

} // namespace platform::text
