#include "tools/democontent/DemoCatalogue.h"

#include "tools/democontent/DemoArchives.h"

#include <array>
#include <random>
#include <string>

namespace democontent {
namespace {

using namespace Velmoro::Engine::Ver_2;
using Velmoro::Engine::Tags::TagJson;
using Type = Category::CategoryType;
using Lang = Entity::Language;
using Pillar = Content::PillarType;
using Cover = Content::CoverSizeType;

// Both titles go into every content whatever its language, so twins carry the same pair.
// GradeStories finds a story's row by the English text, so the English titles in the story table
// must stay unique.
struct Words {
    const char* arabic;
    const char* english;
};

// Title words, in the two languages.
constexpr std::array<Words, 24> kStoryTitles{{
    {"القمر الصغير", "The Little Moon"},
    {"سمكة في البحر", "A Fish in the Sea"},
    {"حديقة جدتي", "Grandma's Garden"},
    {"القطة والنجمة", "The Cat and the Star"},
    {"رحلة إلى الجبل", "Trip to the Mountain"},
    {"المطر الأول", "The First Rain"},
    {"صديقي الفيل", "My Friend the Elephant"},
    {"بيت من الرمل", "A House of Sand"},
    {"الطائرة الورقية", "The Paper Kite"},
    {"نور والفراشة", "Noor and the Butterfly"},
    {"سر الصندوق", "The Secret of the Box"},
    {"الأرنب السريع", "The Quick Rabbit"},
    {"ليلة في الصحراء", "A Night in the Desert"},
    {"قارب أحمر", "A Red Boat"},
    {"الغيمة الحزينة", "The Sad Cloud"},
    {"مدينة الألوان", "City of Colours"},
    {"الديك الكسول", "The Lazy Rooster"},
    {"شجرة الليمون", "The Lemon Tree"},
    {"عيد ميلاد سعيد", "Happy Birthday"},
    {"النملة المجتهدة", "The Busy Ant"},
    {"قلم سحري", "A Magic Pencil"},
    {"بطة في المدينة", "A Duck in Town"},
    {"الحصان الأبيض", "The White Horse"},
    {"نجمة البحر", "The Starfish"},
}};
constexpr std::array<Words, 5> kSongTitles{{
    {"أغنية الحروف", "The Letters Song"},
    {"أغنية الألوان", "The Colours Song"},
    {"أيام الأسبوع", "Days of the Week"},
    {"أغنية الأرقام", "The Numbers Song"},
    {"صباح الخير", "Good Morning"},
}};
constexpr std::array<Words, 3> kVideoTitles{{
    {"عالم الحيوان", "Animal World"},
    {"كيف ينمو النبات", "How Plants Grow"},
    {"الفضاء الواسع", "Wide Space"},
}};
constexpr std::array<const char*, 5> kActivityKinds{"jigsaw", "coloring", "drawing", "drag_drop", "story"};
constexpr std::array<Words, 5> kActivityTitles{{
    {"لغز الحديقة", "Garden Puzzle"},
    {"لون الفراشة", "Colour the Butterfly"},
    {"ارسم بيتك", "Draw Your House"},
    {"أين ظلي؟", "Where Is My Shadow?"},
    {"ازرع شجرة", "Plant a Tree"},
}};
constexpr std::array<Words, 20> kTagTitles{{
    {"حيوانات", "Animals"},  {"ألوان", "Colours"},  {"أرقام", "Numbers"}, {"حروف", "Letters"}, {"بحر", "Sea"},
    {"فضاء", "Space"},       {"أصدقاء", "Friends"}, {"عائلة", "Family"},  {"طبيعة", "Nature"}, {"موسيقى", "Music"},
    {"مغامرة", "Adventure"}, {"نوم", "Bedtime"},    {"طعام", "Food"},     {"رياضة", "Sport"},  {"مدرسة", "School"},
    {"مشاعر", "Feelings"},   {"طقس", "Weather"},    {"مهن", "Jobs"},      {"ألعاب", "Games"},  {"فصول", "Seasons"},
}};
// A tag has one title, so each topic is a tag in each language: an English content's chips are the
// English tags, at the Arabic tag's id plus this. They carry no picture: the search page, which
// lists the tags that have one, stays one page of topics, and its searches still find the English
// contents, whose search ids stay the Arabic tags'.
constexpr std::int32_t kEnglishTagOffset = 100;
// The reading levels that the dashboard reads from the tags of completed stories, easiest first;
// they carry no picture, so the search page leaves them out.
struct ReadingTag {
    // Lies outside the 1 to 20 that Make draws, so a level reaches a content only through
    // GradeStories.
    std::int32_t id;
    const char* title;
};
constexpr std::array<ReadingTag, 4> kReadingTags{{
    {49, "مستوى ب"},
    {50, "مستوى ج"},
    {51, "مستوى د"},
    {52, "مستوى هـ"},
}};
constexpr std::array<const char*, 4> kWriters{"سلمى حداد", "Omar Khalil", "ليلى ناصر", "Sara Haddad"};

class Builder {
public:
    explicit Builder(unsigned seed) : random(seed) {}

