// The demo content server's tree reads with the catalogue model, and every picture the model's
// URLs name is there.
#include "CatalogueTestSupport.h"

#include "app/catalogue/ContentRepository.h"
#include "app/catalogue/TagRepository.h"
#include "app/model/CatalogueReader.h"
#include "tests/support/TestSupport.h"
#include "tools/democontent/DemoContent.h"
#include "tools/democontent/DemoIllustrations.h"

#include <filesystem>
#include <map>
#include <set>

using namespace Velmoro::Engine::Ver_2;
using Velmoro::Engine::Repository::ContentRepository;
using Velmoro::Engine::Repository::TagRepository;
using Type = Category::CategoryType;

namespace {

// The tree is written once for the whole suite and the tests read it without changing it, so they
// can run in any order. A failed write does not stop the suite by itself, which is why the tests
// start by asserting ok.
class DemoContent : public catalogue_test::CatalogueTest {
protected:
    // The origin has to be set before the tree is written, and Settings::Reset() drops it again
    // once the writing is over. FileAt repeats the same origin as a literal, and it expects the
    // URLs the tests build to start with it.
    static void SetUpTestSuite() {
        platform::Settings::Set("contentServerOrigin", "http://cdn.test");
        dir = std::make_unique<platform::testing::TempDir>();
        std::string error;
        ok = democontent::WriteDemoContent({dir->Str(), false, 10000}, written, &error);
        EXPECT_TRUE(ok) << error;
        platform::Settings::Reset();
    }
    // Dropping the directory here ties its life to the suite and not to the end of the process,
    // when static objects go.
    static void TearDownTestSuite() { dir.reset(); }

    static std::filesystem::path FileAt(const std::string& url) {
        const std::string origin = "http://cdn.test";
        EXPECT_EQ(url.compare(0, origin.size(), origin), 0) << url;
        return dir->Path() / url.substr(origin.size() + 1);
    }
    static std::string Text(const std::string& url) { return platform::testing::ReadFile(FileAt(url)); }

    // Parses the file anew on each call, so callers get their own list. A failed read is recorded
    // as a non-fatal failure and the list is returned as it stands, which lets the caller's size
    // checks report as well.
    std::vector<ContentPtr> Contents(const std::string& file) {
        std::vector<ContentPtr> out;
        std::string error;
        EXPECT_TRUE(CatalogueReader::ReadContents(Text(ContentRepository::ContentJsonAPI() + file),
                                                  ContentURLBases::Current(), out, &error))
            << file << ": " << error;
        return out;
    }

