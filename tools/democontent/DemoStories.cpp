// The demo stories: 6 to 10 pages, each a picture drawn here (sky, ground and a few things a child
// names), the page's sentence shown, a narration per dialect the story lists (spoken by espeak-ng
// in the story's language; the dialects differ by voice, pitch and pace, and each narration names
// its dialect), word labels on the things in the picture that speak their word alone, and
// background music from the songs' tune generator in the story's main template. One story
// (LargeStoryID) carries grainy pictures until it weighs about 20 MB, for the benchmarks.
#include "tools/democontent/DemoArchives.h"

#include "platform/storage/Codecs.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/TextRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <future>

namespace democontent {
namespace {

using platform::AudioData;
using platform::Image;
using Velmoro::Engine::Ver_2::Content;
using json = nlohmann::json;

// A colour only. Coverage travels separately as Put's alpha argument, so the drawing calls below
// can pass a bare three-number list.
struct Rgb {
    std::uint8_t r, g, b;
};

// Mixes the pixel towards c by alpha: a channel at 100 with c at 200 and alpha 0.5 becomes 150.
// Points outside the picture are dropped here, which is what lets Disc, Box and Roof loop past the
// edges without clipping. The pixel ends fully opaque whatever alpha was, so any transparency a
// picture needs has to be written after the drawing, as SeasonPicture does.
void Put(Image& img, int x, int y, Rgb c, float alpha = 1) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    std::uint8_t* p = img.Pixel(x, y);
    p[0] = static_cast<std::uint8_t>(p[0] + (c.r - p[0]) * alpha);
    p[1] = static_cast<std::uint8_t>(p[1] + (c.g - p[1]) * alpha);
    p[2] = static_cast<std::uint8_t>(p[2] + (c.b - p[2]) * alpha);
    p[3] = 255;
}

// A disc with a soft one-pixel edge.
void Disc(Image& img, float cx, float cy, float r, Rgb c) {
    // The loops reach one pixel beyond the radius on each side so that the soft rim is visited
    // too.
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            // Signed distance from the pixel's centre to the rim, negative inside. With r = 10, a
            // centre 10.2 away gives d = 0.2 and alpha 0.3; at d = -0.5 or less the pixel is fully
            // covered, and from 0.5 on it is left alone.
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
            if (d < 0.5f) Put(img, x, y, c, std::min(1.0f, 0.5f - d));
        }
}

// Edges are cut to whole pixels, with the far edge left out, so two boxes that share an edge meet
// without overlap or gap: the summer card's sea ends at 260 and its sand begins there.
void Box(Image& img, float x0, float y0, float x1, float y1, Rgb c) {
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) Put(img, x, y, c);
}

// A roof: a triangle standing on (x0..x1, base) with its top at (middle, top).
void Roof(Image& img, float x0, float x1, float base, float top, Rgb c) {
    // When top and base fall on the same pixel row the loop does not run, so the division by base
    // - top below is not reached with a zero.
    for (int y = static_cast<int>(top); y < static_cast<int>(base); ++y) {
        // t runs from 0 at the tip to almost 1 at the base, and the row's half width grows with
        // it. For x0 = 100, x1 = 200, top = 0 and base = 50, row 25 has t = 0.5, half = 25 and mid
        // = 150, so it fills 125 to 174.
        const float t = (y - top) / (base - top), half = (x1 - x0) / 2 * t, mid = (x0 + x1) / 2;
        for (int x = static_cast<int>(mid - half); x < static_cast<int>(mid + half); ++x) Put(img, x, y, c);
    }
}

// The things a page may show, each with its word in both languages.
enum class Thing { Sun, Tree, Cloud, Flower, House, Bird };
// A thing's word pair. The English word also builds the names of its card, clip and label in
// Story, so it has to differ from thing to thing.
struct ThingWords {
    const char* arabic;
    const char* english;
};
// Indexed by the numeric value of Thing, so the entries must keep the enum's order: Thing::Cloud
// is 2 and finds the third pair. A new thing needs its words at the matching place and a larger
// array size.
constexpr std::array<ThingWords, 6> kThingWords{
    {{"شمس", "sun"}, {"شجرة", "tree"}, {"غيمة", "cloud"}, {"زهرة", "flower"}, {"بيت", "house"}, {"عصفور", "bird"}}};

// Where a thing stands, as fractions of the picture (its centre and half size).
struct Placed {
    Thing thing;
    // Measured with y down from the top left corner. DrawThing scales these to pixels and Story
    // turns the same numbers into world units for the label, so moving a thing moves its tap area
    // with it.
    float x, y, half;
};

// Paints back to front: within each case a later shape covers an earlier one, so trunks and stems
// come first and hearts, doors and eyes last.
void DrawThing(Image& img, const Placed& p) {
    // All three values scale by the width, the vertical one included, which fits the square
    // pictures PagePicture makes. On a 720 pixel picture a thing at (0.25, 0.2) with half 0.13 has
    // its centre at (180, 144) and h = 93.6.
    const float s = static_cast<float>(img.width), x = p.x * s, y = p.y * s, h = p.half * s;
    switch (p.thing) {
    case Thing::Sun:
        // Twelve rays, 30 degrees apart. Their centres lie at 0.9h with radius 0.12h, so they
        // begin at 0.78h and stay clear of the 0.62h disc.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 6;
            Disc(img, x + std::cos(a) * h * 0.9f, y + std::sin(a) * h * 0.9f, h * 0.12f, {255, 190, 40});
        }
        Disc(img, x, y, h * 0.62f, {255, 214, 60});
        break;
    case Thing::Tree:
        // The trunk starts at the thing's centre, behind the crown, and ends at y + h, which puts
        // the tree's foot on the lower edge of its square.
        Box(img, x - h * 0.14f, y, x + h * 0.14f, y + h, {130, 84, 50});
        Disc(img, x, y - h * 0.3f, h * 0.62f, {70, 160, 80});
        Disc(img, x - h * 0.35f, y - h * 0.05f, h * 0.4f, {80, 175, 90});
        Disc(img, x + h * 0.35f, y - h * 0.05f, h * 0.4f, {60, 150, 75});
        break;
    case Thing::Cloud:
        for (float dx : {-0.5f, 0.0f, 0.5f}) Disc(img, x + dx * h, y, h * (dx == 0 ? 0.45f : 0.35f), {255, 255, 255});
        break;
    case Thing::Flower:
        Box(img, x - h * 0.05f, y, x + h * 0.05f, y + h, {60, 140, 60});
        // Six petals at 60 degree steps: neighbouring centres are 0.32h apart and each petal is
        // 0.44h wide, so they overlap into a closed ring. The heart then covers the middle and the
        // top of the stem.
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 3;
            Disc(img, x + std::cos(a) * h * 0.32f, y + std::sin(a) * h * 0.32f, h * 0.22f, {240, 110, 160});
        }
        Disc(img, x, y, h * 0.18f, {255, 220, 80});
        break;
    case Thing::House:
        Box(img, x - h * 0.7f, y - h * 0.2f, x + h * 0.7f, y + h, {250, 230, 200});
        // The roof's base is the top edge of the wall, and it reaches 0.15h beyond the wall on
        // each side as eaves.
        Roof(img, x - h * 0.85f, x + h * 0.85f, y - h * 0.2f, y - h, {210, 80, 70});
        Box(img, x - h * 0.18f, y + h * 0.35f, x + h * 0.18f, y + h, {150, 95, 60});
        break;
    case Thing::Bird:
        Disc(img, x, y, h * 0.4f, {90, 140, 230});
        Disc(img, x + h * 0.35f, y - h * 0.25f, h * 0.22f, {90, 140, 230});
        Roof(img, x + h * 0.52f, x + h * 0.52f + h * 0.01f, y - h * 0.2f, y - h * 0.3f, {250, 170, 40});
        Disc(img, x + h * 0.4f, y - h * 0.3f, h * 0.05f, {30, 30, 40});
        break;
    }
}

