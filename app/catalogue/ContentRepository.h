#pragma once
// The contents and collections of the catalogue, for the whole run, and where the content server
// keeps the catalogue and the contents' files. Each base is the setting "contentServerOrigin"
// followed by a fixed path, read when asked so that a changed origin applies.
//
// The caches start absent and are replaced whole by each download: a worker parses the text and
// publishes the new list with one store; a published list never changes. Readers on the main thread
// take the reference once and use it.
#include "app/model/Collection.h"
#include "app/model/Content.h"
#include "platform/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Asset;
class AudioClip;
class Prefab;
namespace storage {
class ContentArchive;
}
} // namespace platform

namespace Velmoro::Engine::Repository {

using ContentList = std::vector<Ver_2::ContentPtr>;
using CollectionList = std::vector<Ver_2::CollectionPtr>;

class ContentRepository {
public:
    static std::string ContentServerOrigin();
    static std::string ContentJsonAPI();         // origin + "/engine-2-assets/API/V2.4/"
    static std::string ContentAssetsCloud();     // origin + "/engine-2-assets/Assets/"
    static std::string CollectionsImagesCloud(); // origin + "/engine-2-assets/Collections/Images/"
    static std::string CollectionsVOCloud();     // origin + "/engine-2-assets/Collections/Audio/"

    // The catalogue files: the platform's contents file and the collections, with "_Dev" before
    // ".json" while debug mode (the stored int "debugmode" equal to 1) is on.
    static std::string ContentsURL();
    static std::string CollectionsURL();
    static bool IsDebugMode();

    // The published caches, none before the first publication. Contents are in reverse file order
    // (the last record of the file first), collections in file order.
    static std::shared_ptr<const ContentList> ContentCache();
    static std::shared_ptr<const CollectionList> CollectionCache();

    // The cache, or a new empty list when none is published.
    static ContentList GetAllContent();
    static CollectionList GetAllCollection();
    static bool HasContent();
    // The first content whose ID_string is exactly `id`, or none.
    static Ver_2::ContentPtr GetContentByIDString(const std::string& id);

    // Download, parse and publish; each ends when its cache is published, whatever happened (a
    // failed or unreadable download publishes an empty list).
    static platform::Routine DownloadAllContentData();
    static platform::Routine DownloadAllCollectionData();

    // The archive of the content now being played; each content scene loader sets it (through
    // SetActiveAssetBundle, which also makes it the archive that "archive:" references resolve to).
    static inline std::shared_ptr<platform::storage::ContentArchive> ActiveAssetBundle;
    static void SetActiveAssetBundle(std::shared_ptr<platform::storage::ContentArchive> archive);

    // The song's assets "Music" and "VO" (audio clips) and "Video" (a "videoclip" asset) from the
    // active archive, loaded asynchronously; none when the archive lacks them. The content is not used.
    static platform::Routine SongMusic(Ver_2::ContentPtr content,
                                       std::function<void(std::shared_ptr<platform::AudioClip>)> callback);
    static platform::Routine SongVO(Ver_2::ContentPtr content,
                                    std::function<void(std::shared_ptr<platform::AudioClip>)> callback);
    static platform::Routine SongVideoClip(Ver_2::ContentPtr content,
                                           std::function<void(std::shared_ptr<platform::Asset>)> callback);
    // A named page template from the active archive; once it has arrived, every material of the
    // archive gets the app's shader of its shader's name again (a name the app lacks is a warning
    // and leaves the material as it is); then the template (or none) goes to the callback.
    static platform::Routine LoadStoryPage(Ver_2::ContentPtr content, std::string name,
                                           std::function<void(std::shared_ptr<platform::Prefab>)> callback);

    // Forgets the caches (tests).
    static void ResetCaches();
    // Publishes a content list as the cache, as a finished download does (tests that need a catalogue).
    static void PublishContent(ContentList contents);
};

} // namespace Velmoro::Engine::Repository
