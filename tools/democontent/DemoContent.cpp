/*
 * Builds the demo catalogue in memory, then turns it into files below one output folder and adds
 * their server paths to the caller's list. WriteDemoContent runs the stages in order: catalogue
 * JSON, content pictures, collection covers, tag pictures, banners and, on request, archives and
 * voice-overs. The first failure ends the run, and files written before it stay in place. File
 * locations come from the model's own URLs, which Writer cuts down to paths. Collection URLs
 * follow the content language in the shared CatalogueHooks, so both loops over collections set it
 * and put the saved hooks back before returning.
 */
#include "tools/democontent/DemoContent.h"
#include "tools/democontent/DemoSongs.h"

#include "app/catalogue/ContentRepository.h"
#include "app/catalogue/Downloader.h"
#include "app/catalogue/TagRepository.h"
#include "app/model/CatalogueHooks.h"
#include "app/model/CatalogueWriter.h"
#include "tools/democontent/DemoArchives.h"
#include "tools/democontent/DemoBanner.h"
#include "tools/democontent/DemoCatalogue.h"
#include "tools/democontent/DemoIllustrations.h"
#include "tools/democontent/DemoImages.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace democontent {
namespace {

using namespace Velmoro::Engine::Ver_2;
using Velmoro::Engine::Repository::ContentRepository;
using Velmoro::Engine::Repository::TagRepository;

// Holds a reference to the caller's list, so it must not outlive that list. A path is added after
// its file was made, which keeps failed files out of the list.
class Writer {
public:
    Writer(std::string outDir, std::vector<std::string>& written)
        : outDir(std::move(outDir)), origin(ContentRepository::ContentServerOrigin()), written(written) {}

    // A URL of the content server as a path of the tree.
    std::string PathOf(const std::string& url) const {
        // A URL that does not start with the origin comes back unchanged, so a server path such as
        // "/a/b.mp4" may be passed in place of a URL.
        return url.compare(0, origin.size(), origin) == 0 ? url.substr(origin.size()) : url;
    }

    bool Text(const std::string& url, const std::string& text, std::string* error) {
        const std::string path = PathOf(url);
        // The leading slash has to go: joining a path that starts with "/" would replace outDir
        // instead of extending it. With outDir "out", "/a/b.json" becomes "out/a/b.json".
        const std::filesystem::path file = std::filesystem::path(outDir) / path.substr(1);
        std::error_code ec;
        // The error code is not looked at here, because a folder that could not be made shows up
        // as a failed stream below.
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            if (error) *error = "cannot write " + file.string();
            return false;
        }
        written.push_back(path);
        return true;
    }

    // The file of a URL in the tree, and a note that it was written.
    std::string FileOf(const std::string& url) const {
        // Records nothing: callers hand this path to an ArchiveBuilder and call Wrote once that
        // has succeeded.
        return (std::filesystem::path(outDir) / PathOf(url).substr(1)).string();
    }
    void Wrote(const std::string& url) { written.push_back(PathOf(url)); }

    bool Image(ImagePainter& painter, const std::string& url, const Picture& picture, std::string* error) {
        const std::string path = PathOf(url);
        if (!painter.Draw(picture, (std::filesystem::path(outDir) / path.substr(1)).string(), error)) return false;
        written.push_back(path);
        return true;
    }

private:
    std::string outDir;
    std::string origin;
    std::vector<std::string>& written;
};

// Landscape is 2:1 and portrait 2:3. Square, and a value the switch does not list, ends at the 512
// x 512 below.
std::pair<int, int> CoverPixels(Content::CoverSizeType size) {
    switch (size) {
    case Content::CoverSizeType::Landscape: return {1024, 512};
    case Content::CoverSizeType::Portrait: return {512, 768};
    case Content::CoverSizeType::Square: break;
    }
    return {512, 512};
}

// The compact form puts the whole document on one line, which keeps the large catalogue small; the
// other form indents by one space.
std::string Dump(const nlohmann::json& j, bool compact) { return compact ? j.dump() : j.dump(1); }