// Sky, hills and three of the things, chosen and placed by the page.
Image PagePicture(int size, unsigned seed, const std::vector<Placed>& things) {
    Image img(size, size);
    // One of seven steps from 0 to 6/7, which tints the ground: its red runs from 120 up to 171.
    // The same seed gives the same tint on each run.
    const float hue = static_cast<float>(seed % 7) / 7;
    for (int y = 0; y < size; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(size);
        const Rgb sky{static_cast<std::uint8_t>(150 + 60 * t), static_cast<std::uint8_t>(205 + 30 * t), 250};
        const Rgb ground{static_cast<std::uint8_t>(120 + 60 * hue), 190, static_cast<std::uint8_t>(100 + 40 * hue)};
        for (int x = 0; x < size; ++x) {
            // The horizon as a fraction of the height: one and a half waves across the picture,
            // shifted by the seed, staying between 0.57 and 0.67. The ground things of ThingsOf
            // have their feet at 0.81 and 0.79, so they stand on the ground wherever the wave is.
            const float hill = 0.62f + 0.05f * std::sin(x * 6.2831853f / size * 1.5f + static_cast<float>(seed % 5));
            Put(img, x, y, t > hill ? ground : sky);
        }
    }
    for (const Placed& p : things) DrawThing(img, p);
    return img;
}

// Depends on the seed alone. Story relies on that: it calls this once in the drawing task and
// again when it places the labels, and both calls must give the same things at the same spots.
std::vector<Placed> ThingsOf(unsigned seed) {
    // Sky things up high, ground things on the hills.
    const Thing sky[] = {Thing::Sun, Thing::Cloud, Thing::Bird};
    const Thing ground[] = {Thing::Tree, Thing::Flower, Thing::House};
    // Seed 1010 leaves 2 when divided by 3, so the page gets the bird, the house and, with the
    // next index wrapping to 0, the tree. The + 1 keeps the two ground things different, so the
    // three labels of a page have different names.
    return {{sky[seed % 3], 0.25f, 0.2f, 0.13f},
            {ground[seed % 3], 0.3f, 0.66f, 0.15f},
            {ground[(seed + 1) % 3], 0.72f, 0.64f, 0.15f}};
}

// The word picture of a label: the word on a white rounded card.
Image WordCard(const std::string& word, bool arabic) {
    platform::text::TextSettings settings;
    settings.size = 56;
    settings.bold = true;
    settings.color = platform::Color{61 / 255.0f, 44 / 255.0f, 94 / 255.0f, 1};
    const platform::text::RenderedText text =
        platform::text::RenderText(arabic ? platform::text::ShapeArabic(word, false, false) : word, settings);
    // Leaves at least 24 pixels at each side of the word and 14 above and below. Text of 100 x 60
    // would give 148 x 88, so the minimum of 160 x 96 applies; the minimum also leaves room for
    // two corner radii of 28 each way.
    const int w = std::max(160, text.image.width + 48), h = std::max(96, text.image.height + 28);
    Image card(w, h);
    const float r = 28;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // dx and dy tell how far the pixel lies beyond the inner rectangle that is inset by r;
            // both are 0 in the middle. On a 160 x 96 card the corner pixel has 27.5 for both, a
            // distance of 38.9, and so cover 0, while a pixel halfway down the left edge has dx =
            // 27.5 and dy = 0 and is fully covered.
            const float dx = std::max({r - x - 0.5f, x + 0.5f - (w - r), 0.0f});
            const float dy = std::max({r - y - 0.5f, y + 0.5f - (h - r), 0.0f});
            const float cover = std::clamp(r + 0.5f - std::hypot(dx, dy), 0.0f, 1.0f);
            std::uint8_t* p = card.Pixel(x, y);
            // White even where the cover is 0: the rounded shape lives in the alpha channel alone.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(cover * 255);
        }
    // The card was sized from the text with margins, so both offsets are positive and the loop
    // below stays within the card without a bounds test.
    const int ox = (w - text.image.width) / 2, oy = (h - text.image.height) / 2;
    for (int y = 0; y < text.image.height; ++y)
        for (int x = 0; x < text.image.width; ++x) {
            const std::uint8_t* src = text.image.Pixel(x, y);
            const float a = src[3] / 255.0f;
            std::uint8_t* dst = card.Pixel(ox + x, oy + y);
            // Mixes the three colour channels by the text's alpha and leaves the card's own alpha
            // as it is, so the text cannot change the card's outline.
            for (int k = 0; k < 3; ++k) dst[k] = static_cast<std::uint8_t>(dst[k] + (src[k] - dst[k]) * a);
        }
    return card;
}

// The voices of the dialects: one pinned espeak-ng voice each, and how each narration names it.
struct DialectVoice {
    DialectType dialect;
    Voice voice;
    // Spoken ahead of the page's text, with a full stop between, so that a listener can tell which
    // narration is playing.
    const char* named;
};
// The first entry has extra duties: it is the voice of an Arabic story that lists none of these
// dialects, it speaks the single words of every Arabic story built by Story, and it narrates the
// whole Seasons story. Keep Classic first when adding to the table.
const std::array<DialectVoice, 5> kDialectVoices{{
    {DialectType::Classic, {"ar", 50, 140}, "بالعربية الفصحى"},
    {DialectType::Egypt, {"ar+f2", 62, 150}, "باللهجة المصرية"},
    {DialectType::Lebanon, {"ar+m3", 45, 135}, "باللهجة اللبنانية"},
    {DialectType::UAE, {"ar+f4", 68, 130}, "باللهجة الإماراتية"},
    {DialectType::Saudi, {"ar+m2", 40, 145}, "باللهجة السعودية"},
}};
const Voice kEnglishVoice{"en", 50, 140};