    static inline std::unique_ptr<platform::testing::TempDir> dir;
    // Paths as the writer reported them, in its order; the run-to-run comparison at the end
    // depends on that order.
    static inline std::vector<std::string> written;
    static inline bool ok = false;
};

TEST_F(DemoContent, ContentsCoverEveryRuleAndHaveTheirPictures) {
    ASSERT_TRUE(ok);
    const auto contents = Contents("Android.json");
    EXPECT_EQ(contents.size(), 67u);
    std::set<int> ids, scenes, covers, languages, dialects, pillars;
    std::set<std::string> activityKinds;
    // These counters add up bools, each content giving 0 or 1.
    int twins = 0, notListed = 0, needsNewerApp = 0, isNew = 0;
    for (const auto& c : contents) {
        // insert().second is false when the id is already in the set, so the message names the
        // repeated id.
        EXPECT_TRUE(ids.insert(c->ID).second) << "repeated id " << c->ID;
        scenes.insert(static_cast<int>(c->SceneCategory));
        covers.insert(static_cast<int>(c->CoverSize));
        languages.insert(static_cast<int>(c->ContentLanguage));
        for (DialectType d : c->AvailableDialects) dialects.insert(static_cast<int>(d));
        for (auto p : c->Pillars) pillars.insert(static_cast<int>(p));
        // For an activity CategoryData holds the kind of activity, while for a song it holds the
        // URL of the video, so the field has to be read together with SceneCategory.
        if (c->SceneCategory == Type::Activity) activityKinds.insert(c->CategoryData);
        if (c->SceneCategory == Type::Song) {
            EXPECT_EQ(c->CategoryData, ContentRepository::ContentAssetsCloud() + c->ID_string() + "/Video.mp4");
        }
        twins += c->hasTwin;
        notListed += !c->IsHomeListing;
        // Counts the contents whose minimum engine version does not pass IsLessEngineVersion;
        // exactly two are expected below.
        needsNewerApp += !Velmoro::Engine::Version::IsLessEngineVersion(c->MinEngineVersion);
        isNew += c->IsNew;
        EXPECT_FALSE(c->TagsIDs.empty());
        // is_regular_file also rejects a directory that happens to have the picture's name.
        EXPECT_TRUE(std::filesystem::is_regular_file(FileAt(c->CoverImageURL))) << c->CoverImageURL;
        EXPECT_TRUE(std::filesystem::is_regular_file(FileAt(c->LandingPageImageURL))) << c->LandingPageImageURL;
    }
    // Comparing whole sets works both ways: a missing value fails, and so does a stray one, such
    // as scene value 3. A new kind in the demo content therefore means a change here.
    EXPECT_EQ(scenes, (std::set<int>{0, 1, 2, 4}));
    EXPECT_EQ(covers, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(languages, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(dialects, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(pillars, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(activityKinds, (std::set<std::string>{"jigsaw", "coloring", "drawing", "drag_drop", "story"}));
    EXPECT_GT(twins, 20);
    EXPECT_GT(isNew, 0);
    EXPECT_EQ(notListed, 1);
    EXPECT_EQ(needsNewerApp, 2);
}

TEST_F(DemoContent, EveryPlatformAndDebugFileReads) {
    ASSERT_TRUE(ok);
    const auto android = Contents("Android.json");
    // The iOS lists are compared with the Android ones by count alone, so a difference in a single
    // field would not show here.
    EXPECT_EQ(Contents("iOS.json").size(), android.size());
    const auto dev = Contents("Android_Dev.json");
    // The debug list has to be strictly longer, which fails if it is written as a plain copy of
    // the released one.
    EXPECT_GT(dev.size(), android.size());
    EXPECT_EQ(Contents("iOS_Dev.json").size(), dev.size());
    for (const auto& c : dev)
        EXPECT_TRUE(std::filesystem::is_regular_file(FileAt(c->CoverImageURL))) << c->CoverImageURL;
}

TEST_F(DemoContent, CollectionsHaveBothCoversAndBothOrders) {
    ASSERT_TRUE(ok);
    for (const char* file : {"Collections.json", "Collections_Dev.json"}) {
        std::vector<CollectionPtr> collections;
        std::string error;
        ASSERT_TRUE(
            CatalogueReader::ReadCollections(Text(ContentRepository::ContentJsonAPI() + file), collections, &error))
            << error;
        // The exact count is pinned for the released file alone; the debug file goes through the
        // other checks of this loop with no fixed size.
        if (std::string(file) == "Collections.json") {
            EXPECT_EQ(collections.size(), 8u);
        }
        // Both counters start again for each file, so each file must have forced and unforced
        // collections and exactly one empty one.
        int forced = 0, empty = 0;
        std::set<int> categories;
        for (const auto& c : collections) {
            forced += c->ForceSoring;
            empty += c->ContentIDs.empty();
            categories.insert(static_cast<int>(c->Category));
            for (Entity::Language language : {Entity::Language::Arabic, Entity::Language::English}) {
                // CoverURL() takes no argument and follows the content language set just before,
                // so this call must come first. One collection is thus checked for two cover
                // files.
                SetContentLanguage(language);
                EXPECT_TRUE(std::filesystem::is_regular_file(FileAt(c->CoverURL()))) << c->CoverURL();
            }
        }
        EXPECT_GT(forced, 0);
        EXPECT_LT(forced, static_cast<int>(collections.size()));
        EXPECT_EQ(empty, 1);
        EXPECT_EQ(categories, (std::set<int>{0, 1, 2}));
    }
}

TEST_F(DemoContent, TagsWithImagesHaveThem) {
    ASSERT_TRUE(ok);
    std::vector<Velmoro::Engine::Tags::TagPtr> tags;
    std::string error;
    ASSERT_TRUE(CatalogueReader::ReadTags(Text(TagRepository::TagsJsonAPI() + "all.json"), tags, &error)) << error;
    EXPECT_EQ(tags.size(), 44u); // twenty topics in each language and four reading levels
    int withImage = 0;
    for (const auto& t : tags) {
        const auto image = FileAt(TagRepository::TagsAssetsCloud() + t->ID_string() + ".png");
        // Equality checks both directions: a tag that claims an image must have its file, and a
        // file beside a tag that claims none fails as well.
        EXPECT_EQ(std::filesystem::is_regular_file(image), t->HasImage) << image;
        withImage += t->HasImage;
        EXPECT_NE(t->BGColor, platform::Color::White());
    }
    EXPECT_GT(withImage, 0);
    EXPECT_LT(withImage, 20);
}

// A tag has one title: an English content's chips are the English tags, any other content's the
// Arabic ones.
TEST_F(DemoContent, EachContentsChipsAreInItsLanguage) {
    ASSERT_TRUE(ok);
    std::vector<Velmoro::Engine::Tags::TagPtr> tags;
    std::string error;
    ASSERT_TRUE(CatalogueReader::ReadTags(Text(TagRepository::TagsJsonAPI() + "all.json"), tags, &error)) << error;
    std::map<int, Velmoro::Engine::Tags::TagPtr> byId;
    for (const auto& t : tags) byId[t->ID] = t;
    // Looks at the top bit of the first byte. In UTF-8 an ASCII letter such as 'A' is 0x41 and has
    // it clear, while an Arabic letter such as qaf starts with 0xD9 and has it set. An empty title
    // counts as not Arabic.
    const auto arabicTitle = [](const std::string& title) { return !title.empty() && (title[0] & 0x80) != 0; };
    int english = 0;
    for (const auto& c : Contents("Android.json")) {
        const bool inEnglish = c->ContentLanguage == Entity::Language::English;
        english += inEnglish;
        for (int id : c->TagsIDs) {
            // Has to be fatal: for an unknown id, byId[id] on the next line would insert a null
            // pointer and then read through it.
            ASSERT_TRUE(byId.count(id)) << "content " << c->ID << ", tag " << id;
            EXPECT_EQ(arabicTitle(byId[id]->Title), !inEnglish) << "content " << c->ID << ": " << byId[id]->Title;
        }
    }
    EXPECT_GT(english, 10);
}

// The dashboard's reading level comes from the tags 49 to 52 of completed stories: each level grades
// some listed stories in both languages, only stories carry one, and none carries two. The levels
// stay off the search page (no image) and off the covers' chips.
TEST_F(DemoContent, ListedStoriesCarryEveryReadingLevelOnce) {
    ASSERT_TRUE(ok);
    const std::set<int> levels{49, 50, 51, 52};
    std::vector<Velmoro::Engine::Tags::TagPtr> tags;
    std::string error;
    ASSERT_TRUE(CatalogueReader::ReadTags(Text(TagRepository::TagsJsonAPI() + "all.json"), tags, &error)) << error;
    // Gathers the level tags really found, so that the comparison after the loop shows all four
    // exist; the checks inside the loop say nothing about a missing one.
    std::set<int> levelTags;
    for (const auto& t : tags)
        if (levels.count(t->ID)) {
            levelTags.insert(t->ID);
            EXPECT_FALSE(t->HasImage) << t->ID;
            EXPECT_FALSE(t->Title.empty()) << t->ID;
        }
    EXPECT_EQ(levelTags, levels);

    std::set<std::pair<int, int>> graded; // (level, content language)
    for (const auto& c : Contents("Android.json")) {
        int count = 0;
        // Levels are looked for among the search tags and must be absent from TagsIDs, the list
        // the chips come from.
        for (int id : c->SearchTagIDs)
            if (levels.count(id)) {
                ++count;
                // An unlisted story still adds to count but not to graded, so it must carry one
                // level without helping to cover a level and language pair.
                if (c->IsHomeListing) graded.insert({id, static_cast<int>(c->ContentLanguage)});
            }
        for (int id : c->TagsIDs) EXPECT_EQ(levels.count(id), 0u) << "content " << c->ID << " shows a level chip";
        EXPECT_EQ(count, c->SceneCategory == Type::Story ? 1 : 0) << "content " << c->ID;
    }
    // Four levels in two languages make eight pairs to find. A pair with another language value
    // may be in graded too and is not looked at.
    for (int level : levels)
        for (Entity::Language language : {Entity::Language::Arabic, Entity::Language::English})
            EXPECT_EQ(graded.count({level, static_cast<int>(language)}), 1u)
                << "level " << level << ", language " << static_cast<int>(language);
}

// Every cover shows its own title's subject, and a book in two languages is one picture (the
// landing pictures, of one size, are the same bytes; covers follow each content's cover size).
TEST_F(DemoContent, PicturesShowTheirTitleAndTwinsShareThem) {
    ASSERT_TRUE(ok);
    std::map<std::string, std::string> subjectOfTitle;
    std::map<std::string, std::string> landingOf;
    int shared = 0;
    for (const ContentPtr& c : Contents("Android.json")) {
        // "storybook" is taken as the answer for a title that matches no subject.
        const std::string subject = democontent::SubjectFor(c->EnglishTitle);
        EXPECT_NE(subject, "storybook") << c->EnglishTitle << " has no picture of its own";
        subjectOfTitle[c->EnglishTitle] = subject;
        const std::string bytes = platform::testing::ReadFile(FileAt(c->LandingPageImageURL));
        // Without this, two empty files would compare equal and pass as a shared picture.
        ASSERT_FALSE(bytes.empty()) << c->LandingPageImageURL;
        // emplace keeps the first entry for a title, so a later content of the same title is
        // compared with the bytes of the first one.
        const auto [it, first] = landingOf.emplace(c->EnglishTitle, bytes);
        if (!first) {
            EXPECT_EQ(it->second, bytes) << c->EnglishTitle << ": the twins' pictures differ";
            ++shared;
        }
    }
    EXPECT_GE(shared, 10);
    // Turns the map round to show that no subject serves two titles. subjectOfTitle holds each
    // title once, so twins do not clash with each other here.
    std::map<std::string, std::string> titleOfSubject;
    for (const auto& [title, subject] : subjectOfTitle) {
        const auto [it, first] = titleOfSubject.emplace(subject, title);
        EXPECT_TRUE(first) << title << " and " << it->second << " share the picture " << subject;
    }
    // These names are given directly in Arabic, so SubjectFor must recognise Arabic text as well
    // as the English titles above.
    for (const char* name : {"قصص جديدة", "أغاني", "فيديو", "رسم وتلوين", "ألغاز وظلال", "حيوانات", "بحر", "طقس"})
        EXPECT_NE(democontent::SubjectFor(name), "storybook") << name;
}

TEST_F(DemoContent, SameOutputEveryRun) {
    ASSERT_TRUE(ok);
    platform::testing::TempDir again;
    std::vector<std::string> writtenAgain;
    std::string error;
    ASSERT_TRUE(democontent::WriteDemoContent({again.Str(), false, 10000}, writtenAgain, &error)) << error;
    // Fatal, because the loop below walks one list for both trees; with different lists it would
    // compare files that one of them lacks.
    ASSERT_EQ(writtenAgain, written);
    // substr(1) takes the leading character off each path so that it joins as a relative path
    // under either directory.
    for (const std::string& path : written)
        EXPECT_EQ(platform::testing::ReadFile(again.Path() / path.substr(1)),
                  platform::testing::ReadFile(dir->Path() / path.substr(1)))
            << path;
}

} // namespace
