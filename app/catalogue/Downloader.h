#pragma once
// The fetch-and-cache service: the one way the app fetches anything from the content server. Every
// fetched file is kept in the local content store under the persistent data folder and read from
// there the next time, so a content once downloaded opens without the network.
//
// Stored names must stay exactly as they are, because files stored by earlier runs are found by
// them. Everything here runs on the main thread except the saving of catalogue texts, which runs on
// a worker of its own per text (two saves of one name never overlap, and a later one waits for the
// earlier one), and the decoding of pictures with the encoding of their stored copies, which run on
// the engine's loading worker (one broken or huge picture never holds up the frame: the main thread
// only makes the texture).
//
// A catalogue text is saved only once it has been read as a catalogue: the bytes go to a staged file
// beside the saved copy while the caller parses them, and replace the copy only when the caller
// accepts the text (a portal page or a cut answer never replaces the last good copy).
//
// The memory cache of textures holds at most 25; the least recently used is destroyed when a 26th
// arrives. Textures are shared, so a screen that still holds an evicted one keeps a valid object
// that draws nothing (a destroyed texture draws nothing) until it fetches the picture again.
#include "app/foundation/base/Singleton.h"
#include "app/model/Content.h"
#include "platform/core/Routine.h"
#include "platform/render/PictureDecode.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Texture;
class Sprite;
class AudioClip;
namespace net {
class WebRequest;
}
} // namespace platform

class Downloader : public Singleton<Downloader> {
public:
    // The verdict on a freshly downloaded catalogue text: Accept() lets its save replace the saved
    // copy; Reject(), or letting the last copy of the ticket go undecided, discards it. An empty
    // ticket (a text read from the saved copy) has nothing to decide.
    class SaveTicket {
    public:
        SaveTicket() = default;
        void Accept() const;
        void Reject() const;
        bool Empty() const { return state_ == nullptr; }
        struct State;