// Nine sentences are exactly enough for the longest story of ten pages: page 1 says the title,
// pages 2 to 9 take indices 0 to 7, and the last page takes index 8. A shorter story skips from
// the middle to the closing sentence.
constexpr std::array<const char*, 9> kArabicSentences{
    "في صباح جميل أشرقت الشمس", "خرج الصديقان إلى الحديقة", "رأيا فراشة ملونة تطير",
    "ركضا معا نحو النهر",       "جلسا تحت الشجرة الكبيرة",  "غنت العصافير أغنية جميلة",
    "لعبا بالكرة حتى المساء",   "عادا إلى البيت سعيدين",    "ونام الجميع في هدوء"};
// Must have as many entries as the Arabic list, because Story works out the index from the Arabic
// list's size for both languages.
constexpr std::array<const char*, 9> kEnglishSentences{
    "One sunny morning the sun came up",  "Two friends went out to the garden",
    "They saw a colourful butterfly",     "They ran together to the river",
    "They sat under the big tree",        "The birds sang a happy song",
    "They played ball until the evening", "They went home happy",
    "And everyone slept quietly"};

// Points to an asset by its name in the manifest, not by its entry path: the tune is Ref("Music")
// although its bytes lie under "audio/Music.wav".
json Ref(const std::string& name) { return {{"asset", "archive:" + name}}; }

// Leaves the "fields" key out altogether when there are none to set.
json Component(const std::string& type, json fields = json::object()) {
    return fields.empty() ? json{{"type", type}} : json{{"type", type}, {"fields", std::move(fields)}};
}

// 16-bit mono at 11025 Hz: a voice needs no more, and the archives stay small.
std::string Compact(const std::string& wav) {
    // Halves the sample rate by averaging each pair of frames over all channels. The caller always
    // gets something to store: bytes that cannot be decoded, or sound already below 20000 Hz, come
    // back unchanged.
    AudioData audio;
    std::string error;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(wav.data());
    if (!platform::storage::AudioCodec::Decode(bytes, wav.size(), audio, error) || audio.sampleRate < 20000) return wav;
    AudioData half;
    // 22050 Hz becomes 11025 Hz; a 44100 Hz source would become 22050 Hz, as the rate is halved
    // once only.
    half.sampleRate = audio.sampleRate / 2;
    half.channels = 1;
    const size_t frames = audio.samples.size() / static_cast<size_t>(audio.channels);
    // Samples are interleaved, so frame i starts at i * channels. The i + 1 test drops an odd last
    // frame (5 frames give 2) and makes an empty sound give an empty result.
    for (size_t i = 0; i + 1 < frames; i += 2) {
        float sum = 0;
        for (int c = 0; c < audio.channels; ++c)
            sum += audio.samples[i * audio.channels + c] + audio.samples[(i + 1) * audio.channels + c];
        // The mean of two frames in every channel, so a stereo pair of frames divides its sum by 4
        // and the result cannot be louder than its loudest sample.
        half.samples.push_back(sum / static_cast<float>(2 * audio.channels));
    }
    return Wav(half);
}

// The playing time, which decides when a page ends. A sound that cannot be read counts as 2
// seconds, so the page still gets a usable ending time.
float Seconds(const std::string& wav) {
    AudioData audio;
    std::string error;
    if (!platform::storage::AudioCodec::Decode(reinterpret_cast<const std::uint8_t*>(wav.data()), wav.size(), audio,
                                               error) ||
        audio.sampleRate <= 0 || audio.channels <= 0)
        return 2;
    // The sample count covers all channels, hence the product: 44100 samples at 22050 Hz in stereo
    // last 1 second.
    return static_cast<float>(audio.samples.size()) / static_cast<float>(audio.sampleRate * audio.channels);
}

} // namespace

// This and the next two give code outside the unnamed namespace a way to its helpers; they add
// nothing of their own.
Image StoryWordCard(const std::string& word, bool arabic) { return WordCard(word, arabic); }
std::string CompactVoice(const std::string& wav) { return Compact(wav); }
float VoiceSeconds(const std::string& wav) { return Seconds(wav); }

