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

// Turns one catalogue entry into the files and manifest records of a story archive.
// ArchiveBuilder::Story makes a seed from the story's ID and the page number, and that seed
// settles the things on the page, the ground tint and the hill line. Pictures are drawn and
// encoded on separate tasks, while the calling thread has the voices spoken and builds the JSON.
// ThingsOf is called both for the drawing and for the word labels, which keeps each label over its
// thing. File bytes go to entries, and assets refer to one another by their names in the manifest.
struct Rgb {
    std::uint8_t r, g, b;
};

// Blends c over the pixel: alpha 0 keeps the colour, 1 replaces it, and the pixel becomes opaque
// either way. With a red of 100, a c.r of 200 and alpha 0.5 the new red is 150. Points outside the
// image are dropped here, so the shapes below may run over an edge without checks of their own.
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
    // The scanned square reaches one pixel past the radius on each side, or the soft edge would be
    // cut off.
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            // The signed distance from the pixel's centre to the rim, negative inside. Coverage is
            // 0.5 - d: full at -0.5 and below, half on the rim, none from 0.5 on.
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
            if (d < 0.5f) Put(img, x, y, c, std::min(1.0f, 0.5f - d));
        }
}

// Edges are cut to whole pixels and the far ones are left out: x0 = 10.8 and x1 = 14.2 fill
// columns 10 to 13. A box thinner than a pixel may therefore draw nothing.
void Box(Image& img, float x0, float y0, float x1, float y1, Rgb c) {
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) Put(img, x, y, c);
}

// A roof: a triangle standing on (x0..x1, base) with its top at (middle, top).
void Roof(Image& img, float x0, float x1, float base, float top, Rgb c) {
    // The loop runs only when base lies below top, so the division by (base - top) cannot be by
    // zero.
    for (int y = static_cast<int>(top); y < static_cast<int>(base); ++y) {
        // t runs from 0 at the top to 1 at the base and widens the row with it. For x0 = 100 and
        // x1 = 200, halfway down, half is 25 and the row fills columns 125 to 174.
        const float t = (y - top) / (base - top), half = (x1 - x0) / 2 * t, mid = (x0 + x1) / 2;
        for (int x = static_cast<int>(mid - half); x < static_cast<int>(mid + half); ++x) Put(img, x, y, c);
    }
}

// The things a page may show, each with its word in both languages.
enum class Thing { Sun, Tree, Cloud, Flower, House, Bird };
struct ThingWords {
    const char* arabic;
    const char* english;
};
// Indexed by the value of Thing, so the rows must keep the enum's order. The English word also
// becomes part of asset and object names, in Arabic stories too.
constexpr std::array<ThingWords, 6> kThingWords{
    {{"شمس", "sun"}, {"شجرة", "tree"}, {"غيمة", "cloud"}, {"زهرة", "flower"}, {"بيت", "house"}, {"عصفور", "bird"}}};

// Where a thing stands, as fractions of the picture (its centre and half size).
struct Placed {
    Thing thing;
    // y counts down from the top edge. A half of 0.15 in a 720 pixel picture is 108 pixels.
    float x, y, half;
};