    private:
        friend class Downloader;
        explicit SaveTicket(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    using JsonSuccess = std::function<void(std::string text, SaveTicket ticket)>;
    using Failure = std::function<void()>;
    using TextureCallback = std::function<void(std::shared_ptr<platform::Texture>, const std::string& url)>;
    using SpriteCallback = std::function<void(std::shared_ptr<platform::Sprite>)>;
    using AudioCallback = std::function<void(std::shared_ptr<platform::AudioClip>, const std::string& url)>;

    static constexpr size_t MaxCachedTextures = 25;

    // The persistent data folder, recorded by Init; every path below starts with it. Init also
    // clears what a killed run left half-written in the store (see RemoveStaleStagedFiles).
    static inline std::string persistentDataPath;
    static void Init();
    // Deletes the staged files (".<name>.part-<16 hex>") and unchecked archive downloads
    // ("assets.download") in the store's folders: a run killed mid-write leaves them, and nothing
    // else would ever remove them. Saved files stay. Skipped while a save or a transfer is in flight,
    // as then a staged file may be live. Returns how many files went.
    static int RemoveStaleStagedFiles();

    // Seconds the connectivity probe waits for the server (setting connectionProbeSeconds, default
    // 3); a server slower than that counts as unreachable, so the saved copies are used.
    static double ProbeSeconds();
    // The deadline of a whole archive or video transfer (setting largeTransferDeadlineSeconds,
    // default 1800); every other transfer has transferDeadlineSeconds (see WebRequest).
    static double LargeTransferDeadlineSeconds();
    // The most bytes one answer of a kind may have; a larger one is refused with a log line, so a
    // wrong or hostile server cannot fill the memory or the disk. Settings (defaults): maxCatalogueBytes
    // (16 MiB), maxPictureBytes (8 MiB), maxAudioBytes (32 MiB), and for the streamed downloads
    // maxArchiveBytes (1 GiB) and maxVideoBytes (2 GiB). 0 means no cap.
    enum class AnswerKind { Catalogue, Picture, Audio, Archive, Video };
    static std::uint64_t MaxBytes(AnswerKind kind);

    // A 32-bit hash over UTF-16 code units: two accumulators from 5381, even units into the first
    // and odd units into the second (h = h * 33 ^ unit), ending at the text's end or a unit of 0;
    // the result h1 + h2 * 1566083941 read as signed.
    static std::int32_t StringHash32(std::u16string_view text);
    // The same over a UTF-8 text, taken as the UTF-16 units it stands for.
    static std::int32_t StringHash32(std::string_view utf8);
    // The hash in decimal, "_", the URL's file name (after the last "/") and its extension (from
    // the file name's last "." on).
    static std::string FileNameFromURL(std::string_view url);

    // Paths in the local store; each creates its folder when it is missing. Pictures and sounds
    // append the URL's extension once more.
    static std::string ImagePath(std::string_view url);        // P/Images/<name><ext>
    static std::string AudioPath(std::string_view url);        // P/Audio/<name><ext>
    static std::string SongVideoPath(std::string_view url);    // P/Songs/<name>
    static std::string SongVideoPathByID(std::string_view id); // P/Songs/<8-digit id>
    // P/AssetsBundle/<8-digit id>/assets: where a content's archive is kept.
    static std::string AssetBundlePath(const Velmoro::Engine::Ver_2::Content& content);
    static bool IsVideoCachedByID(std::string_view id);
    // The preference key of a stored archive's version (no profile prefix).
    static std::string AssetBundleVersionKey(const Velmoro::Engine::Ver_2::Content& content);

    // The catalogue text: fetched (with a cache-buster) when the content server is reachable, the
    // saved copy otherwise. An online transfer error calls onFailure even when a saved copy exists.
    platform::Routine DownloadJson(std::string url, std::string name, JsonSuccess onSuccess, Failure onFailure);
    platform::Routine _LoadJson(std::string name, JsonSuccess onSuccess, Failure onFailure);
    // Writes the saved copy at once, on a worker (the text is already known to be good).
    static void SaveJson(const std::string& name, const std::string& text);
    // Waits for every save in flight (shut-down, tests).
    static void WaitForSaves();

    // The connectivity probe: the platform's reachability, then a fetch of the collections file
    // within ProbeSeconds(). A probe that finds the server unreachable logs a warning with why.
    platform::Routine CheckConnection(std::function<void(bool)> callback);

    void GetTexture(const std::string& url, TextureCallback callback, bool optimize);
    std::shared_ptr<platform::Texture> GetTextureFromCache(const std::string& url);
    void GetSprite(const std::string& url, SpriteCallback callback, bool optimize);
    platform::Routine DownloadSpriteLogic(std::string url, bool optimize, SpriteCallback callback);
    void GetMP3(const std::string& url, AudioCallback callback);
    // Fetches path (a URL or a stored file's file:// URL) and decodes the sound on the loading
    // worker; callback gets the clip and the bytes as they came, onFail runs when either fails.
    platform::Routine LoadAudioLogic(
        std::string path, std::string url,
        std::function<void(std::shared_ptr<platform::AudioClip>, const std::vector<std::uint8_t>&)> callback,
        std::function<void()> onFail);

    // Into the Songs folder: under the id when one is given, else under the URL's stored name.
    platform::Routine DownloadVideo(std::string url, std::string id = "");
    // Downloads the content's archive beside the stored one; only a file that opens as a content
    // archive replaces it, and then its version is stored (the archive store, which asked for it,
    // opens it). Anything else is logged as an error and leaves nothing behind.
    platform::Routine DownloadAssetBundle(Velmoro::Engine::Ver_2::ContentPtr content);

    // The video or archive transfer in progress; none between downloads.
    const std::shared_ptr<platform::net::WebRequest>& SharedRequest() const { return sharedRequest_; }

    // The memory cache, least recently used first (tests, diagnostics).
    const std::list<std::string>& CoversCacheURL() const { return coversCacheURL_; }
    // Forgets the memory cache (tests).
    void ClearTextureCache();

    // Sends a request (if it was not yet) and waits for it, moving the client on every frame.
    static platform::Routine Await(std::shared_ptr<platform::net::WebRequest> request);
    // A request that did not succeed: logs logLine + its error, releases it and calls onFailure.
    static bool Failed(platform::net::WebRequest& request, const std::string& logLine,
                       const std::function<void()>& onFailure);

private:
    using TextureFail = std::function<void()>;
    platform::Routine GetTextureLogic(std::string url, TextureCallback chain, bool optimize, bool memory);
    // Fetches path (a URL or a stored file's file:// URL) and decodes it off the main thread,
    // afterDecode running on the worker too; callback gets the texture on the main thread.
    platform::Routine LoadTextureLogic(std::string path, std::string url, TextureCallback callback, TextureFail onFail,
                                       platform::PictureDecode::Step afterDecode = {});
    platform::Routine DownloadTexture(std::string url, bool optimize, TextureCallback callback);
    platform::Routine GetMP3Logic(std::string url, AudioCallback callback);
    void Remember(const std::string& url, const std::shared_ptr<platform::Texture>& texture);
    void Touch(const std::string& url);
    static void StartSave(const std::string& name, const std::string& text, std::shared_ptr<SaveTicket::State> verdict);
    // The probe; reason says why the server counts as unreachable ("offline", "server error 500",
    // "timed out after 3 s", a network error).
    platform::Routine Probe(std::function<void(bool, const std::string& reason)> callback);

    std::map<std::string, std::shared_ptr<platform::Texture>> TexturesCache;
    std::list<std::string> coversCacheURL_;
    std::shared_ptr<platform::net::WebRequest> sharedRequest_;
};