// Fills entries (path to bytes) and manifest (asset name to record) for one story. A few stories
// are told apart by their exact English title and handed to their own builders; the rest get the
// general pages below, whose number, pictures and tune follow from the story's ID.
bool ArchiveBuilder::Story(const Content& c, Entries& entries, json& manifest, std::string* error) {
    if (c.EnglishTitle == SeasonsStoryTitle) return SeasonsStory(c, entries, manifest, error);
    if (c.EnglishTitle == RazeriDOvizStoryTitle) return RazeriDOvizStory(c, entries, manifest, error);
    if (c.EnglishTitle == FruitsStoryTitle) return FruitsStory(c, entries, manifest, error);
    if (c.EnglishTitle == ZorizazStoryTitle) return ZorizazStory(c, entries, manifest, error);
    if (c.EnglishTitle == ViRerezaStoryTitle) return ViRerezaStory(c, entries, manifest, error);
    if (c.EnglishTitle == DareStoryTitle || c.EnglishTitle == VavuvStoryTitle)
        return NewerStory(c, entries, manifest, error);
    const bool large = c.ID == LargeStoryID;
    const bool arabic = c.ContentLanguage == Content::Language::Arabic;
    // The remainder spreads the stories over 6 to 10 pages: ID 13 gives 6 + 3 = 9. More than ten
    // would run past the sentence lists.
    const int pages = large ? 8 : 6 + c.ID % 5;
    const int pictureSize = large ? 1000 : 720;
    // Makes the picture 5.4 world units wide whatever its pixel size: about 133 pixels per unit at
    // 720 and 185 at 1000. The label positions below use the same 5.4, so the two must change
    // together.
    const float pixelsPerUnit = static_cast<float>(pictureSize) / 5.4f;
    std::vector<DialectVoice> voices;
    if (arabic) {
        // The narrations follow the order of the voice table, not of the story's own list, and a
        // listed dialect without a voice here is passed over.
        for (const DialectVoice& v : kDialectVoices)
            if (std::find(c.AvailableDialects.begin(), c.AvailableDialects.end(), v.dialect) !=
                c.AvailableDialects.end())
                voices.push_back(v);
        if (voices.empty()) voices.push_back(kDialectVoices[0]);
    }
    const std::string title = arabic ? c.Title : (c.EnglishTitle.empty() ? c.Title : c.EnglishTitle);
    // Stores the bytes under the entry path and the record under the asset's name in one step, so
    // that neither is forgotten. A repeated name replaces the earlier record, which is why shared
    // cards and word clips are looked up in the manifest first. PNG pictures pass false for
    // compress, as they are compressed already.
    auto file = [&](const std::string& entry, std::string bytes, bool compress, const json& asset) {
        entries[entry] = {std::move(bytes), compress};
        manifest[asset["name"].get<std::string>()] = asset["record"];
    };
    Archive archive{entries, manifest, error, {}};
    // A word spoken alone, stored once per story.
    auto wordClip = [&](const std::string& name, const std::string& word, const Voice& voice, unsigned seed) {
        // The manifest doubles as the memory of which words are done, so the synthesiser runs once
        // per word, with the seed of the first page that shows it.
        if (!manifest.contains(name))
            file("audio/" + name + ".wav", Spoken(word, voice, seed), true,
                 {{"name", name}, {"record", {{"type", "audioclip"}, {"entry", "audio/" + name + ".wav"}}}});
        return name;
    };

    json data = {{"Data", json::array()}};
    // The pictures are drawn and encoded side by side (each depends on its page only); the voices
    // stay one after the other, as the synthesiser works through one pair of files.
    auto seedOf = [&c](int page) { return static_cast<unsigned>(c.ID) * 1009u + static_cast<unsigned>(page); };
    // Futures from std::async wait for their task when destroyed. An early return below therefore
    // still waits for all the pictures, and the reference to c that seedOf carries into the tasks
    // stays valid while they run.
    std::vector<std::future<std::string>> pictures;
    for (int page = 1; page <= pages; ++page)
        pictures.push_back(std::async(std::launch::async, [=] {
            // Takes the things from the page's seed here, inside the task, so the tasks share no
            // mutable data.
            Image picture = PagePicture(pictureSize, seedOf(page), ThingsOf(seedOf(page)));
            if (large) Grain(picture, seedOf(page));
            return Png(picture);
        }));
    for (int page = 1; page <= pages; ++page) {
        // Pages are named Page01 to Page10, and the name prefixes the page's picture, clips and
        // prefab.
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "Page%02d", page);
        const std::string name = buffer;
        const unsigned seed = seedOf(page);
        // The first page says the title, the last one how the day ended.
        const size_t sentence = page == pages ? kArabicSentences.size() - 1 : static_cast<size_t>(page - 2);
        // On page 1 the index has wrapped round, page - 2 being -1, but the title is chosen and
        // the lists are not touched. In a story of eight pages, page 2 reads index 0, page 7 index
        // 5 and page 8 index 8.
        const std::string text =
            page == 1 ? title : (arabic ? kArabicSentences[sentence] : kEnglishSentences[sentence]);

        // The same seed as in the drawing task, so the labels land on the things that were
        // painted.
        const std::vector<Placed> things = ThingsOf(seed);
        // Waits for this page's picture if it is not ready yet. A future gives its value once, so
        // the bytes are moved on from here.
        std::string png = pictures[static_cast<size_t>(page - 1)].get();
        if (png.empty()) return archive.Fail("cannot encode a page picture");
        file("pictures/" + name + ".png", std::move(png), false,
             {{"name", name + "_Picture"},
              {"record",
               {{"type", "sprite"},
                {"entry", "pictures/" + name + ".png"},
                {"pivot", {0.5, 0.5}},
                {"pixelsPerUnit", pixelsPerUnit}}}});

        json children = json::array();
        // One narration per dialect (English stories have one, for no dialect); the page ends a
        // moment after the longest of them.
        float longest = 0;
        // Adds one spoken clip and the child object that plays it, and raises longest when this
        // narration outlasts the others. The object name goes into the clip's name, so each
        // dialect needs its own.
        auto narration = [&](const std::string& objectName, const std::string& said, const Voice& voice,
                             const DialectVoice* dialect) {
            std::string wav = Spoken(said, voice, seed);
            // Measured before the bytes are moved into the archive two lines below; afterwards wav
            // no longer holds them.
            longest = std::max(longest, Seconds(wav));
            const std::string clip = name + "_" + objectName;
            file("audio/" + clip + ".wav", std::move(wav), true,
                 {{"name", clip}, {"record", {{"type", "audioclip"}, {"entry", "audio/" + clip + ".wav"}}}});
            json components = {Component("platform.AudioSource", {{"clip", Ref(clip)}, {"playOnAwake", true}}),
                               Component("AudioTag", {{"TagType", "VO"}})};
            // English narrations pass a null dialect and get no DialectTag.
            if (dialect)
                components.push_back(Component("DialectTag", {{"Dialect", platform::EnumToName(dialect->dialect)}}));
            children.push_back({{"name", objectName}, {"components", components}});
        };
        if (arabic)
            for (const DialectVoice& v : voices)
                narration("Narration_" + platform::EnumToName(v.dialect), std::string(v.named) + ". " + text, v.voice,
                          &v);
        else narration("Narration", text, kEnglishVoice, nullptr);

        // The word labels: the things of the picture, each showing and speaking its word.
        for (size_t i = 0; i < things.size(); ++i) {
            const Placed& p = things[i];
            const ThingWords& words = kThingWords[static_cast<size_t>(p.thing)];
            const std::string word = arabic ? words.arabic : words.english;
            // No page number in the name: a sun on three pages shares one card, and the language
            // suffix keeps the Arabic and English cards apart.
            const std::string card = "Card_" + std::string(words.english) + (arabic ? "_ar" : "_en");
            if (!manifest.contains(card)) {
                std::string cardPng = Png(WordCard(word, arabic));
                if (cardPng.empty()) return archive.Fail("cannot draw the word " + word);
                file(
                    "pictures/" + card + ".png", std::move(cardPng), false,
                    {{"name", card},
                     {"record", {{"type", "sprite"}, {"entry", "pictures/" + card + ".png"}, {"pixelsPerUnit", 200}}}});
            }
            // Arabic words use the first voice even when the story lists other dialects, so one
            // clip per word is enough.
            const std::string clip = wordClip("Word_" + std::string(words.english) + (arabic ? "_ar" : "_en"), word,
                                              arabic ? kDialectVoices[0].voice : kEnglishVoice, seed);
            // From picture fractions (y down) to world units around the picture's centre (y up). A
            // sun at (0.25, 0.2) with half 0.13 goes to x = -1.35, y = 1.62, and its square tap
            // area is 1.404 wide.
            const float x = (p.x - 0.5f) * 5.4f, y = (0.5f - p.y) * 5.4f, size = 2 * p.half * 5.4f;
            const std::string label = "Label_" + std::string(words.english);
            // The outer object takes the tap and its child carries the word. The child starts
            // unseen (colour alpha 0) and silent (playOnAwake false), and stands 0.2 units above
            // the top of the tap area. WordsManager finds it by the path label/Word, so the names
            // must match.
            children.push_back(
                {{"name", label},
                 {"transform", {{"position", {x, y, 0}}}},
                 {"components",
                  {Component("platform.BoxCollider2D", {{"size", {size, size}}}),
                   Component("Velmoro.Engine.Contents.Story.WordsManager", {{"Word", {{"ref", label + "/Word"}}}})}},
                 {"children",
                  {{{"name", "Word"},
                    {"transform", {{"position", {0, size * 0.5 + 0.2, 0}}}},
                    {"components",
                     {Component("platform.SpriteRenderer",
                                {{"sprite", Ref(card)}, {"color", {1, 1, 1, 0}}, {"sortingOrder", 2}}),
                      Component("platform.AudioSource", {{"clip", Ref(clip)}, {"playOnAwake", false}}),
                      Component("AudioTag", {{"TagType", "Labels"}})}}}}}});
        }
        // The sentence, under the picture; Arabic arrives joined, as the labels draw what they get.
        const std::string shown = arabic ? platform::text::ShapeArabic(text, false, false) : text;
        // Only this label gets the joined text; the synthesiser was given the plain one above.
        children.push_back(
            {{"name", "Text"},
             {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
             {"components",
              {Component("platform.ui.Canvas", {{"sortingOrder", 1}}),
               Component("platform.ui.CanvasScaler", {{"uiScaleMode", "ScaleWithScreenSize"},
                                                      {"referenceResolution", {1080, 1920}},
                                                      {"matchWidthOrHeight", 0.5}})}},
             {"children",
              {{{"name", "Band"},
                {"rect", {{"anchorMin", {0.05, 0.16}}, {"anchorMax", {0.95, 0.32}}, {"sizeDelta", {0, 0}}}},
                {"components",
                 {Component("platform.ui.Image", {{"color", "#FFFFFFE6"},
                                                  {"sprite", {{"asset", "builtin:Pill"}}},
                                                  {"type", "Sliced"},
                                                  {"pixelsPerUnitMultiplier", 0.6},
                                                  {"raycastTarget", false}})}},
                {"children",
                 {{{"name", "Sentence"},
                   {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-60, -30}}}},
                   {"components",
                    {Component("platform.ui.Label", {{"text", shown},
                                                     {"fontSize", 60},
                                                     {"bold", true},
                                                     {"color", "#3D2C5EFF"},
                                                     {"alignment", "MiddleCenter"},
                                                     {"raycastTarget", false}})}}}}}}}}});

        // The page ends its narration itself: a clip whose last frame's event calls PageFinished.
        const std::string ending = name + "_End";
        // The event sits at the very end of the clip, half a second after the longest narration:
        // with narrations of 2.8 and 3.4 seconds the page ends at 3.9, whichever dialect is heard.
        file("clips/" + ending + ".json",
             json{{"name", ending},
                  {"length", longest + 0.5f},
                  {"events", {{{"time", longest + 0.5f}, {"function", "PageFinished"}}}}}
                 .dump(),
             true, {{"name", ending}, {"record", {{"type", "animationclip"}, {"entry", "clips/" + ending + ".json"}}}});

        // The page's picture is on the root object, and the children hang below it. The label
        // positions are therefore relative to the picture's centre, and raising the root by 1.2
        // moves everything together.
        json prefab = {{"format", "velmoro-prefab/1"},
                       {"objects",
                        {{{"name", name},
                          {"transform", {{"position", {0, 1.2, 0}}}},
                          {"components",
                           {Component("platform.SpriteRenderer",
                                      {{"sprite", Ref(name + "_Picture")}, {"sharedMaterial", Ref("PageMaterial")}}),
                            Component("Velmoro.Engine.Contents.Story.Page"),
                            Component("platform.Animation", {{"clip", Ref(ending)}})}},
                          {"children", children}}}}};
        file("pages/" + name + ".prefab.json", prefab.dump(1), true,
             {{"name", name}, {"record", {{"type", "prefab"}, {"entry", "pages/" + name + ".prefab.json"}}}});
        // The pages are listed in reading order, each by the manifest name of its prefab.
        data["Data"].push_back({{"TemplateName", name},
                                {"hasClose", true},
                                {"CloseOffset", {0, 0}},
                                {"PrevOffset", {0, 0}},
                                {"NextOffset", {0, 0}}});
    }

    // The music under the whole story, in the main template beside the pages.
    entries["audio/Music.wav"] = {Wav(Melody(static_cast<unsigned>(c.ID) * 5003u, 8.0, 0.5, 0.35f)), true};
    manifest["Music"] = {{"type", "audioclip"}, {"entry", "audio/Music.wav"}};
    // The tune loops, so it need not be as long as the story, and it sits apart from the page
    // prefabs so that it belongs to no single page.
    json main = {
        {"format", "velmoro-prefab/1"},
        {"objects",
         {{{"name", "StoryMain"},
           {"components",
            {Component("platform.AudioSource", {{"clip", Ref("Music")}, {"loop", true}, {"playOnAwake", true}}),
             Component("AudioTag", {{"TagType", "BGM"}})}}}}}};
    entries["Main.prefab.json"] = {main.dump(1), true};
    manifest["Main"] = {{"type", "prefab"}, {"entry", "Main.prefab.json"}};

    // One record serves all pages; their prefabs refer to it by name, so it can be added after
    // them.
    manifest["PageMaterial"] = {{"type", "material"}, {"shader", "Sprites/Default"}};
    data["MainTemplate"] = Ref("Main");
    // Comes last, once data holds all the pages and the main template.
    return archive.Finish(data);
}