    ContentJson Make(int id, Type category, Type scene, Lang language, const char* title, const char* englishTitle) {
        ContentJson r;
        r.ID = id;
        r.Version = 1 + Pick(3);
        r.MinEngineVersion = "2.2.2";
        // An English content's own title is English; an Arabic or shared one's is Arabic.
        r.Title = language == Lang::English ? englishTitle : title;
        r.EnglishTitle = englishTitle;
        r.Description = language == Lang::English ? std::string("A demo ") + Kind(scene) + ": " + englishTitle + "."
                                                  : std::string("محتوى تجريبي: ") + title + ".";
        r.Category = category;
        r.SceneCategory = scene;
        r.ContentLanguage = language;
        r.CoverSize = static_cast<Cover>(id % 3);
        r.writerName = kWriters[static_cast<size_t>(Pick(static_cast<int>(kWriters.size())))];
        r.IsNew = Pick(5) == 0;
        std::vector<std::int32_t> tags, search;
        const int first = 1 + Pick(20);
        tags.push_back(first);
        tags.push_back(1 + (first + 6) % 20);
        search = tags;
        search.push_back(1 + (first + 11) % 20);
        r.SearchTagIDs = search;
        if (language == Lang::English)
            for (std::int32_t& tag : tags) tag += kEnglishTagOffset;
        r.TagsIDs = tags;
        std::vector<Pillar> pillars{static_cast<Pillar>(Pick(3))};
        if (Pick(2) == 0) pillars.push_back(static_cast<Pillar>((static_cast<int>(pillars[0]) + 1) % 3));
        r.Pillars = pillars;
        return r;
    }

    // Gives 0 to n - 1, so n must be at least 1. The standard fixes the output of mt19937 but not
    // of uniform_int_distribution, so another standard library may yield a different catalogue
    // from the same seed.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    static const char* Kind(Type scene) {
        switch (scene) {
        case Type::Song: return "song";
        case Type::Activity: return "activity";
        case Type::VideoStream: return "video";
        default: return "story";
        }
    }

private:
    std::mt19937 random;
};

// Classic comes first in every result, followed by n % 5 more in the order of the table: n = 0 or
// 10 gives Classic alone, n = 2 adds Egypt and Lebanon, and n = 4 gives all five.
std::vector<DialectType> DialectsFor(int n) {
    static const std::array<DialectType, 5> all{DialectType::Classic, DialectType::Egypt, DialectType::Lebanon,
                                                DialectType::UAE, DialectType::Saudi};
    std::vector<DialectType> out{DialectType::Classic};
    for (int i = 1; i < 1 + n % 5 && i < 5; ++i) out.push_back(all[static_cast<size_t>(i)]);
    return out;
}

// Stories are graded by their place in the title list: the first ones are the easiest, the last
// ones the hardest, so the library holds every reading level. The dev-only stories, after the
// graded ones, stay without a level.
constexpr size_t kGradedStories = 18;
// Appends the level to the search tags only; TagsIDs stays as Make left it. It changes the list in
// place and doesn't look for an existing level, so it must run once per list.
void GradeStories(std::vector<ContentJson>& list) {
    for (ContentJson& r : list) {
        // Tests the scene, so an activity of the kind "story" gets no level.
        if (r.SceneCategory != Type::Story || !r.SearchTagIDs) continue;
        for (size_t i = 0; i < kStoryTitles.size(); ++i) {
            if (r.EnglishTitle != kStoryTitles[i].english) continue;
            // Integer division spreads 18 titles over 4 levels: indexes 0 to 4 give level 0, 5 to
            // 8 level 1, 9 to 13 level 2 and 14 to 17 level 3. Index 18 gives 72 / 18 = 4, which
            // the next test turns away.
            const size_t level = i * kReadingTags.size() / kGradedStories;
            if (level < kReadingTags.size()) r.SearchTagIDs->push_back(kReadingTags[level].id);
            break;
        }
    }
}

} // namespace