// Scales both axes by the width, so it expects a square picture. Each shape is a multiple of h,
// and y - h is the upper side. Later calls paint over earlier ones, which makes their order the
// layering.
void DrawThing(Image& img, const Placed& p) {
    const float s = static_cast<float>(img.width), x = p.x * s, y = p.y * s, h = p.half * s;
    switch (p.thing) {
    case Thing::Sun:
        // Twelve rays, 30 degrees apart. They start at 0.78 h, clear of the disc that ends at 0.62
        // h, and reach 1.02 h.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 6;
            Disc(img, x + std::cos(a) * h * 0.9f, y + std::sin(a) * h * 0.9f, h * 0.12f, {255, 190, 40});
        }
        Disc(img, x, y, h * 0.62f, {255, 214, 60});
        break;
    case Thing::Tree:
        // The trunk comes first so that the crown covers its upper end.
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
        // Six petals, 60 degrees apart; the centre is drawn after them to cover their inner ends.
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 3;
            Disc(img, x + std::cos(a) * h * 0.32f, y + std::sin(a) * h * 0.32f, h * 0.22f, {240, 110, 160});
        }
        Disc(img, x, y, h * 0.18f, {255, 220, 80});
        break;
    case Thing::House:
        Box(img, x - h * 0.7f, y - h * 0.2f, x + h * 0.7f, y + h, {250, 230, 200});
        // The roof's base is the wall's top edge, y - 0.2 h, and it overhangs the wall by 0.15 h
        // on each side.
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
    // One of seven ground tints, from 0 to 6/7; used below for the red and blue of the ground.
    const float hue = static_cast<float>(seed % 7) / 7;
    for (int y = 0; y < size; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(size);
        const Rgb sky{static_cast<std::uint8_t>(150 + 60 * t), static_cast<std::uint8_t>(205 + 30 * t), 250};
        const Rgb ground{static_cast<std::uint8_t>(120 + 60 * hue), 190, static_cast<std::uint8_t>(100 + 40 * hue)};
        for (int x = 0; x < size; ++x) {
            // One and a half waves across the picture, shifted by the seed. The line stays between
            // 0.57 and 0.67 of the height, so the ground things of ThingsOf, whose feet are at
            // 0.79 or lower, stand below it.
            const float hill = 0.62f + 0.05f * std::sin(x * 6.2831853f / size * 1.5f + static_cast<float>(seed % 5));
            Put(img, x, y, t > hill ? ground : sky);
        }
    }
    for (const Placed& p : things) DrawThing(img, p);
    return img;
}

// Gives the same layout for the same seed, which Story relies on when it calls this a second time
// for the labels. Seed 1010 leaves 2 when divided by 3: a bird, a house and, from (2 + 1) % 3 = 0,
// a tree.
std::vector<Placed> ThingsOf(unsigned seed) {
    // Sky things up high, ground things on the hills.
    const Thing sky[] = {Thing::Sun, Thing::Cloud, Thing::Bird};
    // The two ground picks are neighbours in this list of three and so always differ. With the
    // separate sky list, no thing appears twice on a page, and the label names built from the
    // words stay unique there.
    const Thing ground[] = {Thing::Tree, Thing::Flower, Thing::House};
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
    // Arabic letters are joined before drawing; English goes in as it is.
    const platform::text::RenderedText text =
        platform::text::RenderText(arabic ? platform::text::ShapeArabic(word, false, false) : word, settings);
    // At least 24 pixels of margin left and right and 14 above and below, so the copy of the text
    // further down stays inside the card without bounds checks.
    const int w = std::max(160, text.image.width + 48), h = std::max(96, text.image.height + 28);
    Image card(w, h);
    const float r = 28;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // How far the pixel lies beyond the centre line of the nearer corner, and 0 along the
            // straight part. Pixel (0, 0) has dx = dy = 27.5, a distance of 38.9 against the
            // radius of 28, and so stays transparent; in the middle of the left side dy is 0 and
            // the card is solid.
            const float dx = std::max({r - x - 0.5f, x + 0.5f - (w - r), 0.0f});
            const float dy = std::max({r - y - 0.5f, y + 0.5f - (h - r), 0.0f});
            const float cover = std::clamp(r + 0.5f - std::hypot(dx, dy), 0.0f, 1.0f);
            std::uint8_t* p = card.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(cover * 255);
        }
    const int ox = (w - text.image.width) / 2, oy = (h - text.image.height) / 2;
    for (int y = 0; y < text.image.height; ++y)
        for (int x = 0; x < text.image.width; ++x) {
            const std::uint8_t* src = text.image.Pixel(x, y);
            // Only the colours are blended, by the text's own alpha; the card's alpha, with its
            // rounded corners, is left alone.
            const float a = src[3] / 255.0f;
            std::uint8_t* dst = card.Pixel(ox + x, oy + y);
            for (int k = 0; k < 3; ++k) dst[k] = static_cast<std::uint8_t>(dst[k] + (src[k] - dst[k]) * a);
        }
    return card;
}

// The voices of the dialects: one pinned espeak-ng voice each, and how each narration names it.
struct DialectVoice {
    DialectType dialect;
    Voice voice;
    // Spoken before the sentence in each narration, but not part of the text shown.
    const char* named;
};
// The first row has a second role: it is the voice for stories whose dialects match no row, and it
// speaks the Arabic word labels. Keep Classic there.
const std::array<DialectVoice, 5> kDialectVoices{{
    {DialectType::Classic, {"ar", 50, 140}, "بالعربية الفصحى"},
    {DialectType::Egypt, {"ar+f2", 62, 150}, "باللهجة المصرية"},
    {DialectType::Lebanon, {"ar+m3", 45, 135}, "باللهجة اللبنانية"},
    {DialectType::UAE, {"ar+f4", 68, 130}, "باللهجة الإماراتية"},
    {DialectType::Saudi, {"ar+m2", 40, 145}, "باللهجة السعودية"},
}};
const Voice kEnglishVoice{"en", 50, 140};