// ---- the Seasons story: the older stories' scene engine ----

namespace {

// One season as the whole Seasons story uses it. Its name builds the asset names (Season_, Word_,
// a_ and b_), the script's field names and the choice of drawing in SeasonPicture, so a renamed
// season has to be followed through all of them.
struct Season {
    const char* name;   // the marker value and data field
    const char* arabic; // its word
    Rgb colour;         // of its card's ground
    float x;            // where it stands on the page, in world units
};
// The seasons stand 1.3 units apart, centred on 0. That is wider than the 1.15 of their tap areas,
// so neighbouring areas do not touch. The x values also choose the effects' tones, so moving a
// season can change its sound.
constexpr std::array<Season, 4> kSeasons{{{"spring", "الربيع", {150, 210, 120}, -1.95f},
                                          {"summer", "الصيف", {255, 214, 110}, -0.65f},
                                          {"autumn", "الخريف", {235, 150, 80}, 0.65f},
                                          {"winter", "الشتاء", {180, 210, 240}, 1.95f}}};

// A season's picture on a rounded card: a blossoming tree, the sun over the sea, a tree losing
// its leaves, a snowman.
Image SeasonPicture(const Season& season) {
    const int w = 220, h = 300;
    Image img(w, h);
    const float r = 30;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = std::max({r - x - 0.5f, x + 0.5f - (w - r), 0.0f});
            const float dy = std::max({r - y - 0.5f, y + 0.5f - (h - r), 0.0f});
            const float cover = std::clamp(r + 0.5f - std::hypot(dx, dy), 0.0f, 1.0f);
            std::uint8_t* p = img.Pixel(x, y);
            const float t = static_cast<float>(y) / h;
            // The ground is shaded from three quarters of the season's colour at the top to the
            // full colour at the bottom: spring's red of 150 starts at 112.
            p[0] = static_cast<std::uint8_t>(season.colour.r * (0.75f + 0.25f * t));
            p[1] = static_cast<std::uint8_t>(season.colour.g * (0.75f + 0.25f * t));
            p[2] = static_cast<std::uint8_t>(season.colour.b * (0.75f + 0.25f * t));
            p[3] = static_cast<std::uint8_t>(cover * 255);
        }
    // As a std::string, the comparisons below look at the letters and not at the pointer.
    const std::string name = season.name;
    if (name == "spring") {
        Box(img, 100, 150, 120, 270, {130, 84, 50});
        Disc(img, 110, 120, 62, {90, 175, 90});
        // Multiplying and taking the remainder scatters the blossoms over the crown the same way
        // on each run: i = 3 gives 111 % 80 = 31 and 159 % 80 = 79, so that blossom is at (101,
        // 159).
        for (int i = 0; i < 9; ++i)
            Disc(img, 70.0f + static_cast<float>((i * 37) % 80), 80.0f + static_cast<float>((i * 53) % 80), 9,
                 {250, 150, 190});
        Disc(img, 50, 250, 14, {240, 110, 160});
        Disc(img, 170, 255, 12, {255, 220, 80});
    } else if (name == "summer") {
        // Sea and sand run the full width and down to the last row, over the rounded corners; the
        // last loop of this function cuts those out again.
        Box(img, 0, 200, static_cast<float>(w), 260, {80, 160, 220});
        Box(img, 0, 260, static_cast<float>(w), static_cast<float>(h), {240, 210, 140});
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 6;
            Disc(img, 110 + std::cos(a) * 62, 105 + std::sin(a) * 62, 9, {255, 170, 30});
        }
        Disc(img, 110, 105, 44, {255, 200, 40});
    } else if (name == "autumn") {
        Box(img, 100, 140, 120, 270, {120, 76, 45});
        Disc(img, 110, 115, 58, {220, 120, 40});
        Disc(img, 80, 130, 34, {200, 80, 40});
        Disc(img, 145, 128, 34, {240, 170, 50});
        for (int i = 0; i < 6; ++i)
            Disc(img, 40.0f + static_cast<float>(i * 28), 240.0f + static_cast<float>((i * 17) % 30), 8,
                 {210, 100, 40});
    } else {
        // Reached by any name that is not one of the three above. The head, eyes and nose follow
        // the body so that they lie on top.
        Disc(img, 110, 230, 52, {255, 255, 255});
        Disc(img, 110, 150, 36, {255, 255, 255});
        Disc(img, 98, 142, 4, {40, 40, 50});
        Disc(img, 122, 142, 4, {40, 40, 50});
        Roof(img, 110, 140, 158, 150, {250, 140, 40});
        for (int i = 0; i < 14; ++i)
            Disc(img, 15.0f + static_cast<float>((i * 47) % 190), 20.0f + static_cast<float>((i * 29) % 90), 5,
                 {255, 255, 255});
    }
    // The drawing keeps within the card's rounded corners.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = std::max({r - x - 0.5f, x + 0.5f - (w - r), 0.0f});
            const float dy = std::max({r - y - 0.5f, y + 0.5f - (h - r), 0.0f});
            // Put has made every pixel it touched opaque, corners included. Writing the rounded
            // cover into alpha once more restores the card's shape; without it the summer sand
            // would fill both lower corners.
            img.Pixel(x, y)[3] = static_cast<std::uint8_t>(std::clamp(r + 0.5f - std::hypot(dx, dy), 0.0f, 1.0f) * 255);
        }
    return img;
}