DemoCatalogue BuildDemoCatalogue() {
    Builder b(20240601u);
    DemoCatalogue demo;
    auto& list = demo.contents.list;
    int id = 1;
    std::vector<int> arabicStories, englishStories, songs, videos, paintActivities, puzzleActivities, newStories;

    // Stories: ten twin pairs, then two Arabic and two English without a twin.
    for (size_t i = 0; i < 10; ++i) {
        ContentJson ar =
            b.Make(id, Type::Story, Type::Story, Lang::Arabic, kStoryTitles[i].arabic, kStoryTitles[i].english);
        ar.hasTwin = true;
        ar.AvailableDialects = DialectsFor(static_cast<int>(i));
        arabicStories.push_back(id++);
        list.push_back(ar);
        ContentJson en =
            b.Make(id, Type::Story, Type::Story, Lang::English, kStoryTitles[i].arabic, kStoryTitles[i].english);
        en.hasTwin = true;
        englishStories.push_back(id++);
        list.push_back(en);
    }
    for (size_t i = 10; i < 14; ++i) {
        const Lang lang = i < 12 ? Lang::Arabic : Lang::English;
        ContentJson r = b.Make(id, Type::Story, Type::Story, lang, kStoryTitles[i].arabic, kStoryTitles[i].english);
        if (lang == Lang::Arabic) r.AvailableDialects = DialectsFor(static_cast<int>(i));
        (lang == Lang::Arabic ? arabicStories : englishStories).push_back(id++);
        list.push_back(r);
    }
    // Songs: five twin pairs; the catalogue's own CategoryData of a song is replaced by its video URL.
    for (size_t i = 0; i < kSongTitles.size(); ++i) {
        for (Lang lang : {Lang::Arabic, Lang::English}) {
            ContentJson r = b.Make(id, Type::Song, Type::Song, lang, kSongTitles[i].arabic, kSongTitles[i].english);
            r.hasTwin = true;
            r.CategoryData = "song";
            songs.push_back(id++);
            list.push_back(r);
        }
    }
    // Streamed videos, listed with the songs: three twin pairs, each with its hosting id.
    for (size_t i = 0; i < kVideoTitles.size(); ++i) {
        for (Lang lang : {Lang::Arabic, Lang::English}) {
            ContentJson r =
                b.Make(id, Type::Song, Type::VideoStream, lang, kVideoTitles[i].arabic, kVideoTitles[i].english);
            r.hasTwin = true;
            r.CategoryData = "demo-video-" + std::to_string(id);
            videos.push_back(id++);
            list.push_back(r);
        }
    }
    // Activities: each kind once for everyone (language All), and as an Arabic and English twin pair.
    for (size_t i = 0; i < kActivityKinds.size(); ++i) {
        for (Lang lang : {Lang::All, Lang::Arabic, Lang::English}) {
            ContentJson r =
                b.Make(id, Type::Activity, Type::Activity, lang, kActivityTitles[i].arabic, kActivityTitles[i].english);
            r.CategoryData = kActivityKinds[i];
            r.hasTwin = lang != Lang::All;
            (i == 1 || i == 2 ? paintActivities : puzzleActivities).push_back(id++);
            list.push_back(r);
        }
    }
    // The odd ones: a twin pair that needs a newer app, a story kept off the home list, a two-part
    // minimum version, and a story with every dialect and pillar.
    for (Lang lang : {Lang::Arabic, Lang::English}) {
        ContentJson r = b.Make(id, Type::Story, Type::Story, lang, kStoryTitles[14].arabic, kStoryTitles[14].english);
        r.MinEngineVersion = "9.0.0";
        r.hasTwin = true;
        newStories.push_back(id++);
        list.push_back(r);
    }
    {
        ContentJson r =
            b.Make(id, Type::Story, Type::Story, Lang::Arabic, kStoryTitles[15].arabic, kStoryTitles[15].english);
        r.IsHomeListing = false;
        r.hasTwin = true;
        arabicStories.push_back(id++);
        list.push_back(r);
    }
    {
        ContentJson r =
            b.Make(id, Type::Story, Type::Story, Lang::English, kStoryTitles[16].arabic, kStoryTitles[16].english);
        r.MinEngineVersion = "2.3";
        r.hasTwin = true;
        r.IsNew = true;
        newStories.push_back(id++);
        list.push_back(r);
    }
    {
        ContentJson r =
            b.Make(id, Type::Story, Type::Story, Lang::Arabic, kStoryTitles[17].arabic, kStoryTitles[17].english);
        r.AvailableDialects = DialectsFor(4);
        r.Pillars = std::vector<Pillar>{Pillar::Knowledge, Pillar::Imagination, Pillar::Responsibility};
        r.hasTwin = true;
        r.IsNew = true;
        newStories.push_back(id++);
        list.push_back(r);
    }

    // The older-story demo: tappable seasons, narrated text and a drag-and-drop page.
    {
        ContentJson r = b.Make(id, Type::Story, Type::Story, Lang::Arabic, "الفصول الأربعة", SeasonsStoryTitle);
        r.AvailableDialects = {DialectType::Classic};
        r.hasTwin = true; // listed whatever the content language
        if (r.SearchTagIDs) r.SearchTagIDs->push_back(kReadingTags[0].id);
        arabicStories.push_back(id++);
        list.push_back(r);
    }
    // The older series' demo: every page one of its tappable picture scenes.
    {
        ContentJson r =
            b.Make(id, Type::Story, Type::Story, Lang::Arabic, "أنا أعرف، قال الفيل", RazeriDOvizStoryTitle);
        r.AvailableDialects = {DialectType::Classic};
        r.hasTwin = true;
        if (r.SearchTagIDs) r.SearchTagIDs->push_back(kReadingTags[0].id);
        arabicStories.push_back(id++);
        list.push_back(r);
    }
    // The Zorizaz story: eleven tappable pages. Its own random source leaves the other contents'
    // draws as they were.
    {
        ContentJson r =
            Builder(20240605u).Make(id, Type::Story, Type::Story, Lang::Arabic, "زوريزاز", ZorizazStoryTitle);
        r.AvailableDialects = {DialectType::Classic};
        r.IsNew = false;
        r.hasTwin = true;
        if (r.SearchTagIDs) r.SearchTagIDs->push_back(kReadingTags[0].id);
        arabicStories.push_back(id++);
        list.push_back(r);
    }

    // The story with its own player: a basket stepped through eleven fruits.
    {
        ContentJson r = b.Make(id, Type::Story, Type::Story, Lang::Arabic, "سلة الفواكه", FruitsStoryTitle);
        r.AvailableDialects = {DialectType::Classic};
        r.hasTwin = true; // listed whatever the content language
        if (r.SearchTagIDs) r.SearchTagIDs->push_back(kReadingTags[0].id);
        arabicStories.push_back(id++);
        list.push_back(r);
    }
    // The ViRereza demo: seventeen tap-to-discover scenes. Its own random source leaves the other
    // contents' draws as they were.
    {
        ContentJson r =
            Builder(20240606u).Make(id, Type::Story, Type::Story, Lang::Arabic, "يوم مع الأصدقاء", ViRerezaStoryTitle);
        r.AvailableDialects = {DialectType::Classic};
        r.IsNew = false;
        r.hasTwin = true; // listed whatever the content language
        if (r.SearchTagIDs) r.SearchTagIDs->push_back(kReadingTags[0].id);
        arabicStories.push_back(id++);
        list.push_back(r);
    }

    // The newer-story demos: page reactions by name, reveals, a guessing game and a grey dream.
    {
        ContentJson dare = b.Make(id, Type::Story, Type::Story, Lang::English, "دارين والنملة", DareStoryTitle);
        dare.hasTwin = true; // listed whatever the content language
        if (dare.SearchTagIDs) dare.SearchTagIDs->push_back(kReadingTags[3].id);
        englishStories.push_back(id++);
        list.push_back(dare);
        ContentJson vavuv = b.Make(id, Type::Story, Type::Story, Lang::Arabic, "القط فافوف", VavuvStoryTitle);
        vavuv.AvailableDialects = {DialectType::Classic};
        vavuv.hasTwin = true;
        if (vavuv.SearchTagIDs) vavuv.SearchTagIDs->push_back(kReadingTags[3].id);
        arabicStories.push_back(id++);
        list.push_back(vavuv);
    }

    GradeStories(list);

    // Dev-only contents, seen in debug mode.
    demo.devContents = demo.contents;
    std::vector<int> devIds;
    for (size_t i = 18; i < 20; ++i) {
        ContentJson r =
            b.Make(id, Type::Story, Type::Story, Lang::Arabic, kStoryTitles[i].arabic, kStoryTitles[i].english);
        r.Title = std::string("[DEV] ") + r.Title;
        r.EnglishTitle = std::string("[DEV] ") + r.EnglishTitle;
        r.hasTwin = true;
        devIds.push_back(id++);
        demo.devContents.list.push_back(r);
    }

    auto collection = [&](int cid, const char* title, Type category, std::vector<int> ids, bool forced, int index,
                          bool isNew) {
        CollectionJson c;
        c.ID = cid;
        c.Title = title;
        c.Category = category;
        c.ContentIDs = std::vector<std::int32_t>(ids.begin(), ids.end());
        c.ForceSort = forced;
        c.IndexToInsert = index;
        c.IsNew = isNew;
        return c;
    };
    auto reversed = [](std::vector<int> v) { return std::vector<int>(v.rbegin(), v.rend()); };
    auto& cols = demo.collections.list;
    cols.push_back(collection(1, "قصص عربية", Type::Story, reversed(arabicStories), true, 0, false));
    cols.push_back(collection(2, "Stories in English", Type::Story, englishStories, false, 1, false));
    cols.push_back(collection(3, "قصص جديدة", Type::Story, newStories, false, 2, true));
    cols.push_back(collection(4, "أغاني", Type::Song, songs, false, 0, false));
    cols.push_back(collection(5, "فيديو", Type::Song, reversed(videos), true, 1, false));
    cols.push_back(collection(6, "رسم وتلوين", Type::Activity, paintActivities, false, 0, false));
    cols.push_back(collection(7, "ألغاز وظلال", Type::Activity, reversed(puzzleActivities), true, 1, true));
    // One collection without a ContentIDs key: it includes nothing and is shown nowhere.
    CollectionJson empty;
    empty.ID = 8;
    empty.Title = "قريبا";
    empty.Category = Type::Story;
    empty.IndexToInsert = 3;
    cols.push_back(empty);
    demo.devCollections = demo.collections;
    demo.devCollections.list.push_back(collection(9, "[DEV] تجربة", Type::Story, devIds, true, 4, true));

    // Tags: every other one has an image; colours in each written form the reader takes.
    for (size_t i = 0; i < kTagTitles.size(); ++i) {
        TagJson t;
        t.ID = static_cast<std::int32_t>(i + 1);
        t.Title = kTagTitles[i].arabic;
        t.HasImage = i % 2 == 0;
        const float hue = static_cast<float>(i) / static_cast<float>(kTagTitles.size());
        t.BGColor =
            platform::Color(0.4f + 0.6f * hue, 0.9f - 0.5f * hue, 0.5f + 0.3f * (1 - hue), i % 4 == 3 ? 0.8f : 1.0f);
        demo.tags.list.push_back(t);
    }
    for (size_t i = 0; i < kTagTitles.size(); ++i) {
        TagJson t = demo.tags.list[i];
        t.ID += kEnglishTagOffset;
        t.Title = kTagTitles[i].english;
        t.HasImage = false;
        demo.tags.list.push_back(t);
    }
    for (size_t i = 0; i < kReadingTags.size(); ++i) {
        TagJson t;
        t.ID = kReadingTags[i].id;
        t.Title = kReadingTags[i].title;
        const float shade = static_cast<float>(i) / static_cast<float>(kReadingTags.size());
        t.BGColor = platform::Color(0.95f, 0.75f - 0.3f * shade, 0.3f, 1.0f);
        demo.tags.list.push_back(t);
    }
    return demo;
}