// Both sentence lists need the same length, as Story takes the index from this one for either
// language. Entry 8 is kept for the last page; entries 0 to 7 serve pages 2 to 9, so a story of
// ten pages uses them all.
constexpr std::array<const char*, 9> kArabicSentences{
    "في صباح جميل أشرقت الشمس", "خرج الصديقان إلى الحديقة", "رأيا فراشة ملونة تطير",
    "ركضا معا نحو النهر",       "جلسا تحت الشجرة الكبيرة",  "غنت العصافير أغنية جميلة",
    "لعبا بالكرة حتى المساء",   "عادا إلى البيت سعيدين",    "ونام الجميع في هدوء"};
constexpr std::array<const char*, 9> kEnglishSentences{
    "One sunny morning the sun came up",  "Two friends went out to the garden",
    "They saw a colourful butterfly",     "They ran together to the river",
    "They sat under the big tree",        "The birds sang a happy song",
    "They played ball until the evening", "They went home happy",
    "And everyone slept quietly"};

// Takes the asset's manifest name, not its path: Ref("Music") gives {"asset": "archive:Music"},
// and the manifest record of Music leads to audio/Music.wav.
json Ref(const std::string& name) { return {{"asset", "archive:" + name}}; }

// Leaves "fields" out altogether when there are none.
json Component(const std::string& type, json fields = json::object()) {
    return fields.empty() ? json{{"type", type}} : json{{"type", type}, {"fields", std::move(fields)}};
}

// 16-bit mono at 11025 Hz: a voice needs no more, and the archives stay small.
std::string Compact(const std::string& wav) {
    AudioData audio;
    std::string error;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(wav.data());
    // Sound that cannot be decoded, or is already below 20000 Hz, goes back unchanged.
    if (!platform::storage::AudioCodec::Decode(bytes, wav.size(), audio, error) || audio.sampleRate < 20000) return wav;
    AudioData half;
    half.sampleRate = audio.sampleRate / 2;
    half.channels = 1;
    const size_t frames = audio.samples.size() / static_cast<size_t>(audio.channels);
    // Each output sample is the mean of two neighbouring frames over all channels: the stereo
    // frames (0.2, 0.4) and (0.6, 0.8) become 0.5. An odd last frame is dropped.
    for (size_t i = 0; i + 1 < frames; i += 2) {
        float sum = 0;
        for (int c = 0; c < audio.channels; ++c)
            sum += audio.samples[i * audio.channels + c] + audio.samples[(i + 1) * audio.channels + c];
        half.samples.push_back(sum / static_cast<float>(2 * audio.channels));
    }
    return Wav(half);
}

// Samples are counted over all channels, hence the division by rate times channels: 33075 mono
// samples at 11025 Hz last 3 seconds. A clip that cannot be read counts as 2 seconds, so the page
// still gets a length.
float Seconds(const std::string& wav) {
    AudioData audio;
    std::string error;
    if (!platform::storage::AudioCodec::Decode(reinterpret_cast<const std::uint8_t*>(wav.data()), wav.size(), audio,
                                               error) ||
        audio.sampleRate <= 0 || audio.channels <= 0)
        return 2;
    return static_cast<float>(audio.samples.size()) / static_cast<float>(audio.sampleRate * audio.channels);
}

} // namespace