// The page's ground: a soft sky over a meadow.
Image Meadow(int w, int h, unsigned seed) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(h);
        for (int x = 0; x < w; ++x) {
            // The horizon moves between 0.66 and 0.74 of the height, and the seed shifts the wave
            // sideways.
            const float hill = 0.7f + 0.04f * std::sin(x * 6.2831853f / w * 1.3f + static_cast<float>(seed % 5));
            Put(img, x, y, t > hill ? Rgb{150, 205, 120} : Rgb{static_cast<std::uint8_t>(170 + 50 * t), 220, 250});
        }
    }
    // The first two discs overlap into one larger cloud: on a 1080 pixel page their centres are 54
    // apart and their radii are 54 and about 65. The third stands alone.
    Disc(img, w * 0.15f, h * 0.12f, w * 0.05f, {255, 255, 255});
    Disc(img, w * 0.2f, h * 0.12f, w * 0.06f, {255, 255, 255});
    Disc(img, w * 0.8f, h * 0.16f, w * 0.05f, {255, 255, 255});
    return img;
}

// The drag piece: a sun with its rays on nothing.
Image SunPiece(int size) {
    Image img(size, size);
    const float c = size / 2.0f;
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 6;
        // The rays reach 0.4 + 0.06 = 0.46 of the size from the centre, so they stay within the
        // picture's half width of 0.5.
        Disc(img, c + std::cos(a) * size * 0.4f, c + std::sin(a) * size * 0.4f, size * 0.06f, {255, 170, 30});
    }
    Disc(img, c, c, size * 0.3f, {255, 200, 40});
    return img;
}

// The outline a drag piece belongs in.
Image Outline(int size) {
    Image img(size, size);
    const float c = size / 2.0f, r = size * 0.45f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the circle's line, inside or outside alike, so the middle of the
            // picture stays clear.
            const float d = std::abs(std::hypot(x + 0.5f - c, y + 0.5f - c) - r);
            std::uint8_t* p = img.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            // Alpha is 230 up to 3 pixels from the line and fades to 0 at 4. At size 200 the
            // ring's outer edge is 94 from the centre, within the 100 available.
            p[3] = static_cast<std::uint8_t>(std::clamp(4.0f - d, 0.0f, 1.0f) * 230);
        }
    return img;
}

// A short rising tone: a season's effect.
platform::AudioData Chime(unsigned seed) {
    platform::AudioData a;
    a.sampleRate = 22050;
    a.channels = 1;
    // Five possible tones, from 520 to 760 Hz in steps of 60.
    const double base = 520 + 60 * (seed % 5);
    for (int i = 0; i < a.sampleRate / 4; ++i) {
        const double t = static_cast<double>(i) / a.sampleRate;
        // The phase grows with t + t², so the pitch rises from base to one and a half times base
        // over the quarter second: 520 Hz ends at 780 Hz. The last factor falls from 1 to almost
        // 0, so the tone fades out and does not stop with a click.
        a.samples.push_back(static_cast<float>(0.3 * std::sin(2 * 3.14159265 * base * (1 + t) * t) * (1 - t * 4)));
    }
    return a;
}

json Animator(const std::string& controller) {
    return Component("platform.Animator", {{"controller", Ref(controller)}});
}

} // namespace