// Count is the wanted total, not the number to add. The demo's 60 contents are always kept, so a
// count of 60 or less returns just those. A larger count only appends: the list for 1000 begins
// with the list for 500.
ContentJsonHolder BuildLargeContents(int count) {
    ContentJsonHolder holder = BuildDemoCatalogue().contents;
    Builder b(777u);
    static const std::array<Type, 4> scenes{Type::Story, Type::Song, Type::Activity, Type::VideoStream};
    for (int i = static_cast<int>(holder.list.size()); i < count; ++i) {
        // The offset keeps these ids clear of the demo's: the first added content has i = 60 and
        // id 100061.
        const int id = 100001 + i;
        const Type scene = scenes[static_cast<size_t>(i % 4)];
        const Type category = scene == Type::VideoStream ? Type::Song : scene;
        // Story titles serve every scene here and repeat after 24 rows, so titles aren't unique in
        // this list and only the id tells such rows apart.
        const Words& words = kStoryTitles[static_cast<size_t>(i) % kStoryTitles.size()];
        const Lang lang = static_cast<Lang>(i % 3);
        ContentJson r = b.Make(id, category, scene, lang, words.arabic, words.english);
        // Even i means a story or an activity, given the order of scenes, so added songs and
        // videos don't get the flag set here.
        r.hasTwin = i % 2 == 0;
        if (scene == Type::Activity) r.CategoryData = kActivityKinds[static_cast<size_t>(i) % kActivityKinds.size()];
        if (scene == Type::VideoStream) r.CategoryData = "demo-video-" + std::to_string(id);
        if (scene == Type::Story && lang != Lang::English) r.AvailableDialects = DialectsFor(i);
        holder.list.push_back(r);
    }
    return holder;
}

} // namespace democontent