// Adds to entries and manifest as it goes and returns false when a picture cannot be encoded. What
// was added before that point stays in both, so the caller must not take them for a whole story
// then.
bool ArchiveBuilder::Story(const Content& c, Entries& entries, json& manifest, std::string* error) {
    const bool large = c.ID == LargeStoryID;
    const bool arabic = c.ContentLanguage == Content::Language::Arabic;
    // ID 7 gives 6 + 2 = 8 pages. Ten is the limit the sentence lists allow.
    const int pages = large ? 8 : 6 + c.ID % 5;
    const int pictureSize = large ? 1000 : 720;
    // Makes the picture 5.4 units wide at either size: 720 pixels at 133.3 per unit, or 1000 at
    // 185.2. The label positions below count on the same 5.4.
    const float pixelsPerUnit = static_cast<float>(pictureSize) / 5.4f;
    std::vector<DialectVoice> voices;
    if (arabic) {
        for (const DialectVoice& v : kDialectVoices)
            if (std::find(c.AvailableDialects.begin(), c.AvailableDialects.end(), v.dialect) !=
                c.AvailableDialects.end())
                voices.push_back(v);
        if (voices.empty()) voices.push_back(kDialectVoices[0]);
    }
    const std::string title = arabic ? c.Title : (c.EnglishTitle.empty() ? c.Title : c.EnglishTitle);
    // Stores the bytes under their path and the record under the asset's name. The path is given
    // twice, here and inside the record, and the two must agree. A name or path used again
    // replaces the earlier one. PNGs are passed with compress off, as they are compressed already.
    auto file = [&](const std::string& entry, std::string bytes, bool compress, const json& asset) {
        entries[entry] = {std::move(bytes), compress};
        manifest[asset["name"].get<std::string>()] = asset["record"];
    };
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Each (voice, text) is spoken once per run: the sentences and words recur from story to story.
    auto spoken = [&](const std::string& text, const Voice& voice, unsigned seed) -> const std::string& {
        // The seed is not in the key, so the first request's seed decides the stored clip. Voices
        // must differ in name or pitch to be kept apart.
        const std::string key = voice.name + "|" + std::to_string(voice.pitch) + "|" + text;
        auto it = spoken_.find(key);
        if (it == spoken_.end()) it = spoken_.emplace(key, Compact(Narration(text, voice, seed))).first;
        return it->second;
    };
    // A word spoken alone, stored once per story.
    auto wordClip = [&](const std::string& name, const std::string& word, const Voice& voice, unsigned seed) {
        // The name carries the language, and the clip is made on the first page that shows the
        // thing; later pages only refer to it.
        if (!manifest.contains(name))
            file("audio/" + name + ".wav", spoken(word, voice, seed), true,
                 {{"name", name}, {"record", {{"type", "audioclip"}, {"entry", "audio/" + name + ".wav"}}}});
        return name;
    };

    json data = {{"Data", json::array()}};
    // The pictures are drawn and encoded side by side (each depends on its page only); the voices
    // stay one after the other, as the synthesiser works through one pair of files.
    auto seedOf = [&c](int page) { return static_cast<unsigned>(c.ID) * 1009u + static_cast<unsigned>(page); };
    // Futures from std::async wait for their task when destroyed, so an early return on failure
    // still lets the remaining tasks end before c, which seedOf refers to, can go away.
    std::vector<std::future<std::string>> pictures;
    for (int page = 1; page <= pages; ++page)
        pictures.push_back(std::async(std::launch::async, [=] {
            Image picture = PagePicture(pictureSize, seedOf(page), ThingsOf(seedOf(page)));
            if (large) Grain(picture, seedOf(page));
            return Png(picture);
        }));
    for (int page = 1; page <= pages; ++page) {
        char buffer[16];
        // Page01, Page02 and so on. The name is shared by the prefab, its root object and
        // TemplateName, and begins the names of the page's own assets.
        std::snprintf(buffer, sizeof buffer, "Page%02d", page);
        const std::string name = buffer;
        const unsigned seed = seedOf(page);
        // The first page says the title, the last one how the day ended.
        const size_t sentence = page == pages ? kArabicSentences.size() - 1 : static_cast<size_t>(page - 2);
        const std::string text =
            page == 1 ? title : (arabic ? kArabicSentences[sentence] : kEnglishSentences[sentence]);

        const std::vector<Placed> things = ThingsOf(seed);
        // Waits for this page's task. A future can be read only once, so the loop must visit each
        // page once.
        std::string png = pictures[static_cast<size_t>(page - 1)].get();
        if (png.empty()) return fail("cannot encode a page picture");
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
        // Adds one child object with its clip and raises longest, so the ending clip must be built
        // after the last call. The DialectTag is what tells the narrations of a page apart; each
        // of them is set to play on awake.
        auto narration = [&](const std::string& objectName, const std::string& said, const Voice& voice,
                             const DialectVoice* dialect) {
            // A copy, because file takes the bytes over below while the cached clip must stay
            // whole for other stories.
            std::string wav = spoken(said, voice, seed);
            longest = std::max(longest, Seconds(wav));
            const std::string clip = name + "_" + objectName;
            file("audio/" + clip + ".wav", std::move(wav), true,
                 {{"name", clip}, {"record", {{"type", "audioclip"}, {"entry", "audio/" + clip + ".wav"}}}});
            json components = {Component("platform.AudioSource", {{"clip", Ref(clip)}, {"playOnAwake", true}}),
                               Component("AudioTag", {{"TagType", "VO"}})};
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
            const std::string card = "Card_" + std::string(words.english) + (arabic ? "_ar" : "_en");
            // The card depends on the word alone, so it is drawn once per story and shared by the
            // pages.
            if (!manifest.contains(card)) {
                std::string cardPng = Png(WordCard(word, arabic));
                if (cardPng.empty()) return fail("cannot draw the word " + word);
                file(
                    "pictures/" + card + ".png", std::move(cardPng), false,
                    {{"name", card},
                     {"record", {{"type", "sprite"}, {"entry", "pictures/" + card + ".png"}, {"pixelsPerUnit", 200}}}});
            }
            const std::string clip = wordClip("Word_" + std::string(words.english) + (arabic ? "_ar" : "_en"), word,
                                              arabic ? kDialectVoices[0].voice : kEnglishVoice, seed);
            // From fractions of the picture to units around its centre, with y turned to point up.
            // The sky thing at (0.25, 0.2) with half 0.13 lands at (-1.35, 1.62) with a size of
            // 1.404.
            const float x = (p.x - 0.5f) * 5.4f, y = (0.5f - p.y) * 5.4f, size = 2 * p.half * 5.4f;
            const std::string label = "Label_" + std::string(words.english);
            // The collider covers the thing itself, and the card hangs 0.2 units above its upper
            // edge. The card starts with alpha 0 and its clip does not play on awake, so the word
            // is neither seen nor heard at first. WordsManager refers to the card by the path
            // label/Word, so the child's name must stay Word.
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
        // The event sits exactly at the clip's end, half a second after the longest narration: 3.2
        // seconds of speech give 3.7.
        file("clips/" + ending + ".json",
             json{{"name", ending},
                  {"length", longest + 0.5f},
                  {"events", {{{"time", longest + 0.5f}, {"function", "PageFinished"}}}}}
                 .dump(),
             true, {{"name", ending}, {"record", {{"type", "animationclip"}, {"entry", "clips/" + ending + ".json"}}}});

        // The extra braces around a lone object make it a list of one. With one pair fewer,
        // nlohmann::json would build "objects" as a plain object.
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
        // The pages are listed in reading order, each by its prefab's manifest name.
        data["Data"].push_back({{"TemplateName", name},
                                {"hasClose", true},
                                {"CloseOffset", {0, 0}},
                                {"PrevOffset", {0, 0}},
                                {"NextOffset", {0, 0}}});
    }

    // The music under the whole story, in the main template beside the pages.
    entries["audio/Music.wav"] = {Wav(Melody(static_cast<unsigned>(c.ID) * 5003u, 8.0, 0.5, 0.35f)), true};
    // The clip loops, so its length need not match the story's.
    manifest["Music"] = {{"type", "audioclip"}, {"entry", "audio/Music.wav"}};
    json main = {
        {"format", "velmoro-prefab/1"},
        {"objects",
         {{{"name", "StoryMain"},
           {"components",
            {Component("platform.AudioSource", {{"clip", Ref("Music")}, {"loop", true}, {"playOnAwake", true}}),
             Component("AudioTag", {{"TagType", "BGM"}})}}}}}};
    entries["Main.prefab.json"] = {main.dump(1), true};
    manifest["Main"] = {{"type", "prefab"}, {"entry", "Main.prefab.json"}};

    // A record without an entry: the material is only a shader name, and no file goes into the
    // archive for it.
    manifest["PageMaterial"] = {{"type", "material"}, {"shader", "Sprites/Default"}};
    data["CameraSize"] = 5;
    data["HasMute"] = true;
    data["HasAutoMode"] = true;
    data["HasReplayFrame"] = true;
    data["StoryWidth"] = 2730;
    data["MainTemplate"] = Ref("Main");
    // Written after the loop, once the page list is complete.
    entries["StoryData.json"] = {data.dump(1), true};
    manifest["StoryData"] = {{"type", "json"}, {"entry", "StoryData.json"}};
    return true;
}

} // namespace democontent