// Stores what the pages share first, then builds six fixed pages that differ by their plan. The
// story's own Title and dialect list are not read; its ID seeds the meadow and the voices.
bool ArchiveBuilder::SeasonsStory(const Content& c, Entries& entries, json& manifest, std::string* error) {
    Archive archive{entries, manifest, error, {}};
    // Passes on the reference that Spoken returns. A caller that wants to give the bytes away has
    // to take a copy, as the page loop does.
    auto spoken = [&](const std::string& text, unsigned seed) -> const std::string& {
        return Spoken(text, kDialectVoices[0].voice, seed);
    };
    auto clipFile = [&](const std::string& name, const json& clip) {
        archive.File("clips/" + name + ".json", clip.dump(), true, name, {{"type", "animationclip"}});
    };

    // Shared by every page: the seasons' pictures, cards, words and effects, the seasons'
    // animator (a tap's trigger "Play" bounces the picture once) and the word-picture template
    // whose clip rises, fades and ends by removing itself.
    for (const Season& s : kSeasons) {
        if (!archive.Picture(std::string("Season_") + s.name, SeasonPicture(s), 180))
            return archive.Fail("cannot draw a season");
        if (!archive.Picture(std::string("Word_") + s.name, WordCard(s.arabic, true), 200))
            return archive.Fail("cannot draw a word");
        // For each season a_ is its spoken word and b_ its chime; the scenes' scripts get the two
        // as audioClip and sfx.
        archive.File(std::string("audio/a_") + s.name + ".wav", spoken(s.arabic, 7u), true, std::string("a_") + s.name,
                     {{"type", "audioclip"}});
        // Turns the season's place into a seed: x = -1.95, -0.65, 0.65 and 1.95 give 20, 33, 46
        // and 59, hence base tones of 520, 700, 580 and 760 Hz. Adding 40 keeps the number
        // positive, as converting a negative float to unsigned is undefined.
        archive.File(std::string("audio/b_") + s.name + ".wav", Wav(Chime(static_cast<unsigned>(s.x * 10 + 40))), true,
                     std::string("b_") + s.name, {{"type", "audioclip"}});
    }
    // Keys are pairs of time and value. Both axes grow to 1.25 by 0.2 seconds and are back at 1 by
    // 0.6, so the picture keeps its proportions and returns to its resting size.
    json bounce = {{"name", "Play"},
                   {"length", 0.6},
                   {"curves",
                    {{{"path", ""},
                      {"type", "Transform"},
                      {"property", "localScale.x"},
                      {"keys", {{0, 1}, {0.2, 1.25}, {0.6, 1}}}},
                     {{"path", ""},
                      {"type", "Transform"},
                      {"property", "localScale.y"},
                      {"keys", {{0, 1}, {0.2, 1.25}, {0.6, 1}}}}}}};
    json idle = {{"name", "Idle"}, {"length", 1}, {"curves", json::array()}};
    // The trigger leads from Idle to Play and also from Play to itself, so that a second tap
    // during the bounce starts it again. With no new tap, Play goes back to Idle when its clip is
    // over.
    json controller = {
        {"name", "Season"},
        {"parameters", {{{"name", "Play"}, {"type", "Trigger"}}}},
        {"clips", {{"Idle", idle}, {"Play", bounce}}},
        {"layers",
         {{{"name", "Base"},
           {"defaultState", "Idle"},
           {"states", {{{"name", "Idle"}, {"clip", "Idle"}}, {{"name", "Play"}, {"clip", "Play"}}}},
           {"transitions",
            {{{"from", "Idle"},
              {"to", "Play"},
              {"conditions", {{{"parameter", "Play"}, {"mode", "If"}}}},
              {"hasExitTime", false},
              {"duration", 0}},
             {{"from", "Play"},
              {"to", "Play"},
              {"conditions", {{{"parameter", "Play"}, {"mode", "If"}}}},
              {"hasExitTime", false},
              {"duration", 0}},
             {{"from", "Play"}, {"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 1}, {"duration", 0}}}}}}}};
    archive.File("animators/Season.controller.json", controller.dump(), true, "Season", {{"type", "animator"}});
    // The word fades in by 0.2 seconds, holds until 1.2 and is gone at 1.6, rising from 0.6 to 1.4
    // all the while. DestroyME comes at 1.6, when alpha has reached 0, so the removal is not seen.
    clipFile("WordPictureClip", {{"name", "WordPictureClip"},
                                 {"length", 1.6},
                                 {"curves",
                                  {{{"path", "Word"},
                                    {"type", "SpriteRenderer"},
                                    {"property", "color.a"},
                                    {"keys", {{0, 0}, {0.2, 1}, {1.2, 1}, {1.6, 0}}}},
                                   {{"path", "Word"},
                                    {"type", "Transform"},
                                    {"property", "localPosition.y"},
                                    {"keys", {{0, 0.6}, {1.6, 1.4}}}}}},
                                 {"events", {{{"time", 1.6}, {"function", "DestroyME"}}}}});
    // The rising picture is its child; the root stays where the tap was.
    json wordPicture = {
        {"format", "velmoro-prefab/1"},
        {"objects",
         {{{"name", "WordPicture"},
           {"components",
            {Component("Legacy.TextFading", {{"textSprite", {{"ref", "Word:platform.SpriteRenderer"}}}}),
             Component("platform.Animation", {{"clip", Ref("WordPictureClip")}})}},
           {"children",
            {{{"name", "Word"},
              {"components",
               {Component("platform.SpriteRenderer", {{"color", {1, 1, 1, 0}}, {"sortingOrder", 30}})}}}}}}}}};
    // The child must be called Word: the clip's two curves and the TextFading reference find it by
    // that name. It has no sprite of its own here, as one template serves all four seasons.
    archive.File("templates/WordPicture.prefab.json", wordPicture.dump(1), true, "WordPicture", {{"type", "prefab"}});
    if (!archive.Picture("Meadow", Meadow(1080, 1080, static_cast<unsigned>(c.ID)), 200))
        return archive.Fail("cannot draw the meadow");
    if (!archive.Picture("Outline", Outline(200), 180)) return archive.Fail("cannot draw the outline");
    if (!archive.Picture("SunPiece", SunPiece(200), 180)) return archive.Fail("cannot draw the sun");
    manifest["PageMaterial"] = {{"type", "material"}, {"shader", "Sprites/Default"}};

    // One page. The scene number picks the script and marker types; kind decides the content:
    // Seasons adds tap markers, Text adds words that light up, Drag replaces the seasons with the
    // sun and its place, and Quiet shows the seasons with neither markers nor lit words.
    struct PagePlan {
        int scene;
        std::string sentence;
        enum Kind { Seasons, Text, Drag, Quiet } kind;
    };
    const std::vector<PagePlan> pages = {
        {1, "الفصول الأربعة. المس كل فصل لتسمع اسمه", PagePlan::Seasons},
        {2, "في الربيع تتفتح الزهور وفي الصيف تشرق الشمس", PagePlan::Text},
        {3, "ضع الشمس في مكانها في السماء", PagePlan::Drag},
        {4, "في الخريف تتساقط أوراق الشجر", PagePlan::Quiet},
        {5, "وفي الشتاء يأتي المطر والثلج", PagePlan::Quiet},
        {6, "أحب كل فصول السنة", PagePlan::Quiet},
    };
    json data = {{"Data", json::array()}};
    for (const PagePlan& plan : pages) {
        char nn[8];
        // Two digits, because the same text completes the page's name and the scene and marker
        // type names below.
        std::snprintf(nn, sizeof nn, "%02d", plan.scene);
        const std::string name = std::string("Page") + nn;
        const unsigned seed = static_cast<unsigned>(c.ID) * 1009u + static_cast<unsigned>(plan.scene);
        json children = json::array();
        // The narration; the page reports its end a moment after it, which lets the taps sound.
        std::string wav = spoken(plan.sentence, seed);
        // Read before wav is moved into the archive; both the ending event and the word times
        // depend on it.
        const float seconds = Seconds(wav);
        archive.File("audio/" + name + "_Narration.wav", std::move(wav), true, name + "_Narration",
                     {{"type", "audioclip"}});
        children.push_back(
            {{"name", "Narration"},
             {"components",
              {Component("platform.AudioSource", {{"clip", Ref(name + "_Narration")}, {"playOnAwake", true}}),
               Component("AudioTag", {{"TagType", "VO"}})}}});
        clipFile(name + "_End", {{"name", name + "_End"},
                                 {"length", seconds + 0.5f},
                                 {"events", {{{"time", seconds + 0.5f}, {"function", "PageFinished"}}}}});

        json script = {{"type", std::string("Legacy.Seasons.Seasons_Scenc_") + nn},
                       {"fields", {{"shootData", {{"TextTemplate", Ref("WordPicture")}}}}}};
        const std::string marker = std::string("Legacy.Seasons.Seasons_Obj_Scenc_") + nn;
        const bool withSeasons = plan.kind != PagePlan::Drag;
        if (withSeasons) {
            for (size_t i = 0; i < kSeasons.size(); ++i) {
                const Season& s = kSeasons[i];
                const std::string obj = std::string("Season_") + s.name;
                // Scenes 01, 02, 04 and 06 carry the seasons' data; 03 and 05 only their own.
                if (plan.scene == 1 || plan.scene % 2 == 0) {
                    // script has to be complete before it is copied into components further down;
                    // a field set after that would not reach the page.
                    script["fields"][std::string(s.name) + "Animator"] = {{"ref", obj + ":platform.Animator"}};
                    // sprite is the season's word card, not its picture, which the object's own
                    // renderer shows.
                    script["fields"][s.name] = {{"sprite", Ref(std::string("Word_") + s.name)},
                                                {"audioClip", Ref(std::string("a_") + s.name)},
                                                {"sfx", Ref(std::string("b_") + s.name)}};
                }
                json components = {Component("platform.SpriteRenderer", {{"sprite", Ref(obj)}, {"sortingOrder", 5}}),
                                   Component("platform.BoxCollider2D", {{"size", {1.15, 1.6}}}), Animator("Season")};
                // Scene 01's markers name the seasons; the quieter scenes' enums have other values.
                if (plan.kind == PagePlan::Seasons) components.push_back(Component(marker, {{"Object", s.name}}));
                children.push_back(
                    {{"name", obj}, {"transform", {{"position", {s.x, -0.2, 0}}}}, {"components", components}});
            }
        }
        if (plan.kind == PagePlan::Drag) {
            children.push_back(
                {{"name", "SunPlace"},
                 {"transform", {{"position", {1.2, 1.6, 0}}}},
                 {"components",
                  {Component("platform.SpriteRenderer", {{"sprite", Ref("Outline")}, {"sortingOrder", 4}})}}});
            // Sorted at 6 against 4 for SunPlace, so the piece passes over the outline when it is
            // dragged there. It reuses summer's picture and spoken word.
            children.push_back(
                {{"name", "Sun"},
                 {"transform", {{"position", {-1.3, -1.2, 0}}}},
                 {"components",
                  {Component("platform.SpriteRenderer", {{"sprite", Ref("Season_summer")}, {"sortingOrder", 6}}),
                   Component("platform.BoxCollider2D", {{"size", {1.15, 1.6}}}),
                   Component("Legacy.Seasons.DragDrop",
                             {{"targetPostion", {{"ref", "SunPlace"}}}, {"clip", Ref("a_summer")}})}}});
        }
        json components = {
            Component("platform.SpriteRenderer", {{"sprite", Ref("Meadow")}, {"sharedMaterial", Ref("PageMaterial")}}),
            Component("Velmoro.Engine.Contents.Story.Page"),
            Component("platform.Animation", {{"clip", Ref(name + "_End")}}), script};
        if (plan.kind == PagePlan::Text) {
            // The words in reading order, each lit while the narration says it.
            std::vector<std::string> words;
            std::string word;
            // The added space closes the last word, and the empty test lets repeated spaces pass
            // without making blank words. Splitting byte by byte suits Arabic in UTF-8, where no
            // byte of a longer character equals a space.
            for (char ch : plan.sentence + " ") {
                if (ch == ' ') {
                    if (!word.empty()) words.push_back(word);
                    word.clear();
                } else {
                    word += ch;
                }
            }
            std::string text = "x0.6xy0.38y";
            std::string sheet;
            // Rounded up, so the first part takes the extra word when the count is odd. The eight
            // words of this page give 4: the "|" goes before the fifth word and "/" between the
            // others.
            const size_t half = (words.size() + 1) / 2;
            for (size_t i = 0; i < words.size(); ++i) {
                text += (i == 0 ? "" : (i == half ? "|" : "/")) + words[i];
                // The words share the time after the first 0.3 seconds equally, whatever their
                // length. Eight words in a narration of 4.3 seconds get 0.5 each: the first is lit
                // from 0.30 to 0.80 and the last ends at 4.30. Each word ends where the next
                // begins.
                const float start = 0.3f + (seconds - 0.3f) * static_cast<float>(i) / static_cast<float>(words.size());
                const float end =
                    0.3f + (seconds - 0.3f) * static_cast<float>(i + 1) / static_cast<float>(words.size());
                char record[48];
                // One line per word, such as "0.30,0.80_", in the same order as the words in the
                // text file, so the two files must be built in the same loop.
                std::snprintf(record, sizeof record, "%.2f,%.2f_", start, end);
                sheet += record;
                sheet += "\n";
            }
            archive.File("text/" + name + "_Text.txt", text, true, name + "_Text", {{"type", "text"}});
            archive.File("text/" + name + "_Times.txt", sheet, true, name + "_Times", {{"type", "text"}});
            components.push_back(
                Component("Legacy.SetPageTextColors", {{"TextColor", "#3D2C5EFF"}, {"HighlightColor", "#E8462EFF"}}));
            components.push_back(Component(
                "Legacy.Pages", {{"PageTextFile", Ref(name + "_Text")}, {"PageTimeSheet", Ref(name + "_Times")}}));
        }
        archive.Page(name, components, children, data);
    }
    // Called once all six pages have been through Page with the same data.
    return archive.Finish(data);
}

} // namespace democontent