// Every demo content's archive at its archive URL, and every song's video at its video URL.
bool WriteArchives(Writer& writer, const ContentJsonHolder& contents, const ContentURLBases& bases,
                   std::string* error) {
    std::error_code ec;
    // The process id in the name keeps two runs at the same time out of each other's work folder.
    const auto work = std::filesystem::temp_directory_path() / ("velmoro-democontent-" + std::to_string(::getpid()));
    ArchiveBuilder builder(work.string());
    bool ok = true;
    for (const ContentJson& record : contents.list) {
        const Content c = ContentJson::Convert(record, bases);
        if (ArchiveBuilder::HasArchive(c)) {
            // Failures leave the loop with break, not return, so that the work folder is still
            // removed at the end.
            ok = builder.WriteArchive(c, writer.FileOf(c.AssetBundleURL), error);
            if (!ok) break;
            writer.Wrote(c.AssetBundleURL);
        }
        if (c.SceneCategory == Category::CategoryType::Song) {
            ok = builder.WriteSongVideo(c, writer.FileOf(c.CategoryData), error);
            if (!ok) break;
            writer.Wrote(c.CategoryData);
        }
        if (c.SceneCategory == Category::CategoryType::VideoStream) {
            // The slash makes this a server path like the ones PathOf returns; FileOf drops it
            // again when it builds the file name.
            const std::string clip = "/" + StreamClipPath(c.CategoryData);
            ok = builder.WriteStreamClip(c, writer.FileOf(clip), error);
            if (!ok) break;
            writer.Wrote(clip);
        }
    }
    std::filesystem::remove_all(work, ec);
    return ok;
}

// Every collection's voice-over in both forms (the English one ends in "E"): its title spoken.
bool WriteCollectionVoiceOvers(Writer& writer, const CollectionJsonHolder& collections, std::string* error) {
    std::error_code ec;
    const auto work = std::filesystem::temp_directory_path() / ("velmoro-democontent-vo-" + std::to_string(::getpid()));
    ArchiveBuilder builder(work.string());
    // A copy of the hooks as they were. The language set in the loop is shared state, so it has to
    // be put back even when a voice-over fails.
    CatalogueHooks saved = CatalogueHooks::Current();
    bool ok = true;
    for (const CollectionJson& record : collections.list) {
        const Collection c = CollectionJson::Convert(record);
        for (Entity::Language language : {Entity::Language::Arabic, Entity::Language::English}) {
            // Must be set before VOAudioURL is called below, since that is what makes the URL take
            // the Arabic or the English form.
            CatalogueHooks::Current().GetContentLanguage = [language] { return language; };
            const bool english = language == Entity::Language::English;
            const std::string text = english && !c.EnglishTitle.empty() ? c.EnglishTitle : c.Title;
            // The seed differs by language: collection 2 gets 1226 for Arabic and 1227 for
            // English. An English voice-over without an English title speaks the other title.
            ok = builder.WriteVoiceOver(text, !english, static_cast<unsigned>(c.ID) * 613u + english,
                                        writer.FileOf(c.VOAudioURL()), error);
            if (!ok) break;
            writer.Wrote(c.VOAudioURL());
        }
        // The break above leaves the language loop only; this one ends the loop over collections.
        if (!ok) break;
    }
    CatalogueHooks::Current() = saved;
    std::filesystem::remove_all(work, ec);
    return ok;
}

} // namespace

// Paths are appended to written, which is not cleared first. The painter is checked before
// anything else, so a painter that is not ready leaves no files behind.
bool WriteDemoContent(const DemoOptions& options, std::vector<std::string>& written, std::string* error) {
    ImagePainter painter;
    if (!painter.Ready(error)) return false;
    Writer writer(options.outDir, written);
    const DemoCatalogue demo = BuildDemoCatalogue();
    const ContentJsonHolder contents = options.large ? BuildLargeContents(options.largeCount) : demo.contents;
    // A separate copy, because demo.devContents has to stay at the demo's own size: the pictures
    // and archives below are made from it.
    ContentJsonHolder devContents = demo.devContents;
    // The large list is expected to begin with the demo's contents, which the dev list already
    // has, so only the part after them is added.
    if (options.large)
        devContents.list.insert(devContents.list.end(),
                                contents.list.begin() + static_cast<std::ptrdiff_t>(demo.contents.list.size()),
                                contents.list.end());

    const std::string api = ContentRepository::ContentJsonAPI();
    // Both platforms get the same lists. The API address is a prefix, completed to names such as
    // "Android.json" and "Android_Dev.json".
    for (const char* platformName : {"Android", "iOS"}) {
        if (!writer.Text(api + platformName + ".json", Dump(CatalogueWriter::ToJson(contents), options.large), error))
            return false;
        if (!writer.Text(api + platformName + "_Dev.json", Dump(CatalogueWriter::ToJson(devContents), options.large),
                         error))
            return false;
    }
    if (!writer.Text(api + "Collections.json", Dump(CatalogueWriter::ToJson(demo.collections), false), error))
        return false;
    if (!writer.Text(api + "Collections_Dev.json", Dump(CatalogueWriter::ToJson(demo.devCollections), false), error))
        return false;
    if (!writer.Text(TagRepository::TagsJsonAPI() + "all.json", Dump(CatalogueWriter::ToJson(demo.tags), false), error))
        return false;

    // Pictures at the URLs the model derives, for the demo's contents (dev ones included).
    const ContentURLBases bases{ContentRepository::ContentAssetsCloud(), "Android"};
    for (const ContentJson& record : demo.devContents.list) {
        const Content c = ContentJson::Convert(record, bases);
        const auto [w, h] = CoverPixels(c.CoverSize);
        // Drawn from the English title, so the two languages of one book share their pictures; the
        // card and the landing page set the title in the interface's letters.
        const Picture cover{w, h, 0, {}, true, 1.0f, SubjectFor(c.EnglishTitle)};
        if (!writer.Image(painter, c.CoverImageURL, cover, error)) return false;
        const Picture landing{1280, 720, 0, {}, true, 1.0f, cover.subject};
        if (!writer.Image(painter, c.LandingPageImageURL, landing, error)) return false;
    }

    // Collection covers in both forms: the English one ends in "E".
    CatalogueHooks saved = CatalogueHooks::Current();
    // A failure is kept in ok rather than returned at once, so that the hooks are restored first.
    bool ok = true;
    for (const CollectionJson& record : demo.devCollections.list) {
        const Collection c = CollectionJson::Convert(record);
        for (Entity::Language language : {Entity::Language::Arabic, Entity::Language::English}) {
            CatalogueHooks::Current().GetContentLanguage = [language] { return language; };
            // The subject comes from Title in both languages, so the two covers of a collection
            // show the same thing at two URLs.
            const Picture cover{512, 512, 0, {}, false, 1.0f, SubjectFor(c.Title)};
            ok = writer.Image(painter, c.CoverURL(), cover, error);
            if (!ok) break;
        }
        if (!ok) break;
    }
    CatalogueHooks::Current() = saved;
    if (!ok) return false;

    for (const auto& record : demo.tags.list) {
        if (!record.HasImage) continue;
        const auto tag = Velmoro::Engine::Tags::TagJson::Convert(record);
        const Picture picture{256, 256, 0, {}, false, 1.0f, SubjectFor(tag.GetTitle(Entity::Language::Arabic))};
        if (!writer.Image(painter, TagRepository::TagsAssetsCloud() + tag.ID_string() + ".png", picture, error))
            return false;
    }
    if (!WriteBanners(painter, options.outDir, written, error)) return false;
    // Without the archives option the work is done here and counts as a success. With it,
    // voice-overs are tried only after the archives have succeeded.
    return !options.archives || (WriteArchives(writer, demo.devContents, bases, error) &&
                                 WriteCollectionVoiceOvers(writer, demo.devCollections, error));
}

} // namespace democontent
